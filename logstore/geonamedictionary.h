#pragma once
// The soil and rock names with their symbols and pattern numbers, read from
// the soil-name master (WdtvKolv.mst), for each of the two pattern sets:
// set 0 takes the line patterns (master field 3), set 1 the bitmap patterns
// (field 4). Entries are reached through three groups: 1 the main soil and
// rock names, 2 the mixture words (ending in "り"), 3 the quality words
// (ending in "質"). Entry numbers run on across the groups.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

class MessageSink;

struct GeoNameEntry {
    std::string name;    // CP932
    std::string symbol;  // CP932
    long pattern = -1;   // -1 when the master gives none
    int classDigit = 0;  // bit 0 relative-density class shown, bit 1 consistency class
};

class GeoNameDictionary {
public:
    static constexpr int kMaxEntries = 256;
    static constexpr int kGroupCount = 3;

    struct Group {
        int first = 0;  // entry numbers 1..256; 0 and 0 when the group is empty
        int last = 0;
    };

    // Set 0 or 1, entry 1..256; anything else is a programming error (throws).
    const GeoNameEntry& Entry(int set, int entry) const {
        if (set < 0 || set > 1 || entry < 1 || entry > kMaxEntries) ThrowOutOfRange();
        return sets_[static_cast<size_t>(set)].entries[static_cast<size_t>(entry)];
    }
    // Set 0 or 1, group 1..3; an empty group for anything else.
    Group GroupRange(int set, int group) const;

    // Forgets the groups and entries of one set.
    void ClearSet(int set);
    // Stores `entry` as the next entry of `group` (1..3) of `set`; false when
    // the set already holds 256 entries. Entries go in master order.
    bool Append(int set, int group, GeoNameEntry entry);

private:
    [[noreturn]] static void ThrowOutOfRange();
    struct PatternSet {
        std::array<GeoNameEntry, kMaxEntries + 1> entries;  // [0] unused
        std::array<Group, kGroupCount + 1> groups;          // [0] unused
        int count = 0;
    };
    std::array<PatternSet, 2> sets_;
};

// Loads one pattern set (0 or 1; any other set does nothing) of `dictionary`
// from the master at `path`. The set is emptied first, so a master that is
// missing leaves it with no names; that gives message 32790 with the path.
// Groups open at lines holding "[第" (lines before the first are ignored),
// reading ends at a line holding "[終了"; a fourth group and entries after
// the 256th are ignored. Returns false when the file could not be read.
bool LoadGeoNameMaster(GeoNameDictionary& dictionary, const std::filesystem::path& path, int set,
                       MessageSink& sink);

// The class digit of a pattern text "%ld.%d": the first decimal of its value.
int PatternClassDigit(std::string_view patternText);

// The part of `text` before the first `delimiter` into `out` when it stands at
// byte 1 or later, else an empty text. Returns the byte position (from 0) of
// the delimiter, -1 when there is none.
int TextBeforeDelimiter(std::string& out, std::string_view text, std::string_view delimiter);
