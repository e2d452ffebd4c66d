#pragma once
// The layout property sheet: the drawing settings of the log sheet (grids,
// symbols, value formats, line widths, dash patterns, colours, margins and the
// contractor texts) on three pages, with the ranges each page enforces when it
// is left, the pages' preset buttons and what OK stores. The pages edit a copy
// of the settings block; nothing is stored before OK.

#include <array>
#include <span>
#include <string>

#include "common/fieldrange.h"
#include "logstore/systemsettings.h"

// The pages, in the order the sheet shows them.
inline constexpr int kLayoutSheetPages = 3;

// Control ids, per page (the pages reuse ids).
namespace sheetid {
inline constexpr int kStandard = 1168;  // "標準の設定" on every page
// Page 1
inline constexpr int kLugeonPressure = 1018;
inline constexpr int kFilledDots = 1046;
inline constexpr int kStandardGrid = 1182;
inline constexpr int kFineGrid = 1184;
// Page 2
inline constexpr int kColorRadio = 1071;
inline constexpr int kMonochromeRadio = 1072;
inline constexpr int kGridColorExample = 1179;
inline constexpr int kGridMonoExample = 1158;
inline constexpr int kPlotColorExample = 1186;
inline constexpr int kPlotMonoExample = 1187;
inline constexpr int kColorSample = 1028;  // repeats 1018 on its own colour
// Page 3
inline constexpr int kTopMargin = 1119;
inline constexpr int kLeftMargin = 1118;
inline constexpr int kContractorName = 1085;
inline constexpr int kContractorTel = 1086;
}  // namespace sheetid

// A whole-number edit: its page, control, setting and range (unbounded: any
// whole number).
struct LayoutIntEdit {
    int page;
    int controlId;
    int SystemSettings::*setting;
    int low;
    int high;
    bool bounded;
};

// A setting chosen by radios (value = index of the set radio), by a check
// (one id) or by the index of a fixed list (one id, `listIndex` true).
struct LayoutChoice {
    int page;
    int SystemSettings::*setting;
    std::array<int, 3> controlIds;
    int count;
    bool listIndex = false;
};

// A text edit or an editable list: its page, control and the text it edits.
struct LayoutText {
    int page;
    int controlId;
    std::string& (*text)(SystemSettings&);
};

// A colour edit of page 2 with its "色" button and its SheetColor index.
struct LayoutColor {
    int controlId;
    int buttonId;
    int index;
};

std::span<const LayoutIntEdit> LayoutIntEdits();
std::span<const LayoutChoice> LayoutChoices();
std::span<const LayoutText> LayoutTexts();
std::span<const LayoutColor> LayoutColors();
// The dash and gap edits that colour mode greys, and the gaps it sets to 0.
std::span<const int> DashAndGapEdits();
std::span<const int> GapEdits();

// The first field of `page` (1..3) outside its range, in the page's order;
// in colour mode the greyed dash and gap fields are not checked.
// Whole-number fields that hold no number carry kNotANumber, a Lugeon
// pressure that is no number NaN.
RangeRefusal CheckLayoutPage(int page, const SystemSettings& edited);

// Page 1 "標準の設定": symbols, formats, brackets and title rows; the date
// format keeps its value.
void SetStandardMarks(SystemSettings& s);
// "標準グリッド" and "細密グリッド": the standard settings with the coarse or
// fine divisions of the four grids.
void SetStandardGrids(SystemSettings& s);
void SetFineGrids(SystemSettings& s);

// Page 2: colour (0) or black and white (1). Colour grids are solid lines, so
// colour sets the four gaps to 0.
void SetColorMode(SystemSettings& s, int mode);
// The examples of the grid and plot lines, in colour or black and white, and
// "標準の設定" (the colour examples of both).
void SetGridExample(SystemSettings& s, bool color);
void SetPlotExample(SystemSettings& s, bool color);
void SetStandardLines(SystemSettings& s);

// Page 3 "標準の設定": both margins 5 mm.
void SetStandardMargins(SystemSettings& s);

// OK: every setting of the sheet goes from `edited` into `settings`; an empty
// contractor name becomes "株式会社". Nothing else changes.
void TakeLayoutSheet(SystemSettings& settings, const SystemSettings& edited);
