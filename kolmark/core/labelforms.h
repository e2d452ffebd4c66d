#pragma once
// What the label program's small settings dialogs edit, without a window:
// the item names of jar and box labels with their pens and widths, and the
// font of a label slot as the font dialog gives it back.

#include <array>
#include <string>

#include "kolmark/core/labelsettings.h"

// Limits of the item-name dialogs' fields.
inline constexpr int kItemNameLimit = 20;    // characters
inline constexpr int kPenWidthMax = 20;      // pixels, from 0
inline constexpr int kJarItemWidthMax = 100; // mm, from 0
inline constexpr int kBoxWidthMax = 60;      // mm, from 0
inline constexpr int kDepthUnitLimit = 4;    // characters

struct JarItemNameValues {
    std::array<std::string, 9> names;  // 1..8
    int framePen = 0;
    int rulePen = 0;
    int itemWidth = 0;
    std::string depthUnit;
};
JarItemNameValues JarItemNamesOf(const LabelSettings& settings);
// "標準の設定": the standard names, pens and width; the depth unit stays.
JarItemNameValues JarItemNameStandard(const JarItemNameValues& shown);
// OK: back into the settings; an empty depth unit becomes the full-width "ｍ".
void StoreJarItemNames(const JarItemNameValues& values, LabelSettings& settings);

struct BoxItemNameValues {
    std::string dateLabel;
    std::string boringLabel;
    std::string surveyLabel;
    int framePen = 0;
    int rulePen = 0;
    int nameWidth = 0;
    int dateWidth = 0;
    int boringWidth = 0;
};
BoxItemNameValues BoxItemNamesOf(const LabelSettings& settings);
// "標準の設定" of the box dialog (its survey label is spaced out).
BoxItemNameValues BoxItemNameStandard();
void StoreBoxItemNames(const BoxItemNameValues& values, LabelSettings& settings);

// The font dialog starts at this height in pixels for a slot's point size:
// trunc(dpi x size / 72).
int LabelFontHeightPx(double pointSize, int dpi);
// What the font dialog's choice leaves in a slot: the face, the colour, the
// underline and the size |height| x 72 / dpi; weight, italic and strike-out
// are not kept.
LabelFontSlot LabelFontFromChoice(const std::string& face, int heightPx, int dpi, long color,
                                  bool underline);
