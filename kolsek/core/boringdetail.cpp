/*
 * Holds the logic of the borehole detail dialog apart from its window: stored values go into form
 * fields and come back as values. The log kind selects a dialog kind, which fixes how many items
 * are used and which fields and buttons work. Open fills the form, OnSetFocus remembers which slot
 * the word buttons write to, OnClicked applies words and examples, and Take collects the result.
 * The item text is comma-separated, and its order is that of kDetailItemControls.
 */
#include "kolsek/core/boringdetail.h"

#include <climits>
#include <cmath>

#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionsettings.h"

using namespace detailid;

namespace {

// The words the renderer recognises as frame and curve kinds.
constexpr const char* kPatternFrame = "柱状図";
constexpr const char* kRockClassFrame = "岩級";
constexpr const char* kGraph1Frame = "グラフ１";
constexpr const char* kGraph2Frame = "グラフ２";
// The order is that of the curve radios: the first writes N値, and the sixth writes an empty text,
// which clears the curve.
constexpr const char* kCurveWords[6] = {"N値", "RQD", "最大コア長", "ルジオン値", "Nd", ""};
constexpr const char* kSwedishCurve = "スウェーデン";
constexpr const char* kSwedishScaleTitle = "WswNsw";
constexpr const char* kStopWithMark = "2 最大値で止め >表示";

// The items of the log dialog's two examples.
const std::vector<std::string> kLogExample1 = {
    "0", "N値", "RQD", "", "", "50", "100", "100", "50", "20", "RQD", "0", "100", "20",
    "N値", "0", "50", "10", "0", "", "", "", "", "50", "100", "100", "50", "20",
    "", "", "", "", "", "", "", ""};
const std::vector<std::string> kLogExample2 = {
    "0", "N値", "", "", "", "50", "100", "100", "50", "20", "", "", "", "",
    "N値", "0", "50", "10", "0", "", "", "", "", "50", "100", "100", "50", "20",
    "", "", "", "", "", "", "", ""};

bool IsCheck(int id) { return id == kReversed1 || id == kReversed2; }

// Gives the 1-based place of an id, so the third id gives 3, and 0 when it is absent. Callers can
// thus use the result directly as a condition, but must subtract 1 before indexing.
template <size_t N>
int SlotOf(const int (&ids)[N], int id) {
    for (size_t i = 0; i < N; ++i) {
        if (ids[i] == id) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

// The position in this table is the position in the stored item text, so moving an entry would
// make existing texts fill the wrong fields. The shorter kinds use the front of the table: Swedish
// ends at 1068, Cone one further at 1095.
const std::array<int, 36> kDetailItemControls = {
    1072, 1039, 1040, 1041, 1042, 1053, 1050, 1051, 1052, 1059, 1073, 1054, 1055, 1056, 1027, 1060, 1061, 1068,
    1095, 1044, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1088, 1082, 1083, 1084, 1085, 1028, 1089, 1090, 1091};

DetailKind DetailKindOf(int logKind) {
    switch (logKind) {
        case 480:
        case 490:
        case 500:
        case 510:
            return DetailKind::Log;
        case 300:
        case 302:
            return DetailKind::Swedish;
        case 27:
            return DetailKind::Cone;
        default:
            return DetailKind::None;
    }
}

// DetailKind::None has no items, so the loops over items do nothing for it.
int DetailItemCount(DetailKind kind) {
    switch (kind) {
        case DetailKind::Log: return 36;
        case DetailKind::Swedish: return 18;
        case DetailKind::Cone: return 19;
        default: return 0;
    }
}

// Splits a mark code into its position and one number whose meaning depends on the position. Up to
// 3 it is a distance in tenths: "2.15" gives position 2 and distance 1.5. Above 3 it is a width:
// "4.7" gives width 7. The field the code does not hold gets its default, 0.9 or 5.
WaterMarkFields WaterMarkForDialog(const std::string& code) {
    WaterMarkFields fields;
    fields.position = AtoI(code);
    std::string after;
    TextAfter(after, code, ".");
    if (fields.position > 3) {
        fields.width = FormatInt(AtoI(after));
        fields.distance = "0.9";
    } else {
        const double mm = AtoF(after) * 0.1;
        // A distance of zero counts as not given, so "2.0" shows 0.9.
        fields.distance = mm > 0.01 ? StrPrintf("%.1f", mm) : "0.9";
        fields.width = "5";
    }
    return fields;
}

// The reverse of WaterMarkForDialog: position 2 with distance "1.5" gives floor(15.001) = 15 and
// so "2.15". The added 0.001 keeps a product that rounding leaves just under a whole tenth from
// losing that tenth. Just one of distance and width is stored, so the other shows its default when
// the code is read again.
std::string WaterMarkFromDialog(int position, const std::string& distance, const std::string& width) {
    // The distance comes back from a file's code through the dialog: a text
    // such as "1e300" or "inf" is held to what the code's whole tenths can say.
    const long tenths = ClampToLong(std::floor(AtoF(distance) * 10.0 + 0.001), INT_MIN, INT_MAX, 0);
    const int s = position <= 3 ? static_cast<int>(tenths) : AtoI(width);
    return StrPrintf("%d.%d", position, s);
}

// Sets up the choice lists and switches off what a kind does not use: the last two frames for
// Swedish and Cone, and for Cone also the first curve, which Open fills with Nd. The Swedish
// over-maximum entries must keep their leading numbers, because Open finds them by it.
BoringDetailForm::BoringDetailForm(DetailKind kind, const SectionSystemSettings& system)
    : kind_(kind), system_(system) {
    form_.entries[kTitle1] = form_.entries[kTitle3] = {"N値", "RQD", "最大コア長", "ルジオン値"};
    form_.entries[kTitle2] = form_.entries[kTitle4] = {"N値", "RQD", "最大コア長", "ルジオン値", "Nd"};
    if (kind_ == DetailKind::Swedish) {
        form_.entries[kOverMax] = {"0 枠外にも描画", "1 最大値で止める", kStopWithMark, ""};
        form_.entries[kCurve2Max] = {"200", "400", "800"};
        for (const int id : {kFrames[2], kFrames[3]}) form_.Enable(id, false);
    } else if (kind_ == DetailKind::Cone) {
        form_.entries[kTitle2] = {"Nd値", "Nd"};
        form_.Enable(kCurves1[0], false);
        for (const int id : {kFrames[2], kFrames[3]}) form_.Enable(id, false);
    }
}

// Checks the radio at the given position and clears the others; a position outside the group, such
// as -1, clears them all. CheckedRadio returns -1 for such a group, so "none chosen" survives Open
// and Take.
void BoringDetailForm::SetRadio(const int* ids, int count, int position) {
    for (int i = 0; i < count; ++i) form_.SetChecked(ids[i], i == position ? 1 : 0);
}

int BoringDetailForm::CheckedRadio(const int* ids, int count) const {
    for (int i = 0; i < count; ++i) {
        if (form_.Checked(ids[i])) return i;
    }
    return -1;
}

void BoringDetailForm::SetFrames(const char* f1, const char* f2, const char* f3, const char* f4) {
    const char* names[4] = {f1, f2, f3, f4};
    for (int i = 0; i < 4; ++i) form_.SetText(kFrames[i], names[i]);
}

void BoringDetailForm::SetItems(const std::vector<std::string>& items) {
    const int count = DetailItemCount(kind_);
    // Both limits are needed: the kind may use fewer items than the list holds, and a shorter list
    // leaves the remaining fields as they are.
    for (int n = 0; n < count && n < static_cast<int>(items.size()); ++n) {
        const int id = kDetailItemControls[n];
        if (IsCheck(id)) {
            // Any positive number checks the box; zero and negative numbers clear it.
            form_.SetChecked(id, Sign(AtoI(items[n])) > 0 ? 1 : 0);
        } else {
            form_.SetText(id, items[n]);
        }
    }
}

void BoringDetailForm::Open(const BoringDetailValues& values) {
    // Kept whole, because Take starts from it and returns the values this kind does not edit
    // unchanged.
    opened_ = values;
    form_.SetText(kItems, values.items);
    std::vector<std::string> items(kDetailItemCount);
    for (int n = 0; n < kDetailItemCount; ++n) GetCsvField(items[n], values.items, n + 1);
    SetItems(items);
    for (int i = 0; i < 4; ++i) form_.SetText(kFrames[i], values.frames[i]);
    SetRadio(kFlagRadios, 8, values.flagPos);
    if (kind_ == DetailKind::Log) {
        SetRadio(kSampleRadios, 9, values.samplePos);
        SetRadio(kInsituRadios, 9, values.insituPos);
        SetRadio(kWaterRadios, 6, values.waterPos);
        form_.SetText(kWaterDistance, values.waterDistance);
        form_.SetText(kWaterWidth, values.waterWidth);
        return;
    }
    // This comes after the items are set, so Swedish and Cone open with the check cleared whatever
    // was set before.
    form_.SetChecked(kReversed1, 0);
    if (kind_ == DetailKind::Cone) {
        form_.SetText(kCurves1[0], "Nd");
        return;
    }
    const int maximum = AtoI(form_.Text(1050));
    // The stored maximum is shown in the Swedish field when it is above 100 and at most 800: "400"
    // is copied, "100" is not.
    if (maximum > 100 && maximum <= 800) form_.SetText(kCurve2Max, form_.Text(1050));
    // The over-maximum entry whose number the section option holds.
    const std::string mode = IsNumericStart(values.overMax) == 1 ? values.overMax : "2";
    std::string chosen;
    for (const std::string& entry : form_.entries[kOverMax]) {
        if (!entry.empty() && entry.compare(0, mode.size(), mode) == 0) {
            chosen = entry;
            break;
        }
    }
    form_.SetText(kOverMax, chosen);
    // Each pair of checks shows one stored flag, so exactly one of the two is set. Take reads just
    // kSkipInvalid and kMidway, and the partner must be kept opposite.
    form_.SetChecked(kSkipInvalid, values.invalidMode == "1" ? 1 : 0);
    form_.SetChecked(kUseNextValid, values.invalidMode == "1" ? 0 : 1);
    form_.SetChecked(kMidway, values.plotPosition == "1" ? 1 : 0);
    form_.SetChecked(kAtDepth, values.plotPosition == "1" ? 0 : 1);
}

// Remembers the last field entered in each group, because a click on a word radio no longer tells
// which field is meant. Other ids leave the slots alone.
void BoringDetailForm::OnSetFocus(int id) {
    if (const int slot = SlotOf(kFrames, id)) frameSlot_ = slot;
    if (const int slot = SlotOf(kCurves1, id)) curveSlot1_ = slot;
    if (const int slot = SlotOf(kCurves2, id)) curveSlot2_ = slot;
}

void BoringDetailForm::OnKillFocus(int id) {
    if (kind_ == DetailKind::Swedish && id == kCurve2Max) SetCurve2Maximum(form_.Text(kCurve2Max));
}

// One Swedish maximum stands for three items, the 7th, 17th and 18th, so a changed value has to
// reach all of them. OnKillFocus does this when the user leaves the field.
void BoringDetailForm::SetCurve2Maximum(const std::string& text) {
    form_.SetText(kCurve2Max, text);
    for (const int id : {1050, 1061, 1068}) form_.SetText(id, text);
}

void BoringDetailForm::LogExample(int which) {
    SetFrames(kPatternFrame, kRockClassFrame, kGraph1Frame, "");
    SetItems(kLogExample1);
    SetRadio(kFrameRadios, 5, 0);
    SetRadio(kFlagRadios, 8, 1);
    SetRadio(kWaterRadios, 6, 0);
    SetRadio(kSampleRadios, 9, system_.SampleMarkPosDefault);
    SetRadio(kInsituRadios, 9, system_.InsituMarkPosDefault);
    form_.SetText(kWaterDistance, "1.0");
    form_.SetText(kWaterWidth, "5");
    form_.SetChecked(kReversed1, 0);
    form_.SetChecked(kReversed2, 0);
    // The second example takes its radios, checks and water values from the first and replaces
    // just the frames and items. All 36 items and four frames are rewritten, so nothing of the
    // first remains in them.
    if (which == 2) {
        SetFrames(kPatternFrame, kGraph1Frame, "", "");
        SetItems(kLogExample2);
    }
}

void BoringDetailForm::SwedishClear() {
    SetFrames(kPatternFrame, kGraph1Frame, "", "");
    SetItems(std::vector<std::string>(kDetailItemCount));
    form_.SetText(kCurve2Max, "");
    form_.SetText(kOverMax, "");
}

// Writes the second curve and its scale. The start value 1060 is blanked, while 1061 and 1068 both
// take 400 from SetCurve2Maximum.
void BoringDetailForm::SwedishWswPart() {
    form_.SetText(kCurves1[1], kSwedishCurve);
    SetCurve2Maximum("400");
    form_.SetText(kOverMax, kStopWithMark);
    form_.SetText(kTitle2, kSwedishScaleTitle);
    form_.SetText(1060, "");
}

// Mode 1 writes the N scale of 0, 50, 10 to the first title line, other modes to the second. The
// second line is also the one SwedishWswPart fills, so a button that applies both parts must use
// mode 1.
void BoringDetailForm::SwedishConvertedN(int mode) {
    form_.SetText(kCurves1[0], "N値");
    form_.SetText(1053, "50");
    form_.SetText(1059, "20");
    const int line1[4] = {kTitle1, 1054, 1055, 1056};
    const int line2[4] = {kTitle2, 1060, 1061, 1068};
    const char* values[4] = {"N値", "0", "50", "10"};
    for (int i = 0; i < 4; ++i) form_.SetText(mode == 1 ? line1[i] : line2[i], values[i]);
}

void BoringDetailForm::ConeGraphDefaults() {
    curveSlot1_ = 1;
    form_.SetText(kCurves1[0], "Nd");
    form_.SetText(1053, "50");
    form_.SetText(1059, "20");
    for (const int id : {kTitle1, 1054, 1055, 1056}) form_.SetText(id, "");
    form_.SetText(kTitle2, "Nd");
    form_.SetText(1060, "0");
    form_.SetText(1061, "50");
    form_.SetText(1068, "10");
}

void BoringDetailForm::OnClicked(int id) {
    // The frame-name radios write their word into the frame of the current slot.
    const bool logFrames = kind_ == DetailKind::Log;
    const char* frameWord = nullptr;
    if (id == kFramePattern) frameWord = kPatternFrame;
    if (id == kFrameRockClass && logFrames) frameWord = kRockClassFrame;
    if (id == kFrameGraph1) frameWord = kGraph1Frame;
    if (id == kFrameGraph2 && logFrames) frameWord = kGraph2Frame;
    if (id == kFrameEnd) frameWord = "";
    if (frameWord) {
        form_.SetText(kFrames[frameSlot_ - 1], frameWord);
        return;
    }
    switch (kind_) {
        case DetailKind::Log:
            if (const int r = SlotOf(kCurveRadios1, id)) {
                form_.SetText(kCurves1[curveSlot1_ - 1], kCurveWords[r - 1]);
            } else if (const int r2 = SlotOf(kCurveRadios2, id)) {
                form_.SetText(kCurves2[curveSlot2_ - 1], kCurveWords[r2 - 1]);
            } else if (id == kExample) {
                LogExample(1);
            } else if (id == kExample2) {
                LogExample(2);
            }
            return;
        case DetailKind::Swedish:
            if (id == kExample) {
                // Unlike the three numbered examples, this one does not clear the items first, so
                // fields it does not name keep their contents.
                SetFrames(kPatternFrame, kGraph1Frame, "", "");
                const char* curves[4] = {"N値", kSwedishCurve, "", ""};
                for (int i = 0; i < 4; ++i) form_.SetText(kCurves1[i], curves[i]);
                SwedishConvertedN(1);
                SwedishWswPart();
                SetRadio(kFrameRadios, 5, 0);
                SetRadio(kFlagRadios, 8, 1);
                form_.SetChecked(kSkipInvalid, 1);
                form_.SetChecked(kUseNextValid, 0);
                form_.SetChecked(kAtDepth, 1);
                form_.SetChecked(kMidway, 0);
                form_.SetChecked(kReversed1, 0);
            } else if (id == kSwedishExample1) {
                SwedishClear();
                SwedishWswPart();
            } else if (id == kSwedishExample2) {
                SwedishClear();
                SwedishConvertedN(2);
            } else if (id == kSwedishExample3) {
                // Clearing has to come first, since it would wipe what the two parts write.
                SwedishClear();
                SwedishWswPart();
                SwedishConvertedN(1);
            }
            return;
        case DetailKind::Cone:
            if (id == kExample) {
                SetFrames(kPatternFrame, kGraph1Frame, "", "");
                SetRadio(kFrameRadios, 5, 0);
                SetRadio(kFlagRadios, 8, 1);
                form_.SetChecked(kReversed1, 0);
                form_.SetChecked(kReversed2, 0);
                ConeGraphDefaults();
            } else if (id == kConeExample) {
                SetFrames(kPatternFrame, kGraph1Frame, "", "");
                // Blanks the 19 cone items but leaves check boxes as they are; the graph defaults
                // then fill some of the blanks again.
                for (int n = 0; n < DetailItemCount(kind_); ++n) {
                    if (!IsCheck(kDetailItemControls[n])) form_.SetText(kDetailItemControls[n], "");
                }
                ConeGraphDefaults();
            }
            return;
        case DetailKind::None:
            return;
    }
}

// Puts a comma after each item, the last one included, and writes checks as 0 or 1. Only the
// kind's own items are written, so a Swedish text has 18 items even if the opened one was longer.
std::string BoringDetailForm::ItemsText() const {
    std::string text;
    for (int n = 0; n < DetailItemCount(kind_); ++n) {
        const int id = kDetailItemControls[n];
        text += (IsCheck(id) ? FormatInt(form_.Checked(id) ? 1 : 0) : form_.Text(id)) + ",";
    }
    return text;
}

BoringDetailValues BoringDetailForm::Take() const {
    BoringDetailValues values = opened_;
    values.items = ItemsText();
    for (int i = 0; i < 4; ++i) values.frames[i] = form_.Text(kFrames[i]);
    values.flagPos = CheckedRadio(kFlagRadios, 8);
    if (kind_ == DetailKind::Log) {
        values.samplePos = CheckedRadio(kSampleRadios, 9);
        values.insituPos = CheckedRadio(kInsituRadios, 9);
        values.waterPos = CheckedRadio(kWaterRadios, 6);
        values.waterDistance = form_.Text(kWaterDistance);
        values.waterWidth = form_.Text(kWaterWidth);
    } else if (kind_ == DetailKind::Swedish) {
        // The whole entry text is returned, not just its number; Open accepts either form.
        values.overMax = form_.Text(kOverMax);
        values.invalidMode = form_.Checked(kSkipInvalid) ? "1" : "0";
        values.plotPosition = form_.Checked(kMidway) ? "1" : "0";
    }
    return values;
}
