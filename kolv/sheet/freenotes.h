#pragma once
// Below the log of every page: the free-note area (a framed strip of
// FreeNoteAreaHeight mm with notes at mm positions, on one page or on all)
// and the page footer (a page number between two texts, title items 61 to
// 69). Both put the world transform back as they found it and leave the
// text alignment at 0.

#include "kolv/sheet/sheetstate.h"

// Notes of FreeNoteTable for `page` (1-based) in font slot 6, and the frame
// of the area from `bottomDepth` (the bottom of the log on the page) down by
// `areaHeightMm`; nothing at all for an area of 0 mm or less.
void DrawFreeNotes(SheetState& s, int page, double pageTopDepth, double bottomDepth,
                   int areaHeightMm);

// The footer text of `page` in font slot 7, from the top edge of the paper
// or below the free-note area (title item 64); nothing for an empty text.
void DrawPageFooter(SheetState& s, int page, double pageTopDepth, int areaHeightMm);

// The footer text: item 61, then item 62 plus page - 1 when item 62 starts
// numerically (else item 62 as it stands), then item 63.
std::string PageFooterText(const LogTables& tables, int page);
