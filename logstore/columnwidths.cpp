/*
 * Holds column widths to the range of the sheet and collects those that had to be changed. Each
 * display row is checked as it is filled; the collected entries later become the lines of a single
 * message.
 */
#include "logstore/columnwidths.h"

#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"

namespace {

constexpr int kWidthField = 2;

}  // namespace

double DrawnColumnWidth(double width) {
    // Comparisons with a nan are false, so the clamp would hand it on unchanged.
    if (std::isnan(width)) return 0.0;
    return std::clamp(width, 0.0, kWidestColumnMm);
}

void ColumnWidthCheck::RowRead(const RecordTable& items, int row, int line) {
    const std::string& text = items.At(row, kWidthField);
    if (IsNumericStart(text) < 1) return;
    const double width = AtoF(text);
    const double held = DrawnColumnWidth(width);
    // A nan equals nothing, itself included, so it is recorded too, with 0 as held width.
    if (held == width) return;
    lines_.push_back({line, text, held});
}

std::string ColumnWidthCheck::Lines(int lineOffset) const {
    std::string text;
    for (const Found& found : lines_) {
        if (!text.empty()) text += "\n";
        text += FormatInt(found.line + lineOffset) + " 行目 " + FormatInt(kWidthField) +
                " 番目 (幅 " + TextForMessage(found.text) + " → " + FormatG(found.held) + " mm)";
    }
    return text;
}

void ColumnWidthCheck::Tell(MessageSink& sink, const std::string& pathText, int lineOffset) const {
    if (Empty()) return;
    sink.Show(kMessageColumnWidthsHeld, "( " + pathText + " )\n" + Lines(lineOffset));
}
