/*
 * Walks C++ source text once from front to back and collects the string and character literals
 * that hold a byte of 0x80 or above. At each position NonAsciiLiterals decides whether a comment,
 * a literal or plain code starts there, then passes over that piece whole, so a quote in a comment
 * or a comment mark in a literal starts nothing. Position and line counter must move together, or
 * later hits get wrong line numbers.
 */
#include "tests/platform/literalscan.h"

#include <cctype>

namespace {

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool HasHighByte(std::string_view text) {
    for (const char c : text) {
        // Where plain char is signed, a byte such as 0x95 is negative and would be missed without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

// The identifier or number that ends right before `pos`.
std::string_view TokenBefore(std::string_view s, size_t pos) {
    size_t start = pos;
    while (start > 0 && IsIdentChar(s[start - 1])) --start;
    return s.substr(start, pos - start);
}

}  // namespace

std::vector<LiteralHit> NonAsciiLiterals(std::string_view s) {
    std::vector<LiteralHit> hits;
    int line = 1;
    size_t i = 0;
    auto advanceTo = [&](size_t end) {
        for (; i < end && i < s.size(); ++i) {
            if (s[i] == '\n') ++line;
        }
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            const size_t end = s.find('\n', i);
            advanceTo(end == std::string_view::npos ? s.size() : end);
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            advanceTo(end == std::string_view::npos ? s.size() : end + 2);
        } else if (c == '"' || c == '\'') {
            const std::string_view prefix = TokenBefore(s, i);
            // In 1'000 the token before the quote is "1", no literal prefix, so only the quote is
            // passed over.
            if (c == '\'' && !prefix.empty() && prefix != "u8" && prefix != "u" && prefix != "U" &&
                prefix != "L") {
                ++i;  // a digit separator
                continue;
            }
            const int startLine = line;
            const size_t start = i;
            size_t end;
            if (c == '"' && !prefix.empty() && prefix.back() == 'R') {
                const size_t open = s.find('(', i);
                // For R"x( the delimiter is x and the literal ends at )x", so a quote inside does
                // not close it.
                const std::string closing = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                const size_t close = s.find(closing, open);
                end = close == std::string_view::npos ? s.size() : close + closing.size();
            } else {
                end = i + 1;
                while (end < s.size() && s[end] != c && s[end] != '\n') {
                    // A backslash takes the next character with it, so an escaped quote does not
                    // end the literal.
                    end += s[end] == '\\' ? 2 : 1;
                }
                end = end < s.size() ? end + 1 : s.size();
            }
            const std::string_view literal = s.substr(start, end - start);
            if (HasHighByte(literal)) hits.push_back({startLine, std::string(literal)});
            advanceTo(end);
        } else {
            ++i;
        }
    }
    return hits;
}
