/*
 * Turns the section's colour and font settings into what the device draws with, so that text sizes
 * measured in metres or x units agree with the font that SelectFont creates.
 */
#include "kolsek/core/sectionpaint.h"

#include <algorithm>

#include "common/numtext.h"
#include "kolsek/core/sectionprimitives.h"

DevColor SectionPaint::SettingColor(std::string_view text) const {
    if (state.System.ColorMode == 1) return kSectionBlack;
    return static_cast<DevColor>(StrToLAuto(text));
}

int SectionPaint::FontPx(int slot) const {
    // The cast drops the fraction: 10 points at 96 dpi is 13.33, so 13 pixels.
    return static_cast<int>(dc.DpiY() * state.Fonts[slot].Size / 72);
}

double SectionPaint::FontY(int slot) const {
    // Before a scale is set the factor can be 0; the height is then 0 rather than a division by
    // zero.
    return st.VerticalFactor > 0 ? FontPx(slot) / st.VerticalFactor : 0.0;
}

double SectionPaint::FontX(int slot) const {
    return st.HorizontalFactor > 0 ? FontPx(slot) / st.HorizontalFactor : 0.0;
}

void SectionPaint::SelectFont(int slot, int angle, bool underline) {
    const FontSlot& font = state.Fonts[slot];
    CreateSectionFont(dc, static_cast<DevColor>(font.Color), FontPx(slot), font.Face, angle,
                      underline, context.Sink);
}

void SectionPaint::ClipToPage() { ClipToSectionRect(dc, st, page.X0, page.Ytop, page.X1, page.Ybot); }

int SectionPatternPenWidth(const SectionSystemSettings& system) {
    return std::max(1, system.PatternLineWidthChoice + 1);
}
