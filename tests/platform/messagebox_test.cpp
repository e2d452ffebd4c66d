// The message sinks of the windows and of runs without a window.

#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "common/cp932.h"
#include "platform/qtext.h"
#include "resources/plaintexts.h"
#include "resources/savemessages.h"
#include "resources/strings.h"
#include "tests/platform/qtapp.h"

namespace {

// What the message box showed.
struct BoxSeen {
    QString title;
    QString text;
    // Stays NoButton when the box has no default button, which tells that apart from a wrong one.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;
};

struct Shown {
    MessageAnswer answer;
    BoxSeen seen;
};

// Shows `message` through a QtMessageSink and presses `press` once the box is up.
Shown ShowAndSee(const Message& message, QMessageBox::StandardButton press,
                 Program program = Program::Kolv) {
    // The application must exist before the timer is set and the box is made.
    TestApp();
    auto seen = std::make_shared<BoxSeen>();
    // Show does not return until the box is closed, so the press has to be queued first; the timer
    // then fires in the box's own event loop. The lambda shares ownership of the record, which
    // keeps it valid whenever the timer runs.
    QTimer::singleShot(0, [seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box up, nothing is recorded or pressed.
        if (box == nullptr) return;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->buttons = box->standardButtons();
        if (box->defaultButton() != nullptr) {
            seen->defaultButton = box->standardButton(box->defaultButton());
        }
        // Everything is read before the click, since the click closes the box. The button pressed
        // must be one the message shows, because button() returns null for others.
        box->button(press)->click();
    });
    QtMessageSink sink;
    sink.SetProgram(program);
    const MessageAnswer answer = sink.Show(message);
    return Shown{answer, *seen};
}

TEST(QtMessageSink, ShowsTheTableTextWithItsArgument) {
    const Shown shown =
        ShowAndSee(Message{32790, "/tmp/Help.txt", MessageButtons::Ok, {}}, QMessageBox::Ok);
    EXPECT_EQ(shown.answer, MessageAnswer::Ok);
    EXPECT_EQ(shown.seen.text, ToQString(FormatMessage(32790, "/tmp/Help.txt")));
    // Comparing with FormatMessage alone would still pass if the argument were dropped on both
    // sides, so the path is also looked for directly.
    EXPECT_TRUE(shown.seen.text.contains(QStringLiteral("( /tmp/Help.txt )")));
    EXPECT_EQ(shown.seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(QtMessageSink, BoxesCarryTheTitleOfTheirProgram) {
    const Message message{4010, "x", MessageButtons::Ok, {}};
    EXPECT_EQ(ShowAndSee(message, QMessageBox::Ok).seen.title, QStringLiteral("Kolvia"));
    // The escapes keep this literal ASCII in the source, as the rule for Qt code asks.
    EXPECT_EQ(ShowAndSee(message, QMessageBox::Ok, Program::Kolsek).seen.title,
              QString::fromUtf16(u"Kolvia\u65ad\u9762\u56f3 v1"));
}

// The message brings its own text with number 0, and that text is what the box shows. The test
// presses No while the default is Cancel, so the answer can only come from the press.
TEST(QtMessageSink, CloseQuestionDefaultsToCancel) {
    const Shown shown =
        ShowAndSee(Message{0, {}, MessageButtons::YesNoCancel, kTextConfirmExit}, QMessageBox::No);
    EXPECT_EQ(shown.answer, MessageAnswer::No);
    EXPECT_EQ(shown.seen.text, ToQString(kTextConfirmExit));
    EXPECT_EQ(shown.seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shown.seen.defaultButton, QMessageBox::Cancel);
}

struct ButtonsCase {
    const char* name;
    MessageButtons buttons;
    QMessageBox::StandardButton press;
    MessageAnswer answer;
};

class QtMessageSinkButtons : public testing::TestWithParam<ButtonsCase> {};

// The message number is the same in each case; only the button set and the press vary.
TEST_P(QtMessageSinkButtons, AnswerIsTheButtonPressed) {
    const ButtonsCase& c = GetParam();
    const Shown shown = ShowAndSee(Message{4005, {}, c.buttons, {}}, c.press);
    EXPECT_EQ(shown.answer, c.answer);
}

// Three of the four cases press a button other than the first, so a sink that gave the first
// button as its answer would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageSinkButtons,
    testing::Values(
        ButtonsCase{"OkCancel_Cancel", MessageButtons::OkCancel, QMessageBox::Cancel,
                    MessageAnswer::Cancel},
        ButtonsCase{"YesNo_Yes", MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
        ButtonsCase{"YesNo_No", MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
        ButtonsCase{"YesNoCancel_Cancel", MessageButtons::YesNoCancel, QMessageBox::Cancel,
                    MessageAnswer::Cancel}),
    [](const testing::TestParamInfo<ButtonsCase>& info) { return std::string(info.param.name); });

TEST(DefaultAnswer, FirstButtonUnlessTheMessageSaysOtherwise) {
    EXPECT_EQ(DefaultAnswerFor(Message{4005, {}, MessageButtons::YesNoCancel, {}}),
              MessageAnswer::Yes);
    // The same three buttons as above, yet the answer is Cancel: the default depends on the
    // message and not just on its button set.
    EXPECT_EQ(DefaultAnswerFor(Message{0, {}, MessageButtons::YesNoCancel, kTextConfirmExit}),
              MessageAnswer::Cancel);
    // Enter does not open a file a killed save left half written.
    EXPECT_EQ(DefaultAnswerFor(Message{kMessageSaveLeftoverKept, {}, MessageButtons::YesNo, {}}),
              MessageAnswer::No);
}

TEST(StreamMessageSink, WritesUtf8AndAnswersQuestionsWithTheSafeAnswer) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // Cancel is the answer for questions only: the Ok message below still returns Ok, and the
    // question returns Cancel.
    StreamMessageSink sink(MessageAnswer::Cancel, stream);
    EXPECT_EQ(sink.Show(32790, "/data/Sys.ndx"), MessageAnswer::Ok);
    EXPECT_EQ(sink.ShowText(kTextConfirmExit, MessageButtons::YesNoCancel), MessageAnswer::Cancel);

    // A stream that was written must be repositioned before it is read, and the reading has to
    // start at the first message.
    std::rewind(stream);
    std::string written;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) written.append(buffer, n);
    // Closing also deletes the temporary file, and it comes before the checks so that it happens
    // whatever they find.
    std::fclose(stream);
    // The tables hold CP932 and the stream gets UTF-8, so the expected text is converted; each
    // message ends with one line break.
    EXPECT_EQ(written, Cp932ToUtf8(FormatMessage(32790, "/data/Sys.ndx")) + "\n" +
                           Cp932ToUtf8(kTextConfirmExit) + "\n");
    // The path is readable as it was given (UTF-8 on the terminal).
    EXPECT_NE(written.find("( /data/Sys.ndx )\n"), std::string::npos);
}

}  // namespace
