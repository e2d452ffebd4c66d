/*
 * Tells the kind of a log file either from a key in its first line or from the end of its path,
 * each through a small table searched in order.
 */
#include "kolsek/core/logkind.h"

#include "common/text.h"

int LogKindFromHeader(std::string_view firstLine) {
    static constexpr struct {
        std::string_view key;
        int kind;
    } kKeys[] = {
        {"$$_KVQRN1", kLogKindCurrent},      {"$$_JQUARN5", kLogKindOldGuideline},
        {"$$_BQUARN1", kLogKindOld490},      {"$$_PGQUARN5", kLogKindOldRock},
        {"$$_SWJQUARN3", kLogKindSwedishJ},  {"$$_SWCQUARN3", kLogKindSwedishC},
        {"$$_PDCQUARN", kLogKindCone},
    };
    if (firstLine.size() < 4 || firstLine.size() > 127) return kLogKindUnknown;
    // The key may stand anywhere in the line, not just at its start.
    for (const auto& entry : kKeys) {
        if (firstLine.find(entry.key) != std::string_view::npos) return entry.kind;
    }
    return kLogKindUnknown;
}

int LogKindFromExtension(std::string_view path) {
    if (path.size() < 3) return -1;
    const std::string_view ext = path.substr(path.size() - 3);
    static constexpr struct {
        std::string_view ext;
        int kind;
    } kExts[] = {{"kvw", kLogKindCurrent},      {"jdw", kLogKindOldGuideline},
                 {"bdw", kLogKindOld490},       {"gdw", kLogKindOldRock},
                 {"sdw", kLogKindSwedishJ}};
    // Kinds 302 and 27 have no ending in this table, so only LogKindFromHeader can return them.
    // The dot is not compared.
    for (const auto& entry : kExts) {
        if (EqualsAsciiNoCase(ext, entry.ext)) return entry.kind;
    }
    return kLogKindUnknown;
}
