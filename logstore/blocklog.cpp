#include "logstore/blocklog.h"

#include <cmath>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/foreignfields.h"

namespace {

constexpr std::string_view kKey = "RVM";
constexpr int kHeaderLines = 20;
// Note lines that one observation row takes: the first row of a layer counts
// from 2 (97 lines), a row opened by a "[depth]" line from 3 (96 lines).
constexpr int kNoteStateLimit = 99;

// Header lines whose whole text is stored through FieldToText; the others of
// the map are stored raw and taken apart when the header is complete.
bool StoredAsText(int item) {
    switch (item) {
        case 1: case 2: case 3: case 4: case 20: case 21: case 22: case 23: case 39: case 40:
            return true;
        default:
            return false;
    }
}

bool IsEndRecord(std::string_view line) { return AtoI(line) == -1; }

// A record line that holds nothing but blanks is no record: it would leave a
// row without a depth, and every row after it would be lost to the log.
bool IsBlankRecord(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

const std::array<int, 21>& BlockFormatTitleMap() {
    static const std::array<int, 21> map = [] {
        std::array<int, 21> m{};
        const std::pair<int, int> entries[] = {{1, 1},   {3, 2},   {5, 5},   {6, 3},   {7, 14},
                                               {8, 15},  {9, 4},   {10, 6},  {11, 39}, {12, 40},
                                               {13, 16}, {14, 13}, {15, 20}, {16, 21}, {17, 22},
                                               {18, 23}};
        for (const auto& [line, item] : entries) m[static_cast<size_t>(line)] = item;
        return m;
    }();
    return map;
}

BlockFormatImport::BlockFormatImport(LogTables& tables, LayerNameComposer composeLayerName)
    : tables_(tables), composeLayerName_(std::move(composeLayerName)) {}

void BlockFormatImport::ImportBlockFormatLine(std::string_view line) {
    if (block_ == Block::None) {
        // Only the key line that classified the file starts the import: a note
        // or name further down that mentions the key is data.
        if (MbcsFind(line, kKey) != std::string_view::npos) {
            block_ = Block::Header;
            row_ = 1;
            noteState_ = 1;
            endDone_ = false;
        }
        return;
    }
    switch (block_) {
        case Block::Header:
            ReadHeaderLine(line);
            break;
        case Block::Layers:
            ReadLayerLine(line);
            break;
        case Block::NValues:
            ReadNValue(line);
            break;
        case Block::Samples:
            ReadSample(line);
            break;
        case Block::Ages:
            ReadAge(line);
            break;
        case Block::Drilling:
            ReadDrilling(line);
            break;
        case Block::Coded:
            ReadCodedRecord(line);
            break;
        case Block::None:
            break;
    }
}

void BlockFormatImport::ReadHeaderLine(std::string_view line) {
    auto& items = tables_.TitleItems;
    const int item = BlockFormatTitleMap()[static_cast<size_t>(row_)];
    if (item >= 1 && item <= 120) items[item] = StoredAsText(item) ? FieldToText(line) : std::string(line);
    // The survey and project names may run on to a second line.
    if (row_ == 2) items[1] += FieldToText(line);
    if (row_ == 4) items[2] += FieldToText(line);
    if (row_ < kHeaderLines) {
        ++row_;
    } else {
        CompleteHeader();
    }
}

void BlockFormatImport::CompleteHeader() {
    auto& items = tables_.TitleItems;
    // Latitude and longitude as degrees, minutes and seconds; items 14 and 15
    // keep the raw lines, which the writer rebuilds from these before a save.
    const std::string latitude = items[14];
    const std::string longitude = items[15];
    items[51] = MinusOneToEmpty(BlankField(latitude, 1));
    items[52] = MinusOneToEmpty(BlankField(latitude, 2));
    items[53] = FieldToText(BlankField(latitude, 3));
    items[54] = MinusOneToEmpty(BlankField(longitude, 1));
    items[55] = MinusOneToEmpty(BlankField(longitude, 2));
    items[56] = FieldToText(BlankField(longitude, 3));

    // Era, then the start and end dates.
    const std::string period = items[6];
    items[34] = FieldToText(BlankField(period, 1));
    for (int i = 0; i < 6; ++i) items[6 + i] = MinusOneToEmpty(BlankField(period, 2 + i));

    const std::string persons = items[16];
    for (int i = 0; i < 4; ++i) items[16 + i] = FieldToText(BlankField(persons, 1 + i));

    // Elevation with its kind, then angle, direction and ground slope.
    const std::string elevationLine = items[13];
    const ElevationParts elevation =
        SplitElevationText(FieldToText(BlankField(elevationLine, 1)));
    items[12] = elevation.kind;
    items[13] = elevation.elevation;
    for (int i = 0; i < 3; ++i) items[24 + i] = MinusOneToEmpty(BlankField(elevationLine, 2 + i));

    SetPersonRoleTitles(tables_);
    block_ = Block::Layers;
    row_ = 1;
    noteRow_ = 1;
    noteState_ = 1;
}

bool BlockFormatImport::Fits(const RecordTable& table, int row) {
    if (row <= table.RowBound()) return true;
    leftOut_.Count(table);
    return false;
}

void BlockFormatImport::NextBlock(Block next) {
    block_ = next;
    row_ = 1;
    noteState_ = 1;
}

void BlockFormatImport::ReadLayerLine(std::string_view line) {
    if (noteState_ == 1) {
        // The end record is looked at before the bound: a block with as many
        // layers as the table holds still ends here.
        if (IsEndRecord(line)) {
            NextBlock(Block::NValues);
            return;
        }
        if (IsBlankRecord(line)) return;
        if (Fits(tables_.LayerTable, row_)) ReadLayerRecord(line);
        // The note lines that follow belong to this layer, also when it lies
        // beyond the table and is not kept.
        noteState_ = 2;
        return;
    }
    ReadNoteLine(line);
}

void BlockFormatImport::ReadLayerRecord(std::string_view line) {
    RecordTable& layers = tables_.LayerTable;
    const int r = row_;
    layers.At(r, 1) = BlankField(line, 1);
    layers.At(r, 2) = FieldToText(BlankField(line, 2));
    layers.At(r, 4) = FieldToText(BlankField(line, 3));
    CompleteForeignLayerRow(layers, r, composeLayerName_);
}

void BlockFormatImport::ReadNoteLine(std::string_view line) {
    RecordTable& notes = tables_.ObservationTable;
    const RecordTable& layers = tables_.LayerTable;
    const int r = row_;
    const int o = noteRow_;
    // Each layer opens an observation row, and each "[depth]" line another, so
    // the row of a layer beyond the layer table lies beyond the notes too.
    const bool keep = o <= notes.RowBound();
    // The layer's first line opens its row: one left out is told once.
    if (noteState_ == 2 && Fits(notes, o)) {
        notes.At(o, 1) = r == 1 ? std::string("0.0") : layers.At(r - 1, 1);
        notes.At(o, 2) = layers.At(r, 1);
    }
    if (line.substr(0, 2) == "-1") {
        if (keep) notes.At(o, 5) = "1";
        noteState_ = 1;
        ++noteRow_;
        ++row_;
        return;
    }
    if (!line.empty() && line[0] == '[') {
        const size_t close = MbcsFind(line, "]");
        const double depth = AtoF(line.substr(1));
        if (close != std::string_view::npos && close >= 2 && depth >= 0.01 && depth <= 1999.0) {
            if (Fits(notes, o + 1)) {
                notes.At(o + 1, 1) = StrPrintf("%.2f", depth);
                notes.At(o + 1, 2) = notes.At(o, 2);
                notes.At(o + 1, 4) = FieldToText(line.substr(close + 1)) + kLineEnd;
            }
            ++noteRow_;
            noteState_ = 3;
            return;
        }
    }
    // Lines beyond what one observation row takes are dropped until the
    // layer's end line or the next "[depth]" line: ending the notes here would
    // read the remaining note lines as layer records.
    if (noteState_ >= kNoteStateLimit) return;
    if (keep) notes.At(o, 4) += FieldToText(line) + kLineEnd;
    ++noteState_;
}

void BlockFormatImport::ReadNValue(std::string_view line) {
    if (IsEndRecord(line)) {
        NextBlock(Block::Samples);
        return;
    }
    if (IsBlankRecord(line)) return;
    if (Fits(tables_.NValueTable, row_)) {
        RecordTable& n = tables_.NValueTable;
        n.At(row_, 1) = BlankField(line, 1);
        n.At(row_, 3) = BlowsWithPenetration(BlankField(line, 3), BlankField(line, 4));
        n.At(row_, 4) = BlowsWithPenetration(BlankField(line, 5), BlankField(line, 6));
        n.At(row_, 5) = BlowsWithPenetration(BlankField(line, 7), BlankField(line, 8));
        n.At(row_, 2) = FormatBlowCount(n.At(row_, 3), n.At(row_, 4), n.At(row_, 5));
    }
    ++row_;
}

void BlockFormatImport::ReadSample(std::string_view line) {
    if (IsEndRecord(line)) {
        NextBlock(Block::Ages);
        return;
    }
    if (IsBlankRecord(line)) return;
    if (Fits(tables_.SampleTable, row_)) {
        RecordTable& s = tables_.SampleTable;
        s.At(row_, 1) = BlankField(line, 1);
        s.At(row_, 2) = BlankField(line, 2);
        s.At(row_, 3) = FieldToText(BlankField(line, 3));
        s.At(row_, 4) = FieldToText(BlankField(line, 4));
    }
    ++row_;
}

void BlockFormatImport::ReadAge(std::string_view line) {
    if (IsEndRecord(line)) {
        NextBlock(Block::Drilling);
        return;
    }
    if (IsBlankRecord(line)) return;
    if (Fits(tables_.GeoAgeTable, row_)) {
        RecordTable& a = tables_.GeoAgeTable;
        a.At(row_, 1) = BlankField(line, 1);
        a.At(row_, 2) = BlankField(line, 2);
        a.At(row_, 3) = FieldToText(BlankField(line, 3));
    }
    ++row_;
}

void BlockFormatImport::ReadDrilling(std::string_view line) {
    if (IsEndRecord(line)) {
        NextBlock(Block::Coded);
        EndProcessing();
        return;
    }
    if (IsBlankRecord(line)) return;
    if (Fits(tables_.DrillingTable, row_)) {
        RecordTable& d = tables_.DrillingTable;
        d.At(row_, 1) = BlankField(line, 1);
        d.At(row_, 2) =
            MinusOneToEmpty(BlankField(line, 2)) + "/" + MinusOneToEmpty(BlankField(line, 3));
    }
    ++row_;
}

void BlockFormatImport::ReadCodedRecord(std::string_view line) {
    if (IsBlankRecord(line)) return;
    const int code = AtoI(line);
    // Records of one code stand together; each code counts its own rows.
    if (code != lastCode_) {
        row_ = 1;
        lastCode_ = code;
    }
    const int r = row_++;
    auto& items = tables_.TitleItems;
    switch (code) {
        case 1100:  // area mesh code, then sheet number
            if (r == 1) items[27] = FieldToText(BlankField(line, 3));
            if (r == 2) items[28] = FieldToText(BlankField(line, 3));
            break;
        case 1200:
            if (Fits(tables_.WaterLevelTable, r)) {
                RecordTable& w = tables_.WaterLevelTable;
                const std::string level = BlankField(line, 2);
                w.At(r, 1) = IsNumericStart(level) == 1 ? NegatedLevel(level) : level;
                w.At(r, 2) = MinusOneToEmpty(BlankField(line, 3)) + "/" +
                             MinusOneToEmpty(BlankField(line, 4));
                w.At(r, 3).clear();
                w.At(r, 4) = "3";
                // A level above 9990 m marks a hole without water.
                if (AtoF(w.At(r, 1)) < -9990.0) {
                    w.At(r, 1) = "0.0";
                    w.At(r, 4) = "2";
                }
            }
            break;
        case 1300:
            if (Fits(tables_.InsituTestTable, r)) {
                RecordTable& t = tables_.InsituTestTable;
                t.At(r, 1) = BlankField(line, 2);
                t.At(r, 2) = BlankField(line, 3);
                t.At(r, 3) = FieldToText(BlankField(line, 4));
                t.At(r, 4) = FieldToText(BlankField(line, 5));
                t.At(r, 8) = "85";
            }
            break;
        case 1400:
            // The laboratory tests of the sample of the same row. Beyond the
            // table they belong to a sample already told as left out, or to
            // a row without a depth, which no log shows.
            if (r <= tables_.SampleTable.RowBound())
                tables_.SampleTable.At(r, 5) = FieldToText(BlankField(line, 2));
            break;
        default:
            break;
    }
}

void BlockFormatImport::EndProcessing() {
    if (endDone_) return;
    endDone_ = true;
    RecordTable& notes = tables_.ObservationTable;
    const RecordTable& layers = tables_.LayerTable;

    // Each observation row ends where the next one begins; the last one at
    // the bottom of the last layer.
    const int n = CountObservationRows(tables_, 1);
    for (int o = 1; o < n; ++o) {
        notes.At(o, 2) = notes.At(o + 1, 1);
        if (AtoI(notes.At(o, 5)) < 1) notes.At(o, 5) = "0";
    }
    const int lastLayer = tables_.CountLayers();
    if (n >= 1) {
        notes.At(n, 2) = layers.At(lastLayer, 1);
        notes.At(n, 5) = "1";
    }
    // Rows that end on a layer boundary get their underline.
    int k = 1;
    for (int o = 1; o <= n; ++o) {
        const double bottom = AtoF(notes.At(o, 2));
        for (int j = k; j <= lastLayer; ++j) {
            if (std::fabs(AtoF(layers.At(j, 1)) - bottom) < 0.002) {
                notes.At(o, 5) = "1";
                k = j + 1;
                break;
            }
        }
    }
    tables_.TitleItems[37] = layers.At(lastLayer, 1);
    tables_.TitleItems[45] = layers.At(lastLayer, 1);
}

bool ImportBlockLog(const std::vector<std::string>& lines, LogTables& staging,
                    const LayerNameComposer& composeLayerName, LeftOutRows* leftOut) {
    BlockFormatImport reader(staging, composeLayerName);
    for (const std::string& line : lines) reader.ImportBlockFormatLine(line);
    if (leftOut != nullptr) *leftOut = reader.LeftOut();
    return reader.ReachedEnd();
}
