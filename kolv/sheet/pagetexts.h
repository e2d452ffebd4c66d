#pragma once
// Every text of the log sheet whole on one page.
//
// A log's pages are separate sheets of a report, not pages taped together:
// a text that a page's top or foot cuts in two (a sample's depth, a note, a
// colour written down its column) reads as something else on each page, or
// as nothing. Drawings (patterns, lines, bars) keep to their depths and the
// clip cuts them at the page; texts do not:
//
// - A text that stands whole on the page, or wholly off it, stands as it is.
//   On the page from the surface (the first page) whatever lies above the
//   page's top is the page's own, so a text there counts as cut.
// - A text that an edge of the page cuts stands whole on one of the two
//   pages that meet there, moved on that page as little as it must to stand
//   on it: the page that holds its anchor (the depth the text belongs to,
//   such as a sample's or a test's depth, or else its middle), from its top
//   down to just above its foot. Where the text may move only within room
//   that its column leaves it, the page on which the move keeps within that
//   room takes it. Where pages overlap and the other page shows the text
//   whole as it stands, the page that would cut it leaves it out.
// - A depth label, a text that stands on the line of its depth or hangs
//   from it, is not moved off its line on the page that takes it: it hangs
//   from the line where the page's top cut it and stands on it where the
//   foot did.
// - A text that its column places in a depth interval (a layer's name or
//   colour) is placed by its column inside the part of the interval that
//   the page shows, where that part holds it whole; so a layer that runs on
//   over a break may show its text on both pages, each whole. Only where
//   neither page's part holds it does it move as above.
//
// The two pages that meet at an edge decide alike: each measures the text
// on a device that stands in for the one drawn on (its fonts, its metrics),
// in device rows counted from that edge, the same for both pages whatever
// rows the edge falls on on each, and decides on those rows and the pages'
// depths alone. So the screen, the printer, a PDF and a recording show the
// same texts on a page, whatever part of the page a screen shows, and a
// text is never left to a page that leaves it to the other.

#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/measuringdevice.h"
#include "kolv/sheet/sheetstate.h"

// Swaps the state's device for a measuring one for as long as it lives:
// texts written meanwhile are only measured, and written where their
// painter puts them (the page rule does not move them).
class MeasuringScope {
public:
    explicit MeasuringScope(SheetState& s)
        : s_(s), real_(s.Device), placed_(s.TextsPlaced), meter_(*s.Device) {
        s.Device = &meter_;
        s.TextsPlaced = true;
    }
    ~MeasuringScope() {
        s_.Device = real_;
        s_.TextsPlaced = placed_;
    }
    MeasuringScope(const MeasuringScope&) = delete;
    MeasuringScope& operator=(const MeasuringScope&) = delete;
    MeasuringDevice& Meter() { return meter_; }

private:
    SheetState& s_;
    DrawDevice* real_;
    bool placed_;
    MeasuringDevice meter_;
};

// While it lives, texts are written where the caller puts them: the caller
// has placed them on the page already.
class PlacedTextsScope {
public:
    explicit PlacedTextsScope(SheetState& s) : s_(s), placed_(s.TextsPlaced) {
        s.TextsPlaced = true;
    }
    ~PlacedTextsScope() { s_.TextsPlaced = placed_; }
    PlacedTextsScope(const PlacedTextsScope&) = delete;
    PlacedTextsScope& operator=(const PlacedTextsScope&) = delete;

private:
    SheetState& s_;
    bool placed_;
};

// The device rows that texts cover, from `top` up to `bottom` (not
// included); `written` false when nothing was written.
struct TextRows {
    int top = 0;
    int bottom = 0;
    bool written = false;
};

// The depths (m) between which a text may move without running into the
// texts around it in its column; unbounded where the column does not say.
struct TextRoom {
    double top = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
};

// Anchor of a text that belongs to no depth of its own: its middle.
inline constexpr double kTextMiddle = std::numeric_limits<double>::quiet_NaN();

// The rows covered by what `write()` writes, measured on a device that
// stands in for the state's, with the state's transform.
template <class Write>
TextRows MeasureTexts(SheetState& s, Write&& write) {
    MeasuringScope scope(s);
    write();
    TextRows rows;
    rows.written = scope.Meter().TextRows(rows.top, rows.bottom) && rows.bottom > rows.top;
    return rows;
}

// The page being drawn, as the page rule sees it.
class PageTexts {
public:
    explicit PageTexts(SheetState& s);

    // The page from the surface: whatever lies above its top is its own.
    bool FirstPage() const;
    // The page holds depth d: from its top down to just above its foot, the
    // first page also whatever lies above its top.
    bool Holds(double d) const;
    // A text reckoned to stand over the depths top..bottom (m) may meet an
    // edge of the page, give or take two lines: only such a text needs
    // measuring.
    bool MayBeCut(double top, double bottom) const;

    // The foot of the last printed page of this paging: the last page is
    // the one whose top lies at or above the depth the pages reach
    // (SheetState::PagedDepth, as the page count counts them). No page
    // follows it, so a text its foot would cut stands on it, ending there.
    double LastFoot() const;
    // A printed page follows the page whose foot lies at depth `foot` (m).
    bool PageBelow(double foot) const;
    // The last page cannot keep a text whole without overlapping another,
    // or a text runs on past its foot: the pages are to reach the page that
    // would follow it, and `depth` (m) where that lies deeper (the end of a
    // text taller than a page). Raises SheetState::TextsWantPagesTo, which
    // ReachTheTexts (kolv/sheet/textreach.h) reads.
    void WantPagesTo(double depth = -std::numeric_limits<double>::infinity()) const;
    // A text that belongs above depth `depth` (m), its row's, and that its
    // column pushed down to start at `textTop` (m) behind the texts above
    // it: where the row stands above the last page's foot and the text at
    // or below it, no page would show it, and the pages reach it.
    void ReachPushedText(double depth, double textTop) const;
    // The foot of the page from the surface in this paging (the first page
    // whose top is not above the surface). Where pages overlap, the feet
    // that the paging's step puts inside it, above it, are the feet of pages
    // above the surface: no such page exists.
    double FirstFoot() const;
    // The first foot of this paging at or below depth d (m); below the
    // surface, none above FirstFoot.
    double FootAtOrBelow(double d) const;

    // Where a text `height` m high that its column would start at `top`
    // (m) starts so that no page's foot cuts it, for columns whose texts
    // follow each other down: where it stands, when no foot does; else
    // ending on the foot, where most of it lies above the foot and `room`
    // leaves it the room above; else starting on the foot. The same on
    // every page of the paging. Below the last foot no page follows: the
    // column moves such texts back above it (LastFoot).
    double ClearOfFeet(double top, double height, const TextRoom& room = {}) const;

private:
    SheetState& s_;
    double step_;   // m from one page's top to the next
    double reach_;  // m a text may reach past where a painter reckons it stands
};

// One edge of the page being drawn, its top or its foot, with the page that
// meets it there: what the two pages do with a text at that edge. Rows are
// counted as the upper of the two pages counts them, alike on both.
class PageEdge {
public:
    // The edge nearer a text reckoned to stand over the depths top..bottom.
    PageEdge(SheetState& s, double top, double bottom);
    // The edge at `foot` (m), a foot of the paging, taken as if this page
    // were the upper one: for laying out texts of a column before any page
    // is drawn, which both pages that meet there do alike.
    static PageEdge AtFoot(SheetState& s, double foot);

    // The rows of what `write()` writes, counted as the upper page does.
    template <class Write>
    TextRows Measure(Write&& write) {
        const WorldTransform drawn = s_.Transform;
        s_.Transform = frame_;
        const TextRows rows = MeasureTexts(s_, write);
        s_.Transform = drawn;
        return rows;
    }
    // The rows of a text over the depths top..bottom, counted so, for
    // painters that lay their texts out in depths.
    TextRows RowsOf(double top, double bottom) const;

    // The text over `rows` is cut by this page's edge, or stands above the
    // page from the surface; not one taller than a page.
    bool Cut(const TextRows& rows) const;
    // What this page does with the text over `rows`: moves it by the
    // returned number of rows (down when positive), 0 where it stands as it
    // is (whole on this page, off it, or taller than a page); nothing where
    // the other page shows it.
    std::optional<int> Move(const TextRows& rows, double anchor = kTextMiddle,
                            const TextRoom& room = {}) const;
    // Which of the two pages takes the text over `rows`, which this edge
    // cuts, and by how many rows it moves there (0: that page shows it
    // whole as it stands); the same on both pages.
    struct Taking {
        bool onUpper = false;
        int move = 0;
    };
    Taking Take(const TextRows& rows, double anchor = kTextMiddle, const TextRoom& room = {}) const;
    // This page is the upper of the two.
    bool HereUpper() const { return hereUpper_; }
    // The rows by which the text over `rows` moves to stand on this page, as
    // little as it must (0 where it does, or is taller than the page).
    int IntoPage(const TextRows& rows) const;

    // The part of the interval top..bottom (m) that this page shows, and the
    // part that the page across the edge shows (none where there is no page
    // above the first); an empty part has its bottom not below its top.
    std::pair<double, double> PartHere(double top, double bottom) const;
    std::optional<std::pair<double, double>> PartAcross(double top, double bottom) const;
    // The depths top..bottom, and `room`, hold the text over `rows`.
    bool Fits(const TextRows& rows, double top, double bottom, const TextRoom& room = {}) const;

    // Where no page follows this edge (the last printed page's foot) and the
    // text over `rows`, taller than a page, runs on past it: the pages reach
    // its end (PageTexts::WantPagesTo), since the clip cuts it there.
    void ReachTheRest(const TextRows& rows) const;

    // Rows as a depth (m). A text moved by it may land a row short for the
    // rounding of its depths on the page it is drawn on, which a page's
    // edges forgive (a cell has room around its glyphs).
    double DepthOfRows(int rows) const;

    // For laying texts out at the edge, on either page alike: whether the
    // text over `rows` stands whole on neither page (and is not taller than
    // a page); whether a printed page follows below the edge; the rows by
    // which the text moves to end on the edge or to start on it; a depth's
    // row and a row's depth, counted as the upper page counts them.
    bool Straddles(const TextRows& rows) const;
    bool WholeAbove(const TextRows& rows) const { return rows.written && Whole(rows, upper_); }
    bool PageAbove() const { return upper_.exists; }
    bool PageBelow() const { return lower_.exists; }
    // Whether `room` leaves the text over `rows`, moved `move` rows, the
    // room above it (give or take the rows its neighbours' depths land on).
    bool RoomAbove(const TextRows& rows, int move, const TextRoom& room) const;
    int RowsToEndOnEdge(const TextRows& rows) const { return upper_.bottomRow - rows.bottom; }
    int RowsToStartOnEdge(const TextRows& rows) const { return lower_.topRow - rows.top; }
    int RowOf(double depth) const { return frame_.DepthToDevice(depth); }
    double DepthOfRow(int row) const { return frame_.DeviceToDepth(row); }

private:
    struct Page {
        double top = 0;  // m
        double bottom = 0;
        int topRow = 0;  // counted as the upper page counts them
        int bottomRow = 0;
        bool exists = true;
    };
    Page PageFrom(double top) const;
    // Within the page's rows; and that on a page that is printed.
    static bool Within(const TextRows& rows, const Page& page);
    static bool Whole(const TextRows& rows, const Page& page);
    static bool Meets(const TextRows& rows, const Page& page);
    void FrameAt(double lowerTop);

    SheetState& s_;
    WorldTransform frame_;  // the state's, counting depths as the upper page does
    Page upper_;            // the page whose foot the edge is
    Page lower_;            // the page whose top the edge is
    bool hereUpper_;        // this page is the upper one
};

// What the page rule does with a text on the page being drawn: whether the
// page shows it, moved `shift` m down (up where negative) and, for a depth
// label, on which side of its line (`align`); `measured` where an edge of
// the page had to be looked at, so that the text is written as placed.
struct TextOnPage {
    bool here = true;
    bool measured = false;
    double shift = 0;
    int align = 0;
};

// DrawWholeOnPage's decision once the block may be cut: `asPlaced()` writes
// it as it stands (measured).
template <class AsPlaced>
TextOnPage PlaceBlockOnPage(SheetState& s, double estimateTop, double estimateBottom,
                            double anchor, const TextRoom& room, AsPlaced&& asPlaced) {
    PageEdge edge(s, estimateTop, estimateBottom);
    const TextRows rows = edge.Measure(asPlaced);
    const std::optional<int> move = rows.written ? edge.Move(rows, anchor, room) : 0;
    if (!move) return {false, true};
    return {true, true, edge.DepthOfRows(*move)};
}

// DrawWholeOnPage's work once the block may be cut: `asPlaced()` writes it
// as it stands (measured), `write(shift)` moved.
template <class Write, class AsPlaced>
void DrawBlockOnPage(SheetState& s, double estimateTop, double estimateBottom, double anchor,
                     const TextRoom& room, Write& write, AsPlaced&& asPlaced) {
    const TextOnPage placed = PlaceBlockOnPage(s, estimateTop, estimateBottom, anchor, room, asPlaced);
    if (!placed.here) return;
    const PlacedTextsScope scope(s);
    write(placed.shift);
}

// Where the page rule puts a block of texts that `write(shift)` writes moved
// `shift` m down, as DrawWholeOnPage draws it; for columns that lay their
// texts out before they write them.
template <class Write>
TextOnPage PlaceWholeOnPage(SheetState& s, double estimateTop, double estimateBottom,
                            Write&& write, double anchor = kTextMiddle,
                            const TextRoom& room = {}) {
    if (s.TextsPlaced || !PageTexts(s).MayBeCut(estimateTop, estimateBottom)) return {};
    return PlaceBlockOnPage(s, estimateTop, estimateBottom, anchor, room, [&] { write(0.0); });
}

// Writes a block of texts (and what belongs with them, such as a circle
// round a text) whole on the page: `write(shift)` writes it moved `shift` m
// down. The block is measured only where the depths estimateTop ..
// estimateBottom (m, where it stands, give or take a line) meet an edge of
// the page. Returns what `write(0)` returns as it stands, whatever the page
// shows of it.
template <class Write>
auto DrawWholeOnPage(SheetState& s, double estimateTop, double estimateBottom, Write&& write,
                     double anchor = kTextMiddle, const TextRoom& room = {}) {
    if (s.TextsPlaced || !PageTexts(s).MayBeCut(estimateTop, estimateBottom)) return write(0.0);
    if constexpr (std::is_void_v<decltype(write(0.0))>) {
        DrawBlockOnPage(s, estimateTop, estimateBottom, anchor, room, write, [&] { write(0.0); });
    } else {
        decltype(write(0.0)) result{};
        DrawBlockOnPage(s, estimateTop, estimateBottom, anchor, room, write,
                        [&] { result = write(0.0); });
        return result;
    }
}

// WorldText of `text` at (x, depth) by the device's text alignment, whole
// on the page: a text of its own, placed at a depth.
void WorldTextOnPage(SheetState& s, double x, double depth, std::string_view text);

// A depth label at depth d: `write(align, shift)` writes it with the
// vertical alignment `align` (kAlignTop hangs it from its line,
// kAlignBottom stands it on the line, kAlignBaseline sets it astride) moved
// `shift` m down. Where a page edge cuts it, the page that takes it turns it
// to the side of its line that the page has room on, and moves it only
// where that side too runs off the page. PlaceDepthLabelOnPage tells what
// the page does with it without writing it.
template <class Write>
TextOnPage PlaceDepthLabelOnPage(SheetState& s, double d, int align, Write&& write) {
    const double reach = 2 * s.TextLineHeight();
    if (s.TextsPlaced || !PageTexts(s).MayBeCut(d - reach, d + reach)) return {true, false, 0, align};
    PageEdge edge(s, d, d);
    const TextRows rows = edge.Measure([&] { write(align, 0.0); });
    const std::optional<int> move = rows.written ? edge.Move(rows, d) : 0;
    if (!move) return {false, true, 0, align};
    if (*move == 0) return {true, true, 0, align};
    const int turned = *move > 0 ? kAlignTop : kAlignBottom;
    const TextRows turnedRows = edge.Measure([&] { write(turned, 0.0); });
    return {true, true, edge.DepthOfRows(edge.IntoPage(turnedRows)), turned};
}

template <class Write>
void DrawDepthLabelOnPage(SheetState& s, double d, int align, Write&& write) {
    const TextOnPage placed = PlaceDepthLabelOnPage(s, d, align, write);
    if (!placed.here) return;
    if (!placed.measured) {
        write(align, 0.0);
        return;
    }
    const PlacedTextsScope scope(s);
    write(placed.align, placed.shift);
}

// A text that its column places in the interval top..bottom (m):
// `place(top, bottom)` writes it there and returns what its column reads
// from the placement (the depth where the next text may start). On a page
// whose edge cuts it, it is placed in the part of the interval the page
// shows where that part holds it whole, else moved as any text. Returns what
// the placement in the whole interval returns, and as much more as the page
// that takes the text moves it down, so that the texts after it in its
// column follow it: on every page alike. Callers
// that know the text stands well within the page or off it place it
// themselves, without the measuring this takes.
double DrawInIntervalOnPage(SheetState& s, double top, double bottom,
                            const std::function<double(double, double)>& place,
                            const TextRoom& room = {});
