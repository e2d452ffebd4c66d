#pragma once
// What kind of file a text is, judged from its first lines, and the names of
// log kinds that the heading shows (title item 60).

#include <string>
#include <string_view>
#include <vector>

struct LogTables;

// The kinds a file can be; the numbers are those the suite has always used
// and that other code compares against.
enum FileKindCode : int {
    kFileUnknown = 0,
    kFileBlockLog = 2,         // foreign block log ("RVM")
    kFileCodedLog = 3,         // foreign coded log ("LXM")
    kFileXml110 = 110,         // boring exchange XML, DTD 1.10
    kFileXml200 = 200,         // DTD 2.00
    kFileXml201 = 201,         // DTD 2.01
    kFileXml210 = 202,         // DTD 2.10
    kFileXml300 = 203,         // DTD 3.00
    kFileXml400 = 204,         // DTD 4.00
    kFileXmlOther = 209,       // the DTD named without a version we know
    kFileOldRockLog = 480,     // *.gdw
    kFileOldSlideLog = 490,    // *.bdw
    kFileOldSoilLog = 500,     // *.jdw
    kFileStyle = 509,          // *.kvs
    kFileLog = 510,            // *.kvw
    kFileOldHarbourLog = 600,  // *.hdw
};

// How many leading lines the open path gives to the detection.
inline constexpr int kDetectLineCount = 7;

// The kind of one line. `line` is measured as given: a caller that still has
// the line end passes it, so that lengths mean what they mean in the file.
// Lines of 3 bytes or fewer, or of 512 bytes or more, are never recognised.
FileKindCode DetectLineKind(std::string_view line);

// The exchange-XML keys alone (kinds 110, 200..204, 209), or kFileUnknown.
// Kept apart from the other keys because the XML import refines it.
FileKindCode DetectExchangeXmlKind(std::string_view line);

// The kind of a whole file from its text: each of the first `maxLines` lines
// is judged with its own line end (two bytes for CR LF, one for LF, none for
// a last line without one) until one is recognised. `foundAt`, when given,
// receives the index of that line as SplitLines counts them (the parser
// starts there) or -1.
FileKindCode DetectFileKind(std::string_view text, int* foundAt = nullptr,
                            int maxLines = kDetectLineCount);

// Index 0..8 of the log-kind name from keywords of a style title, from the
// exchange log-type codes of the older DTDs (A) and of DTD 4.00 and kind 490 (B).
int LogKindFromKeywords(std::string_view text);
int LogKindFromCodeA(std::string_view text);
int LogKindFromCodeB(std::string_view text);

// The log-kind name (CP932, for title item 60) of a file of `kind` just
// loaded into `tables`: reads title item 57 and the style's title.
std::string GetLogKindName(int kind, const LogTables& tables);

// The name of index 0..8; any other index gives the name of 0.
std::string LogKindName(int index);

// The exchange-format version tag for title item 102 ("BED" + version), or an
// empty text for a kind that is not exchange XML.
std::string DtdVersionTag(int kind);
