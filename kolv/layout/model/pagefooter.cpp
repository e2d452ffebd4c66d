/*
 * Moves the footer settings between the title items and a struct, and applies the dialog's rules
 * to that struct. Margins stay as text and are read as numbers only for the paper test; the two
 * origins are integers.
 */
#include "kolv/layout/model/pagefooter.h"

#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"

namespace {

constexpr int kPrefixItem = 61;
constexpr int kMessageFooterOffPaper = 133;
constexpr int kBottomReserveMm = 16;
constexpr int kLargestCentreMm = 150;

}  // namespace

PageFooter PageFooter::FromItems(const LogTables& tables) {
    const auto& t = tables.TitleItems;
    PageFooter f;
    f.prefix = t[kPrefixItem];
    f.firstPage = t[62];
    f.suffix = t[63];
    f.verticalOrigin = AtoI(t[64]);
    f.topMargin = t[65];
    f.belowLog = t[66];
    f.horizontalOrigin = AtoI(t[67]);
    f.leftMargin = t[68];
    f.halfWidth = t[69];
    return f;
}

// Uses the same item numbers as FromItems; the two must change together.
void PageFooter::ToItems(LogTables& tables) const {
    auto& t = tables.TitleItems;
    t[kPrefixItem] = prefix;
    t[62] = firstPage;
    t[63] = suffix;
    t[64] = FormatInt(verticalOrigin);
    t[65] = topMargin;
    t[66] = belowLog;
    t[67] = FormatInt(horizontalOrigin);
    t[68] = leftMargin;
    t[69] = halfWidth;
}

std::string HalfPaperWidth(int paperWidthMm) { return FormatInt(paperWidthMm / 2); }

// Paper of 210 x 297 mm gives a top margin of 281 and a left margin of 105; a width of 420 is held
// at 150. The half width is not touched.
void SetStandardFooter(PageFooter& footer, int paperWidthMm, int paperHeightMm) {
    footer.topMargin = FormatInt(paperHeightMm - kBottomReserveMm);
    footer.belowLog = "2.0";
    footer.leftMargin = FormatInt(std::min(paperWidthMm / 2, kLargestCentreMm));
    footer.verticalOrigin = 1;
    footer.horizontalOrigin = 1;
}

void CompletePrefix(PageFooter& footer) {
    // Cleared first, so no suffix is derived from the placeholder. A suffix already entered is
    // kept.
    if (MbcsFind(footer.prefix, "<無し>") != std::string::npos) footer.prefix.clear();
    if (!footer.suffix.empty()) return;
    if (footer.prefix == "(") footer.suffix = ")";
    if (footer.prefix == "-") footer.suffix = "-";
}

std::string FooterPreview(const PageFooter& footer) {
    return footer.prefix + footer.firstPage + footer.suffix;
}

void WarnTopMargin(const PageFooter& footer, int paperHeightMm, MessageSink& sink) {
    // For a height of 297, 281 passes and 282 warns.
    if (footer.verticalOrigin == 0 && AtoI(footer.topMargin) > paperHeightMm - kBottomReserveMm)
        sink.Show(kMessageFooterOffPaper, footer.topMargin);
}
