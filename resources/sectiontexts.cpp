/*
 * Holds the section program's menus, tool bar and dialog texts as constant tables. SectionMenus
 * and SectionToolBar return spans over tables that last as long as the program, so callers need no
 * copy. SectionMenuText searches those same menus, while SectionCommandPrompt checks an id against
 * a list before it asks the string table. The dialog texts are structs filled by position, in the
 * order the header declares.
 */
#include "resources/sectiontexts.h"

#include <algorithm>
#include <iterator>

#include "resources/strings.h"

namespace {

constexpr MenuItemDef kDataMenu[] = {
    {32771, "柱状図ﾌｧｲﾙ(&F)"},
    {32780, "標題記事(&M)"},
    {32786, "作図/点(&P)"},
    {32785, "作図/層(&L)"},
};

constexpr MenuItemDef kViewMenu[] = {
    {59392, "ﾂｰﾙ ﾊﾞｰ(&T)"},
    {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
};

// Entries with id 0 and no text separate the groups; SectionMenuText passes over them.
constexpr MenuItemDef kSettingsMenu[] = {
    {32772, "縮尺/標尺(&S)"},
    {32779, "様式(&Y)"},
    {0, ""},
    {32773, "柱状図パターン(&R)"},
    {32774, "フォント(&F)"},
    {0, ""},
    {32781, "キーの動作(&E)"},
    {32787, "セットアップ(&U)"},
};

constexpr MenuItemDef kHelpMenu[] = {
    {57664, "ﾊﾞｰｼﾞｮﾝ情報(&A)"},
    {32778, "操作＆ヘルプ(&H)"},
};

// The ﾌｧｲﾙ menu is the editor's, item for item.
const MenuDef kMenus[] = {
    {"ﾌｧｲﾙ(&F)", FileMenuItems()},
    {"データ(&A)", kDataMenu},
    {"表示(&V)", kViewMenu},
    {"設定(&S)", kSettingsMenu},
    {"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

constexpr int kToolBar[] = {57600, 57601, 57603, 0,     57607, 57664, 0,
                            32789, 32790, 32791, 32792, 0,     32795, 32796};

// Sorted: the commands whose string-table text is their prompt.
constexpr int kPromptIds[] = {32771, 32772, 32773, 32774, 32778, 32789,
                              32790, 32791, 32792, 32795, 32796};

}  // namespace

std::span<const MenuDef> SectionMenus() { return kMenus; }

std::string_view SectionMenuText(int id) {
    for (const MenuDef& menu : kMenus) {
        for (const MenuItemDef& item : menu.items) {
            if (item.id == id && id != 0) return item.text;
        }
    }
    return {};
}

std::span<const int> SectionToolBar() { return kToolBar; }

// The binary search needs kPromptIds in ascending order, or a listed id could be missed. 32772 is
// listed and gets its string-table text; 32779 has a menu entry but gives an empty view.
std::string_view SectionCommandPrompt(int id) {
    return std::binary_search(std::begin(kPromptIds), std::end(kPromptIds), id)
               ? StringText(id, Program::Kolsek)
               : std::string_view();
}

std::string_view SectionWindowTitle() { return "Kolvia断面図 v1"; }
std::string_view SectionProductLine() { return "Kolsek Version 1  R006"; }
std::string_view SectionUntitledName() { return "無題"; }
// Labels and patterns alternate between "|" marks, ";" joins the patterns of one entry, and "||"
// ends the list.
std::string_view SectionOpenFilter() {
    return "断面図ﾌｧｲﾙ(*.ksw)|*.ksw|JACIC 岩盤 スウェーデン断面図|*.jsw*;*.gsw;*.ssw|すべて(*.*)|*.*||";
}
std::string_view SectionSaveFilter() { return "断面図ﾌｧｲﾙ(*.ksw)|*.ksw|すべて(*.*)|*.*||"; }

// Each member is a const char*, so swapped texts still compile and land in the wrong fields;
// leaving one out shifts the rest and makes the last pointer null.
const PlacementDialogTexts kPlacementTexts = {
    "柱状図ﾌｧｲﾙ指定と配置",
    "距離",
    "ﾌｧｲﾙ名",
    "Nｏ．",
    "調査名",
    "▽印",
    "水位",
    "標高種別",
    "標高",
    "深度",
    "ﾃﾞｰﾀﾌｧｲﾙﾊﾞｰｼﾞｮﾝ",
    "配置",
    "枠順",
    "旗位置",
    "旗反転",
    "試料",
    "原位置",
    "その他の詳細設定",
    "標尺タイトル",
    "常に表土類分割",
    "互層 縦線表示",
    "開く",
    "詳細設定",
    "Kolvia柱状図v1(*.kvw)|*.kvw|スウェ-デン、動的簡易コ-ン、旧柱状図(JACIC/岩盤/地すべり)|*.sdw;*.pdw;*.jdw;*.gdw;*.bdw|すべて(*.*)|*.*||",
};

const ScaleDialogTexts kScaleTexts = {
    "縮尺と印刷深度",
    "縮尺 1/?   20～2000",
    "距離(&X)",
    "深度(&Z)",
    "縦",
    "横",
    "標尺目盛り",
    "から",
    "まで",
    "きざみ",
    "印刷範囲",
    "上端の標高",
    "１ページの深度",
    "下端の標高",
    "改ページ重複深度",
    "左端の距離",
    "１ページの距離",
    "改ページ重複距離",
    "印刷は距離方向と深度方向に改頁し、図のかかる頁を印刷します。",
    "深度方向は [上端の標高] を基準に [１ページの深度] ごとに改頁します。",
    "図が [左端の距離] より左から始まるときは、その手前の1m単位から印刷します。",
    "標準の設定(&D)",
};

const SectionHelpTexts kSectionHelpTexts = {"操作＆ヘルプ", "開いて印刷"};

const TitleNoteDialogTexts kTitleNoteTexts = {
    "標題記事", "記事",     "フォントNo.",  "No.", "追加", "図上で左クリック",
    "位置修正", "点をドラッグ", "リスト更新", "↑",   "↓",   "削除",
};

// The inner braces fill array members, so a text added there must also fit the size declared in
// the header.
const SectionOptionTexts kSectionOptionTexts = {
    "柱状図模様/パターンファイル",
    "使用パターン選択",
    {"線描のみ使用", "線描優先", "ビットマップ優先", "ビットマップのみ"},
    "表示色",
    {"カラー", "白黒"},
    "線太さ",
    "線描パターン",
    "混り/質",
    "地質マスタファイル",
    "ﾚ",
    "標準の設定",
    "セットアップ",
    "本システムのインストール場所",
    "フォルダ",
    "印刷用紙の初期設定",
    "用紙サイズ",
    {"A3", "A4"},
    "印刷の向き",
    {"縦", "横"},
    "本ソフト起動時に下記の初期設定とする",
};
