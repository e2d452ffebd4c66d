#pragma once
// The box data dialog without a window: the boring names of the box labels,
// one per label in print order (several boxes of one boring repeat its name),
// with the survey date, survey name and company name printed on every box
// label. Equal names are allowed; OK stores the list unsorted and warns of
// them. There is no overwrite: a click on a row only makes it current.

#include <string>

#include "listgrid/listgrideditor.h"
#include "kolmark/core/labellog.h"
#include "logstore/recordtable.h"

namespace boxid {
inline constexpr int kDate = 1043;
inline constexpr int kSurveyName = 1017;  // multi-line; Enter makes a new line
inline constexpr int kEntryCaption = 1052;
inline constexpr int kEntry = 1018;
inline constexpr int kUp = 1053;
inline constexpr int kDown = 1054;
inline constexpr int kCompanyName = 1021;
inline constexpr int kLabelCount = 1045;
}  // namespace boxid

inline constexpr int kBoxEntryLimit = 36;
inline constexpr int kBoxDateLimit = 20;
inline constexpr int kCompanyNameLimit = 100;

GridSpec BoxDataGridSpec();

// What the box data command copies into the dialog.
struct BoxDataOpening {
    std::string surveyName;
    std::string boringName;  // the entry
    std::string dateText;
    std::string companyName;
    std::string entryCaption;  // the box boring-name label of the settings
};

class BoxDataGrid : public ListGridEditor {
public:
    BoxDataGrid(LabelDocument& document, MessageSink& sink, PointerCounter& pointer);

    void Prepare(const BoxDataOpening& opening);

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override {}
    bool ValidateFields(int count, bool show) override;

    // After OK: what the command copies back.
    std::string SurveyName() const { return Form().Text(boxid::kSurveyName); }
    std::string DateText() const { return Form().Text(boxid::kDate); }
    std::string CompanyName() const { return Form().Text(boxid::kCompanyName); }
    int LabelCount() const { return labelCount_; }

protected:
    bool RowHoldsData(int row) const override { return !names_.At(row, 1).empty(); }
    void AfterLoad() override;
    void ShowExtraColumn(int, int) override {}
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    bool CheckDepthCells() override { return true; }
    void StoreRowsInListOrder() override;

private:
    void OnAdd();
    void OnDelete();
    void RefreshCount();

    LabelDocument& document_;
    RecordTable names_{'K', kBoxBoringCount, 1};
    int labelCount_ = 0;
};
