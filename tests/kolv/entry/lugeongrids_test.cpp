// The Lugeon grids: the test grid with its four mark bits, the scale maxima
// carried from the test above, the P-Q data taken from the nested dialog; the
// P-Q grid with its list in and out, the row operations and the graph drawn
// through the drawing device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/recordingdevice.h"
#include "kolv/entry/model/lugeongrid.h"
#include "kolv/entry/model/lugeonpqgrid.h"
#include "tests/listgrid/gridtesting.h"

namespace {

// --- Lugeon test --------------------------------------------------------------------

class LugeonGridTest : public ::testing::Test {
protected:
    // Tests that need stored rows write them to table() before this call, since Load fills the
    // list.
    void Open() {
        grid = std::make_unique<LugeonGrid>(
            world.tables, world.sink, world.pointer,
            [this](const PqInput& input, std::string& list) {
                // Records the input before the answer is given, so a test can check what was
                // handed over even when the dialog is cancelled.
                handedIn = input;
                // A cancel overwrites the list too, with an empty text; the grid has to go by the
                // returned false and leave its data as it was.
                list = pqAnswer;
                return !pqAnswer.empty();
            });
        grid->List().SetWidthPx(700);  // wide enough to edit every column in place
        grid->Load({});
    }
    // List columns count from 0 here, while the record fields in At() count from 1: field 10, the
    // P-Q list, is column 13.
    std::vector<std::string> RowCells(int listRow) {
        std::vector<std::string> cells;
        for (int c = 0; c < 14; ++c) cells.push_back(grid->Cell(listRow, c));
        return cells;
    }
    RecordTable& table() { return world.tables.LugeonTable; }
    // Declared before grid and so destroyed after it, as the grid is built on the tables, sink and
    // pointer of this world.
    GridWorld world;
    std::unique_ptr<LugeonGrid> grid;
    PqInput handedIn;
    std::string pqAnswer;  // empty: the P-Q dialog is cancelled
};

// Attribute 9 is 1 + 8 and marks columns 3 and 7; the stored row in the next test has 6, or 2 + 4,
// and marks columns 4 and 6. Together they show each of the four marks both set and unset, where
// unset is a dot.
TEST_F(LugeonGridTest, MarkChecksMakeTheAttributeAndItsColumns) {
    Open();
    // curRow counts from 1, and 0 means that no row is current. Open leaves the first empty row
    // current; with 0 the values wait in the fields until the add.
    grid->State().curRow = 0;
    grid->Form().SetChecked(lugeonid::kLimitOrMore, 1);
    grid->Form().SetChecked(lugeonid::kValueBracket, 1);
    AddRow(*grid, {{lugeonid::kTop, "12"}, {lugeonid::kBottom, "13"},
                   {lugeonid::kLimitPressure, "1,5"}, {lugeonid::kLugeonValue, "3"}});
    EXPECT_EQ(RowCells(0), (std::vector<std::string>{"12.00", "13", "1,5", "以上", ".", "3", ".",
                                                      "( )", "", "", "", "", "9", ""}));
    EXPECT_EQ(grid->Form().Checked(lugeonid::kLimitOrMore), 0) << "the checks are reset";
    grid->OnOK();
    // The marks have no fields of their own: the record keeps just the attribute, in field 9.
    const char* expected[10] = {"12.00", "13", "1,5", "3", "", "", "", "", "9", ""};
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(table().At(1, f), expected[f - 1]) << f;
}

// Fields 1 to 10 in list columns 1, 2, 3, 6, 9 .. 14; the attribute (field
// 9) also shows as the four marks.
TEST_F(LugeonGridTest, AStoredRowShowsEachFieldInItsColumn) {
    const char* const fields[] = {"12.00", "13.00", "0.5", "3", "0.2", "10", "1.0", "40", "6", "P"};
    for (int f = 1; f <= 10; ++f) table().At(1, f) = fields[f - 1];
    Open();
    EXPECT_EQ(RowCells(0), (std::vector<std::string>{"12.00", "13.00", "0.5", ".", "( )", "3", "以上",
                                                      ".", "0.2", "10", "1.0", "40", "6", "P"}));
}

TEST_F(LugeonGridTest, RowsAreStoredInTopOrderWithTheirOwnFields) {
    Open();
    grid->State().curRow = 0;
    AddRow(*grid, {{lugeonid::kTop, "20"}, {lugeonid::kLugeonValue, "b"}});
    AddRow(*grid, {{lugeonid::kTop, "10"}, {lugeonid::kLugeonValue, "a"}});
    AddRow(*grid, {{lugeonid::kTop, "10"}});
    // The second top of 10 is refused with 908, the top of 3001 with 32777. Ids() keeps earlier
    // messages, so the next check lists both.
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{908});
    AddRow(*grid, {{lugeonid::kTop, "3001"}});
    EXPECT_EQ(world.sink.Ids(), (std::vector<int>{908, 32777}));
    grid->OnOK();
    // "a" was added last but belongs to top 10, so it has to land in record 1. The empty record 3
    // shows that neither refused row was stored.
    EXPECT_EQ(table().At(1, 1), "10.00");
    EXPECT_EQ(table().At(1, 4), "a");
    EXPECT_EQ(table().At(2, 1), "20.00");
    EXPECT_EQ(table().At(2, 4), "b");
    EXPECT_EQ(table().At(3, 1), "");
}

TEST_F(LugeonGridTest, ScaleMaximaCarryToTheNextTest) {
    Open();
    grid->State().curRow = 0;
    AddRow(*grid, {{lugeonid::kTop, "5"}, {lugeonid::kPMax, "2"}, {lugeonid::kQMax, "40"}});
    EXPECT_EQ(grid->Form().Text(lugeonid::kPMax), "2");
    EXPECT_EQ(grid->Form().Text(lugeonid::kQMax), "40");
    EXPECT_EQ(grid->Form().focusRequest, lugeonid::kTop);
    // EditCell leaves the editor open on the first empty row; the mouse press on the dialog then
    // takes its text into the cell.
    EditCell(*grid, 1, 0, "8");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(1, 12), "0") << "a top typed in place takes the checks' attribute";
    grid->OnGridDblClk(1, 10);
    EXPECT_EQ(grid->Editor().text, "2") << "an empty PMAX cell starts from the test above";
    grid->OnDialogMouseDown();
    grid->OnGridDblClk(1, 11);
    EXPECT_EQ(grid->Editor().text, "40");
    grid->OnGridDblClk(0, 11);
    EXPECT_EQ(grid->Editor().text, "40") << "a filled cell keeps its text";
}

// With a current row the list goes to two places at once, the form field and column 13 of that
// row, without an add.
TEST_F(LugeonGridTest, PqDataGoesIntoTheFieldsAndTheCurrentRow) {
    table().At(1, 1) = "5.00";
    table().At(1, 7) = "2";
    table().At(1, 10) = "0.1,2";
    Open();
    pqAnswer = "0.1,3,0.2,6";
    grid->Form().SetText(lugeonid::kTop, "7");
    grid->OnControlClicked(lugeonid::kPqData);  // the empty row 2 is current
    EXPECT_EQ(handedIn.top, "7");
    EXPECT_EQ(grid->Form().Text(lugeonid::kPqList), "0.1,3,0.2,6");
    EXPECT_EQ(grid->Cell(1, 13), "0.1,3,0.2,6");

    // The click loads row 0 into the form in place of the list just taken, so the dialog is next
    // handed that row's own list and PMAX.
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Text(lugeonid::kPqList), "0.1,2");
    pqAnswer.clear();  // cancelled: nothing changes
    grid->OnControlClicked(lugeonid::kPqData);
    EXPECT_EQ(handedIn.list, "0.1,2");
    EXPECT_EQ(handedIn.pMax, "2");
    EXPECT_EQ(grid->Cell(0, 13), "0.1,2");
}

TEST_F(LugeonGridTest, PqDataWhileNoRowIsCurrentWaitsForTheAdd) {
    Open();
    grid->State().curRow = 0;
    pqAnswer = "1,2";
    Type(*grid, {{lugeonid::kTop, "4"}});
    grid->OnControlClicked(lugeonid::kPqData);
    EXPECT_EQ(grid->CountFilledRows(), 0);
    grid->OnControlClicked(gridid::kAdd);
    grid->OnOK();
    EXPECT_EQ(table().At(1, 10), "1,2");
}

// Nothing is typed here, so the P-Q flag alone has to make OnCancel ask; otherwise the new list
// would be lost without a question.
TEST_F(LugeonGridTest, CancelAsksAfterOnlyAPqChange) {
    table().At(1, 1) = "5.00";
    Open();
    pqAnswer = "1,2";
    ClickRow(*grid, 0);
    grid->OnControlClicked(lugeonid::kPqData);
    EXPECT_EQ(grid->PqDataChanged(), 1);
    grid->OnCancel();
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{131});
}

// --- P-Q data -------------------------------------------------------------------

class LugeonPqGridTest : public ::testing::Test {
protected:
    // Takes qMax before pMax, the reverse of their order in PqInput. The defaults give a graph of
    // Q 0 to 10 and P 0 to 2.
    void Open(const std::string& list, const std::string& qMax = "10",
              const std::string& pMax = "2") {
        grid = std::make_unique<LugeonPqGrid>(world.sink, world.pointer, 0.98);
        // 4 is the Lugeon value, 0.5 and 2 the starting P and Q; the line in the graph test is
        // worked out from these and the 0.98 above.
        grid->SetInput(PqInput{"5.00", "10.00", "1.5", "4", "0.5", "2", list, pMax, qMax});
        grid->Load({});
    }
    std::string OkList() {
        grid->OnOK();
        return grid->PqList();
    }
    GridWorld world;
    std::unique_ptr<LugeonPqGrid> grid;
};

// A last comma after a Q separates nothing and goes; after a P it stands before an empty Q and
// stays.
TEST_F(LugeonPqGridTest, ListComesBackAsTyped) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"0.1,1.5,0.2,3.25", "0.1,1.5,0.2,3.25"},
        {"0.1,1.5,0.2,3,", "0.1,1.5,0.2,3"},  // the trailing comma is dropped
        {"0.1,1.5,x,9,0.3,4", "0.1,1.5,0.3,4"},  // a bad pair is an empty row
        {"0.1,1.5,0.2,", "0.1,1.5,0.2,"},     // an empty Q is still written
        {"", ""},
    };
    for (const auto& c : cases) {
        Open(c.in);
        EXPECT_EQ(OkList(), c.out) << c.in;
    }
    Open("0.1,1.5,x,9");
    EditCell(*grid, 0, 1, "1,5");  // a decimal comma would split the list
    grid->OnDialogMouseDown();
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{32777});
    EXPECT_EQ(grid->Cell(0, 1), "1.5");
    EXPECT_EQ(grid->Cell(1, 0), "");
    // The shown list keeps the text as handed in, bad pair included, although that pair's row is
    // empty.
    EXPECT_EQ(grid->Form().Text(pqid::kListShown), "0.1,1.5,x,9");
    EXPECT_FALSE(grid->Form().Enabled(pqid::kListShown));
}

TEST_F(LugeonPqGridTest, PointAfterEmptyRowsFollowsTheFirstOnesButTheGraphStops) {
    Open("0.1,1,0.2,2");
    EditCell(*grid, 4, 0, "0.5");
    // Enter takes the P and moves the editor on to the Q of the same row, so the next text is set
    // on the editor already open.
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    grid->Editor().text = "5";
    grid->OnDialogMouseDown();
    grid->OnControlClicked(pqid::kDraw);
    ASSERT_TRUE(grid->GraphShown());
    RecordingDevice device;
    // On 100 by 200 pixels one unit of Q is 10 pixels and one of P is 100. Pixel y counts
    // downwards, so P is taken off 200.
    grid->PlotPq(device, DevRect{0, 0, 100, 200});
    const std::vector<DrawRecord> lines = device.RecordsOf(RecordKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // Q 1 of 10 is x 10, P 0.1 of 2 is y 190; Q 2 is x 20, P 0.2 is y 180.
    EXPECT_EQ(lines[0].points, (std::vector<DevPoint>{{10, 190}, {20, 180}}));
    // The start is y = 200 - 50 = 150. The end is Lugeon value 4 at 0.98: x = 4 * 10 = 40, y = 200
    // - 98 = 102.
    const std::vector<DrawRecord> lugeon = device.RecordsOf(RecordKind::Line);
    ASSERT_EQ(lugeon.size(), 1u);
    // From the start, Q 2 and P 0.5, to the Lugeon value at the defining pressure.
    EXPECT_EQ(lugeon[0].points, (std::vector<DevPoint>{{20, 150}, {40, 102}}));
    EXPECT_EQ(OkList(), "0.1,1,0.2,2,0.5,5");
}

TEST_F(LugeonPqGridTest, SmallScaleMaximumRefusesTheGraphOnce) {
    Open("0.1,1", "0.1");
    EXPECT_FALSE(grid->GraphScaleValid());
    grid->OnMouseMoved();
    grid->OnMouseMoved();
    ASSERT_EQ(world.sink.messages.size(), 1u);
    EXPECT_EQ(world.sink.messages[0].text, "目盛りが異常です.");
    EXPECT_FALSE(grid->GraphShown());
}

// Either scale maximum at 0.1 or below (or no number) refuses the graph.
TEST_F(LugeonPqGridTest, BothScaleMaximaMustLieAboveATenth) {
    const struct {
        const char* qMax;
        const char* pMax;
        bool valid;
    } cases[] = {{"0.11", "0.11", true}, {"0.1", "2", false}, {"10", "0.1", false},
                 {"10", "x", false},     {"0", "0", false}};
    for (const auto& c : cases) {
        // The sink outlives each grid, so a message from an earlier case would count in this one.
        world.sink.messages.clear();
        Open("0.1,1", c.qMax, c.pMax);
        EXPECT_EQ(grid->GraphScaleValid(), c.valid) << c.qMax << " " << c.pMax;
        grid->OnControlClicked(pqid::kDraw);
        EXPECT_EQ(grid->GraphShown(), c.valid) << c.qMax << " " << c.pMax;
        EXPECT_EQ(world.sink.messages.empty(), c.valid) << c.qMax << " " << c.pMax;
    }
}

TEST_F(LugeonPqGridTest, RowOperations) {
    std::string forty;
    // Gives 1,1,2,1 and so on to 40,1: forty pairs fill all 40 rows, and an insert finds no room.
    for (int i = 1; i <= 40; ++i) forty += (i > 1 ? "," : "") + std::to_string(i) + ",1";
    Open(forty);
    ClickRow(*grid, 3);
    grid->OnControlClicked(pqid::kInsert);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4001});

    world.sink.messages.clear();
    Open("1,1,2,2,3,3");
    // An insert on an empty row is refused with 4018; once nothing is selected, insert and delete
    // both answer 4004.
    grid->OnControlClicked(pqid::kInsert);  // the first empty row is selected
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4018});
    grid->List().SetSelected(3, false);
    grid->OnControlClicked(pqid::kInsert);
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(world.sink.Ids(), (std::vector<int>{4018, 4004, 4004}));
    grid->List().SetSelected(1, true);
    grid->OnControlClicked(pqid::kInsert);
    // The insert moves the later rows down into the empty end, so the count stays. The new row
    // stays selected, and the delete below takes it out again.
    EXPECT_EQ(grid->List().ItemCount(), 40);
    EXPECT_EQ(grid->Cell(1, 0), "");
    EXPECT_EQ(grid->Cell(2, 0), "2");
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(grid->Cell(1, 0), "2");

    ClickRow(*grid, 0);
    grid->OnControlClicked(pqid::kUp);  // nothing above the first row
    EXPECT_EQ(grid->Cell(0, 0), "1");
    // Down must not swap the last filled row with the empty one after it. Up then swaps rows 2 and
    // 1, so 1, 2, 3 becomes 1, 3, 2, each P with its Q.
    ClickRow(*grid, 2);
    grid->OnControlClicked(pqid::kDown);  // nothing below the last filled row
    EXPECT_EQ(grid->Cell(2, 0), "3");
    grid->OnControlClicked(pqid::kUp);
    EXPECT_EQ(OkList(), "1,1,3,3,2,2");

    // A row goes in above the last filled one too.
    world.sink.messages.clear();
    Open("1,1,2,2");
    ClickRow(*grid, 1);
    grid->OnControlClicked(pqid::kInsert);
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->Cell(1, 0), "");
    EXPECT_EQ(grid->Cell(2, 0), "2");
}

TEST(ScaleToPixel, MapsAndHoldsFarValuesWithinTheLimit) {
    EXPECT_DOUBLE_EQ(ScaleToPixel(5, 0, 10, 0, 200), 100);
    EXPECT_DOUBLE_EQ(ScaleToPixel(5, 0, 10, 200, 0), 100);
    // By plain proportion 5 / 0.005 * 200 is 200000, which would end at the limit of 99999.9; the
    // 0 shows that the narrow range is caught first.
    EXPECT_DOUBLE_EQ(ScaleToPixel(5, 0, 0.005, 0, 200), 0) << "a range below 0.01";
    EXPECT_DOUBLE_EQ(ScaleToPixel(0.005, 0, 0.01, 0, 200), 100) << "a range of 0.01";
    EXPECT_DOUBLE_EQ(ScaleToPixel(1e9, 0, 1, 0, 200), 99999.9);
    EXPECT_DOUBLE_EQ(ScaleToPixel(-1e9, 0, 1, 0, 200), -99999.9);
}

}  // namespace
