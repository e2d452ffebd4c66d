#pragma once
// The colours of the vector patterns, from the pattern table PtnvcJG.ndx.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class MessageSink;

// Up to 110 entries {pattern number, colour 0x00BBGGRR} (the section program
// keeps 111), searched first to last; a pattern without an entry draws in black.
struct PatternColorTable {
    static constexpr int kCapacity = 110;
    static constexpr int kMaxCapacity = 111;
    struct Entry {
        long pattern = 0;
        long color = 0;
    };
    std::array<Entry, kMaxCapacity> entries{};
    int count = 0;

    // The colour of the pattern, black (0) when the table has none.
    std::uint32_t ColorOf(long pattern) const;
};

// Fills the table from the pattern table's lines: lines of one character or
// less and lines holding "[" or "{" are not data; field 1 (a number) is the
// pattern, field 2 the colour in C notation ("0x" reads as hexadecimal).
// Lines past the `limit`th entry (at most kMaxCapacity) are ignored. The table
// is emptied first.
void ParsePatternColors(const std::vector<std::string>& lines, PatternColorTable& table,
                        int limit = PatternColorTable::kCapacity);

// Reads the file into the table. When the file cannot be read, message 32790
// names it and the table is left as it was; returns false.
bool LoadPatternColors(PatternColorTable& table, const std::filesystem::path& path,
                       MessageSink& sink);
