#pragma once
// Import of the boring exchange XML (DTD "ボーリング情報", versions 1.10 to
// 4.00) into the record tables. The editor reads this format and never
// writes it.
//
// The file is read by a checking XML parser (logstore/xmlreader.h), so the
// encoding, entities, CDATA, comments and the layout of the lines play no
// part: each element reaches the importer as it would stand alone on a line,
// and the importer, driven by the element table (logstore/exchangeelements.h),
// collects the values of one record at a time and appends or merges it into
// a record table when the record ends. Title-block values go into the title
// items. The load path then runs NormalizeAfterLoad, which sorts the tables
// and turns the remaining codes into texts.

#include <string_view>

#include "logstore/xmlreader.h"

class GeoNameDictionary;
class MessageSink;
struct LogTables;

// Warnings of an import that went through.
inline constexpr int kMessageXmlUnmappable = 61454;  // %1 characters became "〓"
// Data beyond a table's bound dropped; %1 names each table with the rows it
// left out and each list with the values it left out, one line each.
inline constexpr int kMessageXmlOverflow = 61455;

// The FileKindCode of an exchange file (110, 200..204, or 209 for a version
// this system does not know), judged from the root element "ボーリング情報"
// and its DTD_version attribute, whatever the encoding, the quotes, the
// order of the attributes or the length of the lines; 0 for any other file.
int DetectExchangeFileKind(std::string_view bytes);

// Reads the exchange file `bytes` of `fileKind` into `tables`: its data tables
// and title items are replaced by what the file holds; the log style, the
// legend notes and the free-note area height are not touched. `dictionary`,
// when given, supplies the stored layer patterns (LayerTable fields 5 and 6).
//
// A file that is not well-formed, is cut short or cannot be decoded is
// refused: its message (naming line and column) is shown through `sink`,
// `error` (when given) is filled, false comes back and `tables` is exactly as
// it was. A well-formed file is always imported whole; its warnings (4019,
// kMessageXmlUnmappable, kMessageXmlOverflow) are shown after the import.
//
// A file that is not well-formed only because an "&" begins no entity or
// character reference ("A&B") is read with that "&" as text, after the
// warning kMessageXmlBareAmpersand naming the place of the first one.
bool ImportExchangeXml(std::string_view bytes, int fileKind, LogTables& tables, MessageSink& sink,
                       const GeoNameDictionary* dictionary = nullptr,
                       XmlReadError* error = nullptr);

// The same import into `staging`, whose data tables and title items must be
// empty (the load path's staging copy, which it throws away on failure): it
// is written in place instead of through a copy of its own, and on failure
// holds part of the file.
bool ImportExchangeXmlInto(std::string_view bytes, int fileKind, LogTables& staging,
                           MessageSink& sink, const GeoNameDictionary* dictionary = nullptr,
                           XmlReadError* error = nullptr);

// The same import of the bytes `input` holds: a file that needs no decoding
// is parsed where it was read.
bool ImportExchangeXmlInto(XmlInputBuffer& input, int fileKind, LogTables& staging,
                           MessageSink& sink, const GeoNameDictionary* dictionary = nullptr,
                           XmlReadError* error = nullptr);
