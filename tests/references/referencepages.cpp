/*
 * Draws the section and label pages into a RecordingDevice at kReferenceDpi and hands each page on
 * as a name and the text of its record. DrawReferenceGroup is the way in: it picks a group's
 * function, which sets up its program's state, draws page by page and calls the page callback at
 * once. Failures travel back in the error string, which success leaves untouched, so callers start
 * with an empty one; pages handed over before a failure stay handed over.
 */
#include "tests/references/referencepages.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelpainter.h"
#include "kolmark/core/labelsetup.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionoptions.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "tests/references/referencedraw.h"

namespace fs = std::filesystem;

namespace {

// --- the section program ----------------------------------------------------

// How a section's pages are drawn beyond its own settings.
struct SectionPageOptions {
    bool figures = false;  // the values beside every curve shown; curves and grids in colours
    bool bitmaps = false;  // the layers in pattern bitmaps
    bool others = false;   // every option at the other value (SetOtherSectionOptions)
    std::vector<int> pages;  // the pages drawn; empty: every page
};

// Every page of a section file on the paper its settings give, as the PDF
// job prints it.
void SectionFilePages(const fs::path& file, const std::string& prefix,
                      const SectionPageOptions& options, const PageOut& out, std::string& error) {
    RecordingSink sink;
    SectionSetup setup(KOLSEK_SHIPPED_DATA_DIR, KOLV_SHIPPED_DATA_DIR, sink);
    SectionState state;
    setup.LoadSystemSetup(state, false);
    // Set after LoadSystemSetup has run and before the paper and the print plan are worked out
    // from state.System.
    if (options.figures) {
        state.System.NValueTextPos = 1;
        state.System.RqdValueShown = 1;
        state.System.CoreLengthValueShown = 1;
        state.System.LugeonValueMode = 2;
        state.System.GridLineColor = "0xB0B0E0";
        state.System.NValueColor = "0x800000";
        state.System.RqdColor = "0x008000";
        state.System.CoreLengthColor = "0x000080";
        state.System.LugeonColor = "0x808000";
        state.System.SwedishColor = "0x800080";
    }
    // The object lives until the function returns, so the paths in state.Work outlast the last
    // page drawn.
    const auto work = WorkFolder::CreatePrivate();
    if (!work) {
        error = "no work folder";
        return;
    }
    state.Work = SectionWorkFiles::In(work->Path());
    if (!OpenSectionFile(file, state.Work, state, sink)) {
        error = "cannot open " + file.string();
        return;
    }
    ReadSectionSettingsLine(state.Line, state.Work.Settings);
    LoadSketchData(state, state.Work);
    // Comes after the settings line is read, because it sets fields of state.Line as well as of
    // state.System, and before the paper and the plan, which are taken from both.
    if (options.others) SetOtherSectionOptions(state);
    const PaperMm paper = SectionStartPaperMm(state.System);
    ApplyPaperMm(state, paper.width, paper.height);
    // The line is fitted to the paper before planning, so plan, drawing and the page size in the
    // record all rest on the same paper.
    state.Line = LineForPaper(state.Line, state.System, paper);
    const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
    SectionDrawContext context;
    context.Sink = &sink;
    // The pattern source and the loader are set together: StripeBitmap stands in for reading
    // bitmap files, so these pages need none on disk.
    if (options.bitmaps) {
        state.System.PatternSource = 3;
        context.LoadBitmap = StripeBitmap;
    }
    std::vector<int> pages = options.pages;
    // Pages count from 1. A list given in the options is taken as it stands, without a check
    // against plan.Pages().
    if (pages.empty()) {
        for (int page = 1; page <= plan.Pages(); ++page) pages.push_back(page);
    }
    for (const int page : pages) {
        // A new device for each page keeps the records of one page out of the next; state, plan
        // and context are shared by them all.
        RecordingDevice device(kReferenceDpi, kReferenceDpi);
        DrawPrintedSectionPage(device, state, plan, page, context);
        out(DrawnPage{prefix + StrPrintf("-p%02d.rec", page),
                      WritePageRecord(PageOfMm(paper.width, paper.height), device.Records())});
    }
}

void SampleSectionPages(const PageOut& out, std::string& error) {
    SectionFilePages(SourcePath("samples/sample.ksw"), "sample-section", {}, out, error);
}

void SectionFixturePages(const PageOut& out, std::string& error) {
    // Holds the fixture's logs and section file for all three runs below, so it has to outlive
    // them. Each run has its own prefix, which keeps their record names apart.
    const auto folder = WorkFolder::CreatePrivate();
    fs::path file;
    if (!folder) {
        error = "no folder for the section fixture";
    } else if (WriteSectionFixture(folder->Path(), file, error)) {
        SectionFilePages(file, "section-fixture", {.figures = true, .pages = {}}, out,
                         error);
        SectionFilePages(file, "section-fixture-bitmaps",
                         {.figures = true, .bitmaps = true, .pages = {1}}, out, error);
        // The first page (the first ruler, the pattern log between two
        // alternation logs) and the fourth (the second sample, both soundings
        // and the last ruler).
        SectionFilePages(file, "section-fixture-options",
                         {.others = true, .pages = {1, 4}}, out, error);
    }
}

// --- the label program --------------------------------------------------------

void LabelPages(const PageOut& out, std::string& error) {
    const struct {
        LabelKind kind;
        const char* name;
    } kinds[] = {{kJarLabels, "jar-labels"}, {kBoxLabels, "box-labels"}};
    for (const auto& k : kinds) {
        RecordingSink sink;
        LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
        LabelDocument document;
        const PageSizeMm paper{};  // the label job's page without a printer
        // Any result but kLabelJobPrinted ends the whole function, so neither the other kind nor
        // the label fixture is drawn after it.
        if (PrepareLabelJob(SourcePath("samples/sample.kvw"), k.kind, paper, setup, document, sink) !=
            kLabelJobPrinted) {
            error = std::string("cannot prepare the ") + k.name;
            return;
        }
        out(PrintedLabelPage(setup, document, k.kind, 1, sink, std::string(k.name) + "-p01.rec"));

        // The page as the window shows it, with the outline of the printer's
        // page, and a survey name of three lines.
        LabelDocument threeLines = document;
        // Both names are set because the loop draws jar labels in one round and box labels in the
        // other.
        threeLines.Jar.SurveyName = threeLines.Box.SurveyName =
            "〇〇地区地質調査業務\r\n（その２）\r\n令和６年度";
        RecordingDevice screen(kReferenceDpi, kReferenceDpi);
        LabelPaintState state;
        state.Setup = &setup;
        state.Document = &threeLines;
        state.Sink = &sink;
        state.Mode = k.kind;
        state.Page = PageSizeMm{210, 297};
        DrawLabelPage(screen, state);
        // The longer name gives these records a stem of their own, "jar-labels-on-screen" beside
        // "jar-labels", when the test looks for records no longer drawn.
        out(DrawnPage{std::string(k.name) + "-on-screen-p01.rec",
                      WritePageRecord(PageOfMm(210, 297), screen.Records())});
    }    LabelFixturePages(out, error);
}

}  // namespace

// The spacing is 2 to 6, from the length of the file name: 9 characters give 2 + 9 % 5 = 6, so row
// 0 is black at x = 0, 6 and 12 and row 1 at x = 5 and 11, one pixel further left. The file is
// never opened, so a path that does not exist gives an image too.
std::optional<DevImage> StripeBitmap(const fs::path& file) {
    const int spacing = 2 + static_cast<int>(file.filename().string().size() % 5);
    DevImage image{16, 16, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.pixels.push_back((x + y) % spacing == 0 ? 0xff000000u : 0xffffffffu);
        }
    }
    return image;
}

// Rounds to the nearest pixel instead of cutting off: 210 mm is 4960.6 pixels at 600 dpi and
// becomes 4961, 297 mm is 7015.7 and becomes 7016.
int MmToPixels(double mm) { return static_cast<int>(std::lround(mm / 25.4 * kReferenceDpi)); }

PageRecordHeader PageOfMm(double widthMm, double heightMm) {
    return PageRecordHeader{MmToPixels(widthMm), MmToPixels(heightMm), kReferenceDpi};
}

// An absolute argument would replace the source folder, as the path operator / does, so only
// relative paths belong here.
fs::path SourcePath(const char* relative) { return fs::path(KOLV_SOURCE_DIR) / relative; }


// The test suite builds its test names from these by dropping the blanks ("sample log" becomes
// "samplelog"), so they must stay distinct and hold only letters, digits and blanks.
const char* ReferenceGroupName(ReferenceGroup group) {
    switch (group) {
        case ReferenceGroup::SampleLog: return "sample log";
        case ReferenceGroup::ColumnsLog: return "columns log at its bounds";
        case ReferenceGroup::RecordColumns: return "record columns log";
        case ReferenceGroup::ShippedStyles: return "shipped styles";
        case ReferenceGroup::ExchangeFiles: return "exchange files";
        case ReferenceGroup::SampleSection: return "sample section";
        case ReferenceGroup::SectionFixture: return "section fixture";
        case ReferenceGroup::Labels: return "labels";
    }
    return "";
}

// A value outside the enum draws nothing and sets no error; the test notices that by its count of
// pages.
void DrawReferenceGroup(ReferenceGroup group, const std::function<void(const DrawnPage&)>& page,
                        std::string& error) {
    switch (group) {
        case ReferenceGroup::SampleLog: SampleLogPages(page, error); break;
        case ReferenceGroup::ColumnsLog: ColumnsLogPages(page, error); break;
        case ReferenceGroup::RecordColumns: RecordColumnsPages(page, error); break;
        case ReferenceGroup::ShippedStyles: ShippedStylePages(page, error); break;
        case ReferenceGroup::ExchangeFiles: ExchangePages(page, error); break;
        case ReferenceGroup::SampleSection: SampleSectionPages(page, error); break;
        case ReferenceGroup::SectionFixture: SectionFixturePages(page, error); break;
        case ReferenceGroup::Labels: LabelPages(page, error); break;
    }
}

std::string ReferenceFolder() { return SourcePath("tests/references/pages").string(); }
