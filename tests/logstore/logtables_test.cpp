#include "logstore/logtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

TEST(RecordTable, RowPresenceFollowsTheFirstField) {
    LogTables t;
    struct Case {
        const char* field1;
        bool present;
    } cases[] = {{"-1.5", true}, {"+3", true}, {" 2.00", true}, {".5", true},
                 {"abc", false}, {"", false},  {"　1", false}};
    for (const Case& c : cases) {
        t.NValueTable.At(1, 1) = c.field1;
        EXPECT_EQ(t.NValueTable.IsPresent(1), c.present) << c.field1;
    }
}

TEST(RecordTable, AnEmptyFirstRowEmptiesTheTable) {
    LogTables t;
    t.LayerTable.At(2, 1) = "5.00";
    t.LayerTable.At(3, 1) = "8.00";
    EXPECT_EQ(t.CountLayers(), 0);
    t.LayerTable.At(1, 1) = "1.00";
    EXPECT_EQ(t.CountLayers(), 3);
}

TEST(RecordTable, CountStopsAtTheBound) {
    LogTables t;
    for (int row = 1; row <= 201; ++row) t.LayerTable.At(row, 1) = "1.00";  // 201 is the spare row
    EXPECT_EQ(t.CountLayers(), 200);
    for (int row = 1; row <= 200; ++row) t.NValueTable.At(row, 1) = "1.00";
    EXPECT_EQ(t.CountNValues(), 200);
}

TEST(RecordTable, BoundsAreTheFileFormats) {
    LogTables t;
    EXPECT_EQ(t.LayerTable.FieldCount(), 14);
    EXPECT_EQ(t.LayerTable.StoredFieldCount(), 11);
    EXPECT_NO_THROW(t.LayerTable.At(201, 14));
    EXPECT_THROW(t.LayerTable.At(202, 1), std::out_of_range);
    EXPECT_THROW(t.MiniRamTable.At(1, 5), std::out_of_range);
    EXPECT_NO_THROW(t.DisplayItemTable.At(0, 21));
}

// Cells are made a block of rows at a time as they are written: a reference
// to a cell must stay valid while cells of other blocks are written, and
// cells never written read as empty, through a copy too.
TEST(RecordTable, CellsStayInPlaceWhileOthersAreWritten) {
    RecordTable table('A', 200, 14);
    const RecordTable& view = table;
    EXPECT_EQ(view.At(201, 14), "");
    EXPECT_EQ(view.CountPresent(), 0);
    std::string& first = table.At(1, 1);
    first = "1.00";
    const std::string* firstAddress = &first;
    for (int row = 2; row <= 201; ++row) table.At(row, 14) = std::to_string(row);
    EXPECT_EQ(&table.At(1, 1), firstAddress);
    EXPECT_EQ(first, "1.00");
    EXPECT_EQ(view.At(1, 2), "");
    EXPECT_EQ(view.At(201, 14), "201");

    RecordTable copy = table;
    copy.At(1, 1) = "2.00";
    copy.At(100, 3) = "x";
    EXPECT_EQ(table.At(1, 1), "1.00");
    EXPECT_EQ(view.At(100, 3), "");
    EXPECT_EQ(copy.At(201, 14), "201");
    copy.Clear();
    EXPECT_EQ(copy.At(1, 1), "");
    EXPECT_EQ(view.At(1, 1), "1.00");
}

TEST(RecordTable, OnlyAWrittenRowHasCells) {
    RecordTable table('A', 200, 14);
    const RecordTable& view = table;
    EXPECT_FALSE(view.HasCells(5));
    EXPECT_EQ(view.At(5, 3), "");
    EXPECT_FALSE(view.HasCells(5));  // reading makes no cells
    table.At(5, 3) = "12";
    EXPECT_TRUE(view.HasCells(5));
    EXPECT_FALSE(view.HasCells(150));
    EXPECT_THROW(view.HasCells(202), std::out_of_range);
}

TEST(LogTables, ClearAllTablesKeepsStyleLegendAndFreeNoteHeight) {
    LogTables t;
    t.LayerTable.At(1, 1) = "1.00";
    t.LayerTable.At(1, 14) = "derived";
    t.FreeNoteTable.At(0, 2) = "40";
    t.LugeonTable.At(1, 0) = "12";
    t.TitleItems[120] = "x";
    t.DisplayItemTable.At(1, 1) = "1010 depth";
    t.DisplayItemTable.At(0, 1) = "style";
    t.LegendNoteTable.At(1, 1) = "note";
    t.FreeNoteAreaHeight = 40;

    t.ClearAllTables();
    EXPECT_EQ(t.LayerTable.At(1, 1), "");
    EXPECT_EQ(t.LayerTable.At(1, 14), "");
    EXPECT_EQ(t.FreeNoteTable.At(0, 2), "");
    EXPECT_EQ(t.LugeonTable.At(1, 0), "");
    EXPECT_EQ(t.TitleItems[120], "");
    EXPECT_EQ(t.DisplayItemTable.At(1, 1), "1010 depth");
    EXPECT_EQ(t.LegendNoteTable.At(1, 1), "note");
    EXPECT_EQ(t.FreeNoteAreaHeight, 40);

    t.ClearDisplayItems();
    EXPECT_EQ(t.DisplayItemTable.At(0, 1), "");
    EXPECT_EQ(t.DisplayItemTable.At(1, 1), "");
    EXPECT_EQ(t.LegendNoteTable.At(1, 1), "note");
}

TEST(LogTables, EveryDataTableIsClearedAndSectionsAreDistinct) {
    LogTables t;
    std::string sections;
    for (RecordTable LogTables::*member : LogTables::DataTables()) {
        RecordTable& table = t.*member;
        table.At(table.RowBound(), table.FieldCount()) = "x";
        EXPECT_EQ(sections.find(table.Section()), std::string::npos) << table.Section();
        sections.push_back(table.Section());
    }
    t.ClearAllTables();
    for (RecordTable LogTables::*member : LogTables::DataTables()) {
        const RecordTable& table = t.*member;
        EXPECT_EQ(table.At(table.RowBound(), table.FieldCount()), "") << table.Section();
    }
}

TEST(LogTables, DisplayRowsArePresentByLength) {
    LogTables t;
    t.DisplayItemTable.At(1, 1) = "1010 depth";
    t.DisplayItemTable.At(2, 1) = "memo";  // not numeric, still present
    EXPECT_EQ(t.CountDisplayItems(), 2);
}

// The tables that a load empties are every data section of the log file,
// written out here from the format rather than taken from the code: a table
// left out of DataTables would keep the rows of the previous log through
// every load. The display items ('X') and legend notes ('t') are the style.
TEST(LogTables, DataTablesAreEveryDataSectionOfTheFile) {
    LogTables t;
    std::string sections;
    for (RecordTable LogTables::*member : LogTables::DataTables()) {
        sections.push_back((t.*member).Section());
    }
    std::sort(sections.begin(), sections.end());
    EXPECT_EQ(sections, "ACEFGHIJKNOPRSTUVWcekmnorvw");
}

// A copy (Kolsek keeps one per placed log) owns all of its cells: each
// table of the copy is changed and the original keeps its own text.
TEST(LogTables, ACopyOwnsEveryTable) {
    LogTables open;
    std::vector<RecordTable LogTables::*> all = LogTables::DataTables();
    all.push_back(&LogTables::DisplayItemTable);
    all.push_back(&LogTables::LegendNoteTable);
    for (RecordTable LogTables::*member : all) (open.*member).At(1, 1) = "1.00";
    open.TitleItems[1] = "title";
    LogTables copy = open;
    for (RecordTable LogTables::*member : all) (copy.*member).At(1, 1) = "2.00";
    copy.TitleItems[1] = "changed";
    for (RecordTable LogTables::*member : all) {
        EXPECT_EQ((open.*member).At(1, 1), "1.00") << (open.*member).Section();
    }
    EXPECT_EQ(open.TitleItems[1], "title");
}
