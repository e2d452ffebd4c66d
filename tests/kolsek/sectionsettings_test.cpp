#include "kolsek/core/sectionsettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionpaint.h"
#include "resources/savemessages.h"
#include "tests/support/groupshare.h"
#include "tests/support/tempdir.h"

namespace {

TEST(SectionSystemSettings, RoundTripKeepsEveryValueButTheFixedLines) {
    TempDir dir;
    SectionSystemSettings s;
    s.FlagAngle = 45;
    s.FlagSeparator = "=";
    s.RockClassWidthMm = 12.5;
    s.ColumnWidthMm = 9.9;  // never stored: always 7.4
    s.ReservedInt40 = 77;
    s.NValueCircleRadius = "0.6";
    s.SoilNameMasterSetting = "/somewhere/WdtvKolv.mst";
    s.PaperSize = 1;
    s.ContractorTel = "03-1234";
    s.SwedishColor = "0x0000ff";
    s.EnterKeyMode = 2;
    const auto path = dir.Path() / "Syssk.ndx";
    RecordingSink sink;
    ASSERT_TRUE(SaveSectionSystemSettings(s, path, sink));
    EXPECT_TRUE(sink.messages.empty());

    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    ASSERT_EQ(lines.size(), 81u);
    EXPECT_EQ(lines[0], "500");
    EXPECT_EQ(lines[10], "7.4");
    EXPECT_EQ(lines[38], "0");
    EXPECT_EQ(lines[40], "77");
    EXPECT_EQ(lines[49], "/somewhere/WdtvKolv.mst");
    EXPECT_EQ(lines[57], "");
    EXPECT_EQ(ReadAll(path).substr(0, 5), "500\r\n");

    SectionSystemSettings back;
    back.SoilNameMasterSetting = "rebuilt";
    ASSERT_TRUE(LoadSectionSystemSettings(back, path));
    EXPECT_EQ(back.FlagAngle, 45);
    EXPECT_EQ(back.FlagSeparator, "=");
    EXPECT_DOUBLE_EQ(back.RockClassWidthMm, 12.5);
    EXPECT_DOUBLE_EQ(back.ColumnWidthMm, 7.4);
    EXPECT_EQ(back.ReservedInt40, 77);
    EXPECT_EQ(back.NValueCircleRadius, "0.6");
    EXPECT_EQ(back.SoilNameMasterSetting, "rebuilt");  // line 49 is not read
    EXPECT_EQ(back.PaperSize, 1);
    EXPECT_EQ(back.ContractorTel, "03-1234");
    EXPECT_EQ(back.SwedishColor, "0x0000ff");
    EXPECT_EQ(back.EnterKeyMode, 2);
}

TEST(SectionSystemSettings, ShortFileAndWordsFollowTheReadRules) {
    std::vector<std::string> lines(40, "3");
    lines[0] = "500";
    lines[12] = "wide";  // a real setting holding a word
    lines[5] = "・";
    SectionSystemSettings s;
    s.ApplyFileLines(lines);
    EXPECT_EQ(s.FlagAngle, 3);
    EXPECT_DOUBLE_EQ(s.Graph1WidthMm, 0.0);
    EXPECT_EQ(s.FlagSeparator, "・");
    EXPECT_EQ(s.Graph2GridStyle, 3);        // line 37
    EXPECT_EQ(s.ReservedInt40, 0);          // beyond the file: default
    EXPECT_EQ(s.ContractorName, "株式会社");
    EXPECT_EQ(s.EnterKeyMode, 1);

    std::vector<std::string> full(81);
    full[70] = "none";
    s.ApplyFileLines(full);
    EXPECT_EQ(s.EnterKeyMode, 1);
    EXPECT_EQ(s.FlagAngle, 0);
}

TEST(SectionSystemSettings, MissingFileKeepsDefaults) {
    TempDir dir;
    SectionSystemSettings s;
    s.FlagAngle = 99;
    EXPECT_FALSE(LoadSectionSystemSettings(s, dir.Path() / "none.ndx"));
    EXPECT_EQ(s.FlagAngle, 30);
}

// Syssk.ndx of another user in a shared data folder (GroupShare), saved by
// kenji where no record of the save can be kept (his state folder is one
// others may write): the file is replaced, his from now on, and he is told
// so, as every other save he asks for tells it (61923).
TEST(SectionSystemSettings, AnotherUsersFileInASharedFolderIsToldReplaced) {
    if (!CanUseGroupShare()) GTEST_SKIP() << "needs root to mount and change user";
    GroupShare share;
    const auto path =
        share.File("Syssk.ndx", "500\r\n", GroupShare::kMika, GroupShare::kShareGroup, 0664);
    ::chmod(share.kenjiState.c_str(), 0777);
    ASSERT_EQ(share.AsKenji([&] {
        RecordingSink sink;
        SectionSystemSettings settings;
        settings.FlagAngle = 45;
        if (!SaveSectionSystemSettings(settings, path, sink)) return 1;
        if (sink.Ids() != std::vector<int>{kMessageSavedByReplacing}) return 2;
        return sink.messages[0].argument.rfind("( " + path.string() + " )\n", 0) == 0 ? 0 : 3;
    }),
              0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, GroupShare::kKenji);
    SectionSystemSettings back;
    ASSERT_TRUE(LoadSectionSystemSettings(back, path));
    EXPECT_EQ(back.FlagAngle, 45);
}

struct LineCase {
    const char* name;
    std::string line;
    void (*check)(const SectionSettingsLine&);
    std::vector<int> refused = {};  // the fields whose number is refused
};

SectionSettingsLine Current() {
    SectionSettingsLine s;
    s.DistanceScale = 200;
    s.DepthScale = 500;
    s.RulerStep = 5;
    s.DistancePerPage = 80;
    s.DepthPerPage = 40;
    s.DistanceOverlap = 3;
    s.SplitTopsoil = 1;
    return s;
}

// The scales are taken from 1:20 to 1:2000 and the ruler step up to 100 m;
// a value beyond keeps the one in use.
TEST(SettingsLine, ScalesAndRulerStepAtTheEdgesOfTheirRanges) {
    const struct {
        const char* line;
        int distanceScale, depthScale, rulerStep;
    } cases[] = {
        {"20,20,0,-1,100", 20, 20, 100},
        {"19,19,0,-1,101", 200, 500, 5},
        {"2000,2000,0,-1,1", 2000, 2000, 1},
        {"2001,2001,0,-1,0", 200, 500, 5},
    };
    for (const auto& c : cases) {
        SectionSettingsLine s = Current();
        EXPECT_EQ(s.Apply(c.line), std::vector<int>{}) << c.line;
        EXPECT_EQ(s.DistanceScale, c.distanceScale) << c.line;
        EXPECT_EQ(s.DepthScale, c.depthScale) << c.line;
        EXPECT_EQ(s.RulerStep, c.rulerStep) << c.line;
    }
}

class SettingsLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(SettingsLineCases, AppliesTheAcceptanceRules) {
    SectionSettingsLine s = Current();
    EXPECT_EQ(s.Apply(GetParam().line), GetParam().refused);
    GetParam().check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLineCases,
    ::testing::Values(
        LineCase{"full", "100,200,12,-8,2,-2,60,5,17.00,30,2,Title,1,1,0,0,1,  Ro5",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.DistanceScale, 100);
                     EXPECT_EQ(s.DepthScale, 200);
                     EXPECT_EQ(s.RulerTop, 12);
                     EXPECT_EQ(s.RulerBottom, -8);
                     EXPECT_EQ(s.PageStartDistance, -2);
                     EXPECT_DOUBLE_EQ(s.PageStartDistanceReal, -2.0);
                     EXPECT_DOUBLE_EQ(s.FigureTopElevation, 17.0);
                     EXPECT_DOUBLE_EQ(s.NegatedFigureTop, -17.0);
                     EXPECT_EQ(s.RulerTitle, "Title");
                     EXPECT_EQ(s.SwedishOverMaxMode, 0);
                     EXPECT_EQ(s.SwedishInvalidMode, 0);
                     EXPECT_EQ(s.SoundingPlotPosition, 1);
                 }},
        LineCase{"scalesOutOfRange", "10,3000,1,0,0,0,0,0,0,0,0,,0,0,1,1,0",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.DistanceScale, 200);
                     EXPECT_EQ(s.DepthScale, 500);
                     EXPECT_EQ(s.RulerStep, 5);  // 0 refused
                     EXPECT_EQ(s.RulerTop, 1);
                     EXPECT_EQ(s.DistancePerPage, 80);
                     EXPECT_EQ(s.DistanceOverlap, 0);
                 }},
        LineCase{"bottomAboveTop", "100,100,5,8,1",
                 [](const SectionSettingsLine& s) { EXPECT_EQ(s.RulerBottom, 4); }},
        LineCase{"endsAfterField5", "100,100,5,0,1",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.DistancePerPage, 80);
                     EXPECT_EQ(s.DepthPerPage, 40);
                     EXPECT_EQ(s.PageStartDistance, 0);
                     EXPECT_EQ(s.DistanceOverlap, 0);
                     EXPECT_DOUBLE_EQ(s.FigureTopElevation, 0.0);
                     EXPECT_EQ(s.DepthOverlap, 0);
                     EXPECT_EQ(s.RulerTitle, "");
                     EXPECT_EQ(s.SplitTopsoil, 0);  // preset, then 0 from the missing field
                 }},
        LineCase{"field15Empty", "100,100,0,-1,1,0,1,0,0,1,0,t,0,0,,1,0",
                 [](const SectionSettingsLine& s) { EXPECT_EQ(s.SwedishOverMaxMode, 0); }},
        LineCase{"endsAfterField14", "100,100,0,-1,1,0,1,0,0,1,0,t,1,1",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.SwedishOverMaxMode, 2);
                     EXPECT_EQ(s.SwedishInvalidMode, 0);
                     EXPECT_EQ(s.SoundingPlotPosition, 0);
                     EXPECT_EQ(s.AlternationLines, 1);
                 }},
        // Numbers an edited file may hold: the ruler's ends are negated and
        // the bottom is put below the top, the page start is moved by whole
        // steps, so each stays a number int holds with room to spare. One
        // beyond that is refused, and the field keeps its value.
        LineCase{"rulerTopBeyondInt", "100,100,-2147483649,0,1",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.RulerTop, 0);
                     EXPECT_EQ(s.RulerBottom, 0);
                 },
                 {3}},
        LineCase{"rulerEndsBeyondInt", "100,100,2147483648,-2147483649,1,-2147483649",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.RulerTop, 0);
                     EXPECT_EQ(s.RulerBottom, -10);
                     EXPECT_EQ(s.PageStartDistance, 0);
                 },
                 {3, 4, 6}},
        LineCase{"spansBeyondTenThousandKilometres", "100,100,20000000,-5,1,-20000000",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.RulerTop, 0);
                     EXPECT_EQ(s.RulerBottom, -5);
                     EXPECT_EQ(s.PageStartDistance, 0);
                 },
                 {3, 6}},
        LineCase{"rulerEndsAtTheirLimits", "100,100,10000000,-10000000,1,-10000000",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.RulerTop, 10000000);
                     EXPECT_EQ(s.RulerBottom, -10000000);
                     EXPECT_EQ(s.PageStartDistance, -10000000);
                 }},
        LineCase{"figureTopNoFiniteNumber", "100,100,5,0,1,0,1,0,nan",
                 [](const SectionSettingsLine& s) {
                     EXPECT_DOUBLE_EQ(s.FigureTopElevation, 0.0);
                     EXPECT_DOUBLE_EQ(s.NegatedFigureTop, 0.0);
                 },
                 {9}},
        // Words the C library reads as no finite number, though they do not
        // begin like one: refused as such, not read as 0.
        LineCase{"nanAndInfWords", "nan,INF,5,0,1,0,infinity,0,1,Nan,0,t,inf,0,-nan",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.DistanceScale, 200);
                     EXPECT_EQ(s.DepthScale, 500);
                     EXPECT_EQ(s.DistancePerPage, 80);
                     EXPECT_EQ(s.DepthPerPage, 40);
                     EXPECT_EQ(s.SplitTopsoil, 0);  // the preset every read begins with
                     EXPECT_EQ(s.SwedishOverMaxMode, 2);
                 },
                 {1, 2, 7, 10, 13, 15}},
        LineCase{"figureTopInfinite", "100,100,5,0,1,0,1,0,-inf",
                 [](const SectionSettingsLine& s) { EXPECT_DOUBLE_EQ(s.FigureTopElevation, 0.0); },
                 {9}},
        LineCase{"figureTopBeyondAnyGround", "100,100,5,0,1,0,1,0,1e300",
                 [](const SectionSettingsLine& s) { EXPECT_DOUBLE_EQ(s.FigureTopElevation, 0.0); },
                 {9}},
        LineCase{"figureTopInAnotherForm", "100,100,5,0,1,0,1,0,1.75e2",
                 [](const SectionSettingsLine& s) { EXPECT_DOUBLE_EQ(s.FigureTopElevation, 175.0); }},
        // A whole number written with an exponent is not read by its
        // leading digit: 1e300 would be a page of 1 m (142 pages of the
        // sample) or a ruler from 1 m.
        LineCase{"exponentsInWholeNumbers", "1e2,100,1e300,-5,1,0,1e300,0,12,1e300,0,t,2.0e1,0,1e9,0",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.DistanceScale, 200);
                     EXPECT_EQ(s.RulerTop, 0);
                     EXPECT_EQ(s.DistancePerPage, 80);
                     EXPECT_EQ(s.DepthPerPage, 40);
                     EXPECT_EQ(s.SplitTopsoil, 0);  // the preset every read begins with
                     EXPECT_EQ(s.SwedishOverMaxMode, 2);
                     EXPECT_DOUBLE_EQ(s.FigureTopElevation, 12.0);
                 },
                 {1, 3, 7, 10, 13, 15}},
        // A fraction is cut to its whole metres, as the leading digits give.
        LineCase{"fractionsAreCut", "100,100,12.7,-3.2,1,-2.5,60.9",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.RulerTop, 12);
                     EXPECT_EQ(s.RulerBottom, -3);
                     EXPECT_EQ(s.PageStartDistance, -2);
                     EXPECT_EQ(s.DistancePerPage, 60);
                 }},
        LineCase{"negativeOptionsKeepPresets", "100,100,0,-1,1,0,1,0,0,1,0,t,-1,-1,-1,-1,-1",
                 [](const SectionSettingsLine& s) {
                     EXPECT_EQ(s.SplitTopsoil, 0);
                     EXPECT_EQ(s.AlternationLines, 0);
                     EXPECT_EQ(s.SwedishOverMaxMode, -1);
                     EXPECT_EQ(s.SwedishInvalidMode, 1);
                     EXPECT_EQ(s.SoundingPlotPosition, 0);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectionSettingsLine, WrittenLineEndsWithTrailerAndQuotesATitleWithAComma) {
    TempDir dir;
    SectionSettingsLine s;
    s.RulerTitle = "T.P.,m";
    s.FigureTopElevation = 17;
    const auto path = dir.Path() / "Tmp0.tmp";
    ASSERT_TRUE(WriteSectionSettingsLine(s, path));
    EXPECT_EQ(ReadAll(path), "100,100,0,-10,1,0,0,0,17.00,0,0,\"T.P.,m\",0,0,2,1,0,  Ro5\r\n");
    SectionSettingsLine back;
    back.SwedishInvalidMode = 0;
    ASSERT_TRUE(ReadSectionSettingsLine(back, path));
    EXPECT_EQ(back.RulerTitle, "T.P.,m");
    EXPECT_EQ(back.SwedishOverMaxMode, 2);
    EXPECT_EQ(back.SwedishInvalidMode, 1);
    EXPECT_EQ(back.Text(), s.Text());
}

TEST(SectionSettingsLine, NumbersBeyondIntReadBackAsWritten) {
    SectionSettingsLine s;
    s.Apply("100,100,-10000000,10000000,1,-10000000,2147483647,0,-10000000,2147483647,0,t");
    SectionSettingsLine back;
    back.Apply(s.Text());
    EXPECT_EQ(back.Text(), s.Text());
}

TEST(SectionSystemSettings, NumbersBeyondIntLeaveRoomForTheDrawingsSums) {
    std::vector<std::string> lines(81, "");
    lines[0] = "500";
    lines[1] = "-2147483649";  // flag angle: a reversed flag turns it by 360 - angle
    lines[27] = "2147483647";  // ruler line width: the double ruler is one wider
    lines[46] = "-2147483649";  // top margin: the page's height less the margin
    lines[55] = "2147483647";  // pattern line width choice: the pen is one wider
    SectionSystemSettings s;
    s.ApplyFileLines(lines);
    EXPECT_GT(SectionPatternPenWidth(s), 1);
    EXPECT_LT(s.RulerLineWidth, INT_MAX);
    EXPECT_GT(s.FlagAngle, INT_MIN + 360);

    SectionSettingsLine line;
    FillPerPageValues(line, s, 210, 297);
    // A margin below the page widens it: more metres per page than no margin gives.
    EXPECT_GT(line.DepthPerPage, 100 * (297 - 10) / 1000);
}

TEST(SectionSettingsLine, MissingWorkFileOnlyPresetsTheOptions) {
    TempDir dir;
    SectionSettingsLine s = Current();
    s.SwedishOverMaxMode = 0;
    EXPECT_FALSE(ReadSectionSettingsLine(s, dir.Path() / "none.tmp"));
    EXPECT_EQ(s.DistanceScale, 200);
    EXPECT_EQ(s.SplitTopsoil, 0);
    EXPECT_EQ(s.SwedishOverMaxMode, 2);
}

}  // namespace
