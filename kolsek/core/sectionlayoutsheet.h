#pragma once
// The layout sheet of the section program, apart from the window: its two
// pages as a table of controls, each editing one program-wide setting, with
// the limits that OK applies, the values of the "standard" buttons and the
// example buttons, the colour mode's rules, and the lowering of the page
// ranges after the margins changed.
//
// The window keeps the text of every control (radio groups and checks as the
// decimal index or 0/1), which is what the functions below read and write.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kolsek/core/sectionsettings.h"

class MessageSink;

enum class SheetControl {
    Real,    // an edit holding a number
    Int,     // an edit holding a whole number
    Text,    // an edit holding text
    Combo,   // an editable list of texts
    Check,   // "0" or "1"
    Radios,  // the index of the set button
    Color,   // an edit holding a colour literal, with its colour button
};

struct SheetField {
    int page = 1;
    const char* group = "";  // the box it is drawn in
    const char* label = "";  // "" for none
    SheetControl kind = SheetControl::Int;
    std::vector<int> ids;                // control ids: radios in order; a colour edit, then its button
    std::vector<const char*> choices;    // radio texts or list items
    bool limited = false;                // low..high enforced on OK
    double low = 0;
    double high = 0;
    int maxChars = 0;                    // texts: 0 for no limit
    const char* standard = nullptr;      // the "standard" value; null leaves the control
    std::variant<int SectionSystemSettings::*, double SectionSystemSettings::*,
                 std::string SectionSystemSettings::*>
        setting;
};

// Every control of both pages, page 1 first.
const std::vector<SheetField>& LayoutSheetFields();
// The index of the field with control id `id` on `page` (the first id of a
// radio group or colour edit); -1 when none.
int LayoutSheetFieldIndex(int page, int id);

using SheetValues = std::vector<std::string>;  // one text per field, in table order

SheetValues LoadLayoutSheet(const SectionSystemSettings& settings);
void StoreLayoutSheet(const SheetValues& values, SectionSystemSettings& settings);

// What a page refuses: the field, the message (the range messages of
// common/fieldrange.h, 61716 for a text too long) and its arguments.
struct SheetRefusal {
    int field = -1;
    int message = 0;
    std::string first;
    std::string second;
};
std::optional<SheetRefusal> CheckLayoutPage(int page, const SheetValues& values);

// The "standard" button of a page; page 2 then applies the colour mode.
void ApplyLayoutStandard(int page, SheetValues& values);
// Page 2's "カラー表示例" and "白黒破線グリッド".
void ApplyColorExample(SheetValues& values);
void ApplyMonoDashedExample(SheetValues& values);
// Colour mode (ColorMode 0) makes the elevation lines solid: "空白部" 0.
void ApplyColorMode(SheetValues& values);
bool LayoutColorMode(const SheetValues& values);

// After OK: the depth and distance per page lowered to what the paper holds
// with the new margins.
void LowerPageRangesToPaper(SectionSettingsLine& line, const SectionSystemSettings& settings,
                            int paperWidthMm, int paperHeightMm);
