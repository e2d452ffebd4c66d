/*
 * Holds typed column widths and heading lines to what the sheet can draw, and gathers a message
 * line for each number beyond its range. A reader calls RowRead after filling each display row;
 * that hands the fields to Check, which adds entries to lines_. Tell runs after the last row and
 * shows the entries as one message. Nothing here empties lines_, so a second file read through the
 * same object would add to the first one's entries.
 */
#include "logstore/stylenumbers.h"

#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"

namespace {

constexpr int kWidthField = 2;
constexpr int kHeadingTexts = 4;
constexpr int kHiddenAlignment = -1;

// Heading text k (1..4) has its alignment in field 4k and its lines in the
// two fields after it.
int AlignmentField(int k) { return 4 * k; }

}  // namespace

double DrawnColumnWidth(double width) {
    // std::clamp would hand a nan back unchanged, because every comparison with it is false.
    // Infinity needs no case of its own and ends at 354.
    if (std::isnan(width)) return 0.0;
    return std::clamp(width, 0.0, kWidestColumnMm);
}

double DrawnHeadingLine(double line) {
    if (!std::isfinite(line)) return kFirstHeadingLine;
    return std::clamp(line, double{kFirstHeadingLine}, double{kLastHeadingLine});
}

void StyleNumberCheck::Check(const RecordTable& items, int row, int field, int line) {
    const std::string& text = items.At(row, field);
    if (IsNumericStart(text) < 1) return;
    const double value = AtoF(text);
    if (field == kWidthField) {
        const double held = DrawnColumnWidth(value);
        // 400 is recorded with 354 and -5 with 0. A nan differs from everything, so it is recorded
        // too.
        if (held != value) lines_.push_back({line, field, text, held});
        return;
    }
    // A 0 the editor takes stands at the top line untold.
    if (value >= 0 && value <= kLastHeadingLine) return;
    // 13.5 is recorded with 13 and -1 with 1; a nan fails both comparisons above and is recorded
    // with 1.
    lines_.push_back({line, field, text, DrawnHeadingLine(value)});
}

void StyleNumberCheck::RowRead(const RecordTable& items, int row, int line) {
    Check(items, row, kWidthField, line);
    for (int k = 1; k <= kHeadingTexts; ++k) {
        const int alignment = AlignmentField(k);
        // For k = 2 the alignment is field 8 and the lines are fields 9 and 10.
        if (AtoI(items.At(row, alignment)) == kHiddenAlignment) continue;
        Check(items, row, alignment + 1, line);
        Check(items, row, alignment + 2, line);
    }
}

std::string StyleNumberCheck::Lines(int lineOffset) const {
    std::string text;
    for (const Found& found : lines_) {
        if (!text.empty()) text += "\n";
        text += FormatInt(found.line + lineOffset) + " 行目 " + FormatInt(found.field) + " 番目 (";
        if (found.field == kWidthField) {
            text += "幅 " + TextForMessage(found.text) + " → " + FormatG(found.held) + " mm)";
        } else {
            text += "見出し行 " + TextForMessage(found.text) + " → " + FormatG(found.held) + ")";
        }
    }
    return text;
}

void StyleNumberCheck::Tell(MessageSink& sink, const std::string& pathText, int lineOffset) const {
    if (Empty()) return;
    sink.Show(kMessageStyleNumbersHeld, "( " + pathText + " )\n" + Lines(lineOffset));
}
