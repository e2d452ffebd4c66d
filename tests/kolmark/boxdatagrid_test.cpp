// The box data dialog's rules: the boring list in print order with equal
// names allowed, the entry kept after an add, delete and moves, and the
// unsorted store with its warning.

#include "kolmark/core/boxdatagrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/listgrid/gridtesting.h"

namespace {

// Drives a BoxDataGrid through its form, list and buttons and checks the list, the recorded
// messages and what reaches the document. Borings are put into document before Open, which builds
// the grid and loads them. Edits then stay in the grid until OnOK writes them back to the same
// document. BoxBorings is filled from index 1, while grid rows count from 0.
class BoxData : public ::testing::Test {
protected:
    // A second call replaces the grid but keeps document and sink, so earlier borings are loaded
    // again and earlier messages stay recorded.
    void Open() {
        grid = std::make_unique<BoxDataGrid>(document, sink, pointer);
        BoxDataOpening opening;
        opening.surveyName = "調査";
        opening.boringName = "B-1";
        opening.dateText = "R6年5月";
        opening.companyName = "会社";
        opening.entryCaption = "Ｎｏ．";
        grid->Prepare(opening);
        grid->Load({});
    }
    void Add(const char* name) { AddRow(*grid, {{boxid::kEntry, name}}); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < grid->CountFilledRows(); ++row) names.push_back(grid->Cell(row, 0));
        return names;
    }

    // Declared before grid, and so destroyed after it, because the grid is built on these objects
    // and keeps using them.
    LabelDocument document;
    RecordingSink sink{MessageAnswer::No};
    MemoryPointerCounter pointer;
    std::unique_ptr<BoxDataGrid> grid;
};

TEST_F(BoxData, OpensWithTheListTheCountAndTheCaption) {
    document.BoxBorings[1] = "B-1";
    document.BoxBorings[3] = "B-2";  // entry 2 empty in between
    Open();
    // The count runs to the last filled entry, so two names with a gap between them give 3.
    EXPECT_EQ(grid->Form().Text(boxid::kLabelCount), "3");
    EXPECT_EQ(grid->Form().Text(boxid::kEntryCaption), "Ｎｏ．");
    EXPECT_EQ(grid->Form().Text(boxid::kEntry), "B-1");
    // curRow counts from 1: the last filled row is 3, so the row after it is current.
    EXPECT_EQ(grid->State().curRow, 4);
    EXPECT_TRUE(grid->Form().hidden.at(gridid::kOverwrite));
}

TEST_F(BoxData, EqualNamesAreAddedAndWarnedOfOnOk) {
    Open();
    Add("B-1");
    Add("B-1");
    Add("B-2");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"B-1", "B-1", "B-2"}));
    EXPECT_EQ(grid->Form().Text(boxid::kEntry), "B-2") << "the entry keeps its text";
    EXPECT_EQ(grid->Form().Text(boxid::kLabelCount), "3");
    EXPECT_EQ(grid->Form().focusRequest, boxid::kEntry);
    grid->OnOK();
    ASSERT_EQ(sink.messages.size(), 1u);
    // Rows are named from 1 with the later one first, so grid rows 1 and 0 appear as 2 and 1.
    EXPECT_EQ(sink.messages[0].text, "同じデータがあります\r\n 2行目と 1行目 [B-1]　\r\n");
    EXPECT_EQ(document.BoxBorings[2], "B-1");
    EXPECT_EQ(document.BoxBorings[3], "B-2");
    EXPECT_EQ(grid->LabelCount(), 3);
}

TEST_F(BoxData, RefusalsLeaveTheList) {
    struct Case {
        const char* name;
        int prefilled;
        const char* entry;
        int pressed;
        int message;
    } cases[] = {
        {"empty entry", 0, "", gridid::kAdd, 903},
        {"31st name", kBoxBoringCount, "B-31", gridid::kAdd, 902},
        {"delete without a row", 2, "B-1", gridid::kDelete, 4004},
    };
    for (const Case& c : cases) {
        // Open loads whatever the document holds; without the reset the full list of the second
        // case would still be there in the third.
        document = LabelDocument();
        for (int r = 1; r <= c.prefilled; ++r) document.BoxBorings[r] = "B-" + std::to_string(r);
        Open();
        sink.messages.clear();
        const auto before = Names();
        grid->Form().SetText(boxid::kEntry, c.entry);
        // Opening may leave a row selected, and the delete case needs none, so any selection is
        // taken away first.
        const int sel = GetSelectedListRow(grid->List());
        if (sel >= 0) grid->List().SetSelected(sel, false);
        grid->OnControlClicked(c.pressed);
        EXPECT_EQ(sink.Ids(), std::vector<int>{c.message}) << c.name;
        EXPECT_EQ(Names(), before) << c.name;
    }
}

TEST_F(BoxData, DeleteAndMovesKeepTheOrder) {
    Open();
    for (const char* name : {"B-1", "B-2", "B-3"}) Add(name);
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Text(boxid::kEntry), "B-3") << "a click does not fill the entry";
    EXPECT_TRUE(grid->Form().Enabled(gridid::kAdd)) << "nor does it stop an add";
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B-2", "B-3"}));
    EXPECT_EQ(grid->Form().Text(boxid::kLabelCount), "2");
    // Deleting shortens the filled part only; the list keeps its fixed number of rows.
    EXPECT_EQ(grid->List().ItemCount(), kBoxBoringCount);
    ClickRow(*grid, 1);
    // Had this moved B-3 below the filled rows, the Up that follows would only bring it back and
    // the order would stay B-2, B-3.
    grid->OnControlClicked(boxid::kDown);  // the last name stays
    grid->OnControlClicked(boxid::kUp);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B-3", "B-2"}));
    EXPECT_EQ(GetSelectedListRow(grid->List()), 0) << "the moved row stays selected";
}

TEST_F(BoxData, CancelAsksOnlyAfterAChange) {
    Open();
    grid->OnCancel();
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
    Open();
    Add("B-1");
    grid->OnCancel();
    EXPECT_EQ(sink.Ids(), std::vector<int>{131});
    // The sink answers No to question 131, which leaves the dialog open.
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
    EXPECT_TRUE(document.BoxBorings[1].empty());
}

}  // namespace
