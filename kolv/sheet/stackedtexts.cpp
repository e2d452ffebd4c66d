#include "kolv/sheet/stackedtexts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/depthcompare.h"
#include "common/textfit.h"
#include "common/textplace.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/keptlayouts.h"
#include "kolv/sheet/labelspread.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/viewpaging.h"

// The rows of the columns laid out lately, each column with what its
// layout depends on apart from its rows: what its texts measure on, its
// box, type and leaders, and the paging. A row is kept with what it was
// laid out from (where its interval starts, its depth and text, the bottom
// of the text above it) where it was measured far from the page, all of
// it: that is the same on every page far from it.
struct StackedColumnLayout {
    ColumnTextsLayout column;
    double leaderBend = 0;
    bool operator==(const StackedColumnLayout&) const = default;
};

struct StackedTexts::KeptRows {
    struct Kept {
        bool laidOut = false;
        double roomTop = 0;
        // Where it was measured: far from the page that laid it out.
        std::vector<std::pair<double, double>> measuredAt;
        Row row;
    };
    std::vector<Kept> rows;
};

struct StackedTextsMemo {
    // A few columns for each of the devices met by turns.
    KeptLayouts<StackedColumnLayout, StackedTexts::KeptRows> columns{16};
};

namespace {

constexpr double kNoBound = 1e9;
// Device rows from the page's top beyond which a text is measured nearer.
constexpr double kFarRows = 16000;

}  // namespace

StackedTexts::StackedTexts(SheetState& s, const ColumnBox& box) : s_(s), box_(box) {}

StackedTexts::KeptRows* StackedTexts::Kept() {
    if (keptLooked_) return kept_;
    keptLooked_ = true;
    if (PagingStep(*s_.Settings) <= 0) return nullptr;
    const StackedColumnLayout layout{ColumnTextsLayoutOf(s_, box_), leaderBend_};
    if (!s_.StackedTextsMemory) s_.StackedTextsMemory = std::make_shared<StackedTextsMemo>();
    kept_ = &s_.StackedTextsMemory->columns.For(layout, [] { return KeptRows{}; });
    return kept_;
}

bool StackedTexts::FarFromPage(double from, double to) const {
    const double reach = std::max(std::fabs(from - s_.PageTop), std::fabs(to - s_.PageTop));
    return !(reach * s_.Transform.VerticalFactor < kFarRows);
}

void StackedTexts::MeasureOnce(Row& row, double scale) {
    // A text stands in its interval the same wherever the interval lies, so
    // one far down a long log is measured from its own top, set on the
    // page's top: device rows that far away would be held at the device's
    // limit. So measured, it is measured alike on every page.
    const double from = row.placeTop + row.moved;
    const double to = row.placeDepth + row.moved;
    const bool far = FarFromPage(from, to);
    measuredAt_.emplace_back(from, to);
    if (!far) measuredNear_ = true;
    const WorldTransform drawn = s_.Transform;
    if (far) s_.Transform.DepthOrigin = (drawn.DepthOrigin + s_.PageTop) - from;
    const WorldTransform& wt = s_.Transform;
    const FontSpec columnType = s_.Device->Font();
    int top = 0;
    int bottom = 0;
    {
        MeasuringScope scope(s_);
        if (scale != 1.0) SelectScaledFont(*s_.Device, columnType, scale);
        row.end = DrawText(row);
        row.written = scope.Meter().TextRows(top, bottom) && bottom > top;
    }
    if (row.written) {
        // A pushed text ends where the push says, exactly; one that keeps to
        // its interval is taken to end there at most, so that a text set on
        // the log's last depth is not moved for the rounding of its pixels.
        row.textTop = wt.DeviceToDepth(top);
        const double measured = wt.DeviceToDepth(bottom);
        row.textBottom = DepthGreater(row.end, to) ? row.end : std::min(measured, to);
        row.textBottom = std::max(row.textBottom, row.textTop);
    }
    s_.Transform = drawn;
}

void StackedTexts::Measure(Row& row, double scale) {
    row.scale = scale;
    row.inset = 0;
    MeasureOnce(row, scale);
    if (leaderBend_ > 0 && row.written && DepthGreater(row.end, row.depth)) {
        row.inset = leaderBend_;
        MeasureOnce(row, scale);
    }
}

// Writes the row's text where it stands, moved by nothing, and returns where
// the next row's interval begins.
double StackedTexts::DrawText(const Row& row) {
    const double left = box_.left + row.inset;
    const double right = box_.right - row.inset;
    const double x = row.inset == 0 ? box_.x : PlaceInInterval(box_.flags, left, right);
    const double top = row.placeTop + row.moved;
    const double bottom = row.placeDepth + row.moved;
    return PlaceBoxText(s_, left, right, x, top, bottom, bottom, box_.flags, box_.code, -1,
                        s_.CharWidth * row.scale, s_.CharHeight * row.scale, row.text);
}

void StackedTexts::Add(int tableRow, double depth, std::string_view text, bool advances) {
    const double top = next_;
    KeptRows* kept = Kept();
    KeptRows::Kept* before = nullptr;
    if (kept != nullptr) {
        if (kept->rows.size() <= rows_.size()) kept->rows.resize(rows_.size() + 1);
        before = &kept->rows[rows_.size()];
    }
    // Laid out from the same as before and far from this page wherever it
    // was measured: as this page would lay it out.
    const bool asBefore =
        before != nullptr && before->laidOut && before->row.top == top &&
        before->row.depth == depth &&
        before->roomTop == lastTextBottom_ && before->row.text == text &&
        std::all_of(before->measuredAt.begin(), before->measuredAt.end(),
                    [&](const auto& at) { return FarFromPage(at.first, at.second); });
    Row row;
    if (asBefore) {
        row = before->row;
    } else {
        row.top = top;
        row.depth = depth;
        row.placeTop = row.top;
        row.placeDepth = depth;
        row.text = std::string(text);
        measuredAt_.clear();
        measuredNear_ = false;
        Measure(row, 1.0);
        KeepWholeAtAFoot(row);
        if (before != nullptr && !measuredNear_) {
            before->laidOut = true;
            before->roomTop = lastTextBottom_;
            before->measuredAt = measuredAt_;
            before->row = row;
        }
    }
    row.tableRow = tableRow;
    if (row.written) lastTextBottom_ = row.textBottom;
    if (advances) next_ = row.end;
    rows_.push_back(std::move(row));
}

void StackedTexts::KeepWholeAtAFoot(Row& row) {
    if (!row.written || row.text.empty()) return;
    const PageTexts page(s_);
    // The first foot below the text's top, where it runs through the row's
    // interval.
    const double foot = page.FootAtOrBelow(row.textTop);
    if (!DepthLess(row.textTop, foot) || !DepthLess(row.top, foot) ||
        !DepthGreater(row.depth, foot)) {
        return;
    }
    // Measured and decided as the upper of the two pages counts rows, so
    // that every page lays the column out alike.
    PageEdge edge = PageEdge::AtFoot(s_, foot);
    if (!edge.PageAbove()) return;
    auto rowsOf = [&](double top, double bottom, double moved) {
        Row r = row;
        r.placeTop = top;
        r.placeDepth = bottom;
        r.moved = moved;
        return edge.Measure([&] { DrawText(r); });
    };
    const TextRows asPlaced = rowsOf(row.placeTop, row.placeDepth, row.moved);
    if (edge.WholeAbove(asPlaced)) {
        // It stands above the foot: it belongs to the page above, however
        // the texts below the foot are laid out.
        row.heldAbove = foot;
        row.textBottom = std::max(row.textTop, std::min(row.textBottom, foot));
        return;
    }
    if (!edge.Straddles(asPlaced)) return;
    // The text above it, as laid out so far.
    TextRoom room;
    room.top = lastTextBottom_;
    auto fits = [&](double top, double bottom, const TextRoom& in) {
        return DepthLess(top, bottom) && edge.Fits(rowsOf(top, bottom, 0), top, bottom, in);
    };
    const bool fitsAbove = fits(row.top, foot, room);
    const bool fitsBelow = edge.PageBelow() && fits(foot, row.depth, {});
    row.atBreak = true;
    if (fitsAbove && fitsBelow) {
        row.alsoAbove = true;
        row.aboveTop = row.top;
        row.aboveDepth = foot;
        row.placeTop = foot;
    } else if (fitsAbove) {
        row.placeDepth = foot;
        row.heldAbove = foot;
    } else if (fitsBelow) {
        row.placeTop = foot;
    } else {
        // Neither part holds it: whole onto one page. Up where the text above
        // leaves the room and most of it stands above the foot, or where down
        // it would run past its own depth while the page above has room; down
        // otherwise, the texts after it following. No page follows the last:
        // there it stands above the foot, and the texts above it make room.
        const int up = edge.RowsToEndOnEdge(asPlaced);
        const int down = edge.RowsToStartOnEdge(asPlaced);
        const double middle = (edge.DepthOfRow(asPlaced.top) + edge.DepthOfRow(asPlaced.bottom)) / 2;
        const bool pastItsDepth =
            DepthGreater(edge.DepthOfRow(asPlaced.bottom + down), row.depth);
        const bool roomAbove = edge.RoomAbove(asPlaced, up, room);
        const bool goesUp =
            !edge.PageBelow() || (roomAbove && (DepthLess(middle, foot) || pastItsDepth));
        row.moved += edge.DepthOfRows(goesUp ? up : down);
        if (goesUp) row.heldAbove = foot;
        // On the last page without the room: the texts above make it.
        row.crowds = goesUp && !roomAbove;
    }
    Measure(row, row.scale);
    if (!row.written) return;
    if (row.heldAbove != 0) {
        row.textBottom = std::min(row.textBottom, foot);
    } else {
        row.textTop = std::max(row.textTop, foot);
    }
    row.textBottom = std::max(row.textBottom, row.textTop);
    row.end = std::max(row.depth, row.textBottom);
}

void StackedTexts::LayOut() {
    // A row belongs above the first bound at or below its depth: the foot of
    // a page of this paging, or the log's last depth. Its text may have been
    // pushed far below that.
    const double step = std::max(1, PagingStep(*s_.Settings));
    const PageTexts page(s_);
    auto pageFoot = [&](double depth) { return page.FootAtOrBelow(depth - kDepthTolerance); };
    // A text laid out above a foot that runs through its interval belongs
    // above that foot.
    auto footOf = [&](const Row& row) {
        return row.heldAbove != 0 ? row.heldAbove : pageFoot(row.depth);
    };
    auto bound = [&](const Row& row) {
        if (row.heldAbove != 0) return row.heldAbove;
        const double foot = pageFoot(row.depth);
        return DepthAtMost(row.depth, s_.DeepestDepth) ? std::min(foot, s_.DeepestDepth) : foot;
    };
    size_t first = 0;
    while (first < rows_.size()) {
        if (!rows_[first].written) {
            ++first;
            continue;
        }
        const double foot = footOf(rows_[first]);
        const double limit = bound(rows_[first]);
        size_t last = first;
        for (size_t k = first + 1; k < rows_.size(); ++k) {
            if (!rows_[k].written) continue;
            if (!SameDepth(bound(rows_[k]), limit)) break;
            last = k;
        }
        // The page from the surface has no page above it: its part begins
        // at its top.
        const double partTop =
            SameDepth(foot, page.FirstFoot()) ? foot - s_.DepthPerPage() : foot - step;
        LayOutPart(first, last, partTop, limit, SameDepth(foot, s_.PageBottom));
        first = last + 1;
    }
    moved_ = std::any_of(rows_.begin(), rows_.end(), [](const Row& r) {
        return r.shift != 0 || r.scale != 1.0 || r.atBreak;
    });
}

// Rows first..last belong above the same bound partBottom; their page's
// part of the log begins at partTop.
void StackedTexts::LayOutPart(size_t first, size_t last, double partTop, double partBottom,
                              bool onThisPage) {
    double lowest = -kNoBound;
    bool crowded = false;
    for (size_t k = first; k <= last; ++k) {
        if (!rows_[k].written) continue;
        lowest = std::max(lowest, rows_[k].textBottom);
        crowded = crowded || rows_[k].crowds;
    }
    if (!DepthLess(partBottom, lowest) && !crowded) return;
    // Never above a text of the part before, which may reach into this one.
    double top = partTop;
    for (size_t k = 0; k < first; ++k) {
        if (rows_[k].written) top = std::max(top, rows_[k].textBottom + rows_[k].shift);
    }
    const double room = partBottom - top;
    double scale = 1.0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        double height = 0;
        for (size_t k = first; k <= last; ++k) {
            if (rows_[k].written) height += rows_[k].textBottom - rows_[k].textTop;
        }
        if (!DepthLess(room, height) || scale <= kSmallestColumnType || room <= 0) break;
        scale = std::max(kSmallestColumnType, scale * room / height);
        for (size_t k = first; k <= last; ++k) {
            if (rows_[k].written) Measure(rows_[k], scale);
        }
    }
    std::vector<DepthLabel> labels;
    for (size_t k = first; k <= last; ++k) {
        if (rows_[k].written) {
            labels.push_back({rows_[k].textTop, rows_[k].textBottom - rows_[k].textTop});
        }
    }
    const std::vector<double> tops = SpreadAlongDepth(labels, top, partBottom);
    size_t i = 0;
    for (size_t k = first; k <= last; ++k) {
        if (rows_[k].written) rows_[k].shift = tops[i++] - rows_[k].textTop;
    }
    // Even in the smallest type the part's texts need more room than the
    // page has: those spread past its foot stand on no page.
    if (!onThisPage) return;
    for (size_t k = first; k <= last; ++k) {
        const Row& row = rows_[k];
        if (row.written && DepthGreater(row.textBottom + row.shift, s_.PageBottom)) {
            TellCrowdedTexts(s_, box_.row, row.tableRow, row.depth);
            return;
        }
    }
}

TextRoom StackedTexts::RoomOf(size_t k) const {
    TextRoom room;
    for (size_t i = k; i-- > 0;) {
        if (rows_[i].written) {
            room.top = rows_[i].textBottom + rows_[i].shift;
            break;
        }
    }
    for (size_t i = k + 1; i < rows_.size(); ++i) {
        if (rows_[i].written) {
            room.bottom = rows_[i].textTop + rows_[i].shift;
            break;
        }
    }
    return room;
}

double StackedTexts::Draw(size_t k) {
    const Row& row = rows_[k];
    const double top = row.textTop + row.shift;
    const double bottom = row.textBottom + row.shift;
    // A text that a page's top or foot would cut is written whole on a page,
    // in the part of its interval the page shows where that holds it, else
    // moved within the room the texts around it leave.
    const bool mayBeCut = row.written && !row.atBreak && PageTexts(s_).MayBeCut(top, bottom);
    // Every row is laid out, for the rows below it; on a screen a text
    // wholly beyond the depths in sight is not written, unless a page edge
    // may cut it, since the page may then write it anywhere in its part.
    auto hidden = [&](double from, double to) {
        return s_.OutOfSight(from, to, s_.CharHeight) || s_.ClipHides(from, to, s_.CharHeight);
    };
    const bool outOfSight = row.written && !mayBeCut && !row.alsoAbove && hidden(top, bottom);
    if (!row.text.empty() && !outOfSight) {
        DrawDevice& dc = *s_.Device;
        const FontSpec columnType = dc.Font();
        if (row.scale != 1.0) SelectScaledFont(dc, columnType, row.scale);
        Row moved = row;
        moved.moved += row.shift;
        if (row.atBreak) {
            // Laid out whole on its page already; a text in both parts of its
            // interval, each part on the page that shows it (and each left
            // out where it cannot show, the part above the foot standing
            // within it).
            const PlacedTextsScope placed(s_);
            const bool below = !row.alsoAbove || DepthGreater(s_.PageBottom, row.aboveDepth);
            if (below && !(row.alsoAbove && hidden(top, bottom))) DrawText(moved);
            if (row.alsoAbove && DepthLess(s_.PageTop, row.aboveDepth) &&
                !hidden(row.aboveTop, row.aboveDepth)) {
                Row above = row;
                above.placeTop = row.aboveTop;
                above.placeDepth = row.aboveDepth;
                above.moved = 0;
                DrawText(above);
            }
        } else if (mayBeCut) {
            DrawInIntervalOnPage(
                s_, moved.placeTop + moved.moved, moved.placeDepth + moved.moved,
                [&](double t, double b) {
                    Row placed = moved;
                    placed.placeTop = t;
                    placed.placeDepth = b;
                    placed.moved = 0;
                    return DrawText(placed);
                },
                RoomOf(k));
        } else {
            DrawText(moved);
        }
        if (row.scale != 1.0) dc.SelectFont(columnType);
    }
    if (!moved_) return row.end;
    // Between this row's text (or the last one above it) and the next text.
    double above = -kNoBound;
    for (size_t i = k + 1; i-- > 0;) {
        if (rows_[i].written) {
            above = rows_[i].textBottom + rows_[i].shift;
            break;
        }
    }
    double y = std::max(row.depth, above);
    for (size_t i = k + 1; i < rows_.size(); ++i) {
        if (rows_[i].written) {
            y = std::min(y, rows_[i].textTop + rows_[i].shift);
            break;
        }
    }
    return y;
}
