/*
 * Turns the lines of a log file into table cells, one line per call and without looking ahead. A
 * "$$" line picks the section and sets row_ and field_ back to 1; the lines after it go by section
 * letter to a method that uses those two as its place in the table. Rows past a table's bound are
 * counted in leftOut_ instead of stored. Lines must come in file order, since a data line means
 * nothing without the place the earlier ones left.
 */
#include "logstore/logfilereader.h"

#include <vector>

#include "common/numtext.h"
#include "logstore/layernames.h"
#include "logstore/logfilesections.h"
#include "logstore/sectionlines.h"

namespace {

// Field numbers start at 1, so field f of the line lands in column f; what follows field `count`
// is not stored.
void SetFields(RecordTable& table, int row, const std::vector<std::string>& fields, int count) {
    for (int f = 1; f <= count; ++f) table.At(row, f) = CsvFieldOf(fields, f);
}

}  // namespace

LogFileReader::LogFileReader(LogTables& tables, const GeoNameDictionary& dictionary)
    : tables_(tables), composeLayerName_(StoredPatternComposer(dictionary)) {}

void LogFileReader::ReadLine(std::string_view line) {
    ++linesRead_;
    if (line.substr(0, 2) == "$$") {
        // A bare "$$" has no third character to read: it is skipped and the section and place stay
        // as they were.
        if (line.size() > 2) {
            section_ = line[2];
            row_ = 1;
            field_ = 1;
        }
        return;
    }
    switch (section_) {
        case 'z':
            // Header lines go to row 0, one per column: the writer's 4 lines fill columns 1 to 4.
            if (field_ <= kStyleHeaderLinesRead) tables_.DisplayItemTable.At(0, field_++) = line;
            return;
        case 'Z':
            ReadTitleItem(line);
            return;
        case 'K':
            ReadObservationLine(line);
            return;
        case 'P':
            ReadRowWithList(tables_.LugeonTable, line, 9, ValueList::LugeonPq);
            return;
        case 'r':
            ReadRowWithList(tables_.LoggingDataTable, line, 2, ValueList::LoggingReadings);
            return;
        case 'F':
            ReadFreeNoteLine(line);
            return;
        default:
            ReadRowLine(line);
            return;
    }
}

void LogFileReader::ReadRowLine(std::string_view line) {
    const RowSection* section = FindRowSection(section_);
    if (section == nullptr) return;  // Q, the key line's "_" and unknown letters
    RecordTable& table = tables_.*(section->table);
    // row_ stays past the bound from here on, so each further line of the section is counted too.
    if (row_ > table.RowBound()) {
        leftOut_.Count(table);
        return;
    }
    SetFields(table, row_, SplitCsvFields(line), section->fields);
    // Has to follow SetFields, because it completes the row from the fields just stored.
    if (section_ == 'A') CompleteLayerRow(table, row_, composeLayerName_);
    if (section_ == 'X') heldNumbers_.RowRead(table, row_, linesRead_);
    ++row_;
}

void LogFileReader::ReadTitleItem(std::string_view line) {
    if (row_ > kTitleItemCount) return;
    auto& items = tables_.TitleItems;
    items[row_] = line;
    // Items 14 and 15 are both in place only now. Items 51 to 56 come later in the file, and their
    // own lines then overwrite what stands there.
    if (row_ == 15) SplitCoordinateItems(items);
    ++row_;
}

void LogFileReader::ReadObservationLine(std::string_view line) {
    RecordTable& table = tables_.ObservationTable;
    // A row spans several lines: beyond the bound they are followed, not kept.
    const bool full = row_ > table.RowBound();
    // field_ is the state within a row: 1 to 3 take one line each, 4 gathers note lines until one
    // holds the end byte, 5 takes the last line. A two-line note makes a row of 3 + 2 + 1 + 1 = 7
    // lines.
    if (field_ <= 3) {
        if (!full) table.At(row_, field_) = line;
        ++field_;
    } else if (field_ == 4) {
        if (line.find(kNoteEndByte) != std::string_view::npos) {
            field_ = 5;
        } else if (!full) {
            table.At(row_, 4).append(line).append(kLineEnd);
        }
    } else {
        // Counted at the row's last line, so a row counts once however long its note is.
        if (full) {
            leftOut_.Count(table);
        } else {
            table.At(row_, 5) = line;
        }
        ++row_;
        field_ = 1;
    }
}

void LogFileReader::ReadRowWithList(RecordTable& table, std::string_view line, int fixedFields,
                                    ValueList list) {
    if (row_ > table.RowBound()) {
        leftOut_.Count(table);
        return;
    }
    const std::vector<std::string> fields = SplitCsvFields(line);
    SetFields(table, row_, fields, fixedFields);
    int beyond = 0;
    // A logging row (fixedFields 2) with 30 numeric readings keeps 25 in column 3 and leaves
    // `beyond` at 5.
    table.At(row_, fixedFields + 1) =
        NumericFieldList(fields, fixedFields + 1, ValuesHeld(list), &beyond);
    leftOut_.CountValues(list, beyond);
    ++row_;
}

void LogFileReader::ReadFreeNoteLine(std::string_view line) {
    RecordTable& table = tables_.FreeNoteTable;
    const std::vector<std::string> fields = SplitCsvFields(line);
    if (field_ == 1) {
        // The first line after the marker is the header; field_ 2 marks it read.
        SetFields(table, 0, fields, 5);
        tables_.FreeNoteAreaHeight = AtoI(table.At(0, 2));
        // row_ is still 1, so the first note goes to row 1, below the header in row 0.
        field_ = 2;
        freeNoteHeaderRead_ = true;
        return;
    }
    if (row_ > table.RowBound()) {
        leftOut_.Count(table);
        return;
    }
    SetFields(table, row_, fields, 5);
    ++row_;
}
