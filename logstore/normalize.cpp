#include "logstore/normalize.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/exchangecodes.h"
#include "logstore/exchangenormalize.h"
#include "logstore/rowsort.h"
#include "logstore/sortgeologyrows.h"

namespace {

bool IsNumeric(const std::string& text) { return IsNumericStart(text) == 1; }

void SetBits(std::string& field, int bits) { field = FormatInt(AtoI(field) | bits); }

// Depths of the older kinds match when they differ by less than 0.0001 m.
bool SameDepth(const std::string& a, const std::string& b) {
    return std::fabs(AtoF(a) - AtoF(b)) < 0.0001;
}

// Rows from 1 whose field 1 is not the empty text, at most the bound.
int CountFilledRows(const RecordTable& table) {
    int n = 0;
    while (n < table.RowBound() && !table.At(n + 1, 1).empty()) ++n;
    return n;
}

// Field `to` receives field `from` of the same row.
void Move(RecordTable& table, int row, int to, int from) {
    table.At(row, to) = table.At(row, from);
}

// The bit of each field, from field 1 on; bits of 0 are not counted.
template <size_t N>
int FilledFieldBits(const RecordTable& table, int row, const int (&bitOfField)[N]) {
    int bits = 0;
    for (size_t f = 1; f < N; ++f) {
        if (bitOfField[f] != 0 && !table.At(row, static_cast<int>(f)).empty())
            bits |= bitOfField[f];
    }
    return bits;
}

void RemoveRow(RecordTable& table, int row) {
    const int bound = table.RowBound();
    for (int r = row; r < bound; ++r) {
        for (int f = 1; f <= table.FieldCount(); ++f)
            table.At(r, f) = std::move(table.At(r + 1, f));
    }
    for (int f = 1; f <= table.FieldCount(); ++f) table.At(bound, f).clear();
}

// The first of rows 1..n whose depth matches, or 0.
int FindRowAtDepth(const RecordTable& table, int n, const std::string& depth) {
    for (int row = 1; row <= n; ++row) {
        if (SameDepth(table.At(row, 1), depth)) return row;
    }
    return 0;
}

// A field move: field `to` receives field `from`, or is emptied when `from` is 0.
struct FieldMove {
    int to;
    int from;
};

// Applies the moves to each row in their order, so that a move reads a field
// as the earlier moves left it; field 8 becomes the display position code 85
// afterwards (a move may still read its older value).
void ShiftInsituRows(LogTables& t, std::initializer_list<FieldMove> moves) {
    RecordTable& tests = t.InsituTestTable;
    const int n = tests.CountPresent();
    for (int row = 1; row <= n; ++row) {
        for (const FieldMove& m : moves) {
            if (m.from == 0) {
                tests.At(row, m.to).clear();
            } else {
                Move(tests, row, m.to, m.from);
            }
        }
        tests.At(row, 8) = "85";
    }
}

// The protection and drilling-water texts of the older hole-wall rows become
// codes and the older flags (field 6) move to field 7; field 6 then takes the
// core tube from `coreTubeField`, which is emptied (0: the layout has none).
void ConvertOldHoleWallRows(LogTables& t, int coreTubeField) {
    RecordTable& walls = t.HoleWallTable;
    const int n = walls.CountPresent();
    for (int row = 1; row <= n; ++row) {
        walls.At(row, 3) = HoleProtectionCode(walls.At(row, 3));
        walls.At(row, 5) = DrillingWaterCode(walls.At(row, 5));
        Move(walls, row, 7, 6);
        if (coreTubeField != 0) {
            Move(walls, row, 6, coreTubeField);
            walls.At(row, coreTubeField).clear();
        } else {
            walls.At(row, 6).clear();
        }
    }
}

void NormalizeOlderRockAndLandslideTail(LogTables& t) {
    ShiftOldDrillingFields(t);
    MergeHoleWallWaterIntoDrilling(t);
    SortDrillingRows(t);
    ComputeDrillingFlags(t);
    ComputeHoleWallFlags(t);
    RomanCoreShapesToAscii(t);
}

}  // namespace

void NormalizeAfterLoad(int fileKind, LogTables& t) {
    if (fileKind == 510) return;

    NormalizeLayerNameParts(t);
    // The axis range of the groundwater logging graph.
    t.TitleItems[71] = "1";
    t.TitleItems[72] = "1000";

    switch (fileKind) {
        case 480:
            MergePropertyColourIntoLayers(t);
            SortGeologyRows(t, t.CountLayers());
            ShiftOldInsituFields(t);
            ShiftOldSampleFields(t);
            ConvertHoleWallRows480(t);
            NormalizeOlderRockAndLandslideTail(t);
            break;
        case 490:
            MergePropertyColourIntoLayers(t);
            SortGeologyRows(t, t.CountLayers());
            CopyWaterLevelsToDaily(t);
            ConvertOldWaterLevels(t);
            ShiftOldInsituFields(t);
            ShiftOldSampleFields(t);
            ConvertHoleWallRows490(t);
            NormalizeOlderRockAndLandslideTail(t);
            break;
        case 500:
            ShiftInsituFields500(t);
            MoveHoleWallRowsToDrilling(t);
            break;
        case 600:
            // The harbour log has no survey-name break and no geology-column options.
            t.TitleItems[48].clear();
            t.TitleItems[49].clear();
            t.TitleItems[50].clear();
            ShiftInsituFields600(t);
            MoveHoleWallRowsToDrilling(t);
            break;
        case 3:
            // The coded log brings drilling and hole-wall values by depth and
            // layers in the order of its records.
            ComputeDrillingFlags(t);
            ComputeHoleWallFlags(t);
            SortGeologyRows(t, t.CountLayers());
            SortHoleWallRows(t);
            SortDrillingRows(t);
            break;
        default:
            if (fileKind >= 110 && fileKind <= 209) NormalizeExchangeTables(fileKind, t);
            break;
    }
}

void NormalizeLayerNameParts(LogTables& t) {
    static const std::string kAlternation = "互層";
    static const std::string kWideDot = "・";
    static const std::string kNarrowDot = "･";
    RecordTable& layers = t.LayerTable;
    const int n = layers.CountPresent();
    for (int row = 1; row <= n; ++row) {
        std::string& name = layers.At(row, 2);
        std::string& secondName = layers.At(row, 3);
        std::string& ratio = layers.At(row, 9);
        std::string& front = layers.At(row, 10);
        std::string& back = layers.At(row, 11);
        // The older layouts kept the text in front of the second name in field 11.
        if (secondName.empty()) back.clear();
        front = back;
        if (name.empty()) continue;

        const size_t alternation = MbcsFind(name, kAlternation);
        if (alternation != std::string::npos) {
            const std::string names = name.substr(0, alternation);
            const std::string* dot = nullptr;
            if (MbcsFind(names, kWideDot) != std::string::npos) {
                dot = &kWideDot;
            } else if (MbcsFind(names, kNarrowDot) != std::string::npos) {
                dot = &kNarrowDot;
            }
            if (dot != nullptr) {
                // What follows the first alternation word stays behind the
                // second name, so the printed name is the whole name read.
                const std::string closing = name.substr(alternation);
                TextBefore(name, names, *dot);
                TextAfter(secondName, names, *dot);
                front = *dot;
                back = closing;
                if (AtoI(ratio) <= 0) ratio = "49";
                SetBits(layers.At(row, 7), 256);
            } else {
                ratio = "98";
                front = " ";
                back.clear();
            }
        } else if (!secondName.empty()) {
            if (front == "(" || front == "（") {
                back = front == "(" ? ")" : "）";
                if (AtoI(ratio) <= 0) ratio = "50";
            } else {
                if (AtoI(ratio) <= 0) ratio = "52";
                back.clear();
            }
        }
    }
}

void MergePropertyColourIntoLayers(LogTables& t) {
    RecordTable& layers = t.LayerTable;
    const RecordTable& properties = t.PropertyTable;
    int n = layers.CountPresent();
    const int properties_n = properties.CountPresent();
    for (int p = 1; p <= properties_n; ++p) {
        const std::string& depth = properties.At(p, 1);
        const std::string& colour = properties.At(p, 2);
        if (colour.empty()) continue;
        const int match = FindRowAtDepth(layers, n, depth);
        if (match != 0) {
            layers.At(match, 4) = colour;
            SetBits(layers.At(match, 7), 32);
        } else if (n + 1 <= layers.RowBound()) {
            // A new layer boundary; the geology sort puts it in depth order.
            ++n;
            layers.At(n, 1) = depth;
            layers.At(n, 4) = colour;
            layers.At(n, 7).clear();
        }
    }
}

void ShiftOldInsituFields(LogTables& t) { ShiftInsituRows(t, {{7, 5}, {6, 4}, {5, 0}, {4, 0}}); }

void ShiftOldSampleFields(LogTables& t) {
    RecordTable& samples = t.SampleTable;
    const int n = samples.CountPresent();
    for (int row = 1; row <= n; ++row) {
        // The flags are an int: a stored number beyond it is held at its ends,
        // and the sum is taken in long, so that 2147483647 + 6 does not overflow.
        samples.At(row, 6) = FormatInt(AtoI(samples.At(row, 5)) + 6L);
        Move(samples, row, 5, 4);
        samples.At(row, 4).clear();
    }
}

void ConvertHoleWallRows480(LogTables& t) { ConvertOldHoleWallRows(t, 4); }

void ConvertHoleWallRows490(LogTables& t) { ConvertOldHoleWallRows(t, 0); }

void CopyWaterLevelsToDaily(LogTables& t) {
    const int n = t.WaterLevelTable.CountPresent();
    for (int row = 1; row <= n; ++row) {
        for (int f = 1; f <= 8; ++f)
            t.DailyWaterLevelTable.At(row, f) = t.WaterLevelTable.At(row, f);
    }
}

void ConvertOldWaterLevels(LogTables& t) {
    RecordTable& levels = t.WaterLevelTable;
    int row = 1;
    while (row <= levels.RowBound() && levels.IsPresent(row)) {
        if (!IsNumeric(levels.At(row, 3))) {
            RemoveRow(levels, row);
            continue;
        }
        levels.At(row, 1) = StrPrintf("%.2f", -AtoF(levels.At(row, 3)));
        Move(levels, row, 3, 5);
        levels.At(row, 4) = "7";
        ++row;
    }
}

void ShiftOldDrillingFields(LogTables& t) {
    RecordTable& drilling = t.DrillingTable;
    const int n = drilling.CountPresent();
    for (int row = 1; row <= n; ++row) {
        for (int f = 3; f <= 8; ++f) Move(drilling, row, f, f + 2);
        drilling.At(row, 9).clear();
        Move(drilling, row, 10, 11);
    }
}

void MergeHoleWallWaterIntoDrilling(LogTables& t) {
    RecordTable& drilling = t.DrillingTable;
    const RecordTable& walls = t.HoleWallTable;
    int n = drilling.CountPresent();
    const int walls_n = walls.CountPresent();
    for (int w = 1; w <= walls_n; ++w) {
        const std::string& water = walls.At(w, 5);
        if (water.empty()) continue;
        const int match = FindRowAtDepth(drilling, n, walls.At(w, 1));
        if (match != 0) {
            drilling.At(match, 9) = water;
        } else if (n + 1 <= drilling.RowBound()) {
            ++n;
            drilling.At(n, 1) = walls.At(w, 1);
            drilling.At(n, 9) = water;
        }
    }
}

void RomanCoreShapesToAscii(LogTables& t) {
    // Nine is written as the other numerals are: in ASCII capitals.
    static const char* const kNumerals[][2] = {
        {"Ⅰ", "I"},  {"Ⅱ", "II"},  {"Ⅲ", "III"},  {"Ⅳ", "IV"}, {"Ⅴ", "V"},
        {"Ⅵ", "VI"}, {"Ⅶ", "VII"}, {"Ⅷ", "VIII"}, {"Ⅸ", "IX"}, {"Ⅹ", "X"}};
    RecordTable& properties = t.PropertyTable;
    const int n = properties.CountPresent();
    for (int row = 1; row <= n; ++row) {
        std::string& shape = properties.At(row, 4);
        for (const auto& numeral : kNumerals) shape = ReplaceAll(shape, numeral[0], numeral[1]);
    }
}

void ShiftInsituFields500(LogTables& t) {
    ShiftInsituRows(t, {{4, 2}, {2, 7}, {7, 6}, {6, 5}, {5, 8}});
}

void ShiftInsituFields600(LogTables& t) {
    ShiftInsituRows(t, {{4, 3}, {3, 2}, {2, 7}, {7, 6}, {6, 5}, {5, 0}});
}

void MoveHoleWallRowsToDrilling(LogTables& t) {
    RecordTable& walls = t.HoleWallTable;
    RecordTable& drilling = t.DrillingTable;
    const int drilled = drilling.CountPresent();
    const int n = CountFilledRows(walls);
    bool appended = false;
    for (int w = 1; w <= n; ++w) {
        const int row = drilled + w;
        if (row > drilling.RowBound()) break;
        drilling.At(row, 1) = walls.At(w, 1);
        drilling.At(row, 2) = walls.At(w, 2);
        drilling.At(row, 10) = "1";  // leader line under the date
        walls.At(w, 2).clear();
        appended = true;
    }
    if (appended && drilled > 0) SortDrillingRows(t);
}

void ComputeHoleWallFlags(LogTables& t) {
    static const int kBits[] = {0, 0, 2, 4, 8, 16, 32};
    RecordTable& walls = t.HoleWallTable;
    const int n = CountFilledRows(walls);
    for (int row = 1; row <= n; ++row)
        walls.At(row, 7) = FormatInt(FilledFieldBits(walls, row, kBits));
}

void ComputeDrillingFlags(LogTables& t) {
    static const int kBits[] = {0, 0, 1, 2, 4, 8, 16, 32, 64, 128};
    RecordTable& drilling = t.DrillingTable;
    const int n = CountFilledRows(drilling);
    for (int row = 1; row <= n; ++row) {
        drilling.At(row, 10) = FormatInt(FilledFieldBits(drilling, row, kBits));
    }
}
