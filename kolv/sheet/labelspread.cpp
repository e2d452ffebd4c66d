#include "kolv/sheet/labelspread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Labels order[first..first + count) laid end to end.
struct Run {
    size_t first = 0;
    size_t count = 0;
    double height = 0;  // all the labels of the run
    double wanted = 0;  // sum over the run of (wanted top - depth of the label within the run)
    double top = 0;
};

double PlaceRun(const Run& run, double areaTop, double areaBottom) {
    const double centred = run.wanted / static_cast<double>(run.count);
    return std::max(areaTop, std::min(centred, areaBottom - run.height));
}

// The labels label(0) .. label(count - 1) in that order, laid end to end
// where they meet, each run of labels that meet centred on where they want
// to be, into `runs`. Returns whether the area's top held a run below where
// it wanted to be.
template <class LabelAt>
bool LayOutRuns(size_t count, LabelAt label, double areaTop, double areaBottom,
                std::vector<Run>& runs) {
    runs.clear();
    for (size_t i = 0; i < count; ++i) {
        const DepthLabel& l = label(i);
        Run run{i, 1, l.height, l.top, 0};
        run.top = PlaceRun(run, areaTop, areaBottom);
        // Join the run above while it reaches into this one.
        while (!runs.empty() && runs.back().top + runs.back().height > run.top) {
            Run above = runs.back();
            runs.pop_back();
            above.wanted += run.wanted - static_cast<double>(run.count) * above.height;
            above.count += run.count;
            above.height += run.height;
            run = above;
            run.top = PlaceRun(run, areaTop, areaBottom);
        }
        runs.push_back(run);
    }
    return std::any_of(runs.begin(), runs.end(), [&](const Run& run) {
        return run.wanted / static_cast<double>(run.count) < areaTop - 1e-9;
    });
}

// The labels laid out in `order`, each run of labels that meet centred on
// where they want to be.
std::vector<double> SpreadInOrder(const std::vector<DepthLabel>& labels,
                                  const std::vector<size_t>& order, double areaTop,
                                  double areaBottom) {
    std::vector<Run> runs;
    LayOutRuns(
        order.size(), [&](size_t i) -> const DepthLabel& { return labels[order[i]]; }, areaTop,
        areaBottom, runs);
    std::vector<double> tops(labels.size());
    for (const Run& run : runs) {
        double y = run.top;
        for (size_t k = run.first; k < run.first + run.count; ++k) {
            tops[order[k]] = y;
            y += labels[order[k]].height;
        }
    }
    return tops;
}

}  // namespace

std::vector<double> SpreadAlongDepth(const std::vector<DepthLabel>& labels, double areaTop,
                                     double areaBottom) {
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].top < labels[b].top; });
    return SpreadInOrder(labels, order, areaTop, areaBottom);
}

std::vector<double> SpreadClearOf(const std::vector<DepthLabel>& labels,
                                  std::vector<DepthSpan> keepClear, double areaTop,
                                  double areaBottom) {
    return SpreadByMarks(labels, std::move(keepClear), areaTop, areaBottom,
                         std::numeric_limits<double>::infinity());
}

// The most marks one run of labels stands over: more marks would only be
// struck by more labels, and the work grows with their square.
constexpr size_t kMarksInARun = 8;

std::vector<double> SpreadByMarks(const std::vector<DepthLabel>& labels,
                                  std::vector<DepthSpan> marks, double areaTop, double areaBottom,
                                  double markCost) {
    const size_t n = labels.size();
    if (n == 0) return {};
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const bool strict = markCost == kNever;

    // The marks that reach into the area, top down, and the gaps beside
    // them: gap j lies between mark j - 1 and mark j (the area's top and
    // bottom at the ends). A run of labels stands in the gaps a..b and over
    // the marks between them.
    std::sort(marks.begin(), marks.end(),
              [](const DepthSpan& a, const DepthSpan& b) { return a.top < b.top; });
    std::erase_if(marks,
                  [&](const DepthSpan& m) { return m.bottom <= areaTop || m.top >= areaBottom; });
    const size_t m = marks.size();
    auto gapTop = [&](size_t j) {
        return j == 0 ? areaTop : std::max(areaTop, marks[j - 1].bottom);
    };
    auto gapBottom = [&](size_t j) {
        return j == m ? areaBottom : std::min(areaBottom, marks[j].top);
    };
    std::vector<double> heightAbove(n + 1, 0.0);  // of the labels before each
    for (size_t i = 0; i < n; ++i) heightAbove[i + 1] = heightAbove[i] + labels[i].height;
    auto fits = [&](size_t a, size_t b, size_t first, size_t last) {
        return heightAbove[last] - heightAbove[first] <= gapBottom(b) - gapTop(a) + 1e-9;
    };

    // The labels first..last - 1 spread over gaps a..b (which they fit), and
    // what it costs: the length of their moves and markCost for each mark
    // they reach into. `pressed` tells whether the top of the gaps held them.
    std::vector<Run> runs;
    auto spreadIn = [&](size_t a, size_t b, size_t first, size_t last, bool* pressed,
                        std::vector<double>* tops) {
        const bool held = LayOutRuns(
            last - first, [&](size_t k) -> const DepthLabel& { return labels[first + k]; },
            gapTop(a), gapBottom(b), runs);
        if (pressed) *pressed = held;
        double cost = 0;
        size_t next = a;  // the first mark that does not end above the label
        for (const Run& run : runs) {
            double y = run.top;
            for (size_t k = first + run.first; k < first + run.first + run.count; ++k) {
                cost += std::fabs(y - labels[k].top);
                while (next < b && marks[next].bottom <= y + 1e-9) ++next;
                for (size_t j = next; j < b && marks[j].top < y + labels[k].height - 1e-9; ++j) {
                    if (marks[j].bottom > y + 1e-9) cost += marks[j].kept ? kNever : markCost;
                }
                if (tops) (*tops)[k] = y;
                y += labels[k].height;
            }
        }
        return cost;
    };

    // best[b][i]: the least cost of the first i labels in the gaps before
    // gap b; from[b][i] the gaps a..b - 1 of its last run and the first
    // label of it (a == b: gap b - 1 holds none of them).
    struct From {
        size_t a = 0;
        size_t first = 0;
    };
    std::vector<std::vector<double>> best(m + 2, std::vector<double>(n + 1, kNever));
    std::vector<std::vector<From>> from(m + 2, std::vector<From>(n + 1));
    best[0][0] = 0;
    for (size_t b = 0; b <= m; ++b) {
        for (size_t i = 0; i <= n; ++i) {
            best[b + 1][i] = best[b][i];  // gap b holds none of the labels
            from[b + 1][i] = {b + 1, i};
            // A run of labels k..i - 1 ends in gap b. Where marks must be kept
            // clear it stands in gap b alone; else it may start in a gap
            // further up, over kMarksInARun marks at most, which only
            // changes it while the top of its gaps holds it down.
            const size_t highest = strict ? b : b - std::min(b, kMarksInARun);
            for (size_t k = i; k-- > 0;) {
                // More labels do not fit where these do not.
                if (!fits(highest, b, k, i)) break;
                for (size_t a = b + 1; a-- > highest;) {
                    if (!fits(a, b, k, i)) continue;
                    if (best[a][k] == kNever || best[a][k] >= best[b + 1][i]) break;
                    bool pressed = false;
                    const double cost = best[a][k] + spreadIn(a, b, k, i, &pressed, nullptr);
                    if (cost < best[b + 1][i]) {
                        best[b + 1][i] = cost;
                        from[b + 1][i] = {a, k};
                    }
                    if (!pressed) break;
                }
            }
        }
    }
    if (best[m + 1][n] == kNever) return {};
    std::vector<double> tops(n);
    for (size_t b = m + 1, i = n; b > 0;) {
        const From f = from[b][i];
        if (f.a == b) {  // gap b - 1 holds none
            --b;
            continue;
        }
        spreadIn(f.a, b - 1, f.first, i, nullptr, &tops);
        i = f.first;
        b = f.a;
    }
    return tops;
}
