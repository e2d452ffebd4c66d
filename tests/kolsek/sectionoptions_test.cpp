#include "kolsek/core/sectionoptions.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionsetup.h"
#include "logstore/programfolder.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const PaperMm kA4Portrait{210, 297};

TEST(SectionPaper, StartPaperFollowsThePaperDefaultWhenItApplies) {
    struct Case {
        int apply, size, orientation, width, height;
    };
    for (const Case c : {Case{0, 0, 0, 210, 297}, Case{1, 0, 0, 297, 420}, Case{1, 0, 1, 420, 297},
                         Case{1, 1, 1, 297, 210}, Case{1, 1, 0, 210, 297}, Case{1, 2, 1, 210, 297},
                         Case{1, 0, 5, 210, 297}}) {
        SectionSystemSettings s;
        s.ApplyPaperAtStart = c.apply;
        s.PaperSize = c.size;
        s.PaperOrientation = c.orientation;
        const PaperMm paper = SectionStartPaperMm(s);
        EXPECT_EQ(paper.width, c.width) << c.apply << c.size << c.orientation;
        EXPECT_EQ(paper.height, c.height) << c.apply << c.size << c.orientation;
    }
}

TEST(SectionPaper, SpanPerPage) {
    // 297 mm high, 10 mm margin, 1:100: 27 m a page.
    EXPECT_EQ(SpanPerPage(100, 297, 10), 27);
}

TEST(ScaleStandardSettings, FollowTheDepthScaleAndTheLastDrawing) {
    SectionSystemSettings system;
    struct Case {
        int depthScale;
        double maxBottom;
        int expectScale, step, above, rulerBottom;
    };
    const Case cases[] = {{1000, 0.3, 100, 2, 5, -1},  {200, 12.6, 200, 5, 10, -13},
                          {450, 5.0, 450, 10, 50, -5}, {300, 5.0, 300, 10, 20, -5},
                          {79, 5.0, 100, 2, 5, -5},    {80, 5.0, 80, 1, 4, -5}};
    for (const Case& c : cases) {
        ScaleValues v;
        v.DepthScale = c.depthScale;
        v.DistanceScale = 300;
        v.DepthOverlap = 3;
        StandardScaleValues(v, 12.3, c.maxBottom, system, kA4Portrait);
        EXPECT_EQ(v.DepthScale, c.expectScale) << c.depthScale;
        EXPECT_EQ(v.RulerStep, c.step) << c.depthScale;
        EXPECT_EQ(v.RulerTop, 12) << c.depthScale;
        EXPECT_DOUBLE_EQ(v.FigureTopElevation, 12 + c.above) << c.depthScale;
        EXPECT_EQ(v.RulerBottom, c.rulerBottom) << c.depthScale;
        EXPECT_EQ(v.DepthPerPage, SpanPerPage(v.DepthScale, 297, system.TopMarginMm));
        EXPECT_EQ(v.DepthOverlap, 0);
        EXPECT_EQ(v.PageStartDistance, -5);  // distance scale 300
        EXPECT_EQ(v.DistancePerPage, SpanPerPage(300, 210, system.LeftMarginMm));
    }
}

TEST(ScaleCorrections, EachWithItsMessage) {
    SectionSystemSettings system;
    ScaleValues v;
    v.RulerTop = 10;
    v.RulerBottom = 20;
    v.RulerStep = 0;
    v.DistancePerPage = 500;  // at most 19 at 1:100 on 210 mm
    v.DistanceOverlap = 600;
    v.DepthPerPage = 5;
    v.DepthOverlap = 5;
    RecordingSink sink;
    EXPECT_TRUE(CorrectScaleValues(v, system, kA4Portrait, sink));
    EXPECT_EQ(v.RulerBottom, 0);
    EXPECT_EQ(v.RulerStep, 1);
    EXPECT_EQ(v.DistanceOverlap, 0);
    EXPECT_EQ(v.DepthOverlap, 0);
    EXPECT_EQ(v.DistancePerPage, 19);
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[0].id, 4016);
    EXPECT_EQ(sink.messages[1].id, 4016);
    EXPECT_EQ(sink.messages[2].text, "1ページの印刷距離は\n約 19 (m)です");

    sink.messages.clear();
    v.RulerStep = -5;
    v.DepthPerPage = 100;
    EXPECT_TRUE(CorrectScaleValues(v, system, kA4Portrait, sink));
    EXPECT_EQ(v.RulerStep, 5);  // a negative step only loses its sign
    EXPECT_EQ(v.DepthPerPage, 27);
    EXPECT_EQ(sink.messages.back().text, "1ページの印刷深度は\n約 27 (m)です");
    sink.messages.clear();
    EXPECT_FALSE(CorrectScaleValues(v, system, kA4Portrait, sink));
    EXPECT_TRUE(sink.messages.empty());
}

// Answers the dialog with the next of its steps; Cancel when none is left.
class ScriptedScaleDialog : public ScaleDialogRunner {
public:
    std::vector<std::function<void(ScaleValues&)>> steps;
    int runs = 0;
    bool Run(ScaleValues& values) override {
        if (runs >= static_cast<int>(steps.size())) return false;
        steps[runs++](values);
        return true;
    }
};

class ScaleCommand : public ::testing::Test {
protected:
    TempDir work;
    SectionState state;
    RecordingSink sink;
    void SetUp() override { state.Work = SectionWorkFiles::In(work.Path()); }
};

TEST_F(ScaleCommand, ACorrectedPassShowsTheDialogAgainWithTheCorrection) {
    ScriptedScaleDialog dialog;
    int shownDepth = 0;
    dialog.steps = {[](ScaleValues& v) { v.DepthPerPage = 100; },
                    [&](ScaleValues& v) { shownDepth = v.DepthPerPage; }};
    EXPECT_TRUE(RunScaleCommand(state, kA4Portrait, dialog, sink));
    EXPECT_EQ(dialog.runs, 2);
    EXPECT_EQ(shownDepth, 27);
    EXPECT_EQ(state.Line.DepthPerPage, 27);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(state.Work.Settings, lines));
    EXPECT_EQ(lines.front(), state.Line.Text());
}

TEST_F(ScaleCommand, CancelStillWritesAndElevenCorrectedPassesDoNot) {
    ScriptedScaleDialog cancel;
    EXPECT_FALSE(RunScaleCommand(state, kA4Portrait, cancel, sink));
    EXPECT_TRUE(fs::exists(state.Work.Settings));
    EXPECT_FALSE(state.Modified);

    fs::remove(state.Work.Settings);
    ScriptedScaleDialog stubborn;
    for (int i = 0; i < 12; ++i) stubborn.steps.push_back([](ScaleValues& v) { v.RulerStep = 0; });
    EXPECT_FALSE(RunScaleCommand(state, kA4Portrait, stubborn, sink));
    EXPECT_EQ(stubborn.runs, 11);
    EXPECT_FALSE(fs::exists(state.Work.Settings));
}

TEST(SectionHelp, LinesOrTheMissingFile) {
    TempDir dir;
    RecordingSink sink;
    const fs::path help = dir.Write("Helpsk.txt", "one\r\ntwo\r\n");
    EXPECT_EQ(ReadHelpLines(help, sink), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(ReadHelpLines(dir.Path() / "none.txt", sink).empty());
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

TEST(SectionPatternBitmaps, LookedForInTheEditorsPatternFolder) {
    TempDir dir;
    SectionPaths paths = SectionPaths::Build(dir.Path() / "Kolsek1", fs::path(KOLV_SHIPPED_DATA_DIR));
    EXPECT_FALSE(EditorPatternBitmapsFound(paths));
    fs::create_directories(paths.EditorPatternFolder);
    WriteFileAtomically(paths.EditorPatternFolder / "J1.bmp", "BM");
    EXPECT_TRUE(EditorPatternBitmapsFound(paths));
}

TEST(SectionSetupCommand, WritesTheLocationAndReadsTheNewFolder) {
    ScopedXdgFolders xdg;
    TempDir shipped;
    shipped.Write("Syssk.ndx", "x\r\n");
    RecordingSink sink;
    SectionSetup setup(shipped.Path(), fs::path(KOLV_SHIPPED_DATA_DIR), sink);
    SectionState state;
    setup.LoadSystemSetup(state, false);
    for (const char* bad : {"", "x", "relative/folder"}) {
        sink.messages.clear();
        EXPECT_FALSE(ApplySectionSetup(bad, setup, state, sink)) << bad;
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "パス名が異常です");
    }
    const fs::path folder = xdg.Dir().Path() / "mine";
    fs::create_directories(folder);
    sink.messages.clear();
    EXPECT_TRUE(ApplySectionSetup(folder.string(), setup, state, sink));
    EXPECT_EQ(state.Paths.ProgramFolder, folder);
    EXPECT_EQ(ReadPathPointer(PathPointerFile(kSectionDataFolder)), folder.string());
}

TEST(SectionSetupCommand, ALocationFileThatCannotBeWrittenKeepsTheOldOne) {
    ScopedXdgFolders xdg;
    TempDir shipped;
    shipped.Write("Syssk.ndx", "x\r\n");
    RecordingSink sink;
    SectionSetup setup(shipped.Path(), fs::path(KOLV_SHIPPED_DATA_DIR), sink);
    SectionState state;
    setup.LoadSystemSetup(state, false);
    const fs::path pointer = PathPointerFile(kSectionDataFolder);
    ASSERT_TRUE(WritePathPointer(pointer, xdg.Dir().Path() / "before"));
    const std::string old = ReadAll(pointer);
    const fs::path folder = xdg.Dir().Path() / "mine";
    fs::create_directories(folder);
    sink.messages.clear();
    EXPECT_TRUE(WithFileSizeLimit(4, [&] { return ApplySectionSetup(folder.string(), setup, state, sink); }));
    const std::vector<int> ids = sink.Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 4005);
    EXPECT_EQ(ReadAll(pointer), old);
    EXPECT_EQ(state.Paths.ProgramFolder, folder);  // this run goes on with the chosen folder
}

}  // namespace
