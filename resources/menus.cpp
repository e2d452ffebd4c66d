#include "resources/menus.h"

#include <algorithm>
#include <iterator>

#include "resources/strings.h"

namespace {

constexpr MenuItemDef kFileMenu[] = {
    {57600, "新規作成(&N)\tCtrl+N"},
    {57601, "開く(&O)...\tCtrl+O"},
    {57603, "上書き保存(&S)\tCtrl+S"},
    {57604, "名前を付けて保存(&A)..."},
    {0, ""},
    {57607, "印刷(&P)...\tCtrl+P"},
    {57609, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    {57606, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {57610, "用紙の初期設定(&Y)..."},
    {0, ""},
    {57616, "最新のﾌｧｲﾙ"},
    {0, ""},
    {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};

// The log style, the title block and the heading of the sheet.
constexpr MenuItemDef kStyleMenu[] = {
    {1003, "柱状図種類 編集(&T)"},
    {1002, "標題欄,項目部 配置 (&H)"},
    {1009, "見出し(&M)"},
    {32801, "ページ(&P)"},
};

// Layers, descriptions and the tests along the boring. The two water-level
// commands share their access letter (W and w) as users have always had them;
// the letter then moves between the two and Enter runs the highlighted one.
constexpr MenuItemDef kData1Menu[] = {
    {1010, "地質 色調(&T)"},
    {32776, "記事 (&K)"},
    {32800, "相対密度稠度(&M)"},
    {32796, "地盤材料の工学的分類(&J)"},
    {32803, "空欄 (&X)"},
    {0, ""},
    {32775, "Ｎ値 (&N)"},
    {32802, "その他試験(&O)"},
    {32779, "原位置試験(&G)"},
    {32780, "室内試験 試料 (&E)"},
    {0, ""},
    {32771, "水位 (&W)"},
    {32813, " 作業日毎の水位(&w)"},
    {32772, "削孔状況 (&B)"},
    {32781, "自由記事(&F)"},
};

// Rock and core data, hole protection and the checks of the entered texts.
// H (fracture degree, fracture band, casing) and B (rock body, drilling)
// repeat as users have always had them: the letter moves between the items.
constexpr MenuItemDef kData2Menu[] = {
    {32773, "地質時代(&A)"},
    {32817, "地層岩体(&B)"},
    {32804, "性状(&S)"},
    {0, ""},
    {32806, "コア 採取率(&C)"},
    {32807, "コア 最大長,RQD(&R)"},
    {32815, "コア 質量(&M)"},
    {32816, "破砕度(&H)"},
    {32805, "破砕帯(&H)"},
    {0, ""},
    {32772, "削孔状況(&B)"},
    {32809, "孔径 保護 理由 ビット(&K)"},
    {32812, "保孔管(&H)"},
    {32808, "ルジオン(&L)"},
    {32810, "地下水検層(&J)"},
    {32811, "　測定データ(&D)"},
    {32814, "計測機器(&I)"},
    {0, ""},
    {32782, "全角英数字 検査(&Z)"},
};

constexpr MenuItemDef kViewMenu[] = {
    {59392, "ﾂｰﾙ ﾊﾞｰ(&T)"},  {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},          {0, ""},
    {59394, "画面表示(&D)"}, {59395, "様式変更の確認表示(&W)"},
};

constexpr MenuItemDef kSettingsMenu[] = {
    {3001, "縮尺と表示深度(&S)"},
    {3005, "目盛り,グリッド,線種,マージンなど(&Y)"},
    {3002, "フォント(&F)"},
    {0, ""},
    {3009, "編集  地質名と図模様(&P)"},
    {3006, "編集  技術者ほかの短文(&A)"},
    {0, ""},
    {3011, "キーの動作、入力画面オプション(&E)"},
    {3008, "セットアップ(&U)"},
    {3012, "."},
};

constexpr MenuItemDef kHelpMenu[] = {
    {57664, "ﾊﾞｰｼﾞｮﾝ情報(&A)"},
    {1012, "操作＆ヘルプ(&H)"},
};

const MenuDef kMenus[] = {
    {"ﾌｧｲﾙ(&F)", kFileMenu}, {"様式", kStyleMenu}, {"データ1", kData1Menu},
    {"データ2", kData2Menu}, {"表示", kViewMenu},  {"システム設定", kSettingsMenu},
    {"ﾍﾙﾌﾟ", kHelpMenu},
};

constexpr int kToolBar[] = {57600, 57601, 57603, 0, 57607, 57664, 0, 4040, 4041};

// Commands whose string-table entry is their prompt.
constexpr int kPromptIds[] = {4040, 4041};

constexpr AcceleratorDef kAccelerators[] = {
    {"Ctrl+N", 57600}, {"Ctrl+O", 57601},        {"Ctrl+S", 57603}, {"Ctrl+P", 57607},
    {"Ctrl+Z", 57643}, {"Alt+Backspace", 57643}, {"Ctrl+X", 57635}, {"Shift+Del", 57635},
    {"Ctrl+C", 57634}, {"Ctrl+Ins", 57634},      {"Ctrl+V", 57637}, {"Shift+Ins", 57637},
    {"F6", 57680},     {"Shift+F6", 57681},
};

constexpr int kStatusPanes[] = {0, 59142, 59137, 59138, 59139};

}  // namespace

std::span<const MenuDef> EditorMenus() { return kMenus; }

std::string_view MenuText(int id) {
    if (id == 0) return std::string_view();
    for (const MenuDef& menu : kMenus) {
        for (const MenuItemDef& item : menu.items) {
            if (item.id == id) return item.text;
        }
    }
    return std::string_view();
}

std::span<const int> EditorToolBar() { return kToolBar; }

std::string_view CommandPrompt(int id) {
    const bool hasPrompt =
        std::find(std::begin(kPromptIds), std::end(kPromptIds), id) != std::end(kPromptIds);
    return hasPrompt ? StringText(id) : std::string_view();
}

std::span<const AcceleratorDef> EditorAccelerators() { return kAccelerators; }

std::span<const MenuItemDef> FileMenuItems() { return kFileMenu; }

std::span<const int> StatusBarPanes() { return kStatusPanes; }

std::string_view MainWindowTitle() { return "Kolvia柱状図"; }
std::string_view ProductLine() { return "Kolvia Version1 R010"; }
std::string_view AboutDialogTitle() { return "バージョン情報"; }
std::string_view HelpDialogTitle() { return "操作＆ヘルプ"; }
std::string_view HelpOpenButtonText() { return "開いて印刷"; }
