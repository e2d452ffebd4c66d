#pragma once
// Loading and saving the open log: the Qt-free part of the editor's file
// commands.
//
// Every way a file arrives (open command, recent file, drop, command line)
// takes LoadLogDocument. It reads the whole file, classifies it, parses it into
// a staging copy of the tables, normalises that copy and derives the layer
// patterns, and only then replaces the open log. Whatever goes wrong, the open
// log stays as it was and the reason is shown through the message sink. The
// caller asks the unsaved-changes question before it calls, and on success sets
// the document's path, the window title and clears the changed flag.
//
// Saving writes the log file through the atomic writer: a failed save shows
// message 61921 with the file and the reason and leaves the old file as it was; the caller clears the changed
// flag only when the save succeeded.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/logtables.h"
#include "resources/readmessages.h"

class GeoNameDictionary;
class MessageSink;
struct FileError;

// Message for a log file that is cut short or holds bytes no text file holds.
inline constexpr int kMessageLogFileDamaged = 61300;
// A foreign text log that holds no data row in any table: refused.
inline constexpr int kMessageForeignLogEmpty = 61500;
// A foreign text log with data but no layer: loaded after this warning.
inline constexpr int kMessageForeignLogWithoutLayers = 61501;
// Why a path could not be read at all (%1: the path): a folder, a file the
// user may not read, any other read failure. A missing file is 32790.
inline constexpr int kMessageOpenFolder = kMessageFolderNotAFile;
inline constexpr int kMessageOpenNoPermission = 61031;
inline constexpr int kMessageOpenReadFailed = 61032;
// Message for a file with a layer depth that is absurd (IsAbsurdDepth,
// logstore/recorddepths.h): no finite number, or deeper than any boring;
// %1 is the depth as the file gives it.
inline constexpr int kMessageLayerDepthOutOfRange = 61301;
// A table holds a row whose depth is no number (the last row or one with rows
// after it): from it on nothing is drawn, but the rows are kept and saved; %1
// names each such table and row.
inline constexpr int kMessageRowsAfterNonNumericDepth = 61920;
// A table whose rows stand by depth holds a row shallower than the one before
// it: loaded as read, not sorted; %1 is "( the file )" and a line for each
// such table naming the row and both depths.
inline constexpr int kMessageDepthsOutOfOrder = 61303;
// The first row of a table of a log file's section letter (the editor's or a
// copy of it, such as the section program's) that is shallower than the row
// before it, as kMessageDepthsOutOfOrder names it: "NAME n 行目 (depth <
// depth before)", NAME the table's name in the editor's menu. Empty when the
// rows are in order or the table's rows do not stand by depth.
std::string RowOutOfDepthOrder(const RecordTable& table);
// A log file holds more rows of a table than the table takes, or more values
// in a row's list than the list takes: the log is loaded without them; %1
// names each such table with the rows left out and each such list with the
// values left out (LeftOutLines).
inline constexpr int kMessageRowsLeftOut = 61302;
// A table holds a depth that no boring reaches (IsAbsurdDepth): the sheet
// cannot place its row; loaded as read. %1 is "( the file )" and a line for
// each such table naming the first such row and its depth, and one for an
// absurd drilled length (title item 37).
inline constexpr int kMessageAbsurdDepths = 61304;
// A log file's style gives a column width or heading line the sheet cannot
// use: told by its line and field, drawn held to its range (kMessageStyleNumbersHeld, 61305,
// logstore/stylenumbers.h).

// What the load path takes from the rest of the program.
struct LogLoadServices {
    // The soil-name dictionary: completes the stored pattern and symbol of
    // layer rows as they are read (set 1) and derives LayerTable fields
    // 12..14 (set 0). An empty dictionary leaves the names without patterns.
    const GeoNameDictionary& dictionary;
    // Reads a kind that has an import of its own (exchange XML, the foreign
    // formats) into a cleared staging copy; false when this build has no
    // import for the kind. Empty: such files are refused like unknown ones.
    std::function<bool(int kind, const std::vector<std::string>& lines, LogTables& staging)>
        importOtherKind;
    // Reads the whole file; empty: ReadFileBytes. Tests put a failing read here.
    std::function<bool(const std::filesystem::path& path, std::string& bytes, FileError* error)>
        readFile = {};
    // The caller has already put right, and told of, what a killed save of
    // the file left (UseSaveLeftoversBeforeOpening): the load does not look
    // for it again.
    bool killedSavesUsed = false;
};

// The services every program's load path uses (the editor, the section and
// label programs read logs alike): one place decides which other kinds
// import and how.
LogLoadServices MakeLogLoadServices(const GeoNameDictionary& dictionary);

struct LoadOutcome {
    bool loaded = false;
    int kind = 0;  // FileKindCode of the file; 0 when it was not recognised
    // The tables that could not hold every row of the file and the lists
    // that could not hold every value, as 61302 named them (one line each:
    // the table or list, how many were left out, its bound); empty when the
    // log holds the whole file.
    std::string rowsLeftOut;
    // The same counted, by table and by list.
    LeftOutRows leftOut;
};

// Loads `path` into `tables` as described above. On success the tables hold
// the file (for a kind other than the current log file, with the log style,
// legend notes and free-note area height kept from before), DisplayItemTable
// row 0 field 2 holds the path, title item 60 the log-kind name and item 102
// the exchange version tag. On failure `tables` is untouched and one message
// was shown: 32790 (missing), kMessageOpenFolder, kMessageOpenNoPermission or
// kMessageOpenReadFailed (cannot be read), kMessageNotARegularFile (a FIFO, a
// device), kMessageFileTooLarge (beyond kLargestTextFile, not read),
// kMessageLineTooLong (a file of a line-based kind with a line beyond
// kLongestTextLine; an exchange file's lines are not counted, but a value
// beyond kLongestXmlText is kMessageXmlTextTooLong), kMessageCutInsideACharacter
// and kMessageUtf8WithoutCp932Form (a file of a line-based kind cut short
// inside a character, or saved as UTF-8 with a character CP932 lacks; such a
// file saved as UTF-8 otherwise is read converted, kMessageReadFromUtf8, and
// a last line without its line end is told, kMessageLastLineWithoutItsEnd:
// TakeDocumentText), 32793 (no known kind, a style file, or a kind this build
// cannot import),
// kMessageLogFileDamaged (also a foreign block log without the end of its
// drilling block, and a foreign log holding a NUL byte),
// kMessageForeignLogEmpty or kMessageLayerDepthOutOfRange. Kind 209 (an
// exchange file of unknown version) warns 4010 first when it can be imported.
// The kind the load path gives a file from its bytes: an exchange file by its
// root element, the other kinds by the keys of their first lines.
int DetectLoadKind(std::string_view bytes);
// Whether the load path reads files of that kind (a style file holds no log).
bool IsLoadableKind(int kind);

LoadOutcome LoadLogDocument(const std::filesystem::path& path, LogTables& tables,
                            const LogLoadServices& services, MessageSink& sink);

// What the save command does with the document's path.
enum class SaveRoute {
    Write,   // write to the document's path
    SaveAs,  // ask for a name (no path, or no usable extension)
};

// The extension rule of the save command, applied to the file name's own
// suffix (text after its last "."): no path, a path ending in "." or a suffix
// of one character or less goes to save as; any other suffix but "kvw" (in any
// case), or a file name without a ".", shows 4007 first and then goes to save
// as.
SaveRoute RouteSaveCommand(const std::filesystem::path& documentPath, MessageSink& sink);

// The name proposed by save as: the document's path, with a final ".XML",
// ".jdw" or ".gdw" (any case) replaced by ".kvw".
std::filesystem::path ProposeSaveAsPath(const std::filesystem::path& documentPath);

// Writes the log to `path`. Each layer row named but without its pattern or
// symbol (a name typed in the layer dialog) is first completed from
// `dictionary` as the reader completes it, in the open log too, so that the
// file reads back as it was written and a second save without edits writes
// the same bytes. True on success, and DisplayItemTable row 0 field 2 then
// holds the path; a file that had to stay the same file and was replaced,
// as no record of the save could be kept, says what that changed (61923).
// False after message 61921 (the file and why): the old file is unchanged.
bool SaveLogDocument(const std::filesystem::path& path, LogTables& tables,
                     const GeoNameDictionary& dictionary, MessageSink& sink);

// Save as, after the dialog was confirmed with `chosen`: a final "." is
// dropped and a name without extension gains ".kvw"; another extension than
// "kvw" shows 4007 and writes nothing. Title item 102 (the version tag of an
// imported exchange file) is emptied in every case. Returns the path written,
// or an empty path when nothing was written.
std::filesystem::path SaveLogDocumentAs(const std::filesystem::path& chosen, LogTables& tables,
                                        const GeoNameDictionary& dictionary, MessageSink& sink);

// Save as cancelled in the dialog: title item 102 is emptied all the same.
void CancelSaveAs(LogTables& tables);

// The file save as writes for the name `chosen` in its dialog: a final "."
// dropped, ".kvw" added to a name without extension; an empty path for
// another extension than "kvw" (which SaveLogDocumentAs refuses with 4007).
std::filesystem::path SaveAsTarget(const std::filesystem::path& chosen);

// "このファイルには、行数や値の数が上限を超えたため読み込まなかったデータがあります
// ...\n%1 ...", Yes, No and Cancel; %1 the file in brackets and, on the lines
// after it, the tables and lists as 61302 named them.
inline constexpr int kMessageSaveLosesRows = 61930;

// How the user answered before a save that would lose rows of the file.
enum class LosingSaveAnswer {
    Write,   // write all the same (or nothing is lost)
    SaveAs,  // choose another name instead
    Cancel,  // save nothing
};

// The rows of a log file that the open log could not hold (61302): the file
// still has them, and a save over it would lose them. A document keeps one
// from its load until it is saved over that file.
class RowsNotHeld {
public:
    // After a load of `file`: the tables as LoadOutcome::rowsLeftOut names
    // them; empty when the log holds the whole file.
    void Loaded(const std::filesystem::path& file, std::string tables);
    // A new log: no file holds anything more.
    void Forget();
    bool Empty() const { return tables_.empty(); }

    // Before a save to `target`: Write when `target` is not the file that
    // holds the rows (another name, or no file there); else question 61930,
    // Yes writing, No choosing another name, any other answer cancelling.
    LosingSaveAnswer ConfirmSave(const std::filesystem::path& target, MessageSink& sink) const;
    // After a save wrote `written`: when that was the file, it holds no more
    // rows than the log, and later saves ask nothing.
    void Saved(const std::filesystem::path& written);

private:
    std::filesystem::path file_;
    std::string tables_;
};
