#pragma once
// The grid of the Lugeon P-Q data dialog: the measured points (pressure P,
// flow Q) of one Lugeon test, up to 40, edited in place with row insert,
// delete and move instead of add and overwrite, and a small P-Q graph of the
// points and of the test's Lugeon line. The points come in and go back as one
// text: P "," Q for each point, joined by ",".

#include <string>

#include "listgrid/listgrideditor.h"
#include "logstore/recordtable.h"

class DrawDevice;
struct DevRect;

namespace pqid {
inline constexpr int kP = 1111;  // hidden field controls of the two columns
inline constexpr int kQ = 1090;
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kLimitPressure = 1020;
inline constexpr int kLugeonValue = 1021;
inline constexpr int kStartP = 1022;
inline constexpr int kStartQ = 1024;
inline constexpr int kList = 1025;       // hidden
inline constexpr int kListShown = 1081;  // the list as handed in
inline constexpr int kInsert = 1165;
inline constexpr int kUp = 1171;
inline constexpr int kDown = 1172;
inline constexpr int kDraw = 1084;
inline constexpr int kPMax = 1026;
inline constexpr int kQMax = 1027;
}  // namespace pqid

// The texts of one Lugeon test that the dialog shows and draws from.
struct PqInput {
    std::string top, bottom, limitPressure, lugeonValue, startP, startQ;
    std::string list;  // P,Q,P,Q,...
    std::string pMax, qMax;
};

GridSpec LugeonPqGridSpec();

// value between low and high mapped onto pixelLow..pixelHigh; 0 when the
// range is narrower than 0.01. Far-off values are held at ±99999.9 so that
// the pixel stays a sane integer.
double ScaleToPixel(double value, double low, double high, double pixelLow, double pixelHigh);

// The grid edits a table of its own, filled from the list handed in.
struct PqTableHolder {
    RecordTable pqTable{'q', 40, 2};
};

class LugeonPqGrid : private PqTableHolder, public ListGridEditor {
public:
    // `definitionPressure`: the pressure at which the Lugeon line ends (MPa).
    LugeonPqGrid(MessageSink& sink, PointerCounter& pointer, double definitionPressure);

    // Before Load.
    void SetInput(const PqInput& input);
    // After OK: the points as one text, without a comma at its end.
    const std::string& PqList() const { return Form().Text(pqid::kList); }

    // Fixed at opening from the scale maxima handed in.
    bool GraphScaleValid() const { return graphScaleValid_; }
    // True once the graph was asked for with valid scales; it then shows the
    // points whenever it is painted.
    bool GraphShown() const { return graphShown_; }
    // Bumped whenever the graph is to be drawn again.
    unsigned GraphRevision() const { return graphRevision_; }
    // Draws the graph into `rect` (its left and top 0): white ground, the
    // Lugeon line, the points joined in grid order up to the first row that
    // is no point.
    void PlotPq(DrawDevice& device, const DevRect& rect) const;

    void OnControlClicked(int id) override;
    // A mouse movement over the dialog; the first one after opening draws.
    void OnMouseMoved();

protected:
    void AfterLoad() override;
    void ResetChecks() override { RedrawPqGraph(); }
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    bool CheckDepthCells() override { return true; }
    void StoreRowsInListOrder() override;

private:
    void DrawPqGraph();
    void RedrawPqGraph();
    void InsertRow();
    void DeleteRow();
    void MoveRow(int delta);

    double definitionPressure_;
    bool graphScaleValid_ = false;
    bool graphShown_ = false;
    unsigned graphRevision_ = 0;
    int mouseMoves_ = 0;
};
