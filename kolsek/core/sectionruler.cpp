#include "kolsek/core/sectionruler.h"

#include <algorithm>
#include <cmath>

#include "common/numtext.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionnumbers.h"

std::string RulerStopsAboveBorings(const SectionSettingsLine& line, const BoringTable& borings,
                                   const std::vector<double>& drawnDepths) {
    // The settings reader and the scale command keep the step positive.
    const long long step = line.RulerStep;
    if (step <= 0) return {};
    // The lowest tick drawn; a ruler of fewer ticks leaves none out, since
    // the next one then lies below its bottom.
    const double last = static_cast<double>(line.RulerTop - (kRulerTickLimit - 1) * step);

    bool any = false;
    double high = 0;
    double low = 0;
    for (int row = 0; row <= kBoringLastRow; ++row) {
        if (!borings.HasLog(row) || !BoringRowPlaced(borings, row)) continue;
        const double ground = SectionNumber(borings.At(row, 7));
        const double depth = static_cast<size_t>(row) < drawnDepths.size()
                                 ? drawnDepths[static_cast<size_t>(row)]
                                 : SectionNumber(borings.At(row, 8));
        const double bottom = ground - depth;
        high = any ? std::max({high, ground, bottom}) : std::max(ground, bottom);
        low = any ? std::min({low, ground, bottom}) : std::min(ground, bottom);
        any = true;
    }
    if (!any) return {};
    // The highest of the ticks left out that stands no higher than the
    // borings' top.
    const double s = static_cast<double>(step);
    double missing = last - s;
    if (missing > high) missing -= std::ceil((missing - high) / s) * s;
    if (missing < low || missing < line.RulerBottom) return {};
    return StrPrintf(
        "標尺 %d m から %d m まで %lld m きざみ: 目盛りと標高線は %.0f m まで "
        "(柱状図は %.2f m から %.2f m)",
        line.RulerTop, line.RulerBottom, step, last, high, low);
}
