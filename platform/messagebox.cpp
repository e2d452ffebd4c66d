/*
 * Shows the program's messages and returns an answer for each, either from a modal Qt box or
 * without asking anyone. QtMessageSink derives the buttons, icon and preset button from the
 * message, and AnswerOf turns the box's result back into a MessageAnswer. StreamMessageSink writes
 * the text to its stream and returns the answer it was given beforehand. Both take the text from
 * MessageText for their own program.
 */
#include "platform/messagebox.h"

#include <QMessageBox>
#include <string>

#include "common/cp932.h"
#include "logstore/logdocument.h"
#include "platform/qtext.h"
#include "resources/filecmdtexts.h"
#include "resources/menus.h"
#include "resources/messagetext.h"
#include "resources/plaintexts.h"
#include "resources/savemessages.h"
#include "resources/sectiontexts.h"
#include "resources/shellmessages.h"
#include "resources/strings.h"

namespace {

QMessageBox::StandardButton ButtonOf(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return QMessageBox::Ok;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::Ok;
}

// The button set is needed for a result that is none of the four buttons, because the fallback has
// to be an answer the box offered.
MessageAnswer AnswerOf(int button, MessageButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            // Closed by the window manager or Escape without a Cancel button:
            // the answer that takes no step.
            return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
                   : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                      : MessageAnswer::Cancel;
    }
}

}  // namespace

MessageAnswer DefaultAnswerFor(const Message& message) {
    // This question has id 0, so its text has to identify it. The button test makes sure that
    // Cancel is there to be the default.
    if (message.id == 0 && message.text == kTextConfirmExit &&
        message.buttons == MessageButtons::YesNoCancel) {
        return MessageAnswer::Cancel;
    }
    // Enter never loses rows of a file nor opens a half-written one.
    if (message.id == msg::kOpenOverChangedData || message.id == msg::kNewOverChangedData ||
        message.id == kMessageSaveLosesRows || message.id == kMessageSaveLeftoverKept) {
        // With Ok or OkCancel neither line applies, and the message gets Ok from the switch below
        // like any other.
        if (message.buttons == MessageButtons::YesNo) return MessageAnswer::No;
        if (message.buttons == MessageButtons::YesNoCancel) return MessageAnswer::Cancel;
    }
    switch (message.buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
    }
    return MessageAnswer::Ok;
}

MessageAnswer QtMessageSink::Show(const Message& message) {
    QMessageBox::StandardButtons buttons;
    // Kept for Ok and OkCancel; the two yes-or-no sets replace it with the question icon.
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (message.buttons) {
        case MessageButtons::Ok:
            buttons = QMessageBox::Ok;
            break;
        case MessageButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MessageButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            icon = QMessageBox::Question;
            break;
        case MessageButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            icon = QMessageBox::Question;
            break;
    }
    // The section program's boxes carry its own title, not the editor's.
    const QString title = program_ == Program::Kolsek ? ToQString(SectionWindowTitle())
                                                      : StringQ(kAppTitleStringId);
    QMessageBox box(icon, title, ToQString(MessageText(message, program_)), buttons, parent_);
    // The default is one of the buttons set above in each case: a YesNo box gets Yes or No, for
    // example, and never Cancel.
    box.setDefaultButton(ButtonOf(DefaultAnswerFor(message)));
    return AnswerOf(box.exec(), message.buttons);
}

MessageAnswer StreamMessageSink::Show(const Message& message) {
    // Message texts are CP932, while the stream gets UTF-8.
    std::string text = Cp932ToUtf8(MessageText(message, program_));
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stream_);
    // Flushed at once, so the message is out before the caller acts on the answer, even on a
    // buffered stream.
    std::fflush(stream_);
    // A message with one button leaves no choice; for the other button sets the preset answer
    // stands in for the user's.
    return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
}
