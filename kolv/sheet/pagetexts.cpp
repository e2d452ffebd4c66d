#include "kolv/sheet/pagetexts.h"

#include <algorithm>
#include <cmath>

#include "common/depthcompare.h"
#include "common/textplace.h"
#include "kolv/sheet/viewpaging.h"

namespace {

// How far (m) below the top of a page the pages are to reach so that they
// count that page: its top lands on the depth it is reckoned from only give
// or take the rounding of a sum of depths.
constexpr double kIntoPage = 0.001;

// Device rows by which a text may reach into the room of its neighbours: the
// texts around it were laid out in depths and land on whole rows, so a text
// set against one may meet it by a row without any of their glyphs meeting.
constexpr int kRoomSlack = 2;

double StepOf(const SheetState& s) { return std::max(1, PagingStep(*s.Settings)); }

}  // namespace

PageTexts::PageTexts(SheetState& s) : s_(s), step_(StepOf(s)), reach_(2 * s.TextLineHeight()) {}

bool PageTexts::FirstPage() const { return s_.PageTop < 0.01; }

bool PageTexts::Holds(double d) const {
    return DepthLess(d, s_.PageBottom) && (FirstPage() || DepthAtLeast(d, s_.PageTop));
}

bool PageTexts::MayBeCut(double top, double bottom) const {
    if (top > bottom) std::swap(top, bottom);
    const double T = s_.PageTop;
    const double B = s_.PageBottom;
    const bool inside = top - reach_ > T && bottom + reach_ < B;
    const bool off = bottom + reach_ < T || top - reach_ > B;
    return !(inside || (off && !(FirstPage() && bottom < T)));
}

double PageTexts::LastFoot() const {
    // Counted as the page count counts pages from the print start, from this
    // page's top: the pages reach the depth where the last one starts.
    const double pages = std::floor((s_.PagedDepth - s_.PageTop) / step_ + kDepthTolerance);
    return s_.PageBottom + pages * step_;
}

bool PageTexts::PageBelow(double foot) const { return DepthLess(foot, LastFoot()); }

void PageTexts::WantPagesTo(double depth) const {
    const double below = LastFoot() - s_.DepthPerPage() + step_ + kIntoPage;
    s_.TextsWantPagesTo = std::max({s_.TextsWantPagesTo, below, depth});
}

void PageTexts::ReachPushedText(double depth, double textTop) const {
    // Most texts stand above the page's foot: no need to count the pages.
    if (!DepthAtLeast(textTop, s_.PageBottom)) return;
    const double foot = LastFoot();
    if (DepthLess(depth, foot) && DepthAtLeast(textTop, foot)) WantPagesTo(textTop);
}

double PageTexts::FirstFoot() const {
    return s_.PageBottom + std::ceil((-kDepthTolerance - s_.PageTop) / step_) * step_;
}

double PageTexts::FootAtOrBelow(double d) const {
    // A text that starts on a foot stands there in any case.
    const double foot = s_.PageBottom + std::ceil((d - s_.PageBottom) / step_) * step_;
    const double first = FirstFoot();
    return DepthGreater(foot, 0) && DepthLess(foot, first) ? first : foot;
}

double PageTexts::ClearOfFeet(double top, double height, const TextRoom& room) const {
    if (!(height > 0) || DepthGreater(height, s_.PageBottom - s_.PageTop)) return top;
    const double foot = FootAtOrBelow(top);
    if (DepthAtMost(top + height, foot)) return top;
    const bool mostAbove = DepthLess(top + height / 2, foot);
    return mostAbove && DepthAtLeast(foot - height, room.top) ? foot - height : foot;
}

PageEdge::PageEdge(SheetState& s, double top, double bottom) : s_(s), frame_(s.Transform) {
    const double middle = (top + bottom) / 2;
    hereUpper_ = std::fabs(middle - s.PageBottom) < std::fabs(middle - s.PageTop);
    FrameAt(hereUpper_ ? s.PageTop + StepOf(s) : s.PageTop);
}

PageEdge PageEdge::AtFoot(SheetState& s, double foot) {
    PageEdge edge(s, s.PageBottom, s.PageBottom);
    edge.FrameAt(foot - s.DepthPerPage() + StepOf(s));
    return edge;
}

void PageEdge::FrameAt(double lowerTop) {
    const double step = StepOf(s_);
    // Rows counted as the upper page counts them: the rows of both pages lie
    // below the heading's, so none is rounded towards zero from below it.
    frame_.DepthOrigin = step - lowerTop;
    lower_ = PageFrom(lowerTop);
    upper_ = PageFrom(lowerTop - step);
    // The page from the surface has no page above it, and the last printed
    // page none below it.
    upper_.exists = lowerTop >= 0.01;
    lower_.exists = PageTexts(s_).PageBelow(upper_.bottom);
}

PageEdge::Page PageEdge::PageFrom(double top) const {
    Page p;
    p.top = top;
    p.bottom = top + (s_.PageBottom - s_.PageTop);
    p.topRow = RowOf(p.top);
    p.bottomRow = RowOf(p.bottom);
    return p;
}

bool PageEdge::Within(const TextRows& rows, const Page& page) {
    // A cell that reaches a row past an edge is whole: depths land on whole
    // rows, each line of a text on its own, and a cell has room around its
    // glyphs.
    return rows.top >= page.topRow - 1 && rows.bottom <= page.bottomRow + 1;
}

bool PageEdge::Whole(const TextRows& rows, const Page& page) {
    return page.exists && Within(rows, page);
}

bool PageEdge::Meets(const TextRows& rows, const Page& page) {
    return rows.top < page.bottomRow && rows.bottom > page.topRow;
}

TextRows PageEdge::RowsOf(double top, double bottom) const {
    return {RowOf(top), RowOf(bottom), bottom > top};
}

bool PageEdge::Cut(const TextRows& rows) const {
    const Page& here = hereUpper_ ? upper_ : lower_;
    if (!rows.written || Within(rows, here)) return false;
    // A text taller than a page is cut on every page; it stands as it is.
    if (rows.bottom - rows.top > here.bottomRow - here.topRow) return false;
    const bool aboveFirst = !upper_.exists && rows.bottom <= here.topRow;
    return Meets(rows, here) || aboveFirst;
}

std::optional<int> PageEdge::Move(const TextRows& rows, double anchor, const TextRoom& room) const {
    if (!Cut(rows)) {
        ReachTheRest(rows);
        return 0;
    }
    const Taking taking = Take(rows, anchor, room);
    if (taking.onUpper != hereUpper_) return std::nullopt;
    return taking.move;
}

PageEdge::Taking PageEdge::Take(const TextRows& rows, double anchor, const TextRoom& room) const {
    // A page that shows it whole as it stands keeps it there.
    if (Whole(rows, lower_)) return {false, 0};
    if (Whole(rows, upper_)) return {true, 0};
    if (!upper_.exists) return {false, lower_.topRow - rows.top};
    // No page follows: the last page keeps the text, ending on its foot,
    // where that leaves the texts above it their room; where it does not,
    // the pages are to reach the page below, which then takes the text as
    // any page takes one at its top. Until they do, it stands on the foot.
    if (!lower_.exists) {
        const int up = upper_.bottomRow - rows.bottom;
        if (!RoomAbove(rows, up, room)) PageTexts(s_).WantPagesTo();
        return {true, up};
    }
    // Up onto the upper page, or down onto the lower one.
    const int up = upper_.bottomRow - rows.bottom;
    const int down = lower_.topRow - rows.top;
    const bool upFits = RoomAbove(rows, up, room);
    const bool downFits =
        !std::isfinite(room.bottom) || rows.bottom + down - kRoomSlack <= RowOf(room.bottom);
    const double top = frame_.DeviceToDepth(rows.top);
    const double bottom = frame_.DeviceToDepth(rows.bottom);
    const double at = std::isnan(anchor) ? (top + bottom) / 2 : std::clamp(anchor, top, bottom);
    const bool onUpper = upFits != downFits ? upFits : DepthLess(at, lower_.top);
    return {onUpper, onUpper ? up : down};
}

void PageEdge::ReachTheRest(const TextRows& rows) const {
    if (!rows.written || !hereUpper_ || lower_.exists) return;
    if (rows.top < upper_.bottomRow && rows.bottom > upper_.bottomRow + 1) {
        PageTexts(s_).WantPagesTo(DepthOfRow(rows.bottom));
    }
}

bool PageEdge::RoomAbove(const TextRows& rows, int move, const TextRoom& room) const {
    return !std::isfinite(room.top) || rows.top + move + kRoomSlack >= RowOf(room.top);
}

bool PageEdge::Straddles(const TextRows& rows) const {
    if (!rows.written || rows.bottom - rows.top > upper_.bottomRow - upper_.topRow) return false;
    return !Within(rows, upper_) && !Within(rows, lower_);
}

int PageEdge::IntoPage(const TextRows& rows) const {
    const Page& here = hereUpper_ ? upper_ : lower_;
    if (!rows.written || Within(rows, here)) return 0;
    if (rows.bottom - rows.top > here.bottomRow - here.topRow) return 0;
    return rows.top < here.topRow ? here.topRow - rows.top : here.bottomRow - rows.bottom;
}

std::pair<double, double> PageEdge::PartHere(double top, double bottom) const {
    const Page& here = hereUpper_ ? upper_ : lower_;
    return {std::max(top, here.top), std::min(bottom, here.bottom)};
}

std::optional<std::pair<double, double>> PageEdge::PartAcross(double top, double bottom) const {
    const Page& across = hereUpper_ ? lower_ : upper_;
    if (!across.exists) return std::nullopt;
    return std::make_pair(std::max(top, across.top), std::min(bottom, across.bottom));
}

bool PageEdge::Fits(const TextRows& rows, double top, double bottom, const TextRoom& room) const {
    const int topRow =
        std::isfinite(room.top) && room.top > top ? RowOf(room.top) - kRoomSlack : RowOf(top) - 1;
    const int bottomRow = std::isfinite(room.bottom) && room.bottom < bottom
                              ? RowOf(room.bottom) + kRoomSlack
                              : RowOf(bottom) + 1;
    return rows.written && rows.top >= topRow && rows.bottom <= bottomRow;
}

double PageEdge::DepthOfRows(int rows) const {
    if (rows == 0 || !(frame_.VerticalFactor > 0)) return 0;
    return rows / frame_.VerticalFactor;
}

double DrawInIntervalOnPage(SheetState& s, double top, double bottom,
                            const std::function<double(double, double)>& place,
                            const TextRoom& room) {
    if (s.TextsPlaced) return place(top, bottom);
    double result = 0;
    const TextRows drawn = MeasureTexts(s, [&] { result = place(top, bottom); });
    const PlacedTextsScope placed(s);
    if (!drawn.written) {
        place(top, bottom);
        return result;
    }
    PageEdge edge(s, s.Transform.DeviceToDepth(drawn.top), s.Transform.DeviceToDepth(drawn.bottom));
    const TextRows rows = edge.Measure([&] { place(top, bottom); });
    if (!edge.Cut(rows)) {
        edge.ReachTheRest(rows);
        place(top, bottom);
        return result;
    }
    auto fitsIn = [&](double partTop, double partBottom) {
        if (!DepthLess(partTop, partBottom)) return false;
        const TextRows there = edge.Measure([&] { place(partTop, partBottom); });
        return edge.Fits(there, partTop, partBottom, room);
    };
    const auto [partTop, partBottom] = edge.PartHere(top, bottom);
    if (fitsIn(partTop, partBottom)) {
        place(partTop, partBottom);
        return result;
    }
    const auto across = edge.PartAcross(top, bottom);
    if (across && fitsIn(across->first, across->second)) return result;
    // Moved whole onto the page that takes it; where that moves it down, the
    // texts after it in its column follow it, on both pages alike.
    const PageEdge::Taking taking = edge.Take(rows, kTextMiddle, room);
    const double shift = edge.DepthOfRows(taking.move);
    if (taking.onUpper == edge.HereUpper()) place(top + shift, bottom + shift);
    return shift > 0 ? result + shift : result;
}

void WorldTextOnPage(SheetState& s, double x, double depth, std::string_view text) {
    DrawWholeOnPage(s, depth, depth, [&](double shift) {
        WorldText(*s.Device, s.Transform, x, depth + shift, text);
    });
}
