#include "kolv/sheet/samplewatercolumns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/printjoblimit.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/keptlayouts.h"
#include "kolv/sheet/labelspread.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/textsclear.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/stylenumbers.h"

namespace {

constexpr int kSampleRows = 200;
constexpr int kWaterLevelRows = 50;
// Samples further than this above the page top, or further than
// kSampleSkipBelow below its bottom, are skipped on the page. A sample out of
// depth order (one at 9.00 m listed after one at 32.50 m) is skipped on a page
// it does not reach; the samples after it still stand on theirs.
constexpr double kSampleSkipAbove = 5.0;
constexpr double kSampleSkipBelow = 2.0;
// Water levels higher than this above the collar are not drawn.
constexpr double kWaterLevelHighest = -6.0;
// Lines of a water level's texts follow each other at this part of a
// character height.
constexpr double kLinePitch = 0.9;
// A note below the mark hangs from this depth below the level (m) when its
// row asks for the lower place.
constexpr double kNoteBelowTop = 0.2;
// Room a note leaves at each edge of its column (mm).
constexpr double kNoteInset = 0.2;
// How far the water-level mark reaches above and below its level (m).
constexpr double kMarkAbove = 0.16;
constexpr double kMarkBelow = 0.08;
// Half the width of the mark (mm) and the step between marks that stand
// side by side.
constexpr double kMarkHalfWidth = 1.6;
constexpr double kMarkStep = 2 * kMarkHalfWidth + 0.2;
// The marks that stand side by side in the widest column.
constexpr size_t kMostMarkSlots = static_cast<size_t>(kWidestColumnMm / kMarkStep) + 1;
// How far a line that leads a moved text back to its mark bends in from the
// column's edges (mm).
constexpr double kLeaderBend = 0.6;
// A text standing over the mark of a level weighs as much as moving texts by
// this many character heights in all: texts keep off the marks where that
// moves them less, and stand near their own marks over others where keeping
// off them would take them further.
constexpr double kMarkStruck = 6.0;
// The part of a character height above the baseline.
constexpr double kAscent = 0.8;
constexpr double kMethodCircle = 0.5;    // radius in character heights
constexpr double kSampleBarWidth = 0.5;  // mm

void Write(SheetState& s, int align, double x, double depth, std::string_view text) {
    s.Device->SetTextAlign(align);
    WorldText(*s.Device, s.Transform, x, depth, text);
}

// A note cut at whole characters into lines no wider than `width` (mm); a
// character wider than the column stands alone on its line.
std::vector<std::string> NoteLines(SheetState& s, const std::string& note, double width) {
    auto widthMm = [&](std::string_view text) {
        return s.Device->TextExtent(text).cx / s.Transform.HorizontalFactor;
    };
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < note.size();) {
        const size_t length =
            IsLeadByte(static_cast<unsigned char>(note[i])) && i + 1 < note.size() ? 2 : 1;
        const std::string next = line + note.substr(i, length);
        if (!line.empty() && widthMm(next) > width) {
            lines.push_back(line);
            line = note.substr(i, length);
        } else {
            line = next;
        }
        i += length;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Where the texts of a column stand: moved texts have leaders along an edge
// of the column (the left one for texts on the left, the right one for
// texts on the right, both for centred ones), and then every text keeps
// `inset` further off that edge, so that no leader runs through a text.
double TextX(const ColumnBox& box, double inset) {
    if (box.flags == kAlignLeft) return box.x + inset;
    if (box.flags == kAlignRight) return box.x - inset;
    return box.x;
}

// The width a note may take in its column: the column less its insets and,
// in the last column, no further right than the ruler's ticks on the column
// area's edge, which a note written up to that edge would run through. With
// a `lane`, the note leaves that much of the column free on the sides away
// from its alignment, for marks to stand beside it.
double NoteWidth(const SheetState& s, const ColumnBox& box, double inset, double lane) {
    double from = box.left + kNoteInset;
    double to = std::min(box.right - kNoteInset, RightClearOfAreaEdgeTicks(s));
    if (lane > 0) {
        if (box.flags != kAlignRight) to = std::min(to, box.right - lane);
        if (box.flags != kAlignLeft) from = std::max(from, box.left + lane);
    }
    const double x = TextX(box, inset);
    if (box.flags == kAlignLeft) return to - x;
    if (box.flags == kAlignRight) return x - from;
    return 2 * std::min(x - from - inset, to - inset - x);
}

struct LevelLine {
    int align = 0;  // vertical alignment flag: baseline, or top for a hanging line
    std::string text;
};

// The texts of the water levels of one mark on one side of it, lines one
// under the other: above the mark the level, the date above it and a note in
// the lowest line left free; below it a note, where its row asks for that.
struct LevelBlock {
    double mark = 0;     // the depth its mark stands at
    bool below = false;  // the block stands below the mark
    double wanted = 0;   // where its top stands by the mark
    std::vector<LevelLine> lines;

    double Height(double H) const {
        return lines.empty() ? 0 : (lines.size() - 1) * kLinePitch * H + H;
    }
};

// The depth at which a line of a block stands, for its alignment.
double LineDepth(const LevelLine& line, size_t index, double top, double H) {
    const double lineTop = top + index * kLinePitch * H;
    return line.align == kAlignTop ? lineTop : lineTop + kAscent * H;
}

// Room a mark keeps from a text it moves aside from (mm).
constexpr double kMarkClearance = 0.2;

// A text's box: x in mm, depths in m.
struct TextBox {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// Whether a mark at `depth` reaches into the depths of text `t`.
bool MarkMeets(double depth, const TextBox& t) {
    return DepthLess(depth - kMarkAbove, t.bottom) && DepthLess(t.top, depth + kMarkBelow);
}

// Marks a level's texts are laid out around, one per depth (a depth
// measured twice has one mark). A mark stands at the column's quarter point,
// or beside it, as far from the texts' side as the column leaves room: where
// it would run into a mark above, and where a text that could not keep off
// it stands over it. Where no such place keeps off the texts, it stands just
// beside their lines, as near the quarter point as it can; where the column
// leaves no room for both at all, it is struck: the texts are laid out again
// to keep off it.
struct LevelMarks {
    std::vector<double> depths;
    std::vector<double> xs;

    void Add(double depth) {
        for (const double known : depths) {
            if (SameDepth(known, depth)) return;
        }
        depths.push_back(depth);
    }

    // Whether each mark is struck. The slots keep off the texts' blocks
    // (`texts`); a place beside them only off their lines (`lines`), so that
    // a mark may stand beside the short lines of a block with a long one. A
    // mark placed beside the texts keeps left of `reach` where it can: the
    // ruler's ticks at the edge of the column area run right of it, and a
    // mark among them reads less well, though better than over a mark or a
    // text.
    std::vector<bool> Place(double xq, double step, double left, double right, double reach,
                            const std::vector<TextBox>& texts, const std::vector<TextBox>& lines) {
        xs.clear();
        std::vector<bool> struck;
        for (const double depth : depths) {
            // Marks closer across than a mark's width run into each other
            // (the slots lie a step apart, the places beside the texts
            // anywhere).
            auto clearOfMarks = [&](double x) {
                for (size_t k = 0; k < xs.size(); ++k) {
                    if (std::fabs(xs[k] - x) < 2 * kMarkHalfWidth &&
                        DepthLess(std::fabs(depths[k] - depth), kMarkAbove + kMarkBelow)) {
                        return false;
                    }
                }
                return true;
            };
            auto clearOf = [&](const std::vector<TextBox>& boxes, double x) {
                for (const TextBox& t : boxes) {
                    if (x - kMarkHalfWidth < t.right + kMarkClearance &&
                        t.left - kMarkClearance < x + kMarkHalfWidth && MarkMeets(depth, t)) {
                        return false;
                    }
                }
                return true;
            };
            auto clearOfTexts = [&](double x) { return clearOf(texts, x); };
            auto clearOfBoth = [&](double x) { return clearOfTexts(x) && clearOfMarks(x); };
            auto clearOfLines = [&](double x) { return clearOf(lines, x); };
            auto clearOfLinesAndMarks = [&](double x) {
                return clearOfLines(x) && clearOfMarks(x);
            };
            // At most as many slots as the widest column holds: a step
            // added to a position far enough out no longer moves it.
            std::vector<double> slots;
            for (double at = xq; slots.size() < kMostMarkSlots && at - kMarkHalfWidth >= left &&
                                 at + kMarkHalfWidth <= right;
                 at += step) {
                slots.push_back(at);
            }
            auto first = [](const std::vector<double>& places, auto clear) {
                const auto it = std::find_if(places.begin(), places.end(), clear);
                return it == places.end() ? std::optional<double>{} : std::optional<double>{*it};
            };
            // The first slot clear of both; else the first clear of texts,
            // where it stands over a mark, which hides less than a text.
            std::optional<double> at = first(slots, clearOfBoth);
            if (!at) at = first(slots, clearOfTexts);
            if (!at) {
                const std::vector<double> beside =
                    PlacesBeside(depth, xq, left, right, reach, lines, slots);
                at = first(beside, clearOfLinesAndMarks);
                if (!at) at = first(beside, clearOfLines);
            }
            const double x = at.value_or(first(slots, clearOfMarks).value_or(xq));
            struck.push_back(!clearOfLines(x));
            xs.push_back(x);
        }
        return struck;
    }

private:
    // The slots, the places just clear of each text that the mark at
    // `depth` meets, and those at the column's edges: those left of `reach`
    // first, each part nearest the quarter point first.
    std::vector<double> PlacesBeside(double depth, double xq, double left, double right,
                                     double reach, const std::vector<TextBox>& texts,
                                     const std::vector<double>& slots) const {
        // A hair past the clearance, so that the place tests clear of what
        // it was reckoned from.
        constexpr double kHair = 1e-6;
        const double off = kMarkClearance + kMarkHalfWidth + kHair;
        std::vector<double> places = slots;
        places.insert(places.end(),
                      {left + kMarkHalfWidth, right - kMarkHalfWidth, reach - kMarkHalfWidth});
        for (const TextBox& t : texts) {
            if (MarkMeets(depth, t)) {
                places.push_back(t.right + off);
                places.push_back(t.left - off);
            }
        }
        std::erase_if(places, [&](double x) {
            return !(x - kMarkHalfWidth >= left - kHair && x + kMarkHalfWidth <= right + kHair);
        });
        auto beyond = [&](double x) { return x + kMarkHalfWidth > reach + kHair; };
        std::stable_sort(places.begin(), places.end(), [&](double a, double b) {
            if (beyond(a) != beyond(b)) return beyond(b);
            return std::fabs(a - xq) < std::fabs(b - xq);
        });
        return places;
    }
};

struct SampleRow {
    double top = 0;
    double bottom = 0;
};

// The depth label of a sample: "%4.2f" of the depth.
std::string SampleDepthText(const SheetState& s, double depth) {
    std::string text;
    FormatDepthOrElevation(text, depth, s.CollarElevation, s.Angle, 0, 4, 2, 0);
    return text;
}

// The sample number on up to three lines above the bottom depth: split at
// "@" (searched as a whole character, so a double-byte character whose
// second byte is 0x40 never splits), or at up to two blanks.
void WriteSampleNumber(SheetState& s, int align, double x, double bottom, double yA,
                       const std::string& number) {
    const double H = s.CharHeight;
    if (MbcsFind(number, "@") != std::string_view::npos) {
        std::string before, after;
        TextBefore(before, number, "@");
        TextAfter(after, number, "@");
        Write(s, align, x, bottom - H, before);
        Write(s, align, x, bottom, after);
        return;
    }
    const size_t blank = number.find(' ');
    if (blank == std::string::npos) {
        Write(s, align, x, yA, number);
        return;
    }
    const std::string a = number.substr(0, blank);
    const std::string rest = number.substr(blank + 1);
    const size_t second = rest.find(' ');
    if (second == std::string::npos) {
        Write(s, align, x, bottom - H, a);
        Write(s, align, x, bottom, rest);
        return;
    }
    const std::string b = rest.substr(0, second);
    const std::string c = rest.substr(second + 1);
    if (!c.empty()) {
        Write(s, align, x, bottom - 2 * H, a);
        Write(s, align, x, bottom - H, b);
        Write(s, align, x, bottom, c);
    } else {
        Write(s, align, x, bottom - H, a);
        Write(s, align, x, bottom, b);
    }
}

}  // namespace

double QuarterPoint(int alignFlags, double left, double right, double x) {
    if (alignFlags == kAlignLeft) return 0.75 * left + 0.25 * right;
    if (alignFlags == kAlignRight) return 0.25 * left + 0.75 * right;
    return x;
}

namespace {

// A sample's depth label as its column lays it out: the text, where it
// stands (LineLabel) and what the page does with it.
struct SampleLabel {
    std::string text;
    LineLabel label;
    int sample = 0;    // the row of the sample table, from 1
    bool here = true;  // the page shows it
};

// The depths a line of text takes that stands (kAlignBottom) or sits on its
// baseline (kAlignBaseline) at `depth`, `lines` lines standing one above the
// other up to it.
std::pair<double, double> LinesUpTo(double depth, int align, int lines, double H, double ascent) {
    const double foot = align == kAlignBaseline ? depth - ascent + H : depth;
    return {foot - lines * H, foot};
}

// The lines a sample number takes (WriteSampleNumber) and the depth its last
// line stands at.
std::pair<int, double> SampleNumberLines(const std::string& number, double bottom, double yA) {
    if (MbcsFind(number, "@") != std::string_view::npos) return {2, bottom};
    const size_t blank = number.find(' ');
    if (blank == std::string::npos) return {1, yA};
    const std::string rest = number.substr(blank + 1);
    const size_t second = rest.find(' ');
    return {second != std::string::npos && second + 1 < rest.size() ? 3 : 2, bottom};
}

// Whether a text laid out over `span` stands on the page, among the texts
// it keeps clear of each other: the page shows it and its middle lies on the
// page (those above and below it stand on other pages; this one's clip cuts
// what it draws of them).
bool OnThisPage(const SheetState& s, const TextOnPage& placed, std::pair<double, double> span) {
    const double middle = (span.first + span.second) / 2;
    return placed.here && DepthAtLeast(middle, s.PageTop) && DepthLess(middle, s.PageBottom);
}

}  // namespace

void DrawSampleColumn(SheetState& s, int row, int kind) {
    if (!ColumnPainterRow(s, row) || kind < 1 || kind > 4) return;
    const RecordTable& samples = s.Tables->SampleTable;
    const TableNumbers& sampleNumbers = s.Numbers.For(samples);
    const ColumnBox box = ColumnBoxOf(s, row);
    const int flags = box.flags;
    const double x = box.x;
    const double H = s.CharHeight;
    s.Device->SetTextAlign(flags | kAlignBottom);
    const DevTextMetrics metrics = s.Device->TextMetrics();
    const double ascent = metrics.height > 0 ? H * metrics.ascent / metrics.height : 0.8 * H;

    std::vector<SampleRow> rows;
    for (int r = 1; r <= std::min(kSampleRows, samples.RowBound()); ++r) {
        if (sampleNumbers.NumericStart(r, 1) < 1 || sampleNumbers.NumericStart(r, 2) < 1) break;
        rows.push_back({sampleNumbers.F(r, 1), sampleNumbers.F(r, 2)});
    }
    const int n = static_cast<int>(rows.size());
    // A row that repeats the interval of the row before it (one sample listed
    // once per laboratory test) has that row's lines, bar and depths already:
    // its depths written again would stand over the first ones inside the
    // interval, so its interval is not drawn again, and the row before it
    // places its bottom depth by the next sample after the repeats. Its
    // number or method, where it is that row's again, is written already.
    auto repeats = [&rows](int i) {
        return i > 0 && SameDepth(rows[i].top, rows[i - 1].top) &&
               SameDepth(rows[i].bottom, rows[i - 1].bottom);
    };
    auto nextOther = [&](int i) {
        int j = i + 1;
        while (j < n && repeats(j)) ++j;
        return j;
    };
    auto onPageWindow = [&](int i) {
        return !DepthGreater(rows[i].top, s.PageBottom + kSampleSkipBelow) &&
               !DepthLess(rows[i].bottom, s.PageTop - kSampleSkipAbove);
    };
    // Where a one-line text of the sample stands in its interval, and by
    // which vertical alignment (on its baseline in an interval shorter than
    // the text).
    auto middleOf = [&](int i) {
        const bool short_ = DepthLess(rows[i].bottom - rows[i].top, H);
        return std::pair{short_ ? kAlignBaseline : kAlignBottom,
                         short_ ? rows[i].bottom : (rows[i].top + rows[i].bottom + H) / 2};
    };

    if (kind == 1) {
        // The depths of the intervals in the order they read down the column,
        // each on the side of its line that the room between the samples
        // leaves it, then kept clear of each other on the page.
        std::vector<SampleLabel> labels;
        std::vector<std::pair<int, int>> labelsOf(n, {-1, -1});  // top and bottom label
        double e = -0.6;  // where the previous sample ended
        for (int i = 0; i < n; ++i) {
            if (!onPageWindow(i) || repeats(i)) continue;
            const double top = rows[i].top;
            const double bottom = rows[i].bottom;
            const double len = bottom - top;
            const int v = middleOf(i).first;
            const double gap = top - e;
            bool tight = false;
            int topAlign = kAlignTop;
            if (DepthAtLeast(gap, H)) {
                topAlign = kAlignBottom;
            } else if (DepthAtLeast(gap, 0.7 * H)) {
                topAlign = kAlignBaseline;
            } else if (DepthLess(gap, 0.3 * H) && v != kAlignBottom) {
                topAlign = kAlignBaseline;
            } else {
                tight = true;  // hangs below the top line
            }
            std::string topText = SampleDepthText(s, top);
            if (!topText.empty()) {
                labelsOf[i].first = static_cast<int>(labels.size());
                labels.push_back({std::move(topText), {top, topAlign, top}, i + 1});
            }
            const int next = nextOther(i);
            int bottomAlign = -1;
            switch (s.Settings->SampleDepthLabelPos) {
                case 0:
                    if (tight) {
                        bottomAlign = DepthLess(len, 1.4 * H) ? kAlignBaseline : kAlignBottom;
                    } else {
                        bottomAlign = v;
                    }
                    break;
                case 1:
                    if (next == n || DepthAtLeast(rows[next].top - bottom, 1.8 * H)) {
                        bottomAlign = kAlignTop;
                    } else if (tight) {
                        bottomAlign = DepthLess(len, 1.5 * H) ? kAlignBaseline : kAlignBottom;
                    } else {
                        bottomAlign = DepthLess(len, 0.7 * H) ? kAlignBaseline : v;
                    }
                    break;
                default:
                    break;
            }
            if (bottomAlign >= 0) {
                labelsOf[i].second = static_cast<int>(labels.size());
                labels.push_back(
                    {SampleDepthText(s, bottom), {bottom, bottomAlign, bottom}, i + 1});
            }
            e = bottom;
        }
        // The page decides where a depth at one of its edges stands; those it
        // shows then keep clear of each other.
        std::vector<LineLabel*> shown;
        std::vector<SampleLabel*> shownLabels;
        for (SampleLabel& l : labels) {
            const TextOnPage placed =
                PlaceDepthLabelOnPage(s, l.label.depth, l.label.align, [&](int align, double shift) {
                    Write(s, flags + align, x, l.label.depth + shift, l.text);
                });
            l.label.align = placed.align;
            l.label.line = l.label.depth + placed.shift;
            l.here = placed.here;
            if (OnThisPage(s, placed, LabelSpan(l.label, H, ascent))) shownLabels.push_back(&l);
        }
        std::stable_sort(shownLabels.begin(), shownLabels.end(),
                         [](const SampleLabel* a, const SampleLabel* b) {
                             return a->label.depth < b->label.depth;
                         });
        for (SampleLabel* l : shownLabels) shown.push_back(&l->label);
        const std::optional<size_t> caught =
            KeepLabelsClear(shown, H, ascent, s.PageTop, s.PageBottom);
        if (caught && *caught < shownLabels.size()) {
            const SampleLabel& l = *shownLabels[*caught];
            TellCrowdedTexts(s, row, l.sample, l.label.depth);
        }
        // A depth moved clear of another has its line bend to it; the bar
        // keeps to the interval.
        auto lineTo = [&](int label, double depth) {
            const double at = label >= 0 && labels[label].here ? labels[label].label.line : depth;
            DrawLeaderLine(s, box.left, box.right, depth, at, depth, kLeaderBend,
                           s.Settings->RuledLineWidth);
        };
        for (int i = 0; i < n; ++i) {
            if (!onPageWindow(i) || repeats(i)) continue;
            for (const int k : {labelsOf[i].first, labelsOf[i].second}) {
                if (k < 0 || !labels[k].here) continue;
                const SampleLabel& l = labels[k];
                const PlacedTextsScope placed(s);
                Write(s, flags + l.label.align, x, l.label.line, l.text);
            }
            lineTo(labelsOf[i].first, rows[i].top);
            lineTo(labelsOf[i].second, rows[i].bottom);
            WorldRect(*s.Device, s.Transform, box.left, rows[i].top, box.left + kSampleBarWidth,
                      rows[i].bottom, kPenSolid, s.Settings->RuledLineWidth, 0, 0);
        }
    } else if (kind == 2 || kind == 3) {
        // The numbers (or the methods in their circles) as the page places
        // them, then kept clear of each other on the page.
        struct Mark {
            int row = 0;
            std::pair<double, double> span;
            TextOnPage placed;
        };
        const int field = kind == 2 ? 3 : 4;
        const double xq = QuarterPoint(flags, box.left, box.right, x);
        auto write = [&](int i, double shift) {
            const std::string& text = samples.At(i + 1, field);
            const auto [v, yA] = middleOf(i);
            if (kind == 2) {
                WriteSampleNumber(s, flags + v, x, rows[i].bottom + shift, yA + shift, text);
                return;
            }
            Write(s, v + kAlignCenter, xq, yA + shift, text);
            WorldCircle(*s.Device, s.Transform, xq, yA + shift - kMethodCircle * H,
                        kMethodCircle * H, kPenSolid, s.Settings->RuledLineWidth, 0);
        };
        std::vector<Mark> marks;
        for (int i = 0; i < n; ++i) {
            if (!onPageWindow(i)) continue;
            const std::string& text = samples.At(i + 1, field);
            if (repeats(i) && text == samples.At(i, field)) continue;
            const auto [v, yA] = middleOf(i);
            Mark m;
            m.row = i;
            if (kind == 2) {
                const auto [lines, last] = SampleNumberLines(text, rows[i].bottom, yA);
                m.span = LinesUpTo(last, v, lines, H, ascent);
            } else {
                const auto [top, bottom] = LinesUpTo(yA, v, 1, H, ascent);
                m.span = {std::min(top, yA - H), std::max(bottom, yA)};
            }
            // The lines of a number stand on one page together; the method
            // and its circle move together.
            const double estimateTop =
                kind == 2 ? std::min(yA, rows[i].bottom) - 3 * H : yA - H;
            const double estimateBottom = kind == 2 ? std::max(yA, rows[i].bottom) : yA;
            m.placed = PlaceWholeOnPage(s, estimateTop, estimateBottom,
                                        [&](double shift) { write(i, shift); });
            m.span.first += m.placed.shift;
            m.span.second += m.placed.shift;
            if (m.placed.here) marks.push_back(m);
        }
        std::vector<Mark*> shown;
        for (Mark& m : marks) {
            if (OnThisPage(s, m.placed, m.span)) shown.push_back(&m);
        }
        std::stable_sort(shown.begin(), shown.end(), [&](const Mark* a, const Mark* b) {
            return rows[a->row].top < rows[b->row].top;
        });
        std::vector<Mark> stood;
        for (const Mark* m : shown) stood.push_back(*m);
        auto moveBy = [&](size_t k, double by) {
            shown[k]->placed.shift += by;
            shown[k]->span.first += by;
            shown[k]->span.second += by;
        };
        if (!KeepTextsClear(
                shown.size(), [&](size_t k) { return shown[k]->span; },
                [&](size_t k, double top) { moveBy(k, top - shown[k]->span.first); },
                [&](size_t k, double bottom) { moveBy(k, bottom - shown[k]->span.second); },
                -std::numeric_limits<double>::infinity(), s.PageTop, s.PageBottom)) {
            for (size_t k = 0; k < shown.size(); ++k) *shown[k] = stood[k];
            const size_t caught = FirstTextNotClear(
                shown.size(), [&](size_t k) { return shown[k]->span; }, s.PageTop, s.PageBottom);
            if (caught < shown.size()) {
                const int i = shown[caught]->row;
                TellCrowdedTexts(s, row, i + 1, rows[i].top);
            }
        }
        for (const Mark& m : marks) {
            if (m.placed.measured || m.placed.shift != 0) {
                const PlacedTextsScope placed(s);
                write(m.row, m.placed.shift);
            } else {
                write(m.row, 0);
            }
        }
    } else {
        double e = -0.6;  // where the previous test text ended
        for (int i = 0; i < n; ++i) {
            if (!onPageWindow(i)) continue;
            const int r = i + 1;
            const double top = rows[i].top;
            const double bottom = rows[i].bottom;
            const double start = top <= e ? e : top;
            const double y =
                DrawBoxText(s, box.left, box.right, x, start, bottom, bottom, flags, box.code, -1,
                            s.CharWidth, H, samples.At(r, 5), TextRoom{e});
            const int bits = sampleNumbers.I(r, 6);
            if (bits & 2) BoxLeaderLine(s, box, top, start);
            if (bits & 4) BoxLeaderLine(s, box, bottom, y);
            e = y;
        }
    }
    s.Device->SetTextAlign(kAlignLeft | kAlignTop);
}

void DrawWaterTriangle(SheetState& s, double x, double depth) {
    RuledLine(s, x, depth, x - 0.8, depth - kMarkAbove);
    RuledLine(s, x, depth, x + 0.8, depth - kMarkAbove);
    RuledLine(s, x - 0.8, depth - kMarkAbove, x + 0.8, depth - kMarkAbove);
}

void DrawWaterLevelMark(SheetState& s, double x, double depth) {
    DrawWaterTriangle(s, x, depth);
    RuledLine(s, x - 1.6, depth, x + 1.6, depth);
    RuledLine(s, x - 0.8, depth + 0.04, x + 0.8, depth + 0.04);
    RuledLine(s, x - 0.2, depth + kMarkBelow, x + 0.2, depth + kMarkBelow);
}

namespace {

// The page a level belongs to: the page that holds it, a level at a page's
// foot that page, as its mark and texts stand above the level (the next page
// could show them only below it); a page from the surface also holds the
// levels above the collar.
bool PageHoldsLevel(double d, double pageTop, double pageBottom) {
    return (DepthGreater(d, pageTop) || pageTop < 0.01) && DepthAtMost(d, pageBottom);
}

// The levels of one page: their marks, and their texts in the blocks they
// read in down the column, in the order of their marks.
struct PageLevels {
    LevelMarks marks;
    std::vector<LevelBlock> blocks;
};

// Each level's mark stands whole on its page, at its level or, for a level
// above the top of the data area or at its foot, as near it as the page
// allows. Its texts stand in lines above the mark (below it where the page
// leaves no room above, or where the row asks for its note there); notes
// are wrapped for texts `inset` off the edges their leaders run along, and
// `lane` off those the marks step aside to (NoteWidth).
PageLevels LevelsOfPage(SheetState& s, const ColumnBox& box, double inset, double T, double B,
                        double lane = 0) {
    const RecordTable& levels = s.Tables->WaterLevelTable;
    const TableNumbers& levelNumbers = s.Numbers.For(levels);
    const double H = s.CharHeight;
    const double noteWidth = NoteWidth(s, box, inset, lane);

    PageLevels page;
    LevelMarks& marks = page.marks;
    std::vector<LevelBlock>& blocks = page.blocks;
    auto blockOf = [&](double mark, bool below) -> LevelBlock& {
        for (LevelBlock& b : blocks) {
            if (b.below == below && SameDepth(b.mark, mark)) return b;
        }
        blocks.push_back({mark, below, 0, {}});
        return blocks.back();
    };
    for (int r = 1; r <= std::min(kWaterLevelRows, levels.RowBound()); ++r) {
        if (levelNumbers.NumericStart(r, 1) < 1) break;
        // Below the collar: positive depth ("0.00" is no level above it).
        const double d = 0.0 - levelNumbers.F(r, 1);
        if (d < kWaterLevelHighest || !PageHoldsLevel(d, T, B)) continue;
        const double mark = std::clamp(d, T + kMarkAbove, std::max(T + kMarkAbove, B - kMarkBelow));
        const int bits = levelNumbers.I(r, 4);
        if (bits & 1) marks.Add(mark);

        std::vector<LevelLine> above;
        const std::string& note = levels.At(r, 3);
        const std::vector<std::string> noteLines =
            note.empty() ? std::vector<std::string>{} : NoteLines(s, note, noteWidth);
        const bool noteBelow = (bits & 8) || (bits & 16);
        const bool levelLine = bits & 1;
        const bool dateLine = (bits & 2) && !levels.At(r, 2).empty();
        // Above the mark, top down: the note in the lowest line the level
        // and its date leave free.
        if (!noteBelow && levelLine) {
            for (const std::string& line : noteLines) above.push_back({kAlignBaseline, line});
        }
        if (dateLine) above.push_back({kAlignBaseline, levels.At(r, 2)});
        if (!noteBelow && !levelLine) {
            for (const std::string& line : noteLines) above.push_back({kAlignBaseline, line});
        }
        if (levelLine) {
            above.push_back(
                {kAlignBaseline, d >= 0 ? StrPrintf("%4.2f", d) : StrPrintf("%+4.2f", -d)});
        }
        if (!above.empty()) {
            LevelBlock& b = blockOf(mark, false);
            b.lines.insert(b.lines.end(), above.begin(), above.end());
        }
        if (noteBelow && !noteLines.empty()) {
            // Hanging from 0.2 m below the level when the row asks for the
            // lower place (bit 16 without bit 8), else under the mark.
            LevelBlock& b = blockOf(mark, true);
            const int align = (bits & 8) ? kAlignBaseline : kAlignTop;
            if (b.lines.empty()) {
                b.wanted = align == kAlignTop ? mark + kNoteBelowTop : mark + kMarkBelow;
            }
            for (const std::string& line : noteLines) b.lines.push_back({align, line});
        }
    }
    for (LevelBlock& b : blocks) {
        if (!b.below) b.wanted = b.mark - kMarkAbove - b.Height(H);
    }
    // Texts with no room above their mark on the page stand below it, and
    // texts with no room below stand above it, the block's lines in reading
    // order. (Blocks are taken by index: moving lines may add a block.)
    const size_t made = blocks.size();
    for (size_t i = 0; i < made; ++i) {
        if (blocks[i].below || blocks[i].lines.empty() || !DepthLess(blocks[i].wanted, T)) continue;
        const std::vector<LevelLine> lines = std::move(blocks[i].lines);
        blocks[i].lines.clear();
        LevelBlock& under = blockOf(blocks[i].mark, true);
        if (under.lines.empty()) under.wanted = under.mark + kMarkBelow;
        under.lines.insert(under.lines.begin(), lines.begin(), lines.end());
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i].below || blocks[i].lines.empty() ||
            !DepthGreater(blocks[i].wanted + blocks[i].Height(H), B)) {
            continue;
        }
        const std::vector<LevelLine> lines = std::move(blocks[i].lines);
        blocks[i].lines.clear();
        LevelBlock& over = blockOf(blocks[i].mark, false);
        over.lines.insert(over.lines.end(), lines.begin(), lines.end());
        over.wanted = over.mark - kMarkAbove - over.Height(H);
    }
    std::erase_if(blocks, [](const LevelBlock& b) { return b.lines.empty(); });
    // The texts read down the column in the order of their marks.
    std::stable_sort(blocks.begin(), blocks.end(), [](const LevelBlock& a, const LevelBlock& b) {
        return a.mark < b.mark || (a.mark == b.mark && !a.below && b.below);
    });
    return page;
}

// The texts a page shows: first those the page above had no room for, at
// its top in their order, then its own; and those it has no room for.
struct LevelsOnPage {
    std::vector<LevelBlock> carriedIn;
    std::vector<LevelBlock> own;
    std::vector<LevelBlock> carriedOut;
};

// The texts of many levels close together may need more room than a page
// has: those the page has no room for go on at the next page's top, in
// their order, as the notes do, each level whole with its date (only a
// level whose texts are taller than the whole page goes on between two of
// its lines). `room` is the page's depth, m.
LevelsOnPage FitLevelsOnPage(std::vector<LevelBlock> carried, std::vector<LevelBlock> own,
                             double room, double H) {
    LevelsOnPage fitted;
    double used = 0;
    bool full = false;
    auto take = [&](LevelBlock& b, std::vector<LevelBlock>& kept) {
        if (!full && DepthAtMost(used + b.Height(H), room)) {
            used += b.Height(H);
            kept.push_back(std::move(b));
            return;
        }
        if (!full && fitted.carriedIn.empty() && fitted.own.empty()) {
            // Taller than the page: as many lines as it holds (one at
            // least, on a page shorter than a line), the rest after them.
            const double pitch = kLinePitch * H;
            const double fit = pitch > 0 ? std::floor((room - H) / pitch + 1e-9) + 1 : 1;
            const size_t lines = static_cast<size_t>(std::clamp<double>(
                fit, 1, static_cast<double>(b.lines.size())));
            LevelBlock rest = b;
            rest.lines.erase(rest.lines.begin(),
                             rest.lines.begin() + static_cast<std::ptrdiff_t>(lines));
            b.lines.resize(lines);
            used = b.Height(H);
            kept.push_back(std::move(b));
            full = true;
            if (!rest.lines.empty()) fitted.carriedOut.push_back(std::move(rest));
            return;
        }
        full = true;
        fitted.carriedOut.push_back(std::move(b));
    };
    for (LevelBlock& b : carried) take(b, fitted.carriedIn);
    for (LevelBlock& b : own) take(b, fitted.own);
    return fitted;
}

// The marks and texts of a page's water levels, where the texts stand (the
// texts carried from the page above want the page's top, where their lines
// lead), and the texts the page has no room for.
struct LevelLayout {
    LevelMarks marks;
    std::vector<LevelBlock> blocks;
    std::vector<double> tops;
    std::vector<LevelBlock> carriedOut;  // go on at the next page's top
    // Some mark had no room beside the texts: they kept off it, or went on
    // to the next page for it.
    bool keptClear = false;

    bool CarriesOn() const { return !carriedOut.empty(); }
    bool Moved() const {
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (!SameDepth(tops[i], blocks[i].wanted)) return true;
        }
        return false;
    }
};

// The highest top from `top` down at which a text `height` deep keeps clear
// of every one of `bands`.
double ClearOfBands(double top, double height, const std::vector<DepthSpan>& bands) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const DepthSpan& band : bands) {
            if (DepthLess(band.top, top + height) && DepthGreater(band.bottom, top)) {
                top = band.bottom;
                moved = true;
            }
        }
    }
    return top;
}

// The page's texts placed. Those carried in stand first, at its top in
// their order; their marks stand on a page above, so where a mark of this
// page stands beside them each below the top leads back up to it, and reads
// as no mark's of this page. The page's own texts
// follow, as near their marks as the others allow and off the marks where
// that moves them little; where keeping off every mark would take them far
// from their own, they stand over marks instead. A mark a text stands over
// steps aside clear of the texts where the column leaves room; a mark the
// column leaves no such room is kept clear: the texts are laid out again to
// keep off it. Nothing where the texts cannot keep clear so within the
// page.
std::optional<LevelLayout> PlaceLevels(SheetState& s, const ColumnBox& box, double inset,
                                       const LevelMarks& marks, LevelsOnPage fitted, double T,
                                       double B) {
    const int flags = box.flags;
    const double H = s.CharHeight;
    LevelLayout layout;
    layout.marks = marks;
    layout.carriedOut = std::move(fitted.carriedOut);
    // Only a level's lines taller than the whole page, alone on it, run
    // past its foot (FitLevelsOnPage): from its top, where no mark moved
    // them.
    double height = 0;
    for (const LevelBlock& b : fitted.carriedIn) height += b.Height(H);
    for (const LevelBlock& b : fitted.own) height += b.Height(H);
    const bool taller = DepthGreater(height, B - T);
    auto overruns = [&](double top, const LevelBlock& b) {
        return DepthGreater(top + b.Height(H), B) && !(taller && SameDepth(top, T));
    };

    const size_t carried = fitted.carriedIn.size();
    for (LevelBlock& b : fitted.carriedIn) {
        b.mark = T;
        b.wanted = T;
        layout.blocks.push_back(std::move(b));
    }
    std::vector<DepthLabel> wanted;
    for (LevelBlock& b : fitted.own) {
        wanted.push_back({b.wanted, b.Height(H)});
        layout.blocks.push_back(std::move(b));
    }
    const double x = TextX(box, inset);
    // Where each block and each of its lines stand across the column.
    auto across = [&](double width) {
        const double from = flags == kAlignLeft    ? x
                            : flags == kAlignRight ? x - width
                                                   : x - width / 2;
        return TextBox{from, from + width, 0, 0};
    };
    std::vector<TextBox> texts;
    std::vector<std::vector<TextBox>> linesOf;
    for (const LevelBlock& b : layout.blocks) {
        double width = 0;
        linesOf.emplace_back();
        for (const LevelLine& line : b.lines) {
            const double w = s.Device->TextExtent(line.text).cx / s.Transform.HorizontalFactor;
            linesOf.back().push_back(across(w));
            width = std::max(width, w);
        }
        texts.push_back(across(width));
    }
    const double xq = QuarterPoint(flags, box.left, box.right, box.x);
    const double markStep = flags == kAlignRight ? -kMarkStep : kMarkStep;
    std::vector<DepthSpan> bands;
    for (const double m : marks.depths) bands.push_back({m - kMarkAbove, m + kMarkBelow});
    for (;;) {
        std::vector<DepthSpan> kept;
        for (const DepthSpan& band : bands) {
            if (band.kept) kept.push_back(band);
        }
        layout.tops.clear();
        double top = T;
        for (size_t i = 0; i < carried; ++i) {
            const double at = ClearOfBands(top, layout.blocks[i].Height(H), kept);
            if (overruns(at, layout.blocks[i])) return std::nullopt;
            layout.tops.push_back(at);
            top = at + layout.blocks[i].Height(H);
        }
        std::vector<double> tops = SpreadByMarks(wanted, bands, top, B, kMarkStruck * H);
        if (tops.size() != wanted.size()) {
            // Texts that cannot keep off the marks in runs of their own lie
            // end to end, as near their marks as they can, clear of those
            // kept clear.
            tops = kept.empty() ? SpreadAlongDepth(wanted, top, B)
                                : SpreadClearOf(wanted, kept, top, B);
            if (tops.size() != wanted.size()) return std::nullopt;
        }
        layout.tops.insert(layout.tops.end(), tops.begin(), tops.end());
        std::vector<TextBox> lines;
        for (size_t i = 0; i < layout.blocks.size(); ++i) {
            if (overruns(layout.tops[i], layout.blocks[i])) return std::nullopt;
            texts[i].top = layout.tops[i];
            texts[i].bottom = layout.tops[i] + layout.blocks[i].Height(H);
            for (size_t k = 0; k < linesOf[i].size(); ++k) {
                TextBox line = linesOf[i][k];
                line.top = layout.tops[i] + static_cast<double>(k) * kLinePitch * H;
                line.bottom = line.top + H;
                lines.push_back(line);
            }
        }
        const std::vector<bool> struck = layout.marks.Place(
            xq, markStep, box.left, box.right, RightClearOfAreaEdgeTicks(s), texts, lines);
        bool more = false;
        for (size_t j = 0; j < struck.size(); ++j) {
            if (struck[j] && !bands[j].kept) bands[j].kept = more = true;
        }
        if (more) continue;
        if (std::find(struck.begin(), struck.end(), true) != struck.end()) return std::nullopt;
        layout.keptClear =
            std::any_of(bands.begin(), bands.end(), [](const DepthSpan& b) { return b.kept; });
        // Carried texts no mark of the page stands beside, or within a line
        // below (where its own texts would stand), read as no mark's: no line
        // leads from them.
        const bool besideAMark =
            carried > 0 && std::any_of(bands.begin(), bands.end(), [&](const DepthSpan& b) {
                return DepthLess(b.top, top + H) && DepthGreater(b.bottom, T);
            });
        if (!besideAMark) {
            for (size_t i = 0; i < carried; ++i) layout.blocks[i].wanted = layout.tops[i];
        }
        return layout;
    }
}

// The page's texts laid out in the room it has for them: as many as its
// depth holds (FitLevelsOnPage), fewer where those cannot keep clear of the
// marks so; the rest go on at the next page's top in their order.
LevelLayout FitAndPlace(SheetState& s, const ColumnBox& box, double inset, const LevelMarks& marks,
                        std::vector<LevelBlock> carried, std::vector<LevelBlock> own, double T,
                        double B) {
    const LevelsOnPage fitted =
        FitLevelsOnPage(std::move(carried), std::move(own), B - T, s.CharHeight);
    const size_t in = fitted.carriedIn.size();
    // The first `k` texts of those kept, the others going on.
    auto keeping = [&](size_t k) {
        LevelsOnPage some;
        const auto cut = [](const std::vector<LevelBlock>& blocks, size_t n) {
            return blocks.begin() + static_cast<std::ptrdiff_t>(std::min(n, blocks.size()));
        };
        some.carriedIn.assign(fitted.carriedIn.begin(), cut(fitted.carriedIn, k));
        some.own.assign(fitted.own.begin(), cut(fitted.own, k > in ? k - in : 0));
        some.carriedOut.assign(cut(fitted.carriedIn, k), fitted.carriedIn.end());
        some.carriedOut.insert(some.carriedOut.end(), cut(fitted.own, k > in ? k - in : 0),
                               fitted.own.end());
        some.carriedOut.insert(some.carriedOut.end(), fitted.carriedOut.begin(),
                               fitted.carriedOut.end());
        return PlaceLevels(s, box, inset, marks, std::move(some), T, B);
    };
    size_t high = in + fitted.own.size();
    std::optional<LevelLayout> layout = keeping(high);
    if (layout) return *std::move(layout);
    // Fewer texts keep clear where more do (none always do): the most that
    // do, found by halves.
    size_t low = 0;
    layout = keeping(low);
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (std::optional<LevelLayout> fewer = keeping(middle)) {
            low = middle;
            layout = std::move(fewer);
        } else {
            high = middle;
        }
    }
    layout->keptClear = true;
    return *std::move(layout);
}

// The room beside a text that a mark takes: its width and its clearance.
constexpr double kMarkLane = 2 * kMarkHalfWidth + kMarkClearance;

// A page's texts, carried in and its own, laid out off the leaders' edges.
// Where a mark found no room beside the texts, so that they had to keep off
// it (and far from their own marks, or on to the next page), the notes are
// wrapped again to leave a mark's room beside them, which keeps the texts
// by their marks: that is taken where it carries fewer texts on, or as few
// and lets every mark step aside.
LevelLayout LayOutCrowded(SheetState& s, const ColumnBox& box, std::vector<LevelBlock> carried,
                          double T, double B, bool holds) {
    PageLevels page;
    if (holds) page = LevelsOfPage(s, box, kLeaderBend, T, B);
    LevelLayout layout =
        FitAndPlace(s, box, kLeaderBend, page.marks, carried, std::move(page.blocks), T, B);
    if (!layout.keptClear) return layout;
    PageLevels narrow = LevelsOfPage(s, box, kLeaderBend, T, B, kMarkLane);
    LevelLayout beside = FitAndPlace(s, box, kLeaderBend, narrow.marks, std::move(carried),
                                     std::move(narrow.blocks), T, B);
    const size_t fewer = beside.carriedOut.size();
    const size_t before = layout.carriedOut.size();
    return fewer < before || (fewer == before && !beside.keptClear) ? beside : layout;
}

// The pages of the paging, numbered from its first page (the page from the
// surface, or the first printed page), as the page drawn reckons them.
struct LevelPages {
    double pageTop = 0;  // of the page drawn
    double step = 1;
    double depth = 0;    // per page
    long long here = 0;  // the page drawn

    explicit LevelPages(SheetState& s)
        : pageTop(s.PageTop), step(std::max(1, PagingStep(*s.Settings))), depth(s.DepthPerPage()) {
        const double firstTop = PageTexts(s).FirstFoot() - depth;
        here = std::llround((pageTop - firstTop) / step);
    }
    double Top(long long k) const { return pageTop + static_cast<double>(k - here) * step; }
    double Bottom(long long k) const { return Top(k) + depth; }
};

// What the levels' texts down the pages are laid out from: the table, what
// its texts measure on, the column, and where the pages' edges stand.
struct LevelsMeasuring {
    unsigned long long revision = 0;
    ColumnTextsLayout column;
    double noteRight = 0;
    bool operator==(const LevelsMeasuring&) const = default;
};

// The texts each page takes from the page above it, by the page's number.
struct CarriedLevels {
    std::map<long long, std::vector<LevelBlock>> into;
};

}  // namespace

// The texts carried from page to page, for the few layouts met by turns
// (the screen, the printer, the stand-ins that count the pages).
struct WaterLevelsMemo {
    KeptLayouts<LevelsMeasuring, CarriedLevels> layouts{4};
};

namespace {

// Pages further down than any print or screen reaches (a level typed far
// too deep is told at load): none of them holds a level.
constexpr double kFurthestPage = 1e9;

// The column's texts laid out down the pages from the first: each page
// takes what the page above had no room for, then its own texts.
// The room is reckoned for texts off the leaders' edges, as a page
// crowded enough to carry texts on has moved some.
CarriedLevels CarryDownThePages(SheetState& s, const ColumnBox& box) {
    const LevelPages pages(s);
    const RecordTable& levels = s.Tables->WaterLevelTable;
    const TableNumbers& levelNumbers = s.Numbers.For(levels);
    // The pages that hold a level.
    std::set<long long> holding;
    for (int r = 1; r <= std::min(kWaterLevelRows, levels.RowBound()); ++r) {
        if (levelNumbers.NumericStart(r, 1) < 1) break;
        const double d = 0.0 - levelNumbers.F(r, 1);
        if (d < kWaterLevelHighest) continue;
        // The pages whose top lies above it and whose foot not above it; a
        // level beyond every page a print could reach holds none.
        const double last = std::floor((d - pages.Top(0)) / pages.step) + 1;
        const double first = std::max(0.0, std::ceil((d - pages.Bottom(0)) / pages.step) - 1);
        if (!(last < kFurthestPage)) continue;
        // (Pages that overlap all but a metre hold a level on each; a print
        // takes no more pages than kMaxPrintJobPages.)
        const long long to = static_cast<long long>(std::min(last, first + kMaxPrintJobPages));
        for (long long k = static_cast<long long>(first); k <= to; ++k) {
            if (PageHoldsLevel(d, pages.Top(k), pages.Bottom(k))) holding.insert(k);
        }
    }
    CarriedLevels carried;
    std::vector<LevelBlock> carry;
    auto next = holding.begin();
    long long k = 0;
    while (next != holding.end() || !carry.empty()) {
        if (carry.empty()) k = *next;
        const bool holds = next != holding.end() && *next == k;
        if (holds) ++next;
        if (!carry.empty()) carried.into[k] = carry;
        carry = LayOutCrowded(s, box, std::move(carry), pages.Top(k), pages.Bottom(k), holds)
                    .carriedOut;
        ++k;
    }
    return carried;
}

// What the page drawn takes from the page above it, and whether it has
// texts to carry on to the page below, as the pages were laid out.
struct PageCarry {
    std::vector<LevelBlock> in;
    bool out = false;
};

PageCarry CarriedIntoThePage(SheetState& s, const ColumnBox& box) {
    LevelsMeasuring key{s.Tables->WaterLevelTable.Revision(), ColumnTextsLayoutOf(s, box),
                        RightClearOfAreaEdgeTicks(s)};
    // Where a text is written from is no matter here.
    key.column.measuring.textAlign = 0;
    if (!s.WaterLevelsMemory) s.WaterLevelsMemory = std::make_shared<WaterLevelsMemo>();
    const CarriedLevels& carried =
        s.WaterLevelsMemory->layouts.For(key, [&] { return CarryDownThePages(s, box); });
    const long long here = LevelPages(s).here;
    const auto found = carried.into.find(here);
    return {found == carried.into.end() ? std::vector<LevelBlock>{} : found->second,
            carried.into.contains(here + 1)};
}

// The page's levels laid out. A moved text has a line leading back to its
// mark; the texts then keep clear of where such lines run, and are laid out
// again for the room that leaves them. A page too crowded for all its texts
// lays them out so from the start, as the pages before it reckoned.
LevelLayout LayOutLevels(SheetState& s, const ColumnBox& box, double& inset) {
    const double T = s.PageTop;
    const double B = s.PageTop + s.DepthPerPage();
    PageCarry carry = CarriedIntoThePage(s, box);
    if (!carry.out) {
        PageLevels page = LevelsOfPage(s, box, 0, T, B);
        std::optional<LevelLayout> wide = PlaceLevels(
            s, box, 0, page.marks,
            FitLevelsOnPage(carry.in, std::move(page.blocks), B - T, s.CharHeight), T, B);
        if (wide && !wide->Moved() && !wide->CarriesOn()) {
            inset = 0;
            return *std::move(wide);
        }
    }
    inset = kLeaderBend;
    return LayOutCrowded(s, box, std::move(carry.in), T, B, true);
}

}  // namespace

void DrawWaterLevelColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    ColumnBox box = ColumnBoxOf(s, row);
    box.x = TextXClearOfRules(s, row, box);
    const int flags = box.flags;
    const double H = s.CharHeight;
    double inset = 0;
    const LevelLayout layout = LayOutLevels(s, box, inset);
    // The texts this page has no room for stand at the next page's top:
    // the last page asks for a page after it.
    if (layout.CarriesOn()) {
        const PageTexts page(s);
        if (!page.PageBelow(s.PageBottom)) page.WantPagesTo();
    }
    const double x = TextX(box, inset);
    for (size_t i = 0; i < layout.marks.depths.size(); ++i)
        DrawWaterLevelMark(s, layout.marks.xs[i], layout.marks.depths[i]);
    for (size_t i = 0; i < layout.blocks.size(); ++i) {
        const LevelBlock& b = layout.blocks[i];
        const double top = layout.tops[i];
        for (size_t k = 0; k < b.lines.size(); ++k) {
            const LevelLine& line = b.lines[k];
            Write(s, flags + line.align, x, LineDepth(line, k, top, H), line.text);
        }
        if (!SameDepth(top, b.wanted)) {
            // The line runs along the side of the texts that faces the mark
            // and bends back to it at the edge of the column on the mark's
            // side (both edges for centred texts): many moved texts would
            // otherwise fill both edges with lines.
            const double edge = top >= b.mark ? top : top + b.Height(H);
            DrawLeaderLine(s, box.left, box.right, flags == kAlignRight ? edge : b.mark, edge,
                           flags == kAlignLeft ? edge : b.mark, kLeaderBend,
                           s.Settings->RuledLineWidth);
        }
    }
}
