#pragma once
// Conversions from the codes and ISO dates of the boring exchange XML to the
// texts, letters and symbol codes that the record tables hold.
//
// Every function is stateless: it takes its input by value and returns a new
// CP932 text. "Integer value" below is AtoI (leading blanks, digits up to the
// first other byte, 0 without digits); "numeric" is IsNumericStart == 1.
// HoleProtectionCode and DrillingWaterCode also accept the free texts of the
// older log kinds, whose post-load conversion reuses them.

#include <string>

// The text between the first `open` and the first `close` behind it; empty
// when either is missing or `close` follows `open` directly. trim = 1 removes
// trailing white space from the result (leading white space stays).
std::string TextBetween(std::string text, std::string open, std::string close, int trim);

// "2005-06-15" and "0000-06-15" -> "06/15": of a date of year, month and day
// whose year is 1900 or later or "0000", the month and day. A part of 0 is
// one nobody recorded and is left out: "2005-06-00" -> "2005/06", "2005-00-00"
// -> "2005", "0000-00-00" -> "". Any other text of at least 6 characters that
// starts with a year of 1900 or later, or with "0000-", loses its first five
// characters; every "-" then becomes "/".
std::string XmlDateToMonthDay(std::string date);

// Part 1 (year, bytes 1-4), 2 (month, bytes 6-7) or 3 (day, bytes 9-10) of a
// date of at least 10 bytes; empty for a shorter text or another part number.
std::string XmlDatePart(std::string date, int part);

std::string HammerDeviceText(std::string code);      // 1..4, else empty
std::string SamplingMethodLetter(std::string code);  // "-", "T", "D", "F", else "A"
std::string WaterLevelKindText(std::string code);    // by the tens and units digits

// Numeric: 1 B1, 2 B2, 3 B3, 9 B9, else B4. Free text: by its words, else B9.
// Empty stays empty.
std::string HoleProtectionCode(std::string codeOrText);

// Class codes of DTD 4.00 (10..50) and of the older DTDs (1..5) ->
// "rd1".."rd5" / "rc1".."rc5", anything else empty.
std::string RelDensityClass(std::string code);
std::string RelConsistencyClass(std::string code);

// The core tube and the bit, each without its generic tail word, joined by "/"
// when both are given.
std::string CoreTubeBitText(std::string tube, std::string bit);

// Numeric: 1..5 -> "w1".."w5", 9 -> "w9", else empty. Free text: by its
// words, else "w9". Empty stays empty.
std::string DrillingWaterCode(std::string codeOrText);

std::string CasingKindText(std::string code);         // 1..4 and 9, else empty
std::string LugeonValueMark(std::string code);        // 2 -> "8" (the bracket bit), else empty
std::string FaultZonePropertyText(std::string code);  // 1..6, else empty
