#include "logstore/startupfiles.h"

#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/stylenumbers.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "logstore/sectionlines.h"
#include "resources/readmessages.h"

namespace {

constexpr int kFileNotFoundMessage = 32790;

// Title items of SyForm.ndx lines 2, 3, ... 16.
constexpr int kFormDefaultItems[] = {88, 89, 90, 91, 93, 94, 95, 96, 81, 82, 83, 84, 85, 87, 86};

constexpr int kDisplayRows = 50;
constexpr int kDisplayFields = 21;
constexpr int kLegendRows = 12;
constexpr int kLegendFields = 10;
constexpr int kHeaderFields = 21;

bool ReadLinesOrReport(const std::filesystem::path& path, std::vector<std::string>& lines,
                       MessageSink& sink) {
    if (ReadTextLines(path, lines)) return true;
    sink.Show(kFileNotFoundMessage, PathText(path));
    return false;
}

void CopyCsvFields(RecordTable& table, int row, const std::string& line, int fields) {
    const std::vector<std::string> split = SplitCsvFields(line);
    for (int f = 1; f <= fields; ++f) table.At(row, f) = CsvFieldOf(split, f);
}

// Whether the last line of `lines` that holds anything is the end line that
// every style is written with.
bool EndsWithStyleEnd(const std::vector<std::string>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!line->empty()) return *line == "$$_";
    }
    return false;
}

}  // namespace

bool ReadFormDefaults(const std::filesystem::path& path, LogTables& tables, MessageSink& sink) {
    std::vector<std::string> lines;
    if (!ReadLinesOrReport(path, lines, sink)) return false;
    for (size_t i = 0; i < std::size(kFormDefaultItems) && i + 1 < lines.size(); ++i) {
        tables.TitleItems[kFormDefaultItems[i]] = lines[i + 1];
    }
    return true;
}

bool InitialStyleReader::Read(const std::filesystem::path& path, LogTables& tables,
                              MessageSink& sink) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, nullptr, KilledSaves::UseFirst, kLargestTextFile)) {
        sink.Show(kFileNotFoundMessage, PathText(path));
        return false;
    }
    // Whether the file is whole is told by its end line below.
    if (!TakeDocumentText(sink, path, bytes)) return false;
    const std::vector<std::string> lines = SplitLines(bytes);
    // Read into copies, which take the tables' place only when the file is whole.
    RecordTable items = tables.DisplayItemTable;
    RecordTable legend = tables.LegendNoteTable;
    int row = 0;
    int field = 0;
    int lineNumber = 0;
    int displayRows = 0;
    StyleNumberCheck heldNumbers;
    for (const std::string& line : lines) {
        ++lineNumber;
        // Markers stand at the start of a line; "$$" inside a heading text is text.
        if (line.compare(0, 2, "$$") == 0) {
            if (line.size() > 2) {
                section_ = line[2];
                row = 1;
                field = 1;
            }
            continue;
        }
        // A data line fills the next row of the table of its section while rows are left.
        auto fillRow = [&](RecordTable& table, int rows, int fields) {
            if (row > rows) return;
            CopyCsvFields(table, row, line, fields);
            ++row;
            field = 1;
        };
        switch (section_) {
            case 'X': {
                const int filled = row;
                fillRow(items, kDisplayRows, kDisplayFields);
                // Row 0 (a line before any marker) holds no column.
                if (filled >= 1 && filled <= kDisplayRows) {
                    heldNumbers.RowRead(items, filled, lineNumber);
                    ++displayRows;
                }
                break;
            }
            case 't':
                fillRow(legend, kLegendRows, kLegendFields);
                break;
            case 'z':
                if (field <= kHeaderFields) items.At(0, field++) = line;
                break;
            default:
                break;
        }
    }
    // Drawn through such a style, a log would lose every column, or those
    // after the cut, without a word.
    if (!EndsWithStyleEnd(lines) || displayRows == 0) {
        sink.Show(kMessageInitialStyleDamaged, PathText(path));
        return false;
    }
    tables.DisplayItemTable = std::move(items);
    tables.LegendNoteTable = std::move(legend);
    heldNumbers.Tell(sink, PathText(path));
    return true;
}
