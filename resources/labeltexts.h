#pragma once
// Fixed texts of the label program's shell, CP932 (literals in labeltexts.cpp).
// Its menu entries of the file commands are the editor's texts (menus.h).

#include <string_view>

std::string_view LabelWindowTitle();      // "kolmark [Kolviaラベル] ", trailing blank
std::string_view LabelProductLine();      // the about box's product line
std::string_view LabelOpenFilter();       // the open dialog's filter, "|"-separated
std::string_view LabelFileMenuTitle();    // "ﾌｧｲﾙ(&F)"
std::string_view LabelHelpMenuTitle();    // "ﾍﾙﾌﾟ(&H)"

// The jar data dialog (template 133).
struct JarDataDialogTexts {
    const char* caption;       // "コアびん > データ"
    const char* surveyName;    // "調査名"
    const char* boringName;    // "No."
    const char* labelCount;    // "ラベル枚数"
    const char* pageCount;     // "頁数"
    const char* testDepth;     // the N-value list's columns: "ｍ", "Ｎ値"
    const char* testN;
    const char* addAll;        // "すべて追加→"
    const char* date;          // the six fields
    const char* samplingDepth;
    const char* soilName;
    const char* nValue;
    const char* layerRange;
    const char* thickness;
    const char* up;            // "↑"
    const char* down;          // "↓"
    const char* optionGroup;   // "N値追加時に有効"
    const char* nInCm;         // "cm表示"
    const char* samplingAsElevation;
    const char* layerAsElevation;
    const char* elevation;     // "標高"
};
extern const JarDataDialogTexts kJarDataTexts;

// The label program's command menus: "コアびん(&C)", "木箱(&K)", "設定(&S)" and
// the help entry; each item's status-bar prompt is its id in the string table.
struct LabelMenuItem {
    int id;
    const char* text;
};
std::string_view LabelJarMenuTitle();       // "コアびん(&C)"
std::string_view LabelBoxMenuTitle();       // "木箱(&K)"
std::string_view LabelSettingsMenuTitle();  // "設定(&S)"
// The menu text of a label command ("データ(&A)", ...); empty for an unknown id.
std::string_view LabelMenuText(int id);

namespace labelcmd {
inline constexpr int kKeyOption = 32771;
inline constexpr int kOperationHelp = 32774;
inline constexpr int kBoxData = 32777;
inline constexpr int kJarSheetSize = 32778;
inline constexpr int kJarItemNames = 32779;
inline constexpr int kBoxSheetSize = 32780;
inline constexpr int kBoxItemNames = 32781;
inline constexpr int kBoxItemFont = 32782;
inline constexpr int kJarFont = 32783;
inline constexpr int kBoxTextFont = 32784;
inline constexpr int kJarData = 32785;
inline constexpr int kCompanyName = 32786;
}  // namespace labelcmd

// The box data dialog (template 138).
struct BoxDataDialogTexts {
    const char* caption;      // "木箱 > データ"
    const char* date;         // "調査年月"
    const char* surveyName;   // "調査名"
    const char* addButton;    // "追加 →"
    const char* companyName;  // "名称"
    const char* labelCount;   // "ラベル枚数"
};
extern const BoxDataDialogTexts kBoxDataTexts;
