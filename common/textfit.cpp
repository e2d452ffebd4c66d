/*
 * Finds how a text can fit a given width by measuring it in the device's selected font. When it is
 * too wide, the ratio of room to width gives a smaller scale, and a text still too wide at the
 * floor is cut in two. The font changes only for that second measurement and is then put back, so
 * the caller applies the returned scale.
 */
#include "common/textfit.h"

#include <algorithm>

#include "common/text.h"

namespace {

const char kFullWidthBlank[] = "　";

}  // namespace

std::pair<std::string, std::string> SplitInTwo(std::string_view text) {
    for (std::string_view blank : {std::string_view(" "), std::string_view(kFullWidthBlank)}) {
        // A blank at the very start is passed over, as it would leave the first line empty.
        const size_t at = MbcsFind(text, blank);
        if (at != std::string_view::npos && at > 0) {
            return {std::string(text.substr(0, at)), std::string(text.substr(at + blank.size()))};
        }
    }
    const int n = MbcsCharCount(text);
    // Five characters without a blank give two and three.
    return {MbcsMidChars(text, 1, n / 2), MbcsMidChars(text, n / 2 + 1, n)};
}

void SelectScaledFont(DrawDevice& dc, const FontSpec& base, double scale) {
    FontSpec scaled = base;
    scaled.height = static_cast<int>(base.height * scale);
    dc.SelectFont(scaled);
}

TextFit FitToWidth(DrawDevice& dc, const WorldTransform& wt, double roomMm, std::string_view text,
                   double smallestScale) {
    TextFit fit;
    fit.first = std::string(text);
    const FontSpec base = dc.Font();
    if (text.empty() || base.height == 0 || roomMm <= 0 || wt.HorizontalFactor == 0) return fit;
    auto widthMm = [&](std::string_view t) { return dc.TextExtent(t).cx / wt.HorizontalFactor; };
    const double width = widthMm(text);
    if (width <= roomMm) return fit;
    fit.scale = std::max(smallestScale, roomMm / width);
    // The font heights are whole device units: measure the text in the type
    // it will be written in rather than trusting the ratio.
    SelectScaledFont(dc, base, fit.scale);
    // Only a text already at the floor is split.
    if (fit.scale <= smallestScale && widthMm(text) > roomMm && MbcsCharCount(text) > 1) {
        auto [first, second] = SplitInTwo(text);
        fit.first = std::move(first);
        fit.second = std::move(second);
    }
    dc.SelectFont(base);
    return fit;
}
