#pragma once
// Texts written down a column at the depths of their rows (the penetration
// tests, samples and in-situ tests of a boring) kept clear of each other:
// rows closer together than their texts are high would otherwise print them
// over each other. A text that would run into the one above it moves down
// to start where that one ends, and those after it follow as far as they
// must, as chained texts do anywhere on the sheet; the texts that this
// pushes past the page's foot end on it and pull those above them up as far
// as they must. Texts that stand clear of their neighbours keep their places.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The depths (m) from the top to the foot of text k of a column.
using TextSpanOf = std::function<std::pair<double, double>(size_t)>;
// Moves text k of a column so that it starts, or ends, at a depth (m).
using MoveTextTo = std::function<void(size_t, double)>;

// Lines of figures (depths, blow counts, N values) leave about three tenths
// of their height free above and below the figures together: two such lines
// whose depths overlap by this part of a line's height still stand apart.
inline constexpr double kFiguresOverlap = 0.25;

// Moves the `count` texts of a column, in the order they read down it, clear
// of each other: each text that reaches more than `overlap` m above the end
// of the one before it (the first: above `ceiling`) starts there; then the
// last, where it ends below `foot`, ends on it, and each one that ends more
// than `overlap` m below the start of the one after it ends there. Returns
// false where a text so pulled up would start above `top`: they need more
// room than the page has, and the caller puts them back where they stood.
bool KeepTextsClear(size_t count, const TextSpanOf& span, const MoveTextTo& startAt,
                    const MoveTextTo& endAt, double ceiling, double top, double foot,
                    double overlap = 0);

// Where texts could not be kept clear and stand as they were: the first of
// the `count` texts, in the order they read down the column, that starts
// above `top` or more than `overlap` m above the end of the one before it,
// or that ends below `foot`; `count` where none does.
size_t FirstTextNotClear(size_t count, const TextSpanOf& span, double top, double foot,
                         double overlap = 0);

// A depth written on the line of its depth: standing on it (kAlignBottom),
// hanging from it (kAlignTop) or astride it on its baseline
// (kAlignBaseline). `line` is the depth where it is written: its depth,
// or, where it moved, the depth its line bends to from its own at the
// column's edges.
struct LineLabel {
    double depth = 0;
    int align = 0;
    double line = 0;
};

// The depths a label takes, a line `h` m high whose baseline lies `ascent`
// m below its top.
std::pair<double, double> LabelSpan(const LineLabel& label, double h, double ascent);

// Depths of a column, in the order they read down it, kept clear of each
// other between the page's `top` and `foot` (KeepTextsClear, lines of
// figures). A label that moves stands on the side of its line that the
// label it moved away from stands on (the last one at the foot on the side
// nearer its own depth), so that each line has one label beside it. Where
// they need more room than the page has, they stay where they stood, and
// the index of the first that then stands over another or off the page is
// returned (FirstTextNotClear); nothing where they stand clear.
std::optional<size_t> KeepLabelsClear(const std::vector<LineLabel*>& labels, double h,
                                      double ascent, double top, double foot);
