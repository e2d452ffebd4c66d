#include "kolv/sheet/samplewatercolumns.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/labelspread.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/painterhelpers.h"

namespace {

constexpr int kSampleRows = 200;
constexpr int kWaterLevelRows = 50;
// Samples further than this above the page top are skipped; the first one
// further than kSampleStopBelow below the page bottom ends the column.
constexpr double kSampleSkipAbove = 5.0;
constexpr double kSampleStopBelow = 2.0;
// Water levels higher than this above the collar are not drawn.
constexpr double kWaterLevelHighest = -6.0;
// Baselines of the lines above a water-level mark, in character heights
// above the level: the level, the date, and a note alone in the level's place.
constexpr double kLevelLine = 0.7;
constexpr double kDateLine = 1.6;
constexpr double kNoteLine = 0.8;
// A note below the mark: on its baseline at this depth below the level (m),
// or hanging from this depth.
constexpr double kNoteBelowBaseline = 0.1;
constexpr double kNoteBelowTop = 0.2;
// Lines of a water-level note that is wider than its column follow each
// other at this part of a character height, as the level and its date do.
constexpr double kNoteLineStep = kDateLine - kLevelLine;
// Room a note leaves at each edge of its column (mm).
constexpr double kNoteInset = 0.2;
// How far the water-level mark reaches above and below its level (m).
constexpr double kMarkAbove = 0.16;
constexpr double kMarkBelow = 0.08;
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

// The width a note may take in its column: the column less its insets and,
// in the last column, no further right than the ruler's ticks on the column
// area's edge, which a note written up to that edge would run through.
double NoteWidth(const SheetState& s, const ColumnBox& box) {
    const double from = box.left + kNoteInset;
    const double to = std::min(box.right - kNoteInset, RightClearOfAreaEdgeTicks(s));
    if (box.flags == kAlignLeft) return to - box.x;
    if (box.flags == kAlignRight) return box.x - from;
    return 2 * std::min(box.x - from, to - box.x);
}

struct LevelLine {
    int align = 0;  // vertical alignment flag
    double depth = 0;
    std::string text;
};

// The texts of one water level and the depths they span together.
struct LevelTexts {
    double level = 0;  // depth of the level
    std::vector<LevelLine> lines;
    double top = 0;
    double bottom = 0;

    void Add(int align, double depth, const std::string& text, double H) {
        const double lineTop = align == kAlignTop ? depth : depth - kAscent * H;
        const double lineBottom = lineTop + H;
        top = lines.empty() ? lineTop : std::min(top, lineTop);
        bottom = lines.empty() ? lineBottom : std::max(bottom, lineBottom);
        lines.push_back({align, depth, text});
    }
};

// Where the texts of each level would stand, clear of the marks of the other
// levels. Levels so close that the texts of one would run into the mark of
// the level above form a group: the texts of the group stand one above the
// other, in the order of the levels, above the mark of its first level. The
// marks of a group then stand together below its texts, and no text stands
// on another level's mark while the column leaves room.
std::vector<DepthLabel> WantedLevelTexts(const std::vector<LevelTexts>& rows) {
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rows[a].level < rows[b].level; });
    struct Group {
        size_t first = 0;  // positions in `order`
        size_t last = 0;
        double bottom = 0;  // where the texts of the first level end
        double height = 0;  // all the texts of the group
    };
    auto markBottom = [&](const Group& g) { return rows[order[g.last]].level + kMarkBelow; };
    std::vector<Group> groups;
    for (size_t k = 0; k < order.size(); ++k) {
        const LevelTexts& texts = rows[order[k]];
        const double height = texts.bottom - texts.top;
        if (!groups.empty() && DepthLess(texts.top, markBottom(groups.back()))) {
            groups.back().last = k;
            groups.back().height += height;
        } else {
            groups.push_back({k, k, texts.bottom, height});
        }
        // A group that has grown upward into the mark of the group above joins it.
        while (groups.size() >= 2) {
            const Group& g = groups.back();
            const Group& above = groups[groups.size() - 2];
            if (!DepthLess(g.bottom - g.height, markBottom(above))) break;
            const Group joined{above.first, g.last, above.bottom, above.height + g.height};
            groups.pop_back();
            groups.back() = joined;
        }
    }
    std::vector<DepthLabel> wanted(rows.size());
    for (const Group& g : groups) {
        double top = g.bottom - g.height;
        for (size_t k = g.first; k <= g.last; ++k) {
            const LevelTexts& texts = rows[order[k]];
            wanted[order[k]] = {top, texts.bottom - texts.top};
            top += texts.bottom - texts.top;
        }
    }
    return wanted;
}

// The spread keeps the texts of the levels apart but knows nothing of the
// marks, which stay at their levels: where it had to move a level's texts
// onto a mark (texts of levels at the top of the page, which cannot rise
// above it, pushed down onto the marks of deeper levels), they move on below
// that mark, and the texts after them as far as they must. Texts the spread
// left where they wanted to stand are already clear of the marks. Where the
// column has too little room to keep every text off the marks, the texts
// moved on past areaBottom would not be printed at all: the last ones move
// back up, as little as they must and never above where the spread put them,
// to end at areaBottom, standing over marks rather than off the page.
void KeepTextsOffMarks(const std::vector<LevelTexts>& rows, const std::vector<DepthLabel>& wanted,
                       const std::vector<double>& marks, double areaBottom,
                       std::vector<double>& tops) {
    const std::vector<double> spread = tops;
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return tops[a] < tops[b]; });
    double previousBottom = -1e9;
    for (size_t i : order) {
        const double height = wanted[i].height;
        double top = std::max(tops[i], previousBottom);
        if (!SameDepth(top, wanted[i].top)) {
            for (bool moved = true; moved;) {
                moved = false;
                for (double m : marks) {
                    if (DepthLess(top, m + kMarkBelow) && DepthLess(m - kMarkAbove, top + height)) {
                        top = m + kMarkBelow;
                        moved = true;
                    }
                }
            }
        }
        tops[i] = top;
        previousBottom = top + height;
    }
    double limit = areaBottom;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const size_t i = *it;
        tops[i] = std::max(spread[i], std::min(tops[i], limit - wanted[i].height));
        limit = tops[i];
    }
}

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

void DrawSampleColumn(SheetState& s, int row, int kind) {
    if (!ColumnPainterRow(s, row) || kind < 1 || kind > 4) return;
    const RecordTable& samples = s.Tables->SampleTable;
    const TableNumbers& sampleNumbers = s.Numbers.For(samples);
    const ColumnBox box = ColumnBoxOf(s, row);
    const int flags = box.flags;
    const double x = box.x;
    const double H = s.CharHeight;
    s.Device->SetTextAlign(flags | kAlignBottom);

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
    // places its bottom depth by the next sample after the repeats.
    auto repeats = [&rows](int i) {
        return i > 0 && SameDepth(rows[i].top, rows[i - 1].top) &&
               SameDepth(rows[i].bottom, rows[i - 1].bottom);
    };
    auto nextOther = [&](int i) {
        int j = i + 1;
        while (j < n && repeats(j)) ++j;
        return j;
    };
    double e = -0.6;  // where the previous sample (or test text) ended
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        const double top = rows[i].top;
        const double bottom = rows[i].bottom;
        if (DepthGreater(top, s.PageBottom + kSampleStopBelow)) break;
        if (DepthLess(bottom, s.PageTop - kSampleSkipAbove)) continue;
        const double len = bottom - top;
        const bool short_ = DepthLess(len, H);
        const int v = short_ ? kAlignBaseline : kAlignBottom;
        const double yA = short_ ? bottom : (top + bottom + H) / 2;

        if (kind == 1) {
            if (repeats(i)) continue;
            const double gap = top - e;
            bool tight = false;
            int topAlign = flags;
            if (DepthAtLeast(gap, H)) {
                topAlign = flags + kAlignBottom;
            } else if (DepthAtLeast(gap, 0.7 * H)) {
                topAlign = flags + kAlignBaseline;
            } else if (DepthLess(gap, 0.3 * H) && v != kAlignBottom) {
                topAlign = flags + kAlignBaseline;
            } else {
                tight = true;  // hangs below the top line
            }
            const std::string topText = SampleDepthText(s, top);
            if (!topText.empty()) Write(s, topAlign, x, top, topText);

            const int next = nextOther(i);
            int bottomAlign = -1;
            switch (s.Settings->SampleDepthLabelPos) {
                case 0:
                    if (tight) {
                        bottomAlign =
                            flags + (DepthLess(len, 1.4 * H) ? kAlignBaseline : kAlignBottom);
                    } else {
                        bottomAlign = flags + v;
                    }
                    break;
                case 1:
                    if (next == n || DepthAtLeast(rows[next].top - bottom, 1.8 * H)) {
                        bottomAlign = flags;
                    } else if (tight) {
                        bottomAlign =
                            flags + (DepthLess(len, 1.5 * H) ? kAlignBaseline : kAlignBottom);
                    } else {
                        bottomAlign = flags + (DepthLess(len, 0.7 * H) ? kAlignBaseline : v);
                    }
                    break;
                default:
                    break;
            }
            if (bottomAlign >= 0) Write(s, bottomAlign, x, bottom, SampleDepthText(s, bottom));

            RuledLine(s, box.left, top, box.right, top);
            RuledLine(s, box.left, bottom, box.right, bottom);
            WorldRect(*s.Device, s.Transform, box.left, top, box.left + kSampleBarWidth, bottom,
                      kPenSolid, s.Settings->RuledLineWidth, 0, 0);
            e = bottom;
        } else if (kind == 2) {
            WriteSampleNumber(s, flags + v, x, bottom, yA, samples.At(r, 3));
        } else if (kind == 3) {
            const std::string& method = samples.At(r, 4);
            const double xq = QuarterPoint(flags, box.left, box.right, x);
            Write(s, v + kAlignCenter, xq, yA, method);
            WorldCircle(*s.Device, s.Transform, xq, yA - kMethodCircle * H, kMethodCircle * H,
                        kPenSolid, s.Settings->RuledLineWidth, 0);
        } else {
            const double start = top <= e ? e : top;
            const double y = DrawBoxText(s, box.left, box.right, x, start, bottom, bottom, flags,
                                         box.code, -1, s.CharWidth, H, samples.At(r, 5));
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

void DrawWaterLevelColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    const RecordTable& levels = s.Tables->WaterLevelTable;
    const TableNumbers& levelNumbers = s.Numbers.For(levels);
    const ColumnBox box = ColumnBoxOf(s, row);
    const int flags = box.flags;
    const double xq = QuarterPoint(flags, box.left, box.right, box.x);
    const double H = s.CharHeight;
    const double T = s.PageTop;
    const double B = s.PageTop + s.DepthPerPage();

    // The texts of one level stand in lines above its mark (the level, the
    // date above it, a note in the lowest line left free) or, as the row's
    // flags ask, a note below the mark. Where levels lie closer together than
    // their texts are high, the texts of each level move together along the
    // depth, clear of the others and below the top of the page; the marks
    // stay at their levels.
    std::vector<LevelTexts> rows;
    std::vector<double> marks;
    for (int r = 1; r <= std::min(kWaterLevelRows, levels.RowBound()); ++r) {
        if (levelNumbers.NumericStart(r, 1) < 1) break;
        const double d = -levelNumbers.F(r, 1);  // below the collar: positive depth
        if (d < kWaterLevelHighest) continue;
        const int bits = levelNumbers.I(r, 4);
        if (bits & 1) {
            DrawWaterLevelMark(s, xq, d);
            marks.push_back(d);
        }

        LevelTexts texts;
        texts.level = d;
        bool levelLine = false;
        bool dateLine = false;
        if (bits & 1) {
            const std::string level = d >= 0 ? StrPrintf("%4.2f", d) : StrPrintf("%+4.2f", -d);
            texts.Add(kAlignBaseline, d - kLevelLine * H, level, H);
            levelLine = true;
        }
        if ((bits & 2) && !levels.At(r, 2).empty()) {
            texts.Add(kAlignBaseline, d - kDateLine * H, levels.At(r, 2), H);
            dateLine = true;
        }
        // A note wider than the column is written in lines that fit it: below
        // the mark they run down from the note's place, above it they run up,
        // so that the last line keeps the note's place next to the others.
        const std::string& note = levels.At(r, 3);
        if (!note.empty()) {
            const std::vector<std::string> parts = NoteLines(s, note, NoteWidth(s, box));
            const int n = static_cast<int>(parts.size());
            for (int k = 0; k < n; ++k) {
                const double down = k * kNoteLineStep * H;
                const double up = (n - 1 - k) * kNoteLineStep * H;
                if (bits & 8) {
                    texts.Add(kAlignBaseline, d + kNoteBelowBaseline + down, parts[k], H);
                } else if (bits & 16) {
                    texts.Add(kAlignTop, d + kNoteBelowTop + down, parts[k], H);
                } else if (!levelLine) {
                    texts.Add(kAlignBaseline, d - kNoteLine * H - up, parts[k], H);
                } else if (!dateLine) {
                    texts.Add(kAlignBaseline, d - kDateLine * H - up, parts[k], H);
                } else {
                    texts.Add(kAlignBaseline, d - (2 * kDateLine - kLevelLine) * H - up,
                              parts[k], H);
                }
            }
        }
        // A level on another page keeps its texts there; on a page from the
        // surface the levels above the collar are this page's.
        const double highest = T < 0.01 ? kWaterLevelHighest : T;
        if (!texts.lines.empty() && d >= highest && d < B) rows.push_back(texts);
    }

    // Texts move no higher than the top of the page, or than the texts of a
    // level above the collar stand on a page from the surface.
    double areaTop = T;
    for (const LevelTexts& texts : rows) {
        if (texts.level < T) areaTop = std::min(areaTop, texts.top);
    }
    const std::vector<DepthLabel> wanted = WantedLevelTexts(rows);
    std::vector<double> tops = SpreadAlongDepth(wanted, areaTop, B);
    KeepTextsOffMarks(rows, wanted, marks, B, tops);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double shift = tops[i] - rows[i].top;
        for (const LevelLine& line : rows[i].lines) {
            Write(s, flags + line.align, box.x, line.depth + shift, line.text);
        }
    }
}
