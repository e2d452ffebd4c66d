#pragma once
// Message sinks for the programs: one that shows a message box, and one for
// runs without a window that writes the message to the standard error stream.
// (Tests use the RecordingSink of common/messagesink.h.)

#include <cstdio>

#include "common/messagesink.h"
#include "resources/strings.h"

class QWidget;

// Shows each message in a modal message box over `parent`, its text taken from
// the string table by id (or the text it carries when it has no id), titled
// with the application title. Questions get the
// default button that the message asks for (DefaultAnswerFor).
class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    using MessageSink::Show;
    MessageAnswer Show(const Message& message) override;
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The program whose string table gives the texts (the editor's unless set).
    void SetProgram(Program program) { program_ = program; }

private:
    QWidget* parent_;
    Program program_ = Program::Kolv;
};

// The button that Enter presses in the box of `message`: the first button,
// unless the message is one whose default the program sets otherwise (the
// close question defaults to Cancel and the question before another log
// replaces changed data to Cancel, or No when it has no Cancel, and so do the
// question before a save that loses rows of the file read and the one before a
// half-written file is opened, so Enter never throws data away).
MessageAnswer DefaultAnswerFor(const Message& message);

// Writes each message as UTF-8, one line per text line, to `stream` (stderr by
// default) and answers questions with `answer` (Cancel unless told), so that a
// run without a user never takes a step that would need one.
class StreamMessageSink : public MessageSink {
public:
    explicit StreamMessageSink(MessageAnswer answer = MessageAnswer::Cancel,
                               std::FILE* stream = stderr)
        : answer_(answer), stream_(stream) {}
    using MessageSink::Show;
    MessageAnswer Show(const Message& message) override;
    void SetProgram(Program program) { program_ = program; }

private:
    MessageAnswer answer_;
    std::FILE* stream_;
    Program program_ = Program::Kolv;
};
