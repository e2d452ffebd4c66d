/*
 * Crowded texts in a column are separated in two passes: one downwards that pushes each text below
 * its predecessor, then one upwards from the foot that pulls back what overran the page.
 * KeepTextsClear works only through callbacks, so it knows nothing of how a text is stored.
 * KeepLabelsClear supplies callbacks that edit the caller's labels in place, and restores them
 * from copies when the page is too short.
 */
#include "kolv/sheet/textsclear.h"

#include <cmath>
#include <limits>

#include "common/depthcompare.h"
#include "common/drawdevice.h"

bool KeepTextsClear(size_t count, const TextSpanOf& span, const MoveTextTo& startAt,
                    const MoveTextTo& endAt, double ceiling, double top, double foot,
                    double overlap) {
    if (count == 0) return true;
    if (DepthLess(span(0).first, ceiling)) startAt(0, ceiling);
    for (size_t k = 1; k < count; ++k) {
        const double end = span(k - 1).second;
        // The end is read after any move of text k - 1, so one push carries on down the column.
        if (DepthLess(span(k).first, end - overlap)) startAt(k, end);
    }
    // Whether a text pulled up now starts above the page's top.
    bool pastTop = false;
    auto pullUp = [&](size_t k, double end) {
        endAt(k, end);
        pastTop = pastTop || DepthLess(span(k).first, top);
    };
    if (DepthGreater(span(count - 1).second, foot)) pullUp(count - 1, foot);
    // Runs from the last text but one up to the first; a single text skips it.
    for (size_t k = count - 1; k-- > 0;) {
        const double start = span(k + 1).first;
        if (DepthGreater(span(k).second, start + overlap)) pullUp(k, start);
    }
    return !pastTop;
}

size_t FirstTextNotClear(size_t count, const TextSpanOf& span, double top, double foot,
                         double overlap) {
    for (size_t k = 0; k < count; ++k) {
        const std::pair<double, double> text = span(k);
        const double above = k == 0 ? top : span(k - 1).second - overlap;
        if (DepthLess(text.first, above) || DepthGreater(text.second, foot)) return k;
    }
    return count;
}

std::pair<double, double> LabelSpan(const LineLabel& label, double h, double ascent) {
    if (label.align == kAlignTop) return {label.line, label.line + h};
    if (label.align == kAlignBaseline) return {label.line - ascent, label.line - ascent + h};
    return {label.line - h, label.line};
}

namespace {

// Where a label written by `align` stands to take the depths from `top`.
double LineFromTop(int align, double top, double h, double ascent) {
    // Inverse of LabelSpan: with h 0.4 and ascent 0.3, a baseline label at 5.0 spans 4.7 to 5.1,
    // and top 4.7 gives 5.0 back.
    if (align == kAlignTop) return top;
    if (align == kAlignBaseline) return top + ascent;
    return top + h;
}

}  // namespace

std::optional<size_t> KeepLabelsClear(const std::vector<LineLabel*>& labels, double h,
                                      double ascent, double top, double foot) {
    if (labels.empty()) return std::nullopt;
    std::vector<LineLabel> stood;
    for (const LineLabel* label : labels) stood.push_back(*label);
    const size_t last = labels.size() - 1;
    auto span = [&](size_t k) { return LabelSpan(*labels[k], h, ascent); };
    auto startAt = [&](size_t k, double depth) {
        LineLabel& label = *labels[k];
        // The side is set before the line, which is computed from it.
        if (k > 0) label.align = labels[k - 1]->align;
        label.line = LineFromTop(label.align, depth, h, ascent);
    };
    auto endAt = [&](size_t k, double depth) {
        LineLabel& label = *labels[k];
        if (k < last) {
            label.align = labels[k + 1]->align;
        } else {
            // On the foot, or hanging from a line a label's height above it.
            const bool standing = std::fabs(depth - label.depth) <= std::fabs(depth - h - label.depth);
            // With foot 10 and h 0.4, a label of depth 9.9 stands on 10 (0.1 against 0.3 away),
            // while one of 9.65 hangs from 9.6.
            label.align = standing ? kAlignBottom : kAlignTop;
        }
        label.line = LineFromTop(label.align, depth - h, h, ascent);
    };
    // The infinite ceiling means the first label is never pushed down.
    if (KeepTextsClear(labels.size(), span, startAt, endAt,
                       -std::numeric_limits<double>::infinity(), top, foot, kFiguresOverlap * h)) {
        return std::nullopt;
    }
    // Restored first, because span reads the labels themselves.
    for (size_t k = 0; k < labels.size(); ++k) *labels[k] = stood[k];
    return FirstTextNotClear(labels.size(), span, top, foot, kFiguresOverlap * h);
}
