#pragma once
// The jar data dialog without a window: the rows of the jar labels in print
// order, filled by clicking the log's N-value tests, by adding them all, or
// by typing. The key of add and overwrite is the sampling-depth text as typed
// (5.15 and 5.150 are two rows). OK stores the rows unsorted into the
// document's jar rows; the caller then takes back the survey name, the boring
// name and the label count.

#include <string>
#include <vector>

#include "listgrid/listgrideditor.h"
#include "kolmark/core/jarrows.h"
#include "kolmark/core/labellog.h"
#include "logstore/recordtable.h"

namespace jarid {
inline constexpr int kSurveyName = 1017;  // multi-line; Enter makes a new line
inline constexpr int kBoringName = 1018;
inline constexpr int kLabelCount = 1004;
inline constexpr int kPageCount = 1045;
inline constexpr int kTests = 1015;
inline constexpr int kAddAll = 1050;
inline constexpr int kDate = 1032;
inline constexpr int kSamplingDepth = 1022;
inline constexpr int kSoilName = 1024;
inline constexpr int kNValue = 1025;
inline constexpr int kLayerRange = 1027;
inline constexpr int kThickness = 1026;
inline constexpr int kUp = 1053;
inline constexpr int kDown = 1054;
inline constexpr int kNInCm = 1010;
inline constexpr int kSamplingAsElevation = 1047;
inline constexpr int kLayerAsElevation = 1048;
inline constexpr int kElevation = 1049;
}  // namespace jarid

inline constexpr int kJarBoringNameLimit = 32;
inline constexpr int kJarDateLimit = 32;

GridSpec JarDataGridSpec();

// What the jar data command copies into the dialog.
struct JarDataOpening {
    std::string surveyName;
    std::string boringName;
    std::string dateText;
    std::string elevationItem;  // title item 13
    std::string depthUnit;
    int labelsPerPage = 0;  // rows x columns of the jar sheet in use
};

class JarDataGrid : public ListGridEditor {
public:
    JarDataGrid(LabelDocument& document, MessageSink& sink, PointerCounter& pointer);

    // Sets the dialog up from the opening values and the document; the grid
    // is loaded by the window's Start (or the tests' Load).
    void Prepare(const JarDataOpening& opening);

    // One N-value test of the log: its list text (depth, N text).
    struct TestRow {
        std::string depth;
        std::string nText;
    };
    const std::vector<TestRow>& Tests() const { return tests_; }
    int LayerCount() const { return layerCount_; }
    double Elevation() const { return elevation_; }

    // A click on test `index` (0-based) of the N-value list.
    void OnNValueClick(int index);
    void OnAddAll();
    void OnAdd();
    void OnOverwrite();
    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;
    bool ValidateFields(int count, bool show) override;

    // After OK: what the command copies back.
    std::string SurveyName() const { return Form().Text(jarid::kSurveyName); }
    std::string BoringName() const { return Form().Text(jarid::kBoringName); }
    int LabelCount() const { return labelCount_; }

protected:
    bool RowHoldsData(int row) const override;
    void AfterLoad() override;
    void AfterShowRow(int row, int column) override;
    bool CheckDepthCells() override { return true; }
    void StoreRowsInListOrder() override;
    const char* KeyWord() const override;

private:
    JarRowOptions RowOptions() const;
    void FillFromTest(const std::string& depth, const std::string& nText);
    // The list row whose sampling depth equals `text`, or -1.
    int FindSamplingDepth(const std::string& text) const;
    void ClearAllButDate();
    void RefreshCounts();

    LabelDocument& document_;
    RecordTable rows_{'J', kJarRowCount, kJarFieldCount};
    JarDataOpening opening_;
    std::vector<TestRow> tests_;
    int layerCount_ = 0;
    double elevation_ = kUnknownElevation;
    int labelCount_ = 0;
};
