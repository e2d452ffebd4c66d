// The painters read the numbers of the tables parsed once per change of a
// table, and of the title items and sheet colours once per text, and lay
// the notes and the texts that follow each other down a column out once for
// a layout: a page drawn after an edit must show the edited value, exactly
// as a state that never drew the old one draws it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "common/pagerecord.h"
#include "kolv/sheet/corecolumns.h"
#include "kolv/sheet/geologycolumns.h"
#include "kolv/sheet/groundwatercolumns.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/observationcolumn.h"
#include "kolv/sheet/sptdetail.h"
#include "kolv/sheet/textcolumns.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

struct EditCase {
    const char* name;
    int code;  // item code of the one column
    std::function<void(LogTables&)> fill;
    std::function<void(SheetState&, int row)> paint;
    std::function<void(LogTables&)> edit;
};

std::string Drawn(SheetFixture& f, const EditCase& c, int row) {
    f.device.Clear();
    c.paint(f.s, row);
    return WritePageRecord({}, f.device.Records());
}

class EditedTable : public testing::TestWithParam<EditCase> {};

TEST_P(EditedTable, APageDrawnAfterTheEditShowsTheEditedValue) {
    const EditCase& c = GetParam();
    SheetFixture f;
    const int row = f.AddColumn(c.code, 20);
    c.fill(f.tables);
    const std::string before = Drawn(f, c, row);
    EXPECT_EQ(Drawn(f, c, row), before);
    c.edit(f.tables);
    const std::string after = Drawn(f, c, row);

    SheetFixture fresh;
    const int freshRow = fresh.AddColumn(c.code, 20);
    c.fill(fresh.tables);
    c.edit(fresh.tables);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Drawn(fresh, c, freshRow));
}

void FillLoggingData(LogTables& t) {
    t.TitleItems[71] = "1";
    t.TitleItems[72] = "1000";
    t.LoggingDataTable.At(1, 1) = "1.00";
    t.LoggingDataTable.At(1, 3) = "10,100";
    t.LoggingDataTable.At(2, 1) = "2.00";
    t.LoggingDataTable.At(2, 3) = "20,200";
}
void DrawLoggingData(SheetState& s, int row) { DrawLoggingDataGraph(s, row, 1); }

void OneCoreMass(LogTables& t) {
    t.CoreMassTable.At(1, 1) = "1.00";
    t.CoreMassTable.At(1, 2) = "12.5";
}
void DrawCoreMass(SheetState& s, int row) { DrawCoreMassColumn(s, row, 0); }

// Two layers far below the page drawn, each with its name and colour shown
// and their leaders: the texts that follow each other down their columns,
// which the pages lay out once and keep.
void FarLayers(LogTables& t) {
    t.LayerTable.At(1, 1) = "300.00";
    t.LayerTable.At(1, 2) = "粘土";
    t.LayerTable.At(1, 4) = "灰";
    t.LayerTable.At(1, 7) = "227";
    t.LayerTable.At(2, 1) = "305.00";
    t.LayerTable.At(2, 2) = "砂礫";
    t.LayerTable.At(2, 4) = "褐";
    t.LayerTable.At(2, 7) = "227";
}
void DrawColours(SheetState& s, int row) { DrawColourToneColumn(s, row, 0); }
void DrawNames(SheetState& s, int row) { DrawGeologyNameColumn(s, row, 0); }

// An observation note far below the page drawn, laid out once and kept.
void FarNote(LogTables& t) {
    t.ObservationTable.At(1, 1) = "300.00";
    t.ObservationTable.At(1, 2) = "301.00";
    t.ObservationTable.At(1, 4) = "細砂を挟む。\r\n";
    t.ObservationTable.At(1, 5) = "1";
}
void DrawNotes(SheetState& s, int row) { DrawObservationColumn(s, row, 0); }

const EditCase kCases[] = {
    // A depth (AtoF) of a row.
    {"depth", 3601,
     [](LogTables& t) {
         t.DailyWaterLevelTable.At(1, 1) = "2.00";
         t.DailyWaterLevelTable.At(1, 2) = "4/1";
     },
     [](SheetState& s, int row) { DrawDailyWaterLevelColumn(s, row, 1); },
     [](LogTables& t) { t.DailyWaterLevelTable.At(1, 1) = "3.00"; }},
    // Flag bits (AtoI) of a layer boundary.
    {"bits", 1003,
     [](LogTables& t) {
         t.LayerTable.At(1, 1) = "1.00";
         t.LayerTable.At(1, 7) = "65";
         t.LayerTable.At(2, 1) = "4.00";
         t.LayerTable.At(2, 7) = "65";
     },
     [](SheetState& s, int row) { DrawLayerBoundaries(s, row, 2); },
     [](LogTables& t) { t.LayerTable.At(2, 7) = "1"; }},
    // A test text read for its blows and penetration.
    {"blow_count", 3104,
     [](LogTables& t) {
         t.NValueTable.At(1, 1) = "1.00";
         t.NValueTable.At(1, 2) = "10";
     },
     [](SheetState& s, int row) { DrawSptDetailColumn(s, row, 1, "", "99999"); },
     [](LogTables& t) { t.NValueTable.At(1, 2) = "20/15"; }},
    // A field of a comma-separated list.
    {"list_field", 3501, FillLoggingData, DrawLoggingData,
     [](LogTables& t) { t.LoggingDataTable.At(1, 3) = "50,100"; }},
    // A title item (the top of the graph's scale), kept with its text.
    {"title_item", 3501, FillLoggingData, DrawLoggingData,
     [](LogTables& t) { t.TitleItems[72] = "100"; }},
    // A number of the log style (the column's data placement code).
    {"style", 1040, OneCoreMass, DrawCoreMass,
     [](LogTables& t) { t.DisplayItemTable.At(1, 20) = "3"; }},
    // The whole table replaced, as the load path puts a read log in place.
    {"loaded", 1040, OneCoreMass, DrawCoreMass,
     [](LogTables& t) {
         LogTables read;
         read.CoreMassTable.At(1, 1) = "2.00";
         read.CoreMassTable.At(1, 2) = "7.25";
         t.CoreMassTable = std::move(read.CoreMassTable);
     }},
    // Every table emptied, as a new log starts.
    {"cleared", 1040, OneCoreMass, DrawCoreMass, [](LogTables& t) { t.ClearAllTables(); }},
    // A note's text, and the notes read in place of the table.
    {"far_note", 1024, FarNote, DrawNotes,
     [](LogTables& t) { t.ObservationTable.At(1, 4) = "貝殻片を混入する。\r\n"; }},
    {"far_note_loaded", 1024, FarNote, DrawNotes,
     [](LogTables& t) {
         LogTables read;
         FarNote(read);
         read.ObservationTable.At(1, 1) = "302.00";
         t.ObservationTable = std::move(read.ObservationTable);
     }},
    // A colour's text, a name's text, and the depth of the layer above a
    // colour, where that colour's interval starts.
    {"far_colour", 1015, FarLayers, DrawColours,
     [](LogTables& t) { t.LayerTable.At(2, 4) = "暗青灰"; }},
    {"far_name", 1006, FarLayers, DrawNames, [](LogTables& t) { t.LayerTable.At(2, 2) = "砂"; }},
    {"far_colour_below_a_moved_layer", 1015, FarLayers, DrawColours,
     [](LogTables& t) { t.LayerTable.At(1, 1) = "303.50"; }},
    // The depth of a tone boundary with no tone above a colour that hangs
    // from the top of its interval: the interval starts there, the texts
    // above it stay as they were.
    {"far_colour_below_a_moved_boundary", 1015,
     [](LogTables& t) {
         FarLayers(t);
         t.LayerTable.At(1, 4).clear();
         t.DisplayItemTable.At(1, 20) = "8";
     },
     DrawColours, [](LogTables& t) { t.LayerTable.At(1, 1) = "303.50"; }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EditedTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// The sheet colours are read once per text and colour mode, like the title
// items: a changed setting is read again.
TEST(SheetColours, FollowTheSettings) {
    SheetFixture f;
    f.settings.ColorMode = 0;
    f.settings.SheetColor[kLugeonPlotColor] = "0x0000FF";
    EXPECT_EQ(f.s.SheetColorValue(kLugeonPlotColor), 0xFF);
    f.settings.SheetColor[kLugeonPlotColor] = "0x00FF00";
    EXPECT_EQ(f.s.SheetColorValue(kLugeonPlotColor), 0xFF00);
    f.settings.ColorMode = 1;  // black and white
    EXPECT_EQ(f.s.SheetColorValue(kLugeonPlotColor), 0);
}
