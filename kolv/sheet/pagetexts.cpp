#include "kolv/sheet/pagetexts.h"

#include <algorithm>
#include <cmath>

#include "common/depthcompare.h"
#include "common/textplace.h"
#include "kolv/sheet/viewpaging.h"

namespace {

// Device rows by which a text may reach into the room of its neighbours: the
// texts around it were laid out in depths and land on whole rows, so a text
// set against one may meet it by a row without any of their glyphs meeting.
constexpr int kRoomSlack = 2;

}  // namespace

PageTexts::PageTexts(SheetState& s)
    : s_(s),
      step_(std::max(1, PagingStep(*s.Settings))),
      reach_(2 * s.TextLineHeight()),
      here_(PageAt(0)) {}

PageTexts::Page PageTexts::PageAt(int offset) const {
    Page p;
    p.top = s_.PageTop + offset * step_;
    p.bottom = p.top + (s_.PageBottom - s_.PageTop);
    p.topRow = s_.Transform.DepthToDevice(p.top);
    p.bottomRow = s_.Transform.DepthToDevice(p.bottom);
    return p;
}

bool PageTexts::FirstPage() const { return s_.PageTop < 0.01; }

bool PageTexts::Holds(double d) const {
    return DepthLess(d, s_.PageBottom) && (FirstPage() || DepthAtLeast(d, s_.PageTop));
}

bool PageTexts::Cut(const TextRows& rows) const {
    if (!rows.written || Whole(rows, here_)) return false;
    const bool meets = rows.top < here_.bottomRow && rows.bottom > here_.topRow;
    return meets || (FirstPage() && rows.bottom <= here_.topRow);
}

bool PageTexts::MayBeCut(double top, double bottom) const {
    if (top > bottom) std::swap(top, bottom);
    const double T = here_.top;
    const double B = here_.bottom;
    const bool inside = top - reach_ > T && bottom + reach_ < B;
    const bool off = bottom + reach_ < T || top - reach_ > B;
    return !(inside || (off && !(FirstPage() && bottom < T)));
}

TextRows PageTexts::RowsOf(double top, double bottom) const {
    return {s_.Transform.DepthToDevice(top), s_.Transform.DepthToDevice(bottom), bottom > top};
}

std::optional<int> PageTexts::Move(const TextRows& rows, double anchor,
                                   const TextRoom& room) const {
    if (!Cut(rows)) return 0;
    // A text taller than a page is cut on every page; it stands as it is.
    if (rows.bottom - rows.top > here_.bottomRow - here_.topRow) return 0;
    const Page above = PageAt(-1);
    const Page below = PageAt(1);
    if ((HasPageAbove() && Whole(rows, above)) || Whole(rows, below)) return std::nullopt;
    const bool atTop = rows.top < here_.topRow;
    if (atTop && !HasPageAbove()) return here_.topRow - rows.top;
    // The two pages that meet at the edge that cuts the text: up onto the
    // upper one, down onto the lower one.
    const Page& upper = atTop ? above : here_;
    const Page& lower = atTop ? here_ : below;
    const int up = upper.bottomRow - rows.bottom;
    const int down = lower.topRow - rows.top;
    const WorldTransform& wt = s_.Transform;
    const bool upFits =
        !std::isfinite(room.top) || rows.top + up + kRoomSlack >= wt.DepthToDevice(room.top);
    const bool downFits = !std::isfinite(room.bottom) ||
                          rows.bottom + down - kRoomSlack <= wt.DepthToDevice(room.bottom);
    const double top = wt.DeviceToDepth(rows.top);
    const double bottom = wt.DeviceToDepth(rows.bottom);
    const double at = std::isnan(anchor) ? (top + bottom) / 2 : std::clamp(anchor, top, bottom);
    const bool onUpper = upFits != downFits ? upFits : DepthLess(at, lower.top);
    if (onUpper != atTop) return onUpper ? up : down;
    return std::nullopt;
}

double PageTexts::ClearOfFeet(double top, double height, const TextRoom& room) const {
    if (!(height > 0) || DepthGreater(height, here_.bottom - here_.top)) return top;
    // The first foot of this paging below the text's top.
    double foot = here_.bottom + std::ceil((top - here_.bottom) / step_) * step_;
    if (DepthAtMost(foot, top)) foot += step_;
    if (DepthAtMost(top + height, foot)) return top;
    const bool mostAbove = DepthLess(top + height / 2, foot);
    return mostAbove && DepthAtLeast(foot - height, room.top) ? foot - height : foot;
}

int PageTexts::IntoPage(const TextRows& rows) const {
    if (!rows.written || rows.bottom - rows.top > here_.bottomRow - here_.topRow) return 0;
    if (Whole(rows, here_)) return 0;
    return rows.top < here_.topRow ? here_.topRow - rows.top : here_.bottomRow - rows.bottom;
}

std::pair<double, double> PageTexts::PartHere(double top, double bottom) const {
    return {std::max(top, here_.top), std::min(bottom, here_.bottom)};
}

std::optional<std::pair<double, double>> PageTexts::PartAcross(const TextRows& rows, double top,
                                                               double bottom) const {
    const bool atTop = rows.top < here_.topRow;
    if (atTop && !HasPageAbove()) return std::nullopt;
    const Page across = PageAt(atTop ? -1 : 1);
    return std::make_pair(std::max(top, across.top), std::min(bottom, across.bottom));
}

bool PageTexts::Fits(const TextRows& rows, double top, double bottom, const TextRoom& room) const {
    const WorldTransform& wt = s_.Transform;
    const int topRow = std::isfinite(room.top) && room.top > top
                           ? wt.DepthToDevice(room.top) - kRoomSlack
                           : wt.DepthToDevice(top) - 1;
    const int bottomRow = std::isfinite(room.bottom) && room.bottom < bottom
                              ? wt.DepthToDevice(room.bottom) + kRoomSlack
                              : wt.DepthToDevice(bottom) + 1;
    return rows.written && rows.top >= topRow && rows.bottom <= bottomRow;
}

double PageTexts::DepthOfRows(int rows) const {
    if (rows == 0 || !(s_.Transform.VerticalFactor > 0)) return 0;
    return rows / s_.Transform.VerticalFactor;
}

double PageTexts::Settled(const TextRows& rows, int move, const TextRows& landed) const {
    // The transform truncates each depth it is given: a sum that lands a
    // hair short of a row would leave the text a row short of where it
    // belongs, so the shift is mended by the rows it missed.
    const int missed = move - (landed.top - rows.top);
    return DepthOfRows(move) + (landed.written ? DepthOfRows(missed) : 0.0);
}

double DrawInIntervalOnPage(SheetState& s, double top, double bottom,
                            const std::function<double(double, double)>& place,
                            const TextRoom& room) {
    if (s.TextsPlaced) return place(top, bottom);
    const PageTexts page(s);
    double result = 0;
    const TextRows rows = MeasureTexts(s, [&] { result = place(top, bottom); });
    const PlacedTextsScope placed(s);
    if (!page.Cut(rows)) {
        place(top, bottom);
        return result;
    }
    auto fitsIn = [&](double partTop, double partBottom) {
        if (!DepthLess(partTop, partBottom)) return false;
        const TextRows there = MeasureTexts(s, [&] { place(partTop, partBottom); });
        return page.Fits(there, partTop, partBottom, room);
    };
    const auto [partTop, partBottom] = page.PartHere(top, bottom);
    if (fitsIn(partTop, partBottom)) {
        place(partTop, partBottom);
        return result;
    }
    const auto across = page.PartAcross(rows, top, bottom);
    if (across && fitsIn(across->first, across->second)) return result;
    if (const std::optional<int> move = page.Move(rows, kTextMiddle, room)) {
        double shift = page.DepthOfRows(*move);
        const TextRows landed = MeasureTexts(s, [&] { place(top + shift, bottom + shift); });
        shift = page.Settled(rows, *move, landed);
        place(top + shift, bottom + shift);
    }
    return result;
}

void WorldTextOnPage(SheetState& s, double x, double depth, std::string_view text) {
    DrawWholeOnPage(s, depth, depth, [&](double shift) {
        WorldText(*s.Device, s.Transform, x, depth + shift, text);
    });
}
