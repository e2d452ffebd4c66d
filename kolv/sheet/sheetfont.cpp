/*
 * Makes one of the state's font slots the device's drawing font and reports its character size in
 * the sheet's world units, so that painters can place text without working in pixels.
 */
#include "kolv/sheet/sheetfont.h"

#include "common/devprimitives.h"
#include "common/messagesink.h"
#include "resources/plaintexts.h"

SheetFontMetrics SelectSheetFont(SheetState& s, int slot, int heightDivisor, int angleDegrees) {
    const FontSlot& font = (*s.Fonts)[slot];
    DrawDevice& dc = *s.Device;
    const int heightPx = static_cast<int>(dc.DpiY() * font.Size / heightDivisor);
    const int widthPx = static_cast<int>(dc.DpiX() * font.Size / heightDivisor);
    if (!CreateDrawFont(dc, static_cast<DevColor>(font.Color), heightPx, DrawingFaceName(font.Face),
                        angleDegrees)) {
        if (!s.FontFailureReported && s.Sink != nullptr) s.Sink->ShowText(kTextCantCreateFont);
        s.FontFailureReported = true;
    }
    SheetFontMetrics metrics;
    metrics.CharWidth = widthPx / s.Transform.HorizontalFactor;
    // The height holds only for the vertical factor in force now: 75 px is 1.25 units at factor
    // 60, but 2.5 at factor 30.
    metrics.CharHeight = heightPx / s.Transform.VerticalFactor;
    return metrics;
}
