#include "resources/strings.h"

#include <algorithm>
#include <initializer_list>

#include "common/numtext.h"
#include "resources/stringtable.h"

namespace {

unsigned ProgramBit(Program program) { return 1u << static_cast<unsigned>(program); }

// Replaces "%1", "%2" ... in one pass over the text, so that an argument that
// itself holds "%1" (a path, say) is put in as it stands and never expanded.
// A '%' is never a CP932 trail byte, so the scan cannot split a character.
std::string Substitute(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const size_t n = static_cast<size_t>(text[i + 1] - '1');
            if (text[i + 1] >= '1' && n < arguments.size()) {
                result.append(arguments.begin()[n]);
                ++i;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

std::string Format(int id, Program program, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = StringText(id, program);
    if (text.empty()) return FormatInt(id);
    return Substitute(text, arguments);
}

}  // namespace

std::string_view StringText(int id, Program program) {
    const StringEntry* end = kStringTable + kStringTableSize;
    const StringEntry* it = std::lower_bound(kStringTable, end, id,
                                             [](const StringEntry& e, int v) { return e.id < v; });
    for (; it != end && it->id == id; ++it) {
        if (it->programs & ProgramBit(program)) return it->text;
    }
    return std::string_view();
}

std::string FormatMessage(int id, std::string_view argument, Program program) {
    return Format(id, program, {argument});
}

std::string FormatMessage(int id, std::string_view first, std::string_view second,
                          Program program) {
    return Format(id, program, {first, second});
}
