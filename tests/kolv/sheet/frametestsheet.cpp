/*
 * Puts the title block and heading area in view of the device: the constructor fixes the origin,
 * heading lines and alignment codes, then tests append columns and read the drawn texts back as
 * one string.
 */
#include "tests/kolv/sheet/frametestsheet.h"

#include "common/numtext.h"
#include "kolv/sheet/sheetlayout.h"

FrameTestSheet::FrameTestSheet() {
    s.Transform.DepthOrigin = 10;
    // Thirteen lines a third of a unit apart: k = 3 gives -3.0, k = 12 gives 0.
    for (int k = 0; k <= 12; ++k) s.HeadingRowY[k] = -4.0 + k * (4.0 / 12);
    tables.TitleItems[93] = "1 HL";
    tables.TitleItems[94] = "1 HL";
    tables.TitleItems[95] = "1 HL";
    tables.TitleItems[96] = "14 VE";
}

int FrameTestSheet::AddHeadingColumn(int code, double width, std::string_view heading,
                                     std::string_view align, std::string_view from,
                                     std::string_view to, int groupCount) {
    const int row = AddColumn(code, width);
    RecordTable& style = tables.DisplayItemTable;
    style.At(row, 3) = std::string(heading);
    style.At(row, 4) = std::string(align);
    style.At(row, 5) = std::string(from);
    style.At(row, 6) = std::string(to);
    // A count of zero leaves the cell as it was instead of writing "0".
    if (groupCount != 0) style.At(row, 21) = FormatInt(groupCount);
    return row;
}

std::string FrameTestSheet::JoinedText() const {
    std::string joined;
    for (const std::string& t : Texts()) joined += t;
    return joined;
}
