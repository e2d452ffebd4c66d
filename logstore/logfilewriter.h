#pragma once
// The writer of the log file (*.kvw), the editor's own format, which the
// section and label programs read as well.
//
// The whole file is built in memory and then handed to the atomic writer, so a
// failed save leaves the previous file as it was. Values that would not read
// back as they were (a comma, a double quote, a line break, a line that starts
// with the marker "$$") are written in the protected form described in
// docs/logfile-format.md; the tables themselves keep the values as entered.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/textfile.h"
#include "logstore/logtables.h"

// The first line of every log file; it holds the key that classifies the file.
extern const char* const kLogFileKeyLine;  // "$$_KVQRN100"

// The recomputations made before anything is written: title item 45 (bottom of
// the last layer), 46 (depth of the last penetration test plus its
// penetration, "%.2f"), 14 and 15 (latitude and longitude joined from items
// 51..53 and 54..56). The last layer and test are the last rows whose depth
// holds a number, also after a row whose depth does not.
void RecomputeTitleItemsForSave(LogTables& tables);

// The bytes of the log file (CP932, CR LF after every line). Changes the
// tables only as saving does: the title items above are recomputed and an
// observation note without a final line break gains one.
std::string SerializeLogFile(LogTables& tables);

// SerializeLogFile written through WriteFileAtomically. False (with `error`)
// when the file could not be written; the old file is then unchanged.
// `replaced` as WriteFileAtomically's.
bool WriteLogFile(const std::filesystem::path& path, LogTables& tables, FileError* error = nullptr,
                  ReplacedInstead* replaced = nullptr);

// The protected forms (see docs/logfile-format.md).
// One field of a comma-separated row: line breaks become a blank, a double
// quote its full-width form, and a field holding a comma is put in quotes.
std::string ProtectCsvField(std::string_view field);
// A value that is a line of its own (title item, style header line, field of
// an observation row): line breaks become a blank.
std::string ProtectOneLineValue(std::string_view value);
// A whole line about to be written: a leading "$$" becomes "＄＄" so that the
// line is never taken for a section marker.
std::string ProtectLineStart(std::string line);
