#pragma once
// Whether the log sheet fits across the paper a print is drawn on.
//
// The sheet keeps its scale on every paper: engineers take depths and
// thicknesses off the printed log with a ruler, so it is never shrunk to
// the paper. A paper narrower than the sheet (the title block alone is
// 270 mm wide, A4 portrait 210 mm), or a left margin that pushes the sheet
// past the paper's right edge, leaves the sheet's right part unprinted; the
// print says so, once, before its pages (kMessageSheetOffThePaper), naming
// the paper, the margin, the width left off and the columns there by the
// names the style gives them.
//
// Lengths are millimetres of paper unless said; sheet x is millimetres
// across the sheet at the horizontal scale, as the world transform takes it.

#include <string>
#include <vector>

#include "logstore/recordtable.h"

// "柱状図の右側が用紙に入りません. ...\n%1": the argument is SheetOffPaperText.
inline constexpr int kMessageSheetOffThePaper = 61250;

// The paper of a print as its device has it.
struct PrintPaper {
    std::string name;  // CP932, as the print set-up names its size ("A4"); may be empty
    bool landscape = false;
    double widthMm = 0;  // across the page as it is printed
    double heightMm = 0;
    double originLeftMm = 0;  // from the paper's left edge to the device's x 0 (its margin)
};

// What of the sheet lies beyond the paper's right edge.
struct SheetOffPaper {
    double sheetRightMm = 0;  // the sheet's right edge, from the paper's left edge
    double offMm = 0;         // how much of the sheet's width lies beyond the paper; 0 when it fits
    // The columns (display items of width above 0) reaching past the paper's
    // edge, by their item names, left to right; the first may stand partly
    // on the paper (firstColumnPartly).
    std::vector<std::string> columns;
    bool firstColumnPartly = false;
    bool titleBlockCut = false;      // the title block's right part
    bool contractorNameCut = false;  // the contractor's name under the log (title item 39)

    bool Fits() const { return offMm <= 0; }
};

// The sheet of `style` with the left margin `leftMarginMm` (Sys.ndx line 41)
// at the horizontal scale 1:`horizontalScale`, on `paper`: the title block
// (sheet x 5 to kTitleBlockRightMm) and the columns from sheet x 5. The
// contractor's name counts only when `contractorName` is not empty.
SheetOffPaper FindSheetOffPaper(const RecordTable& style, const std::string& contractorName,
                                int leftMarginMm, int horizontalScale, const PrintPaper& paper);

// The argument of kMessageSheetOffThePaper (CP932): the paper with its size
// and the left margin, the sheet's right edge and the width off the paper,
// the columns, the title block and the contractor's name there; empty when
// the sheet fits.
std::string SheetOffPaperText(const SheetOffPaper& off, const PrintPaper& paper, int leftMarginMm);
