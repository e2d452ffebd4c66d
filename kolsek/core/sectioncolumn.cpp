/*
 * Paints one boring of a section as a column filled with layer patterns, and the rock class texts
 * that go beside it. DrawBoringColumn walks the layer rows from the ground down and hands each box
 * to FillLayerPattern, which picks vector or bitmap patterns and falls back from one to the other.
 * FillPatternNumber then breaks a pattern number into elements and draws them under a clip.
 * Boundary lines and fracture bands follow on top of the fills. Heights are depth minus ground
 * elevation, so y grows downwards and the ground surface lies at minus the elevation. Clip, scale
 * factors and a layer cell are changed for a while on shared objects and have to be put back
 * before control returns.
 */
#include "kolsek/core/sectioncolumn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/layermarks.h"
#include "common/numtext.h"
#include "common/patternbitmap.h"
#include "common/patterncanvas.h"
#include "common/patterndispatch.h"
#include "common/patternfamilies.h"
#include "common/text.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionprimitives.h"
#include "kolsek/core/sectiontext.h"

namespace {

// The clip in force before a drawing step, put back by Restore.
class ClipKeeper {
public:
    // Reads the clip at construction, so it has to be made before the step narrows the clip. There
    // is no destructor that restores: the user calls Restore on the way out.
    explicit ClipKeeper(DrawDevice& dc) : dc_(dc), had_(dc.HasClip()), rect_(dc.ClipRect()) {}
    void Restore() {
        // Clips can only be narrowed by IntersectClip, so the way back to a wider one is to drop
        // the clip and intersect with the kept rectangle.
        dc_.ResetClip();
        if (had_) dc_.IntersectClip(rect_);
    }

private:
    DrawDevice& dc_;
    bool had_;
    DevRect rect_;
};

// The factors of a transform swapped to the pattern scale (1 mm per x unit,
// 10 mm per metre) for as long as this lives.
class PatternScale {
public:
    explicit PatternScale(SectionTransform& st)
        : st_(st), horizontal_(st.HorizontalFactor), vertical_(st.VerticalFactor) {
        // The old factors were copied in the initialiser list, before these two lines overwrite
        // them.
        st_.VerticalFactor = st_.PixelsPerMmY * 10;
        st_.HorizontalFactor = st_.PixelsPerMmX;
    }
    ~PatternScale() {
        st_.HorizontalFactor = horizontal_;
        st_.VerticalFactor = vertical_;
    }
    // A copy would put the factors back at its own end, while the first holder still relies on the
    // pattern scale.
    PatternScale(const PatternScale&) = delete;
    PatternScale& operator=(const PatternScale&) = delete;

private:
    SectionTransform& st_;
    double horizontal_;
    double vertical_;
};

// Slanted lines from (xf, y) down to (x1, y + s), rows `step` apart from `first`.
void SlantedLines(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                  double y2, double fill, int pen, DevColor color, double pitch, double first,
                  double step, bool crossing) {
    const double w = x2 - x1;
    // Written as a negated test so that a NaN size also returns here. A positive width also keeps
    // the steps, which callers derive from it, above zero.
    if (!(w >= 0.001 && y2 - y1 >= 0.001)) return;
    const double xf = x1 + fill * w;
    // One y unit is 10 mm on paper and one x unit is 1 mm, so a tenth of the run gives 45 degrees.
    // With w = 20 and fill = 0.5 the line runs 10 units across and 1 unit down, 10 mm each way.
    const double s = 0.1 * fill * w;
    (void)pitch;
    // The step limit bounds the work when a box is very tall against its row spacing.
    for (int k = 0; k < kMaxPatternSteps; ++k) {
        const double y = first + k * step;
        if (!(y <= y2)) break;
        SectionLine(dc, st, xf, y, x1, y + s, kPenSolid, pen, color);
        if (crossing) SectionLine(dc, st, x1, y, xf, y + s, kPenSolid, pen, color);
    }
}

// Row spacing is a share of the box width, so the pattern grows with the column. Returns 1 for a
// code it knows and 0 otherwise.
int DrawOwnPattern(DrawDevice& dc, SectionTransform& st, int code, double x1, double y1, double x2,
                   double y2, double fill, int pen, DevColor color) {
    const double w = x2 - x1;
    switch (code) {
        case 20001: {
            // Starting half a step above the box fills its top edge; FillPatternNumber's clip cuts
            // what sticks out. With w = 20 the rows are 0.66 apart and the first lies 0.33 above
            // y1.
            const double p = 0.033 * w;
            SlantedLines(dc, st, x1, y1, x2, y2, fill, pen, color, p, y1 - p / 2, p, false);
            return 1;
        }
        case 20002: {
            const double p = 0.05 * w;
            SlantedLines(dc, st, x1, y1, x2, y2, fill, pen, color, p, y1, p, true);
            return 1;
        }
        case 20003: {
            // Rows lie two steps apart here. With w = 20, p is 1.6, the first row starts 0.32
            // above y1 and the next follow every 3.2.
            const double p = 0.08 * w;
            SlantedLines(dc, st, x1, y1, x2, y2, fill, pen, color, p, y1 - 0.2 * p, 2 * p, false);
            return 1;
        }
        default:
            return 0;
    }
}

// The symbol rows of 20100 and 20400, drawn by the editor's painter family
// with the section's own proportions.
int DrawSymbolRows(DrawDevice& dc, const SectionTransform& st, int code, double x1, double y1,
                   double x2, double y2, double fill, int pen, DevColor color) {
    // Taken from the transform while DrawSectionPatternElement holds it at the pattern scale, so
    // box and symbols share that scale. XOrigin is added to x below, as in the call for codes
    // under 20000.
    const WorldTransform wt = SectionPatternWorld(st);
    const PatternBox box(x1 + st.XOrigin, y1, x2 + st.XOrigin, y2, fill, 0);
    // Too small to show anything, yet answered with 1, so the caller does not go looking for a
    // fall-back pattern.
    if (box.IsTiny()) return 1;
    ClipKeeper keep(dc);
    dc.IntersectClip(NormalizedRect(DevRect{wt.XToDevice(box.x1), wt.DepthToDevice(box.depth1),
                                            wt.XToDevice(box.x2), wt.DepthToDevice(box.depth2)}));
    PatternCanvas pc(dc, wt, pen, color);
    if (code == 20100) {
        PaintSymbolRowsStaggered(pc, box, 6.6, 4, 2.3, 0.75, 10, 0, 3, 2);
    } else {
        PaintSymbolRowsStaggered(pc, box, 2, 3, 1, 3, 3, 0, 1, 1);
    }
    keep.Restore();
    return 1;
}

// Marks are numbered 10000 to 10004; less 10000 they give the index 0 to 4 that
// DrawSectionLayerMark takes.
bool IsLayerMark(int number) { return number >= 10000 && number <= 10004; }

// Counts rows from 1 up to the first whose depth cell does not start as a number. Rows below such
// a gap are ignored: depths 1.2, 3.5, blank, 7.0 count as 2.
int CountSectionLayers(const RecordTable& layers) {
    int n = 0;
    while (n < layers.RowBound() && IsNumericStart(layers.At(n + 1, 1)) == 1) ++n;
    return n;
}

}  // namespace

// Draws one vector element and returns 0 when the code has no section pattern, which lets
// FillLayerPattern try its other source. Codes below 20000 go to the shared painter, the rest are
// handled here.
int DrawSectionPatternElement(DrawDevice& dc, SectionTransform& st, int code, double x1, double y1,
                              double x2, double y2, double fill, int penWidth, DevColor color,
                              int extra) {
    // The corners are converted while the section's own factors are in force; after the scale swap
    // below the same calls would work with other factors.
    const double py1 = st.YToPatternY(y1);
    const double py2 = st.YToPatternY(y2);
    const double px1 = st.XToPatternX(x1);
    const double px2 = st.XToPatternX(x2);
    // Has to live until the return, since the drawing calls below read the swapped factors from
    // st. Its destructor puts them back on each return path.
    const PatternScale scale(st);
    if (code < 20000) {
        const WorldTransform wt = SectionPatternWorld(st);
        return DrawPatternElement(dc, wt, code, px1 + st.XOrigin, py1, px2 + st.XOrigin, py2, fill,
                                  penWidth, color, extra);
    }
    switch (code) {
        case 20001:
        case 20002:
        case 20003:
            return DrawOwnPattern(dc, st, code, px1, py1, px2, py2, fill, penWidth, color);
        // A known code that leaves the box empty: 1 counts as drawn, so no bitmap is put in its
        // place.
        case 20004:
            return 1;
        case 20100:
        case 20400:
            return DrawSymbolRows(dc, st, code, px1, py1, px2, py2, fill, penWidth, color);
        default:
            return 0;  // 20200 and the rest are not section patterns
    }
}

namespace {

// Bitmap patterns are left out while an edit mode is on (or a press of one
// is under way), so that editing stays quick.
bool BitmapsSuspended(const SectionPaint& p) {
    // Printing counts as no edit mode, so a print keeps its bitmaps. Modes 1 to 8 and 99 suspend
    // them outright, while mode 12, say, does so only as long as the button is held.
    const int m = p.state.PrintingFlag ? 0 : p.state.MouseEditMode;
    return m == 99 || (m >= 1 && m <= 8) || (m > 8 && p.context.ButtonHeld);
}

// A loader set in the context replaces reading from the file. Its answer is final: when it returns
// nothing, the path is not tried a second time.
std::optional<DevImage> LoadSectionBitmap(const SectionPaint& p, const std::filesystem::path& path) {
    if (p.context.LoadBitmap) return p.context.LoadBitmap(path);
    return LoadPatternBitmap(path);
}

// The bitmap elements over one box ANDed into one image in memory, then laid
// on the device with one AND: a raster device ANDs it with what it shows, and
// a PDF or printer, which cannot read back what lies under an image, still
// gets the elements combined as a real AND makes them.
class AndedImage {
public:
    // The box in device pixels; false when it is empty or too large to hold.
    bool Start(DevRect area) {
        // Start has to succeed before And or DrawOn is used, as both rely on the area and the
        // pixel buffer set here.
        area_ = area;
        const long long w = area.right - area.left;
        const long long h = area.bottom - area.top;
        // The sizes are widened to 64 bits so that their product cannot overflow before it is
        // compared with the limit.
        if (w <= 0 || h <= 0 || w * h > kMaxPatternBitmapPixels) return false;
        image_.width = static_cast<int>(w);
        image_.height = static_cast<int>(h);
        // White is the neutral value for AND. A pixel 0xFFFFFF met by 0x808080 becomes 0x808080,
        // and a second tile with 0x00FF00 there leaves 0x008000.
        image_.pixels.assign(static_cast<size_t>(w * h), 0xFFFFFF);
        return true;
    }
    // The source part of `tile` stretched into `dest` (nearest pixel), ANDed in.
    void And(const DevImage& tile, DevRect dest, DevRect source) {
        const int dw = dest.right - dest.left;
        const int dh = dest.bottom - dest.top;
        const int sw = source.right - source.left;
        const int sh = source.bottom - source.top;
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
        // The loops run over the part of the tile that lies inside the area, so row and column
        // offsets into the image stay within its buffer.
        for (int y = std::max(dest.top, area_.top); y < std::min(dest.bottom, area_.bottom); ++y) {
            // Maps a device row to its source row by proportion, rounding down. With 10 source
            // rows stretched over 40 device rows, row 25 reads 25 * 10 / 40 = 6. The product is 64
            // bits wide against overflow.
            const int sy = source.top + static_cast<int>(static_cast<long long>(y - dest.top) * sh / dh);
            if (sy < 0 || sy >= tile.height) continue;
            std::uint32_t* row = image_.pixels.data() + static_cast<size_t>(y - area_.top) * image_.width;
            const std::uint32_t* from = tile.pixels.data() + static_cast<size_t>(sy) * tile.width;
            for (int x = std::max(dest.left, area_.left); x < std::min(dest.right, area_.right); ++x) {
                const int sx =
                    source.left + static_cast<int>(static_cast<long long>(x - dest.left) * sw / dw);
                if (sx < 0 || sx >= tile.width) continue;
                // The forced top byte keeps the AND to the three colour bytes, whatever the tile
                // holds in its top byte.
                row[x - area_.left] &= from[sx] | 0xFF000000u;
            }
        }
        used_ = true;
    }
    // Source and target have the same size, so the composed pixels are laid down unscaled. Without
    // a tile nothing is sent to the device.
    void DrawOn(DrawDevice& dc) const {
        if (!used_) return;
        dc.StretchImage(area_, image_, DevRect{0, 0, image_.width, image_.height}, RasterOp::And);
    }

private:
    DevRect area_;
    DevImage image_;
    bool used_ = false;
};

// The bitmap tiled into the box with the AND operation, into `anded` when it
// is given (and could hold the box), else straight onto the device: 1 when
// it was read (or left out for an edit mode), 0 when it could not be read.
int DrawSectionPatternDib(SectionPaint& p, const std::filesystem::path& path, double x, double y,
                          double widthX, double heightY, AndedImage* anded) {
    // Answered before the file is read, so a missing bitmap goes unnoticed here and no fall-back
    // pattern is drawn during editing.
    if (BitmapsSuspended(p)) return 1;
    const std::optional<DevImage> image = LoadSectionBitmap(p, path);
    if (!image || image->width <= 0 || image->height <= 0) return 0;
    const int left = p.st.XToDevice(x);
    const int top = p.st.YToDevice(y);
    // One pixel narrower than the box. Pending sizes its image with the same conversions, so the
    // tiles and the image cover the same pixels.
    const int width = p.st.WidthToDevice(widthX) - 1;
    const int height = p.st.HeightToDevice(heightY);
    if (width <= 0 || height <= 0) return 1;
    // Device height of a whole tile when its width fills the column and the proportions are kept:
    // a 50 by 20 image at width 100 gives 40. A very wide image can round down to 0, and then
    // nothing is drawn.
    const long long tile = static_cast<long long>(width) * image->height / image->width;
    if (tile <= 0) return 1;
    for (const PatternTileDraw& t : PlanPatternTiles(image->width, image->height, left, top, width,
                                                     height)) {
        // True for a tile cut short at the end of the box, where both the source part and the
        // drawn part are less than a full tile.
        const bool partial = t.source.bottom - t.source.top < image->height &&
                             t.dest.bottom - t.dest.top < tile;
        // Reached in modes above 8 with the button up, since the others have returned already. The
        // cut tile is then left out on screen, but a print gets it.
        if (partial && !p.state.PrintingFlag && p.state.MouseEditMode > 0) continue;
        if (anded) {
            anded->And(*image, t.dest, t.source);
        } else {
            // Without an image to collect in, each tile is ANDed directly under the clip that
            // FillPatternNumber has set.
            p.dc.StretchImage(t.dest, *image, t.source, RasterOp::And);
        }
    }
    return 1;
}

// With PatternMono at 1 the colour table is passed over and each element comes out black.
DevColor ElementColor(const SectionPaint& p, int code) {
    if (p.state.System.PatternMono == 1) return kSectionBlack;
    return p.state.PatternColors.ColorOf(code);
}

// The column's edges and pen stay the same for the whole boring; top, thickness and divider are
// set anew for each layer by DrawBoringColumn. A divider of 0 suppresses the line at an element's
// left edge inside the column.
struct LayerBox {
    double top = 0;
    double thickness = 0;
    double xLeft = 0;
    double xRight = 0;
    double columnWidth = 0;
    int divider = 1;
    int penWidth = 1;
};

// One pattern number over [x1, x2] with fill fraction f; returns whether an
// element was drawn (a known code, a bitmap read).
bool FillPatternNumber(SectionPaint& p, const LayerBox& b, bool bitmaps,
                       const std::filesystem::path& folder, long number, double x1, double x2,
                       double f, bool firstName) {
    // One pattern code with the span it may cover. Spans can coincide, and then the elements are
    // drawn over each other in list order.
    struct Element {
        long code;
        double left;
        double right;
        int extra;
    };
    std::vector<Element> elements;
    const int cls = ClassifyPatternCode(static_cast<int>(number));
    const int g1000 = DigitGroup(number, 1000);
    const int g100 = DigitGroup(number, 100);
    const int g10 = DigitGroup(number, 10);
    const int g1 = DigitGroup(number, 1);
    if (cls == kPatternWhole) {
        elements.push_back({number, x1, x2, 0});
    } else if (cls == kPatternSideBySide) {
        // The fill fraction places the border between the two halves: over 0 to 20 with f = 0.4
        // they meet at 8.
        const double split = x1 + f * (x2 - x1);
        elements.push_back({g1000 + g100, x1, split, 0});
        // The low two groups are raised by 100 to become a code of their own. If the groups keep
        // their place value, 1234 splits into 1200 on the left and 3400 on the right.
        elements.push_back({100L * (g10 + g1), split, x2, 0});
    } else {
        // Goes to the first element alone, and is 1 when the tens group is present and
        // PatternMixMarks is not 1.
        const int extra = (g10 != 0 && p.state.System.PatternMixMarks != 1) ? 1 : 0;
        // Three elements share one box and lie over each other. Groups that are 0 still enter the
        // list and are passed over in the loop below.
        elements.push_back({g1000 + g100, x1, x2, extra});
        elements.push_back({g10, x1, x2, 0});
        elements.push_back({g1, x1, x2, 0});
    }
    bool drawn = false;
    // Cleared once the line at x1 is drawn, so several elements over one box do not repeat it.
    // FillLayerPattern passes true for the first name and false for the second.
    bool first = firstName;
    const double bottom = b.top + b.thickness;
    // The composed image of the elements over one box, laid on the device
    // clipped to the page and the elements' span.
    struct Pending {
        // Held by reference because Flush draws later, with the paint and clip of that moment.
        SectionPaint& p;
        double left;
        double spanRight;
        double top;
        double bottom;
        AndedImage image;
        bool holds;
        Pending(SectionPaint& paint, double x, double y, double right, double yBottom, double widthX,
                double heightY)
            : p(paint), left(x), spanRight(right), top(y), bottom(yBottom) {
            const int l = p.st.XToDevice(x);
            const int t = p.st.YToDevice(y);
            // Spans the full column width, not the element's span; Flush clips it to the span.
            // When Start refuses the box, holds is false and Target returns null, which sends the
            // tiles straight to the device.
            holds = image.Start(DevRect{l, t, l + p.st.WidthToDevice(widthX) - 1,
                                        t + p.st.HeightToDevice(heightY)});
        }
        AndedImage* Target() { return holds ? &image : nullptr; }
        // Has to be called before a Pending is replaced or goes out of scope, because nothing else
        // puts the image on the device. Clearing holds makes a second call do nothing.
        void Flush() {
            if (!holds) return;
            ClipKeeper keep(p.dc);
            p.ClipToPage();
            ClipToSectionRect(p.dc, p.st, left, top, spanRight - 0.2, bottom);
            image.DrawOn(p.dc);
            keep.Restore();
            holds = false;
        }
    };
    std::optional<Pending> anded;
    for (const Element& e : elements) {
        // Drops the empty groups of a mixed number: code 0 stands for no element.
        if (e.code < 1) continue;
        // Only elements that meet the page are drawn.
        if (e.right < p.page.X0 || e.left > p.page.X1 || bottom < p.page.Ytop ||
            b.top > p.page.Ybot) {
            continue;
        }
        // Called before drawing, so an element is reported even if its bitmap then turns out to be
        // unreadable.
        if (p.context.OnPatternElement) {
            p.context.OnPatternElement(static_cast<int>(e.code), e.left, e.right, f, e.extra);
        }
        ClipKeeper keep(p.dc);
        p.ClipToPage();
        // The pattern stops 0.2 short of the element's right edge. Elements are drawn wider than
        // their span and rely on this clip to be cut.
        ClipToSectionRect(p.dc, p.st, e.left, b.top, e.right - 0.2, bottom);
        if (bitmaps) {
            const std::filesystem::path file = folder / StrPrintf("J%ld.BMP", e.code);
            // Elements over the same box are ANDed together first.
            if (!anded || anded->left != e.left) {
                // Replacing the image without this would lose the pixels collected for the
                // previous box. The left edges compare exactly because elements over one box copy
                // the same x1; side by side halves differ and get an image each.
                if (anded) anded->Flush();
                anded.emplace(p, e.left, b.top, e.right, bottom, b.columnWidth, b.thickness);
            }
            // Tiles are sized for the whole column width even when the element covers half of it,
            // so a bitmap keeps the same scale in a split layer as in a full one.
            if (DrawSectionPatternDib(p, file, e.left, b.top, b.columnWidth, b.thickness,
                                      anded->Target())) {
                drawn = true;
            }
        } else if (DrawSectionPatternElement(p.dc, p.st, static_cast<int>(e.code), e.left, b.top,
                                             x1 + b.columnWidth, bottom, f, b.penWidth,
                                             ElementColor(p, static_cast<int>(e.code)), e.extra)) {
            drawn = true;
        }
        // The element's clip goes before the lines are drawn; otherwise its span would cut them
        // too.
        keep.Restore();
        // The dividers run the layer's whole height, which on a printed band
        // reaches past the page: they stop at its edge like the patterns.
        ClipKeeper keepLines(p.dc);
        p.ClipToPage();
        const int boundary = p.state.System.BoundaryLineWidth;
        // The 0.1 margin tells an inner edge from the column's own left edge, which needs no
        // divider. Each element starting further in draws one, so a second name also gets its line
        // from here.
        if (e.left > b.xLeft + 0.1 && b.divider == 1) {
            SectionLine(p.dc, p.st, e.left, b.top, e.left, bottom, kPenSolid, boundary,
                        kSectionBlack);
        }
        if (first) {
            SectionLine(p.dc, p.st, x1, b.top, x1, bottom, kPenSolid, boundary, kSectionBlack);
            first = false;
        }
        keepLines.Restore();
    }
    // The last box has no successor to flush it. Its image lands after the divider lines, and on a
    // raster device ANDing leaves black lines black.
    if (anded) anded->Flush();
    return drawn;
}

// Paints a mark between the given heights and does not clip by itself: FillLayerPattern sets the
// page clip around the call.
void DrawSectionLayerMark(SectionPaint& p, int markIndex, int markKind, double left, double top,
                          double right, double bottom, double ratio, int penWidth) {
    const DevColor color = p.state.System.PatternMono == 1
                               ? kSectionBlack
                               : p.state.PatternColors.ColorOf(10000 + markIndex);
    if (markKind == 2) {
        // Kind 2 gives the mark just the left part and closes it with a line. From 0 to 20 with
        // ratio 0.4 the mark ends at 8, and the rest is left to the second pattern.
        const double x = left + (right - left) * ratio;
        SectionLine(p.dc, p.st, x, top, x, bottom, kPenSolid, penWidth, kSectionBlack);
        right = x;
    }
    const double px1 = PatternWorldX(p.st, left);
    const double px2 = PatternWorldX(p.st, right);
    const double py1 = PatternWorldY(p.st, top);
    const double py2 = PatternWorldY(p.st, bottom);
    PaintLayerMark(markIndex, p.dc, SectionPatternWorld(p.st), px1, py1, px2, py2, 0, penWidth,
                   color);
}

// Height of a layer's lower edge: at elevation 12.5 a depth of 3 lies at -9.5, with the ground at
// -12.5.
double LayerBottomY(const RecordTable& layers, int row, double groundElevation) {
    return AtoFInRange(layers.At(row, 1), -1e6, 1e6, 0.0) - groundElevation;
}

// Fills one layer; 1 when a pattern number of at least 1 was found.
int FillLayerPattern(SectionPaint& p, int layer, const LayerBox& b, double groundElevation,
                     int splitTopsoil) {
    // Fields 5 and 6 hold the bitmap numbers of the two names, fields 12 and 13 the vector ones,
    // and field 9 the first name's share of the width in percent.
    const RecordTable& layers = p.state.Logs.Layers;
    const SectionSystemSettings& sys = p.state.System;
    std::filesystem::path folder = sys.PatternFolderSetting;
    // The suffix is added to the text, not joined as a path: "pat" becomes "pat01", whereas "pat/"
    // becomes "pat/01".
    if (sys.PatternMono == 1) folder = sys.PatternFolderSetting + "01";
    double r = 100;
    if (IsNumericStart(layers.At(layer, 9)) == 1) {
        r = AtoI(layers.At(layer, 9));
        // A number outside 1 to 99 becomes half. A cell that does not start as a number never gets
        // here and keeps 100.
        if (r < 1 || r > 99) r = 50;
    }
    const double r1 = r / 100;
    // The two fractions add up to 0.99: a share of 40 gives 0.40 and 0.59.
    const double r2 = 0.99 - r1;
    std::vector<bool> sources;  // true: bitmaps
    // Order is preference. Settings 1 and 2 try both kinds, vector or bitmap first; 3 is bitmaps
    // alone, and other values mean vectors alone.
    switch (sys.PatternSource) {
        case 1: sources = {false, true}; break;
        case 2: sources = {true, false}; break;
        case 3: sources = {true}; break;
        default: sources = {false}; break;
    }
    int found = 0;
    for (const bool bitmaps : sources) {
        const long p1 = AtoL(layers.At(layer, bitmaps ? 5 : 12));
        // A fall-back source without a first pattern still draws the second
        // name's when an earlier source had a number but drew nothing.
        if (p1 < 1 && found == 0) continue;
        const long p2 = AtoL(layers.At(layer, bitmaps ? 6 : 13));
        const bool twoNames = p2 >= 1;
        // Says that a number exists, not that something was drawn. DrawBoringColumn uses it to
        // decide whether an unnamed layer stands on its own.
        found = 1;
        bool drawn = false;
        const double w = b.columnWidth;
        if (IsLayerMark(static_cast<int>(p1))) {
            const LayerMarkRange span =
                FindLayerMarkRange(layers, layer, layers.RowBound(), bitmaps ? 1 : 0, splitTopsoil);
            if (span.markKind == 1 || span.markKind == 2) {
                // Row 0 means no named layer above, so the mark begins at the ground surface.
                const double spanTop = span.firstRow >= 1
                                           ? LayerBottomY(layers, span.firstRow, groundElevation)
                                           : -groundElevation;
                const double spanBottom = LayerBottomY(layers, span.lastRow, groundElevation);
                // Clipped to the page and not to the layer box, because a mark may span several
                // layers and reach beyond b.top.
                ClipKeeper keep(p.dc);
                p.ClipToPage();
                DrawSectionLayerMark(p, static_cast<int>(p1 - 10000), span.markKind, b.xLeft,
                                     spanTop, b.xRight, spanBottom, r1, b.penWidth);
                keep.Restore();
                drawn = true;
                if (span.markKind == 2 && span.secondPattern >= 1) {
                    // Covers the part right of the mark, and only within this layer's own box even
                    // when the mark spans more.
                    FillPatternNumber(p, b, bitmaps, folder, span.secondPattern,
                                      b.xLeft + r1 * w, b.xRight, r2, false);
                }
            }
        } else if (!twoNames) {
            drawn = FillPatternNumber(p, b, bitmaps, folder, p1, b.xLeft, b.xRight, r1, true);
        } else {
            drawn = FillPatternNumber(p, b, bitmaps, folder, p1, b.xLeft, b.xLeft + r1 * w, r1,
                                      true);
            // The call stands before the || so that the second name is drawn even when the first
            // succeeded; the other way round it would be skipped. With a width of 20 and a share
            // of 40 it starts 8 from the left.
            drawn = FillPatternNumber(p, b, bitmaps, folder, p2, b.xLeft + r1 * w, b.xRight, r2,
                                      false) ||
                    drawn;
        }
        if (drawn) break;  // the next source is only a fall-back
    }
    return found;
}

}  // namespace

// Finds the rows whose lower edges bound a mark: it runs from the bottom of firstRow to the bottom
// of lastRow, with firstRow 0 for the ground. markKind 1 takes the full width and 2 leaves the
// right part for another pattern.
LayerMarkRange FindLayerMarkRange(const RecordTable& layers, int layer, int maxRows,
                                  int patternKind, int splitTopsoil) {
    LayerMarkRange r;
    const int firstField = patternKind == 1 ? 5 : 12;
    const int secondField = patternKind == 1 ? 6 : 13;
    const int number = AtoI(layers.At(layer, firstField));
    // Other numbers get just their own layer, and markKind keeps the default of its struct.
    if (!IsLayerMark(number)) {
        r.firstRow = layer - 1;
        r.lastRow = layer;
        return r;
    }
    const auto name = [&](int row) -> const std::string& { return layers.At(row, 2); };
    const auto aux = [&](int row) -> const std::string& { return layers.At(row, 3); };
    // Unnamed rows are stepped over, so the mark covers them as well. With rows 1 and 2 named, 3
    // unnamed and the mark on 4, this gives 2.
    const auto nearestNamedAbove = [&]() {
        for (int row = layer - 1; row >= 1; --row) {
            if (!name(row).empty()) return row;
        }
        return 0;
    };
    r.lastRow = layer;
    // An empty field 3 means no second part: the mark takes the whole width and is not joined to
    // neighbours.
    if (aux(layer).empty()) {
        r.firstRow = nearestNamedAbove();
        r.markKind = 1;
        return r;
    }
    // With 1, each layer keeps its own range upwards and ends at its own bottom. Otherwise
    // adjoining layers of the same name with field 3 filled share one range.
    if (splitTopsoil == 1) {
        r.firstRow = nearestNamedAbove();
    } else {
        const std::string& own = name(layer);
        r.firstRow = 0;
        // Climbs past rows of the same run to the first differently named one. If row 1 is "sand"
        // and rows 2 and 4 are "clay" with field 3 filled, row 3 being unnamed, both clay rows get
        // firstRow 1 and lastRow 4.
        for (int row = layer - 1; row >= 1; --row) {
            if (name(row).empty()) continue;
            if (name(row) == own && !aux(row).empty()) continue;
            r.firstRow = row;
            break;
        }
        // Unnamed rows do not end the run, but they do not extend it either: lastRow moves only
        // when a matching row follows them.
        for (int row = layer + 1; row <= maxRows && row <= layers.RowBound(); ++row) {
            if (name(row).empty()) continue;
            if (name(row) == own && !aux(row).empty()) {
                r.lastRow = row;
                continue;
            }
            break;
        }
    }
    const std::string& second = layers.At(layer, secondField);
    if (IsNumericStart(second) == 1) {
        const int n = AtoI(second);
        // A negative second number gives the mark the full width even though field 3 is filled.
        // Zero keeps the split, and FillLayerPattern then leaves the right part without a pattern.
        if (n < 0) {
            r.markKind = 1;
        } else {
            r.markKind = 2;
            r.secondPattern = n;
        }
    } else {
        r.markKind = 2;
    }
    return r;
}

// Fills the layers first, then draws boundaries and fracture bands over them. The layer table is
// altered in between and put back at the end, so an early return added to this function has to
// restore it too.
void DrawBoringColumn(SectionPaint& p, double xLeft, double xRight, int row,
                      double groundElevation, int splitTopsoil) {
    RecordTable& layers = p.state.Logs.Layers;
    const int n = CountSectionLayers(layers);
    // A deepest layer that stops just short of the boring depth is drawn down
    // to it, for this drawing only.
    std::string keptBottom;
    const std::string& typed = p.state.Borings.At(row, 8);
    const double depth = BoringDepthAsDrawn(p.state, row);
    if (n >= 1) {
        const double deepest = AtoFInRange(layers.At(n, 1), -1e6, 1e6, 0.0);
        // A single layer has nothing above it; -1e9 lets the order test below pass.
        const double above = n >= 2 ? AtoFInRange(layers.At(n - 1, 1), -1e6, 1e6, 0.0) : -1e9;
        // The distance is absolute, so a bottom slightly below the boring depth is pulled up as
        // well. The second test keeps the moved edge below the layer above.
        if (DepthAtMost(std::fabs(deepest - depth), kLogPastTheDepth) && DepthLess(above, depth)) {
            // Also serves as the flag for the end of the function: as long as it is empty, the
            // table is left alone there.
            keptBottom = layers.At(n, 1);
            // The depth as typed, unless the boring is drawn to another.
            layers.At(n, 1) = SameDepth(depth, AtoFInRange(typed, -1e6, 1e6, 0.0))
                                  ? typed
                                  : FormatFixed(depth, 6);
        }
    }
    LayerBox b;
    b.penWidth = SectionPatternPenWidth(p.state.System);
    b.columnWidth = xRight - xLeft;
    b.xLeft = xLeft;
    b.xRight = xRight;
    double top = -groundElevation;
    for (int k = 1; k <= n; ++k) {
        const double bottomY = LayerBottomY(layers, k, groundElevation);
        // A layer counts as alternating by the word in field 11 or by a bitmap number from 90001
        // up. It loses its inner dividers unless AlternationLines is above 0.
        const bool alternating =
            MbcsFind(layers.At(k, 11), "互層") != std::string::npos || AtoL(layers.At(k, 5)) >= 90001;
        b.divider = (alternating && p.state.Line.AlternationLines <= 0) ? 0 : 1;
        b.top = top;
        b.thickness = bottomY - top;
        const int found = FillLayerPattern(p, k, b, groundElevation, splitTopsoil);
        // An unnamed layer without a pattern is taken into the one below.
        if (!(found == 0 && layers.At(k, 2).empty())) top = bottomY;
    }

    ClipKeeper keep(p.dc);
    p.ClipToPage();
    const int boundary = p.state.System.BoundaryLineWidth;
    const double w = xRight - xLeft;
    for (int k = 1; k <= n; ++k) {
        const double y = LayerBottomY(layers, k, groundElevation);
        // Bit 4 asks for the line under the first part and bit 16 for the one under the second.
        // With field 3 empty there is no second part, and bit 4 covers the full width.
        const int flags = AtoI(layers.At(k, 7));
        if (!layers.At(k, 3).empty()) {
            int r = AtoI(layers.At(k, 9));
            if (r < 1 || r > 99) r = 50;
            // With a width of 20 and a share of 40 the two lines meet 8 from the left edge.
            const double split = xLeft + w * r / 100;
            if (flags & 4) SectionLine(p.dc, p.st, xLeft, y, split, y, kPenSolid, boundary, 0);
            if (flags & 16) SectionLine(p.dc, p.st, split, y, xRight, y, kPenSolid, boundary, 0);
        } else if (flags & 4) {
            SectionLine(p.dc, p.st, xLeft, y, xRight, y, kPenSolid, boundary, 0);
        }
    }
    // Called before the clip is restored, because DrawFractureBands sets no clip of its own.
    DrawFractureBands(p, xLeft, xRight, groundElevation);
    keep.Restore();
    if (!keptBottom.empty()) layers.At(n, 1) = keptBottom;
}

namespace {

// The order of the list decides, not the order in the text: a property holding both the second and
// the third sign gives 2. Without a sign, a leading number is taken as the symbol itself.
int FractureSymbol(const std::string& property) {
    static const char* const kSigns[] = {"角", "砂", "粘", "シ", "マ", "カ"};
    for (int i = 0; i < 6; ++i) {
        if (MbcsFind(property, kSigns[i]) != std::string::npos) return i + 1;
    }
    return AtoI(property);
}

void FractureStrip(SectionPaint& p, int symbol, double sx1, double sx2, double top, double bottom,
                   double u, bool leftStrip) {
    const int lw = p.state.System.BoundaryLineWidth;
    const auto line = [&](double ax, double ay, double bx, double by) {
        SectionLine(p.dc, p.st, ax, ay, bx, by, kPenSolid, lw, kSectionBlack);
    };
    // With a step of 0 the rows would not advance, and the loops would draw in one place up to the
    // step limit.
    if (!(u > 0)) return;
    const double mid = (sx1 + sx2) / 2;
    switch (symbol) {
        case 1:
            // Whole cells only: over 0 to 2.5 with u = 1 there are crosses from 0 and from 1, and
            // the last half stays empty.
            for (int k = 0; k < kMaxPatternSteps && top + (k + 1) * u <= bottom; ++k) {
                const double y = top + k * u;
                line(sx1, y, sx2, y + u);
                line(sx2, y, sx1, y + u);
            }
            break;
        case 2:
            for (int k = 0; k < kMaxPatternSteps; ++k) {
                // Lines start half a unit down and follow every 0.6 units: 0.5, 1.1, 1.7 and so on
                // for u = 1.
                const double y = top + u / 2 + k * 0.6 * u;
                if (y > bottom) break;
                line(sx1, y, sx2, y);
            }
            break;
        case 3:
            SectionFilledRect(p.dc, p.st, sx1, top, sx2, bottom, kSectionBlack);
            break;
        case 4:
            for (int k = 0; k < kMaxPatternSteps && top + (k + 1) * u <= bottom; ++k) {
                const double y = top + k * u;
                // The zigzag begins and ends a cell at the middle, so consecutive cells join into
                // one line.
                line(mid, y, sx2, y + u / 4);
                line(sx2, y + u / 4, sx1, y + 3 * u / 4);
                line(sx1, y + 3 * u / 4, mid, y + u);
            }
            break;
        case 5:
            for (int k = 0; k < kMaxPatternSteps && top + k * 1.5 * u + u <= bottom; ++k) {
                const double y = top + k * 1.5 * u;
                // Tips point to the outer edge of the column on both sides, which makes the two
                // strips mirror each other.
                const double tip = leftStrip ? sx1 : sx2;
                const double open = leftStrip ? sx2 : sx1;
                line(open, y, tip, y + u / 2);
                line(tip, y + u / 2, open, y + u);
            }
            break;
        case 6:
            for (int k = 0; k < kMaxPatternSteps && top + (k + 1) * u <= bottom; ++k) {
                const double y = top + k * u;
                line(sx1, y, sx2, y);
                line(sx2, y, sx2, y + u / 2);
                line(sx2, y + u / 2, sx1, y + u / 2);
                // Ends at the left edge, where the next cell begins, so the cells form one
                // unbroken meander.
                line(sx1, y + u / 2, sx1, y + u);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void DrawFractureBands(SectionPaint& p, double xLeft, double xRight, double groundElevation) {
    const RecordTable& bands = p.state.Logs.Fractures;
    // Strip width and symbol height are fixed on paper, 1.1 mm and 1 mm, so they look alike at any
    // section scale.
    const double b = p.st.PaperMmToSectionX(1.1);
    const double u = p.st.PaperMmToSectionY(1);
    const int lw = p.state.System.BoundaryLineWidth;
    for (int row = 1; row <= bands.RowBound(); ++row) {
        // The first row without both depths ends the list, even if complete rows follow.
        if (IsNumericStart(bands.At(row, 1)) != 1 || IsNumericStart(bands.At(row, 2)) != 1) break;
        const double top = AtoFInRange(bands.At(row, 1), -1e6, 1e6, 0.0) - groundElevation;
        const double bottom = AtoFInRange(bands.At(row, 2), -1e6, 1e6, 0.0) - groundElevation;
        const int flags = AtoI(bands.At(row, 4));
        if (flags & 16) SectionLine(p.dc, p.st, xLeft, top, xRight, top, kPenSolid, lw, 0);
        if (flags & 32) SectionLine(p.dc, p.st, xLeft, bottom, xRight, bottom, kPenSolid, lw, 0);
        const std::string& property = bands.At(row, 3);
        // The edge lines above depend on the flags alone; strips and symbols need a property. One
        // that yields no symbol still gets the two strip lines.
        if (property.empty()) continue;
        SectionLine(p.dc, p.st, xLeft + b, top, xLeft + b, bottom, kPenSolid, lw, 0);
        SectionLine(p.dc, p.st, xRight - b, top, xRight - b, bottom, kPenSolid, lw, 0);
        const int symbol = FractureSymbol(property);
        if (symbol <= 0) continue;
        FractureStrip(p, symbol, xLeft, xLeft + b, top, bottom, u, true);
        FractureStrip(p, symbol, xRight - b, xRight, top, bottom, u, false);
    }
}

// Sorts a class text into -1 for empty, 0 for a bare range sign, 1 for a plain class, 2 or 3 for
// "～" without or with a second class, and 4 or 6 likewise for "N". The parts go to a and b.
int RockClassKind(const std::string& text, std::string& a, std::string& b) {
    a.clear();
    b.clear();
    if (text.empty()) return -1;
    if (text == "N" || text == "～") return 0;
    // The tilde is looked for first, so in "N～B" the N counts as a class: a is "N", b is "B" and
    // the kind is 3.
    for (const char* sign : {"～", "N"}) {
        const size_t at = MbcsFind(text, sign);
        if (at == std::string::npos) continue;
        a = at == 0 ? text : text.substr(0, at);
        // Skips the sign by its length in bytes, as the tilde takes more than one.
        b = text.substr(at + std::string_view(sign).size());
        const bool tilde = sign[0] != 'N';
        if (tilde) return b.empty() ? 2 : 3;
        return b.empty() ? 4 : 6;
    }
    a = text;
    return 1;
}

void DrawRangeBracket(DrawDevice& dc, const SectionTransform& st, double x, double y,
                      int lineWidth) {
    const double pts[][2] = {{0.1, -0.1},  {0, -0.1},    {-0.2, -0.08}, {-0.25, -0.05},
                             {-0.2, -0.02}, {0.2, 0.02},  {0.25, 0.05},  {0.2, 0.08},
                             {0, 0.1},     {-0.1, 0.1}};
    // Joins neighbouring points, so ten points give nine strokes. The offsets are fixed in section
    // units, about 0.5 wide and 0.2 high around (x, y), whatever the text height.
    for (size_t i = 0; i + 1 < std::size(pts); ++i) {
        SectionLine(dc, st, x + pts[i][0], y + pts[i][1], x + pts[i + 1][0], y + pts[i + 1][1],
                    kPenSolid, lineWidth, kSectionBlack);
    }
    SectionLine(dc, st, x - 0.2, y - 0.08, x - 0.2, y - 0.02, kPenSolid, lineWidth, kSectionBlack);
    SectionLine(dc, st, x + 0.2, y + 0.08, x + 0.2, y + 0.02, kPenSolid, lineWidth, kSectionBlack);
}

void DrawStepLine(DrawDevice& dc, const SectionTransform& st, double x1, double x2, double yLeft,
                  double yMid, double yRight, double inset, int lineWidth) {
    SectionLine(dc, st, x1, yLeft, x1 + inset, yMid, kPenSolid, lineWidth, kSectionBlack);
    SectionLine(dc, st, x1 + inset, yMid, x2 - inset, yMid, kPenSolid, lineWidth, kSectionBlack);
    SectionLine(dc, st, x2 - inset, yMid, x2, yRight, kPenSolid, lineWidth, kSectionBlack);
}

void DrawRockClassFrame(SectionPaint& p, double xLeft, double xRight, double groundElevation,
                        double textHeight, int vertical, int lineWidth) {
    const RecordTable& rows = p.state.Logs.Properties;
    const double h = textHeight;
    const double xt = xLeft + 5 * h;
    p.dc.SetTextAlign(vertical ? (kAlignLeft | kAlignTop) : (kAlignLeft | kAlignBottom));
    const int measure = kDtCalcRect | kDtExternalLeading | kDtWordBreak;
    const int draw = kDtExternalLeading | kDtNoClip | kDtWordBreak;
    // Lays the text out without drawing and turns the pixel height into section units; a factor
    // that is not positive gives 0 instead of a division by it.
    const auto measured = [&](const std::string& text, double at) {
        const int px = SectionTextInRect(p.dc, p.st, xLeft, at, xRight, at, text, measure);
        return p.st.VerticalFactor > 0 ? px / p.st.VerticalFactor : 0.0;
    };
    const auto block = [&](const std::string& text, double topY) {
        SectionTextInRect(p.dc, p.st, xLeft, topY, xRight, topY, text, draw);
    };
    // Lower edge of what has been placed so far. In the vertical layout the next text may not
    // start above it.
    double prev = -groundElevation;
    for (int row = 1; row <= rows.RowBound() && IsNumericStart(rows.At(row, 1)) == 1; ++row) {
        const double y = AtoFInRange(rows.At(row, 1), -1e6, 1e6, 0.0) - groundElevation;
        const bool boundary = (AtoI(rows.At(row, 9)) & 256) != 0;
        const std::string& text = rows.At(row, 8);
        std::string a;
        std::string b;
        const int kind = RockClassKind(text, a, b);
        if (!vertical) {
            // Rows closer together than one text height are set on the baseline instead of the
            // bottom.
            p.dc.SetTextAlign(kAlignLeft | (y - prev < h ? kAlignBaseline : kAlignBottom));
            if (kind >= 0 && kind <= 3) SectionText(p.dc, p.st, xLeft, y, text);
            // A range typed with N is shown with the tilde, while kinds 0 to 3 appear as typed.
            if (kind == 4) SectionText(p.dc, p.st, xLeft, y, a + "～");
            if (kind == 6) SectionText(p.dc, p.st, xLeft, y, a + "～" + b);
            if (boundary) SectionLine(p.dc, p.st, xLeft, y, xRight, y, kPenSolid, lineWidth, 0);
            prev = y;
            continue;
        }
        double bottom = y;
        switch (kind) {
            case -1:
                // An empty class still takes up 0.1, so its boundary keeps clear of the one above.
                bottom = std::max(y, prev + 0.1);
                break;
            case 0:
                bottom = std::max(y, prev + h);
                DrawRangeBracket(p.dc, p.st, xt, bottom - h / 2, lineWidth);
                break;
            case 1: {
                const double m = measured(text, prev);
                // Text sits on the lower edge, which moves down when the layer is too thin. With
                // prev = 2, y = 2.5 and a text 0.8 high, bottom becomes 2.8 and the text starts at
                // 2.
                bottom = std::max(y, prev + m);
                block(text, bottom - m);
                break;
            }
            case 2:
            case 4: {
                // One text height is added below the class for the bracket, which is centred in
                // it.
                const double need = measured(a, prev) + h;
                bottom = std::max(y, prev + need);
                block(a, bottom - need);
                DrawRangeBracket(p.dc, p.st, xt, bottom - h / 2, lineWidth);
                break;
            }
            default: {  // 3 and 6
                const double mb = measured(b, prev);
                // The bracket gets 0.9 of a text height between the two classes. With h and both
                // texts 1 high the need is 2.9, and the bracket lies 1.45 above the bottom, midway
                // between them.
                const double need = measured(a, prev) + mb + 0.9 * h;
                bottom = std::max(y, prev + need);
                block(a, bottom - need);
                block(b, bottom - mb);
                DrawRangeBracket(p.dc, p.st, xt, bottom - mb - 0.45 * h, lineWidth);
                break;
            }
        }
        // The edges of the line stay at the true depth y and its middle follows the shifted
        // bottom; where nothing was moved, the line is straight.
        if (boundary) DrawStepLine(p.dc, p.st, xLeft, xRight, y, bottom, y, 0.5, lineWidth);
        prev = bottom;
    }
}
