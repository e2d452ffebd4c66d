/*
 * Checks the conversions that bring log tables read from older files into the current field
 * layout. The cases fill tables by hand, run one conversion or the whole of NormalizeAfterLoad for
 * a given file kind, and compare the resulting cells as text. The kind decides which conversions
 * run: 510 passes through unchanged, while 480, 490, 500 and 600 rearrange their fields
 * differently. Some conversions move rows between tables, so the cases also fix the order of
 * steps, the row bounds and what stays behind in the source table.
 */
#include "logstore/normalize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void SetRow(RecordTable& table, int row, const std::vector<std::string>& fields) {
    for (size_t f = 0; f < fields.size(); ++f) table.At(row, static_cast<int>(f) + 1) = fields[f];
}

std::vector<std::string> Row(const RecordTable& table, int row, int fields) {
    std::vector<std::string> out;
    for (int f = 1; f <= fields; ++f) out.push_back(table.At(row, f));
    return out;
}

using Fields = std::vector<std::string>;

}  // namespace

TEST(NormalizeAfterLoad, CurrentLogIsLeftAsRead) {
    LogTables t;
    SetRow(t.LayerTable, 1, {"1.00", "砂岩・泥岩互層", "", "", "", "", "", "", "", "", "("});
    t.TitleItems[71] = "5";
    t.TitleItems[72] = "50";
    const LogTables before = t;
    NormalizeAfterLoad(510, t);
    EXPECT_EQ(Row(t.LayerTable, 1, 11), Row(before.LayerTable, 1, 11));
    EXPECT_EQ(t.TitleItems[71], "5");
    EXPECT_EQ(t.TitleItems[72], "50");
}

TEST(NormalizeAfterLoad, EveryOtherKindGetsTheLayerPartsAndTheLoggingAxis) {
    for (int kind : {2, 3, 110, 204, 480, 490, 500, 600}) {
        LogTables t;
        // Without a dot there is nothing to split, so 98 in field 9 is the sign that the layer
        // step ran.
        SetRow(t.LayerTable, 1, {"1.00", "泥岩互層"});
        NormalizeAfterLoad(kind, t);
        EXPECT_EQ(t.LayerTable.At(1, 9), "98") << kind;
        EXPECT_EQ(t.TitleItems[71], "1") << kind;
        EXPECT_EQ(t.TitleItems[72], "1000") << kind;
    }
}

// Field 11 plays two parts: as read it holds the front text, afterwards the closing text. An
// alternation is cut at its first dot and at the 互層 after it, so 砂・シルト互層・シルト互層 gives 砂, シルト and
// 互層・シルト互層, and 256 is added to field 7 (1 becomes 257). For other pairs of names the front text
// moves to field 10, an opening bracket gets its closing partner, and field 9 becomes 50 for
// brackets or 52 for other text.
TEST(NormalizeLayerNameParts, CompositionFields) {
    struct Case {
        const char* label;
        Fields in;        // fields 2, 3, 7, 9, 10, 11 as read
        Fields expected;  // the same fields afterwards
    };
    // Empty and 0 both count as no ratio given, while 30 is kept. Without a second name fields 10
    // and 11 are emptied; without a first name field 11 is copied to field 10 and nothing else
    // changes.
    const Case cases[] = {
        {"alternation, full-width dot",
         {"砂岩・泥岩互層", "", "", "", "", ""},
         {"砂岩", "泥岩", "256", "49", "・", "互層"}},
        {"alternation, half-width dot",
         {"砂岩･泥岩互層", "", "1", "", "", ""},
         {"砂岩", "泥岩", "257", "49", "･", "互層"}},
        {"alternation with text after it",
         {"砂・シルト互層・シルト互層", "", "", "", "", ""},
         {"砂", "シルト", "256", "49", "・", "互層・シルト互層"}},
        {"alternation keeps a given ratio",
         {"砂岩・泥岩互層", "", "", "30", "", ""},
         {"砂岩", "泥岩", "256", "30", "・", "互層"}},
        {"alternation without a dot",
         {"泥岩互層", "", "", "", "", ""},
         {"泥岩互層", "", "", "98", " ", ""}},
        {"round brackets", {"砂", "細粒", "", "", "", "("}, {"砂", "細粒", "", "50", "(", ")"}},
        {"full-width brackets",
         {"砂", "細粒", "", "0", "", "（"},
         {"砂", "細粒", "", "50", "（", "）"}},
        {"other front text", {"砂", "細粒", "", "", "", "・"}, {"砂", "細粒", "", "52", "・", ""}},
        {"no second name", {"砂", "", "", "", "x", "("}, {"砂", "", "", "", "", ""}},
        {"no name", {"", "細粒", "", "", "", "("}, {"", "細粒", "", "", "(", "("}},
    };
    for (const Case& c : cases) {
        LogTables t;
        RecordTable& l = t.LayerTable;
        l.At(1, 1) = "1.00";
        const int fields[] = {2, 3, 7, 9, 10, 11};
        for (int i = 0; i < 6; ++i) l.At(1, fields[i]) = c.in[i];
        NormalizeLayerNameParts(t);
        Fields out;
        for (int f : fields) out.push_back(l.At(1, f));
        EXPECT_EQ(out, c.expected) << c.label;
    }
}

TEST(MergePropertyColourIntoLayers, MatchesDepthsAsNumbersAndAddsTheRest) {
    LogTables t;
    // As numbers 2.0 and 2.00 are equal, so the property's colour replaces 灰 and 32 is added to
    // field 7: 1 becomes 33. The layer keeps its own spelling of the depth. 2.01 matches nothing
    // and becomes a new layer without the 32.
    SetRow(t.LayerTable, 1, {"2.0", "泥岩", "", "灰", "", "", "1"});
    SetRow(t.PropertyTable, 1, {"2.00", "暗灰色"});
    SetRow(t.PropertyTable, 2, {"2.01", "灰白色"});
    SetRow(t.PropertyTable, 3, {"3.00", ""});  // no colour: nothing to merge
    MergePropertyColourIntoLayers(t);
    EXPECT_EQ(Row(t.LayerTable, 1, 7), (Fields{"2.0", "泥岩", "", "暗灰色", "", "", "33"}));
    EXPECT_EQ(Row(t.LayerTable, 2, 7), (Fields{"2.01", "", "", "灰白色", "", "", ""}));
    EXPECT_EQ(t.CountLayers(), 2);
}

TEST(MergePropertyColourIntoLayers, ColoursBeyondTheLayerBoundStayWithTheProperties) {
    LogTables t;
    // With all 200 rows taken, a colour at the unmatched depth 0.50 has no place. It must not
    // spill into row 201, a spare row that At accepts without throwing.
    for (int row = 1; row <= 200; ++row) t.LayerTable.At(row, 1) = std::to_string(row) + ".00";
    SetRow(t.PropertyTable, 1, {"0.50", "灰"});
    MergePropertyColourIntoLayers(t);
    EXPECT_EQ(t.LayerTable.At(201, 1), "");
    EXPECT_EQ(t.PropertyTable.At(1, 2), "灰");
}

TEST(OlderFieldMoves, InsituRowsOfEachKind) {
    struct Case {
        int kind;
        Fields expected;
    };
    // Kinds 480 and 490 shift fields 4 and 5 to 6 and 7. Kinds 500 and 600 both fill field 2 from
    // the old 7, but differ in where the old 2 and 3 go, and 500 alone keeps the old 8, in field
    // 5.
    const Case cases[] = {
        {480, {"1.00", "f2", "f3", "", "", "f4", "f5", "85"}},
        {490, {"1.00", "f2", "f3", "", "", "f4", "f5", "85"}},
        {500, {"1.00", "f7", "f3", "f2", "f8", "f5", "f6", "85"}},
        {600, {"1.00", "f7", "f2", "f3", "", "f5", "f6", "85"}},
    };
    for (const Case& c : cases) {
        LogTables t;
        SetRow(t.InsituTestTable, 1, {"1.00", "f2", "f3", "f4", "f5", "f6", "f7", "f8"});
        NormalizeAfterLoad(c.kind, t);
        EXPECT_EQ(Row(t.InsituTestTable, 1, 8), c.expected) << c.kind;
    }
}

TEST(OlderFieldMoves, SampleRowsMoveIntoTheCurrentFields) {
    LogTables t;
    // Field 4 moves to field 5, and field 6 becomes the old field 5 plus 6: empty gives 6, 1 gives
    // 7. The x that stood in field 6 is replaced.
    SetRow(t.SampleTable, 1, {"1.00", "1.50", "S-1", "粒度", "", "x"});
    SetRow(t.SampleTable, 2, {"2.00", "2.50", "S-2", "", "1", ""});
    SetRow(t.SampleTable, 3, {"3.00", "3.50", "S-3", "", "2147483647", ""});
    SetRow(t.SampleTable, 4, {"4.00", "4.50", "S-4", "", "99999999999999999999999", ""});
    SetRow(t.SampleTable, 5, {"5.00", "5.50", "S-5", "", "-99999999999999999999999", ""});
    ShiftOldSampleFields(t);
    // Values beyond 32 bits are clamped before the 6 is added, and the sum must not wrap:
    // 2147483647 + 6 = 2147483653, -2147483648 + 6 = -2147483642.
    EXPECT_EQ(Row(t.SampleTable, 3, 6)[5], "2147483653");
    EXPECT_EQ(Row(t.SampleTable, 4, 6)[5], "2147483653");
    EXPECT_EQ(Row(t.SampleTable, 5, 6)[5], "-2147483642");
    EXPECT_EQ(Row(t.SampleTable, 1, 6), (Fields{"1.00", "1.50", "S-1", "", "粒度", "6"}));
    EXPECT_EQ(Row(t.SampleTable, 2, 6), (Fields{"2.00", "2.50", "S-2", "", "", "7"}));
}

TEST(OlderWaterLevels, AllLevelsReachTheDailyTableBeforeConversion) {
    LogTables t;
    for (int row = 1; row <= 50; ++row) {
        SetRow(t.WaterLevelTable, row, {std::to_string(row) + ".00", "4/1", "1.5", "", "n"});
    }
    // Conversion overwrites the depth in field 1 with the negated level, so the copy into the
    // daily table has to come first or the depths are lost.
    NormalizeAfterLoad(490, t);
    EXPECT_EQ(t.DailyWaterLevelTable.CountPresent(), 50);
    EXPECT_EQ(Row(t.DailyWaterLevelTable, 50, 5), (Fields{"50.00", "4/1", "1.5", "", "n"}));
    EXPECT_EQ(t.WaterLevelTable.CountPresent(), 50);
    EXPECT_EQ(Row(t.WaterLevelTable, 50, 5), (Fields{"-1.50", "4/1", "n", "7", "n"}));
}

TEST(OlderWaterLevels, LevelsWithoutAValueAreDroppedAndTheRestPacked) {
    LogTables t;
    SetRow(t.WaterLevelTable, 1, {"1.00", "d1", "", "", "n1"});
    SetRow(t.WaterLevelTable, 2, {"2.00", "d2", "0.80", "", "n2"});
    SetRow(t.WaterLevelTable, 3, {"3.00", "d3", "不明", "", "n3"});
    SetRow(t.WaterLevelTable, 4, {"4.00", "d4", "1.25", "", "n4"});
    ConvertOldWaterLevels(t);
    EXPECT_EQ(t.WaterLevelTable.CountPresent(), 2);
    EXPECT_EQ(Row(t.WaterLevelTable, 1, 4), (Fields{"-0.80", "d2", "n2", "7"}));
    EXPECT_EQ(Row(t.WaterLevelTable, 2, 4), (Fields{"-1.25", "d4", "n4", "7"}));
    EXPECT_EQ(Row(t.WaterLevelTable, 3, 5), (Fields{"", "", "", "", ""}));
}

TEST(OlderHoleWallRows, AppendedAfterDrillingRowsUpToTheBound) {
    LogTables t;
    // This leaves room for one more row, since the drilling table takes 160.
    for (int row = 1; row <= 159; ++row) {
        SetRow(t.DrillingTable, row, {std::to_string(row + 10) + ".00", "x"});
    }
    SetRow(t.HoleWallTable, 1, {"1.00", "4/1"});
    SetRow(t.HoleWallTable, 2, {"2.00", "4/2"});
    SetRow(t.HoleWallTable, 3, {"", "4/3"});  // ends the rows that move
    SetRow(t.HoleWallTable, 4, {"4.00", "4/4"});
    MoveHoleWallRowsToDrilling(t);
    EXPECT_EQ(t.DrillingTable.CountPresent(), 160);
    // The one that fitted is sorted to the top; the one that did not keeps its date.
    EXPECT_EQ(Row(t.DrillingTable, 1, 2), (Fields{"1.00", "4/1"}));
    EXPECT_EQ(t.DrillingTable.At(1, 10), "1");
    EXPECT_EQ(Row(t.DrillingTable, 2, 2), (Fields{"11.00", "x"}));
    EXPECT_EQ(t.HoleWallTable.At(1, 2), "");
    EXPECT_EQ(t.HoleWallTable.At(2, 2), "4/2");
    EXPECT_EQ(t.HoleWallTable.At(4, 2), "4/4");
}

TEST(OlderHoleWallRows, WithoutDrillingRowsTheyFillFromRowOne) {
    LogTables t;
    SetRow(t.HoleWallTable, 1, {"3.00", "4/3"});
    SetRow(t.HoleWallTable, 2, {"1.00", "4/1"});
    MoveHoleWallRowsToDrilling(t);
    // The rows keep their hole-wall order, 3.00 before 1.00; the sort by depth seen when drilling
    // rows exist does not take place here.
    EXPECT_EQ(Row(t.DrillingTable, 1, 2), (Fields{"3.00", "4/3"}));
    EXPECT_EQ(Row(t.DrillingTable, 2, 2), (Fields{"1.00", "4/1"}));
}

TEST(OlderDrillingRows, HoleWallWaterMergesByDepthWithinTheBound) {
    LogTables t;
    for (int row = 1; row <= 159; ++row)
        SetRow(t.DrillingTable, row, {std::to_string(row) + ".00"});
    // 5.0 finds the row at 5.00 by value, 200.00 takes row 160, the last one, and 201.00 finds no
    // room. The water is copied, not moved, so the hole wall keeps its own.
    SetRow(t.HoleWallTable, 1, {"5.0", "", "", "", "w2"});
    SetRow(t.HoleWallTable, 2, {"200.00", "", "", "", "w3"});
    SetRow(t.HoleWallTable, 3, {"201.00", "", "", "", "w4"});
    SetRow(t.HoleWallTable, 4, {"6.00", "", "", "", ""});
    MergeHoleWallWaterIntoDrilling(t);
    EXPECT_EQ(t.DrillingTable.At(5, 9), "w2");
    EXPECT_EQ(t.DrillingTable.At(6, 9), "");
    EXPECT_EQ(Row(t.DrillingTable, 160, 9), (Fields{"200.00", "", "", "", "", "", "", "", "w3"}));
    EXPECT_EQ(t.DrillingTable.At(161, 1), "");
    EXPECT_EQ(t.HoleWallTable.At(1, 5), "w2");
}

TEST(AttributeFlags, RebuiltFromTheFilledFields) {
    LogTables t;
    SetRow(t.HoleWallTable, 1, {"1.00", "86", "B1", "", "w2", "", "99"});
    SetRow(t.HoleWallTable, 2, {"abc", "", "", "r", "", "t", ""});  // counted: not empty
    SetRow(t.HoleWallTable, 4, {"4.00", "86"});                     // after an empty depth
    ComputeHoleWallFlags(t);
    // Filled fields 2 to 6 add 2, 4, 8, 16 and 32. Row 1 is 2 + 4 + 16 = 22, row 2 is 8 + 32 = 40,
    // and the 99 read before is discarded.
    EXPECT_EQ(t.HoleWallTable.At(1, 7), "22");
    EXPECT_EQ(t.HoleWallTable.At(2, 7), "40");
    EXPECT_EQ(t.HoleWallTable.At(4, 7), "");

    SetRow(t.DrillingTable, 1, {"1.00", "4/1", "", "", "", "", "", "", "w1", "255"});
    SetRow(t.DrillingTable, 2, {"2.00", "", "s", "p", "r", "wp", "in", "out", ""});
    ComputeDrillingFlags(t);
    // Drilling bits start one place lower, 1 for field 2 up to 128 for field 9: 1 + 128 = 129, and
    // fields 3 to 8 give 126.
    EXPECT_EQ(t.DrillingTable.At(1, 10), "129");
    EXPECT_EQ(t.DrillingTable.At(2, 10), "126");
}

TEST(RomanCoreShapesToAscii, EveryNumeralBecomesAsciiCapitals) {
    LogTables t;
    SetRow(t.PropertyTable, 1, {"1.00", "", "", "Ⅰ Ⅱ Ⅲ Ⅳ Ⅴ"});
    SetRow(t.PropertyTable, 2, {"2.00", "", "", "Ⅵ～Ⅶ・Ⅷ、Ⅸ/Ⅹ"});
    SetRow(t.PropertyTable, 3, {"3.00", "Ⅲ", "", "棒状"});
    RomanCoreShapesToAscii(t);
    EXPECT_EQ(t.PropertyTable.At(1, 4), "I II III IV V");
    EXPECT_EQ(t.PropertyTable.At(2, 4), "VI～VII・VIII、IX/X");
    EXPECT_EQ(t.PropertyTable.At(3, 4), "棒状");
    EXPECT_EQ(t.PropertyTable.At(3, 2), "Ⅲ");  // only the core shape
}

TEST(NormalizeAfterLoad, HarbourLogDropsTheGeologyColumnOptions) {
    LogTables t;
    t.TitleItems[47] = "k";
    t.TitleItems[48] = "業務";
    t.TitleItems[49] = "1";
    t.TitleItems[50] = "1";
    NormalizeAfterLoad(600, t);
    EXPECT_EQ(t.TitleItems[47], "k");
    EXPECT_EQ(t.TitleItems[48], "");
    EXPECT_EQ(t.TitleItems[49], "");
    EXPECT_EQ(t.TitleItems[50], "");
    t.TitleItems[48] = "業務";
    NormalizeAfterLoad(500, t);
    EXPECT_EQ(t.TitleItems[48], "業務");
}
