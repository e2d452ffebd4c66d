/*
 * Copies label settings into plain value structs for editing and back again, and converts font
 * sizes between points and pixels. The Of functions read the settings, the Standard functions
 * build the default values from a temporary LabelSettings, and the Store functions write the
 * edited values back. Until a Store function is called, the settings in use stay unchanged.
 */
#include "kolmark/core/labelforms.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kFullWidthMetre = "ｍ";
constexpr const char* kBoxStandardSurvey = "調 査 名";
constexpr int kBoxStandardWidth = 17;

}  // namespace

JarItemNameValues JarItemNamesOf(const LabelSettings& settings) {
    JarItemNameValues v;
    v.names = settings.JarItemNames;
    v.framePen = settings.JarFramePenWidth;
    v.rulePen = settings.JarRulePenWidth;
    v.itemWidth = settings.JarItemColumnWidth;
    v.depthUnit = settings.DepthUnitText;
    return v;
}

JarItemNameValues JarItemNameStandard(const JarItemNameValues& shown) {
    LabelSettings standard;
    standard.SetJarLabelDefaults();
    JarItemNameValues v = JarItemNamesOf(standard);
    // The defaults carry a unit of their own, which would otherwise replace the one shown in the
    // dialog.
    v.depthUnit = shown.depthUnit;
    return v;
}

void StoreJarItemNames(const JarItemNameValues& values, LabelSettings& settings) {
    settings.JarItemNames = values.names;
    settings.JarFramePenWidth = values.framePen;
    settings.JarRulePenWidth = values.rulePen;
    settings.JarItemColumnWidth = values.itemWidth;
    // Only the unit has a fallback; empty item names are stored as they are.
    settings.DepthUnitText = values.depthUnit.empty() ? kFullWidthMetre : values.depthUnit;
}

BoxItemNameValues BoxItemNamesOf(const LabelSettings& settings) {
    BoxItemNameValues v;
    v.dateLabel = settings.BoxDateLabel;
    v.boringLabel = settings.BoxBoringNameLabel;
    v.surveyLabel = settings.BoxSurveyNameLabel;
    v.framePen = settings.BoxFramePenWidth;
    v.rulePen = settings.BoxRulePenWidth;
    v.nameWidth = settings.BoxNameColumnWidth;
    v.dateWidth = settings.BoxDateCellWidth;
    v.boringWidth = settings.BoxBoringLabelWidth;
    return v;
}

BoxItemNameValues BoxItemNameStandard() {
    LabelSettings standard;
    standard.SetBoxLabelDefaults();
    BoxItemNameValues v = BoxItemNamesOf(standard);
    // The dialog's standard differs from SetBoxLabelDefaults in the survey label and the three
    // widths, so these are set after the copy.
    v.surveyLabel = kBoxStandardSurvey;
    v.nameWidth = v.dateWidth = v.boringWidth = kBoxStandardWidth;
    return v;
}

void StoreBoxItemNames(const BoxItemNameValues& values, LabelSettings& settings) {
    settings.BoxDateLabel = values.dateLabel;
    settings.BoxBoringNameLabel = values.boringLabel;
    settings.BoxSurveyNameLabel = values.surveyLabel;
    settings.BoxFramePenWidth = values.framePen;
    settings.BoxRulePenWidth = values.rulePen;
    settings.BoxNameColumnWidth = values.nameWidth;
    settings.BoxDateCellWidth = values.dateWidth;
    settings.BoxBoringLabelWidth = values.boringWidth;
}

int LabelFontHeightPx(double pointSize, int dpi) {
    // The fraction is dropped: 10 points at 96 dpi are 13.33, so 13 pixels.
    return static_cast<int>(std::trunc(dpi * pointSize / 72.0));
}

LabelFontSlot LabelFontFromChoice(const std::string& face, int heightPx, int dpi, long color,
                                  bool underline) {
    LabelFontSlot slot;
    slot.FaceName = face;
    // The sign of the height is ignored, and a dpi of 0 or less gives size 0 instead of a division
    // by zero. Truncated heights do not return to the same size: 13 pixels at 96 dpi give 9.75
    // points, not 10.
    slot.PointSize = dpi > 0 ? std::abs(heightPx) * 72.0 / dpi : 0.0;
    slot.Color = color;
    slot.Underline = underline ? 1 : 0;
    return slot;
}
