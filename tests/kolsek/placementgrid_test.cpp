/*
 * Checks the list that places borings along a section. Rows are loaded from the section's boring
 * table, edited through the fields below the list or in the cells, and written back on OK in order
 * of distance. Choosing a log file fills the fields from its heading, in a way that depends on the
 * kind of log, and may bring in example detail settings. Until OK the table stays as it was, so
 * Cancel has nothing to undo. The tests read the table for what was stored and the recording sink
 * for the messages.
 */
#include "kolsek/core/placementgrid.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kolsek/core/sectionsetup.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSampleLog = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw";
const fs::path kSampleSounding = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.sdw";

class Placement : public ::testing::Test {
protected:
    TempDir folder;
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    MemoryPointerCounter pointer;
    std::unique_ptr<PlacementGrid> grid;

    void SetUp() override {
        // The user's files go to the temporary folder and the shipped data is read from its own
        // place, so the tests leave the source tree alone.
        state.Paths = SectionPaths::Build(folder.Path(), fs::path(KOLV_SHIPPED_DATA_DIR));
        Open();
    }
    // Builds the grid anew on the same state, as reopening the dialog would. A test that changes
    // the state first calls it to have the change loaded.
    void Open() {
        grid = std::make_unique<PlacementGrid>(state, sink, pointer);
        grid->LoadSectionOptions(state.Line);
        grid->Load(GridOptions{});
    }
    // Goes through the fields and the button as a user would, so refusals and their messages come
    // into play as well.
    void Add(const std::string& distance, const std::string& no = "B") {
        grid->Form().SetText(placeid::kDistance, distance);
        grid->Form().SetText(placeid::kNo, no);
        grid->OnControlClicked(gridid::kAdd);
    }
    void Ok() { grid->OnControlClicked(gridid::kOk); }
};

TEST_F(Placement, RowsAreStoredByDistanceAndTheRestEmptied) {
    // The table has a gap before this row. Loading closes gaps, so the record at 7 becomes the
    // first row of the list.
    state.Borings.At(7, 1) = "99.00";  // an old row beyond the new ones
    Open();
    grid->OnControlClicked(gridid::kDelete);  // nothing selected: no change
    // Added out of order on purpose: the sorting happens when the rows are stored.
    for (const char* d : {"30", "10", "20"}) Add(d, std::string("B") + d);
    EXPECT_TRUE(sink.messages.empty());
    Ok();
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(state.Borings.At(1, 1), "10.00");
    EXPECT_EQ(state.Borings.At(1, 3), "B10");
    EXPECT_EQ(state.Borings.At(2, 1), "20.00");
    EXPECT_EQ(state.Borings.At(3, 1), "30.00");
    // The old row was loaded as the first row and stored among them.
    EXPECT_EQ(state.Borings.At(4, 1), "99.00");
    // Row 7 lies in this range, so the old record is gone from its first place and does not appear
    // twice.
    for (int row = 5; row <= kMaxBorings; ++row) EXPECT_EQ(state.Borings.At(row, 1), "") << row;
}

// Each of the 53 fields of a placed boring comes back to its own field
// through the list: 1 to 17 as columns, 18 to 53 as the items of the last.
TEST_F(Placement, EveryFieldOfABoringGoesBackToItsPlace) {
    state.Borings.At(1, 1) = "10.00";
    // Each value names its own field, so two fields exchanged on the way show at once. Field 1 has
    // to be a number, as the rows are sorted by it.
    for (int f = 2; f <= kBoringFieldCount; ++f) state.Borings.At(1, f) = "f" + std::to_string(f);
    // A copy is needed because OK rewrites the table it was taken from.
    const RecordTable before = state.Borings;
    Open();
    Ok();
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok);
    for (int f = 1; f <= kBoringFieldCount; ++f) {
        EXPECT_EQ(state.Borings.At(1, f), before.At(1, f)) << f;
    }
}

// A new boring takes the defaults of the fields: frame 1 the log, the flag
// at position 1, not reversed. The reversal check is field 15.
TEST_F(Placement, ANewBoringsDefaultsAndTheReversalCheck) {
    Add("10");
    Ok();
    EXPECT_EQ(state.Borings.At(1, 10), "柱状図");
    EXPECT_EQ(state.Borings.At(1, 14), "1");
    EXPECT_EQ(state.Borings.At(1, 15), "0");

    state.Borings.At(1, 15) = "1";
    Open();
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Checked(placeid::kFlagReversed), 1);
    grid->Form().SetChecked(placeid::kFlagReversed, 0);
    // Setting the check changes the form; the click event is what tells the grid, which then puts
    // it into the row without Overwrite.
    grid->OnControlClicked(placeid::kFlagReversed);
    Ok();
    EXPECT_EQ(state.Borings.At(1, 15), "0");
}

TEST_F(Placement, EqualDistancesAreAllStoredWithOneWarning) {
    Add("15");
    Add("5");
    // A second boring at 15 m cannot be added through the fields (908 "距離") ...
    Add("15.000");
    EXPECT_EQ(sink.Ids(), std::vector<int>{908});
    EXPECT_EQ(sink.messages[0].argument, "距離");
    // ... but a distance typed into a cell can make one.
    grid->OnGridDblClk(1, 0);
    grid->Editor().text = "15.00";
    grid->OnDialogMouseDown();  // a click beside the list commits the cell
    sink.messages.clear();
    Ok();
    ASSERT_EQ(sink.messages.size(), 1u);
    // Equal distances are a warning and no refusal: the text names the distance once, and both
    // rows are stored.
    EXPECT_EQ(sink.messages[0].text, "同じ距離があります\r\n 15.00 m \r\n");
    EXPECT_EQ(state.Borings.At(1, 1), "15.00");
    EXPECT_EQ(state.Borings.At(2, 1), "15.00");
}

TEST_F(Placement, AnEmptiedDistanceIsDroppedWithoutAGap) {
    for (const char* d : {"10", "20", "30"}) Add(d);
    grid->OnGridDblClk(0, 0);
    grid->Editor().text = "";
    grid->OnDialogMouseDown();  // a click beside the list commits the cell
    Ok();
    // The emptied row is skipped and the later ones move up, so row 3 of the table is left empty.
    EXPECT_EQ(state.Borings.At(1, 1), "20.00");
    EXPECT_EQ(state.Borings.At(2, 1), "30.00");
    EXPECT_EQ(state.Borings.At(3, 1), "");
}

TEST_F(Placement, DistanceLimitsAndTheRowLimit) {
    struct Case {
        const char* distance;
        std::vector<int> messages;
    };
    // Both limits belong to the range: -0.1 and 30000 are taken, while -0.2 and 30000.01 give
    // 4007. Text that is no number and an empty field give 903.
    const Case cases[] = {{"-0.2", {4007}}, {"30000.01", {4007}}, {"x", {903}}, {"", {903}},
                          {"-0.1", {}},     {"30000", {}}};
    for (const Case& c : cases) {
        sink.messages.clear();
        Add(c.distance);
        EXPECT_EQ(sink.Ids(), c.messages) << c.distance;
    }
    // The cases above left two rows, at -0.1 and 30000, so this loop fills the list to its limit
    // without repeating a distance.
    for (int i = 1; i <= kMaxBorings - 2; ++i) Add(std::to_string(i));
    sink.messages.clear();
    Add("500");
    EXPECT_EQ(sink.Ids(), std::vector<int>{902});
}

TEST_F(Placement, OverwriteFindsTheRowByDistance) {
    Add("10", "old");
    sink.messages.clear();
    grid->Form().SetText(placeid::kDistance, "10.000");
    grid->Form().SetText(placeid::kNo, "new");
    // Distances are compared as numbers, so "10.000" finds the row that shows "10.00" and no
    // message comes.
    grid->OnControlClicked(gridid::kOverwrite);
    grid->Form().SetText(placeid::kDistance, "11");
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{907});
    EXPECT_EQ(sink.messages[0].argument, "距離");
    EXPECT_EQ(grid->Cell(0, 2), "new");
    // The distance is written back with two decimals and not as it was typed.
    EXPECT_EQ(grid->Cell(0, 0), "10.00");
}

TEST_F(Placement, AddRefusesAnEqualDistanceAndOverwriteAnEmptyList) {
    grid->Form().SetText(placeid::kDistance, "10");
    // With no rows at all the message is 904; a list that has rows but not this distance gives
    // 907.
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{904});
    Add("10", "first");
    sink.messages.clear();
    Add("10.00", "second");
    EXPECT_EQ(sink.Ids(), std::vector<int>{908});
    EXPECT_EQ(sink.messages[0].argument, "距離");
    EXPECT_EQ(grid->Cell(0, 2), "first");
    // The refused boring has left no row behind.
    EXPECT_EQ(grid->Cell(1, 0), "");
}

TEST_F(Placement, OpenReadsTheHeadingAndTheKindsExampleAndKeepsTheFolder) {
    // Two lines hold the folder and the file pattern last used in the chooser.
    WriteFileAtomically(state.Paths.PlacementFolderPath, "/old/folder\r\n*.sdw\r\n");
    Open();
    std::string startFolder;
    // Takes the place of the file dialog: it is given the folder to start in and returns the
    // chosen path.
    grid->SetLogChooser([&](const std::string& from) {
        startFolder = from;
        return kSampleLog;
    });
    // A log does not know where it stands on the section, so the distance comes from the user.
    grid->Form().SetText(placeid::kDistance, "12.5");
    grid->OnControlClicked(placeid::kOpenLog);
    EXPECT_EQ(startFolder, "/old/folder");
    const FormState& form = grid->Form();
    EXPECT_EQ(form.Text(placeid::kFile), kSampleLog.string());
    EXPECT_EQ(form.Text(placeid::kVersion), "510");
    EXPECT_FALSE(form.Text(placeid::kNo).empty());
    EXPECT_FALSE(form.Text(placeid::kDepth).empty());
    EXPECT_EQ(form.Text(placeid::kFrame1), "柱状図");
    EXPECT_EQ(form.Text(placeid::kFrame2), "グラフ１");
    EXPECT_FALSE(form.Text(placeid::kDetailItems).empty());
    grid->OnControlClicked(gridid::kAdd);
    Ok();
    EXPECT_EQ(state.Borings.At(1, 1), "12.50");
    EXPECT_EQ(state.Borings.At(1, 2), kSampleLog.string());
    EXPECT_EQ(state.Borings.At(1, 9), "510");
    EXPECT_EQ(state.Borings.At(1, 16), "2");  // the sample marks' position
    EXPECT_EQ(state.Borings.At(1, 17), "1");  // the in-situ tests'
    // Detail item n is stored in field 17 + n, which makes item 2 field 19.
    EXPECT_EQ(state.Borings.At(1, 19), "N値");  // detail item 2, curve 1
    // Both lines are renewed from the chosen file, so the pattern changes from "*.sdw" to "*.kvw"
    // along with the folder.
    EXPECT_EQ(ReadAll(state.Paths.PlacementFolderPath), kSampleLog.parent_path().string() + "\r\n*.kvw\r\n");
}

// A boring whose detail settings are made keeps them when a log of its kind
// is chosen again; only one without them takes the kind's example.
TEST_F(Placement, DetailSettingsAlreadyMadeAreKept) {
    grid->SetLogChooser([](const std::string&) { return kSampleLog; });
    // A filled items field is what marks the settings as made. The heading fields such as the
    // version are still renewed, but the frames stay.
    grid->Form().SetText(placeid::kDetailItems, "1,N値,");
    grid->Form().SetText(placeid::kFrame2, "mine");
    grid->OnControlClicked(placeid::kOpenLog);
    EXPECT_EQ(grid->Form().Text(placeid::kVersion), "510");
    EXPECT_EQ(grid->Form().Text(placeid::kDetailItems), "1,N値,");
    EXPECT_EQ(grid->Form().Text(placeid::kFrame2), "mine");
}

// A log saved by the editor is read as the editor reads it: "$$" inside a
// value is no section marker, so no water-level row is lost to it, and a file
// the editor refuses gives no heading.
TEST_F(Placement, TheEditorsLogIsReadThroughItsOwnLoadPath) {
    auto log = std::make_unique<LogTables>();
    log->TitleItems[1] = "現場 $$Z 調査";
    log->TitleItems[5] = "B-7";
    log->TitleItems[12] = "T.P.";
    log->TitleItems[13] = "12.30";
    log->LayerTable.At(1, 1) = "20.00";  // the depth (item 45) is the deepest layer's
    // The date carries "$$W", which a search for section markers by text alone would take for the
    // end of the first row.
    const char* levels[][4] = {{"1.5", "5/22 $$W", "掘進終了後", "3"}, {"0", "5/23", "無し", ""}};
    for (int row = 1; row <= 2; ++row) {
        for (int f = 1; f <= 4; ++f) log->WaterLevelTable.At(row, f) = levels[row - 1][f - 1];
    }
    const std::string text = SerializeLogFile(*log);
    const fs::path saved = folder.Write("saved.kvw", text);
    // Half of the text is a file broken off in the middle, which the load path has to refuse.
    const fs::path cut = folder.Write("cut.kvw", text.substr(0, text.size() / 2));

    fs::path chosen = saved;
    // The lambda holds chosen by reference, so assigning another path later changes what the next
    // click opens.
    grid->SetLogChooser([&](const std::string&) { return chosen; });
    grid->OnControlClicked(placeid::kOpenLog);
    // A reference to the grid's own form, so the checks after the second click see the new
    // contents.
    const FormState& form = grid->Form();
    EXPECT_EQ(form.Text(placeid::kSurveyName), "現場 $$Z 調査");
    EXPECT_EQ(form.Text(placeid::kNo), "B-7");
    EXPECT_EQ(form.Text(placeid::kElevationKind), "T.P.");
    EXPECT_EQ(form.Text(placeid::kElevation), "12.30");
    EXPECT_EQ(form.Text(placeid::kDepth), "20.00");
    EXPECT_EQ(form.Text(placeid::kVersion), "510");
    // An entry is the depth with two decimals and then the date. The second row has depth 0 and
    // the remark "無し", which is shown in place of the depth.
    const std::vector<std::string> offered = {" 1.50  5/22 $$W", "無し  5/23"};
    EXPECT_EQ(form.entries.at(placeid::kWaterLevel), offered);
    EXPECT_EQ(form.Text(placeid::kWaterLevel), offered.front());

    chosen = cut;
    grid->OnControlClicked(placeid::kOpenLog);
    // The fields of the log opened before are cleared, so a refused file cannot be mixed up with
    // the last heading. The reason is shown in the survey name.
    EXPECT_EQ(form.Text(placeid::kSurveyName), "ファイルが見つかりません");
    EXPECT_EQ(form.Text(placeid::kNo), "");
    EXPECT_EQ(form.Text(placeid::kVersion), "");
}

// A sounding or cone file: its first line, the heading key line, heading lines
// 1 to n (empty unless given) and then the given tail.
std::string SoundingFile(const char* key, std::map<int, std::string> heading, int lines,
                         const std::string& tail = {}) {
    std::string text = std::string(key) + "\r\n$$Z_\r\n";
    // Indexing a map adds an empty text for a line that was not given, which is why heading is
    // taken by value and not as a constant reference.
    for (int n = 1; n <= lines; ++n) text += heading[n] + "\r\n";
    return text + tail;
}

TEST_F(Placement, SoundingAndConeHeadingsByTheirKind) {
    struct Case {
        const char* name;
        std::string file;
        const char* survey;
        const char* depth;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"long first line", SoundingFile("$$_SWJQUARN3", {{1, "ABCDEFGHIJKL"}, {2, "-2"}, {32, "5.20"}}, 32),
         "ABCDEFGHIJKL", "5.20", {}},
        {"short first line", SoundingFile("$$_SWJQUARN3", {{1, "ABCDEFGH"}, {2, "-2"}, {32, "5.20"}}, 32),
         "ABCDEFGH-2", "5.20", {}},
        {"cone deeper than its heading",
         SoundingFile("$$_PDCQUARN", {{1, "ABCDEFGHIJKL"}, {2, "-2"}, {16, "8.0"}}, 49,
                      "$$A_\r\n3.00,sand\r\n8.50,clay\r\n"),
         "ABCDEFGHIJKL-2", "8.50", {910}},
        {"cone within its heading",
         SoundingFile("$$_PDCQUARN", {{1, "A"}, {16, "9.0"}}, 49, "$$A_\r\n8.50,clay\r\n"), "A", "9.0", {}},
    };
    for (const Case& c : cases) {
        // The same path is written again in each pass, so the result must come from the contents
        // and not from anything kept for the path.
        const fs::path file = folder.Write("log.sdw", c.file);
        grid->SetLogChooser([&](const std::string&) { return file; });
        sink.messages.clear();
        grid->OnControlClicked(placeid::kOpenLog);
        EXPECT_EQ(grid->Form().Text(placeid::kSurveyName), c.survey) << c.name;
        EXPECT_EQ(grid->Form().Text(placeid::kDepth), c.depth) << c.name;
        EXPECT_EQ(sink.Ids(), c.messages) << c.name;
    }
}

TEST_F(Placement, AFileThatIsNoLogIsNamedInTheSurveyName) {
    const fs::path text = folder.Write("notes.txt", "hello\r\n");
    grid->SetLogChooser([&](const std::string&) { return text; });
    grid->OnControlClicked(placeid::kOpenLog);
    EXPECT_EQ(grid->Form().Text(placeid::kSurveyName),
              "Kolvia（またはJACIC版、岩盤）のファイルではありません");
    EXPECT_EQ(grid->Form().Text(placeid::kVersion), "");
}

TEST_F(Placement, CancelAsksOnlyAfterChanges) {
    grid->OnControlClicked(gridid::kCancel);
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
    EXPECT_TRUE(sink.messages.empty());

    // A grid of its own with a sink that answers No, since the fixture's sink says Yes.
    RecordingSink no(MessageAnswer::No);
    PlacementGrid asked(state, no, pointer);
    asked.Load(GridOptions{});
    asked.Form().SetText(placeid::kDistance, "3");
    asked.OnControlClicked(gridid::kAdd);
    asked.OnControlClicked(gridid::kCancel);
    EXPECT_EQ(no.Ids(), std::vector<int>{132});
    EXPECT_EQ(asked.CloseResult(), GridClose::None);
    // The added row lived in the list alone, and the table is still empty.
    EXPECT_EQ(state.Borings.At(1, 1), "");
}

TEST_F(Placement, OnlyASettingOf1ChecksTheSectionOptions) {
    // The value 2 shows that the check means exactly 1 and not any value other than 0.
    for (const auto& [value, checked] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
        state.Line.SplitTopsoil = value;
        state.Line.AlternationLines = value;
        // The checks are set when the options are loaded, so each value needs a new grid.
        Open();
        EXPECT_EQ(grid->Form().Checked(placeid::kSplitTopsoil), checked) << value;
        EXPECT_EQ(grid->Form().Checked(placeid::kAlternationLines), checked) << value;
    }
}

TEST_F(Placement, SectionOptionsAndTheRulerTitleFromTheFirstDatum) {
    state.Borings.At(1, 1) = "5.00";
    state.Borings.At(1, 6) = "TP";
    state.Line.SplitTopsoil = 1;
    state.Line.SwedishOverMaxMode = 0;
    Open();
    // The title is made from the datum of the first boring, with the unit added to "TP".
    EXPECT_EQ(grid->Form().Text(placeid::kRulerTitle), "TP(m)");
    EXPECT_EQ(grid->Form().Checked(placeid::kSplitTopsoil), 1);
    grid->Form().SetChecked(placeid::kAlternationLines, 1);
    // A fresh line, so the title and the two options checked below as set can only have come from
    // the form.
    SectionSettingsLine line;
    grid->StoreSectionOptions(line);
    EXPECT_EQ(line.RulerTitle, "TP(m)");
    EXPECT_EQ(line.SplitTopsoil, 1);
    EXPECT_EQ(line.AlternationLines, 1);
    EXPECT_EQ(line.SwedishOverMaxMode, 0);
}

}  // namespace

namespace {

// A boring whose distance is no number: the section cannot place it, so the
// list shows it as it was read and OK asks for its distance first.
TEST_F(Placement, ARowWithoutADistanceIsShownAndMendedBeforeOk) {
    for (int row = 1; row <= 3; ++row) {
        state.Borings.At(row, 1) = row == 2 ? "abc" : FormatInt(10 * row);
        state.Borings.At(row, 3) = "B" + FormatInt(row);
    }
    Open();
    EXPECT_EQ(grid->Cell(1, 0), "abc");
    EXPECT_EQ(grid->Cell(2, 2), "B3");
    Ok();
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
    // The message carries the number of the row, counted from 1, so the user can find it in the
    // list.
    ASSERT_EQ(sink.Ids(), std::vector<int>{61602});
    EXPECT_EQ(sink.messages[0].argument, "2");
    EXPECT_EQ(state.Borings.At(2, 1), "abc") << "nothing is written";
    grid->List().SetItemText(1, 0, "25");
    Ok();
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok);
    // A cell's text is stored as it stands, "25" without decimals. It sorts between 10 and 30, so
    // B3 keeps its third place.
    EXPECT_EQ(state.Borings.At(2, 1), "25");
    EXPECT_EQ(state.Borings.At(3, 3), "B3");
}

}  // namespace
