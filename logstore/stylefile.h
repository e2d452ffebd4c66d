#pragma once
// Style files (*.kvs): the log style kept apart from any log, so that one
// sheet layout serves many logs. A style is the display items with their
// header lines (DisplayItemTable) and the legend notes (LegendNoteTable); the
// same sections "$$z_", "$$X_" and "$$t_" stand inside every log file, so a
// log file can be read as a style too.
//
// The style editor works on a staged copy (StyleContent) and commits it to
// the open log only when the user confirms, so that cancelling after opening
// a file or an example leaves the log as it was.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/stylenumbers.h"
#include "logstore/recordtable.h"

class MessageSink;
struct LogTables;

// The first line of every style file; DetectFileKind gives it kind 509.
extern const char* const kStyleFileKeyLine;  // "$$_KVSTL1"

inline constexpr int kStyleItemRows = 50;
inline constexpr int kStyleItemFields = 21;
inline constexpr int kLegendRows = 12;
inline constexpr int kLegendFields = 10;
inline constexpr int kStyleHeaderLines = 4;

// A staged log style: `items` row 0 holds the header lines (field 1 the log
// title, 2 the style's path text, 3 and 4 further lines), rows 1..50 the
// display items; `legend` rows 1..12 the legend records.
struct StyleContent {
    RecordTable items{'X', kStyleItemRows, kStyleItemFields};
    RecordTable legend{'t', kLegendRows, kLegendFields};

    static StyleContent From(const LogTables& tables);
    // Copies every cell of both tables into the log.
    void CommitTo(LogTables& tables) const;
};

// True when both tables hold the same texts cell for cell.
bool SameCells(const RecordTable& a, const RecordTable& b);

// Reads the lines of a style file or of the style part of a log file into a
// StyleContent, one line at a time, keeping its section and row between lines.
//
// A marker line starts with "$$": longer than two characters it opens the
// section of its third character, shorter it closes the section. "$$" further
// inside a line is text. Only sections z, X and t are read:
// - X (rows 1..50): a line whose first field does not begin like a number is
//   skipped without using a row. The first X line that is taken empties the
//   display items, so a file without X lines leaves them as they were.
//   Fields 1..21 fill the row, field 1 padded with blanks to 24 bytes.
// - t (rows 1..12): fields 1..10 fill the legend row; later lines are ignored.
// - z: line 1 is the title (row 0 field 1), line 2 the path text (field 2).
class StyleLineParser {
public:
    explicit StyleLineParser(StyleContent& content) : content_(content) {}
    void ReadLine(std::string_view line);

    // The style's numbers read beyond what the sheet can use, by line number
    // (the first line read is 1).
    const StyleNumberCheck& HeldNumbers() const { return heldNumbers_; }

private:
    StyleContent& content_;
    char section_ = 0;
    int row_ = 0;
    int linesRead_ = 0;
    StyleNumberCheck heldNumbers_;
};

// Reads `lines` (as ReadTextLines gives them) through a StyleLineParser;
// returns the numbers it found beyond the sheet's ranges, for the caller to tell.
StyleNumberCheck ParseStyleLines(const std::vector<std::string>& lines, StyleContent& content);

// The bytes of a style file (CP932, CR LF after every line): the key line,
// "$$z_" with header lines 1..4, "$$X_" with the display items while field 1
// is not empty, "$$t_" with exactly 12 legend lines, "$$_". Fields are
// protected as in the log file (a field holding "," is quoted, line breaks
// become blanks, a leading "$$" becomes full width), so the file reads back
// as it was saved.
std::string SerializeStyleFile(const StyleContent& content);

// Fills legend rows 1..6 from the legend defaults file (ClmObh.mst): line k
// gives row k fields 1..10; reading stops at the first empty line. Rows 7..12
// are not touched. False, with nothing changed, when the file cannot be read.
bool LoadLegendDefaults(const std::filesystem::path& path, RecordTable& legend);

// Why a file cannot be opened as a style.
enum class StyleOpenResult {
    Opened,
    NotFound,   // cannot be read: message 32790 with the path (or the user chose not
                // to open a file a killed save left, UseSaveLeftoversBeforeOpening)
    WrongKind,  // neither a style nor a current log file: message 915
};

// Opens a style file or a current log file as a style into `content`:
// the legend defaults first (when `legendDefaults` is not empty), then every
// line of the file. On failure `content` is unchanged and the message is shown.
// A column width or heading line beyond the sheet's range is told
// (kMessageStyleNumbersHeld).
StyleOpenResult OpenStyleFile(const std::filesystem::path& path,
                              const std::filesystem::path& legendDefaults, StyleContent& content,
                              MessageSink& sink);

// The name proposed by "save as": the path text, emptied when it holds "*";
// a ".kvw" or ".jdw" ending (any case) of a text of at least 5 bytes becomes ".kvs".
std::string ProposedStyleFileName(std::string_view pathText);

// The path a chosen save name is written to: a trailing "." removed, ".kvs"
// added when the file name has no extension. Empty when the extension is
// another than "kvs" (any case): message 4007 then.
std::filesystem::path StyleSavePath(const std::filesystem::path& chosen);

// The last-folder file (FileU.ndx): line 1 the folder, line 2 the file name,
// as CP932 texts. The folder is kept to 500 bytes.
std::string ReadLastStyleFolder(const std::filesystem::path& path);
bool WriteLastStyleFile(const std::filesystem::path& path, const std::filesystem::path& chosen);

// The example style file of combo entry `text` ("1 ..".."8 ..") in `folder`,
// or an empty path when the leading number is outside 1..8 (message 903).
std::filesystem::path ExampleStylePath(const std::filesystem::path& folder, std::string_view text);

// The eight example names as the combo lists them, with the separator after
// the fifth (CP932).
std::vector<std::string> ExampleStyleNames();
