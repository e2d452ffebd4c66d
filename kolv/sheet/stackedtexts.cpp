#include "kolv/sheet/stackedtexts.h"

#include <algorithm>
#include <cmath>

#include "common/depthcompare.h"
#include "common/textfit.h"
#include "common/textplace.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/labelspread.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/viewpaging.h"

namespace {

constexpr double kNoBound = 1e9;
// Device rows from the page's top beyond which a text is measured nearer.
constexpr double kFarRows = 16000;

}  // namespace

StackedTexts::StackedTexts(SheetState& s, const ColumnBox& box) : s_(s), box_(box) {}

void StackedTexts::MeasureOnce(Row& row, double scale) {
    // A text stands in its interval the same wherever the interval lies, so
    // one far down a long log is measured in an interval moved to the page's
    // top: device rows that far away would be held at the device's limit.
    const WorldTransform& wt = s_.Transform;
    const double reach =
        std::max(std::fabs(row.top - s_.PageTop), std::fabs(row.depth - s_.PageTop));
    const double shift = reach * wt.VerticalFactor < kFarRows ? 0.0 : s_.PageTop - row.top;
    const FontSpec columnType = s_.Device->Font();
    MeasuringScope scope(s_);
    if (scale != 1.0) SelectScaledFont(*s_.Device, columnType, scale);
    Row shifted = row;
    shifted.top += shift;
    shifted.depth += shift;
    row.end = DrawText(shifted) - shift;
    int top = 0;
    int bottom = 0;
    row.written = scope.Meter().TextRows(top, bottom) && bottom > top;
    if (row.written) {
        // A pushed text ends where the push says, exactly; one that keeps to
        // its interval is taken to end there at most, so that a text set on
        // the log's last depth is not moved for the rounding of its pixels.
        row.textTop = wt.DeviceToDepth(top) - shift;
        const double measured = wt.DeviceToDepth(bottom) - shift;
        row.textBottom = DepthGreater(row.end, row.depth) ? row.end : std::min(measured, row.depth);
        row.textBottom = std::max(row.textBottom, row.textTop);
    }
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
    return PlaceBoxText(s_, left, right, x, row.top, row.depth, row.depth, box_.flags, box_.code,
                        -1, s_.CharWidth * row.scale, s_.CharHeight * row.scale, row.text);
}

void StackedTexts::Add(double depth, std::string_view text, bool advances) {
    Row row;
    row.top = next_;
    row.depth = depth;
    row.text = std::string(text);
    Measure(row, 1.0);
    if (advances) next_ = row.end;
    rows_.push_back(std::move(row));
}

void StackedTexts::LayOut() {
    // A row belongs above the first bound at or below its depth: the foot of
    // a page of this paging, or the log's last depth. Its text may have been
    // pushed far below that.
    const double step = std::max(1, PagingStep(*s_.Settings));
    const double firstFoot = s_.PageTop + s_.DepthPerPage();
    auto pageFoot = [&](double depth) {
        return firstFoot + std::ceil((depth - kDepthTolerance - firstFoot) / step) * step;
    };
    auto bound = [&](double depth) {
        const double foot = pageFoot(depth);
        return DepthAtMost(depth, s_.DeepestDepth) ? std::min(foot, s_.DeepestDepth) : foot;
    };
    size_t first = 0;
    while (first < rows_.size()) {
        if (!rows_[first].written) {
            ++first;
            continue;
        }
        const double foot = pageFoot(rows_[first].depth);
        const double limit = bound(rows_[first].depth);
        size_t last = first;
        for (size_t k = first + 1; k < rows_.size(); ++k) {
            if (!rows_[k].written) continue;
            if (!SameDepth(bound(rows_[k].depth), limit)) break;
            last = k;
        }
        LayOutPart(first, last, foot - step, limit);
        first = last + 1;
    }
    moved_ = std::any_of(rows_.begin(), rows_.end(),
                         [](const Row& r) { return r.shift != 0 || r.scale != 1.0; });
}

// Rows first..last belong above the same bound partBottom; their page's
// part of the log begins at partTop.
void StackedTexts::LayOutPart(size_t first, size_t last, double partTop, double partBottom) {
    double lowest = -kNoBound;
    for (size_t k = first; k <= last; ++k) {
        if (rows_[k].written) lowest = std::max(lowest, rows_[k].textBottom);
    }
    if (!DepthLess(partBottom, lowest)) return;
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
    const bool mayBeCut = row.written && PageTexts(s_).MayBeCut(top, bottom);
    // Every row is laid out, for the rows below it; on a screen a text
    // wholly beyond the depths in sight is not written, unless a page edge
    // may cut it, since the page may then write it anywhere in its part.
    const bool outOfSight = row.written && !mayBeCut && s_.OutOfSight(top, bottom, s_.CharHeight);
    if (!row.text.empty() && !outOfSight) {
        DrawDevice& dc = *s_.Device;
        const FontSpec columnType = dc.Font();
        if (row.scale != 1.0) SelectScaledFont(dc, columnType, row.scale);
        Row moved = row;
        moved.top += row.shift;
        moved.depth += row.shift;
        if (mayBeCut) {
            DrawInIntervalOnPage(
                s_, moved.top, moved.depth,
                [&](double t, double b) {
                    Row placed = moved;
                    placed.top = t;
                    placed.depth = b;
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
