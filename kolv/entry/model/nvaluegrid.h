#pragma once
// The grid of the N value dialog: one standard penetration test a row with its
// depth, the N text, the blows of the three 10 cm steps, a graph-break flag and
// a remark. Two kinds of entry: the 300 mm kind, where the N text is typed as a
// whole, and the 100 mm kind, where the three counts are typed and the N text
// is composed from them. List column 6 shows table field 7 (the remark) and
// list column 7 table field 6 (the graph-break flag).

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace nvalueid {
inline constexpr int kDepth = 1018;
inline constexpr int kBlows10 = 1019;
inline constexpr int kBlows20 = 1020;
inline constexpr int kBlows30 = 1021;
inline constexpr int kNText = 1022;
inline constexpr int kRemark = 1173;
inline constexpr int kGraphBreak = 1044;
inline constexpr int kKind300 = 1193;
inline constexpr int kKind100 = 1194;
inline constexpr int kStep1 = 1014;
inline constexpr int kStep075 = 1015;
inline constexpr int kStep05 = 1016;
inline constexpr int kStepNone = 1017;
inline constexpr int kSelfWeightWord = 1028;
inline constexpr int kFillSelfWeight = 1182;
inline constexpr int kRefusalWord = 1128;
inline constexpr int kFillRefusal = 1183;
inline constexpr int kExceptionFontDepth = 1083;
inline constexpr int kExceptionLabel1 = 1081;
inline constexpr int kExceptionLabel2 = 1132;
}  // namespace nvalueid

// The N text of three 10 cm texts: "" when none starts like a number; else
// the blows (each count, or the count before "/") and the penetration (10 cm
// per plain count, the cm after "/" otherwise) summed, the blows clamped to
// -9..999, written "%2d" when the penetration is exactly 30 cm and "%2d/%d"
// otherwise.
std::string ComposeNText(const std::string& first, const std::string& second,
                         const std::string& third);

GridSpec NValueGridSpec();

class NValueGrid : public ListGridEditor {
public:
    // `kjnMasterPath`: the N-value remark master that fills the remark list.
    NValueGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
               std::filesystem::path kjnMasterPath);

    // The words the fill buttons write, exchanged with the settings by the view.
    const std::string& SelfWeightText() const { return Form().Text(nvalueid::kSelfWeightWord); }
    void SetSelfWeightText(std::string text) {
        Form().SetText(nvalueid::kSelfWeightWord, std::move(text));
    }
    const std::string& RefusalText() const { return Form().Text(nvalueid::kRefusalWord); }
    void SetRefusalText(std::string text) {
        Form().SetText(nvalueid::kRefusalWord, std::move(text));
    }
    const std::string& ExceptionFontDepth() const {
        return Form().Text(nvalueid::kExceptionFontDepth);
    }
    void SetExceptionFontDepth(std::string text) {
        Form().SetText(nvalueid::kExceptionFontDepth, std::move(text));
    }

    int Kind() const { return kind_; }  // 0 the 300 mm kind, 1 the 100 mm kind
    double AutoDepthStep() const { return step_; }

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;
    void OnComboEditChange(int id) override;
    void OnControlSetFocus(int id);

    void OnFillSelfWeightRemarks();
    void OnFillRefusalRemarks();

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    void BeforeUpdateRow(int listRow) override;
    bool AutoDepthOn() const override { return step_ > 0; }
    double DepthStep() const override { return step_; }
    int AfterDepthFieldId() const override;
    void ClearFields() override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    void SetKind(int kind);
    void FillRemarks(bool selfWeight);

    std::filesystem::path kjnMasterPath_;
    int kind_ = 0;
    double step_ = 1.0;
    int graphBreak_ = 0;
    int exceptionFocusCount_ = 0;
    bool suppressComboChange_ = false;
};
