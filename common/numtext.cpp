#include "common/numtext.h"

#include <locale.h>

#include <algorithm>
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
    std::string s(text);
    errno = 0;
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

std::string FormatInt(long value) { return StrPrintf("%ld", value); }

std::string FormatFixed(double value, int decimals) { return StrPrintf("%.*f", decimals, value); }

std::string FormatG(double value) { return StrPrintf("%g", value); }
