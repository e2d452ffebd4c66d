#include "resources/strings.h"

#include <algorithm>
#include <iterator>

#include "common/numtext.h"
#include "resources/stringtable.h"

std::string_view StringText(int id) {
    const StringEntry* begin = kStringTable;
    const StringEntry* end = kStringTable + kStringTableSize;
    const StringEntry* it =
        std::lower_bound(begin, end, id, [](const StringEntry& e, int v) { return e.id < v; });
    if (it == end || it->id != id) return std::string_view();
    return it->text;
}

std::string FormatMessage(int id, std::string_view argument) {
    std::string text(StringText(id));
    if (text.empty()) return FormatInt(id);
    const size_t mark = text.find("%1");
    if (mark != std::string::npos) text.replace(mark, 2, argument);
    return text;
}
