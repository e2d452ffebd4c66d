#pragma once
// The page-number footer printed on every page: its texts and where it
// stands (title items 61..69), with the rules of its dialog.

#include <string>

#include "logstore/logtables.h"

class MessageSink;

struct PageFooter {
    std::string prefix;      // 61: text before the number
    std::string firstPage;   // 62: number of the first page
    std::string suffix;      // 63: text after the number
    int verticalOrigin = 0;  // 64: 0 from the paper's top edge, 1 below the log
    std::string topMargin;   // 65: mm from the top edge (origin 0)
    std::string belowLog;    // 66: mm below the log's bottom (origin 1)
    int horizontalOrigin = 0;  // 67: 0 from the left edge, 1 centred
    std::string leftMargin;  // 68: mm from the left edge (origin 0)
    std::string halfWidth;   // 69: half the paper width in mm

    static PageFooter FromItems(const LogTables& tables);
    // Items 61..69 (64 and 67 as "%d").
    void ToItems(LogTables& tables) const;
};

// Half the paper width in mm, integer division, as "%d".
std::string HalfPaperWidth(int paperWidthMm);

// The standard position: 16 mm above the paper's bottom, 2.0 mm below the
// log, centred on half the paper width but no further than 150 mm; below the
// log and centred.
void SetStandardFooter(PageFooter& footer, int paperWidthMm, int paperHeightMm);

// After the prefix is chosen: "<無し>" means no prefix; an empty suffix is
// matched to the prefix (")" after "(", "-" after "-").
void CompletePrefix(PageFooter& footer);

// The footer as it reads on the first page.
std::string FooterPreview(const PageFooter& footer);

// On OK: with the top-edge origin, a top margin past the paper less 16 mm is
// only warned about (message 133); the values are kept either way.
void WarnTopMargin(const PageFooter& footer, int paperHeightMm, MessageSink& sink);
