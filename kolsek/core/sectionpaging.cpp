#include "kolsek/core/sectionpaging.h"

#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionlogfiles.h"

double LastBoringDistance(const BoringTable& borings) {
    int last = 0;
    for (int row = 1; row <= kMaxBorings && IsNumericStart(borings.At(row, 1)) == 1; ++row) {
        last = row;
    }
    return AtoFInRange(borings.At(last, 1), -1e9, 1e9, 0.0);
}

int SectionPageCount(double last, int start, int perPage, int overlap) {
    const double advance = static_cast<double>(perPage) - overlap;
    // An edited file can hold an overlap as long as the page: the pages would
    // never advance, so the figure is one page.
    if (advance <= 0) return 1;
    const double pages = (last - start) / advance + 0.01;
    if (!(pages > 0)) return 1;
    if (pages > 100000) return 100000;
    return static_cast<int>(pages) + 1;
}

int PrintedPageStart(const SectionSettingsLine& line, int page) {
    return line.PageStartDistance + (page - 1) * (line.DistancePerPage - line.DistanceOverlap);
}

void ApplyPaperMm(SectionState& state, int widthMm, int heightMm) {
    state.SectionPaperWidthMm = widthMm;
    state.SectionPaperHeightMm = heightMm;
    FillPerPageValues(state.Line, state.System, widthMm, heightMm);
}

bool ApplyPrinterPage(SectionState& state, int pageWidthPx, int pageHeightPx, int dpiX, int dpiY,
                      MessageSink* sink) {
    if (dpiX <= 0 || dpiY <= 0 || pageWidthPx <= 0 || pageHeightPx <= 0) {
        if (sink) sink->ShowText("デバイス情報読み込みエラー");
        ApplyPaperMm(state, kFallbackPaperMm, kFallbackPaperMm);
        return false;
    }
    ApplyPaperMm(state, static_cast<int>(pageWidthPx * 25.4 / dpiX),
                 static_cast<int>(pageHeightPx * 25.4 / dpiY));
    return true;
}

int SectionScrollSide(int screenWidthPx) {
    const int mm = screenWidthPx < 800 ? 440 : screenWidthPx < 1000 ? 500 : 600;
    return static_cast<int>(mm * 3.779527559055118);
}

ScrollSizes SectionScrollSizes(int side) { return ScrollSizes{side, side / 4, side / 16}; }
