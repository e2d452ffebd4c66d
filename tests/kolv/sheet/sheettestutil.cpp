#include "tests/kolv/sheet/sheettestutil.h"

#include "common/numtext.h"
#include "kolv/sheet/sheetlayout.h"

SheetFixture::SheetFixture() {
    settings.SetDefaultSettings();
    settings.DepthPerPage = 20;
    settings.PageOverlap = 0;
    for (int slot = 1; slot <= 8; ++slot) fonts[slot].Size = 10.0;
    s.Device = &device;
    s.Tables = &tables;
    s.Settings = &settings;
    s.Fonts = &fonts;
    s.Geometry = TitleBlockGeometry{11.0, -8.0, -4.3, -4.0};
    WorldTransform& wt = s.Transform;
    wt.LeftMm = 0;
    wt.TopMm = 0;
    wt.PxPerMmX = 10;
    wt.PxPerMmY = 10;
    wt.HorizontalFactor = 10;
    wt.VerticalFactor = 100;
    wt.HeadingHeight = 0;
    wt.DepthOrigin = 0;
    s.ColumnEdgeX[1] = 5.0;
    s.ColumnEdgeCount = 1;
    s.CharWidth = 2.0;
    s.CharHeight = 0.3;
    SetPage(0);
}

int SheetFixture::AddColumn(int code, double width, int placement) {
    const int row = ++rows_;
    RecordTable& style = tables.DisplayItemTable;
    style.At(row, 1) = FormatInt(code) + " item";
    style.At(row, 2) = StrPrintf("%g", width);
    style.At(row, 20) = FormatInt(placement);
    s.ColumnEdgeCount = LayoutColumnPositions(style, s.ColumnEdgeX) + 1;
    s.DepthRow = FindDisplayItem(style, 1003);
    s.ElevationRow = FindDisplayItem(style, 1002);
    return row;
}

void SheetFixture::SetPage(double top) {
    s.PageTop = top;
    s.PageBottom = top + settings.DepthPerPage;
    s.Transform.DepthOrigin = -top;
}

std::vector<DrawRecord> SheetFixture::TextRecords() const {
    std::vector<DrawRecord> texts;
    for (const DrawRecord& r : device.Records()) {
        if (r.kind == RecordKind::Text || r.kind == RecordKind::TextInRect) texts.push_back(r);
    }
    return texts;
}

std::vector<std::string> SheetFixture::Texts() const {
    std::vector<std::string> texts;
    for (const DrawRecord& r : TextRecords()) texts.push_back(r.text);
    return texts;
}

const DrawRecord* SheetFixture::FindText(std::string_view text) const {
    for (const DrawRecord& r : device.Records()) {
        if ((r.kind == RecordKind::Text || r.kind == RecordKind::TextInRect) && r.text == text) {
            return &r;
        }
    }
    return nullptr;
}

int SheetFixture::CountLines(int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (const DrawRecord& r : Lines()) {
        const DevPoint a = r.points[0];
        const DevPoint b = r.points[1];
        if ((a == DevPoint{x1, y1} && b == DevPoint{x2, y2}) ||
            (a == DevPoint{x2, y2} && b == DevPoint{x1, y1})) {
            ++count;
        }
    }
    return count;
}

std::vector<DrawRecord> SheetFixture::HorizontalLinesAt(int y) const {
    std::vector<DrawRecord> lines;
    for (const DrawRecord& r : Lines()) {
        if (r.points[0].y == y && r.points[1].y == y) lines.push_back(r);
    }
    return lines;
}

std::vector<DrawRecord> SheetFixture::VerticalLinesAt(int x) const {
    std::vector<DrawRecord> lines;
    for (const DrawRecord& r : Lines()) {
        if (r.points[0].x == x && r.points[1].x == x) lines.push_back(r);
    }
    return lines;
}
