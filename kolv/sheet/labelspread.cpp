#include "kolv/sheet/labelspread.h"

#include <algorithm>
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

// The labels laid out in `order`, each run of labels that meet centred on
// where they want to be.
std::vector<double> SpreadInOrder(const std::vector<DepthLabel>& labels,
                                  const std::vector<size_t>& order, double areaTop,
                                  double areaBottom) {
    std::vector<Run> runs;
    for (size_t i = 0; i < order.size(); ++i) {
        const DepthLabel& label = labels[order[i]];
        Run run{i, 1, label.height, label.top, 0};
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
    const size_t n = labels.size();
    if (n == 0) return {};

    // The free stretches of the area, top down.
    std::sort(keepClear.begin(), keepClear.end(),
              [](const DepthSpan& a, const DepthSpan& b) { return a.top < b.top; });
    std::vector<DepthSpan> free;
    double from = areaTop;
    auto addFree = [&](double to) {
        if (to > from) free.push_back({from, to});
    };
    for (const DepthSpan& span : keepClear) {
        if (span.bottom <= from) continue;
        if (span.top >= areaBottom) break;
        addFree(span.top);
        from = span.bottom;
    }
    addFree(areaBottom);

    // The labels order[first..last) spread within one stretch, and what
    // their moves cost; infinite where they do not fit.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    auto spreadIn = [&](const DepthSpan& stretch, size_t first, size_t last,
                        std::vector<double>* tops) {
        std::vector<DepthLabel> run(labels.begin() + first, labels.begin() + last);
        double height = 0;
        for (const DepthLabel& label : run) height += label.height;
        if (height > stretch.bottom - stretch.top + 1e-9) return kNever;
        std::vector<size_t> order(run.size());
        std::iota(order.begin(), order.end(), size_t{0});
        const std::vector<double> placed = SpreadInOrder(run, order, stretch.top, stretch.bottom);
        double cost = 0;
        for (size_t k = 0; k < placed.size(); ++k) {
            const double move = placed[k] - run[k].top;
            cost += move * move;
            if (tops) (*tops)[first + k] = placed[k];
        }
        return cost;
    };

    // best[j][i]: the least cost of the first i labels in the first j
    // stretches; from[j][i] the first label of stretch j - 1 there.
    const size_t m = free.size();
    std::vector<std::vector<double>> best(m + 1, std::vector<double>(n + 1, kNever));
    std::vector<std::vector<size_t>> first(m + 1, std::vector<size_t>(n + 1, 0));
    best[0][0] = 0;
    for (size_t j = 1; j <= m; ++j) {
        for (size_t i = 0; i <= n; ++i) {
            for (size_t k = i + 1; k-- > 0;) {
                if (best[j - 1][k] == kNever) continue;
                const double cost = k == i ? 0 : spreadIn(free[j - 1], k, i, nullptr);
                // Fewer labels would fit as well; more than these do not.
                if (cost == kNever) break;
                if (best[j - 1][k] + cost < best[j][i]) {
                    best[j][i] = best[j - 1][k] + cost;
                    first[j][i] = k;
                }
            }
        }
    }
    if (best[m][n] == kNever) return {};
    std::vector<double> tops(n);
    for (size_t j = m, i = n; j > 0; --j) {
        const size_t k = first[j][i];
        spreadIn(free[j - 1], k, i, &tops);
        i = k;
    }
    return tops;
}
