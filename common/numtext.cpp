#include "common/numtext.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// One "C" locale object for the process; newlocale never fails for "C".
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where the digits of a number written plainly in decimal ("12.35",
// "-3", ".5") begin after the leading white space strtod skips; null when
// the text begins otherwise (a '+', hex, "inf", nothing), which only strtod
// reads as it should.
const char* PlainNumberStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    size_t digit = i;
    if (digit < text.size() && text[digit] == '-') ++digit;
    if (digit >= text.size()) return nullptr;
    const char c = text[digit];
    return (c >= '0' && c <= '9') || c == '.' ? text.data() + i : nullptr;
}

// Reads a number written plainly in place, as strtol or strtod would read
// it; false sends the text to them. from_chars rounds as strtod does, without
// a copy or a locale, but reads no hex (it stops at the "x" of "0x1A") and
// gives up beyond the type's range.
template <typename Number>
bool ReadPlainNumber(std::string_view text, Number& value) {
    const char* first = PlainNumberStart(text);
    if (first == nullptr) return false;
    const char* last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(first, last, value);
    return error == std::errc() && (stop == last || (*stop != 'x' && *stop != 'X'));
}

}  // namespace

std::string StrVPrintf(const char* format, va_list args) {
    CLocaleScope scope;
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string StrPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = StrVPrintf(format, args);
    va_end(args);
    return out;
}

long AtoL(std::string_view text) {
    errno = 0;
    // Fields are read over and over while a sheet is drawn.
    if (long value = 0; ReadPlainNumber(text, value)) return value;
    std::string s(text);
    long v = strtol_l(s.c_str(), nullptr, 10, CLocale());
    return v;  // strtol clamps to LONG_MIN/LONG_MAX on overflow
}

int AtoI(std::string_view text) {
    long v = AtoL(text);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double AtoF(std::string_view text) {
    if (double value = 0; ReadPlainNumber(text, value)) return value;
    std::string s(text);
    return strtod_l(s.c_str(), nullptr, CLocale());
}

double AtoFInRange(std::string_view text, double lo, double hi, double otherwise) {
    const double value = AtoF(text);
    if (!std::isfinite(value)) return otherwise;
    return std::clamp(value, lo, hi);
}

long AtoLInRange(std::string_view text, long lo, long hi) { return std::clamp(AtoL(text), lo, hi); }

int AtoIInRange(std::string_view text, int lo, int hi) {
    return static_cast<int>(AtoLInRange(text, lo, hi));
}

long ClampToLong(double value, long lo, long hi, long otherwise) {
    if (std::isnan(value)) return otherwise;
    if (value <= static_cast<double>(lo)) return lo;
    if (value >= static_cast<double>(hi)) return hi;
    return static_cast<long>(value);
}

long StrToLAuto(std::string_view text) {
    std::string s(text);
    return strtol_l(s.c_str(), nullptr, 0, CLocale());
}

std::string FormatInt(long value) {
    // "%ld" without a formatted print: integers are written for every merged
    // row of a load and every label of a sheet.
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, static_cast<size_t>(end - text));
}

std::string FormatInt(long value, int width) {
    std::string text = FormatInt(value);
    if (width > static_cast<int>(text.size())) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string FormatFixed(double value, int decimals) { return StrPrintf("%.*f", decimals, value); }

std::string FormatG(double value) { return StrPrintf("%g", value); }
