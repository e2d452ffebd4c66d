/*
 * Maps sheet coordinates to device units and writes texts there, whole or one character at a time.
 * WorldTextFitted, for a baseline, and WorldTextInBox, for a box, choose by alignment code among
 * the simpler writers, which all end in a call on the device. The device's text alignment is
 * shared state: it decides which corner or edge of the text a mapped point means, so the writers
 * set it before they place anything. The last two functions only calculate, giving a column its
 * alignment flags and the position that goes with them.
 */
#include "common/textplace.h"

#include <algorithm>

#include "common/devprimitives.h"
#include "common/text.h"
#include "common/worldprimitives.h"

namespace {

// The nine small katakana that sit to the right in a vertical text.
const char kSmallKana[] = "ッャュョァィゥェォ";

// Bytes of the character that starts at `pos`: 2 for a whole double-byte
// character, else 1 (a lead byte that ends the text stands alone).
size_t CharBytes(std::string_view text, size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

bool IsSmallKana(std::string_view character) {
    // The size test keeps one-byte characters out of the search, so only a whole double-byte
    // character can match.
    return character.size() == 2 && MbcsFind(kSmallKana, character) != std::string_view::npos;
}

}  // namespace

double TextWidthMm(DrawDevice& dc, const WorldTransform& wt, std::string_view text) {
    // The factor is device units per mm and must not be zero here: 254 units at a factor of 10 are
    // 25.4 mm.
    return dc.TextExtent(text).cx / wt.HorizontalFactor;
}

void WorldText(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
               std::string_view text) {
    dc.TextOut(wt.XToDevice(x), wt.DepthToDevice(depth), text);
}

void WorldTextInRect(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
                     double depth2, std::string_view text) {
    dc.DrawText(TextRectInside(wt.XToDevice(x1), wt.DepthToDevice(depth1), wt.XToDevice(x2),
                               wt.DepthToDevice(depth2)),
                text, kCentredInBox);
}

int WorldTextInRectFmt(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                       double x2, double depth2, std::string_view text, int format) {
    return DrawDevTextInRect(dc, wt.XToDevice(x1), wt.DepthToDevice(depth1), wt.XToDevice(x2),
                             wt.DepthToDevice(depth2), text, format);
}

void WorldTextJustified(DrawDevice& dc, const WorldTransform& wt, double x1, double x2,
                        double depth1, double depth2, double charWidth, double charHeight,
                        std::string_view text) {
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const double top = (depth1 + depth2 - charHeight) / 2;
    // A width narrower than one character is widened to it, so the step below cannot become
    // negative and the characters never run backwards.
    const double span = std::max(x2 - x1, charWidth);
    const int n = static_cast<int>(text.size());
    const int odd = n % 2;
    // A step per byte: a double-byte text ends with its last character's
    // right edge at x2; an odd byte count is counted up to an even one.
    const double step = n > 2 ? (span - charWidth) / (n + odd - 2) : span / 2;
    // Positions count bytes, not characters. Three double-byte characters (6 bytes) over a span of
    // 40 with a character width of 4 step 36 / 4 = 9 per byte, so they start at 0, 18 and 36 and
    // the last one ends at 40.
    for (size_t pos = 0; pos < text.size();) {
        const size_t bytes = CharBytes(text, pos);
        WorldText(dc, wt, x1 + static_cast<double>(pos) * step, top, text.substr(pos, bytes));
        pos += bytes;
    }
}

void WorldTextVerticalKana(DrawDevice& dc, const WorldTransform& wt, double x1, double x2,
                           double depth1, double depth2, double charWidth, double charHeight,
                           std::string_view text) {
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const double left = (x1 + x2 - charWidth) / 2;
    const double span = std::max(depth2 - depth1, charHeight);
    // A step per byte that brings the last character's top to
    // depth2 - charHeight, whether that character is one byte or two: the
    // whole text stays inside depth1..depth2. Two bytes step half the span.
    const size_t n = text.size();
    // Becomes the byte position where the last character starts. More than two bytes hold at least
    // two characters, so it is at least 1 whenever the step divides by it.
    size_t last = 0;
    for (size_t pos = 0; pos < n; pos += CharBytes(text, pos)) last = pos;
    // Three double-byte characters over a span of 10 with a height of 2 have their last start at
    // byte 4, so the step is 8 / 4 = 2 and the tops lie at 0, 4 and 8.
    const double step = n > 2 ? (span - charHeight) / static_cast<double>(last) : span / 2;
    for (size_t pos = 0; pos < text.size();) {
        const size_t bytes = CharBytes(text, pos);
        const std::string_view character = text.substr(pos, bytes);
        const double x = IsSmallKana(character) ? left + 0.2 * charWidth : left;
        WorldText(dc, wt, x, depth1 + static_cast<double>(pos) * step, character);
        pos += bytes;
    }
}

void WorldTextFitted(DrawDevice& dc, const WorldTransform& wt, int alignmentCode, int underlineMode,
                     double x1, double x2, double baseline, double charWidth, double charHeight,
                     double offset, std::string_view text, int underlineWidth) {
    // Bottom alignment makes the mapped depth the foot of the text, so it stands on the baseline.
    // It is set even for code -1, which writes nothing.
    dc.SetTextAlign(kAlignLeft | kAlignBottom);
    switch (alignmentCode) {
        case -1:
            return;
        case 2:
            WorldTextInRect(dc, wt, x1, baseline, x2, baseline, text);
            return;
        case 3:
            dc.SetTextAlign(kAlignRight | kAlignBottom);
            WorldText(dc, wt, x2 - offset, baseline, text);
            // Right alignment is needed for this one text only; what is written next expects its
            // point at the left again.
            dc.SetTextAlign(kAlignLeft | kAlignBottom);
            return;
        case 4:
            // The band is exactly one character high and ends at the baseline, so the centring in
            // WorldTextJustified gives a top of baseline - charHeight. That call also leaves the
            // alignment at left, top, unlike the other cases here.
            WorldTextJustified(dc, wt, x1 + offset, x2 - offset, baseline - charHeight, baseline,
                               charWidth, charHeight, text);
            if (underlineMode == 2) {
                WorldLine(dc, wt, x1, baseline, x2, baseline, kPenSolid, underlineWidth, 0);
            }
            return;
        default:
            WorldText(dc, wt, x1 + offset, baseline, text);
            if (underlineMode == 2) {
                // The line starts at x1, not at the indented text: with x1 = 10, an offset of 1
                // and a text 25 mm wide it runs from 10 to 36. The width is measured only when an
                // underline is asked for.
                const double end = x1 + offset + TextWidthMm(dc, wt, text);
                WorldLine(dc, wt, x1, baseline, end, baseline, kPenSolid, underlineWidth, 0);
            }
            return;
    }
}

void WorldTextInBox(DrawDevice& dc, const WorldTransform& wt, int alignmentCode, double x1,
                    double x2, double depth1, double depth2, double charWidth, double charHeight,
                    double xOffset, double depthOffset, std::string_view text) {
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const double middle = (depth1 + depth2) / 2;
    const double top = (depth1 + depth2 - charHeight) / 2;
    switch (alignmentCode) {
        case -1:
            return;
        case 2:
            // The rectangle has no height: the text is centred on the middle line and, being
            // unclipped, may reach above and below it.
            WorldTextInRect(dc, wt, x1, middle, x2, middle, text);
            return;
        case 3:
            dc.SetTextAlign(kAlignRight | kAlignTop);
            WorldText(dc, wt, x2 - xOffset, top, text);
            dc.SetTextAlign(kAlignLeft | kAlignTop);
            return;
        case 4:
            WorldTextJustified(dc, wt, x1 + xOffset, x2 - xOffset, depth1, depth2, charWidth,
                               charHeight, text);
            return;
        case 14:
            // Only the depths are inset; xOffset plays no part, as the column of characters is
            // centred across the full width.
            WorldTextVerticalKana(dc, wt, x1, x2, depth1 + depthOffset, depth2 - depthOffset,
                                  charWidth, charHeight, text);
            return;
        default:
            // The length is tested first, so a short text costs no measurement. With x1 = 0,
            // xOffset = 1 and x2 = 50, a long text 49.5 mm wide would end at 50.5 and is spread
            // over 1..49 instead.
            if (text.size() >= 16 && x1 + xOffset + TextWidthMm(dc, wt, text) > x2) {
                WorldTextJustified(dc, wt, x1 + xOffset, x2 - xOffset, depth1, depth2, charWidth,
                                   charHeight, text);
            } else {
                WorldText(dc, wt, x1 + xOffset, top, text);
            }
            return;
    }
}

double PlaceInInterval(int alignFlags, double start, double end) {
    // The flags are compared whole, not bit by bit, so a left or right flag combined with a bottom
    // flag would give the middle. An interval from 10 to 12 gives 10.2, 11.8 or 11.
    if (alignFlags == kAlignLeft) return start + 0.2;
    if (alignFlags == kAlignRight) return end - 0.2;
    return (start + end) / 2;
}

int TextAlignForPlacement(int placementCode, int raw) {
    if (raw != 0) return placementCode;
    switch (placementCode) {
        case 2:
        case 5:
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 99:
            return kAlignCenter;
        case 3:
        case 6:
        case 9:
            return kAlignRight;
        default:
            // Codes 1, 4, 7 and 10 end here, as does any code not listed above, so an unknown
            // value still gives a usable alignment.
            return kAlignLeft;
    }
}
