#include "common/text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/numtext.h"

namespace {

// Byte length of the character that starts at `pos`: 2 for a lead byte that
// has a following byte, else 1 (a lone lead byte at the end counts as one).
size_t CharLength(std::string_view text, size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool EndsInsideACharacter(std::string_view text) {
    // A line end is no trail byte, so the walk starts at the last line's
    // start (npos + 1 is 0: a text of one line).
    size_t i = text.rfind('\n') + 1;
    while (i < text.size()) i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i > text.size();
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int Sign(int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

int IsNumericStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return -1;
    const char c = text[i];
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' ? 1 : 0;
}

bool StartsWithNumber(std::string_view text) { return IsNumericStart(text) == 1; }

// Byte by byte: a trail byte is never a quote, comma or line feed, so
// double-byte characters pass whole, while a lead byte cut off from its trail
// byte cannot hide the delimiter that follows it.
int NextCsvField(std::string& out, std::string_view text) {
    out.clear();
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            return static_cast<int>(i + 1);
        } else if (c == '\n') {
            return 0;
        } else {
            out.push_back(c);
        }
    }
    return 0;
}

int GetCsvField(std::string& out, std::string_view text, int n) {
    out.clear();
    if (text.empty()) return -1;
    std::string field;
    std::string_view rest = text;
    for (int number = 1;; ++number) {
        const int consumed = NextCsvField(field, rest);
        if (number == n) {
            out = std::move(field);
            return 1;
        }
        if (consumed == 0) break;
        rest.remove_prefix(static_cast<size_t>(consumed));
        if (rest.empty()) break;
    }
    return 0;
}

int FloorToStep(double value, int step) {
    if (step == 0) return 0;
    const double q = std::floor(value / step + 0.0000001);
    const double r = q * step;
    if (!(r >= INT_MIN)) return INT_MIN;  // also catches NaN
    if (r > INT_MAX) return INT_MAX;
    return static_cast<int>(r);
}

int DigitAtPlace(double value, int place) {
    if (value <= 0 || value > 99999.9) return 0;
    switch (place) {
        case 1:
        case 10:
        case 100:
        case 1000:
            return FloorToStep(value, place) - FloorToStep(value, place * 10);
        case 10000:
            return FloorToStep(value, 10000);
        default:
            return 0;
    }
}

int DigitGroup(double value, int place) {
    return FloorToStep(value, place) - FloorToStep(value, 10 * place);
}

namespace {

// FloorToStep of a whole number of int's range and a step from 1 to 100000.
// There the floating form's quotient is off by less than 3e-7 and a remainder
// lies at least 1e-5 from the next whole number, so adding 1e-7 and flooring
// gives the whole quotient rounded down, as here.
int WholeFloorToStep(long value, long step) {
    const long quotient = value >= 0 ? value / step : -((-value + step - 1) / step);
    return static_cast<int>(std::clamp(quotient * step, static_cast<long>(INT_MIN),
                                       static_cast<long>(INT_MAX)));
}

}  // namespace

int WholeDigitGroup(long value, int place) {
    if (value < INT_MIN || value > INT_MAX || place < 1 || place > 10000) {
        return DigitGroup(static_cast<double>(value), place);
    }
    return WholeFloorToStep(value, place) - WholeFloorToStep(value, 10L * place);
}

size_t MbcsFind(std::string_view text, std::string_view find, size_t from) {
    if (find.empty()) return from <= text.size() ? from : std::string_view::npos;
    // Every match at a character boundary is a match of the bytes: where the
    // bytes do not occur, there is no need to walk the characters.
    if (text.find(find, from) == std::string_view::npos) return std::string_view::npos;
    for (size_t i = from; i < text.size(); i += CharLength(text, i)) {
        if (text.compare(i, find.size(), find) == 0) return i;
    }
    return std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    if (text.empty() || find.empty()) return std::string(text);
    std::string result;
    size_t pos = 0;
    for (;;) {
        const size_t hit = MbcsFind(text, find, pos);
        if (hit == std::string_view::npos) break;
        result.append(text.substr(pos, hit - pos));
        result.append(replacement);
        pos = hit + find.size();
    }
    result.append(text.substr(pos));
    return result;
}

int MbcsMid(std::string& out, std::string_view text, int start, int count) {
    out.clear();
    if (count <= 0) return 1;
    count = std::min(count, 200);
    start = std::max(start, 1);  // a start before the text would read before it
    const int length = static_cast<int>(std::min<size_t>(text.size(), INT_MAX / 2));
    if (start > length) return 1;
    const int limit = std::min(length, 200);
    int end = start + count - 1;
    if (end > limit + 1) end = limit;
    if (start > end) return 0;

    // Classify bytes 1..limit+1 (1-based): 0 single, 1 lead, 2 trail.
    std::string kinds(static_cast<size_t>(limit) + 3, '\0');
    for (int p = 1; p <= limit + 1 && p <= length;) {
        if (IsLeadByte(static_cast<unsigned char>(text[p - 1])) && p + 1 <= length) {
            kinds[p] = 1;
            kinds[p + 1] = 2;
            p += 2;
        } else if (IsLeadByte(static_cast<unsigned char>(text[p - 1]))) {
            kinds[p] = 1;  // lone lead byte at the end of the text: no trail byte
            p += 1;
        } else {
            p += 1;
        }
    }
    for (int p = start; p <= end && p <= length; ++p) {
        const char kind = kinds[p];
        const bool trailInRange = p + 1 <= end && p + 1 <= length && kinds[p + 1] == 2;
        if ((kind == 1 && !trailInRange) || (kind == 2 && p == start)) {
            out.push_back(' ');
        } else {
            out.push_back(text[p - 1]);
        }
    }
    return 0;
}

std::string MbcsMidChars(std::string_view text, int first, int maxChars) {
    std::string result;
    if (maxChars <= 0) return result;
    int number = 1;
    int appended = 0;
    std::string piece;
    for (size_t pos = 0; pos < text.size() && appended < maxChars; ++number) {
        const size_t len = CharLength(text, pos);
        if (number >= first) {
            MbcsMid(piece, text, static_cast<int>(pos) + 1, static_cast<int>(len));
            result += piece;
            ++appended;
        }
        pos += len;
    }
    return result;
}

int MbcsCharCount(std::string_view text) {
    int count = 0;
    for (size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) ++count;
    return count;
}

std::string TextForMessage(std::string_view text, int maxChars) {
    if (MbcsCharCount(text) <= maxChars) return std::string(text);
    return MbcsMidChars(text, 1, maxChars) + "...";
}

int TextBefore(std::string& out, std::string_view text, std::string_view delimiter) {
    const size_t p = MbcsFind(text, delimiter);
    if (p == std::string_view::npos || p == 0) {
        out.assign(text);
        return p == 0 ? 1 : 0;
    }
    out.assign(text.substr(0, p));
    return static_cast<int>(p) + 1;
}

int TextAfter(std::string& out, std::string_view text, std::string_view delimiter) {
    out.clear();
    const size_t p = MbcsFind(text, delimiter);
    if (p == std::string_view::npos) return 0;
    out.assign(text.substr(p + delimiter.size()));
    return static_cast<int>(p) + 1;
}

std::string FormatDecimals(std::string_view text, int decimals) {
    if (text.empty() || decimals <= 0) return std::string(text);
    auto format = [decimals](std::string_view part) {
        return decimals <= 4 ? StrPrintf("%.*f", decimals, AtoF(part)) : StrPrintf("%g", AtoF(part));
    };
    static const std::string_view kRangeMark = "～";
    if (MbcsFind(text, kRangeMark) == std::string_view::npos) {
        return IsNumericStart(text) == 1 ? format(text) : std::string(text);
    }
    std::string before;
    std::string after;
    TextBefore(before, text, kRangeMark);
    TextAfter(after, text, kRangeMark);
    std::string result = IsNumericStart(before) == 1 ? format(before) : std::string();
    result.append(kRangeMark);
    result += IsNumericStart(after) == 1 ? format(after) : after;
    return result;
}

double DegreesToRadians(double degrees) {
    if (degrees < 0) degrees += 360;
    double turn = degrees * (1.0 / 180) * 0.5;
    turn -= std::floor(turn);
    return turn * 2 * 3.14159;
}
