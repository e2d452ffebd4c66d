#pragma once
// What the painters of one section drawing share: the device, the section
// state, the transform and the page, with the font and colour rules of the
// figure.

#include <string>
#include <string_view>

#include "common/drawdevice.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/sectiontransform.h"

struct SectionPaint {
    DrawDevice& dc;
    SectionState& state;
    SectionTransform& st;
    const SectionDrawContext& context;
    SectionPageRect page;

    // A colour setting ("0x" hexadecimal text); black in the black-and-white mode.
    DevColor SettingColor(std::string_view text) const;
    // The pixel height of a font slot (1..7) on this device: trunc(dpi y x points / 72).
    int FontPx(int slot) const;
    // That height in metres of y and in x units.
    double FontY(int slot) const;
    double FontX(int slot) const;
    // Makes and selects the slot's font, turned by `angle` degrees.
    void SelectFont(int slot, int angle = 0, bool underline = false);
    // Clip to the page rectangle.
    void ClipToPage();
};

// The pen width of the pattern lines: the choice + 1, at least 1.
int SectionPatternPenWidth(const SectionSystemSettings& system);
