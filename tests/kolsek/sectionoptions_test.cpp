/*
 * Checks the values behind a section drawing: start paper, standard scales, limits, corrections,
 * the scale command, help lines, pattern bitmaps and the data folder's location. The scale values
 * are tested in layers: StandardScaleValues derives them, CheckScaleLimits refuses a field,
 * CorrectScaleValues rewrites what does not fit, and RunScaleCommand joins a dialog and the
 * corrections in a loop. A scripted dialog plays the user, and a RecordingSink keeps the messages
 * in order, so it is cleared wherever a later step counts from zero. Files are written to
 * temporary folders, and the scale command's results are read back from its state and settings
 * file.
 */
#include "kolsek/core/sectionoptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionruler.h"
#include "kolsek/core/sectionsetup.h"
#include "logstore/programfolder.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const PaperMm kA4Portrait{210, 297};

// The paper settings count only while ApplyPaperAtStart is set, and only as a valid pair. Size 0
// with orientation 1 gives 420 x 297, but an unknown size (2) or orientation (5) drops both
// settings and gives 210 x 297: the last case does not keep the 297 x 420 of its size 0.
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

// The margin comes off both ends and the rest is cut to whole metres: 297 - 2 x 10 = 277 mm, which
// at 1:100 is 27.7 m, so 27.
TEST(SectionPaper, SpanPerPage) {
    // 297 mm high, 10 mm margin, 1:100: 27 m a page.
    EXPECT_EQ(SpanPerPage(100, 297, 10), 27);
}

// The ruler's top is the highest ground rounded down (12.3 to 12). Its bottom comes from a drawing
// depth that counts downwards, so it is rounded away from zero and its sign turned: 0.3 gives -1,
// 12.6 gives -13.
TEST(ScaleStandardSettings, FollowTheDepthScaleAndTheLastDrawing) {
    SectionSystemSettings system;
    struct Case {
        int depthScale;
        double maxBottom;
        // Here `above` is how many metres the figure's top stands over the ruler's top; it grows
        // with the scale, from 4 m at 1:80 to 50 m at 1:450.
        int expectScale, step, above, rulerBottom;
    };
    // Depth scales 1000 and 79 fall outside the accepted range and become 100, with the step and
    // height of 100; 80 is the lowest one kept. A scale between the usual ones, such as 450, is
    // kept as it is.
    const Case cases[] = {{1000, 0.3, 100, 2, 5, -1},  {200, 12.6, 200, 5, 10, -13},
                          {450, 5.0, 450, 10, 50, -5}, {300, 5.0, 300, 10, 20, -5},
                          {79, 5.0, 100, 2, 5, -5},    {80, 5.0, 80, 1, 4, -5}};
    for (const Case& c : cases) {
        ScaleValues v;
        v.DepthScale = c.depthScale;
        v.DistanceScale = 300;
        // Not zero beforehand, so that the 0 expected below shows a reset and not a value left
        // alone.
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

// The return value says whether anything was changed. The three passes run on the same values,
// each starting from what the one before left.
TEST(ScaleCorrections, EachWithItsMessage) {
    SectionSystemSettings system;
    ScaleValues v;
    v.RulerTop = 10;
    v.RulerBottom = 20;
    v.RulerStep = 0;
    v.DistancePerPage = 500;  // at most 19 at 1:100 on 210 mm
    // An overlap has to be smaller than its page: 600 against 500 and, below, 5 against 5 are both
    // set to 0.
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
    // Five fields were changed but three messages came, so some corrections are made without a
    // word.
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
    // Corrected values pass unchanged and without a message. The scale command depends on this: a
    // pass that still reported a change would bring the dialog up again.
    EXPECT_FALSE(CorrectScaleValues(v, system, kA4Portrait, sink));
    EXPECT_TRUE(sink.messages.empty());
}

// The scale dialog's OK takes no value outside its field's limits and no
// text that is no number (a minus typed, letters, 27000 for 270): the first
// such field in the dialog's order is named with its limits, and the dialog
// stays open. Each limit on both of its sides.
TEST(ScaleLimits, RefuseAValueOutsideItsFieldOrNoNumber) {
    namespace id = sectionscaleid;
    using Set = std::function<void(ScaleValues&)>;
    // Every field at the edge it is held to: taken.
    const Set lowEdges = [](ScaleValues& v) {
        // The values are given by position, so they follow the member order of ScaleValues: both
        // scales, ruler top, bottom and step, figure top, depth per page and overlap, then page
        // start, distance per page and overlap. Reordering the members would move each limit to
        // another field.
        v = ScaleValues{20, 20, -1000, -1000, 1, -2000.0, 1, 0, -100, 1, 0};
    };
    // Ruler top equals bottom here, and the depth overlap equals its page, yet this is taken: the
    // limits look at each field alone, and how fields relate is left to CorrectScaleValues. The
    // depth span passes too, as 277 mm at 1:2000 is 554 m.
    const Set highEdges = [](ScaleValues& v) {
        v = ScaleValues{2000, 2000, 4000, 4000, 100, 4000.0, 1000, 1000, 10000, 10000, 1000};
    };
    const struct {
        const char* name;
        Set set;
        int control;  // 0: taken
        int message;
        const char* low;
        // The limits as the message shows them, without decimals even for the real-valued
        // elevation; both are empty when the values are taken.
        const char* high;
    } cases[] = {
        {"the sample's values", [](ScaleValues&) {}, 0, 0, "", ""},
        {"every field at its lower edge", lowEdges, 0, 0, "", ""},
        {"every field at its upper edge", highEdges, 0, 0, "", ""},
        {"distance scale 19", [](ScaleValues& v) { v.DistanceScale = 19; }, id::kDistanceScale,
         kMessageIntRange, "20", "2000"},
        {"distance scale 27000", [](ScaleValues& v) { v.DistanceScale = 27000; },
         id::kDistanceScale, kMessageIntRange, "20", "2000"},
        {"depth scale letters", [](ScaleValues& v) { v.DepthScale = kNotANumber; }, id::kDepthScale,
         kMessageIntRange, "20", "2000"},
        {"depth scale 2001", [](ScaleValues& v) { v.DepthScale = 2001; }, id::kDepthScale,
         kMessageIntRange, "20", "2000"},
        {"ruler top 4001", [](ScaleValues& v) { v.RulerTop = 4001; }, id::kRulerTop,
         kMessageIntRange, "-1000", "4000"},
        {"ruler top 512000", [](ScaleValues& v) { v.RulerTop = 512000; }, id::kRulerTop,
         kMessageIntRange, "-1000", "4000"},
        {"ruler bottom -1001", [](ScaleValues& v) { v.RulerBottom = -1001; }, id::kRulerBottom,
         kMessageIntRange, "-1000", "4000"},
        {"ruler step 0", [](ScaleValues& v) { v.RulerStep = 0; }, id::kRulerStep, kMessageIntRange,
         "1", "100"},
        {"ruler step 101", [](ScaleValues& v) { v.RulerStep = 101; }, id::kRulerStep,
         kMessageIntRange, "1", "100"},
        {"top elevation 4000.01", [](ScaleValues& v) { v.FigureTopElevation = 4000.01; },
         id::kFigureTop, kMessageRealRange, "-2000", "4000"},
        {"top elevation no number", [](ScaleValues& v) { v.FigureTopElevation = std::nan(""); },
         id::kFigureTop, kMessageRealRange, "-2000", "4000"},
        {"depth per page 0", [](ScaleValues& v) { v.DepthPerPage = 0; }, id::kDepthPerPage,
         kMessageIntRange, "1", "1000"},
        {"depth overlap -5 (its minus typed)", [](ScaleValues& v) { v.DepthOverlap = -5; },
         id::kDepthOverlap, kMessageIntRange, "0", "1000"},
        {"left-end distance -101", [](ScaleValues& v) { v.PageStartDistance = -101; },
         id::kPageStart, kMessageIntRange, "-100", "10000"},
        {"left-end distance 10001", [](ScaleValues& v) { v.PageStartDistance = 10001; },
         id::kPageStart, kMessageIntRange, "-100", "10000"},
        {"distance per page 10001", [](ScaleValues& v) { v.DistancePerPage = 10001; },
         id::kDistancePerPage, kMessageIntRange, "1", "10000"},
        {"distance overlap 1001", [](ScaleValues& v) { v.DistanceOverlap = 1001; },
         id::kDistanceOverlap, kMessageIntRange, "0", "1000"},
        {"two refused: the first in the dialog's order",
         [](ScaleValues& v) {
             // Set in the reverse of the dialog's order, so the answer cannot come from the order
             // of the edits.
             v.DistanceOverlap = -1;
             v.RulerStep = 0;
         },
         id::kRulerStep, kMessageIntRange, "1", "100"},
    };
    SectionSettingsLine sample;
    // The settings line has its own field order, unlike ScaleValues: after the ruler's 512, 0 and
    // 1 come page start -2, distance per page 19 and overlap 0, figure top 517.00, then depth per
    // page 27 and overlap 0.
    sample.Apply("100,100,512,0,1,-2,19,0,517.00,27,0,,0,0,2,1,0,  Ro5");
    const SectionSystemSettings system;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the sample, whose values are all within limits, so a refusal
        // can only come from the case's own edit.
        ScaleValues v = ScaleValues::From(sample);
        c.set(v);
        const RangeRefusal r = CheckScaleLimits(v, system, kA4Portrait);
        EXPECT_EQ(r.controlId, c.control);
        EXPECT_EQ(r.messageId, c.message);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
    }
    // The depth that fits the paper at the depth scale is held to 1 to
    // 1000 m: at 1:20, 60 mm of paper with its 10 mm margin hold none.
    ScaleValues v = ScaleValues::From(sample);
    // With the margin off both ends, 60 mm leaves 40 mm, 0.8 m at 1:20, cut to 0 and refused; 70
    // mm leaves 50 mm, exactly 1 m, and is taken. The typed depth per page stays at 27, so the
    // refusal names the span and not that field.
    v.DepthScale = 20;
    EXPECT_EQ(CheckScaleLimits(v, system, PaperMm{210, 60}).controlId, id::kDepthSpan);
    EXPECT_EQ(CheckScaleLimits(v, system, PaperMm{210, 70}).controlId, 0);
}

// Answers the dialog with the next of its steps; Cancel when none is left.
class ScriptedScaleDialog : public ScaleDialogRunner {
public:
    std::vector<std::function<void(ScaleValues&)>> steps;
    int runs = 0;
    bool Run(ScaleValues& values) override {
        // Returns before counting, so `runs` holds the number of OKs and leaves out the final
        // Cancel.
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
    // The work files lie in the test's own folder, so whether the settings file exists depends on
    // this test alone.
    void SetUp() override { state.Work = SectionWorkFiles::In(work.Path()); }
};

TEST_F(ScaleCommand, ACorrectedPassShowsTheDialogAgainWithTheCorrection) {
    ScriptedScaleDialog dialog;
    int shownDepth = 0;
    // The first OK asks for 100 m, which A4 at 1:100 cuts to 27. The second changes nothing and
    // only notes what it was shown; as nothing is left to correct, the command ends and writes the
    // settings.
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

    // Removed so that the last check can tell whether the second command wrote the file.
    fs::remove(state.Work.Settings);
    ScriptedScaleDialog stubborn;
    // Each pass sets the step back to 0 after its correction to 1, so the loop would not settle.
    // Twelve steps are one more than the command runs: it stops after 11 by its own limit, not
    // because the script ran out, which would count as Cancel and write the file.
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
    // One id for two reads: the file that exists adds no message.
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

TEST(SectionPatternBitmaps, LookedForInTheEditorsPatternFolder) {
    TempDir dir;
    SectionPaths paths = SectionPaths::Build(dir.Path() / "Kolsek1", fs::path(KOLV_SHIPPED_DATA_DIR));
    EXPECT_FALSE(EditorPatternBitmapsFound(paths));
    fs::create_directories(paths.EditorPatternFolder);
    // Two bytes are no complete picture, so the search goes by the file being there and not by
    // reading an image from it.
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
    // None of these is an absolute path. Each is refused with exactly one message, hence the
    // clearing at every turn.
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
    // An earlier location is needed first, to show that a failed write leaves the old file whole
    // and not emptied or cut short.
    ASSERT_TRUE(WritePathPointer(pointer, xdg.Dir().Path() / "before"));
    const std::string old = ReadAll(pointer);
    const fs::path folder = xdg.Dir().Path() / "mine";
    fs::create_directories(folder);
    sink.messages.clear();
    // The folder's path is longer than 4 bytes, so the location file cannot be written in full.
    // The setup still succeeds, because the chosen folder itself is usable.
    EXPECT_TRUE(WithFileSizeLimit(4, [&] { return ApplySectionSetup(folder.string(), setup, state, sink); }));
    const std::vector<int> ids = sink.Ids();
    ASSERT_FALSE(ids.empty());
    // Only the first message is fixed, so others may follow it.
    EXPECT_EQ(ids.front(), 4005);
    EXPECT_EQ(ReadAll(pointer), old);
    EXPECT_EQ(state.Paths.ProgramFolder, folder);  // this run goes on with the chosen folder
}

// A ruler typed in the dialog whose 201 ticks stop above the borings is
// taken, and told: here 3000 m for 300 m over the sample's borings at 512 m
// and below. The sample's own ruler, which runs past 201 ticks below them,
// is not.
TEST_F(ScaleCommand, ARulerWhoseTicksStopAboveTheBoringsIsTold) {
    state.Line.Apply("100,100,512,0,1,-2,19,0,517.00,27,0,,0,0,2,1,0,  Ro5");
    state.Borings.At(1, 1) = "10.00";
    state.Borings.At(1, 2) = "sample.kvw";
    // Ground at 512.35 m and a depth of 30.00 m put the boring's foot at 482.35 m. The sample's
    // ruler starts at 512 m with 1 m steps, so its 201st tick is at 312 m, below that foot, and
    // nothing is told.
    state.Borings.At(1, 7) = "512.35";
    state.Borings.At(1, 8) = "30.00";
    ScriptedScaleDialog sample;
    sample.steps = {[](ScaleValues&) {}};
    EXPECT_TRUE(RunScaleCommand(state, kA4Portrait, sample, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{});

    ScriptedScaleDialog typed;
    // 3000 is within the ruler's limit of 4000, so it is kept as typed. 201 ticks of 1 m end at
    // 2800 m, far above the boring's 512.35 m.
    typed.steps = {[](ScaleValues& v) { v.RulerTop = 3000; }};
    EXPECT_TRUE(RunScaleCommand(state, kA4Portrait, typed, sink));
    EXPECT_EQ(state.Line.RulerTop, 3000);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRulerStopsAboveBorings});
    EXPECT_EQ(sink.messages[0].argument,
              "標尺 3000 m から 0 m まで 1 m きざみ: 目盛りと標高線は 2800 m まで "
              "(柱状図は 512.35 m から 482.35 m)");
}

// Pages of another depth may leave other rows of the logs out: B-1's last
// layer typed 300.00 for 30.00 lies within ten pages of 40 m of the rest,
// where the section was set up for A3 (and is told as running far below the
// boring's depth), and beyond ten of the 27 m that A4 holds, to which the
// dialog lowers the pages. Taken, it is told as the open tells it; a change
// that leaves the pages as deep tells nothing.
TEST_F(ScaleCommand, PagesOfAnotherDepthTellTheRowsTheyLeaveOut) {
    std::string section;
    ASSERT_TRUE(ReadFileBytes(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw", section));
    // The first edit gives the section pages 40 m deep, the second moves the layer. The line break
    // before 30.00 ties the match to the start of a row, and the first match is B-1's.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"517.00,27,", "517.00,40,"},
                                   {"\r\n30.00,", "\r\n300.00,"}}) {
        const size_t at = section.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        section.replace(at, from.size(), to);
    }
    const fs::path path = work.Write("a3.ksw", section);
    ASSERT_TRUE(OpenSectionFile(path, state.Work, state, sink));
    // Opening keeps the file's own page depth; only the scale command below fits it to A4.
    ASSERT_EQ(state.Line.DepthPerPage, 40);
    // Drawn, the log reaching far below the boring's depth.
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageDepthsShortOfLogs});
    sink.messages.clear();

    // OK as shown, then as corrected to the paper.
    ScriptedScaleDialog lowered;
    // Two OKs are needed: the first is corrected from 40 to 27 m and shown again, the second is
    // taken. That gives the correction's message first and the row's after it.
    lowered.steps = {[](ScaleValues&) {}, [](ScaleValues&) {}};
    EXPECT_TRUE(RunScaleCommand(state, kA4Portrait, lowered, sink));
    EXPECT_EQ(state.Line.DepthPerPage, 27);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].id, kMessageRowsOnNoPage);
    // The other rows reach 29.15 m. Ten pages of 40 m go on to 429.15 m and include 300.00; ten of
    // 27 m end at 299.15 m and leave it out.
    EXPECT_EQ(sink.messages[1].argument,
              "柱状図 1 行目 「B-1」 地質 色調 12 行目 (300.00) ほかの行の最深 29.15 m");

    sink.messages.clear();
    ScriptedScaleDialog ruler;
    // The row is still left out, but the pages stay 27 m deep, so it is not told a second time.
    ruler.steps = {[](ScaleValues& v) { v.RulerStep = 2; }};
    EXPECT_TRUE(RunScaleCommand(state, kA4Portrait, ruler, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{});
}

}  // namespace
