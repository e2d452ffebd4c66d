/*
 * Converts title band heights in mm to signed positions in cm and back, checks the heights, and
 * moves the title block's text format between the title items, a TitleLayout and the form defaults
 * text. FromItems and ToItems share the same slots, so each value returns where it came from. The
 * format examples change only the TitleLayout, and ToItems must follow before the tables hold
 * them.
 */
#include "kolv/layout/model/titlelayout.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"

namespace {

constexpr int kMessageMayNotShow = 1111;
// Item 92 is not in the list, so ToItems leaves it as it was.
constexpr int kAlignmentItems[] = {91, 93, 94, 95, 96};
constexpr int kFirstPositionItem = 81;

}  // namespace

const std::array<const char*, 5> kReferenceHeights = {"28", "2", "37", "3", "40"};
const std::array<const char*, 5> kExample2Heights = {"39", "2", "39", "3", "42"};

// The first two positions are positive and the others negative for ordinary heights, hence the sum
// for B1: 8.2 and -8.0 give 10 * (8.2 - 8.0) = 2 mm.
BandHeights HeightsFromPositions(const BandPositions& p) {
    return {10 * (p[0] - p[1]), 10 * (p[1] + p[2]), 10 * (p[3] - p[2]), 10 * (p[4] - p[3]),
            -10 * p[4]};
}

// Inverse of HeightsFromPositions, adding up from the last band. Heights 28, 2, 37, 3, 40 give
// 11.0, 8.2, -8.0, -4.3, -4.0.
BandPositions PositionsFromHeights(const BandHeights& h) {
    const double h3 = h[4], b2 = h[3], h2 = h[2], b1 = h[1], h1 = h[0];
    return {(h3 + b2 + h2 + b1 + h1) / 10, (h3 + b2 + h2 + b1) / 10, -(h3 + b2 + h2) / 10,
            -(h3 + b2) / 10, -h3 / 10};
}

bool HeightInRange(int band, double heightMm) {
    const bool blank = band == 1 || band == 3;
    return blank ? heightMm >= 0 : heightMm > 1;
}

bool WarnThinBands(const BandHeights& h, MessageSink& sink) {
    // The limits are fractions of the example 1 heights. An H1 of exactly 14 passes, and several
    // thin bands still give one message.
    if (h[0] < 0.5 * 28 || h[2] < 0.75 * 37 || h[4] < 0.5 * 40) {
        sink.Show(kMessageMayNotShow);
        return true;
    }
    return false;
}

TitleLayout TitleLayout::FromItems(const LogTables& tables) {
    const auto& t = tables.TitleItems;
    TitleLayout l;
    l.nameOffset = t[88];
    l.blankOffset = t[89];
    l.dataOffset = t[90];
    for (int i = 0; i < 5; ++i) l.alignments[i] = t[kAlignmentItems[i]];
    l.underlineMode = AtoI(t[86]);
    l.underlineWidth = t[87];
    for (int i = 0; i < 5; ++i) l.positions[i] = t[kFirstPositionItem + i];
    return l;
}

void TitleLayout::ToItems(LogTables& tables) const {
    auto& t = tables.TitleItems;
    t[88] = nameOffset;
    t[89] = blankOffset;
    t[90] = dataOffset;
    for (int i = 0; i < 5; ++i) t[kAlignmentItems[i]] = alignments[i];
    t[86] = FormatInt(underlineMode);
    t[87] = underlineWidth;
    for (int i = 0; i < 5; ++i) t[kFirstPositionItem + i] = positions[i];
}

void ApplyFormatExample1(TitleLayout& layout) {
    layout.nameOffset = "0";
    layout.blankOffset = "40";
    layout.dataOffset = "45";
    layout.underlineWidth = "190";
    layout.alignments = {"1  左詰め", "1  左詰め", "4  均等", "1  左詰め", "14  縦均等"};
    layout.underlineMode = 1;
}

void ApplyFormatExample2(TitleLayout& layout) {
    // Must run first, as it sets every field changed below; only its alignments remain.
    ApplyFormatExample1(layout);
    layout.nameOffset = "30";
    layout.blankOffset = "75";
    layout.dataOffset = "80";
    layout.underlineWidth = "210";
    layout.underlineMode = 4;
}

std::string FormDefaultsText(const TitleLayout& layout) {
    std::string out;
    AppendLine(out, "");
    AppendLine(out, layout.nameOffset);
    AppendLine(out, layout.blankOffset);
    AppendLine(out, layout.dataOffset);
    for (const std::string& a : layout.alignments) AppendLine(out, a);
    for (const std::string& p : layout.positions) AppendLine(out, p);
    AppendLine(out, layout.underlineWidth);
    AppendLine(out, FormatInt(layout.underlineMode));
    return out;
}
