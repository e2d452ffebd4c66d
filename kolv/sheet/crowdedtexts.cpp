/*
 * Draws each page of a print once on a measuring device to collect the columns short of room.
 * FindCrowdedTexts lends its list to the state while DrawLogSheet runs, TellCrowdedTexts fills it,
 * and CrowdedTextsText words the result.
 */
#include "kolv/sheet/crowdedtexts.h"

#include <algorithm>

#include "common/measuringdevice.h"
#include "common/numtext.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/sheetlayout.h"
#include "kolv/sheet/sheetstate.h"
#include "kolv/sheet/textreach.h"

void TellCrowdedTexts(SheetState& s, int row, int tableRow, double depth) {
    if (s.CrowdedTexts == nullptr) return;
    std::vector<CrowdedText>& found = *s.CrowdedTexts;
    // Matched by display row alone: a column told on page 2 keeps that entry when page 3 tells it
    // again.
    const bool told = std::any_of(found.begin(), found.end(),
                                  [&](const CrowdedText& c) { return c.displayRow == row; });
    if (!told) found.push_back({row, tableRow, depth, s.CurrentPage});
}

std::vector<CrowdedText> FindCrowdedTexts(SheetState& s, DrawDevice& device, int first, int last) {
    const StandInLayout kept(s);
    std::vector<CrowdedText> found;
    for (int k = first; k <= last; ++k) {
        s.PrintingFlag = 1;
        // Set before the drawing, because TellCrowdedTexts copies it into the entry.
        s.CurrentPage = k;
        ReachTheTexts(s, device);
        // Only what the painters tell is read from this drawing.
        MeasuringDevice meter(device, true);
        s.SetUpForDevice(meter);
        s.CrowdedTexts = &found;
        DrawLogSheet(s);
        // The list is local, so the state must not keep its address after the drawing.
        s.CrowdedTexts = nullptr;
    }
    return found;
}

std::string CrowdedTextsText(const std::vector<CrowdedText>& crowded, const RecordTable& style) {
    std::string text;
    for (const CrowdedText& c : crowded) {
        // Breaks go between entries only, so the text never ends in one.
        if (!text.empty()) text += "\n";
        text += DisplayItemName(style.At(c.displayRow, 1)) + " " + FormatInt(c.tableRow) +
                " 行目 (" + FormatFixed(c.depth, 2) + " m, " + FormatInt(c.page) + " ページ)";
    }
    return text;
}
