#include "logstore/logfilewriter.h"

#include <string>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logfilesections.h"
#include "logstore/penetration.h"

const char* const kLogFileKeyLine = "$$_KVQRN100";

namespace {

const char* const kFullWidthQuote = "＂";
const char* const kFullWidthDollars = "＄＄";

// Copies `text` with every line break (CR LF, a lone CR or a lone LF) as one
// blank and every double quote as `quote` (when not null).
std::string WithoutLineBreaks(std::string_view text, const char* quote) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            out.append(text.substr(i, 2));
            ++i;
        } else if (c == '\r') {
            out.push_back(' ');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out.push_back(' ');
        } else if (c == '"' && quote != nullptr) {
            out.append(quote);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool EndsWithLineEnd(std::string_view text) {
    return text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
}

void AppendProtectedLine(std::string& buffer, std::string line) {
    AppendLine(buffer, ProtectLineStart(std::move(line)));
}

// The rows a section writes: through the last row that holds a stored field.
// The drawing and the dialogs stop at the first row whose depth is no number,
// but the rows after it were read from the file and go back to it as they
// were, so that a save never drops them; a dialog that stores its rows clears
// every row after its last one.
int RowsToWrite(const RecordTable& table, int fields) {
    for (int row = table.RowBound(); row >= 1; --row) {
        if (!table.HasCells(row)) continue;
        for (int f = 1; f <= fields; ++f) {
            if (!table.At(row, f).empty()) return row;
        }
    }
    return 0;
}

// One row of a record table: fields 1..fields, protected, joined by ",".
std::string RowLine(const RecordTable& table, int row, int fields) {
    std::string line;
    for (int f = 1; f <= fields; ++f) {
        if (f > 1) line.push_back(',');
        line += ProtectCsvField(table.At(row, f));
    }
    return line;
}

void WriteRowSection(std::string& out, const RecordTable& table, int fields) {
    for (int row = 1; row <= RowsToWrite(table, fields); ++row) {
        AppendProtectedLine(out, RowLine(table, row, fields));
    }
}

// Fields 1..fixedFields protected, the next field as it stands: it is a list
// of numbers by design (the P-Q values of a Lugeon row, the readings of a
// logging row), each followed by ",".
void WriteRowsWithList(std::string& out, const RecordTable& table, int fixedFields) {
    for (int row = 1; row <= RowsToWrite(table, fixedFields + 1); ++row) {
        AppendProtectedLine(
            out, RowLine(table, row, fixedFields) + "," + table.At(row, fixedFields + 1));
    }
}

void WriteDisplayItems(std::string& out, const RecordTable& table) {
    for (int row = 1; row <= table.RowBound() && !table.At(row, 1).empty(); ++row) {
        AppendProtectedLine(out, RowLine(table, row, table.FieldCount()));
    }
}

void WriteTitleItems(std::string& out, const LogTables& tables) {
    for (int item = 1; item <= kTitleItemCount; ++item) {
        std::string_view value = tables.TitleItems[item];
        // An item that already ends in a line break is written as one line.
        if (EndsWithLineEnd(value)) value.remove_suffix(2);
        AppendProtectedLine(out, ProtectOneLineValue(value));
    }
}

// A note line: kept whole, but the byte 0x07, which ends a note in the file,
// becomes a blank.
std::string NoteLine(std::string_view line) {
    std::string out(line);
    for (char& c : out) {
        if (c == kNoteEndByte) c = ' ';
    }
    return out;
}

void WriteObservations(std::string& out, RecordTable& table) {
    for (int row = 1; row <= RowsToWrite(table, 5); ++row) {
        for (int f = 1; f <= 3; ++f)
            AppendProtectedLine(out, ProtectOneLineValue(table.At(row, f)));
        std::string& note = table.At(row, 4);
        if (!EndsWithLineEnd(note)) note += kLineEnd;
        // Each line of the note on its own line; SplitLines takes CR LF and a
        // lone LF alike as a line end.
        for (const std::string& line : SplitLines(note)) AppendProtectedLine(out, NoteLine(line));
        AppendLine(out, std::string(1, kNoteEndByte));
        AppendProtectedLine(out, ProtectOneLineValue(table.At(row, 5)));
    }
}

// Every field is followed by "," in the free-note section.
std::string FreeNoteLine(const RecordTable& table, int row) {
    std::string line;
    for (int f = 1; f <= 5; ++f) {
        line += ProtectCsvField(table.At(row, f));
        line.push_back(',');
    }
    return line;
}

void WriteFreeNotes(std::string& out, const RecordTable& table) {
    AppendProtectedLine(out, FreeNoteLine(table, 0));
    for (int row = 1; row <= RowsToWrite(table, 5); ++row) {
        AppendProtectedLine(out, FreeNoteLine(table, row));
    }
}

void WriteSection(std::string& out, char section, LogTables& tables) {
    AppendLine(out, std::string("$$") + section + "_");
    switch (section) {
        case 'z':
            for (int f = 1; f <= kStyleHeaderLinesWritten; ++f) {
                AppendProtectedLine(out, ProtectOneLineValue(tables.DisplayItemTable.At(0, f)));
            }
            return;
        case 'X':
            WriteDisplayItems(out, tables.DisplayItemTable);
            return;
        case 'Z':
            WriteTitleItems(out, tables);
            return;
        case 'K':
            WriteObservations(out, tables.ObservationTable);
            return;
        case 'P':
            WriteRowsWithList(out, tables.LugeonTable, 9);
            return;
        case 'Q':
            return;
        case 'r':
            WriteRowsWithList(out, tables.LoggingDataTable, 2);
            return;
        case 't':
            for (int row = 1; row <= tables.LegendNoteTable.RowBound(); ++row) {
                AppendProtectedLine(
                    out, RowLine(tables.LegendNoteTable, row, tables.LegendNoteTable.FieldCount()));
            }
            return;
        case 'F':
            WriteFreeNotes(out, tables.FreeNoteTable);
            return;
        default:
            break;
    }
    const RowSection* rows = FindRowSection(section);
    if (rows != nullptr) WriteRowSection(out, tables.*(rows->table), rows->fields);
}

// The last row of the table whose depth holds a number, 0 when none. A row
// whose depth is no number ends what is drawn, but the rows after it are
// kept and saved: the boring still reaches as deep as they go.
int LastRowWithADepth(const RecordTable& table) {
    for (int row = table.RowBound(); row >= 1; --row) {
        if (table.HasCells(row) && table.IsPresent(row)) return row;
    }
    return 0;
}

}  // namespace

std::string ProtectCsvField(std::string_view field) {
    std::string out = WithoutLineBreaks(field, kFullWidthQuote);
    if (MbcsFind(out, ",") != std::string_view::npos) out = "\"" + out + "\"";
    return out;
}

std::string ProtectOneLineValue(std::string_view value) {
    return WithoutLineBreaks(value, nullptr);
}

std::string ProtectLineStart(std::string line) {
    if (line.compare(0, 2, "$$") == 0) line.replace(0, 2, kFullWidthDollars);
    return line;
}

void RecomputeTitleItemsForSave(LogTables& tables) {
    auto& items = tables.TitleItems;
    const int layers = LastRowWithADepth(tables.LayerTable);
    items[45] = layers > 0 ? tables.LayerTable.At(layers, 1) : std::string();

    // With no test the depth counts as 0 and the penetration as the full 30 cm.
    const int tests = LastRowWithADepth(tables.NValueTable);
    const std::string depth = tests > 0 ? tables.NValueTable.At(tests, 1) : std::string();
    const std::string blows = tests > 0 ? tables.NValueTable.At(tests, 2) : std::string();
    items[46] =
        FormatFixed(AtoF(depth) + ParsePenetration(blows, kStandardPenetrationCm) * 0.01, 2);

    items[14] = items[51] + "," + items[52] + "," + items[53];
    items[15] = items[54] + "," + items[55] + "," + items[56];
}

std::string SerializeLogFile(LogTables& tables) {
    RecomputeTitleItemsForSave(tables);
    std::string out;
    out.reserve(64 * 1024);
    AppendLine(out, kLogFileKeyLine);
    for (const char section : kSectionOrder) WriteSection(out, section, tables);
    return out;
}

bool WriteLogFile(const std::filesystem::path& path, LogTables& tables, FileError* error,
                  ReplacedInstead* replaced) {
    const std::string bytes = SerializeLogFile(tables);
    return FitsTextFileBounds(path, bytes, error) &&
           WriteFileAtomically(path, bytes, error, replaced);
}
