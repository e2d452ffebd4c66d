#pragma once
// Text and number helpers shared by the three programs.
//
// Every text is CP932 bytes in a std::string. Positions and lengths are in
// bytes unless a function says characters. None of these functions keeps state
// or shows a message; results come back through the return value and an out
// string, which is always left empty (or as stated) on failure.

#include <string>
#include <string_view>

// True when the byte starts a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
bool IsLeadByte(unsigned char byte);

// True when CP932 `text` ends with the lead byte of a two-byte character
// whose trail byte is missing: a file cut short inside that character.
bool EndsInsideACharacter(std::string_view text);

// True when the two texts are equal with ASCII letters compared without case
// (file names and extensions; other bytes must match exactly).
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);

// -1, 0 or 1 by the sign of the value.
int Sign(int value);

// -1 when the text is empty after leading white space (space, \t \n \v \f \r;
// a full-width blank is not white space), 1 when its first remaining byte is
// one of "0123456789.+-", else 0. Only that one byte is looked at.
int IsNumericStart(std::string_view text);
// IsNumericStart(text) == 1: the text starts as a number does.
bool StartsWithNumber(std::string_view text);

// Copies the next comma-separated field of `text` into `out` (quotes toggle
// quoting and are dropped; a line feed ends the text). Returns the number of
// bytes consumed including the comma, or 0 when the text ends with this field.
int NextCsvField(std::string& out, std::string_view text);

// Field n (from 1) of a comma-separated line: 1 when it exists (copied into
// `out`), 0 when the line has fewer fields or n < 1, -1 for an empty text.
// Lines and fields have no length limit.
int GetCsvField(std::string& out, std::string_view text, int n);

// step x floor(value / step + 0.0000001); 0 when step is 0.
int FloorToStep(double value, int step);

// The decimal digit at `place` (1, 10, 100, 1000, 10000) times the place;
// 0 for values <= 0 or > 99999.9 and for any other place.
int DigitAtPlace(double value, int place);

// FloorToStep(value, place) - FloorToStep(value, 10 x place).
int DigitGroup(double value, int place);
// DigitGroup of a whole number for `place` 1 to 10000, worked out in integers
// where that gives the same result (a value of int's range), so that code
// that takes pattern numbers apart on every paint needs no floating division.
int WholeDigitGroup(long value, int place);

// Every occurrence of `find` replaced, searching left to right over whole
// characters; replacements are not searched again.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// Byte range cut that never splits a double-byte character: bytes start..start+count-1
// (start from 1; a start below 1 counts as 1), at most 200 bytes of the text are
// reachable. A lead byte at the end of the range and a trail byte at its start
// become blanks. Returns 0 when a range was copied (possibly empty), 1 when there
// was nothing to copy.
int MbcsMid(std::string& out, std::string_view text, int start, int count);

// Up to maxChars characters from character number `first` (from 1).
std::string MbcsMidChars(std::string_view text, int first, int maxChars);

// Number of characters; a lead byte that ends the text counts as one.
int MbcsCharCount(std::string_view text);

// A value from a file as a message shows it: up to `maxChars` whole
// characters, then "..." when there were more (a number of thousands of
// digits would fill the message).
std::string TextForMessage(std::string_view text, int maxChars = 24);

// Byte offset (from 0) of the first occurrence of `find`, matching only at
// character starts, or npos.
size_t MbcsFind(std::string_view text, std::string_view find, size_t from = 0);

// Text before the first delimiter: returns its position from 1, 0 when absent
// (out = whole text); a delimiter at the first byte returns 1 and out = whole text.
int TextBefore(std::string& out, std::string_view text, std::string_view delimiter);

// Text behind the first delimiter: returns its position from 1, 0 when absent (out empty).
int TextAfter(std::string& out, std::string_view text, std::string_view delimiter);

// Numeric text (or a range "a～b") rewritten with a fixed number of decimals
// ("%.1f".."%.4f", "%g" above 4); non-numeric parts are kept or dropped as
// described in the implementation.
std::string FormatDecimals(std::string_view text, int decimals);

// Angle in degrees to radians within one turn, with the constant 3.14159.
double DegreesToRadians(double degrees);
