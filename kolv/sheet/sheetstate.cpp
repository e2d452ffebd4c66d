/*
 * Answers what painters ask about the current drawing: which depths can show, where the column
 * borders lie, which row holds an item, and the numbers behind title items and colours.
 * SetUpForDevice comes first, as the depth tests convert through its transform; FindDepthsInSight
 * must follow once that transform is in its depth-part state. OutOfSight then tests against the
 * limits kept from that call, while ClipHides asks the device for its clip each time.
 */
#include "kolv/sheet/sheetstate.h"

#include <algorithm>

#include "common/numtext.h"
#include "kolv/sheet/sheetlayout.h"

void SheetState::SetUpForDevice(DrawDevice& device) {
    Device = &device;
    Transform.LeftMm = Settings->LeftMarginMm;
    Transform.TopMm = Settings->TopMarginMm;
    Transform.SetDevice(device.DpiX(), device.DpiY(), HorizontalScale, VerticalScale);
    Transform.HeadingHeight = Geometry.TitleHeight;
    Transform.DepthOrigin = Geometry.TitleHeight;
}

void SheetState::FindDepthsInSight() {
    // Unbounded limits come first, so that the early return below leaves every row in sight.
    SightTop = -std::numeric_limits<double>::infinity();
    SightBottom = std::numeric_limits<double>::infinity();
    DevRect area;
    if (Device == nullptr || !Device->VisibleArea(area) || Transform.VerticalFactor <= 0.0001)
        return;
    // A few pixels more for pen widths and glyphs that reach past their cells.
    constexpr int kSlackPixels = 16;
    SightTop = Transform.DeviceToDepth(area.top - kSlackPixels);
    SightBottom = Transform.DeviceToDepth(area.bottom + kSlackPixels);
}

bool SheetState::OutOfSight(double top, double bottom, double reach) const {
    if (top > bottom) std::swap(top, bottom);
    // With sight from 10 to 20 m, a row at 21 to 22 m is out of sight with a reach of 0.5 (20.5 >
    // 20), but not with 1.5 (19.5).
    return bottom + reach < SightTop || top - reach > SightBottom;
}

bool SheetState::ClipDepths(double& top, double& bottom) const {
    if (Device == nullptr || !Device->LeavesOutWhatTheClipHides() || !Device->HasClip()) return false;
    // A turned text runs along the depth further than its depths tell.
    if (Device->Font().escapement % 3600 != 0) return false;
    // Negated so that a factor that is not a number is refused too.
    if (!(Transform.VerticalFactor > 0.0001)) return false;
    // As far as the devices' own test of what their clip hides reaches
    // beyond a cell or a line (a pen's width and two rows).
    constexpr int kClipSlackPixels = 4;
    const DevRect& clip = Device->ClipRect();
    top = Transform.DeviceToDepth(clip.top - kClipSlackPixels);
    bottom = Transform.DeviceToDepth(clip.bottom + kClipSlackPixels);
    return true;
}

bool SheetState::ClipHides(double top, double bottom, double reach) const {
    double shownTop = 0;
    double shownBottom = 0;
    if (!ClipDepths(shownTop, shownBottom)) return false;
    if (top > bottom) std::swap(top, bottom);
    return bottom + reach < shownTop || top - reach > shownBottom;
}

double SheetState::TextLineHeight() {
    const double factor = Transform.VerticalFactor;
    if (Device == nullptr || !(factor > 0)) return CharHeight;
    return std::max(CharHeight, Device->TextMetrics().height / factor);
}

double SheetState::EdgeX(int k) const {
    const int last = std::clamp(ColumnEdgeCount, 1, kColumnEdgeSlots - 1);
    // With 4 edges, k = 6 gives border 4 and k = 0 gives border 1; slot 0 is never read.
    return ColumnEdgeX[std::clamp(k, 1, last)];
}

bool SheetState::ColumnDrawable(int row) const {
    // A row needs its right border as well: 4 edges make rows 1 to 3 drawable. Row 0, FindItem's
    // answer for an absent item, gives false.
    return row >= 1 && row <= kMaxDisplayRows && row + 1 <= ColumnEdgeCount;
}

int SheetState::FindItem(int code) const {
    // Outside the master's drawing ItemCodes may stem from an older style, so the style itself is
    // asked.
    if (!ItemCodesRead) return FindDisplayItem(Numbers.For(Style()), code);
    for (int r = 1; r <= kMaxDisplayRows; ++r) {
        if (ItemCodes[r] == code) return r;
    }
    return 0;
}

void SheetState::ReadItemCodes() {
    const TableNumbers& style = Numbers.For(Style());
    for (int r = 1; r <= kMaxDisplayRows; ++r) ItemCodes[r] = style.I(r, 1);
    ItemCodesRead = true;
}

const CellNumber& SheetState::TitleNumber(int item) const {
    const std::string& text = TitleItem(item);
    ReadTitleItem& kept = TitleNumbers.at(static_cast<size_t>(item));
    if (!kept.read || kept.text != text) {
        kept.text = text;
        kept.number = ReadCellNumber(text);
        kept.read = true;
    }
    return kept.number;
}

int SheetState::SheetColorValue(int index) const {
    const std::string& text = Settings->SheetColor.at(static_cast<size_t>(index));
    ReadSheetColor& kept = SheetColors.at(static_cast<size_t>(index));
    // The colour mode belongs to the key, since the parse takes it along with the text.
    if (!kept.read || kept.colorMode != Settings->ColorMode || kept.text != text) {
        kept.colorMode = Settings->ColorMode;
        kept.text = text;
        kept.value = ParseNumberText(Settings->ColorMode, text);
        kept.read = true;
    }
    return kept.value;
}

// At 1:100 a metre of depth is 10 mm of paper, so the factor is 10 x PxPerMmY.
double SheetState::DepthFactor() const { return 1000.0 / VerticalScale * Transform.PxPerMmY; }
