/*
 * Filters repeats by id before they reach the sink.
 */
#include "common/toldonce.h"

MessageAnswer ToldOncePerPrint::Show(const Message& message) {
    // Id 0 is one shared entry, so texts A, B, A all pass.
    const std::string said = message.id != 0 ? message.argument : message.text;
    const auto [at, first] = told_.try_emplace(message.id, said);
    if (!first) {
        if (at->second == said) return MessageAnswer::Ok;
        at->second = said;
    }
    return sink_.Show(message);
}
