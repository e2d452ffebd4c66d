#pragma once
// A CP932 text file changed the ways files go wrong in users' hands: saved
// again as UTF-8 by a text editor, cut short inside its last line, or cut
// short inside a two-byte character. Each keeps the file's lines otherwise,
// so that what a reader makes of it is compared with what it makes of the
// whole file.

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "common/cp932.h"
#include "common/text.h"

enum class TextDamage {
    SavedAsUtf8,
    CutInsideTheLastLine,  // its line end and the last character of the line gone
    CutInsideACharacter,   // cut after the lead byte of its last two-byte character
};

inline void PrintTo(TextDamage damage, std::ostream* os) {
    switch (damage) {
        case TextDamage::SavedAsUtf8: *os << "SavedAsUtf8"; break;
        case TextDamage::CutInsideTheLastLine: *os << "CutInsideTheLastLine"; break;
        case TextDamage::CutInsideACharacter: *os << "CutInsideACharacter"; break;
    }
}

// `cp932` damaged so; a text with no two-byte character cannot be cut inside
// one and comes back whole.
inline std::string Damaged(std::string_view cp932, TextDamage damage) {
    switch (damage) {
        case TextDamage::SavedAsUtf8:
            return Cp932ToUtf8(cp932);
        case TextDamage::CutInsideTheLastLine: {
            std::string text(cp932);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            size_t last = text.rfind('\n') + 1;  // npos + 1 is 0
            size_t character = last;
            for (size_t i = last; i < text.size(); i += IsLeadByte(text[i]) ? 2 : 1) character = i;
            text.resize(std::max(character, last));
            return text;
        }
        case TextDamage::CutInsideACharacter: {
            size_t lead = cp932.size();
            for (size_t i = 0; i < cp932.size(); i += IsLeadByte(cp932[i]) ? 2 : 1) {
                if (IsLeadByte(cp932[i])) lead = i;
            }
            return std::string(cp932.substr(0, std::min(lead + 1, cp932.size())));
        }
    }
    return std::string(cp932);
}

// The line (from 1) that the last byte of `bytes` stands on, as the messages
// of a damaged file name it.
inline size_t LastLineOf(std::string_view bytes) {
    return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
}

// "( file )\n( n 行目 )": the file named `pathText` and the last line of its
// `bytes`, as the messages of a cut file name them (for the tests compiled
// with CP932 literals, as every reader's are).
inline std::string FileAndLastLine(std::string_view pathText, std::string_view bytes) {
    return "( " + std::string(pathText) + " )\n( " + std::to_string(LastLineOf(bytes)) + " 行目 )";
}
