#pragma once
// How code without a window reports to the user.
//
// Messages are named by their string-table id (resources/strings.h holds the
// texts); a message whose text has "%1" takes one argument, such as a path.
// The windows install a sink that shows a message box; tests and command-line
// runs install a RecordingSink, which shows nothing and keeps what was said.

#include <string>
#include <vector>

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    int id = 0;            // string-table id; 0 for a text that has no id
    std::string argument;  // CP932; replaces "%1" in the text
    MessageButtons buttons = MessageButtons::Ok;
    std::string text;      // CP932; the text itself when id is 0 (resources/plaintexts.h)
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows (or records) the message and returns the user's answer.
    virtual MessageAnswer Show(const Message& message) = 0;

    MessageAnswer Show(int id, std::string argument = std::string(),
                       MessageButtons buttons = MessageButtons::Ok) {
        return Show(Message{id, std::move(argument), buttons, std::string()});
    }
    // A message whose text has no string-table id.
    MessageAnswer ShowText(std::string text, MessageButtons buttons = MessageButtons::Ok) {
        return Show(Message{0, std::string(), buttons, std::move(text)});
    }
};

// Keeps every message; answers Ok to Ok-only messages and `answer` to questions.
class RecordingSink : public MessageSink {
public:
    explicit RecordingSink(MessageAnswer answer = MessageAnswer::Cancel) : answer_(answer) {}
    using MessageSink::Show;
    MessageAnswer Show(const Message& message) override {
        messages.push_back(message);
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Message& m : messages) ids.push_back(m.id);
        return ids;
    }

    std::vector<Message> messages;

private:
    MessageAnswer answer_;
};
