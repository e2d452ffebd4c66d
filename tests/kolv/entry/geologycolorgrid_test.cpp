// The layer grid: the flag columns and checks, names composed from the
// soil-name dictionary, the class override, the ratio of alternations and of
// topsoil marks, and the depth format on store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/geologycolorgrid.h"
#include "logstore/geonamedictionary.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

using namespace geologyid;

// A name of 34 bytes: the lists show its first 32.
const char kLongName[] = "礫混じり粘土質砂礫（有機質土混入）";

// Checks how the layer grid composes names, patterns and symbols from dictionary words, keeps nine
// flag checks in step with a stored sum, and adjusts depth and ratio on store. The fixture fills a
// small dictionary and a colour file; Open() then builds the grid over them and loads the layer
// table. Tests pick words by name, call the grid's handlers and read back the form, the cells or,
// after OnOK(), the table. Records and a changed colour path must be set before Open(). The grid
// is declared last, so it is destroyed before the tables and dictionary it was built over.
class GeologyColorGridTest : public ::testing::Test {
protected:
    GeologyColorGridTest() {
        // Pattern set 1: main names (group 1, with a topsoil mark and one
        // below 100 that no list offers), mixture words (2), quality words (3).
        dictionary.Append(1, 1, GeoNameEntry{"粘土", "C", 200, 1});
        // The third value is the pattern number and the fourth its class, which becomes the
        // decimal: 粘土 with 200 and 1 gives 200.1, 砂 with 1100 and 0 gives plain 1100.
        dictionary.Append(1, 1, GeoNameEntry{"砂", "S", 1100, 0});
        dictionary.Append(1, 1, GeoNameEntry{"表土", "Ts", 10002, 0});
        dictionary.Append(1, 1, GeoNameEntry{"小", "x", 50, 0});
        dictionary.Append(1, 1, GeoNameEntry{"無", "-", -1, 0});
        // The first numbers of the main and the special names.
        dictionary.Append(1, 1, GeoNameEntry{"礫", "G", 100, 0});
        dictionary.Append(1, 1, GeoNameEntry{"盛土", "B", 10000, 0});
        dictionary.Append(1, 1, GeoNameEntry{kLongName, "L", 2000, 0});
        dictionary.Append(1, 2, GeoNameEntry{"礫混じり", "g", 5, 0});
        dictionary.Append(1, 3, GeoNameEntry{"砂質", "s", 30, 0});
    }
    void Open() {
        // The path is read from the member at this moment, so a test can point it elsewhere first.
        // A further call replaces the grid and starts with a fresh form.
        grid = std::make_unique<GeologyColorGrid>(world.tables, dictionary, world.sink,
                                                  world.pointer, colPath);
        grid->Load({});
    }
    void Row(int r, std::vector<std::string> fields) {
        // Element f goes to field f + 1; fields beyond the given ones keep their value.
        for (size_t f = 0; f < fields.size(); ++f)
            table().At(r, static_cast<int>(f) + 1) = fields[f];
    }
    // Picks the entry named `name` of name list `id`.
    void Pick(int id, const std::string& name) {
        const std::vector<GeoListEntry>& entries = grid->NameEntries(id);
        // The index is looked up because the lists leave some dictionary entries out, so a
        // position in the list is not the position in the dictionary.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == name) {
                grid->OnListBoxSelChange(id, static_cast<int>(i));
                return;
            }
        }
        // FAIL() returns from Pick() alone; the calling test is marked as failed but goes on.
        FAIL() << "no entry in list " << id;
    }
    int Flags() const {
        int flags = 0;
        // Nine checks make the sum, bit 0 to bit 8, so it runs from 0 to 511; the list has marks
        // for six of them.
        for (int bit = 0; bit < 9; ++bit) {
            if (grid->Form().Checked(kFlagChecks[bit])) flags |= 1 << bit;
        }
        return flags;
    }
    std::string Text(int id) const { return grid->Form().Text(id); }
    RecordTable& table() { return world.tables.LayerTable; }
    GeoNameDictionary dictionary;
    TempDir dir;
    // The initializer writes through dir, so this member has to stay declared after it.
    std::filesystem::path colPath = dir.Write("Col.mst", "暗灰,\r\n褐,\r\n");
    GridWorld world;
    std::unique_ptr<GeologyColorGrid> grid;
};

TEST_F(GeologyColorGridTest, ListsTakeTheDictionaryByGroupAndNumber) {
    Open();
    auto names = [&](int id) {
        std::vector<std::string> out;
        for (const GeoListEntry& e : grid->NameEntries(id)) out.push_back(e.name);
        return out;
    };
    // The lists keep the order of the dictionary, not of the numbers: 礫 with 100 comes after 砂
    // with 1100. The entries numbered 50 and -1 appear in none of them.
    EXPECT_EQ(names(kMainNames), (std::vector<std::string>{"粘土", "砂", "礫", kLongName}));
    // The form shows the shortened text, without the closing bracket, while NameEntries() keeps
    // the whole name for composing.
    EXPECT_EQ(grid->Form().entries[kMainNames].back(), "礫混じり粘土質砂礫（有機質土混入");
    EXPECT_EQ(names(kSpecialNames), (std::vector<std::string>{"表土", "盛土"}));
    EXPECT_EQ(names(kMixtureWords), std::vector<std::string>{"礫混じり"});
    EXPECT_EQ(names(kQualityWords), std::vector<std::string>{"砂質"});
    EXPECT_EQ(grid->Form().entries[kColorList], (std::vector<std::string>{"暗灰", "褐"}));
    EXPECT_EQ(Flags(), kNewLayerFlags);
}

// Stored field 7 -> the six mark columns and the nine checks; the checks
// written back give the stored value again.
struct LayerFlagCase {
    std::string stored;
    std::string marks;  // columns 2, 4, 6, 8, 10, 12
    int checks;         // the flag sum the checks show after a click on the row
};

// The base fixture supplies the grid, the interface one stored value per run.
class GeologyColorFlags : public GeologyColorGridTest,
                          public ::testing::WithParamInterface<LayerFlagCase> {};

TEST_P(GeologyColorFlags, StoredValueMarksAndChecks) {
    const LayerFlagCase& c = GetParam();
    Row(1, {"2.00", "砂", "", "", "1100", "", c.stored});
    Open();
    std::string marks;
    // The columns are counted from 1 here and Cell() counts from 0, hence the - 1.
    for (int column : {2, 4, 6, 8, 10, 12}) marks += grid->Cell(0, column - 1);
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(grid->Cell(0, 16), c.stored);
    // A new form shows 247, so this leaves 246. A stored number overwrites it on the click; the
    // blank value does not, and that case expects 246.
    grid->Form().SetChecked(kFlagChecks[0], 0);  // checks left from before
    ClickRow(*grid, 0);
    EXPECT_EQ(Flags(), c.checks);
}

// The marks do not follow bit order. 247 lacks bit 3 and has its third mark off; 12 is bits 2 and
// 3 and has the fifth and third marks on.
INSTANTIATE_TEST_SUITE_P(Cases, GeologyColorFlags,
                         ::testing::Values(LayerFlagCase{"247", "__.___", 247},
                                           LayerFlagCase{"0", "......", 0},
                                           LayerFlagCase{"511", "______", 511},
                                           LayerFlagCase{"12", ".._._.", 12},
                                           // not a number: the checks stay as they were
                                           LayerFlagCase{"", "......", 246}));

TEST_F(GeologyColorGridTest, RowTypedInPlaceTakesTheCurrentChecks) {
    Open();
    // Check 7 is worth 128, so the new row gets 247 - 128 = 119.
    grid->Form().SetChecked(kFlagChecks[7], 0);
    // The nearest double to 1.255 lies just below it, so two decimals give 1.25, not 1.26.
    EditCell(*grid, 0, 0, "1.255");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(0, 16), "119");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "1.25") << "layer depths are always stored with two decimals";
    EXPECT_EQ(table().At(1, 7), "119");
}

TEST_F(GeologyColorGridTest, MixtureQualityAndMainNameAddUp) {
    Open();
    // The pattern numbers add up, 5 + 30 + 200 = 235, and the class of 粘土 gives the .1. Names are
    // appended, but each symbol goes in front of the earlier ones: g, sg, Csg.
    Pick(kMixtureWords, "礫混じり");
    Pick(kQualityWords, "砂質");
    Pick(kMainNames, "粘土");
    EXPECT_EQ(Text(kName), "礫混じり砂質粘土");
    EXPECT_EQ(Text(kPattern1), "235.1");
    EXPECT_EQ(Text(kSymbol), "Csg");
    AddRow(*grid, {{kDepth, "3"}});
    grid->OnOK();
    const std::vector<std::string> stored = {"3.00", "礫混じり砂質粘土", "", "", "235.1", "",
                                             "247",  "Csg", "", "", ""};
    for (int f = 1; f <= 11; ++f) EXPECT_EQ(table().At(1, f), stored[f - 1]) << f;
}

TEST_F(GeologyColorGridTest, AWordAfterAWholeNameStartsAgain) {
    Open();
    Pick(kMainNames, "粘土");
    // Cleared so that the next pick has something to restore: starting a new name also sets the
    // checks back to those of a new layer.
    grid->Form().SetChecked(kFlagChecks[1], 0);
    Pick(kMainNames, "砂");
    EXPECT_EQ(Text(kName), "砂") << "a main name after a main name starts a new name";
    EXPECT_EQ(Text(kPattern1), "1100");
    EXPECT_EQ(Flags(), kNewLayerFlags);
    // The slot now holds pattern 1100, too large for a quality word to follow. The word itself is
    // not entered either.
    Pick(kQualityWords, "砂質");
    EXPECT_EQ(Text(kName), "") << "a quality word after a main name empties the slot";
    EXPECT_EQ(Text(kPattern1), "");
}

// A quality word follows a name whose pattern is 0..9, a main name one
// whose pattern is 0..99; after any other name each starts the slot again.
TEST_F(GeologyColorGridTest, WordsFollowNamesOfSmallPatterns) {
    // Both sides of each limit are tried. 9 + 30 = 39 and 99 + 200 = 299 still add up; at 10 the
    // quality word leaves the slot empty, while at 100 the main name replaces the old one.
    const struct {
        int list;
        const char* word;
        const char* before;
        const char* name;
        const char* pattern;
    } cases[] = {{kQualityWords, "砂質", "9", "X砂質", "39"},
                 {kQualityWords, "砂質", "10", "", ""},
                 {kMainNames, "粘土", "99", "X粘土", "299.1"},
                 {kMainNames, "粘土", "100", "粘土", "200.1"}};
    for (const auto& c : cases) {
        Open();
        grid->Form().SetText(kName, "X");
        grid->Form().SetText(kPattern1, c.before);
        Pick(c.list, c.word);
        EXPECT_EQ(Text(kName), c.name) << c.word << " after " << c.before;
        EXPECT_EQ(Text(kPattern1), c.pattern) << c.word << " after " << c.before;
    }
}

TEST_F(GeologyColorGridTest, AlternationTakesNoMainName) {
    Open();
    grid->Form().SetText(kName, "砂岩泥岩互層");
    grid->Form().SetText(kPattern1, "3000");
    // Pattern 3000 is above 99, so after an ordinary name this pick would start the slot again;
    // the alternation keeps its name instead.
    Pick(kMainNames, "砂");
    EXPECT_EQ(Text(kName), "砂岩泥岩互層");
}

TEST_F(GeologyColorGridTest, TheAuxiliarySlotTakesNamesIntoItsOwnFields) {
    Open();
    // Focus chooses the slot that later picks write to, so this has to come before the pick.
    grid->OnControlSetFocus(kAuxName);
    Pick(kSpecialNames, "表土");
    EXPECT_EQ(Text(kAuxName), "表土");
    EXPECT_EQ(Text(kPattern2), "10002.0");
    EXPECT_EQ(Text(kName), "");
    grid->OnControlKillFocus(kColor);  // leaving the colour returns to the geology name
    Pick(kMixtureWords, "礫混じり");
    EXPECT_EQ(Text(kName), "礫混じり");
    EXPECT_EQ(Text(kSymbol), "g");
    EditCell(*grid, 0, 4, "");
    EXPECT_EQ(grid->NameSlot(), 2) << "a cell edit of the auxiliary name works on its slot";
    // The mouse press ends the open cell edit before the next one begins.
    grid->OnDialogMouseDown();
    EditCell(*grid, 0, 2, "");
    EXPECT_EQ(grid->NameSlot(), 1);
    grid->OnDialogMouseDown();
    grid->List().SetWidthPx(1000);  // every column in sight
    EditCell(*grid, 0, 10, "");
    EXPECT_EQ(grid->NameSlot(), 2) << "and of its pattern";
}

TEST_F(GeologyColorGridTest, ColoursAppendAndNamelessLayersLoseTheirUnderlines) {
    Open();
    grid->OnListBoxSelChange(kColorList, 0);
    // Colours join up in the order picked, unlike main names, which start again.
    grid->OnListBoxSelChange(kColorList, 1);
    EXPECT_EQ(Text(kColor), "暗灰褐");
    grid->OnControlKillFocus(kColor);
    // The name is still empty, so leaving the colour clears bits 0 to 6; of 247 only bit 7, 128,
    // remains.
    EXPECT_EQ(Flags(), kNewLayerFlags & ~0x7F);
}

struct ClassCase {
    int item;
    std::string pattern1, pattern2, result;
};

class GeologyColorClass : public GeologyColorGridTest,
                          public ::testing::WithParamInterface<ClassCase> {};

// Items 1 to 4 keep the number before the point and drop the decimal or set it to .1, .2 or .3.
// Item 0 changes nothing, and a blank pattern stays blank instead of turning into a bare decimal.
TEST_P(GeologyColorClass, OverrideRewritesPatternOne) {
    const ClassCase& c = GetParam();
    Open();
    grid->Form().SetText(kPattern1, c.pattern1);
    grid->Form().SetText(kPattern2, c.pattern2);
    grid->OnComboSelChange(kClassOverride, c.item);
    EXPECT_EQ(Text(kPattern1), c.result);
    EXPECT_EQ(Text(kClassOverride), "") << "the combo shows the blank item again";
}

INSTANTIATE_TEST_SUITE_P(Cases, GeologyColorClass,
                         ::testing::Values(ClassCase{1, "235.1", "", "235"},
                                           ClassCase{2, "235", "", "235.1"},
                                           ClassCase{3, "235.1", "", "235.2"},
                                           ClassCase{4, "235", "", "235.3"},
                                           ClassCase{5, "235.1", "1100.2", "235.3"},
                                           ClassCase{6, "235", "1100", "235"},
                                           ClassCase{0, "235.1", "", "235.1"},
                                           ClassCase{2, "", "", ""}));

TEST_F(GeologyColorGridTest, RatioOfAlternationsAndTopsoil) {
    // The first three layers are alternations, their last field ending in 互層: a blank ratio and
    // 0.5 are both stored as 50, while 30 is kept. The fourth is a plain layer and its ratio stays
    // blank.
    Row(1, {"1.00", "砂岩", "泥岩", "", "3000", "", "247", "", "", "", "の互層"});
    Row(2, {"2.00", "砂岩", "泥岩", "", "3000", "", "247", "", "0.5", "", "互層"});
    Row(3, {"3.00", "砂岩", "泥岩", "", "3000", "", "247", "", "30", "", "互層"});
    Row(4, {"4.00", "砂", "", "", "1100", "", "247", "", "", "", ")"});
    Open();
    // These texts stay in the form and are not added as a row; leaving the ratio field is what
    // triggers the message.
    grid->Form().SetText(kPattern1, "10002");
    grid->Form().SetText(kRatio, "40");
    grid->OnControlKillFocus(kRatio);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4013});
    EXPECT_EQ(Text(kRatio), "40") << "a warning only";
    grid->OnOK();
    EXPECT_EQ(table().At(1, 9), "50");
    EXPECT_EQ(table().At(2, 9), "50");
    EXPECT_EQ(table().At(3, 9), "30");
    EXPECT_EQ(table().At(4, 9), "");
}

// 4013 asks for 50 % with each of the topsoil codes 10000 to 10004, and with
// no other pattern; a ratio of 50 or none asks nothing.
TEST_F(GeologyColorGridTest, TopsoilRatioWarningCoversItsCodesOnly) {
    // The cases stand on both edges of the code range. 10004.3 still counts as 10004, as its
    // decimal is the class, and a ratio above 50 warns just like one below.
    const struct {
        const char* pattern;
        const char* ratio;
        bool warned;
    } cases[] = {{"10000", "40", true},  {"10004", "40", true},  {"10004.3", "60", true},
                 {"9999", "40", false},  {"10005", "40", false}, {"10004", "50", false},
                 {"10004", "", false}};
    Open();
    for (const auto& c : cases) {
        // One grid serves all the cases, so messages of the previous one have to go first.
        world.sink.messages.clear();
        grid->Form().SetText(kPattern1, c.pattern);
        grid->Form().SetText(kRatio, c.ratio);
        grid->OnControlKillFocus(kRatio);
        EXPECT_EQ(world.sink.Ids() == std::vector<int>{4013}, c.warned) << c.pattern << " " << c.ratio;
        EXPECT_EQ(Text(kRatio), c.ratio) << "a warning only";
    }
}

TEST_F(GeologyColorGridTest, DepthIsCheckedAndOptionsRideAlong) {
    Open();
    grid->SetOptions(1, 0);
    grid->OnControlClicked(kSplitTopsoil);
    grid->State().curRow = 0;
    // The three adds are refused in turn: a depth that is no number and one of 3001 both give
    // 32777, a row with neither depth nor name gives 903. None of them may leave a filled row
    // behind.
    AddRow(*grid, {{kDepth, "abc"}, {kName, "砂"}});
    AddRow(*grid, {{kDepth, "3001"}, {kName, "砂"}});
    AddRow(*grid, {{kDepth, ""}, {kName, ""}});
    EXPECT_EQ(world.sink.Ids(), (std::vector<int>{32777, 32777, 903}));
    EXPECT_EQ(grid->CountFilledRows(), 0);
    EXPECT_EQ(grid->SplitTopsoil(), 1);
    EXPECT_EQ(grid->AlternationLines(), 0);
}

TEST_F(GeologyColorGridTest, MissingColourMasterIsNamed) {
    // Nothing has been written under this path. It is set before Open(), which hands it to the
    // grid; the grid still loads, with one message and an empty colour list.
    colPath = dir.Path() / "Mst" / "Col.mst";
    Open();
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{32790});
    EXPECT_TRUE(grid->Form().entries[kColorList].empty());
}

}  // namespace
