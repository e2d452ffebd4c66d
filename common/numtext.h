#pragma once
// Locale-free number formatting and parsing.
//
// The windows run with the user's locale (Qt sets it at start), under which the
// C library would write and read "1,5" for one and a half. Files and tables
// always hold "1.5", so every number that meets a file or a table goes through
// these functions, which use the "C" locale whatever the process locale is.

#include <cstdarg>
#include <string>
#include <string_view>

// printf into a string under the "C" locale ("%d", "%.2f", "%+.2f", "%g", "%ld.%d" ...).
std::string StrPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrVPrintf(const char* format, va_list args);

// The C library's atoi, atol and atof under the "C" locale: leading white
// space, an optional sign, then as many digits as form a number; whatever
// follows is ignored and a text without a number gives 0. Out-of-range values
// are clamped instead of being undefined.
int AtoI(std::string_view text);
long AtoL(std::string_view text);
double AtoF(std::string_view text);

// Checked forms for numbers whose use needs a range: the value AtoF or AtoL
// reads, held to [lo, hi]. A text whose number is no finite value ("nan",
// "-inf", "1e999", a number of thousands of digits) gives `otherwise`, so
// nothing downstream converts an out-of-range double or adds past the end of
// int.
double AtoFInRange(std::string_view text, double lo, double hi, double otherwise);
long AtoLInRange(std::string_view text, long lo, long hi);
int AtoIInRange(std::string_view text, int lo, int hi);

// A double converted to long, held to [lo, hi]; NaN gives `otherwise`.
long ClampToLong(double value, long lo, long hi, long otherwise);

// strtol with base 0 ("0x808080" is hexadecimal, "010" octal), clamped.
long StrToLAuto(std::string_view text);

// Convenience forms of the formats the files use.
std::string FormatInt(long value);           // "%d"
std::string FormatInt(long value, int width);  // "%*ld": blanks before it up to `width`
std::string FormatFixed(double value, int decimals);  // "%.Nf"
std::string FormatG(double value);           // "%g"
