#include "kolv/sheet/sheetonpaper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "common/numtext.h"
#include "kolv/sheet/sheetlayout.h"

namespace {

const char kPaperWord[] = "用紙";
const char kPortraitWord[] = "縦";
const char kLandscapeWord[] = "横";
const char kLeftMarginWord[] = "左マージン";
const char kSheetRightWords[] = "柱状図の右端は用紙の左端から";
const char kOffWords[] = "用紙に入らない幅";
const char kColumnsWords[] = "用紙に入らない列: ";
const char kPartlyWords[] = " (一部)";
const char kOtherPartsWords[] = "用紙に入らないほかの部分: ";
const char kTitleBlockWords[] = "標題部の右側";
const char kContractorWords[] = "調査業者名";
const char kListSeparator[] = ", ";

// A sheet edge this close to the paper's edge is on the paper: the paper's
// size comes in millimetres with a fraction, and a line drawn there lies
// within the pen's width of it.
constexpr double kEdgeSlackMm = 0.05;

// The contractor's name ends this far left of the columns' right edge.
constexpr double kContractorInsetMm = 3.0;

std::string Millimetres(double mm) { return FormatFixed(mm, 1) + " mm"; }

// Paper sizes to a tenth of a millimetre (a Letter page is 215.9 mm wide).
std::string PaperSize(double mm) { return FormatG(std::round(mm * 10) / 10); }

}  // namespace

SheetOffPaper FindSheetOffPaper(const RecordTable& style, const std::string& contractorName,
                                int leftMarginMm, int horizontalScale, const PrintPaper& paper) {
    // Sheet x to paper x: the device's margin, the sheet's margin (never
    // scaled), then the sheet at its horizontal scale.
    const double perSheetMm = horizontalScale > 0 ? 100.0 / horizontalScale : 1.0;
    const auto onPaper = [&](double sheetX) {
        return paper.originLeftMm + leftMarginMm + sheetX * perSheetMm;
    };
    const double edge = paper.widthMm + kEdgeSlackMm;

    std::array<double, 61> edges{};
    const int columns = LayoutColumnPositions(style, edges);
    const double columnsRight = edges[columns + 1];

    SheetOffPaper off;
    off.sheetRightMm = onPaper(std::max(kTitleBlockRightMm, columnsRight));
    if (off.sheetRightMm <= edge) return off;
    off.offMm = off.sheetRightMm - paper.widthMm;
    for (int row = 1; row <= columns; ++row) {
        const double left = edges[row];
        const double right = edges[row + 1];
        if (right <= left || onPaper(right) <= edge) continue;
        if (off.columns.empty()) off.firstColumnPartly = onPaper(left) < paper.widthMm;
        off.columns.push_back(DisplayItemName(style.At(row, 1)));
    }
    off.titleBlockCut = onPaper(kTitleBlockRightMm) > edge;
    off.contractorNameCut =
        !contractorName.empty() && onPaper(columnsRight - kContractorInsetMm) > edge;
    return off;
}

std::string SheetOffPaperText(const SheetOffPaper& off, const PrintPaper& paper, int leftMarginMm) {
    if (off.Fits()) return std::string();
    std::string text = kPaperWord;
    if (!paper.name.empty()) text += " " + paper.name;
    text += std::string(" ") + (paper.landscape ? kLandscapeWord : kPortraitWord) + " (" +
            PaperSize(paper.widthMm) + " × " + PaperSize(paper.heightMm) + " mm), " +
            kLeftMarginWord + " " + FormatInt(leftMarginMm) + " mm\n";
    text += std::string(kSheetRightWords) + " " + Millimetres(off.sheetRightMm) + ", " + kOffWords +
            " " + Millimetres(off.offMm);
    if (!off.columns.empty()) {
        text += std::string("\n") + kColumnsWords;
        for (size_t i = 0; i < off.columns.size(); ++i) {
            if (i > 0) text += kListSeparator;
            text += off.columns[i];
            if (i == 0 && off.firstColumnPartly) text += kPartlyWords;
        }
    }
    std::vector<std::string> parts;
    if (off.titleBlockCut) parts.push_back(kTitleBlockWords);
    if (off.contractorNameCut) parts.push_back(kContractorWords);
    if (!parts.empty()) {
        text += std::string("\n") + kOtherPartsWords;
        for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? kListSeparator : "") + parts[i];
    }
    return text;
}
