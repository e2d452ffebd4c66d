#pragma once
// The sheet fixture in the title part of the sheet, for the painters of the
// title block and heading area: title unit -10 at device row 0 (100 px per
// unit), the heading lines of the default geometry (-4.0 to 0), and
// left-aligned captions and values so each is one record.

#include <string>
#include <string_view>

#include "tests/kolv/sheet/sheettestutil.h"

struct FrameTestSheet : SheetFixture {
    FrameTestSheet();

    // Appends a display row with heading text 1, its alignment code and
    // lines, and the group count; lays the columns out again.
    int AddHeadingColumn(int code, double width, std::string_view heading, std::string_view align,
                         std::string_view from, std::string_view to, int groupCount = 0);

    // All texts joined, so a spread text (one record a character) reads whole.
    std::string JoinedText() const;
    bool HasLine(int x1, int y1, int x2, int y2) const { return CountLines(x1, y1, x2, y2) > 0; }
};
