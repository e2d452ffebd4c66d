// The pages of a long boring lay out once what they share and keep it (the
// observation notes, the texts that follow each other down their columns),
// and hand the device only what can show on them. Neither changes a page: a
// page is drawn alike whatever pages were drawn before it, and on a device
// that leaves out what its clip hides it leaves out nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/pagerecord.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/textreach.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"
#include "samples/samplelog.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 600;

// The sample boring made 175 m long: its layers repeated, 2.7 m each, with
// their notes and tests, the notes of one layer run on for 150 lines over
// more than a page, colours longer than their layers, which push each other
// down their column, and last two long layers, the second across the foot
// at 162 m with its name and colour on both pages. Its texts lie near and
// far from every page, cross the pages' feet, and chain from the top of the
// log; a test's point stands just below the foot at 27 m.
void FillLongBoring(LogTables& t) {
    FillSampleLog(t);
    const LogTables sample = t;
    RepeatSampleLayers(sample, t, 50, 2.7);
    const char* const colours[] = {"暗オリーブ灰色～暗褐灰色", "灰", "黄褐色～明褐灰色",
                                   "暗青灰色"};
    for (int r = 1; r <= 50; ++r) t.LayerTable.At(r, 4) = colours[r % 4];
    for (int r = 51; r <= 52; ++r) {
        for (int f = 1; f <= 11; ++f) t.LayerTable.At(r, f) = t.LayerTable.At(r - 2, f);
    }
    t.LayerTable.At(51, 1) = "150.00";
    t.LayerTable.At(52, 1) = "175.00";
    t.LayerTable.At(52, 4) = "灰";
    t.NValueTable.At(10, 1) = "26.90";
    std::string note;
    for (int k = 1; k <= 150; ++k) note += FormatInt(k) + " 細砂を不規則に挟む。\r\n";
    t.ObservationTable.At(20, 4) = note;
    t.TitleItems[37] = "175.00";
}

// A recording of a device that leaves out what its clip hides, as a
// printer's or a PDF's painter does.
class LeavingOutRecording : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    bool LeavesOutWhatTheClipHides() const override { return true; }
};

// The boring with the settings and masters of the shipped data folder, on
// A3 portrait at 600 dpi, as the print job prints it.
class LongBoring {
public:
    LongBoring() : setup_(KOLV_SHIPPED_DATA_DIR, sink_) {
        setup_.LoadSystemSetup(0);
        ReadFormDefaults(fs::path(KOLV_SHIPPED_DATA_DIR) / "SyForm.ndx", tables_, sink_);
        FillLongBoring(tables_);
        SetUpPrintedSheet(sheet_, setup_, tables_, sink_, kDpi);
    }

    int Pages() {
        RecordingDevice device(kDpi, kDpi);
        return CountPrintedPages(sheet_, device);
    }

    std::vector<DrawRecord> Records(int page, bool leavingOut = false) {
        std::unique_ptr<RecordingDevice> device =
            leavingOut ? std::make_unique<LeavingOutRecording>(kDpi, kDpi)
                       : std::make_unique<RecordingDevice>(kDpi, kDpi);
        DrawPrintedSheetPage(sheet_, *device, page);
        return device->Records();
    }
    std::string Draw(int page) { return WritePageRecord({}, Records(page)); }

private:
    RecordingSink sink_;
    SystemSetup setup_;
    LogTables tables_;
    SheetState sheet_;
};

// A page depends on no page drawn before it: drawn after all the pages
// above it, after all the pages below it, or first of all by a state that
// never drew another page, it is the same page.
TEST(KeptLayouts, APageIsDrawnAlikeWhateverPagesWereDrawnBeforeIt) {
    LongBoring downwards;
    const int pages = downwards.Pages();
    ASSERT_GE(pages, 6);
    std::vector<std::string> drawn;
    for (int page = 1; page <= pages; ++page) drawn.push_back(downwards.Draw(page));

    LongBoring upwards;
    ASSERT_EQ(upwards.Pages(), pages);
    for (int page = pages; page >= 1; --page) {
        EXPECT_EQ(upwards.Draw(page), drawn[page - 1]) << "page " << page << " after those below";
    }
    for (int page = 1; page <= pages; ++page) {
        LongBoring alone;
        ASSERT_EQ(alone.Pages(), pages);
        EXPECT_EQ(alone.Draw(page), drawn[page - 1]) << "page " << page << " drawn alone";
    }
}

// The device rows from `top` up to `bottom` that a record may mark: a
// text's cell by its alignment (a line of the recording's font is as high
// as the font, a fifth of it below the baseline), each line of a text in a
// rectangle, a line's or a shape's points and box with its pen's width and
// two rows more, as the devices test what their clip hides. False for a
// turned text, whose cell runs along its turn.
bool RowsOf(const DrawRecord& r, int& top, int& bottom) {
    const int h = r.font.height == 0 ? 16 : std::abs(r.font.height);
    switch (r.kind) {
        case RecordKind::Text: {
            if (r.font.escapement % 3600 != 0) return false;
            const int y = r.points[0].y;
            const int vertical = r.align & kAlignBaseline;
            top = vertical == kAlignBaseline ? y - (h - h / 5) : vertical == kAlignBottom ? y - h : y;
            bottom = top + h;
            return true;
        }
        case RecordKind::TextInRect:
            if (r.font.escapement % 3600 != 0 || r.lines.empty()) return false;
            top = r.lines.front().y;
            bottom = r.lines.back().y + h;
            return true;
        case RecordKind::Clip:
        case RecordKind::ResetClip:
            return false;
        default: {
            std::vector<int> ys;
            for (const DevPoint& p : r.points) ys.push_back(p.y);
            if (ys.empty()) ys = {r.rect.top, r.rect.bottom};
            const int margin = r.pen.width + 2;
            top = *std::min_element(ys.begin(), ys.end()) - margin;
            bottom = *std::max_element(ys.begin(), ys.end()) + margin;
            return true;
        }
    }
}

// On a device that leaves out what its clip hides, each page hands it every
// record it hands a recording, in the same order, but for records that lie
// wholly above or below the clip in force; and a page in the middle of the
// boring does leave such records out.
TEST(KeptLayouts, APageLeavesOutOnlyWhatItsClipHides) {
    LongBoring boring;
    const int pages = boring.Pages();
    ASSERT_GE(pages, 6);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::vector<DrawRecord> all = boring.Records(page);
        const std::vector<DrawRecord> handed = boring.Records(page, true);
        size_t next = 0;
        size_t leftOut = 0;
        bool clipped = false;
        DevRect clip;
        for (const DrawRecord& r : all) {
            if (next < handed.size() && PageRecordLine(handed[next]) == PageRecordLine(r)) {
                ++next;
            } else {
                int top = 0;
                int bottom = 0;
                const bool hidden =
                    clipped && RowsOf(r, top, bottom) && (bottom <= clip.top || top >= clip.bottom);
                EXPECT_TRUE(hidden) << "left out though the clip may show it: "
                                    << PageRecordLine(r);
                ++leftOut;
            }
            if (r.kind == RecordKind::Clip) {
                clipped = true;
                clip = r.rect;
            }
            if (r.kind == RecordKind::ResetClip) clipped = false;
        }
        EXPECT_EQ(next, handed.size()) << "handed what a recording is not";
        if (page == pages / 2) {
            EXPECT_GT(leftOut, 0u);
        }
    }
}

}  // namespace
