/*
 * Ties the controls of a three-page settings sheet to members of SystemSettings through constant
 * tables. CheckLayoutPage and TakeLayoutSheet walk the same whole-number table, so an entry added
 * there is both checked and stored without further code. The preset functions write straight into
 * the block they are given; some build on others, and the later call wins. TakeLayoutSheet checks
 * no ranges itself, so the pages have to pass CheckLayoutPage first.
 */
#include "kolv/layout/model/layoutsheet.h"

#include <algorithm>
#include <cmath>

namespace {

using S = SystemSettings;

// In the order the pages check them.
constexpr LayoutIntEdit kIntEdits[] = {
    {2, 1095, &S::FrameLineWidth, 1, 20, true},
    {2, 1096, &S::RuledLineWidth, 1, 20, true},
    {2, 1097, &S::NGridStdWidth, 0, 20, true},
    {2, 1099, &S::NGridStdDash, 1, 20, true},
    {2, 1100, &S::NGridStdGap, 0, 20, true},
    {2, 1101, &S::NGridFineWidth, 0, 20, true},
    {2, 1102, &S::NGridFineDash, 1, 20, true},
    {2, 1103, &S::NGridFineGap, 0, 20, true},
    {2, 1104, &S::CoreGridStdWidth, 0, 20, true},
    {2, 1105, &S::CoreGridStdDash, 1, 20, true},
    {2, 1106, &S::CoreGridStdGap, 0, 20, true},
    {2, 1107, &S::CoreGridFineWidth, 0, 20, true},
    {2, 1108, &S::CoreGridFineDash, 1, 20, true},
    {2, 1109, &S::CoreGridFineGap, 0, 100, true},
    {2, 1098, &S::NValuePlotWidth, 0, 0, false},
    {2, 1110, &S::CoreRecoveryPlotWidth, 0, 0, false},
    {2, 1111, &S::CoreLengthPlotWidth, 0, 0, false},
    {2, 1112, &S::RqdPlotWidth, 0, 0, false},
    {2, 1113, &S::LugeonPlotWidth, 0, 0, false},
    {2, 1114, &S::PqIncreaseWidth, 0, 0, false},
    {2, 1115, &S::PqDecreaseWidth, 0, 0, false},
    {2, 1146, &S::GwLogPlotWidth, 0, 0, false},
    {2, 1116, &S::AreaLineWidthX, 0, 0, false},
    {2, 1117, &S::AreaLineWidthY, 0, 0, false},
    {3, sheetid::kTopMargin, &S::TopMarginMm, 1, 100, true},
    {3, sheetid::kLeftMargin, &S::LeftMarginMm, 1, 100, true},
};

// The order of the ids is the order of the stored values, not of the numbers: for
// PqDecreaseLineStyle the value 0 is 1094 and 1 is 1092. `count` tells how many of the three id
// slots are in use; the rest stay 0.
constexpr LayoutChoice kChoices[] = {
    {1, &S::RulerSubTicks, {1128, 1129}, 2},
    {1, &S::NValueGridDivision, {1195, 1196}, 2},
    {1, &S::InsituGridDivision, {1080, 1081}, 2},
    {1, &S::CoreGridDivision, {1099, 1100}, 2},
    {1, &S::GeoNameSymbolMode, {1121, 1122, 1198}, 3},
    {1, &S::DrillingDateFormat, {1200, 1197}, 2},
    {1, &S::DrillingPressureFormat, {1083, 1084}, 2},
    {1, &S::NValueGraphMax, {1190, 1191, 1192}, 3},
    {1, &S::NValueDepthLabelPos, {1071, 1072, 1073}, 3},
    {1, &S::NValueOverflowSymbol, {1077, 1078, 1079}, 3},
    {1, &S::NValueFilledDots, {sheetid::kFilledDots}, 1},
    {1, &S::SampleDepthLabelPos, {1074, 1075, 1076}, 3},
    {1, &S::GroupTitleUnderlineRow, {1177}, 1, true},
    {1, &S::GwLogTitleMethodRow, {1206}, 1, true},
    {1, &S::GwLogTitleUnderlineRow, {1207}, 1, true},
    {2, &S::PqDecreaseLineStyle, {1094, 1092, 1093}, 3},
    {2, &S::ColorMode, {sheetid::kColorRadio, sheetid::kMonochromeRadio}, 2},
};

// A pointer to member cannot name one element of an array, so each index gets its own function,
// whose address fits LayoutText::text.
template <int I>
std::string& Bracket(S& s) {
    return s.BracketKind[I];
}
template <int I>
std::string& Color(S& s) {
    return s.SheetColor[I];
}
std::string& ContractorName(S& s) { return s.ContractorName; }
std::string& ContractorTel(S& s) { return s.ContractorTel; }

// The colours are stored as texts, so they travel through this table like the brackets and
// contractor fields. The ids skip 1023 (index 4 is 1022, index 5 is 1024), so an index cannot be
// computed from an id.
constexpr LayoutText kTexts[] = {
    {1, 1173, Bracket<kLimitPressureBracket>},
    {1, 1174, Bracket<kCoreRecoveryBracket>},
    {1, 1175, Bracket<kCoreLengthBracket>},
    {1, 1176, Bracket<kRqdBracket>},
    {2, 1018, Color<0>},
    {2, 1019, Color<1>},
    {2, 1020, Color<2>},
    {2, 1021, Color<3>},
    {2, 1022, Color<4>},
    {2, 1024, Color<5>},
    {2, 1025, Color<6>},
    {2, 1026, Color<7>},
    {2, 1027, Color<8>},
    {3, sheetid::kContractorName, ContractorName},
    {3, sheetid::kContractorTel, ContractorTel},
};

// Repeats the edit ids and SheetColor indexes of the page 2 rows in kTexts; the two tables have to
// agree, or a button would change another colour than its edit shows.
constexpr LayoutColor kColors[] = {
    {1018, 1182, 0}, {1019, 1183, 1}, {1020, 1184, 2}, {1021, 1189, 3}, {1022, 1169, 4},
    {1024, 1150, 5}, {1025, 1151, 6}, {1026, 1152, 7}, {1027, 1178, 8},
};

// These are page 2 ids. 1099 and 1100 also occur on page 1, as the radios of CoreGridDivision, so
// a lookup by id alone is valid just for page 2 controls.
constexpr int kDashAndGapEdits[] = {1099, 1100, 1102, 1103, 1105, 1106, 1108, 1109};
// The edits of the four settings that SetColorMode clears; a change to one list needs the same
// change in the other.
constexpr int kGapEdits[] = {1100, 1103, 1106, 1109};

}  // namespace

// The spans refer to constants with static storage, so callers may keep them.
std::span<const LayoutIntEdit> LayoutIntEdits() { return kIntEdits; }
std::span<const LayoutChoice> LayoutChoices() { return kChoices; }
std::span<const LayoutText> LayoutTexts() { return kTexts; }
std::span<const LayoutColor> LayoutColors() { return kColors; }
std::span<const int> DashAndGapEdits() { return kDashAndGapEdits; }
std::span<const int> GapEdits() { return kGapEdits; }

// Page 1 has no entry in kIntEdits, so NaN in the pressure is all that can refuse it; the loop
// then finds nothing. The mode is read from `edited`, so a switch to colour takes effect before
// anything is stored.
RangeRefusal CheckLayoutPage(int page, const SystemSettings& edited) {
    if (page == 1 && std::isnan(edited.LugeonDefinitionPressure))
        return {sheetid::kLugeonPressure, kMessageNumber, {}, {}};
    // In colour the dash and gap fields are greyed: the grids are solid lines
    // whatever they hold, and a value the user cannot reach must not hold the
    // page (the standard settings leave the dashes at 0).
    const bool colour = edited.ColorMode == 0;
    for (const LayoutIntEdit& e : kIntEdits) {
        if (e.page != page) continue;
        // The search ignores the page, which works because the page 3 ids in kIntEdits, 1118 and
        // 1119, are not in the list.
        if (colour && std::ranges::find(kDashAndGapEdits, e.controlId) != std::end(kDashAndGapEdits))
            continue;
        RangeRefusal r = IntRefusal({e.controlId, edited.*e.setting, e.low, e.high, e.bounded});
        if (r.Refused()) return r;
    }
    return {};
}

// Writes the four grid divisions too, as 0, 1, 0, 1; the two grid presets replace them afterwards.
void SetStandardMarks(SystemSettings& s) {
    s.RulerSubTicks = 0;
    s.NValueGridDivision = 1;
    s.InsituGridDivision = 0;
    s.CoreGridDivision = 1;
    s.GeoNameSymbolMode = 0;
    s.DrillingPressureFormat = 1;
    s.NValueGraphMax = 0;
    s.NValueDepthLabelPos = 1;
    s.NValueOverflowSymbol = 1;
    s.NValueFilledDots = 0;
    s.SampleDepthLabelPos = 1;
    s.LugeonDefinitionPressure = 1.0;
    s.BracketKind = {"《　》", "(　)", "　…無し", "〔　〕"};
    // These three are positions in a fixed list, not radio indexes.
    s.GroupTitleUnderlineRow = 2;
    s.GwLogTitleMethodRow = 2;
    s.GwLogTitleUnderlineRow = 4;
}

namespace {
void SetGridDivisions(SystemSettings& s, int division) {
    s.RulerSubTicks = division;
    s.NValueGridDivision = division;
    s.InsituGridDivision = division;
    s.CoreGridDivision = division;
}
}  // namespace

void SetStandardGrids(SystemSettings& s) {
    SetStandardMarks(s);
    // Has to follow SetStandardMarks, which writes the same four fields: in the other order the
    // divisions would end as 0, 1, 0, 1 instead of 1, 1, 1, 1.
    SetGridDivisions(s, 1);
}

void SetFineGrids(SystemSettings& s) {
    SetStandardMarks(s);
    SetGridDivisions(s, 0);
}

void SetColorMode(SystemSettings& s, int mode) {
    s.ColorMode = mode;
    // Black and white leaves the gaps alone, so a trip through colour is not undone: a
    // NGridFineGap of 4 becomes 0 and is still 0 after the return to mode 1. The dash lengths
    // survive both ways.
    if (mode != 0) return;
    s.NGridStdGap = 0;
    s.NGridFineGap = 0;
    s.CoreGridStdGap = 0;
    s.CoreGridFineGap = 0;
}

void SetGridExample(SystemSettings& s, bool color) {
    s.FrameLineWidth = 2;
    s.RuledLineWidth = 1;
    s.NGridStdWidth = 1;
    s.NGridFineWidth = 1;
    s.CoreGridStdWidth = 1;
    s.CoreGridFineWidth = 1;
    if (color) {
        s.SheetColor[kGridStandardColor] = "0x808080";
        s.SheetColor[kNGridFineColor] = "0xffff00";
        s.SheetColor[kCoreGridFineColor] = "0x808080";
        // Clears the gaps as well, which is why this branch sets none; the dash lengths keep their
        // old values.
        SetColorMode(s, 0);
        return;
    }
    s.NGridStdDash = 10;
    s.NGridStdGap = 0;
    s.NGridFineDash = 4;
    s.NGridFineGap = 4;
    s.CoreGridStdDash = 10;
    s.CoreGridStdGap = 0;
    s.CoreGridFineDash = 4;
    s.CoreGridFineGap = 5;
    // Mode 1 writes just the mode, so the gaps set above stay.
    SetColorMode(s, 1);
}

void SetPlotExample(SystemSettings& s, bool color) {
    s.AreaLineWidthX = 2;
    s.AreaLineWidthY = 2;
    s.NValuePlotWidth = 1;
    s.CoreRecoveryPlotWidth = 1;
    s.CoreLengthPlotWidth = 1;
    s.RqdPlotWidth = 2;
    s.LugeonPlotWidth = 1;
    s.PqIncreaseWidth = 1;
    s.PqDecreaseWidth = 1;
    s.SheetColor[kNValuePlotColor] = "0x0000c0";
    s.SheetColor[kCoreRecoveryPlotColor] = "0xa00000";
    s.SheetColor[kCoreLengthPlotColor] = "0x008000";
    s.SheetColor[kRqdPlotColor] = "0x0000a0";
    s.SheetColor[kLugeonPlotColor] = "0xa00000";
    s.SheetColor[kGwLogPlotColor] = "0x900000";
    // The mode is shared by the whole sheet: a plot example also switches the grids, and in colour
    // it clears their gaps. The plot colours above are set in both modes.
    SetColorMode(s, color ? 0 : 1);
}

void SetStandardLines(SystemSettings& s) {
    SetGridExample(s, true);
    SetPlotExample(s, true);
}

void SetStandardMargins(SystemSettings& s) {
    s.TopMarginMm = 5;
    s.LeftMarginMm = 5;
}

// Copies by table, so settings that belong to other parts of the program keep their values in
// `settings`.
void TakeLayoutSheet(SystemSettings& settings, const SystemSettings& edited) {
    for (const LayoutIntEdit& e : kIntEdits) settings.*e.setting = edited.*e.setting;
    for (const LayoutChoice& c : kChoices) settings.*c.setting = edited.*c.setting;
    SystemSettings source = edited;  // the text accessors hand out references
    for (const LayoutText& t : kTexts) t.text(settings) = t.text(source);
    // Stands in none of the tables and has to be copied by hand.
    settings.LugeonDefinitionPressure = edited.LugeonDefinitionPressure;
    // Runs after the texts are copied and changes `settings` alone; `edited` keeps its empty name.
    if (settings.ContractorName.empty()) settings.ContractorName = "株式会社";
}
