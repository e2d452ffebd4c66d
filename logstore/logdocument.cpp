#include "logstore/logdocument.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/blocklog.h"
#include "logstore/codedlog.h"
#include "logstore/exchangeimport.h"
#include "logstore/filekind.h"
#include "logstore/foreignfields.h"
#include "logstore/layernames.h"
#include "logstore/logfilereader.h"
#include "logstore/logfilewriter.h"
#include "logstore/normalize.h"
#include "logstore/olderlog.h"
#include "logstore/programpaths.h"
#include "logstore/recorddepths.h"
#include "logstore/sectionlines.h"
#include "logstore/xmlreader.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNotStandardExtension = 4007;  // "標準の拡張子ではありません"
constexpr int kUnknownDtdVersion = 4010;  // "DTDバージョンが不明または未対応です."
constexpr int kFileNotFound = 32790;      // "ファイルが見つかりません\n( %1 )"
constexpr int kCannotOpenLog = 32793;     // "本柱状図では開けません. "
constexpr int kRefusalShown = -1;         // the reader has shown why itself

constexpr int kVersionTagItem = 102;
constexpr int kLogKindNameItem = 60;

// The text after the last "." of the path's file name; false when the file
// name has no ".". Paths are UTF-8, where "." never stands inside a character.
bool FileNameSuffix(const fs::path& path, std::string& suffix) {
    const std::string name = path.filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    suffix = name.substr(dot + 1);
    return true;
}

// Parses the lines of a file of `kind` (from its key line on) into `staging`.
// Returns the message that refuses the file, or 0 when it was read.
int ParseByKind(int kind, const std::vector<std::string>& lines, XmlInputBuffer& input,
                const std::string& pathText, LogTables& staging, const LogLoadServices& services,
                MessageSink& sink, LeftOutRows& leftOut, StyleNumberCheck& heldNumbers) {
    const std::string_view bytes = input.Bytes();
    if (kind == kFileLog) {
        // No text file holds a NUL byte; a file with one is a save that never
        // finished (the rest of its blocks are zeros).
        if (bytes.find('\0') != std::string_view::npos) return kMessageLogFileDamaged;
        LogFileReader reader(staging, services.dictionary);
        for (const std::string& line : lines) reader.ReadLine(line);
        leftOut = reader.LeftOut();
        heldNumbers = reader.HeldNumbers();
        return reader.ReachedEnd() ? 0 : kMessageLogFileDamaged;
    }
    if (IsOlderLogKind(kind)) {
        ReadOlderLog(kind, lines, staging, StoredPatternComposer(services.dictionary), &leftOut);
        return 0;
    }
    if (kind == kFileBlockLog || kind == kFileCodedLog) {
        if (bytes.find('\0') != std::string_view::npos) return kMessageLogFileDamaged;
        const LayerNameComposer composer = StoredPatternComposer(services.dictionary);
        if (kind == kFileBlockLog) {
            // The drilling block's end record completes the observation rows
            // and the total depth: without it the file was cut short.
            if (!ImportBlockLog(lines, staging, composer, &leftOut)) return kMessageLogFileDamaged;
        } else {
            ImportCodedLog(lines, staging, composer, &leftOut);
        }
        if (!HasAnyDataRow(staging)) return kMessageForeignLogEmpty;
        // A log of tests alone is a real log; the user only learns that it
        // has no layers.
        if (staging.CountLayers() == 0) sink.Show(kMessageForeignLogWithoutLayers, pathText);
        return 0;
    }
    if (kind == kFileXmlOther) sink.Show(kUnknownDtdVersion);
    if (kind >= kFileXml110 && kind <= kFileXmlOther) {
        // The exchange import reads the file's bytes: its encoding and layout
        // are the XML parser's business, not the line reader's.
        return ImportExchangeXmlInto(input, kind, staging, sink, &services.dictionary)
                   ? 0
                   : kRefusalShown;
    }
    if (!services.importOtherKind) return kCannotOpenLog;
    return services.importOtherKind(kind, lines, staging) ? 0 : kCannotOpenLog;
}

// The message that says why a file could not be read, by its errno.
int OpenFailureMessage(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return kFileNotFound;
        case EACCES:
        case EPERM:
            return kMessageOpenNoPermission;
        case EISDIR:
            return kMessageOpenFolder;
        default:
            return kMessageOpenReadFailed;
    }
}

// The first layer depth (LayerTable field 1, rows from 1 while it starts
// numerically) that is absurd: no finite number ("+inf", "1e999", thousands
// of digits) or beyond kDeepestPlausibleDepth; nullptr when there is none.
const std::string* LayerDepthOutOfRange(const LogTables& tables) {
    const RecordTable& layers = tables.LayerTable;
    for (int row = 1; row <= layers.RowBound() && layers.IsPresent(row); ++row) {
        const std::string& text = layers.At(row, 1);
        if (IsAbsurdDepth(AtoF(text))) return &text;
    }
    return nullptr;
}

// A depth as a message shows it: a number of thousands of digits is cut.
std::string DepthForMessage(const std::string& text) { return TextForMessage(text); }

// The rows that the drawing and the dialogs will not reach: in each table, the
// first row whose depth (field 1) is no number, whether rows follow it or it
// is the last. Empty when there is none; otherwise one line per table,
// "NAME n 行目 (text)".
std::string RowsFromNonNumericDepth(const LogTables& tables) {
    std::string lines;
    for (const LogTableDepths& entry : LogTablesByCommand()) {
        const RecordTable& table = tables.*(entry.table);
        const int present = table.CountPresent();
        if (present >= table.RowBound()) continue;
        bool held = false;
        for (int row = present + 1; row <= table.RowBound() + 1 && !held; ++row) {
            held = table.HoldsValues(row);
        }
        if (!held) continue;
        AddMessageLine(lines, TableRowLine(entry.command, present + 1,
                                           DepthForMessage(table.At(present + 1, 1))));
    }
    return lines;
}

// The first row of `table` shallower than the row before it, named with the
// table's name from the menu text of `command`; empty when there is none.
std::string FirstRowOutOfDepthOrder(const RecordTable& table, int command) {
    for (int row = 2; row <= table.RowBound() && table.IsPresent(row - 1) && table.IsPresent(row);
         ++row) {
        const std::string& depth = table.At(row, 1);
        const std::string& before = table.At(row - 1, 1);
        if (!(AtoF(depth) < AtoF(before))) continue;
        return TableRowLine(command, row, DepthForMessage(depth) + " < " + DepthForMessage(before));
    }
    return {};
}

// In each table whose rows stand by depth, the first row shallower than the
// row before it. The sheet, the section and the labels take the rows in their
// order (the pages end at the last layer, a test is labelled with the first
// layer whose bottom reaches it), so such a log prints wrong without failing;
// the rows stay as read, and the user learns where. Equal depths are in order.
// Empty when there is none; otherwise one line per table,
// "NAME n 行目 (depth < depth before)".
std::string RowsOutOfDepthOrder(const LogTables& tables) {
    std::string lines;
    for (const LogTableDepths& entry : LogTablesByCommand()) {
        if (!entry.byDepth) continue;
        const std::string line = FirstRowOutOfDepthOrder(tables.*(entry.table), entry.command);
        if (!line.empty()) AddMessageLine(lines, line);
    }
    return lines;
}

}  // namespace

std::string RowOutOfDepthOrder(const RecordTable& table) {
    const LogTableDepths* entry = TableDepthsOfSection(table.Section());
    if (entry == nullptr || !entry->byDepth) return {};
    return FirstRowOutOfDepthOrder(table, entry->command);
}

int DetectLoadKind(std::string_view bytes) {
    const int exchange = DetectExchangeFileKind(bytes);
    return exchange != kFileUnknown ? exchange : DetectFileKind(bytes);
}

// A style file holds no log: opening it must not empty the one that is open.
bool IsLoadableKind(int kind) { return kind != kFileUnknown && kind != kFileStyle; }

LoadOutcome LoadLogDocument(const fs::path& path, LogTables& tables,
                            const LogLoadServices& services, MessageSink& sink) {
    const std::string pathText = PathText(path);
    // Every kind is read into the XML parser's buffer: an exchange file is
    // then parsed where it lies, and the other kinds read it as any bytes.
    XmlInputBuffer input;
    // A folder (dropped or named on the command line) is no file to read.
    // ReadFileBytes never reads one, so the folder is asked about only when
    // the read failed (one file-system query less per load); a read of
    // another kind may read anything, so it is asked about first.
    std::error_code ec;
    if (services.readFile && fs::is_directory(path, ec)) {
        sink.Show(kMessageOpenFolder, pathText);
        return {};
    }
    // A save of this file that was killed may have left it half written,
    // which would read as a whole log.
    if (!services.killedSavesUsed && !UseSaveLeftoversBeforeOpening(path, sink)) return {};
    FileError error;
    bool read = false;
    if (services.readFile) {
        std::string bytes;
        read = services.readFile(path, bytes, &error);
        if (read) {
            char* room = input.Room(bytes.size());
            read = room != nullptr;
            if (read) {
                std::copy(bytes.begin(), bytes.end(), room);
                input.SetLength(bytes.size());
            }
        }
    } else {
        size_t length = 0;
        read = ReadFileInto(
            path, [&input](size_t n) { return input.Room(n); }, length, &error,
            KilledSaves::UsedAlready, kLargestTextFile);
        input.SetLength(length);
    }
    if (!read) {
        if (ShowFileRefusal(sink, error)) return {};
        const bool folder = !services.readFile && fs::is_directory(path, ec);
        sink.Show(folder ? kMessageOpenFolder : OpenFailureMessage(error.code), pathText);
        return {};
    }
    // An exchange file is known by its root element, whatever its encoding
    // and the length of its lines; the other kinds by the keys of their lines.
    // The exchange import reads the bytes, so its files are never split.
    std::string_view bytes = input.Bytes();
    std::vector<std::string> lines;
    int keyLine = 0;
    int kind = DetectExchangeFileKind(bytes);
    const bool byLines = kind == kFileUnknown;
    if (byLines) {
        kind = DetectFileKind(bytes, &keyLine);
        // A line no row can fill would be taken whole into every copy of it
        // and laid out on the sheet for minutes: such a file is no log. One
        // saved as UTF-8 would print garbled, one cut short without a word.
        std::optional<std::string> converted;
        if (IsLoadableKind(kind) && !TakeDocumentText(sink, path, bytes, converted))
            return {false, kind, {}, {}};
        if (converted) {
            char* room = input.Room(converted->size());
            if (room == nullptr) {
                sink.Show(kMessageOpenReadFailed, pathText);
                return {false, kind, {}, {}};
            }
            std::copy(converted->begin(), converted->end(), room);
            input.SetLength(converted->size());
            bytes = input.Bytes();
        }
        lines = SplitLines(bytes);
        // The lines before the key line are not part of the log.
        if (keyLine > 0) lines.erase(lines.begin(), lines.begin() + keyLine);
    }
    if (!IsLoadableKind(kind)) {
        sink.Show(kCannotOpenLog);
        return {false, kind, {}, {}};
    }

    // The staging copy starts empty but for the height of the free-note area,
    // which a file of another kind than the current log keeps. The open log
    // (its style included) stays unchanged while a message shown during the
    // load repaints the window.
    LogTables staging;
    staging.FreeNoteAreaHeight = tables.FreeNoteAreaHeight;
    LeftOutRows leftOut;
    StyleNumberCheck heldNumbers;
    const int refusal =
        ParseByKind(kind, lines, input, pathText, staging, services, sink, leftOut, heldNumbers);
    if (refusal != 0) {
        if (refusal != kRefusalShown) {
            sink.Show(refusal, refusal == kCannotOpenLog ? std::string() : pathText);
        }
        return {false, kind, {}, {}};
    }
    // Such a depth would print an empty sheet and report success.
    if (const std::string* depth = LayerDepthOutOfRange(staging)) {
        sink.Show(kMessageLayerDepthOutOfRange, DepthForMessage(*depth));
        return {false, kind, {}, {}};
    }
    // A file that a cut may have ended: read, but not without a word.
    if (byLines) TellLastLineWithoutItsEnd(sink, path, bytes);

    // A row whose depth is no number, and the rows after it, stay in the log
    // and are saved as they were read, but are not drawn: the user learns where.
    if (kind == kFileLog) {
        const std::string cut = RowsFromNonNumericDepth(staging);
        if (!cut.empty()) sink.Show(kMessageRowsAfterNonNumericDepth, cut);
    }
    // A table holds so many rows, and a list in a row so many values; the
    // rest are not in the log.
    std::string rowsLeftOut;
    if (!leftOut.Empty()) {
        rowsLeftOut = LeftOutLines(leftOut);
        sink.Show(kMessageRowsLeftOut, rowsLeftOut);
    }

    NormalizeAfterLoad(kind, staging);
    // Judged on the rows as they will be drawn: the tables the normalisation
    // sorts for some kinds are in order by now.
    const std::string backward = RowsOutOfDepthOrder(staging);
    if (!backward.empty()) sink.Show(kMessageDepthsOutOfOrder, "( " + pathText + " )\n" + backward);
    // A depth no boring reaches would stand on no page, or draw down every
    // page below the row before it.
    const std::string absurd = RowsWithAbsurdDepth(staging);
    if (!absurd.empty()) sink.Show(kMessageAbsurdDepths, "( " + pathText + " )\n" + absurd);
    // The lines before the key line were not given to the reader.
    heldNumbers.Tell(sink, pathText, keyLine);
    staging.TitleItems[kVersionTagItem] = DtdVersionTag(kind);
    staging.TitleItems[kLogKindNameItem] = GetLogKindName(kind, staging);
    ComputeLayerPatterns(staging, services.dictionary);
    // A log file brings its own style and legend notes. A file of any other
    // kind has none: it is drawn in the style in use, so that an engineer who
    // chose a style (a rock log, say) opens exchange files and older logs
    // into it. Only when no style is in use (a first file of a fresh start)
    // does the view give the initial style, as it gives a new log.
    if (kind != kFileLog) {
        staging.DisplayItemTable = std::move(tables.DisplayItemTable);
        staging.LegendNoteTable = std::move(tables.LegendNoteTable);
    }
    tables = std::move(staging);
    tables.DisplayItemTable.At(0, 2) = pathText;
    return {true, kind, std::move(rowsLeftOut), std::move(leftOut)};
}

SaveRoute RouteSaveCommand(const fs::path& documentPath, MessageSink& sink) {
    const std::string text = documentPath.string();
    if (text.empty() || text.back() == '.') return SaveRoute::SaveAs;
    std::string suffix;
    if (FileNameSuffix(documentPath, suffix)) {
        if (suffix.size() <= 1) return SaveRoute::SaveAs;
        if (EqualsAsciiNoCase(suffix, "kvw")) return SaveRoute::Write;
    }
    sink.Show(kNotStandardExtension);
    return SaveRoute::SaveAs;
}

fs::path ProposeSaveAsPath(const fs::path& documentPath) {
    std::string text = documentPath.string();
    if (text.size() >= 5) {
        const std::string_view last4 = std::string_view(text).substr(text.size() - 4);
        if (EqualsAsciiNoCase(last4, ".xml") || EqualsAsciiNoCase(last4, ".jdw") ||
            EqualsAsciiNoCase(last4, ".gdw")) {
            text.replace(text.size() - 4, 4, ".kvw");
        }
    }
    return fs::path(text);
}

bool SaveLogDocument(const fs::path& path, LogTables& tables, const GeoNameDictionary& dictionary,
                     MessageSink& sink) {
    // The reader completes every layer row it reads; the rows are written so.
    const LayerNameComposer composer = StoredPatternComposer(dictionary);
    RecordTable& layers = tables.LayerTable;
    for (int row = 1; row <= layers.RowBound(); ++row) {
        if (layers.HasCells(row)) CompleteLayerRow(layers, row, composer);
    }
    FileError error;
    ReplacedInstead replaced;
    if (!WriteLogFile(path, tables, &error, &replaced)) {
        ShowSaveFailure(sink, error);
        return false;
    }
    TellReplacedInstead(sink, path, replaced);
    tables.DisplayItemTable.At(0, 2) = PathText(path);
    return true;
}

fs::path SaveAsTarget(const fs::path& chosen) {
    std::string text = chosen.string();
    if (!text.empty() && text.back() == '.') text.pop_back();
    fs::path target(text);
    std::string suffix;
    if (!FileNameSuffix(target, suffix)) return target += ".kvw";
    return EqualsAsciiNoCase(suffix, "kvw") ? target : fs::path();
}

fs::path SaveLogDocumentAs(const fs::path& chosen, LogTables& tables,
                           const GeoNameDictionary& dictionary, MessageSink& sink) {
    const fs::path target = SaveAsTarget(chosen);
    bool written = false;
    if (target.empty()) {
        sink.Show(kNotStandardExtension);
    } else {
        written = SaveLogDocument(target, tables, dictionary, sink);
    }
    CancelSaveAs(tables);
    return written ? target : fs::path();
}

void CancelSaveAs(LogTables& tables) { tables.TitleItems[kVersionTagItem].clear(); }

void RowsNotHeld::Loaded(const fs::path& file, std::string tables) {
    file_ = tables.empty() ? fs::path() : file;
    tables_ = std::move(tables);
}

void RowsNotHeld::Forget() { Loaded(fs::path(), std::string()); }

namespace {

// Whether `a` and `b` name one file that is there (through links of either kind).
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

LosingSaveAnswer RowsNotHeld::ConfirmSave(const fs::path& target, MessageSink& sink) const {
    if (Empty() || !SameFile(target, file_)) return LosingSaveAnswer::Write;
    switch (sink.Show(kMessageSaveLosesRows, "( " + PathText(file_) + " )\n" + tables_,
                      MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            return LosingSaveAnswer::Write;
        case MessageAnswer::No:
            return LosingSaveAnswer::SaveAs;
        default:
            return LosingSaveAnswer::Cancel;
    }
}

void RowsNotHeld::Saved(const fs::path& written) {
    if (SameFile(written, file_)) Forget();
}

LogLoadServices MakeLogLoadServices(const GeoNameDictionary& dictionary) {
    return LogLoadServices{dictionary, {}};
}
