/*
 * Unpacks the P,Q comma list of one Lugeon test into a private 40-row table, lets the base grid
 * edit it, and joins the rows into a list again when they are stored. SetInput has to run before
 * the grid is loaded, because AfterLoad judges the scale maxima from the form texts that SetInput
 * puts there. Editing commands do not paint: they raise a revision number, and PlotPq draws from
 * whatever the cells and form texts hold when it is called. Rows keep their order throughout,
 * since that order decides how the points are joined.
 */
#include "kolv/entry/model/lugeonpqgrid.h"

#include <algorithm>
#include <vector>

#include "common/drawdevice.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "resources/plaintexts.h"
#include "resources/testdialogtexts.h"

namespace {

constexpr int kMaxPoints = 40;
constexpr int kMsgNoMoreData = 4001;
constexpr int kMsgChooseRow = 4004;
constexpr int kMsgCannotChoose = 4018;
constexpr int kMsgBadNumber = 32777;
constexpr double kPixelLimit = 99999.9;

}  // namespace

// The pixel range may run backwards, which is how PlotPq makes pressure rise upwards: 0.5 between
// 0 and 2 on pixels 200..0 gives 200 + 0.25 * (0 - 200) = 150.
double ScaleToPixel(double value, double low, double high, double pixelLow, double pixelHigh) {
    // Also catches a zero or reversed range, so the division below never has a zero divisor.
    if (high - low < 0.01) return 0;
    const double r = pixelLow + (value - low) / (high - low) * (pixelHigh - pixelLow);
    return std::clamp(r, -kPixelLimit, kPixelLimit);
}

GridSpec LugeonPqGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kMaxPoints;
    gridSpec.columns = {{kLugeonPqHeaders[0], 62}, {kLugeonPqHeaders[1], 62}};
    gridSpec.fields = {{1, pqid::kP}, {2, pqid::kQ}};
    gridSpec.keyCols = 2;
    gridSpec.nFields = 2;
    gridSpec.storeFields = 2;
    gridSpec.hasFieldButtons = false;
    // Row order is part of the data here: StoreRowsInListOrder writes the points as they stand in
    // the grid.
    gridSpec.storeOrder = StoreOrder::ListOrder;
    return gridSpec;
}

// PqTableHolder is the first base class, so pqTable already exists when ListGridEditor is handed a
// reference to it. As a plain member it would be constructed too late.
LugeonPqGrid::LugeonPqGrid(MessageSink& sink, PointerCounter& pointer, double definitionPressure)
    : ListGridEditor(LugeonPqGridSpec(), pqTable, sink, pointer),
      definitionPressure_(definitionPressure) {}

void LugeonPqGrid::SetInput(const PqInput& input) {
    const std::pair<int, const std::string*> texts[] = {
        {pqid::kTop, &input.top},       {pqid::kBottom, &input.bottom},
        {pqid::kLimitPressure, &input.limitPressure},
        {pqid::kLugeonValue, &input.lugeonValue},
        {pqid::kStartP, &input.startP}, {pqid::kStartQ, &input.startQ},
        {pqid::kList, &input.list},     {pqid::kPMax, &input.pMax},
        {pqid::kQMax, &input.qMax}};
    for (const auto& [id, text] : texts) Form().SetText(id, *text);
    // Point i is fields 2i+1 and 2i+2; a pair whose P is no number is an
    // empty row in its place.
    for (int i = 0; i < kMaxPoints; ++i) {
        // The first pass reads fields 1 and 2, the last (i = 39) fields 79 and 80; points beyond
        // the 40th are not taken over. Each pass writes its table row even when it has no point,
        // so nothing of an earlier input stays behind.
        std::string p;
        std::string q;
        GetCsvField(p, input.list, 2 * i + 1);
        GetCsvField(q, input.list, 2 * i + 2);
        // Only P decides whether the pair is a point; Q is taken over as it stands, even when it
        // is blank.
        const bool point = StartsWithNumber(p);
        pqTable.At(i + 1, 1) = point ? p : std::string();
        pqTable.At(i + 1, 2) = point ? q : std::string();
    }
}

void LugeonPqGrid::AfterLoad() {
    // The shown copy keeps the list as it came in, while StoreRowsInListOrder later overwrites
    // kList itself.
    Form().SetText(pqid::kListShown, Form().Text(pqid::kList));
    Form().Enable(pqid::kListShown, false);
    graphScaleValid_ = AtoF(Form().Text(pqid::kQMax)) > 0.1 && AtoF(Form().Text(pqid::kPMax)) > 0.1;
    graphShown_ = false;
    mouseMoves_ = 0;
}

// The variant for explicit requests: it reports a bad scale and turns the graph on. RedrawPqGraph
// is the silent one, which refreshes only a graph that is already on.
void LugeonPqGrid::DrawPqGraph() {
    if (!graphScaleValid_) {
        Sink().ShowText(kTextBadScale);
        return;
    }
    graphShown_ = true;
    ++graphRevision_;
}

void LugeonPqGrid::RedrawPqGraph() {
    if (graphScaleValid_ && graphShown_) ++graphRevision_;
}

void LugeonPqGrid::OnMouseMoved() {
    if (mouseMoves_++ == 0) DrawPqGraph();
}

void LugeonPqGrid::PlotPq(DrawDevice& device, const DevRect& rect) const {
    device.Rectangle(DevPen{kPenNull, 1, 0}, DevBrush::Solid(0xFFFFFF), rect);
    const double pMax = AtoF(Form().Text(pqid::kPMax));
    const double qMax = AtoF(Form().Text(pqid::kQMax));
    auto x = [&](double q) {
        return static_cast<int>(ScaleToPixel(q, 0, qMax, rect.left, rect.right));
    };
    // Bottom is passed as the low pixel because device y grows downwards.
    auto y = [&](double p) {
        return static_cast<int>(ScaleToPixel(p, 0, pMax, rect.bottom, rect.top));
    };
    const DevPen pen{kPenSolid, 1, 0};
    const std::string& lugeon = Form().Text(pqid::kLugeonValue);
    const std::string& startP = Form().Text(pqid::kStartP);
    const std::string& startQ = Form().Text(pqid::kStartQ);
    // The Lugeon line runs from the start point (startQ, startP) to the Lugeon value taken as the
    // flow at definitionPressure_. If one of the three texts is no number, the line is left out
    // and the points are still drawn.
    if (StartsWithNumber(lugeon) && StartsWithNumber(startP) && StartsWithNumber(startQ)) {
        device.Line(pen, x(AtoF(startQ)), y(AtoF(startP)), x(AtoF(lugeon)), y(definitionPressure_));
    }
    std::vector<DevPoint> points;
    for (int row = 0; row < kMaxPoints && row < List().ItemCount(); ++row) {
        const std::string& p = Cell(row, 0);
        const std::string& q = Cell(row, 1);
        // Stops instead of skipping, so points below a gap are not joined across it.
        if (!StartsWithNumber(p) || !StartsWithNumber(q)) break;
        points.push_back(DevPoint{x(AtoF(q)), y(AtoF(p))});
    }
    if (points.size() >= 2) device.Polyline(pen, points);
}

void LugeonPqGrid::InsertRow() {
    const int n = CountFilledRows();
    const int sel = GetSelectedListRow(List());
    if (n >= kMaxPoints) {
        Sink().Show(kMsgNoMoreData);
    } else if (sel < 0) {
        // Rows count from 0: with 3 filled rows, selections 0 to 2 accept an insert, and 3, the
        // first empty row, is refused.
        Sink().Show(kMsgChooseRow);
    } else if (sel + 1 > n) {
        Sink().Show(kMsgCannotChoose);
    } else {
        // The rows below move down; the last row, empty since fewer than 40
        // are filled, leaves the grid so that it keeps its 40 rows.
        List().DeleteItem(kMaxPoints - 1);
        // Comes after the deletion on purpose. With 39 filled rows, inserting first would push the
        // last point to index 39, and the deletion would then remove it.
        PutListCell(List(), sel, 0, std::string(), Sink());
        List().SetSelected(sel, true);
        List().SetFocused(sel);
    }
}

void LugeonPqGrid::DeleteRow() {
    if (GetSelectedListRow(List()) < 0) {
        Sink().Show(kMsgChooseRow);
        return;
    }
    DeleteGridRow();
    ClearFields();
    // The silent redraw: deleting a row neither opens a graph not yet asked for nor complains
    // about its scale.
    RedrawPqGraph();
    State().modified = 1;
}

void LugeonPqGrid::MoveRow(int delta) {
    // The limit depends on the direction: with 5 filled rows it is index 39 for a move up and
    // index 4 for a move down, so that no point is moved down into the empty rows.
    const int lastMovable = delta < 0 ? kMaxPoints - 1 : CountFilledRows() - 1;
    // Unlike a deletion, a successful move also turns the graph on, or shows the scale message.
    if (MoveSelectedRow(delta, lastMovable)) DrawPqGraph();
}

void LugeonPqGrid::OnControlClicked(int id) {
    switch (id) {
        case pqid::kInsert:
            InsertRow();
            return;
        case gridid::kDelete:
            DeleteRow();
            return;
        case pqid::kUp:
            MoveRow(-1);
            return;
        case pqid::kDown:
            MoveRow(1);
            return;
        case pqid::kDraw:
            DrawPqGraph();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void LugeonPqGrid::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    // The points go back as one comma list: a decimal comma would split a
    // value in two and shift every later one.
    if (text.find(',') != std::string::npos) {
        Sink().Show(kMsgBadNumber);
        // The text does not reach the base class, so the refused entry is not written to the cell.
        return;
    }
    ListGridEditor::SetCellFromEditor(listRow, listColumn, text);
}

void LugeonPqGrid::StoreRowsInListOrder() {
    std::string list;
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        // Rows without a P are dropped, but an empty Q keeps its place: (0.1, 5), (0.2, blank),
        // (0.3, 7) becomes "0.1,5,0.2,,0.3,7", and SetInput finds each pair at its right position
        // again.
        if (!StartsWithNumber(Cell(row, 0))) continue;
        if (!list.empty()) list += ",";
        list += Cell(row, 0) + "," + Cell(row, 1);
    }
    Form().SetText(pqid::kList, list);
}
