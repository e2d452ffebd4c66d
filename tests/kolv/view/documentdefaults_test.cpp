// What a log gets when it arrives in the view: the title-block layout and the
// initial style for a log that has none, the persons' job titles, and the
// repaired title-layout items.

#include "kolv/sheet/documentdefaults.h"

#include <gtest/gtest.h>

#include <string>

#include "common/messagesink.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "logstore/startupfiles.h"
#include "logstore/stylefile.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

TEST(DocumentDefaults, ANewLogGetsTheFormTheStyleAndTheJobTitles) {
    const ProgramPaths paths = ProgramPaths::Build(KOLV_SHIPPED_DATA_DIR);
    LogTables tables;
    InitialStyleReader reader;
    RecordingSink sink;
    const TitleBlockGeometry geometry = ApplyDocumentDefaults(tables, paths, reader, sink);
    EXPECT_TRUE(sink.messages.empty());
    const auto& t = tables.TitleItems;
    EXPECT_EQ(t[70], "分後");
    EXPECT_EQ(t[41], "主任技師");
    EXPECT_EQ(t[44], "ボーリング責任者");
    EXPECT_EQ(t[103], "地質調査技士登録番号");
    EXPECT_FALSE(tables.DisplayItemTable.At(1, 1).empty());
    EXPECT_DOUBLE_EQ(geometry.TitleHeight, 11.0);
    EXPECT_DOUBLE_EQ(geometry.FrameTop, -8.0);
    EXPECT_DOUBLE_EQ(geometry.FrameBottom, -4.3);
    EXPECT_DOUBLE_EQ(geometry.HeadingTop, -4.0);
}

TEST(DocumentDefaults, ALogWithItsOwnLayoutAndStyleKeepsThem) {
    TempDir dir;  // an empty data folder: reading either file would be reported
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    LogTables tables;
    auto& t = tables.TitleItems;
    t[81] = "12.0";
    t[88] = "2";
    t[83] = "2.5";
    t[42] = "agent";
    tables.DisplayItemTable.At(2, 1) = "1003 depth";
    InitialStyleReader reader;
    RecordingSink sink;
    const TitleBlockGeometry geometry = ApplyDocumentDefaults(tables, paths, reader, sink);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(t[81], "12.0");
    EXPECT_EQ(t[88], "2");
    EXPECT_EQ(t[83], "-8.0 ");
    EXPECT_TRUE(t[70].empty());
    EXPECT_EQ(t[41], "");  // one job title set: the others stay as they are
    EXPECT_EQ(t[42], "agent");
    EXPECT_DOUBLE_EQ(geometry.TitleHeight, 12.0);
    EXPECT_DOUBLE_EQ(geometry.FrameTop, -8.0);
}

// Missing, the initial style leaves the log without one, told, the shipped
// one given or not.
TEST(DocumentDefaults, MissingDefaultFilesAreReportedAndTheLayoutIsStillRepaired) {
    TempDir dir;
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    LogTables tables;
    InitialStyleReader reader;
    RecordingSink sink;
    const TitleBlockGeometry geometry =
        ApplyDocumentDefaults(tables, paths, reader, sink, KOLV_SHIPPED_DATA_DIR);
    EXPECT_EQ(sink.Ids(), (std::vector<int>{32790, 32790}));
    EXPECT_EQ(tables.DisplayItemTable.At(1, 1), "");
    EXPECT_EQ(tables.TitleItems[81], "11.0");
    EXPECT_DOUBLE_EQ(geometry.TitleHeight, 11.0);
}

// A damaged initial style in the data folder is told and not used: the one
// shipped with the program takes its place, named, so that a log without a
// style of its own is drawn with every column. Without a shipped one, or
// where the data folder is the shipped one, the style stays empty, told all
// the same, once.
TEST(DocumentDefaults, ADamagedInitialStyleGivesWayToTheShippedOne) {
    const fs::path shipped = KOLV_SHIPPED_DATA_DIR;
    LogTables expected;
    RecordingSink quiet;
    ASSERT_TRUE(InitialStyleReader().Read(shipped / "SyInit.kvs", expected, quiet));
    enum class Shipped { There, None, TheDataFolder };
    for (const Shipped given : {Shipped::There, Shipped::None, Shipped::TheDataFolder}) {
        SCOPED_TRACE(static_cast<int>(given));
        TempDir dir;
        dir.Write("SyForm.ndx", ReadAll(shipped / "SyForm.ndx"));
        const std::string style = ReadAll(shipped / "SyInit.kvs");
        const fs::path damaged = dir.Write("SyInit.kvs", style.substr(0, style.size() / 2));
        LogTables tables;
        InitialStyleReader reader;
        RecordingSink sink;
        ApplyDocumentDefaults(tables, ProgramPaths::Build(dir.Path()), reader, sink,
                              given == Shipped::There          ? shipped
                              : given == Shipped::TheDataFolder ? dir.Path()
                                                                : fs::path());
        const bool withShipped = given == Shipped::There;
        if (withShipped) {
            ASSERT_EQ(sink.Ids(),
                      (std::vector<int>{kMessageInitialStyleDamaged, kMessageShippedInitialStyle}));
            EXPECT_EQ(sink.messages[1].argument, PathText(shipped / "SyInit.kvs"));
            EXPECT_TRUE(SameCells(tables.DisplayItemTable, expected.DisplayItemTable));
        } else {
            ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageInitialStyleDamaged});
            EXPECT_EQ(tables.DisplayItemTable.At(1, 1), "");
        }
        EXPECT_EQ(sink.messages[0].argument, PathText(damaged));
    }
}

struct RepairCase {
    const char* name;
    int item;
    const char* before;
    const char* after;
};

class RepairTitleLayoutTest : public testing::TestWithParam<RepairCase> {};

TEST_P(RepairTitleLayoutTest, ReplacesOnlyUnusableItems) {
    const RepairCase& c = GetParam();
    LogTables tables;
    for (int item = 81; item <= 96; ++item) tables.TitleItems[item] = "-5";
    tables.TitleItems[81] = tables.TitleItems[82] = tables.TitleItems[90] = "20";
    tables.TitleItems[c.item] = c.before;
    RepairTitleLayout(tables);
    EXPECT_EQ(tables.TitleItems[c.item], c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepairTitleLayoutTest,
                         testing::Values(RepairCase{"LeftEdgeLetters", 88, "x", "0"},
                                         RepairCase{"LeftEdgeNumberKept", 88, "3", "3"},
                                         RepairCase{"LabelEndEmpty", 89, "", "40"},
                                         RepairCase{"ValueStartZero", 90, "0", "45"},
                                         RepairCase{"ValueStartKept", 90, "50", "50"},
                                         RepairCase{"LabelAlignment", 91, "", "1 HL"},
                                         RepairCase{"ValueAlignment", 93, "HL", "1 HL"},
                                         RepairCase{"CaptionAlignment", 94, "", "4 HE"},
                                         RepairCase{"VerticalCaptionAlignment", 96, "", "14 VE"},
                                         RepairCase{"UnderlineMode", 86, "", "1"},
                                         RepairCase{"TitleHeightTooSmall", 81, "0.05", "11.0"},
                                         RepairCase{"HeadlineBaseEmpty", 82, "", "8.2"},
                                         RepairCase{"FrameTopPositive", 83, "2.5", "-8.0 "},
                                         RepairCase{"FrameTopKept", 83, "-7.5", "-7.5"},
                                         RepairCase{"FrameBottomLetters", 84, "a", "-4.3 "},
                                         RepairCase{"HeadingTopJustAboveLimit", 85, "0.2", "-4.0 "},
                                         RepairCase{"HeadingTopAtLimitKept", 85, "0.1", "0.1"}),
                         [](const testing::TestParamInfo<RepairCase>& info) {
                             return info.param.name;
                         });

}  // namespace
