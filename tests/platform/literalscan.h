#pragma once
// Finds non-ASCII bytes inside the string and character literals of C++
// source text, skipping comments, so that the rule "Qt code holds no
// non-ASCII literal" can be checked over the whole repository.

#include <string>
#include <string_view>
#include <vector>

struct LiteralHit {
    int line;             // from 1
    std::string literal;  // the literal as written, quotes included
};

// Every literal (ordinary, prefixed u8/u/U/L, raw R"x(...)x") that holds a
// byte of 0x80 or above. Digit separators (1'000) are not literals.
std::vector<LiteralHit> NonAsciiLiterals(std::string_view source);
