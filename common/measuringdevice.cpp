/*
 * Stands in for a target device so that texts can be measured without being drawn. Fonts are
 * passed on to the target, which does the measuring, so the target carries a borrowed font until
 * the destructor puts its own back. Each text only widens one band of rows.
 */
#include "common/measuringdevice.h"

#include <algorithm>

MeasuringDevice::MeasuringDevice(DrawDevice& target, bool leavesOutWhatTheClipHides)
    : target_(target), targetFont_(target.Font()), leavesOut_(leavesOutWhatTheClipHides) {
    SelectFont(targetFont_);
    // A text written without setting its alignment stands as it would on
    // the target.
    SetTextAlign(target.TextAlign());
}

MeasuringDevice::~MeasuringDevice() {
    if (!(target_.Font() == targetFont_)) target_.SelectFont(targetFont_);
}

bool MeasuringDevice::DoSelectFont(const FontSpec& font) {
    return target_.Font() == font || target_.SelectFont(font);
}

bool MeasuringDevice::TextRows(int& top, int& bottom) const {
    if (!written_) return false;
    top = top_;
    bottom = bottom_;
    return true;
}

void MeasuringDevice::Cover(int top, int bottom) {
    if (!written_) {
        // ForgetTexts clears only the flag, so the first text after it must overwrite the old
        // rows, not merge with them.
        top_ = top;
        bottom_ = bottom;
        written_ = true;
        return;
    }
    top_ = std::min(top_, top);
    bottom_ = std::max(bottom_, bottom);
}

void MeasuringDevice::DoTextOut(int, int y, std::string_view) {
    const DevTextMetrics m = TextMetrics();
    switch (TextAlign() & kAlignBaseline) {
        case kAlignBaseline:
            // With y 100, ascent 12 and descent 3 the band is 88 to 103.
            Cover(y - m.ascent, y + m.descent);
            break;
        case kAlignBottom:
            Cover(y - m.height, y);
            break;
        default:
            Cover(y, y + m.height);
            break;
    }
}

void MeasuringDevice::DoDrawText(DevRect, std::string_view, int, const TextLayout& layout) {
    const int height = TextMetrics().height;
    for (const TextLine& line : layout.lines) Cover(line.y, line.y + height);
}
