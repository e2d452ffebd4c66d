#pragma once
// The detail settings of one boring beyond its placement row: the order of
// its four frames, the sides of its flag and marks, the ▽ mark of its water
// level and the curves, maxima, grids and scale lines of its two graphs.
// Three dialogs edit them, chosen by the kind of the boring's log: the log
// dialog shows everything; the Swedish-sounding and the cone dialogs show a
// part and add options of their own. The dialogs' rules live here on a
// FormState (controls by id); the windows only mirror it.

#include <array>
#include <string>
#include <vector>

#include "listgrid/gridcontrols.h"

struct SectionSystemSettings;

enum class DetailKind { None, Log, Swedish, Cone };

// The dialog of a LogKindCode: 480, 490, 500, 510 logs, 300 and 302 Swedish
// soundings, 27 cones; None for any other kind.
DetailKind DetailKindOf(int logKind);

namespace detailid {
inline constexpr int kItems = 1102;  // read-only, every item followed by ","
inline constexpr int kFrames[4] = {1099, 1033, 1036, 1037};
// Frame-name radios.
inline constexpr int kFramePattern = 1015;
inline constexpr int kFrameRockClass = 1016;
inline constexpr int kFrameGraph1 = 1034;
inline constexpr int kFrameGraph2 = 1035;
inline constexpr int kFrameEnd = 1038;
inline constexpr int kFrameRadios[5] = {kFramePattern, kFrameRockClass, kFrameGraph1, kFrameGraph2,
                                        kFrameEnd};
// Curve edits of graph 1 and graph 2, slots 1..4.
inline constexpr int kCurves1[4] = {1039, 1040, 1041, 1042};
inline constexpr int kCurves2[4] = {1044, 1074, 1075, 1076};
// Curve radios (log dialog), in the order of the curve words.
inline constexpr int kCurveRadios1[6] = {1017, 1018, 1043, 1047, 1137, 1048};
inline constexpr int kCurveRadios2[6] = {1019, 1020, 1096, 1097, 1138, 1098};
// Position radios: index = the position code.
inline constexpr int kFlagRadios[8] = {1107, 1108, 1062, 1063, 1064, 1065, 1066, 1067};
inline constexpr int kSampleRadios[9] = {1111, 1112, 1081, 1087, 1092, 1093, 1094, 1100, 1000};
inline constexpr int kInsituRadios[9] = {1113, 1114, 1101, 1103, 1104, 1105, 1106, 1115, 1001};
inline constexpr int kWaterRadios[6] = {1109, 1110, 1069, 1070, 1071, 1086};
inline constexpr int kWaterDistance = 1118;  // "離れmm"
inline constexpr int kWaterWidth = 1046;     // "幅100%"
// Examples.
inline constexpr int kExample = 1045;   // "設定例 1" / "設定例"
inline constexpr int kExample2 = 1134;  // log "設定例 2"
inline constexpr int kConeExample = 1133;  // cone "例"
inline constexpr int kSwedishExample1 = 1135;
inline constexpr int kSwedishExample2 = 1136;
inline constexpr int kSwedishExample3 = 1139;
// Swedish options.
inline constexpr int kOverMax = 1049;      // combo
inline constexpr int kCurve2Max = 1026;    // combo "200" / "400" / "800"
inline constexpr int kUseNextValid = 1020;  // radios of the invalid-text handling
inline constexpr int kSkipInvalid = 1096;
inline constexpr int kAtDepth = 1047;       // radios of the plot position
inline constexpr int kMidway = 1019;
// Items with a meaning of their own.
inline constexpr int kReversed1 = 1072;
inline constexpr int kReversed2 = 1095;  // the cone's "shift every other row"
inline constexpr int kTitle1 = 1073;
inline constexpr int kTitle2 = 1027;
inline constexpr int kTitle3 = 1082;
inline constexpr int kTitle4 = 1028;
}  // namespace detailid

// The controls of items 1..36, in item order.
extern const std::array<int, 36> kDetailItemControls;
inline constexpr int kDetailItemCount = 36;

// The number of items a dialog of the kind shows and writes back.
int DetailItemCount(DetailKind kind);

// What the placement dialog hands a detail dialog and takes back on OK.
struct BoringDetailValues {
    std::string items;  // every item followed by ","
    std::array<std::string, 4> frames;
    int flagPos = -1;
    int samplePos = -1;
    int insituPos = -1;
    int waterPos = -1;            // K of the ▽ mark
    std::string waterDistance;    // mm
    std::string waterWidth;       // per cent of the graph
    // The section-wide Swedish options, as the placement dialog's hidden edits hold them.
    std::string overMax;
    std::string invalidMode;
    std::string plotPosition;
};

// The ▽ mark of a placement row as the log dialog shows it: position K,
// distance in mm and width in per cent.
struct WaterMarkFields {
    int position = 0;
    std::string distance;
    std::string width;
};
WaterMarkFields WaterMarkForDialog(const std::string& code);
// "%d.%s": K and, up to K 3, the distance in tenths of a mm (truncated), else the width.
std::string WaterMarkFromDialog(int position, const std::string& distance, const std::string& width);

// The form of one open detail dialog.
class BoringDetailForm {
public:
    BoringDetailForm(DetailKind kind, const SectionSystemSettings& system);

    // Shows the values in the controls.
    void Open(const BoringDetailValues& values);
    // A click on a button, radio or check.
    void OnClicked(int id);
    // A frame or curve edit took the focus: its slot becomes current.
    void OnSetFocus(int id);
    // The Swedish curve-2 maximum combo lost the focus.
    void OnKillFocus(int id);
    // OK: the controls back into values (the items the kind does not write are absent).
    BoringDetailValues Take() const;

    DetailKind Kind() const { return kind_; }
    FormState& Form() { return form_; }
    const FormState& Form() const { return form_; }
    // The items text as OK writes it.
    std::string ItemsText() const;

private:
    void SetRadio(const int* ids, int count, int position);
    int CheckedRadio(const int* ids, int count) const;
    void SetFrames(const char* f1, const char* f2, const char* f3, const char* f4);
    void SetItems(const std::vector<std::string>& items);
    void LogExample(int which);
    void SwedishClear();
    void SwedishWswPart();
    void SwedishConvertedN(int mode);
    void SetCurve2Maximum(const std::string& text);
    void ConeGraphDefaults();

    DetailKind kind_;
    const SectionSystemSettings& system_;
    FormState form_;
    int frameSlot_ = 1;
    int curveSlot1_ = 1;
    int curveSlot2_ = 1;
    BoringDetailValues opened_;
};
