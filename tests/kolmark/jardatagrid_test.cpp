// The jar data dialog's rules: opening, filling from N-value tests, add and
// overwrite keyed by the sampling-depth text, the unsorted store with its
// warning, moves and Cancel.

#include "kolmark/core/jardatagrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/numtext.h"
#include "tests/listgrid/gridtesting.h"

namespace {

// Drives a JarDataGrid over a small boring log and checks the fields, the rows, the messages and
// the stored document. The constructor writes the layers and N-value tests, a test may add jar
// rows, and Open then builds the grid and loads them. Clicking a test fills the fields, Add or
// Overwrite takes the fields into a row, and OnOK stores the rows. The sink collects messages
// across calls of Open, so tests that open repeatedly clear it before they check.
class JarData : public ::testing::Test {
protected:
    // Layer rows hold the bottom depth, not the top, so the log reads 0.00 to 2.00 表土 and 2.00 to
    // 9.00 砂. The tests at 1.15 and 5.15 fall one into each layer, which the expected soil names
    // and ranges rely on.
    JarData() {
        document.Log.Layers.At(1, 1) = "2.00";
        document.Log.Layers.At(1, 2) = "表土";
        document.Log.Layers.At(1, 5) = "100";
        document.Log.Layers.At(2, 1) = "9.00";
        document.Log.Layers.At(2, 2) = "砂";
        document.Log.Layers.At(2, 5) = "200";
        AddTest(1, "1.15", "5");
        AddTest(2, "5.15", "50/15");
    }
    // Writes over row r, so a test can replace the two N-value tests the constructor made.
    void AddTest(int r, const char* depth, const char* n) {
        document.Log.NValues.At(r, 1) = depth;
        document.Log.NValues.At(r, 2) = n;
    }
    // The elevation is passed as text because the dialog has to cope with items that are empty or
    // not numeric.
    void Open(const std::string& elevation = "25.00") {
        grid = std::make_unique<JarDataGrid>(document, sink, pointer);
        JarDataOpening opening;
        opening.surveyName = "調査";
        opening.boringName = "B-1";
        opening.dateText = "R6年5月";
        opening.elevationItem = elevation;
        opening.depthUnit = "m";
        opening.labelsPerPage = 12;
        grid->Prepare(opening);
        grid->Load({});
    }
    void Add(const char* depth) { AddRow(*grid, {{jarid::kSamplingDepth, depth}}); }
    const std::string& Text(int id) const { return grid->Form().Text(id); }

    // Declared ahead of grid so that they outlive it; the grid reads the log from document and
    // stores its rows there on OK.
    LabelDocument document;
    // No is the answer to the question OnCancel asks after a change, so the dialog then stays
    // open.
    RecordingSink sink{MessageAnswer::No};
    MemoryPointerCounter pointer;
    std::unique_ptr<JarDataGrid> grid;
};

TEST_F(JarData, OpensWithTestsCountsAndElevation) {
    document.JarRows.Rows[1][kJarSamplingDepth] = "1.00";
    document.JarRows.Rows[3][kJarSoilName] = "砂";  // row 2 empty in between
    Open();
    ASSERT_EQ(grid->Tests().size(), 2u);
    EXPECT_EQ(grid->Tests()[1].nText, "50/15");
    EXPECT_EQ(grid->LayerCount(), 2);
    // Counts up to the last filled row, empty ones included: rows 1 and 3 give 3 labels, which fit
    // on one page of 12.
    EXPECT_EQ(Text(jarid::kLabelCount), "3");
    EXPECT_EQ(Text(jarid::kPageCount), "1");
    EXPECT_EQ(Text(jarid::kElevation), "25.00");
    EXPECT_EQ(Text(jarid::kDate), "R6年5月");
    // The kJar column constants are one higher than the grid's columns, and document rows count
    // from 1, so Rows[3] shows up as grid row 2.
    EXPECT_EQ(grid->Cell(2, kJarSoilName - 1), "砂");
    EXPECT_EQ(grid->State().curRow, 4) << "the row after the last filled one is current";
    EXPECT_EQ(grid->Form().Checked(jarid::kNInCm), 0);
}

// The dialog lists every test the log holds, up to its 300.
TEST_F(JarData, ListsEveryTestOfTheLog) {
    // Starting at row 1 replaces the two tests of the constructor, so the log holds exactly 300.
    for (int r = 1; r <= 300; ++r) AddTest(r, "1.15", "5");
    Open();
    EXPECT_EQ(grid->Tests().size(), 300u);
}

// A click outside the tests' list fills nothing.
TEST_F(JarData, AClickBesideTheTestsFillsNothing) {
    Open();
    // With two tests the valid indexes are 0 and 1; these are the nearest ones on either side.
    for (const int index : {-1, 2}) {
        grid->OnNValueClick(index);
        EXPECT_EQ(Text(jarid::kSamplingDepth), "") << index;
        EXPECT_EQ(Text(jarid::kSoilName), "") << index;
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(JarData, PagesOfTheLabelsPerPage) {
    // A started page counts as a whole one: at 12 labels a page, 24 labels fill 2 pages and the
    // 25th opens a third.
    for (const auto& [labels, pages] : {std::pair{1, "1"}, std::pair{12, "1"}, std::pair{13, "2"},
                                        std::pair{24, "2"}, std::pair{25, "3"}}) {
        document = LabelDocument();
        for (int r = 1; r <= labels; ++r) document.JarRows.Rows[r][kJarSamplingDepth] = FormatInt(r);
        Open();
        EXPECT_EQ(Text(jarid::kPageCount), pages) << labels;
    }
}

TEST_F(JarData, ElevationThatIsNoNumberIsShownAsGivenAndUnknown) {
    // A number is shown with two decimals and an empty item counts as 0. Other text is shown
    // unchanged, while the elevation itself becomes kUnknownElevation.
    struct Case {
        const char* item;
        const char* shown;
        double elevation;
    } cases[] = {{"25", "25.00", 25.0}, {"", "0.00", 0.0}, {"不明", "不明", kUnknownElevation}};
    for (const Case& c : cases) {
        Open(c.item);
        EXPECT_EQ(Text(jarid::kElevation), c.shown) << c.item;
        EXPECT_EQ(grid->Elevation(), c.elevation) << c.item;
    }
}

TEST_F(JarData, ClickOnATestFillsTheFieldsByTheOptions) {
    Open();
    grid->OnNValueClick(1);
    // The 15 after the slash is the penetration in centimetres, so the sample ends at 5.15 + 0.15
    // = 5.30. Without the kNInCm option the N value shows it in millimetres, as 150.
    EXPECT_EQ(Text(jarid::kSamplingDepth), "5.15m ～ 5.30m");
    EXPECT_EQ(Text(jarid::kNValue), "50/150");
    EXPECT_EQ(Text(jarid::kSoilName), "砂");
    // The test at 5.15 lies in the second layer, whose top is the bottom of the one above; 9.00 -
    // 2.00 gives the thickness.
    EXPECT_EQ(Text(jarid::kLayerRange), "2.00m ～ 9.00m");
    EXPECT_EQ(Text(jarid::kThickness), "7.00m");
    EXPECT_EQ(Text(jarid::kDate), "R6年5月") << "the date is not touched";
    grid->Form().SetChecked(jarid::kNInCm, 1);
    grid->Form().SetChecked(jarid::kSamplingAsElevation, 1);
    // The same test is clicked again so that the fields are filled anew under the changed options.
    grid->OnNValueClick(1);
    EXPECT_EQ(Text(jarid::kNValue), "50/15");
    // Elevation minus depth: 25.00 - 5.15 = 19.85 and 25.00 - 5.30 = 19.70. The upper end still
    // comes first, so the larger number leads.
    EXPECT_EQ(Text(jarid::kSamplingDepth), "19.85m ～ 19.70m");
}

TEST_F(JarData, AddKeepsTheDateAndRefusesTheSameDepthText) {
    Open();
    grid->OnNValueClick(0);
    grid->OnControlClicked(gridid::kAdd);
    EXPECT_EQ(grid->Cell(0, kJarDate - 1), "R6年5月");
    // An N value without a slash counts as a full 30 cm, hence 1.15 + 0.30 = 1.45.
    EXPECT_EQ(grid->Cell(0, kJarSamplingDepth - 1), "1.15m ～ 1.45m");
    EXPECT_EQ(Text(jarid::kDate), "R6年5月");
    // The depth is emptied and focused for the next label, while the date stays because it is
    // usually shared by all of them.
    EXPECT_EQ(Text(jarid::kSamplingDepth), "");
    EXPECT_EQ(grid->Form().focusRequest, jarid::kSamplingDepth);
    EXPECT_EQ(Text(jarid::kLabelCount), "1");

    // The cases build on each other in one grid that already holds the 1.15m row. 5.15 makes 2
    // rows and 5.150 makes 3, since the texts are compared and not the numbers. The repeated,
    // empty and non-numeric depths are refused and leave 3.
    struct Case {
        const char* depth;
        std::vector<int> messages;
        int rows;
    } cases[] = {
        {"5.15", {}, 2},
        {"5.150", {}, 3},  // the same depth typed differently is another row
        {"5.15", {908}, 3},
        {"", {903}, 3},
        {"abc", {903}, 3},
    };
    for (const Case& c : cases) {
        sink.messages.clear();
        Add(c.depth);
        EXPECT_EQ(sink.Ids(), c.messages) << c.depth;
        EXPECT_EQ(grid->CountFilledRows(), c.rows) << c.depth;
    }
}

TEST_F(JarData, SameDepthRefusalNamesTheSamplingDepth) {
    Open();
    Add("5.15");
    Add("5.15");
    ASSERT_EQ(sink.Ids(), std::vector<int>{908});
    EXPECT_EQ(sink.messages[0].argument, "採取深度");
}

TEST_F(JarData, OverwriteFindsTheRowByItsDepthText) {
    Open();
    Add("5.15");
    // This add is refused with 908 but leaves the typed values in the fields, and the overwrite
    // below takes the soil name from them.
    AddRow(*grid, {{jarid::kSamplingDepth, "5.15"}, {jarid::kSoilName, "礫"}});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(grid->Cell(0, kJarSoilName - 1), "礫");
    // Equal to 5.15 as a number but not as text, so no row matches and the overwrite ends in
    // message 907.
    Type(*grid, {{jarid::kSamplingDepth, "5.150"}});
    grid->OnControlClicked(gridid::kOverwrite);
    ASSERT_EQ(sink.Ids(), (std::vector<int>{908, 907}));
    EXPECT_EQ(sink.messages[1].argument, "深度");
}

TEST_F(JarData, FullGridRefusesAddAndStopsAddAll) {
    for (int r = 1; r <= kJarRowCount; ++r) document.JarRows.Rows[r][kJarSamplingDepth] = FormatInt(r);
    Open();
    Add("999");
    grid->OnControlClicked(jarid::kAddAll);
    // The single add is refused with 902; add-all gives one message for all the tests left over,
    // with their number as its argument.
    ASSERT_EQ(sink.Ids(), (std::vector<int>{902, kMessageTestsWithoutLabel}));
    EXPECT_EQ(sink.messages[1].argument, "2") << "neither test got a label";
    EXPECT_EQ(grid->CountFilledRows(), kJarRowCount);
}

TEST_F(JarData, OkStoresInListOrderAndWarnsOfEqualDepths) {
    Open();
    for (const char* depth : {"7.00", "5.15", "1.00"}) Add(depth);
    // Add refuses an equal depth; typed into the grid it is kept.
    grid->OnGridDblClk(3, kJarSamplingDepth - 1);
    grid->Editor().text = "5.15";
    // A click on the dialog ends the cell edit and puts the editor's text into the cell; without
    // it the fourth row would stay empty.
    grid->OnDialogMouseDown();
    sink.messages.clear();
    grid->OnOK();
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "同じ採取深度があります\r\n 4行目と 2行目 [5.15]　\r\n");
    // The rows go out in the order they were added, not by depth: 7.00 stays ahead of 5.15 and
    // 1.00.
    EXPECT_EQ(document.JarRows.Rows[1][kJarSamplingDepth], "7.00");
    EXPECT_EQ(document.JarRows.Rows[2][kJarSamplingDepth], "5.15");
    EXPECT_EQ(document.JarRows.Rows[3][kJarSamplingDepth], "1.00");
    EXPECT_EQ(document.JarRows.Rows[4][kJarSamplingDepth], "5.15");
    EXPECT_EQ(grid->LabelCount(), 4);
}

TEST_F(JarData, TheEqualDepthWarningStopsAtSixLinesOrThreeHundredCharacters) {
    // Every two equal rows make a pair with a line of its own. Five rows give 5 * 4 / 2 = 10
    // pairs, cut at 6 lines. Three rows give 3 pairs, but each depth text has 4 + 126 = 130
    // characters, so two lines already carry 260 and a third would go past 300.
    struct Case {
        const char* name;
        std::string depth;
        int rows;
        int lines;
    };
    const std::vector<Case> cases = {
        {"ten pairs of a short depth", "5.15", 5, 6},
        {"three pairs of a long depth text", "5.15" + std::string(126, 'x'), 3, 2},
    };
    for (const Case& c : cases) {
        // The second case has fewer rows than the first; without the reset, rows 4 and 5 would
        // stay behind as one more equal pair.
        document = LabelDocument();
        // Written straight into the document because Add would refuse the second equal depth.
        for (int r = 1; r <= c.rows; ++r) document.JarRows.Rows[r][kJarSamplingDepth] = c.depth;
        Open();
        sink.messages.clear();
        grid->OnOK();
        ASSERT_EQ(sink.messages.size(), 1u) << c.name;
        const std::string& text = sink.messages[0].text;
        int lines = 0;
        // Each line of the warning contains this piece once, after its first row number, so the
        // matches count the lines.
        for (size_t at = text.find("行目と"); at != std::string::npos; at = text.find("行目と", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        // Stored all the same.
        EXPECT_EQ(document.JarRows.Rows[c.rows][kJarSamplingDepth], c.depth) << c.name;
    }
}

TEST_F(JarData, AClickOnARowShowsTheCountsOfARowTypedInTheList) {
    Open();
    Add("1.00");
    EXPECT_EQ(Text(jarid::kLabelCount), "1");
    grid->OnGridDblClk(2, kJarSamplingDepth - 1);
    grid->Editor().text = "3.00";
    grid->OnDialogMouseDown();
    // The click brings the counts up to date. Row index 1 is empty, yet the count is 3 because it
    // runs to the last filled row.
    ClickRow(*grid, 0);
    EXPECT_EQ(Text(jarid::kLabelCount), "3");
    EXPECT_EQ(Text(jarid::kPageCount), "1");
}

TEST_F(JarData, MovesKeepRowsWithinTheFilledOnes) {
    Open();
    for (const char* depth : {"1", "2", "3"}) Add(depth);
    ClickRow(*grid, 2);
    grid->OnControlClicked(jarid::kDown);  // the last filled row stays
    ClickRow(*grid, 3);
    grid->OnControlClicked(jarid::kUp);  // nor does an empty row come up among them
    ClickRow(*grid, 0);
    grid->OnControlClicked(jarid::kUp);  // the first row stays
    // The only move that takes effect: it swaps the first two rows, turning 1, 2, 3 into 2, 1, 3.
    grid->OnControlClicked(jarid::kDown);
    EXPECT_EQ(grid->Cell(0, 1), "2");
    EXPECT_EQ(grid->Cell(1, 1), "1");
    EXPECT_EQ(grid->Cell(2, 1), "3");
    EXPECT_EQ(grid->CountFilledRows(), 3);
}

// Leaving a field puts the fields back into the current row while the row
// has the same sampling depth or none; another depth stays in the fields.
TEST_F(JarData, LeavingAFieldWritesTheRowOfItsDepth) {
    Open();
    grid->OnGridDblClk(0, kJarSoilName - 1);
    grid->Editor().text = "砂";  // a row typed in the list without its depth
    grid->OnDialogMouseDown();
    // Each case starts from the row the previous one left. The empty depth takes 3.00, the same
    // depth is written again, and 4.00 differs from the row's 3.00, so the row keeps its own.
    const struct {
        const char* rowDepth;  // the current row's depth before
        const char* typed;
        const char* after;     // its depth after leaving the field
    } cases[] = {{"", "3.00", "3.00"}, {"3.00", "3.00", "3.00"}, {"3.00", "4.00", "3.00"}};
    for (const auto& c : cases) {
        // Stops the test if an earlier case left another depth, since the later cases would then
        // check the wrong situation.
        ASSERT_EQ(grid->Cell(0, kJarSamplingDepth - 1), c.rowDepth);
        ClickRow(*grid, 0);
        Type(*grid, {{jarid::kSamplingDepth, c.typed}, {jarid::kThickness, "1.00m"}});
        grid->OnControlKillFocus(jarid::kSamplingDepth);
        EXPECT_EQ(grid->Cell(0, kJarSamplingDepth - 1), c.after) << c.typed;
    }
}

TEST_F(JarData, CancelAsksOnlyAfterChanges) {
    // act is a plain function pointer, so the lambdas capture nothing and are handed the grid.
    // Add-all on its own does not count as a change that Cancel asks about; deleting one of its
    // rows does.
    struct Case {
        const char* name;
        void (*act)(JarDataGrid&);
        bool asks;
    } cases[] = {
        {"nothing", [](JarDataGrid&) {}, false},
        {"add all", [](JarDataGrid& g) { g.OnControlClicked(jarid::kAddAll); }, false},
        {"add",
         [](JarDataGrid& g) {
             g.Form().SetText(jarid::kSamplingDepth, "3.00");
             g.OnControlClicked(gridid::kAdd);
         },
         true},
        {"delete after add all",
         [](JarDataGrid& g) {
             g.OnControlClicked(jarid::kAddAll);
             // Delete works on the selected row, so one is selected first.
             g.List().SetSelected(0, true);
             g.OnControlClicked(gridid::kDelete);
         },
         true},
    };
    for (const Case& c : cases) {
        Open();
        sink.messages.clear();
        c.act(*grid);
        grid->OnCancel();
        // True just when 131 is the sole message, which is then compared with whether the case
        // should ask.
        EXPECT_EQ(sink.Ids() == std::vector<int>{131}, c.asks) << c.name;
        EXPECT_EQ(grid->CloseResult(), c.asks ? GridClose::None : GridClose::Cancel) << c.name;
    }
    EXPECT_EQ(document.JarRows.LastFilledRow(), 0) << "Cancel stores nothing";
}

TEST_F(JarData, AddAllFillsFromEveryTestWithTheDate) {
    Open();
    grid->OnControlClicked(jarid::kAddAll);
    EXPECT_EQ(grid->CountFilledRows(), 2);
    EXPECT_EQ(grid->Cell(1, kJarDate - 1), "R6年5月");
    EXPECT_EQ(grid->Cell(1, kJarNValue - 1), "50/150");
    EXPECT_EQ(grid->Cell(0, kJarSoilName - 1), "表土");
    // No layer lies above the first one, so its range starts at 0.00.
    EXPECT_EQ(grid->Cell(0, kJarLayerRange - 1), "0.00m ～ 2.00m");
    EXPECT_EQ(Text(jarid::kLabelCount), "2");
    EXPECT_TRUE(sink.messages.empty()) << "add-all checks no duplicates";
}

}  // namespace
