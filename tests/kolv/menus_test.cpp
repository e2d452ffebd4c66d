// The editor's menu, tool bar and status bar data hold every command of the
// program with its text exactly as the user knows it.

#include "resources/menus.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "resources/sectiontexts.h"
#include "resources/strings.h"

namespace {

struct CommandText {
    int id;
    const char* text;
};

// Every command of menu 128 with its text (CP932: this test is compiled so).
const CommandText kCommands[] = {
    {57600, "新規作成(&N)\tCtrl+N"},
    {57601, "開く(&O)...\tCtrl+O"},
    {57603, "上書き保存(&S)\tCtrl+S"},
    {57604, "名前を付けて保存(&A)..."},
    {57607, "印刷(&P)...\tCtrl+P"},
    {57609, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    {57606, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {57610, "用紙の初期設定(&Y)..."},
    {57616, "最新のﾌｧｲﾙ"},
    {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
    {57664, "ﾊﾞｰｼﾞｮﾝ情報(&A)"},
    {1012, "操作＆ヘルプ(&H)"},
    {1003, "柱状図種類 編集(&T)"},
    {1002, "標題欄,項目部 配置 (&H)"},
    {1009, "見出し(&M)"},
    {1010, "地質 色調(&T)"},
    {32805, "破砕帯(&H)"},
    {32775, "Ｎ値 (&N)"},
    {32776, "記事 (&K)"},
    {32779, "原位置試験(&G)"},
    {32780, "室内試験 試料 (&E)"},
    {32771, "水位 (&W)"},
    {32813, " 作業日毎の水位(&w)"},
    {32773, "地質時代(&A)"},
    {32817, "地層岩体(&B)"},
    {32796, "地盤材料の工学的分類(&J)"},
    {32772, "削孔状況 (&B)"},
    {32802, "その他試験(&O)"},
    {32803, "空欄 (&X)"},
    {32804, "性状(&S)"},
    {32806, "コア 採取率(&C)"},
    {32807, "コア 最大長,RQD(&R)"},
    {32815, "コア 質量(&M)"},
    {32816, "破砕度(&H)"},
    {32809, "孔径 保護 理由 ビット(&K)"},
    {32808, "ルジオン(&L)"},
    {32810, "地下水検層(&J)"},
    {32811, "　測定データ(&D)"},
    {32812, "保孔管(&H)"},
    {32814, "計測機器(&I)"},
    {32800, "相対密度稠度(&M)"},
    {32781, "自由記事(&F)"},
    {32801, "ページ(&P)"},
    {32782, "全角英数字 検査(&Z)"},
    {3001, "縮尺と表示深度(&S)"},
    {3005, "目盛り,グリッド,線種,マージンなど(&Y)"},
    {3009, "編集  地質名と図模様(&P)"},
    {3006, "編集  技術者ほかの短文(&A)"},
    {3002, "フォント(&F)"},
    {3011, "キーの動作、入力画面オプション(&E)"},
    {3008, "セットアップ(&U)"},
    {3012, "."},
    {59392, "ﾂｰﾙ ﾊﾞｰ(&T)"},
    {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
    {59394, "画面表示(&D)"},
    {59395, "様式変更の確認表示(&W)"},
};

// All menu entries: id -> every text it appears with.
std::multimap<int, std::string> MenuEntries() {
    std::multimap<int, std::string> entries;
    for (const MenuDef& menu : EditorMenus()) {
        for (const MenuItemDef& item : menu.items) {
            if (item.id != 0) entries.emplace(item.id, item.text);
        }
    }
    return entries;
}

TEST(EditorMenu, HoldsEveryCommandWithItsText) {
    const std::multimap<int, std::string> entries = MenuEntries();
    for (const CommandText& command : kCommands) {
        EXPECT_EQ(MenuText(command.id), command.text) << command.id;
    }
    // Nothing else, and no entry twice, except the drilling command, which
    // both data menus hold, the second time without the blank.
    EXPECT_EQ(entries.size(), std::size(kCommands) + 1);
    const auto drilling = entries.equal_range(32772);
    std::vector<std::string> texts;
    for (auto it = drilling.first; it != drilling.second; ++it) texts.push_back(it->second);
    EXPECT_EQ(texts, (std::vector<std::string>{"削孔状況 (&B)", "削孔状況(&B)"}));
}

TEST(EditorMenu, GroupsInOrderWithFileFirstAndHelpLast) {
    std::vector<std::string> titles;
    for (const MenuDef& menu : EditorMenus()) titles.push_back(menu.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "様式", "データ1", "データ2", "表示",
                                                "システム設定", "ﾍﾙﾌﾟ"}));
    const MenuDef& help = EditorMenus().back();
    ASSERT_EQ(help.items.size(), 2u);
    EXPECT_EQ(help.items[0].id, 57664);
    EXPECT_EQ(help.items[1].id, 1012);
}

// The access letter of a menu text, upper case; 0 when it has none.
char AccessLetter(std::string_view text) {
    const size_t amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
    const char c = text[amp + 1];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Within one menu a repeated access letter only moves the highlight. The
// editor's command table gives three such groups, which users know and which
// stay; every other letter is unique in its menu, in the editor and the
// section program alike.
TEST(EditorMenu, AccessLettersRepeatOnlyWhereTheCommandTableGivesThem) {
    const std::map<std::string, std::vector<int>> given = {
        {"データ1 W", {32771, 32813}},
        {"データ2 B", {32817, 32772}},
        {"データ2 H", {32816, 32805, 32812}},
    };
    std::map<std::string, std::vector<int>> repeated;
    for (std::span<const MenuDef> bar : {EditorMenus(), SectionMenus()}) {
        for (const MenuDef& menu : bar) {
            std::map<char, std::vector<int>> byLetter;
            for (const MenuItemDef& item : menu.items) {
                if (const char letter = AccessLetter(item.text)) byLetter[letter].push_back(item.id);
            }
            for (const auto& [letter, ids] : byLetter) {
                if (ids.size() > 1) repeated[std::string(menu.title) + " " + letter] = ids;
            }
        }
    }
    EXPECT_EQ(repeated, given);
}

TEST(EditorToolBar, ButtonsAndPageTips) {
    const std::vector<int> ids(EditorToolBar().begin(), EditorToolBar().end());
    EXPECT_EQ(ids, (std::vector<int>{57600, 57601, 57603, 0, 57607, 57664, 0, 4040, 4041}));
    EXPECT_EQ(CommandPrompt(4040), "前のページへ\n前頁");
    EXPECT_EQ(CommandPrompt(4041), "次のページへ\n次頁");
    EXPECT_EQ(CommandPrompt(57600), "");
}

TEST(EditorAccelerators, FileKeysReachTheirCommands) {
    std::map<std::string, int> keys;
    for (const AcceleratorDef& a : EditorAccelerators()) keys[a.keys] = a.id;
    EXPECT_EQ(keys["Ctrl+N"], 57600);
    EXPECT_EQ(keys["Ctrl+O"], 57601);
    EXPECT_EQ(keys["Ctrl+S"], 57603);
    EXPECT_EQ(keys["Ctrl+P"], 57607);
    EXPECT_EQ(keys.size(), 14u);
}

TEST(EditorStatusBar, FivePanesWithTheirTexts) {
    std::vector<std::string> texts;
    for (const int id : StatusBarPanes()) {
        texts.emplace_back(StringText(id == 0 ? kIdleMessageStringId : id));
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"PageUp(RollUp), PageDown(RollDown) または↑↓ｷｰで改ページ",
                                        "ｶﾅ", "CAP", "NUM", "SCRL"}));
}

TEST(EditorShellTexts, TitleProductAndTemplate) {
    EXPECT_EQ(MainWindowTitle(), "Kolvia柱状図");
    EXPECT_EQ(ProductLine(), "Kolvia Version1 R010");
    EXPECT_EQ(StringText(kAppTitleStringId), "Kolvia");
    EXPECT_EQ(StringText(kDocTemplateStringId),
              "Kolvial\n\nKolv\nKolvia1ﾌｧｲﾙ (*.kvw)\n.kvw\nKolvia.Document\nKolvia Document");
}

}  // namespace
