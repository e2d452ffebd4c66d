#pragma once
// The full-width alphanumerics check: which texts of the open log hold
// full-width digits, unit signs, circled numbers, roman numerals or Latin
// letters, so that the user can find and correct them.

#include <string>
#include <string_view>
#include <vector>

struct LogTables;

// True when `text` (CP932) holds, as a whole double-byte character, one of the
// full-width digits, "ｍ", the unit signs mm, cm, km, mg, kg and m2, the
// circled numbers 1..10, the roman numerals 1..9, or a full-width Latin
// letter of either case. Texts shorter than 2 bytes never do.
bool HasFullWidthAlnum(std::string_view text);

// The report of the check (CP932, lines ending in CR LF): per category, in a
// fixed order, a "▼" header and one line per title item or table row with
// hits (at most 11 title items, at most 4 rows of another category, each
// followed by "  - -" when the limit is reached); the check stops once 50
// lines of hits are listed. "　無し" when nothing is found.
std::string FullWidthReport(const LogTables& tables);

// The report of the phrase master editor's check over its list rows (column 1
// of rows 1..n, in list order): the opening word, then "none", or "found" and
// one line per hit with the row number (from 1) and the phrase cut to 30 bytes
// at whole characters, at most 6 lines; a seventh hit adds "  - -" and ends
// the check. Lines end in CR LF.
std::string PhraseFullWidthReport(const std::vector<std::string>& phrases);
