#include "logstore/codedlog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/foreignfields.h"
#include "logstore/logfilesections.h"  // ValuesHeld

namespace {

constexpr std::string_view kKey = "LXM";
constexpr int kHeader = 1000;
constexpr int kIgnored = -1;
constexpr int kHeaderLines = 20;
constexpr int kFractureRows = 40;

// Codes that open a block of their own.
bool OpensBlock(int code) {
    switch (code) {
        case 2000: case 2001: case 2002:
        case 3000: case 3010: case 3020: case 3030: case 3040: case 3050: case 3070:
        case 4000: case 4010: case 4011:
        case 5000: case 5010: case 5020: case 5030: case 5040: case 5050: case 5060:
            return true;
        default:
            return false;
    }
}

bool OpensIgnoredBlock(int code) {
    return code >= 6000 || code == 3060 || code == 4020 || code == 4021 || code == 4030 ||
           code == 4031;
}

std::string Value(const BlankFields& values, int n) { return std::string(values[n]); }
std::string TextValue(const BlankFields& values, int n) { return FieldToText(values[n]); }
std::string M1Value(const BlankFields& values, int n) { return MinusOneToEmpty(values[n]); }

// "month/day" from two values.
std::string DateValue(const BlankFields& values, int month) {
    return M1Value(values, month) + "/" + M1Value(values, month + 1);
}

void SetBit(std::string& field, int bit) { field = FormatInt(AtoI(field) | bit); }

// A field 0 count that ends in ".0" marks an observation row without underline.
bool WithoutUnderline(const std::string& count) {
    return count.size() > 1 && count.find(".0", 1) != std::string::npos;
}

// Where a field of a row takes its text from.
enum class From { Raw, M1, Text, Date, Constant };
struct FieldRule {
    int field;
    From from;
    int value;  // the value number (for a date, that of the month)
    const char* constant = nullptr;
};

// Writes row `row` of `table` by the rules; false (nothing written, the row
// counted in `leftOut`) beyond the table's bound.
bool WriteRow(LeftOutRows& leftOut, RecordTable& table, int row, const BlankFields& values,
              std::initializer_list<FieldRule> rules) {
    if (row > table.RowBound()) {
        leftOut.Count(table);
        return false;
    }
    for (const FieldRule& rule : rules) {
        std::string& field = table.At(row, rule.field);
        switch (rule.from) {
            case From::Raw: field = Value(values, rule.value); break;
            case From::M1: field = M1Value(values, rule.value); break;
            case From::Text: field = TextValue(values, rule.value); break;
            case From::Date: field = DateValue(values, rule.value); break;
            case From::Constant: field = rule.constant; break;
        }
    }
    return true;
}

int CountValues(const std::string& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), ','));
}

}  // namespace

CodedFormatImport::DepthColumn::DepthColumn(int rowBound)
    : numeric_(static_cast<size_t>(rowBound) + 2, false),
      value_(static_cast<size_t>(rowBound) + 2, 0.0) {}

void CodedFormatImport::DepthColumn::Set(int row, const std::string& depth) {
    numeric_[static_cast<size_t>(row)] = IsNumericStart(depth) == 1;
    value_[static_cast<size_t>(row)] = AtoF(depth);
}

void CodedFormatImport::DepthColumn::LeaveOut(const std::string& depth) {
    const double value = AtoF(depth);
    if (!std::isnan(value)) beyond_.insert(value);
}

bool CodedFormatImport::DepthColumn::LeftOut(double depth) const {
    const auto near = beyond_.lower_bound(depth - 0.001);
    return near != beyond_.end() && *near <= depth + 0.001;
}

void CodedFormatImport::SetDepth(RecordTable& table, DepthColumn& depths, int row,
                                 const std::string& depth) {
    table.At(row, 1) = depth;
    depths.Set(row, depth);
}

int CodedFormatImport::FindDepth(const DepthColumn& depths, int count, double depth) {
    for (int r = 1; r <= count; ++r) {
        if (std::fabs(depths.Value(r) - depth) < 0.001) return r;
    }
    return 0;
}

void CodedFormatImport::LeaveOut(const RecordTable& table, DepthColumn& depths,
                                 const std::string& depth, bool byDepth) {
    if (byDepth && depths.LeftOut(AtoF(depth))) return;
    leftOut_.Count(table);
    depths.LeaveOut(depth);
}

CodedFormatImport::CodedFormatImport(LogTables& tables, LayerNameComposer composeLayerName)
    : tables_(tables),
      composeLayerName_(std::move(composeLayerName)),
      layerDepths_(tables.LayerTable.RowBound()),
      propertyDepths_(tables.PropertyTable.RowBound()),
      drillingDepths_(tables.DrillingTable.RowBound()),
      holeWallDepths_(tables.HoleWallTable.RowBound()) {}

void CodedFormatImport::ImportCodedFormatLine(std::string_view line) {
    if (block_ == 0) {
        // Only the key line that classified the file starts the import: a note
        // further down that mentions the key is data.
        if (MbcsFind(line, kKey) != std::string_view::npos) {
            block_ = kHeader;
            row_ = 1;
        }
        return;
    }
    // A line of blanks alone carries no code and no values; read as a record
    // it would leave a row without a depth that hides every row after it.
    if (block_ != kHeader && line.find_first_not_of(' ') == std::string_view::npos) return;

    const int code = AtoI(line.substr(0, 5));
    EnterBlock(code);
    const size_t blank = line.find(' ');
    const BlankFields values(blank == std::string_view::npos ? std::string_view()
                                                             : line.substr(blank + 1));
    ReadRecord(code, values);
    EndOfLine();
}

void CodedFormatImport::EnterBlock(int code) {
    if (OpensIgnoredBlock(code)) {
        block_ = kIgnored;
        return;
    }
    if (!OpensBlock(code) || block_ == code) return;
    block_ = code;
    row_ = 1;
    switch (code) {
        case 2001:
            propertyCount_ = 0;
            propertyDepths_.ForgetLeftOut();
            leftOutNoteLines_.clear();
            break;
        case 2002:
            noteLineCount_ = 0;
            break;
        case 3070:  // classes of depths no property gave are appended
            row_ = propertyCount_;
            break;
        case 4010:
            pqLineCount_ = 0;
            break;
        default:
            break;
    }
}

void CodedFormatImport::ReadRecord(int code, const BlankFields& values) {
    switch (block_) {
        case kHeader:
            ReadHeader(code, values);
            break;
        case 2000:
            ReadLayer(values);
            break;
        case 2001:
            ReadRockProperty(values);
            break;
        case 2002:
            ReadObservationNote(values);
            break;
        case 3000: case 3010: case 3020: case 3030: case 3040: case 3050: case 4000: case 4010:
            ReadTestRecord(values);
            break;
        case 3070:
            ReadRockClass(values);
            break;
        case 4011:
            ReadPqData(values);
            break;
        case 5000:
            ReadDrilling(values);
            break;
        case 5020:
            ReadDrillingSpeed(values);
            break;
        case 5030:
            ReadCoreTube(values);
            break;
        case 5010: case 5040: case 5050: case 5060:
            ReadByDepth(values);
            break;
        default:
            break;
    }
}

void CodedFormatImport::ReadHeader(int code, const BlankFields& values) {
    auto& items = tables_.TitleItems;
    switch (code) {
        case 1000: items[1] = FieldToText(values.Text()); break;
        case 1001: items[1] += FieldToText(values.Text()); break;
        case 1002: items[2] = FieldToText(values.Text()); break;
        case 1003: items[2] += FieldToText(values.Text()); break;
        case 1004: items[5] = FieldToText(values.Text()); break;
        case 1005: items[3] = FieldToText(values.Text()); break;
        case 1006:
        case 1007: {
            const int first = code == 1006 ? 51 : 54;
            items[first] = M1Value(values, 1);
            items[first + 1] = M1Value(values, 2);
            items[first + 2] = TextValue(values, 3);
            break;
        }
        case 1008: items[4] = FieldToText(values.Text()); break;
        case 1009:
            items[34] = TextValue(values, 1);
            for (int i = 0; i < 6; ++i) items[6 + i] = M1Value(values, 2 + i);
            break;
        case 1010: items[39] = FieldToText(values.Text()); break;
        case 1011: items[40] = FieldToText(values.Text()); break;
        case 1012:
            for (int i = 0; i < 4; ++i) items[16 + i] = TextValue(values, 1 + i);
            break;
        case 1013: {
            const ElevationParts elevation = SplitElevationText(TextValue(values, 1));
            items[12] = elevation.kind;
            if (elevation.hasDigit) items[13] = elevation.elevation;
            for (int i = 0; i < 3; ++i) items[24 + i] = M1Value(values, 2 + i);
            break;
        }
        case 1014: items[20] = FieldToText(values.Text()); break;
        case 1015: items[22] = TextValue(values, 1); break;
        case 1016: items[23] = TextValue(values, 1); break;
        case 1018:
            items[27] = TextValue(values, 1);
            items[28] = TextValue(values, 2);
            break;
        default:
            break;
    }
    if (row_ >= kHeaderLines || code >= 1100) {
        SetPersonRoleTitles(tables_);
        block_ = kIgnored;
        row_ = 1;
    } else {
        ++row_;
    }
}

void CodedFormatImport::ReadLayer(const BlankFields& values) {
    RecordTable& layers = tables_.LayerTable;
    if (row_ > layers.RowBound()) {
        LeaveOut(layers, layerDepths_, Value(values, 1), false);
        return;
    }
    SetDepth(layers, layerDepths_, row_, Value(values, 1));
    layers.At(row_, 2) = TextValue(values, 2);
    CompleteForeignLayerRow(layers, row_, composeLayerName_);
    ++row_;
}

void CodedFormatImport::ReadRockProperty(const BlankFields& values) {
    RecordTable& properties = tables_.PropertyTable;
    const int r = row_;
    const std::string depth = Value(values, 1);
    if (r > properties.RowBound()) {
        LeaveOut(properties, propertyDepths_, depth, false);
        // Its notes still come, and are told by the rows they would fill.
        leftOutNoteLines_.push_back(AtoI(M1Value(values, 10)));
        return;
    }
    SetDepth(properties, propertyDepths_, r, depth);

    const std::string fracture = TextValue(values, 2);
    RecordTable& bands = tables_.FractureBandTable;
    if (!fracture.empty() && fractureCount_ + 1 > kFractureRows) {
        leftOut_.Count(bands);
    } else if (!fracture.empty()) {
        const int f = ++fractureCount_;
        bands.At(f, 1) = r == 1 ? std::string("0.00") : properties.At(r - 1, 1);
        bands.At(f, 2) = depth;
        bands.At(f, 3) = fracture;
        bands.At(f, 4) = "63";
    }
    for (int i = 0; i < 5; ++i) properties.At(r, 3 + i) = TextValue(values, 4 + i);
    // Field 0 carries the number of note records of this row to the 2002
    // block; it is never saved.
    properties.At(r, 0) = M1Value(values, 10) + (AtoI(M1Value(values, 9)) == 1 ? ".0" : "");
    properties.At(r, 9) = "511";

    // The colour tone goes into the layer of the same depth, or a new layer.
    const std::string colour = TextValue(values, 3);
    if (!colour.empty()) {
        RecordTable& layers = tables_.LayerTable;
        int j = 1;
        for (; j <= layers.RowBound(); ++j) {
            const bool free = !layerDepths_.Numeric(j);
            if (!free && std::fabs(layerDepths_.Value(j) - propertyDepths_.Value(r)) > 0.001)
                continue;
            if (free) SetDepth(layers, layerDepths_, j, depth);
            layers.At(j, 4) = colour;
            SetBit(layers.At(j, 7), 32);
            break;
        }
        // The layer of its own that the colour would make finds no room.
        if (j > layers.RowBound()) LeaveOut(layers, layerDepths_, depth, true);
    }
    ++propertyCount_;
    ++row_;
}

void CodedFormatImport::ReadObservationNote(const BlankFields& values) {
    RecordTable& notes = tables_.ObservationTable;
    RecordTable& properties = tables_.PropertyTable;
    const int r = row_;
    if (r > notes.RowBound()) {
        // Beyond the table the records still make rows, each of as many
        // records as its property row (left out as well) announced: each
        // row is told once.
        const size_t beyond = static_cast<size_t>(r - notes.RowBound() - 1);
        const int lines = beyond < leftOutNoteLines_.size() ? leftOutNoteLines_[beyond] : 0;
        if (noteLineCount_ == 0) leftOut_.Count(notes);
        if (++noteLineCount_ >= std::max(1, lines)) {
            noteLineCount_ = 0;
            ++row_;
        }
        return;
    }
    notes.At(r, 1) = r == 1 ? std::string("0.00") : notes.At(r - 1, 2);
    notes.At(r, 2) = properties.At(r, 1);
    notes.At(r, 4) += FieldToText(values.Text()) + kLineEnd;
    std::string& count = properties.At(r, 0);
    if (WithoutUnderline(count)) notes.At(r, 5) = "0";
    if (++noteLineCount_ >= std::max(1, AtoI(count))) {
        count.clear();
        noteLineCount_ = 0;
        ++row_;
    }
}

void CodedFormatImport::ReadTestRecord(const BlankFields& values) {
    LogTables& t = tables_;
    bool written = false;
    switch (block_) {
        case 3000:
            written = WriteRow(leftOut_, t.CoreRqdTable, row_, values,
                               {{1, From::Raw, 1}, {2, From::M1, 2}, {3, From::M1, 3},
                                {4, From::Constant, 0, "1"}});
            break;
        case 3010:
            written = WriteRow(leftOut_, t.CoreRecoveryTable, row_, values,
                               {{1, From::Raw, 1}, {2, From::M1, 2}, {3, From::Constant, 0, "2"},
                                {4, From::Constant, 0, "0"}});
            break;
        case 3020: {
            // 9000 m or more marks a level that was not measured; a level that
            // is no number is no level at all (not a level at the ground).
            const std::string level = Value(values, 1);
            if (!ReadsAsNumber(level) || AtoF(level) >= 9000.0) return;
            written = WriteRow(leftOut_, t.WaterLevelTable, row_, values,
                               {{2, From::Date, 2}, {3, From::Constant, 0, ""},
                                {4, From::Constant, 0, "3"}});
            if (written) t.WaterLevelTable.At(row_, 1) = NegatedLevel(level);
            break;
        }
        case 3030:
            written = WriteRow(leftOut_, t.InsituTestTable, row_, values,
                               {{1, From::Raw, 1}, {2, From::Text, 2}, {3, From::Text, 3},
                                {6, From::Constant, 0, "3"}});
            break;
        case 3040:
        case 3050:
            written = WriteRow(leftOut_, block_ == 3040 ? t.SampleTable : t.GeoAgeTable, row_,
                               values, {{1, From::Raw, 1}, {2, From::Text, 2}, {3, From::Text, 3}});
            break;
        case 4000: {
            RecordTable& n = t.NValueTable;
            if (row_ > n.RowBound()) {
                leftOut_.Count(n);
                return;
            }
            n.At(row_, 1) = Value(values, 1);
            n.At(row_, 3) = BlowsWithPenetration(Value(values, 6), Value(values, 3));
            n.At(row_, 4) = BlowsWithPenetration(Value(values, 7), Value(values, 4));
            n.At(row_, 5) = BlowsWithPenetration(Value(values, 8), Value(values, 5));
            n.At(row_, 2) = FormatBlowCount(n.At(row_, 3), n.At(row_, 4), n.At(row_, 5));
            written = true;
            break;
        }
        case 4010:
            // P and Q maximum, Q start, limit pressure, Lugeon value, P start;
            // field 0 carries the number of P-Q records of the row (never saved).
            written = WriteRow(leftOut_, t.LugeonTable, row_, values,
                               {{1, From::Raw, 1}, {2, From::Text, 2}, {7, From::M1, 3},
                                {8, From::M1, 4}, {6, From::Text, 5}, {3, From::Text, 6},
                                {4, From::Text, 7}, {5, From::Text, 8}, {0, From::Text, 9}});
            break;
        default:
            break;
    }
    if (written) ++row_;
}

void CodedFormatImport::ReadRockClass(const BlankFields& values) {
    RecordTable& properties = tables_.PropertyTable;
    const std::string depth = Value(values, 1);
    const std::string rockClass = TextValue(values, 2);
    const int match =
        FindDepth(propertyDepths_, std::min(propertyCount_, properties.RowBound()), AtoF(depth));
    if (match != 0) {
        properties.At(match, 8) = rockClass;
        SetBit(properties.At(match, 9), 256);
        return;
    }
    if (++row_ > properties.RowBound()) {
        // The class of a property row left out would go into that row. A
        // row of a class alone is not searched by the classes after it.
        if (!propertyDepths_.LeftOut(AtoF(depth))) leftOut_.Count(properties);
        return;
    }
    SetDepth(properties, propertyDepths_, row_, depth);
    properties.At(row_, 8) = rockClass;
    properties.At(row_, 9) = "256";
}

void CodedFormatImport::ReadPqData(const BlankFields& values) {
    RecordTable& lugeon = tables_.LugeonTable;
    const int r = row_;
    // The values of a Lugeon row left out, which its own record told.
    if (r > lugeon.RowBound()) return;
    // The list keeps as many values as the log file reads back; the pair
    // that finds no room is told.
    std::string& list = lugeon.At(r, 10);
    if (CountValues(list) + 2 <= ValuesHeld(ValueList::LugeonPq)) {
        list += TextValue(values, 1) + "," + TextValue(values, 2) + ",";
    } else {
        leftOut_.CountValues(ValueList::LugeonPq, 2);
    }
    std::string& count = lugeon.At(r, 0);
    if (++pqLineCount_ >= std::max(1, AtoI(count))) {
        count.clear();
        pqLineCount_ = 0;
        ++row_;
    }
}

void CodedFormatImport::ReadDrilling(const BlankFields& values) {
    // Appended after the drilling rows already present, whichever record
    // brought them, so that no record overwrites another's row: date, speed,
    // feed pressure, rotation, water pressure, water fed, drilling water,
    // water returned.
    if (WriteRow(leftOut_, tables_.DrillingTable, drillingCount_ + 1, values,
                 {{1, From::Raw, 1}, {2, From::Date, 2}, {3, From::Text, 4}, {4, From::Text, 5},
                  {5, From::Text, 6}, {6, From::Text, 7}, {7, From::Text, 8}, {9, From::Text, 9},
                  {8, From::Text, 10}})) {
        ++drillingCount_;
        drillingDepths_.Set(drillingCount_, tables_.DrillingTable.At(drillingCount_, 1));
    } else {
        // Records by depth after it would fill the row left out.
        drillingDepths_.LeaveOut(Value(values, 1));
    }
}

void CodedFormatImport::ReadDrillingSpeed(const BlankFields& values) {
    RecordTable& d = tables_.DrillingTable;
    std::string v[4];
    for (int i = 0; i < 4; ++i) v[i] = TextValue(values, 1 + i);
    if (std::all_of(std::begin(v), std::end(v), [](const std::string& s) { return s.empty(); }))
        return;
    if (drillingCount_ + 1 > d.RowBound()) {
        LeaveOut(d, drillingDepths_, v[0], false);
        return;
    }
    const int r = ++drillingCount_;
    SetDepth(d, drillingDepths_, r, v[0]);
    d.At(r, 3) = v[1];
    d.At(r, 4) = v[2];
    d.At(r, 5) = v[3];
}

void CodedFormatImport::ReadCoreTube(const BlankFields& values) {
    RecordTable& walls = tables_.HoleWallTable;
    const std::string depth = Value(values, 1);
    const std::string tube = Value(values, 2);
    if (depth.empty() && tube.empty()) return;
    if (holeWallCount_ + 1 > walls.RowBound()) {
        LeaveOut(walls, holeWallDepths_, depth, false);
        return;
    }
    const int r = ++holeWallCount_;
    SetDepth(walls, holeWallDepths_, r, depth);
    walls.At(r, 6) = tube;
}

void CodedFormatImport::ReadByDepth(const BlankFields& values) {
    const bool holeWall = block_ == 5010 || block_ == 5060;
    RecordTable& table = holeWall ? tables_.HoleWallTable : tables_.DrillingTable;
    int& count = holeWall ? holeWallCount_ : drillingCount_;
    DepthColumn& depths = holeWall ? holeWallDepths_ : drillingDepths_;
    // Field -> value of the record, for the fields this code fills.
    std::vector<std::pair<int, std::string>> fields;
    switch (block_) {
        case 5010:
            fields = {{2, TextValue(values, 2)}, {3, TextValue(values, 3)}, {4, TextValue(values, 4)}};
            break;
        case 5040:
            fields = {{6, TextValue(values, 2)}, {7, TextValue(values, 3)},
                      {9, TextValue(values, 4)}, {8, TextValue(values, 5)}};
            break;
        case 5050:
            fields = {{2, DateValue(values, 2)}};
            break;
        case 5060:
            fields = {{2, TextValue(values, 2)}, {3, TextValue(values, 3)}};
            break;
        default:
            return;
    }
    const bool anyValue =
        block_ == 5050 ? !(M1Value(values, 2).empty() && M1Value(values, 3).empty())
                       : std::any_of(fields.begin(), fields.end(),
                                     [](const auto& f) { return !f.second.empty(); });
    const std::string depth = Value(values, 1);
    int target = FindDepth(depths, count, AtoF(depth));
    if (target == 0 && (anyValue || block_ == 5010)) {
        if (count + 1 <= table.RowBound()) {
            target = ++count;
            SetDepth(table, depths, target, depth);
        } else {
            LeaveOut(table, depths, depth, true);
        }
    } else if (target != 0 && block_ == 5050 && !anyValue) {
        target = 0;
    }
    if (target != 0) {
        for (auto& [field, value] : fields) table.At(target, field) = std::move(value);
    }
    if (block_ == 5050) ReadDailyWaterLevel(values);
}

void CodedFormatImport::ReadDailyWaterLevel(const BlankFields& values) {
    const std::string a = Value(values, 1);
    const std::string b = M1Value(values, 2);
    const std::string c = M1Value(values, 3);
    if (a.empty() && b.empty() && c.empty()) return;
    RecordTable& daily = tables_.DailyWaterLevelTable;
    if (row_ > daily.RowBound()) {
        leftOut_.Count(daily);
        return;
    }
    // Levels of 9000 m or more were not measured; a level that is no number
    // stays empty rather than becoming a level at the ground.
    auto level = [&](int n) {
        const std::string v = Value(values, n);
        return ReadsAsNumber(v) && AtoF(v) < 9000.0 ? NegatedLevel(v) : std::string();
    };
    daily.At(row_, 1) = a;
    daily.At(row_, 2) = b + "/" + c;
    daily.At(row_, 3) = level(4);  // before the day's work
    daily.At(row_, 4) = level(5);  // after it
    daily.At(row_, 5).clear();
    daily.At(row_, 8).clear();
    ++row_;
}

void CodedFormatImport::EndOfLine() {
    if (!depthsDone_ && (block_ == 2002 || block_ == 4000 || block_ == 5000)) {
        // The layers are not in depth order yet, and colours of the rock
        // properties may have added rows behind them: the total depth is that
        // of the deepest layer, not of the last row.
        const RecordTable& layers = tables_.LayerTable;
        int deepest = 0;
        for (int r = 1; r <= tables_.CountLayers(); ++r) {
            if (deepest == 0 || AtoF(layers.At(r, 1)) > AtoF(layers.At(deepest, 1))) deepest = r;
        }
        tables_.TitleItems[37] = layers.At(deepest, 1);
        tables_.TitleItems[45] = layers.At(deepest, 1);
        depthsDone_ = true;
    }
    if (!observationsDone_ && (block_ == 3070 || block_ == 4000 || block_ == 5000)) {
        // Property rows whose notes never came still get their observation row.
        RecordTable& notes = tables_.ObservationTable;
        const RecordTable& properties = tables_.PropertyTable;
        const int last = std::min(propertyCount_, notes.RowBound());
        for (int r = CountObservationRows(tables_, 1) + 1; r <= last; ++r) {
            notes.At(r, 1) = r == 1 ? std::string("0.00") : notes.At(r - 1, 2);
            notes.At(r, 2) = properties.At(r, 1);
            if (WithoutUnderline(properties.At(r, 0))) notes.At(r, 5) = "0";
        }
        observationsDone_ = true;
    }
}

void ImportCodedLog(const std::vector<std::string>& lines, LogTables& staging,
                    const LayerNameComposer& composeLayerName, LeftOutRows* leftOut) {
    CodedFormatImport reader(staging, composeLayerName);
    for (const std::string& line : lines) reader.ImportCodedFormatLine(line);
    if (leftOut != nullptr) *leftOut = reader.LeftOut();
}
