// Texts at the break between two printed pages of a log: a boring whose
// colour, name, notes, samples, relative density and water level stand
// across the 27 m break of the shipped sheet, printed page by page as the
// print job prints it. Each page is a sheet of its own: no text is cut by
// a page's top or foot, and each stands whole on a page that shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/logtables.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

namespace fs = std::filesystem;

void Set(RecordTable& t, int row, std::initializer_list<const char*> fields) {
    int f = 1;
    for (const char* value : fields) t.At(row, f++) = value;
}

// The boring: 45 m in three layers, the second from 15 to 39 m, so that its
// name and its colour, written down their columns in the middle of the
// layer, stand on the break; a note, a sample with its number, method and
// depths, and a relative density around 27 m; a water level at 27.00 m.
void FillBoring(LogTables& tables) {
    RecordTable& layers = tables.LayerTable;
    // Boundary line (1), name leader (2), colour leader (32), boundary
    // texts (64), name shown (128).
    Set(layers, 1, {"15.00", "粘土", "", "灰", "", "", "227"});
    Set(layers, 2, {"39.00", "シルト質砂", "", "赤紫", "", "", "227"});
    Set(layers, 3, {"45.00", "砂礫", "", "暗青灰", "", "", "227"});
    RecordTable& notes = tables.ObservationTable;
    Set(notes, 1, {"20.00", "26.00", "", "細砂を挟む。", "1"});
    Set(notes, 2, {"26.60", "28.00", "", "含水大。\r\nシルト分増加。\r\n", "1"});
    Set(notes, 3, {"28.00", "31.00", "", "貝殻片を混入する。", "1"});
    RecordTable& samples = tables.SampleTable;
    Set(samples, 1, {"25.00", "25.45", "P-1", "D"});
    Set(samples, 2, {"26.85", "27.15", "P-2", "D"});
    Set(samples, 3, {"28.00", "28.45", "P-3", "D"});
    RecordTable& densities = tables.RelDensityTable;
    Set(densities, 1, {"15.00", "rd2", ""});
    Set(densities, 2, {"39.00", "rd3", ""});
    RecordTable& levels = tables.WaterLevelTable;
    Set(levels, 1, {"-27.00", "", "", "1"});
}

// A printed page of the boring, as the print job draws it at 600 dpi on A3.
struct PrintedPage {
    std::vector<DrawRecord> records;
    int top = 0;  // device rows of the page's top and foot depths
    int bottom = 0;
    double topDepth = 0;
    double footDepth = 0;
};

class BreakLog {
public:
    BreakLog() : setup_(KOLV_SHIPPED_DATA_DIR, sink_) {
        setup_.LoadSystemSetup(0);
        // A sample's bottom depth stands on its line (it hangs below it, by
        // the shipped setting, where the next sample is far).
        setup_.Settings.SampleDepthLabelPos = 0;
        ReadFormDefaults(fs::path(KOLV_SHIPPED_DATA_DIR) / "SyForm.ndx", tables_, sink_);
        FillBoring(tables_);
        InitialStyleReader reader;
        setup_.Geometry = ApplyDocumentDefaults(tables_, setup_.Paths(), reader, sink_);
        sheet_.Tables = &tables_;
        sheet_.Settings = &setup_.Settings;
        sheet_.Fonts = &setup_.Fonts;
        sheet_.Geometry = setup_.Geometry;
        sheet_.DeepestDepth = DeepestDataDepth(tables_);
        sheet_.SheetRightEdgeMm = 350;
        DeriveDepthPerPage(setup_.Settings, sheet_, PaperFromDevicePage(7016, 9921, 600, 600),
                           setup_.Geometry.TitleHeight, tables_.FreeNoteAreaHeight);
    }

    int DepthPerPage() const { return setup_.Settings.DepthPerPage; }

    PrintedPage Draw(int page) {
        RecordingDevice device(600, 600);
        DrawPrintedSheetPage(sheet_, device, page);
        PrintedPage p;
        p.records = device.Records();
        p.topDepth = sheet_.PageTop;
        p.footDepth = sheet_.PageBottom;
        p.top = sheet_.Transform.DepthToDevice(sheet_.PageTop);
        p.bottom = sheet_.Transform.DepthToDevice(sheet_.PageBottom);
        return p;
    }

private:
    RecordingSink sink_;
    SystemSetup setup_;
    LogTables tables_;
    SheetState sheet_;
};

// The cells of a page that its data area shows (that meet its rows).
std::vector<TextCell> ShownCells(const PrintedPage& page) {
    return CellsMeeting(page.records, page.top, page.bottom);
}

// The shown cells whose text starts with `text`.
std::vector<TextCell> Shown(const PrintedPage& page, const std::string& text) {
    std::vector<TextCell> found;
    for (const TextCell& c : ShownCells(page)) {
        if (c.text.rfind(text, 0) == 0) found.push_back(c);
    }
    return found;
}

class PageBreak : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BreakLog log;
        ASSERT_EQ(log.DepthPerPage(), 27);
        pages_ = {log.Draw(1), log.Draw(2)};
    }
    static const PrintedPage& Page(int k) { return pages_[k - 1]; }
    static std::vector<PrintedPage> pages_;
};

std::vector<PrintedPage> PageBreak::pages_;

// Whatever text a page's data area shows lies whole within it, a row of its
// cell aside.
TEST_F(PageBreak, NoTextIsCutByAPagesTopOrFoot) {
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const PrintedPage& page = Page(k);
        for (const TextCell& c : ShownCells(page)) {
            EXPECT_GE(c.top, page.top - 1) << c.text << " cut by the top";
            EXPECT_LE(c.bottom, page.bottom + 1) << c.text << " cut by the foot";
        }
    }
}

// A layer of 15 to 39 m writes its name and its colour on each page, whole
// in the part of the layer that page shows; the colour is written down its
// column, a character a line, and reads 赤紫 on both pages, not 赤 on one
// and 紫 on the other.
TEST_F(PageBreak, ALongLayersNameAndColourStandWholeOnBothPages) {
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const PrintedPage& page = Page(k);
        const std::vector<TextCell> red = Shown(page, "赤");
        const std::vector<TextCell> purple = Shown(page, "紫");
        ASSERT_EQ(red.size(), 1u);
        ASSERT_EQ(purple.size(), 1u);
        EXPECT_EQ(purple[0].x, red[0].x);
        EXPECT_EQ(purple[0].top, red[0].bottom) << "紫 right under 赤";
        EXPECT_EQ(Shown(page, "シルト質砂").size(), 1u);
    }
}

// The texts that stand on the break each stand whole on one page only: the
// lines of the note together, the sample's number at the foot of page 1,
// where most of it stood, its bottom depth 27.15 hanging below its line on
// page 2, the water level at 27.00 m at the foot of page 1.
TEST_F(PageBreak, TextsOnTheBreakStandWholeOnOnePage) {
    struct Case {
        const char* text;
        int page;
    };
    const Case cases[] = {
        {"含水大。", 1}, {"シルト分増加。", 1}, {"P-2", 1}, {"27.15", 2}, {"27.00", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shown(Page(c.page), c.text).size(), 1u);
        EXPECT_TRUE(Shown(Page(3 - c.page), c.text).empty());
    }
    // The two lines of the note stand one under the other.
    const TextCell first = Shown(Page(1), "含水大。").at(0);
    const TextCell second = Shown(Page(1), "シルト分増加。").at(0);
    EXPECT_EQ(second.x, first.x);
    EXPECT_GT(second.top, first.top);
    // The depth hangs from its line, on the page that holds the depth.
    const PrintedPage& page2 = Page(2);
    const int line = page2.top + (page2.bottom - page2.top) * 15 / 2700;
    EXPECT_NEAR(Shown(page2, "27.15").at(0).top, line, 1);
}

}  // namespace
