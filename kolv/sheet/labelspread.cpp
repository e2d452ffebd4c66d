#include "kolv/sheet/labelspread.h"

#include <algorithm>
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

}  // namespace

std::vector<double> SpreadAlongDepth(const std::vector<DepthLabel>& labels, double areaTop,
                                     double areaBottom) {
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].top < labels[b].top; });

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
