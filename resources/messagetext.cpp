/*
 * Chooses between the text a message carries and its id's table text.
 */
#include "resources/messagetext.h"

#include "common/messagesink.h"

std::string MessageText(const Message& message, Program program) {
    if (message.id == 0 || !message.text.empty()) return message.text;
    return FormatMessage(message.id, message.argument, program);
}
