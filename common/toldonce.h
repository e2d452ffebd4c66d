#pragma once
// What a print or preview tells before its pages (what the paper leaves off,
// texts a page has no room for, a label sheet beyond the paper) is told once
// for that print. A preview draws its pages again whenever its page set-up
// changes, and tells again only what another paper changed: a message whose
// id was last told with another argument.

#include <map>
#include <string>

#include "common/messagesink.h"

class ToldOncePerPrint : public MessageSink {
public:
    explicit ToldOncePerPrint(MessageSink& sink) : sink_(sink) {}

    // A new print or preview, which has told nothing yet.
    void Begin() { told_.clear(); }

    using MessageSink::Show;
    // Passes the message on, unless the last message of its id in this print
    // said the same (answered Ok then).
    MessageAnswer Show(const Message& message) override;

private:
    MessageSink& sink_;
    // What each id last said in this print: its argument, or its own text.
    std::map<int, std::string> told_;
};
