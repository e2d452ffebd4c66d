#pragma once
// The grid of the log placement dialog: up to 25 borings, each its distance
// along the section line, its log file, heading values, frame order, mark
// positions and, in the last column, its 36 detail items as one text. The key
// column is the distance (from -0.1 to 30000 m); the open button reads a log
// file's heading into the fields. On OK the rows go into the boring table in
// ascending distance, and FileSkv.ndx keeps the folder of the last log chosen.

#include <filesystem>
#include <functional>
#include <string>

#include "listgrid/listgrideditor.h"
#include "kolsek/core/boringdetail.h"
#include "kolsek/core/sectiontables.h"

namespace placeid {
inline constexpr int kList = 1023;
inline constexpr int kDistance = 1004;
inline constexpr int kNo = 1005;
inline constexpr int kFile = 1006;
inline constexpr int kSurveyName = 1007;  // shown only
inline constexpr int kWaterMark = 1008;
inline constexpr int kDepth = 1009;
inline constexpr int kElevation = 1010;
inline constexpr int kRulerTitle = 1011;
inline constexpr int kVersion = 1012;
inline constexpr int kElevationKind = 1013;
inline constexpr int kSamplePos = 1014;
inline constexpr int kInsituPos = 1015;
inline constexpr int kWaterLevel = 1026;  // drop-down combo
inline constexpr int kFrame1 = 1027;
inline constexpr int kFlagPos = 1028;
inline constexpr int kFrame2 = 1029;
inline constexpr int kFrame3 = 1031;
inline constexpr int kFrame4 = 1032;
inline constexpr int kFlagReversedText = 1036;  // hidden, the check's "1"/"0"
inline constexpr int kFlagReversed = 1046;      // check
inline constexpr int kSplitTopsoil = 1072;
inline constexpr int kAlternationLines = 1095;
inline constexpr int kSwedishOverMax = 1096;  // hidden
inline constexpr int kPlotPosition = 1073;    // hidden
inline constexpr int kSwedishInvalid = 1071;  // hidden
inline constexpr int kDetailItems = 1101;     // read-only
inline constexpr int kOpenLog = 1133;
inline constexpr int kDetail = 1021;
}  // namespace placeid

inline constexpr int kPlacementColumns = 18;
// The distances a boring may be placed at, in m.
inline constexpr double kMinPlacementDistance = -0.1;
inline constexpr double kMaxPlacementDistance = 30000.0;
inline constexpr int kRulerTitleLimit = 20;

GridSpec PlacementGridSpec();

// FileSkv.ndx: the folder of the last log file chosen (line 1); line 2 is
// always written back as "*.kvw".
std::string ReadPlacementFolder(const std::filesystem::path& file);
bool WritePlacementFolder(const std::filesystem::path& file, const std::string& folder);

class PlacementGrid : public ListGridEditor {
public:
    // Chooses a log file starting in `folder` (CP932 text); the chosen path,
    // empty when cancelled.
    using LogChooser = std::function<std::filesystem::path(const std::string& folder)>;
    // Runs the detail dialog of `kind` on `values`; true on its OK, with the
    // dialog's values in `values`.
    using DetailRunner = std::function<bool(DetailKind kind, BoringDetailValues& values)>;

    PlacementGrid(SectionState& state, MessageSink& sink, PointerCounter& pointer);

    void SetLogChooser(LogChooser chooser) { chooser_ = std::move(chooser); }
    void SetDetailRunner(DetailRunner runner) { detail_ = std::move(runner); }

    // The section values the dialog shows: copied in before Load and back
    // after OK (the caller writes the settings line).
    void LoadSectionOptions(const SectionSettingsLine& line);
    void StoreSectionOptions(SectionSettingsLine& line) const;

    // The open button: the heading of the chosen log into the fields.
    void OnOpenLog();
    // "詳細設定": the detail dialog of the kind in the version field, with
    // the ▽ mark converted to and from its fields.
    void OnDetail();
    BoringDetailValues DetailValuesFromFields() const;
    void PutDetailValues(DetailKind kind, const BoringDetailValues& values);
    void OnControlClicked(int id) override;
    void OnCancel() override;
    bool ValidateFields(int count, bool show) override;
    const std::string& LastFolder() const { return lastFolder_; }

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    void ClearFields() override;
    std::string StoreDepthText(const std::string& cell) const override { return cell; }
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;
    const char* KeyWord() const override;
    const char* SameKeyHeading() const override;
    // The section places each boring by its distance and ends its borings at
    // the first row without one: a row shown as read is mended or deleted
    // before OK, never stored as it is.
    bool CheckDepthCells() override;

private:
    SectionState& state_;
    LogChooser chooser_;
    DetailRunner detail_;
    std::string lastFolder_;
};
