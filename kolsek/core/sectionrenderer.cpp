#include "kolsek/core/sectionrenderer.h"

#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionprimitives.h"

namespace {

constexpr DevColor kPageFrameColor = 0xFFFF00;  // cyan

}  // namespace

void SetSectionDevice(SectionTransform& st, const SectionState& state, int dpiX, int dpiY) {
    st.SetDevice(dpiX, dpiY, state.Line.DistanceScale, state.Line.DepthScale,
                 state.System.LeftMarginMm, state.System.TopMarginMm);
}

SectionPageRect CurrentPageRect(const SectionState& state) {
    SectionPageRect r;
    const double left = state.PrintingFlag ? PrintedPageStart(state.Line, state.CurrentPage)
                                           : state.ScreenPageStart;
    r.X0 = 10 * left;
    r.X1 = r.X0 + 10.0 * state.Line.DistancePerPage;
    r.Ytop = state.PrintingFlag ? -state.Line.FigureTopElevation : state.ScreenTopY;
    r.Ybot = r.Ytop + state.Line.DepthPerPage;
    return r;
}

void DrawSection(DrawDevice& dc, SectionState& state, SectionTransform& st,
                 const SectionDrawContext& context) {
    (void)context;
    dc.SetTransparentBackground(true);
    const SectionPageRect page = CurrentPageRect(state);
    st.XOrigin = -page.X0;
    st.YOrigin = -page.Ytop;
    if (!state.PrintingFlag) {
        SectionRectOutline(dc, st, page.X0, page.Ytop, page.X1, page.Ybot, kPenSolid,
                           state.System.FrameLineWidth, kPageFrameColor);
    }
    state.LastDistanceForPaging = LastBoringDistance(state.Borings);
}
