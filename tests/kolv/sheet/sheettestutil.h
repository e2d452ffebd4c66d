#pragma once
// A sheet state over a recording device in the depth part of the sheet, for
// the column painters: 10 px per mm across, 100 px per metre down, depth 0
// at device row 0, a 20 m page from the surface of a log whose pages reach
// 1000 m, the default settings and fonts of 10 pt.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordingdevice.h"
#include "kolv/sheet/sheetstate.h"
#include "logstore/fontslots.h"
#include "logstore/logtables.h"
#include "logstore/systemsettings.h"

class MessageSink;
class SystemSetup;

// Sets `sheet` up to print `tables` as the print job does, with the
// settings, fonts and masters `setup` loaded, at `dpi` on the paper (A3
// portrait unless told, sizes in mm): the document defaults (the initial
// style) applied to the tables as a load applies them, the log's depths,
// the depth per page worked out from the paper.
void SetUpPrintedSheet(SheetState& sheet, SystemSetup& setup, LogTables& tables, MessageSink& sink,
                       int dpi, int paperWidthMm = 297, int paperHeightMm = 420);

struct SheetFixture {
    RecordingDevice device;
    LogTables tables;
    SystemSettings settings;
    FontSlots fonts;
    SheetState s;

    SheetFixture();

    // Appends a display row with the item code, width in mm and data
    // placement code, and lays the columns out again. Returns the row.
    int AddColumn(int code, double width, int placement = 0);
    // A page from `top` over settings.DepthPerPage metres.
    void SetPage(double top);

    int Px(double x) const { return s.Transform.XToDevice(x); }
    int Py(double depth) const { return s.Transform.DepthToDevice(depth); }

    // Lines, a dashed line as its dashes.
    std::vector<DrawRecord> Lines() const { return device.LinesAndDashes(); }
    // TextOut and DrawText records, in order.
    std::vector<DrawRecord> TextRecords() const;
    std::vector<std::string> Texts() const;
    const DrawRecord* FindText(std::string_view text) const;
    // Lines from (x1, y1) to (x2, y2) in device pixels, either direction.
    int CountLines(int x1, int y1, int x2, int y2) const;
    // Lines whose two ends lie at device row y.
    std::vector<DrawRecord> HorizontalLinesAt(int y) const;
    // Lines whose two ends lie at device column x.
    std::vector<DrawRecord> VerticalLinesAt(int x) const;
    // Expects the first `lines` of `texts` to be one text fitted to column
    // `row`: each line in smaller type than `columnType` exactly when
    // `smaller`, inside the column's edges by its alignment, a line of its
    // type below the one before. Returns the lines joined.
    std::string ExpectFittedToColumn(const std::vector<DrawRecord>& texts, size_t lines, int row,
                                     const FontSpec& columnType, bool smaller);

private:
    int rows_ = 0;
};

// The cell of a level line of text: the device rows from `top` up to
// `bottom` that the recording device's font (its height in pixels, a fifth
// of it below the baseline) gives it where it stands, and the device
// columns from `left` up to `right` its glyphs take (a double-byte
// character as wide as the font is high, another half as wide), from its
// reference point `x` by its alignment.
struct TextCell {
    std::string text;
    int x = 0;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};
// The cells of the level texts of `records`, in order: one a TextOut, one a
// laid-out line of a DrawText.
std::vector<TextCell> TextCells(const std::vector<DrawRecord>& records);
// Those whose cells meet the device rows top..bottom (bottom not included)
// by more than a row: a cell that reaches a row into them shows nothing of
// its text there.
std::vector<TextCell> CellsMeeting(const std::vector<DrawRecord>& records, int top, int bottom);

// What a painter draws on the whole sheet and in a window onto device rows
// window.top..window.bottom of it, each on a recording device of its own
// with the fixture's font and the depths in sight worked out for it.
struct WindowDrawing {
    std::vector<DrawRecord> whole;
    std::vector<DrawRecord> shown;
    DevRect window;
};
WindowDrawing DrawWholeAndInWindow(SheetFixture& f, int top, int bottom,
                                   const std::function<void()>& paint);

// The window's drawing holds what the whole drawing holds in the same order,
// and leaves out only records that lie wholly above or below the window's
// rows (a text a line of its font around its reference point).
void ExpectWindowShowsWhatTheSheetShows(const WindowDrawing& drawing);
