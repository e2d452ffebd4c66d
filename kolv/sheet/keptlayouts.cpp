/*
 * Snapshots the sheet state into keys compared by value, the column key nesting the measuring and
 * paging ones, so a change in any part makes a kept layout miss.
 */
#include "kolv/sheet/keptlayouts.h"

#include <cmath>

#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/viewpaging.h"

TextMeasuring TextMeasuringOf(SheetState& s) {
    DrawDevice& dc = *s.Device;
    TextMeasuring m;
    m.device = std::type_index(typeid(dc));
    m.dpiX = dc.DpiX();
    m.dpiY = dc.DpiY();
    m.font = dc.Font();
    m.metrics = dc.TextMetrics();
    m.textAlign = dc.TextAlign();
    m.transform = s.Transform;
    // Pages differ in depth origin; left in, it would make the key of one column differ from page
    // to page.
    m.transform.DepthOrigin = 0;
    return m;
}

bool SheetPaging::operator==(const SheetPaging& other) const {
    // Last feet of 120.0 and 120.0000000005 m match, 120.0 and 120.00001 do not.
    return step == other.step && depthPerPage == other.depthPerPage &&
           std::fabs(lastFoot - other.lastFoot) <= 1e-9;
}

SheetPaging SheetPagingOf(SheetState& s) {
    return SheetPaging{PagingStep(*s.Settings), s.DepthPerPage(), PageTexts(s).LastFoot()};
}

ColumnTextsLayout ColumnTextsLayoutOf(SheetState& s, const ColumnBox& box) {
    return ColumnTextsLayout{TextMeasuringOf(s), box.left,     box.right,     box.x,
                             box.flags,          box.code,     s.CharWidth,   s.CharHeight,
                             SheetPagingOf(s)};
}
