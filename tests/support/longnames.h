#pragma once
// File names as long as a folder takes, or nearly, for the tests of what a
// save names after a file.

#include <string>

// "柱" (three bytes in UTF-8) `count` times.
inline std::string Pillars(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\xE6\x9F\xB1";
    return text;
}

// A log's name of 250 bytes, 82 kanji and ".kvw": the names a save makes
// from it, which add to it, must be shortened to fit in a folder.
inline std::string LongLogName() { return Pillars(82) + ".kvw"; }
