#include "logstore/olderlog.h"

#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logfilesections.h"  // the bounds of the value lists

namespace {

std::string CsvField(std::string_view line, int n) {
    std::string out;
    GetCsvField(out, line, n);
    return out;
}

bool ContainsMark(std::string_view line, std::string_view mark) {
    return MbcsFind(line, mark) != std::string_view::npos;
}

}  // namespace

bool IsOlderLogKind(int fileKind) {
    return fileKind == 480 || fileKind == 490 || fileKind == 500 || fileKind == 600;
}

OlderLogReader::OlderLogReader(LogTables& tables, LayerNameComposer composeLayerName)
    : tables_(tables), composeLayerName_(std::move(composeLayerName)) {}

void OlderLogReader::ReadLine(std::string_view line) {
    if (line.substr(0, 2) == "$$") {
        if (line.size() > 2) {
            section_ = line[2];
            row_ = 1;
            field_ = 1;
            freeNoteHeaderRead_ = false;
        }
        return;
    }
    LogTables& t = tables_;
    switch (section_) {
        case 'Z':
            ReadTitleItem(line);
            break;
        case 'A':
            ReadLayerRow(line);
            break;
        case 'B':  // drilling conditions, section J of the current file
            ReadRow(t.DrillingTable, line, 11);
            break;
        case 'C':
            ReadRow(t.NValueTable, line, 7);
            break;
        case 'c':
            ReadRow(t.MiniRamTable, line, 4);
            break;
        case 'E':
            ReadRow(t.SampleTable, line, 6);
            break;
        case 'G':
            ReadRow(t.InsituTestTable, line, 8);
            break;
        case 'H':
            ReadRow(t.HoleWallTable, line, 7);
            break;
        case 'K':
            ReadObservationLine(line);
            break;
        case 'N':  // the older files keep age and rock body in one section
            if (row_ <= t.GeoAgeTable.RowBound()) {
                for (int f = 1; f <= 3; ++f) {
                    t.GeoAgeTable.At(row_, f) = CsvField(line, f);
                    t.RockBodyTable.At(row_, f) = t.GeoAgeTable.At(row_, f);
                }
                ++row_;
            } else {
                leftOut_.Count(t.GeoAgeTable);
            }
            break;
        case 'O':
            if (row_ <= t.CoreRecoveryTable.RowBound()) {
                std::string& position = t.CoreRecoveryTable.At(row_, 3);
                ReadRow(t.CoreRecoveryTable, line, 4);
                if (IsNumericStart(position) != 1) position = "2";
            } else {
                leftOut_.Count(t.CoreRecoveryTable);
            }
            break;
        case 'o':
            if (row_ <= t.CoreRqdTable.RowBound()) {
                std::string& flags = t.CoreRqdTable.At(row_, 4);
                ReadRow(t.CoreRqdTable, line, 4);
                if (IsNumericStart(flags) != 1) flags = "1";
            } else {
                leftOut_.Count(t.CoreRqdTable);
            }
            break;
        case 'P':
            ReadLugeonRow(line);
            break;
        case 'Q':
            ReadLoggingDataLine(line);
            break;
        case 'R':
            ReadLoggingResultLine(line);
            break;
        case 'r':  // the blank column, section k of the current file
            ReadRow(t.BlankColumnTable, line, 3);
            break;
        case 'S':
            ReadRow(t.PropertyTable, line, 9);
            break;
        case 'T':
            ReadRow(t.CasingTable, line, 2);
            break;
        case 'U':
            ReadRow(t.InstrumentTable, line, 3);
            break;
        case 'V':
            ReadRow(t.FractureBandTable, line, 4);
            break;
        case 'W':
            ReadRow(t.WaterLevelTable, line, 8);
            break;
        case 'F':
            ReadFreeNoteLine(line);
            break;
        default:
            // The older files carry no log style and no legend notes (z, X, t),
            // so the style in use stays; other letters have no table here.
            break;
    }
}

void OlderLogReader::ReadRow(RecordTable& table, std::string_view line, int fieldCount) {
    if (row_ > table.RowBound()) {
        leftOut_.Count(table);
        return;
    }
    for (int f = 1; f <= fieldCount; ++f) table.At(row_, f) = CsvField(line, f);
    ++row_;
}

void OlderLogReader::ReadLayerRow(std::string_view line) {
    RecordTable& layers = tables_.LayerTable;
    if (row_ > layers.RowBound()) {
        leftOut_.Count(layers);
        return;
    }
    const int row = row_;
    ReadRow(layers, line, 11);
    CompleteLayerRow(layers, row, composeLayerName_);
}

void OlderLogReader::ReadTitleItem(std::string_view line) {
    auto& items = tables_.TitleItems;
    if (row_ > 120) return;
    items[row_].assign(line);
    if (row_ == 15) SplitCoordinateItems(items);
    ++row_;
}

void OlderLogReader::ReadObservationLine(std::string_view line) {
    RecordTable& notes = tables_.ObservationTable;
    // A row spans several lines: beyond the bound they are followed, not kept.
    const bool full = row_ > notes.RowBound();
    switch (field_) {
        case 1:
        case 2:
        case 3:
            if (!full) notes.At(row_, field_).assign(line);
            ++field_;
            break;
        case 4:
            // The older writers ended a note with a line holding 0x07 or "@".
            // "@" is looked for only where a character starts: as the second
            // byte of a double-byte character (a full-width blank is 0x81 0x40)
            // it is part of the note's text.
            if (ContainsMark(line, "\x07") || ContainsMark(line, "@")) {
                field_ = 5;
            } else if (!full) {
                notes.At(row_, 4).append(line);
                notes.At(row_, 4).append(kLineEnd);
            }
            break;
        default:
            if (full) {
                leftOut_.Count(notes);
            } else {
                notes.At(row_, 5).assign(line);
            }
            ++row_;
            field_ = 1;
            break;
    }
}

void OlderLogReader::ReadFreeNoteLine(std::string_view line) {
    RecordTable& notes = tables_.FreeNoteTable;
    if (!freeNoteHeaderRead_) {
        for (int f = 1; f <= 5; ++f) notes.At(0, f) = CsvField(line, f);
        tables_.FreeNoteAreaHeight = AtoI(notes.At(0, 2));
        freeNoteHeaderRead_ = true;
        return;
    }
    ReadRow(notes, line, 5);
}

void OlderLogReader::ReadLugeonRow(std::string_view line) {
    RecordTable& lugeon = tables_.LugeonTable;
    if (row_ > lugeon.RowBound()) {
        leftOut_.Count(lugeon);
        return;
    }
    int beyond = 0;
    lugeon.At(row_, 10) = NumericFieldList(line, 10, ValuesHeld(ValueList::LugeonPq), &beyond);
    leftOut_.CountValues(ValueList::LugeonPq, beyond);
    ReadRow(lugeon, line, 9);
}

void OlderLogReader::ReadLoggingDataLine(std::string_view line) {
    // Line 1 holds the measuring times; each later line one depth's readings,
    // so the section's lines fill one row fewer than the table holds.
    RecordTable& data = tables_.LoggingDataTable;
    if (row_ > data.RowBound()) {
        leftOut_.Count(data, data.RowBound() - 1);
        return;
    }
    if (row_ == 1) {
        tables_.TitleItems[73].assign(line);
    } else {
        data.At(row_ - 1, 1) = CsvField(line, 1);
        data.At(row_ - 1, 2) = "0";
        int beyond = 0;
        data.At(row_ - 1, 3) =
            NumericFieldList(line, 2, ValuesHeld(ValueList::LoggingReadings), &beyond);
        leftOut_.CountValues(ValueList::LoggingReadings, beyond);
    }
    ++row_;
}

void OlderLogReader::ReadLoggingResultLine(std::string_view line) {
    // Line 1 holds the method; each later line one result (one row fewer
    // than the table holds).
    RecordTable& results = tables_.LoggingResultTable;
    if (row_ > results.RowBound()) {
        leftOut_.Count(results, results.RowBound() - 1);
        return;
    }
    if (row_ == 1) {
        tables_.TitleItems[80].assign(line);
    } else {
        for (int f = 1; f <= 3; ++f) results.At(row_ - 1, f) = CsvField(line, f);
    }
    ++row_;
}

bool ReadOlderLog(int fileKind, const std::vector<std::string>& lines, LogTables& staging,
                  const LayerNameComposer& composeLayerName, LeftOutRows* leftOut) {
    if (!IsOlderLogKind(fileKind)) return false;
    OlderLogReader reader(staging, composeLayerName);
    for (const std::string& line : lines) reader.ReadLine(line);
    if (leftOut != nullptr) *leftOut = reader.LeftOut();
    return true;
}
