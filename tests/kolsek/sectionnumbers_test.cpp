// Values of a section beyond reason: told with their boring and field when
// the file opens, and left out of what the boring draws. Each case changes
// one value of the bundled sample section; each rule's edge is tried on
// both of its sides.
#include "kolsek/core/sectionnumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "kolsek/core/sectionfile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SampleLines() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw", lines));
    return lines;
}

// Comma-separated field `field` (from 1) of `line` replaced by `text`.
std::string WithField(const std::string& line, int field, const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    while (true) {
        const size_t comma = line.find(',', from);
        fields.push_back(line.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (static_cast<int>(fields.size()) < field) fields.resize(field);
    fields[field - 1] = text;
    std::string joined;
    for (size_t k = 0; k < fields.size(); ++k) joined += (k ? "," : "") + fields[k];
    return joined;
}

struct ValueCase {
    const char* name;
    const char* block;    // the boring block's marker
    const char* section;  // its log copy's section marker; empty: a field of the block
    int row;              // the line after the marker (a copy's row, or the block's field)
    int field;            // the copy row's field; 0: the whole line
    const char* value;
    const char* told;     // empty: nothing told
};

class SectionValues : public testing::TestWithParam<ValueCase> {};

TEST_P(SectionValues, BeyondReasonIsToldWithItsBoringAndField) {
    const ValueCase& c = GetParam();
    std::vector<std::string> lines = SampleLines();
    auto at = std::find(lines.begin(), lines.end(), c.block);
    ASSERT_NE(at, lines.end());
    if (*c.section) {
        at = std::find(at, lines.end(), c.section);
        ASSERT_NE(at, lines.end());
    }
    at += c.row;
    if (at->rfind("$$", 0) == 0) {
        at = lines.insert(at, "1.00,,,");  // a row of a section the sample leaves empty
    }
    *at = c.field == 0 ? std::string(c.value) : WithField(*at, c.field, c.value);
    SectionWorkTexts texts;
    ASSERT_EQ(SplitSectionFile(lines, texts), SectionReadResult::Ok);
    EXPECT_EQ(NumbersNotDrawable(texts), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionValues,
    testing::Values(
        // Distances: the placement's 0 to 30 km and 20 km either side.
        ValueCase{"ThirtyKmSection", "$$Z4", "", 1, 0, "30000", ""},
        ValueCase{"DistanceAtTheFarEnd", "$$Z4", "", 1, 0, "50000", ""},
        ValueCase{"DistanceBeyondTheFarEnd", "$$Z4", "", 1, 0, "50000.01",
                  "柱状図 4 行目 項目 1 「50000.01」"},
        ValueCase{"DistanceAtTheNearEnd", "$$Z3", "", 1, 0, "-20000.1", ""},
        ValueCase{"DistanceBeforeTheNearEnd", "$$Z3", "", 1, 0, "-20000.2",
                  "柱状図 3 行目 「SW-1」 項目 1 「-20000.2」"},
        ValueCase{"DistanceOfOneHundredThousandKm", "$$Z3", "", 1, 0, "1e8",
                  "柱状図 3 行目 「SW-1」 項目 1 「1e8」"},
        // A distance that is no number places its row nowhere: a word,
        // nan, inf, an empty field (the start ruler's too).
        ValueCase{"DistanceAWord", "$$Z1", "", 1, 0, "abc", "柱状図 1 行目 「B-1」 項目 1 「abc」"},
        ValueCase{"DistanceNan", "$$Z1", "", 1, 0, "nan", "柱状図 1 行目 「B-1」 項目 1 「nan」"},
        ValueCase{"DistanceInf", "$$Z1", "", 1, 0, "-inf", "柱状図 1 行目 「B-1」 項目 1 「-inf」"},
        ValueCase{"DistanceEmpty", "$$Z2", "", 1, 0, "", "柱状図 2 行目 「B-2」 項目 1 「」"},
        ValueCase{"StartRulerWithoutADistance", "$$Z0", "", 1, 0, "", "柱状図 0 行目 項目 1 「」"},
        ValueCase{"DistanceOfNoMetres", "$$Z0", "", 1, 0, "0", ""},
        // A boring's elevation and depth read as 0 when they hold no number:
        // told. A ruler keeps neither, and a boring without a water level
        // draws no mark.
        ValueCase{"ElevationEmpty", "$$Z1", "", 7, 0, "", "柱状図 1 行目 「B-1」 項目 7 「」"},
        ValueCase{"DepthAWord", "$$Z2", "", 8, 0, "不明", "柱状図 2 行目 「B-2」 項目 8 「不明」"},
        ValueCase{"ElevationOfNoMetres", "$$Z1", "", 7, 0, "0.00", ""},
        ValueCase{"RulerWithAnElevation", "$$Z4", "", 7, 0, "512", ""},
        ValueCase{"WaterLevelEmpty", "$$Z1", "", 5, 0, "", ""},
        // Elevations and depths: 20 km.
        ValueCase{"ElevationOfMinusThreeKm", "$$Z1", "", 7, 0, "-3000", ""},
        ValueCase{"ElevationAtTheRule", "$$Z1", "", 7, 0, "-20000", ""},
        ValueCase{"ElevationBeyondTheRule", "$$Z1", "", 7, 0, "-20000.01",
                  "柱状図 1 行目 「B-1」 項目 7 「-20000.01」"},
        ValueCase{"ElevationOf1e300", "$$Z2", "", 7, 0, "1e300",
                  "柱状図 2 行目 「B-2」 項目 7 「1e300」"},
        ValueCase{"DepthOfAFiveKmWell", "$$Z1", "", 8, 0, "5000", ""},
        // Title notes and sketch points: the section's reach of 10,000 km
        // along (tenths of a metre) and of elevation.
        ValueCase{"NoteAtTheReach", "$$Z HY", "", 1, 1, "100000000", ""},
        ValueCase{"NoteBeyondTheReach", "$$Z HY", "", 1, 1, "100000000.1",
                  "標題記事 1 X 「100000000.1」"},
        ValueCase{"NoteAtTheReachBelow", "$$Z HY", "", 1, 2, "10000000", ""},
        ValueCase{"NoteBeyondTheReachBelow", "$$Z HY", "", 1, 2, "10000000.1",
                  "標題記事 1 Y 「10000000.1」"},
        ValueCase{"PointAt1e300", "$$Z PO", "", 3, 1, "1e300", "作図点 3 X 「1e300」"},
        // A note with a text that the drawing leaves off every page, on
        // either side alike: at or below the -9999 that marks no place, a
        // font No. it has no font for; its place read as 0 from no number.
        ValueCase{"NoteFarLeft", "$$Z HY", "", 1, 0, "-400000.00,-515.00,A-A断面,1",
                  "標題記事 1 X 「-400000.00」"},
        ValueCase{"NoteFarAbove", "$$Z HY", "", 1, 0, "100.00,-516000.00,A-A断面,1",
                  "標題記事 1 Y 「-516000.00」"},
        ValueCase{"NoteAtMinus1e8", "$$Z HY", "", 1, 0, "-1e8,-515.00,A-A断面,1",
                  "標題記事 1 X 「-1e8」"},
        ValueCase{"NoteAtNoPlace", "$$Z HY", "", 1, 0, "-9999.00,-515.00,A-A断面,1",
                  "標題記事 1 X 「-9999.00」"},
        ValueCase{"NoteJustInside", "$$Z HY", "", 1, 0, "-9998.99,-9998.99,A-A断面,1", ""},
        ValueCase{"NoteFarRight", "$$Z HY", "", 1, 0, "400000.00,-515.00,A-A断面,1", ""},
        ValueCase{"NoteWithoutATextFarLeft", "$$Z HY", "", 1, 0, "-400000.00,-515.00,,1", ""},
        ValueCase{"NoteOfFont3", "$$Z HY", "", 1, 0, "100.00,-515.00,A-A断面,3",
                  "標題記事 1 フォントNo. 「3」"},
        ValueCase{"NoteOfFont2", "$$Z HY", "", 1, 0, "100.00,-515.00,A-A断面,2", ""},
        ValueCase{"NoteWithoutAHeight", "$$Z HY", "", 1, 0, "100.00,,A-A断面,1",
                  "標題記事 1 Y 「」"},
        ValueCase{"PointWithoutAHeight", "$$Z PO", "", 2, 0, "350.00,,2", "作図点 2 Y 「」"},
        ValueCase{"PointAlongAWord", "$$Z PO", "", 2, 0, "X,-509.80,2", "作図点 2 X 「X」"},
        ValueCase{"EmptyPointWithoutAHeight", "$$Z PO", "", 2, 0, "-9999.90,,2", ""},
        // N texts and blow counts: -9 to 999 blows, a penetration a whole
        // number holds, a word no value.
        ValueCase{"MostBlows", "$$Z1", "$$C", 1, 2, "999", ""},
        ValueCase{"MoreThanMostBlows", "$$Z1", "$$C", 1, 2, "1000",
                  "柱状図 1 行目 「B-1」 Ｎ値 1 行目 項目 2 「1000」"},
        ValueCase{"FewestBlows", "$$Z1", "$$C", 1, 2, "-9", ""},
        ValueCase{"FewerThanFewestBlows", "$$Z1", "$$C", 1, 2, "-10",
                  "柱状図 1 行目 「B-1」 Ｎ値 1 行目 項目 2 「-10」"},
        ValueCase{"NValueOf1e300", "$$Z1", "$$C", 2, 2, "1e300",
                  "柱状図 1 行目 「B-1」 Ｎ値 2 行目 項目 2 「1e300」"},
        ValueCase{"NValueNan", "$$Z1", "$$C", 1, 2, "nan",
                  "柱状図 1 行目 「B-1」 Ｎ値 1 行目 項目 2 「nan」"},
        ValueCase{"PenetrationAWholeNumberHolds", "$$Z1", "$$C", 1, 2, "50/2147483647", ""},
        ValueCase{"PenetrationBeyondAWholeNumber", "$$Z1", "$$C", 1, 2, "50/2147483648",
                  "柱状図 1 行目 「B-1」 Ｎ値 1 行目 項目 2 「50/2147483648」"},
        ValueCase{"AWordIsNoValue", "$$Z1", "$$C", 1, 2, "自沈", ""},
        ValueCase{"BlowCountOfAStep", "$$Z1", "$$C", 1, 3, "999/10", ""},
        ValueCase{"BlowCountOfAStepBeyond", "$$Z1", "$$C", 1, 4, "1000/10",
                  "柱状図 1 行目 「B-1」 Ｎ値 1 行目 項目 4 「1000/10」"},
        ValueCase{"BlowCountOfAStepInf", "$$Z2", "$$C", 3, 5, "-inf",
                  "柱状図 2 行目 「B-2」 Ｎ値 3 行目 項目 5 「-inf」"},
        ValueCase{"NdValue", "$$Z1", "$$c", 1, 2, "999", ""},
        ValueCase{"NdValueBeyond", "$$Z1", "$$c", 1, 2, "1e300",
                  "柱状図 1 行目 「B-1」 その他試験 1 行目 項目 2 「1e300」"},
        // A Swedish sounding's N table holds loads and half turns: finite.
        ValueCase{"SwedishValueIsNoBlowCount", "$$Z3", "$$C", 1, 2, "1e300", ""},
        ValueCase{"SwedishValueNotFinite", "$$Z3", "$$C", 1, 3, "nan",
                  "柱状図 3 行目 「SW-1」 Ｎ値 1 行目 項目 3 「nan」"},
        // Layer codes: what a whole number holds.
        ValueCase{"PatternAWholeNumberHolds", "$$Z1", "$$A", 1, 5, "2147483647", ""},
        ValueCase{"PatternBeyondAWholeNumber", "$$Z1", "$$A", 1, 5, "2147483648",
                  "柱状図 1 行目 「B-1」 地質 色調 1 行目 項目 5 「2147483648」"},
        ValueCase{"FlagsOfMinus1e300", "$$Z1", "$$A", 2, 7, "-1e300",
                  "柱状図 1 行目 「B-1」 地質 色調 2 行目 項目 7 「-1e300」"},
        ValueCase{"CompositionCodeNan", "$$Z2", "$$A", 3, 9, "nan",
                  "柱状図 2 行目 「B-2」 地質 色調 3 行目 項目 9 「nan」"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// What a boring draws leaves the values told out: a row whose depth no
// boring reaches goes and the rows after it move up; an N text, blow count,
// Nd value or layer code beyond reason is emptied; a Swedish sounding's
// values are kept while they are finite.
TEST(SectionValues, LeftOutOfTheDrawing) {
    SectionLogTables logs;
    const char* const layers[][9] = {{"1.20", "盛土", "", "", "10000.0", "", "227", "", "0"},
                                     {"1e300", "砂", "", "", "200.0", "", "227", "", "0"},
                                     {"5.10", "粘土", "", "", "1e300", "", "inf", "", "-1e300"}};
    for (int row = 1; row <= 3; ++row) {
        for (int f = 1; f <= 9; ++f) logs.Layers.At(row, f) = layers[row - 1][f - 1];
    }
    logs.NValues.At(1, 1) = "1.15";
    logs.NValues.At(1, 2) = "1e300";
    logs.NValues.At(1, 3) = "999/10";
    logs.NValues.At(1, 4) = "1000";
    logs.NValues.At(2, 1) = "2.15";
    logs.NValues.At(2, 2) = "50/17";
    logs.Samples.At(1, 1) = "1.00";
    logs.Samples.At(1, 2) = "25000";
    logs.Samples.At(2, 1) = "2.00";
    logs.Samples.At(2, 2) = "2.50";
    logs.MiniRam.At(1, 1) = "0.20";
    logs.MiniRam.At(1, 2) = "-10";

    SectionLogTables swedish = logs;
    LeaveOutValuesBeyondReason(logs, 510);
    EXPECT_EQ(logs.Layers.CountPresent(), 2);
    EXPECT_EQ(logs.Layers.At(2, 1), "5.10");
    EXPECT_EQ(logs.Layers.At(2, 2), "粘土");
    EXPECT_EQ(logs.Layers.At(2, 5), "");
    EXPECT_EQ(logs.Layers.At(2, 7), "");
    EXPECT_EQ(logs.Layers.At(2, 9), "");
    EXPECT_EQ(logs.Layers.At(3, 1), "");
    EXPECT_EQ(logs.Layers.At(1, 5), "10000.0");
    EXPECT_EQ(logs.NValues.At(1, 2), "");
    EXPECT_EQ(logs.NValues.At(1, 3), "999/10");
    EXPECT_EQ(logs.NValues.At(1, 4), "");
    EXPECT_EQ(logs.NValues.At(2, 2), "50/17");
    EXPECT_EQ(logs.Samples.CountPresent(), 1);
    EXPECT_EQ(logs.Samples.At(1, 2), "2.50");
    EXPECT_EQ(logs.MiniRam.At(1, 2), "");

    LeaveOutValuesBeyondReason(swedish, 300);
    EXPECT_EQ(swedish.NValues.At(1, 2), "1e300");
    EXPECT_EQ(swedish.NValues.At(1, 4), "1000");
}

}  // namespace
