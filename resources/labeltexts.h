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

// The sheet-size dialog (template 130), one for jar and box sheets.
struct SheetSizeDialogTexts {
    const char* jarCaption;     // "コアびん > 用紙サイズ"
    const char* boxCaption;     // "木箱 > 用紙サイズ"
    const char* name;           // "用紙名"
    const char* marginGroup;    // "マージン"
    const char* top;            // "トップ"
    const char* left;           // "レフト"
    const char* pitchGroup;     // "ラベル間隔"
    const char* sizeGroup;      // "印刷部分サイズ"
    const char* countGroup;     // "1頁のラベル枚数"
    const char* down;           // "たて"
    const char* across;         // "よこ"
    const char* total;          // "計"
    // The row buttons, captioned alike in the jar and box data dialogs.
    const char* add;            // "↓追加"
    const char* overwrite;      // "↓上書き"
    const char* remove;         // "削除"
    const char* importOld;      // "Ver.6 データ"
};
extern const SheetSizeDialogTexts kSheetSizeTexts;

// The item-name dialogs (templates 135 and 136).
struct ItemNameDialogTexts {
    const char* jarCaption;          // "コアびん > 項目名"
    const char* boxCaption;          // "木箱 > 項目名"
    const char* jarLabels[9];        // 1..8: the labels of the eight name fields
    const char* jarBoringChoices[4];
    const char* jarSoilChoices[5];
    const char* boxDate;             // "調査年月"
    const char* boxBoring;           // "Ｎｏ．"
    const char* boxSurvey;           // "調査名"
    const char* boxBoringChoices[4];
    const char* framePen;            // "外枠"
    const char* rulePen;             // "罫線"
    const char* itemWidth;           // "項目部幅"
    const char* boxSurveyWidth;      // "調査"
    const char* boxDateWidth;        // "年月"
    const char* boxBoringWidth;      // "Ｎｏ．"
    const char* boxTotalWidth;       // "全幅"
    const char* depthUnit;           // "ｍ文字"
    const char* depthUnitNote;       // "深度単位の全角・半角選択"
    const char* depthUnitChoices[2];
    const char* standard;            // "標準の設定"
};
extern const ItemNameDialogTexts kItemNameTexts;

// The company-name dialog (template 134).
struct CompanyNameDialogTexts {
    const char* caption;  // "名称"
    const char* label;    // "名称 ( 調査業者・会社名など）"
    const char* note;     // "コアびん、木箱共通"
};
extern const CompanyNameDialogTexts kCompanyNameTexts;

// The viewer-open dialog (template 166) and its command.
struct ViewerOpenDialogTexts {
    const char* menuText;  // "ﾃｷｽﾄﾋﾞｭｰｱで開く(&F)"
    const char* caption;   // "ﾋﾞｭｰｱで開く"
    const char* folder;    // "パス（ﾄﾞﾗｲﾌﾞとﾌｫﾙﾀﾞ)"
    const char* pattern;   // "ファイル名(&N)"
    const char* fileType;  // "ﾌｧｲﾙの種類(&T)"
    const char* surveyName;
    const char* boringName;
    const char* memo;
    const char* path;      // "ファイル名"
    const char* version;   // "バージョン"
    const char* open;      // "開く"
    const char* cancel;    // "ｷｬﾝｾﾙ"
};
extern const ViewerOpenDialogTexts kViewerOpenTexts;
