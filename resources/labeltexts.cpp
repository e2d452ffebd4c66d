/*
 * Supplies the label program's texts in two forms: functions returning views of string literals,
 * and constant tables with one struct per dialog. The literals live as long as the program, so
 * callers may keep the views and pointers without copying or freeing them. Menu entries are looked
 * up by command id, while dialog texts are read directly by member.
 */
#include "resources/labeltexts.h"

std::string_view LabelWindowTitle() { return "kolmark [Kolviaラベル] "; }
std::string_view LabelProductLine() { return "Kolviaラベル Version1"; }
std::string_view LabelOpenFilter() { return "Kolvia Ver1形式(*.kvw)|*.kvw|すべて(*.*)|*.*||"; }
std::string_view LabelFileMenuTitle() { return "ﾌｧｲﾙ(&F)"; }
std::string_view LabelHelpMenuTitle() { return "ﾍﾙﾌﾟ(&H)"; }

const JarDataDialogTexts kJarDataTexts = {
    "コアびん > データ", "調査名", "No.", "ラベル枚数", "頁数", "ｍ", "Ｎ値", "すべて追加→",
    "採取年月", "採取深度", "土質地質", "Ｎ値", "深度", "層厚", "↑", "↓", "N値追加時に有効",
    "cm表示", "採取深度 ", "深度(土質)", "標高",
};

std::string_view LabelJarMenuTitle() { return "コアびん(&C)"; }
std::string_view LabelBoxMenuTitle() { return "木箱(&K)"; }
std::string_view LabelSettingsMenuTitle() { return "設定(&S)"; }

// Searches the table from the top and returns the first entry with the id: 32785 gives the jar
// data entry. Texts repeat between the jar and box menus, so only the id tells the entries apart.
std::string_view LabelMenuText(int id) {
    static constexpr LabelMenuItem kItems[] = {
        {labelcmd::kJarData, "データ(&A)"},           {labelcmd::kJarSheetSize, "用紙サイズ(&S)"},
        {labelcmd::kJarItemNames, "項目名(&K)"},      {labelcmd::kCompanyName, "名称(&N)"},
        {labelcmd::kJarFont, "フォント(&F)"},         {labelcmd::kBoxData, "データ(&A)"},
        {labelcmd::kBoxSheetSize, "用紙サイズ(&S)"},  {labelcmd::kBoxItemNames, "項目名(&K)"},
        {labelcmd::kBoxItemFont, "項目のフォント(&F)"}, {labelcmd::kBoxTextFont, "記事のフォント(&2)"},
        {labelcmd::kKeyOption, "キーの動作(&E)"},     {labelcmd::kOperationHelp, "操作＆ヘルプ(&H)"},
    };
    for (const LabelMenuItem& item : kItems) {
        if (item.id == id) return item.text;
    }
    // The empty view has a null data pointer, so test for empty before passing it on as a C
    // string.
    return {};
}

const BoxDataDialogTexts kBoxDataTexts = {
    "木箱 > データ", "調査年月", "調査名", "追加 →", "名称", "ラベル枚数",
};

const SheetSizeDialogTexts kSheetSizeTexts = {
    "コアびん > 用紙サイズ", "木箱 > 用紙サイズ", "用紙名", "マージン", "トップ", "レフト",
    "ラベル間隔", "印刷部分サイズ", "1頁のラベル枚数", "たて", "よこ", "計", "↓追加", "↓上書き",
    "削除", "Ver.6 データ",
};

// Entry 0 of the jar labels is an empty filler that lets the eight name fields use their own
// numbers, 1 to 8, as index. Full-width and half-width spellings among the choices are distinct
// strings.
const ItemNameDialogTexts kItemNameTexts = {
    "コアびん > 項目名",
    "木箱 > 項目名",
    {"", "調査名", "Ｎｏ．", "採取年月", "採取深度", "土質名", "Ｎ値", "深度", "層厚"},
    {"ﾎﾞｰﾘﾝｸﾞ名", "試錐孔", "Ｎｏ．", "No."},
    {"土質区分", "土質名", "現場土質名", "地質区分", "地質名"},
    "調査年月",
    "Ｎｏ．",
    "調査名",
    {"Ｎｏ．", "ﾎﾞｰﾘﾝｸﾞ名", "試錐", "試錐孔"},
    "外枠",
    "罫線",
    "項目部幅",
    "調査",
    "年月",
    "Ｎｏ．",
    "全幅",
    "ｍ文字",
    "深度単位の全角・半角選択",
    {"ｍ", "m"},
    "標準の設定",
};

const CompanyNameDialogTexts kCompanyNameTexts = {
    "名称", "名称 ( 調査業者・会社名など）", "コアびん、木箱共通",
};

const ViewerOpenDialogTexts kViewerOpenTexts = {
    "ﾃｷｽﾄﾋﾞｭｰｱで開く(&F)", "ﾋﾞｭｰｱで開く", "パス（ﾄﾞﾗｲﾌﾞとﾌｫﾙﾀﾞ)", "ファイル名(&N)", "ﾌｧｲﾙの種類(&T)",
    "調査名", "Ｎｏ．", "メモ", "ファイル名", "バージョン", "開く", "ｷｬﾝｾﾙ",
};
