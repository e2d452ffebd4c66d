/*
 * Builds sheets for the drawing tests and turns what was drawn into things a test can check. A
 * sheet comes either from the document defaults and a paper size, or from the fixture with its
 * fixed scale and only the columns a test adds. The fixture's sheet state points at the fixture's
 * own tables, settings, fonts and recording device, so columns are added and the page set before
 * painting. The helpers then read the records back as texts, lines or text cells, and a separate
 * pair compares a whole drawing with one cut to a window.
 */
#include "tests/kolv/sheet/sheettestutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/sheetlayout.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"

// The defaults are applied first because they fill the tables and give the geometry that the later
// steps read. The sheet keeps pointers to the tables, settings and fonts, so `tables` and `setup`
// must outlive it, while the geometry is a copy.
void SetUpPrintedSheet(SheetState& sheet, SystemSetup& setup, LogTables& tables, MessageSink& sink,
                       int dpi, int paperWidthMm, int paperHeightMm) {
    InitialStyleReader reader;
    setup.Geometry = ApplyDocumentDefaults(tables, setup.Paths(), reader, sink);
    sheet.Tables = &tables;
    sheet.Settings = &setup.Settings;
    sheet.Fonts = &setup.Fonts;
    sheet.Geometry = setup.Geometry;
    SetDeepestDepths(sheet, tables, setup.Settings);
    sheet.SheetRightEdgeMm = 350;
    DeriveDepthPerPage(setup.Settings, sheet,
                       PaperFromDevicePage(static_cast<int>(std::lround(dpi * paperWidthMm / 25.4)),
                                           static_cast<int>(std::lround(dpi * paperHeightMm / 25.4)),
                                           dpi, dpi),
                       setup.Geometry.TitleHeight, tables.FreeNoteAreaHeight);
}

SheetFixture::SheetFixture() {
    settings.SetDefaultSettings();
    settings.DepthPerPage = 20;
    settings.PageOverlap = 0;
    for (int slot = 1; slot <= 8; ++slot) fonts[slot].Size = 10.0;
    s.Device = &device;
    s.Tables = &tables;
    s.Settings = &settings;
    s.Fonts = &fonts;
    s.Geometry = TitleBlockGeometry{11.0, -8.0, -4.3, -4.0};
    WorldTransform& wt = s.Transform;
    wt.LeftMm = 0;
    wt.TopMm = 0;
    wt.PxPerMmX = 10;
    wt.PxPerMmY = 10;
    wt.HorizontalFactor = 10;
    wt.VerticalFactor = 100;
    wt.HeadingHeight = 0;
    wt.DepthOrigin = 0;
    // This is the state without columns: one edge, the left one. AddColumn lays out from here.
    s.ColumnEdgeX[1] = 5.0;
    s.ColumnEdgeCount = 1;
    s.CharWidth = 2.0;
    s.CharHeight = 0.3;
    // The pages reach far below any page a test draws, so each has a page
    // after it; a test of the last page says where the pages end.
    s.PagedDepth = 1000;
    // Comes last because the page bottom is worked out from DepthPerPage, here 0 + 20.
    SetPage(0);
}

// Appends a style row and lays out the whole style again, so earlier columns keep their edges.
// Rows count from 1, and a row written straight into the table is not counted, so a later call can
// overwrite it.
int SheetFixture::AddColumn(int code, double width, int placement) {
    const int row = ++rows_;
    RecordTable& style = tables.DisplayItemTable;
    style.At(row, 1) = FormatInt(code) + " item";
    style.At(row, 2) = StrPrintf("%g", width);
    style.At(row, 20) = FormatInt(placement);
    // There is one edge more than there are columns: widths 10 and 30 give edges 5, 15 and 45, a
    // count of 3.
    s.ColumnEdgeCount = LayoutColumnPositions(style, s.ColumnEdgeX) + 1;
    // Looked up after every added column; the row stays 0 until a column with that code exists.
    s.DepthRow = FindDisplayItem(style, 1003);
    s.ElevationRow = FindDisplayItem(style, 1002);
    return row;
}

// Shifts the depth origin so that `top` falls at the start of the page: SetPage(20) shows 20 to 40
// with an origin of -20. Call it again after changing DepthPerPage, as the bottom is not updated
// by itself.
void SheetFixture::SetPage(double top) {
    s.PageTop = top;
    s.PageBottom = top + settings.DepthPerPage;
    s.Transform.DepthOrigin = -top;
}

std::vector<DrawRecord> SheetFixture::TextRecords() const {
    std::vector<DrawRecord> texts;
    for (const DrawRecord& r : device.Records()) {
        if (r.kind == RecordKind::Text || r.kind == RecordKind::TextInRect) texts.push_back(r);
    }
    return texts;
}

std::vector<std::string> SheetFixture::Texts() const {
    std::vector<std::string> texts;
    for (const DrawRecord& r : TextRecords()) texts.push_back(r.text);
    return texts;
}

// Matches the complete text of a record, not a part of it, and gives the first in drawing order or
// null. The result points at the record rather than a copy.
const DrawRecord* SheetFixture::FindText(std::string_view text) const {
    for (const DrawRecord& r : device.Records()) {
        if ((r.kind == RecordKind::Text || r.kind == RecordKind::TextInRect) && r.text == text) {
            return &r;
        }
    }
    return nullptr;
}

// Counts a line drawn in either direction, but only with exactly these ends; a longer line
// covering the same stretch does not count.
int SheetFixture::CountLines(int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (const DrawRecord& r : Lines()) {
        const DevPoint a = r.points[0];
        const DevPoint b = r.points[1];
        if ((a == DevPoint{x1, y1} && b == DevPoint{x2, y2}) ||
            (a == DevPoint{x2, y2} && b == DevPoint{x1, y1})) {
            ++count;
        }
    }
    return count;
}

std::vector<DrawRecord> SheetFixture::HorizontalLinesAt(int y) const {
    std::vector<DrawRecord> lines;
    for (const DrawRecord& r : Lines()) {
        if (r.points[0].y == y && r.points[1].y == y) lines.push_back(r);
    }
    return lines;
}

std::vector<DrawRecord> SheetFixture::VerticalLinesAt(int x) const {
    std::vector<DrawRecord> lines;
    for (const DrawRecord& r : Lines()) {
        if (r.points[0].x == x && r.points[1].x == x) lines.push_back(r);
    }
    return lines;
}

namespace {

// Estimates the width from the font height: a two-byte character takes h, a single byte h / 2. At
// h = 20, one two-byte character and "ab" make 40.
int TextWidth(const std::string& text, int h) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool wide = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        width += wide ? h : h / 2;
        // Steps over the second byte, which would otherwise be measured as a character of its own.
        if (wide) ++i;
    }
    return width;
}

}  // namespace

std::vector<TextCell> TextCells(const std::vector<DrawRecord>& records) {
    std::vector<TextCell> cells;
    for (const DrawRecord& r : records) {
        // Turned text is left out, since its box does not follow from a level line of this height.
        if (r.font.escapement != 0) continue;
        const int h = r.font.height != 0 ? std::abs(r.font.height) : 16;
        if (r.kind == RecordKind::Text) {
            const int y = r.points[0].y;
            int top = y;
            // Compared as a whole and before bottom, because the two can share a bit, as they do
            // in GDI. At h = 20 the cell runs from y - 16 to y + 4.
            if ((r.align & kAlignBaseline) == kAlignBaseline) {
                top = y - (h - h / 5);
            } else if (r.align & kAlignBottom) {
                top = y - h;
            }
            const int width = TextWidth(r.text, h);
            int left = r.points[0].x;
            if ((r.align & kAlignCenter) == kAlignCenter) {
                left -= width / 2;
            } else if (r.align & kAlignRight) {
                left -= width;
            }
            cells.push_back({r.text, r.points[0].x, top, top + h, left, left + width});
        } else if (r.kind == RecordKind::TextInRect) {
            for (const TextLine& line : r.lines) {
                cells.push_back({line.text, line.x, line.y, line.y + h, line.x,
                                 line.x + TextWidth(line.text, h)});
            }
        }
    }
    return cells;
}

std::vector<TextCell> CellsMeeting(const std::vector<DrawRecord>& records, int top, int bottom) {
    std::vector<TextCell> meeting;
    for (const TextCell& c : TextCells(records)) {
        // A shared edge or a single row of overlap does not count: a cell of rows 100 to 120
        // misses a band starting at 119 but meets one starting at 118.
        if (std::min(c.bottom, bottom) - std::max(c.top, top) > 1) meeting.push_back(c);
    }
    return meeting;
}

namespace {

// A recording device that tells a visible area, as a window shows part of
// a sheet.
struct WindowDevice : RecordingDevice {
    DevRect window;
    bool VisibleArea(DevRect& area) const override {
        area = window;
        return true;
    }
};

bool SameRecord(const DrawRecord& a, const DrawRecord& b) {
    return a.kind == b.kind && a.points == b.points && a.rect == b.rect && a.pen == b.pen &&
           a.brush == b.brush && a.text == b.text && a.align == b.align && a.font == b.font &&
           a.textColor == b.textColor;
}

// The device rows a record may reach.
std::pair<int, int> RowsReached(const DrawRecord& r) {
    int top = r.rect.top;
    int bottom = r.rect.bottom;
    // Points take precedence over the rectangle, which serves only records without points.
    if (!r.points.empty()) top = bottom = r.points[0].y;
    for (const DevPoint& p : r.points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int line = r.font.height == 0 ? 16 : std::abs(r.font.height);
    // Widened by one text height both ways, so the range covers the text whether it hangs from its
    // anchor or stands on it.
    if (r.kind == RecordKind::Text) return {top - line, bottom + line};
    return {top, bottom};
}

}  // namespace

// Runs `paint` twice, so it must draw the same each time and through `f.s`, whose device is
// swapped for each pass and put back afterwards.
WindowDrawing DrawWholeAndInWindow(SheetFixture& f, int top, int bottom,
                                   const std::function<void()>& paint) {
    auto draw = [&](RecordingDevice& device) {
        // A new device does not have the font selected on the fixture's device, so it is carried
        // over.
        device.SelectFont(f.device.Font());
        f.s.Device = &device;
        f.s.FindDepthsInSight();
        paint();
        f.s.Device = &f.device;
        return device.Records();
    };
    WindowDrawing drawing;
    RecordingDevice sheet;
    drawing.whole = draw(sheet);
    WindowDevice screen;
    // Wide enough that only the rows limit what is in sight.
    screen.window = DevRect{0, top, 100000, bottom};
    drawing.shown = draw(screen);
    drawing.window = screen.window;
    return drawing;
}

// Walks both drawings in step: the window's records must appear in the whole drawing in the same
// order, and a record may be missing only if it lies outside the window. One record that fits
// nowhere holds `next` back, so later records in sight are reported too.
void ExpectWindowShowsWhatTheSheetShows(const WindowDrawing& drawing) {
    size_t next = 0;
    for (const DrawRecord& r : drawing.whole) {
        if (next < drawing.shown.size() && SameRecord(r, drawing.shown[next])) {
            ++next;
            continue;
        }
        const auto [top, bottom] = RowsReached(r);
        // The bottom row is exclusive: for a window of 100 to 200, a line at 200 may be missing
        // but one at 100 may not.
        EXPECT_TRUE(bottom < drawing.window.top || top >= drawing.window.bottom)
            << "left out in sight: \"" << r.text << "\" at row " << top;
    }
    EXPECT_EQ(next, drawing.shown.size()) << "drawn for the window only";
}

// Checks up to `lines` texts and returns them joined. Too few texts raise no failure here, so the
// caller has to compare the returned string.
std::string SheetFixture::ExpectFittedToColumn(const std::vector<DrawRecord>& texts, size_t lines,
                                               int row, const FontSpec& columnType,
                                               bool smaller) {
    std::string whole;
    for (size_t i = 0; i < lines && i < texts.size(); ++i) {
        const DrawRecord& t = texts[i];
        whole += t.text;
        EXPECT_EQ(t.font.height < columnType.height, smaller) << t.text;
        // The extent depends on the selected font, so each text is measured in its own; the last
        // one stays selected on the fixture's device.
        device.SelectFont(t.font);
        const int width = device.TextExtent(t.text).cx;
        const int across = t.align & kAlignCenter;
        const int left = across == kAlignCenter ? t.points[0].x - width / 2
                         : across == kAlignRight ? t.points[0].x - width
                                                 : t.points[0].x;
        EXPECT_GE(left, Px(s.EdgeX(row))) << t.text;
        EXPECT_LE(left + width, Px(s.EdgeX(row + 1))) << t.text;
        // Each line must start at least its own font height below the one before, so that they do
        // not overlap.
        if (i > 0) {
            EXPECT_GE(t.points[0].y - texts[i - 1].points[0].y, t.font.height) << t.text;
        }
    }
    return whole;
}
