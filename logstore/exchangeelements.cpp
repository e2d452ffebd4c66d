/*
 * Builds the list of element names of the boring exchange XML, each with an integer code, and
 * answers lookups in it. The groups stand one after another in a single vector, and a map from
 * group id to index tells where each begins, so the elements of a group are found by stepping on
 * from its base. Some groups are templates whose placeholders must be filled with a class name
 * before an element name can be taken from them. The table is built on first use and does not
 * change afterwards.
 */
#include "logstore/exchangeelements.h"

#include <map>

namespace {

// Collects the entries in their final order. The bases are indexes, not pointers, because the
// vector moves its storage as it grows.
struct Builder {
    std::vector<XmlElementEntry> entries;
    std::map<int, int> bases;

    // The base is the index of a separator entry, so the first element of a group stands at base +
    // 1. Group 0 has its base at 0, ten class names at 1..10 and its end at 11, which puts the
    // base of group 1000 at 12. Adding an entry to a group moves the bases of the groups behind
    // it, so no index may be written down as a constant.
    void Base(int groupId) {
        bases[groupId] = static_cast<int>(entries.size());
        Raw("dmy", 0);
    }
    void Raw(std::string text, int code) { entries.push_back({std::move(text), code}); }
    // An element with a value.
    void Value(std::string_view name, int code) {
        std::string text = "<";
        text.append(name).append(">%s</").append(name).append(">");
        Raw(std::move(text), code);
    }
    // An opening tag, or a closing tag when the name starts with "/".
    void Tag(std::string_view name, int code) {
        std::string text = "<";
        text.append(name).append(">");
        Raw(std::move(text), code);
    }
    // The code -9 marks the end of a group's record; a closing tag listed through Tag keeps the
    // code it is given, such as 0.
    void End(std::string_view name) {
        std::string text = "</";
        text.append(name).append(">");
        Raw(std::move(text), -9);
    }
    // A record group laid out as most are: opening, value elements, end.
    struct Item {
        const char* name;
        int code;
    };
    // Lays out a group as separator, opening tag, items in the given order and end, so five items
    // take eight entries. An item whose name starts with "/" becomes a bare closing tag. Its
    // opening counterpart is written in the value form, which makes no difference to
    // XmlElementName: both forms give the name up to the first ">".
    void Record(int groupId, std::string_view name, int openCode,
                std::initializer_list<Item> items) {
        Base(groupId);
        Tag(name, openCode);
        for (const Item& item : items) {
            if (item.name[0] == '/') {
                Tag(item.name, item.code);
            } else {
                Value(item.name, item.code);
            }
        }
        End(name);
    }
};

// Fills the groups in the order they are to stand in. The ids need not ascend, since each group is
// found through its entry in the map.
std::vector<XmlElementEntry> Build(std::map<int, int>& bases) {
    Builder b;

    // Group 1: the property-class names; the code is the class's group id.
    b.Base(0);
    const Builder::Item classes[] = {
        {"硬軟区分", 1040},           {"ボーリングコアの形状区分", 1042},
        {"割れ目の状態区分", 1044},   {"風化の程度区分", 1046},
        {"熱水変質の程度区分", 1048}, {"岩級区分", 1050},
        {"コア形状区分", 1042},       {"割れ目区分", 1044},
        {"風化区分", 1046},           {"変質区分", 1048},
    };
    // These are plain texts without angle brackets, which XmlElementName returns whole. Codes
    // 1042, 1044, 1046 and 1048 occur twice, so two names of a class lead to one group id.
    for (const Builder::Item& c : classes) b.Raw(c.name, c.code);
    b.Raw("", -9);

    // Group 2: the header, title items by number. Several versions name one
    // item differently; every form stands here.
    b.Base(1000);
    // Names that share a code are alternatives for one item: 方位, 掘進方向 and 掘進方位 all have 25. Code 6
    // belongs both to the whole start date and to the start year alone, with month and day in 7
    // and 8; the end date uses 9 to 11 the same way. The registration number of a person has the
    // code of the name plus 60, as 16 and 76.
    const Builder::Item header[] = {
        {"事業工事名", 2},
        {"調査名", 1},
        {"ボーリング名", 5},
        {"経度_度", 54},
        {"経度_分", 55},
        {"経度_秒", 56},
        {"緯度_度", 51},
        {"緯度_分", 52},
        {"緯度_秒", 53},
        {"調査位置住所", 3},
        {"コード1次", 27},
        {"コード2次", 58},
        {"コード3次", 59},
        {"発注機関名称", 4},
        {"調査期間_開始年月日", 6},
        {"調査期間_終了年月日", 9},
        {"調査会社_名称", 39},
        {"調査会社_TEL", 40},
        {"調査会社_主任技師_氏名", 16},
        {"調査会社_主任技師_地質調査技士登録番号", 76},
        {"調査会社_現場代理人_氏名", 17},
        {"調査会社_現場代理人_地質調査技士登録番号", 77},
        {"調査会社_コア鑑定者_氏名", 18},
        {"調査会社_コア鑑定者_地質調査技士登録番号", 78},
        {"調査会社_ボーリング責任者_氏名", 19},
        {"調査会社_ボーリング責任者_地質調査技士登録番号", 79},
        {"孔口標高", 13},
        {"総削孔長", 37},
        {"柱状図様式", 57},
        {"角度", 24},
        {"方位", 25},
        {"地盤勾配", 26},
        {"試錐機_名称", 20},
        {"エンジン_名称", 22},
        {"ハンマー落下用具_コード", 21},
        {"ポンプ_名称", 23},
        {"調査会社_主任技師", 16},
        {"調査会社_現場代理人", 17},
        {"調査会社_コア鑑定者", 18},
        {"調査会社_ボーリング責任者", 19},
        {"総掘進長", 37},
        {"掘進角度", 24},
        {"掘進方向", 25},
        {"地質柱状図様式", 57},
        {"掘進方位", 25},
        {"ハンマ落下用具_コード", 21},
        {"調査期間_開始年", 6},
        {"調査期間_開始月", 7},
        {"調査期間_開始日", 8},
        {"調査期間_終了年", 9},
        {"調査期間_終了月", 10},
        {"調査期間_終了日", 11},
    };
    for (const Builder::Item& item : header) b.Value(item.name, item.code);
    const char* const headerKnown[] = {
        "標題情報",
        "調査基本情報",
        "調査目的",
        "調査対象",
        "ボーリング総数",
        "ボーリング連番",
        "/調査基本情報",
        "経度緯度情報",
        "取得方法コード",
        "取得方法説明",
        "読取精度コード",
        "測地系",
        "/経度緯度情報",
        "ローカル座標",
        "/ローカル座標",
        "調査位置",
        "/調査位置",
        "発注機関",
        "テクリスコード",
        "/発注機関",
        "調査期間",
        "/調査期間",
        "調査会社",
        "/調査会社",
        "ボーリング基本情報",
        "/ボーリング基本情報",
        "試錐機",
        "試錐機_能力",
        "試錐機_方法",
        "/試錐機",
        "エンジン",
        "エンジン_能力",
        "エンジン_単位",
        "/エンジン",
        "ハンマー落下用具",
        "ハンマー落下用具_名称",
        "/ハンマー落下用具",
        "N値記録用具",
        "N値記録用具_コード",
        "N値記録用具_名称",
        "/N値記録用具",
        "ポンプ",
        "ポンプ_能力",
        "ポンプ_単位",
        "/ポンプ",
        "港湾局指定コード",
        "櫓種類コード",
        "建設局",
        "都道府県",
        "港名",
        "調査者",
        "/港湾局指定コード",
    };
    // These names carry no item number. They are listed with code 0, closing tags included, so
    // that the group names them as known elements.
    for (const char* name : headerKnown) b.Tag(name, 0);
    b.End("標題情報");
    // Here -1 stands on the last entry of the group, whereas in most record groups below it stands
    // on the opening tag. The code has to be read together with the position.
    b.Raw("END", -1);

    // This group and 1030 open with code 0; the other record groups open with -1.
    b.Record(1001, "工学的地質区分名現場土質名", 0,
             {{"工学的地質区分名現場土質名_下端深度", 1},
              {"工学的地質区分名現場土質名_工学的地質区分名現場土質名", 2},
              {"工学的地質区分名現場土質名_工学的地質区分名現場土質名記号", 8},
              {"工学的地質区分名現場土質名_岩石群", 0},
              {"/工学的地質区分名現場土質名_岩石群", 0}});
    // An extra entry between the end of 1001 and the separator of 1002. Bases are taken from the
    // current size of the list, so it only shifts the later groups by one.
    b.Raw("", 0);
    b.Record(1002, "岩石土区分", -1,
             {{"岩石土区分_下端深度", 1},
              {"岩石土区分_岩石土名", 2},
              {"岩石土区分_岩石土記号", 8},
              {"岩石土区分_岩石群", 0},
              {"/岩石土区分_岩石群", 0}});
    // The layer groups 1001 to 1004 number their parts alike: 1 is the depth, 2 the name, 3 a
    // second name and 8 the symbol, where the group has them. Parts with code 0 are listed without
    // a number.
    b.Record(1003, "土質岩種区分", -1,
             {{"土質岩種区分_下端深度", 1},
              {"土質岩種区分_土質岩種区分1", 2},
              {"土質岩種区分_土質岩種記号1", 8},
              {"土質岩種区分_分類コード1", 0},
              {"土質岩種区分_土質岩種区分2", 3}});
    b.Record(1004, "地質区分", -1,
             {{"地質区分_深度", 1},
              {"地質区分_地質名称1", 2},
              {"地質区分_地質コード1", 0},
              {"地質区分_地質名称2", 3},
              {"地質区分_地質コード2", 0}});
    // Version 1.10 names the colour tone 色調_状態 and adds its code; later
    // versions have 色調_色調名 alone.
    b.Record(1005, "色調", -1,
             {{"色調_下端深度", 1}, {"色調_色調名", 2}, {"色調_状態", 2}, {"色調_コード", 0}});
    // Groups 1008 and 1009 have the same opening tag and the same codes. Only the names of the
    // intervals tell them apart, 0_100 here and 0_10 there, so the opening tag alone does not
    // decide between them.
    b.Record(1008, "標準貫入試験", -1,
             {{"標準貫入試験_開始深度", 1},
              {"標準貫入試験_0_100打撃回数", 2},
              {"標準貫入試験_0_100貫入量", 3},
              {"標準貫入試験_100_200打撃回数", 4},
              {"標準貫入試験_100_200貫入量", 5},
              {"標準貫入試験_200_300打撃回数", 6},
              {"標準貫入試験_200_300貫入量", 7},
              {"標準貫入試験_合計打撃回数", 8},
              {"標準貫入試験_合計貫入量", 9},
              {"標準貫入試験_備考", 0}});
    b.Record(1009, "標準貫入試験", -1,
             {{"標準貫入試験_開始深度", 1},
              {"標準貫入試験_0_10打撃回数", 2},
              {"標準貫入試験_0_10貫入量", 3},
              {"標準貫入試験_10_20打撃回数", 4},
              {"標準貫入試験_10_20貫入量", 5},
              {"標準貫入試験_20_30打撃回数", 6},
              {"標準貫入試験_20_30貫入量", 7},
              {"標準貫入試験_合計打撃回数", 8},
              {"標準貫入試験_合計貫入量", 9},
              {"標準貫入試験_備考", 0}});
    b.Record(1006, "観察記事", -1,
             {{"観察記事_上端深度", 1}, {"観察記事_下端深度", 2}, {"観察記事_記事", 4}});
    b.Record(1007, "観察記事枠線", -1, {{"観察記事枠線_下端深度", 1}});
    b.Record(1012, "相対密度稠度", -1,
             {{"相対密度稠度_下端深度", 1},
              {"相対密度_コード", 2},
              {"相対密度_状態", 0},
              {"相対稠度_コード", 3},
              {"相対稠度_状態", 0}});
    // Version 1.10 names a sample 採取試料 with the same parts; its closing
    // tag, which the group does not list, ends the record.
    b.Record(1013, "試料採取", -1,
             {{"試料採取_上端深度", 1},
              {"試料採取_下端深度", 2},
              {"試料採取_試料番号", 3},
              {"試料採取_採取方法コード", 4},
              {"試料採取_採取方法", 5},
              {"試料採取_試験名", 6},
              {"採取試料_上端深度", 1},
              {"採取試料_下端深度", 2},
              {"採取試料_試料番号", 3},
              {"採取試料_採取方法コード", 4},
              {"採取試料_採取方法", 5}});
    // The items begin with 地盤分類_, not with the name of the record, as those of 1012 do not either.
    // This is why Record takes full item names and does not put the record name in front.
    b.Record(1014, "地盤材料の工学的分類", -1,
             {{"地盤分類_下端深度", 1}, {"地盤分類_工学的分類記号", 2}});
    b.Record(1015, "孔内載荷試験", -1,
             {{"孔内載荷試験_試験深度", 1},
              {"孔内載荷試験_試験方法コード", 0},
              {"孔内載荷試験_試験方法", 0},
              {"孔内載荷試験_載荷パターン", 0},
              {"孔内載荷試験_初期圧", 0},
              {"孔内載荷試験_降伏圧", 0},
              {"孔内載荷試験_変形係数", 3}});
    b.Record(1016, "孔内水平載荷試験", -1,
             {{"孔内水平載荷試験_試験深度", 1},
              {"孔内水平載荷試験_試験方法コード", 0},
              {"孔内水平載荷試験_試験方法", 0},
              {"孔内水平載荷試験_載荷パターン", 0},
              {"孔内水平載荷試験_初期圧", 0},
              {"孔内水平載荷試験_降伏圧", 0},
              {"孔内水平載荷試験_変形係数", 3}});
    b.Record(1020, "その他原位置試験", -1,
             {{"その他原位置試験_試験名", 3},
              {"その他原位置試験_上端深度", 1},
              {"その他原位置試験_下端深度", 2},
              {"その他原位置試験_試験結果", 4}});
    // The geological age shares the group of the other tests: its base is the
    // end entry of 1020, not a separator.
    b.bases[1021] = static_cast<int>(b.entries.size()) - 1;
    // The base just set is the last index of the list, so this tag must be the very next entry to
    // stand at base + 1. An entry added in between would become the first element of 1021.
    b.Tag("地質時代", -1);
    b.Value("地質時代_上端深度", 1);
    b.Value("地質時代_下端深度", 2);
    b.Value("地質時代_時代名", 3);
    b.Value("地質時代_地質時代名", 3);
    b.End("地質時代");
    b.Record(1022, "地層岩体区分", -1,
             {{"地層岩体区分_上端深度", 1},
              {"地層岩体区分_下端深度", 2},
              {"地層岩体区分_地層岩体名", 3}});
    // This group and 1024 share their opening tag, but not all their codes: the remark 水位種別備考 is 3
    // here and 0 there, where 3 is the code of the kind.
    b.Record(1023, "孔内水位", -1,
             {{"孔内水位_測定年月日", 2},
              {"孔内水位_削孔状況コード", 0},
              {"孔内水位_削孔状況", 0},
              {"孔内水位_孔内水位", 1},
              {"孔内水位_水位種別備考", 3}});
    // Version 1.10 gives the date as year, month and day (slots 5 to 7), the
    // depth drilled at the reading, and the kind as a text (slot 4) instead of
    // a code. An element missing here would end the record early.
    b.Record(1024, "孔内水位", -1,
             {{"孔内水位_測定年月日", 2},
              {"孔内水位_測定年", 5},
              {"孔内水位_測定月", 6},
              {"孔内水位_測定日", 7},
              {"孔内水位_掘削深度", 0},
              {"孔内水位_掘削状況コード", 0},
              {"孔内水位_掘削状況", 0},
              {"孔内水位_孔内水位", 1},
              {"孔内水位_水位種別コード", 3},
              {"孔内水位_水位種別", 4},
              {"孔内水位_水位種別備考", 0}});
    b.Record(
        1025, "削孔工程", -1,
        {{"削孔工程_測定年月日", 2}, {"削孔工程_削孔深度", 1}, {"削孔工程_ケーシング下端深度", 0}});
    b.Record(1026, "掘削工程", -1,
             {{"掘削工程_測定年月日", 2},
              {"掘削工程_測定年", 5},
              {"掘削工程_測定月", 6},
              {"掘削工程_測定日", 7},
              {"掘削工程_掘進深度", 1},
              {"掘削工程_ケーシング下端深度", 0}});

    // Templates of the property classes: see FillXmlTemplate.
    b.Base(kXmlJudgeTableGroup);
    // In the value templates below, the placeholders stand for the class name, the value and the
    // class name in the closing tag. With one name "A" and an empty filler, the code entry becomes
    // "<A判定表_コード></判定表_コード>", from which XmlElementName takes "A判定表_コード"; what follows the first
    // ">" does not matter to it.
    b.Raw("<%s判定表>", -1);
    b.Raw("<%s判定表_コード>%s</%s判定表_コード>", 1);
    b.Raw("<%s判定表_記号>%s</%s判定表_記号>", 2);
    b.Raw("</%s判定表>", -9);
    b.Base(kXmlRockJudgeTableGroup);
    b.Raw("<%s判定表_判定>", -1);
    b.Raw("<%s判定表_コード>%s</%s判定表_コード>", 1);
    b.Raw("<%s判定表_記号>%s</%s判定表_記号>", 2);
    b.Raw("<%s判定表_判定>", -9);
    b.Base(kXmlClassDataGroup);
    b.Raw("<%s>", -1);
    b.Raw("<%s_下端深度>%s</%s区分_下端深度>", 1);
    // The opening tag has two placeholders, so both must be named: with named = 2 and the name "A"
    // the element is A_A, while named = 1 would leave the second part to the filler.
    b.Raw("<%s_%s>%s</%s_%s>", 2);
    b.Raw("</%s>", -9);

    b.Record(1051, "破砕度判定表_判定", -1, {{"破砕度判定表_コード", 1}, {"破砕度判定表_記号", 2}});
    b.Record(1052, "破砕度", -1,
             {{"破砕度_上端深度", 1}, {"破砕度_下端深度", 2}, {"破砕度_破砕度", 3}});
    b.Record(1027, "断層破砕帯区分", -1,
             {{"断層破砕帯区分_上端深度", 1},
              {"断層破砕帯区分_下端深度", 2},
              {"断層破砕帯区分_性状コード", 3}});
    b.Record(1028, "孔径孔壁保護", -1,
             {{"孔径孔壁保護_下端深度", 1},
              {"孔径孔壁保護_孔径", 2},
              {"孔径孔壁保護_孔壁保護コード", 3},
              {"孔径孔壁保護_孔壁保護方法", 0},
              {"孔径孔壁保護_孔壁保護実施理由", 4}});
    b.Record(1029, "コアチューブビット", -1,
             {{"コアチューブビット_下端深度", 1},
              {"コアチューブビット_コアチューブ名", 2},
              {"コアチューブビット_ビット名", 3}});
    // Two entries of the drilling speed and the core mass carry a sample value
    // where the others have "%s"; only their names count.
    b.Base(1030);
    b.Tag("削孔速度", 0);
    b.Raw("<削孔速度_下端深度>1.60</削孔速度_下端深度>", 1);
    b.Raw("<削孔速度_削孔速度>60</削孔速度_削孔速度>", 2);
    b.End("削孔速度");
    b.Record(1031, "掘進速度", -1, {{"掘進速度_下端深度", 1}, {"掘進速度_掘進速度", 2}});
    b.Record(1032, "給圧条件", -1, {{"給圧条件_下端深度", 1}, {"給圧条件_給圧", 2}});
    b.Record(1033, "回転数", -1, {{"回転数_下端深度", 1}, {"回転数_回転数", 2}});
    b.Record(1034, "送水条件", -1,
             {{"送水条件_下端深度", 1},
              {"送水条件_送水圧", 2},
              {"送水条件_送水量", 3},
              {"送水条件_排水量", 4},
              {"送水条件_送水種類コード", 5},
              {"送水条件_送水種類", 0}});
    b.Record(1035, "コア採取率", -1, {{"コア採取率_下端深度", 1}, {"コア採取率_採取率", 2}});
    b.Record(1036, "最大コア長", -1, {{"最大コア長_下端深度", 1}, {"最大コア長_コア長", 2}});
    b.Record(1037, "RQD", -1, {{"RQD_下端深度", 1}, {"RQD_RQD", 2}});
    b.Base(1038);
    b.Tag("コア質量", -1);
    b.Raw("<コア質量_下端深度>3.00</コア質量_下端深度>", 1);
    b.Raw("<コア質量_コア質量>12.4</コア質量_コア質量>", 2);
    b.End("コア質量");
    // The codes follow neither the order of the elements nor another group: 試験番号 is 10 here and 3
    // in 1011. A code has a meaning only within its group.
    b.Record(1010, "ルジオン試験", -1,
             {{"ルジオン試験_試験番号", 10},
              {"ルジオン試験_上端深度", 1},
              {"ルジオン試験_下端深度", 2},
              {"ルジオン試験_圧力管理方法コード", 0},
              {"ルジオン試験_圧力管理方法", 0},
              {"ルジオン試験_損失水頭補正値_注水管", 0},
              {"ルジオン試験_損失水頭補正値_パッカー", 0},
              {"ルジオン試験_圧力最大スケール", 7},
              {"ルジオン試験_注入量最大スケール", 8},
              {"ルジオン試験_圧力開始点", 5},
              {"ルジオン試験_注入量開始点", 6},
              {"ルジオン試験_ルジオン値区分", 9},
              {"ルジオン試験_ルジオン値", 4},
              {"ルジオン試験_限界圧力", 3}});
    b.Record(1011, "ルジオン試験詳細データ", -1,
             {{"ルジオン試験詳細データ_試験番号", 3},
              {"ルジオン試験詳細データ_注入圧力", 1},
              {"ルジオン試験詳細データ_有効圧力", 1},
              {"ルジオン試験詳細データ_注入量", 2}});
    b.Record(1053, "保孔管", -1,
             {{"保孔管_下端深度", 1}, {"保孔管_種別コード", 2}, {"保孔管_備考", 0}});
    b.Record(1054, "計測機器", -1,
             {{"計測機器_上端深度", 1},
              {"計測機器_下端深度", 2},
              {"計測機器_機器種別", 3},
              {"計測機器_備考", 0}});
    b.Record(1055, "トレーサーによる地下水流動層検層", -1,
             {{"トレーサーによる地下水流動層検層_測定時間", 1}});
    b.Record(1056, "トレーサーによる地下水流動層検層詳細データ", -1,
             {{"トレーサーによる地下水流動層検層詳細データ_検層番号", 0},
              {"トレーサーによる地下水流動層検層詳細データ_測定深度", 1},
              {"トレーサーによる地下水流動層検層詳細データ_比抵抗値", 2}});
    b.Record(1057, "トレーサーによる地下水流動層検層判定結果", -1,
             {{"トレーサーによる地下水流動層検層判定結果_上端深度", 1},
              {"トレーサーによる地下水流動層検層判定結果_下端深度", 2},
              {"トレーサーによる地下水流動層検層判定結果_地下水流動層検層結果", 3}});
    // Only the lower depth has a number here, and it is 1. In the other groups that list both an
    // upper and a lower depth, the lower one is 2.
    b.Record(
        1058, "備考", -1,
        {{"備考_タイトル", 0}, {"備考_上端深度", 0}, {"備考_下端深度", 1}, {"備考_備考内容", 2}});

    bases = std::move(b.bases);
    // The vector is a member of a local object, so a plain return would copy it; the move hands
    // its storage over.
    return std::move(b.entries);
}

struct Table {
    std::map<int, int> bases;
    std::vector<XmlElementEntry> entries;
    Table() { entries = Build(bases); }
};

// The static is constructed at the first call and only once, even if several threads arrive
// together. It lives until the program ends, so references to its entries stay valid.
const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

const std::vector<XmlElementEntry>& XmlElementTable() { return TheTable().entries; }

// An unknown id gives -1, and so does 0, although group 0 has a base. Test the result before
// stepping on: -1 + 1 would be index 0, the separator of the first group.
int XmlGroupBase(int groupId) {
    const auto& bases = TheTable().bases;
    const auto it = bases.find(groupId);
    return it == bases.end() || groupId == 0 ? -1 : it->second;
}

// "<A>%s</A>" gives "A", and "</A>" gives "/A", which keeps closing tags distinct from opening
// ones. A text without "<" comes back whole, so a separator gives "dmy".
std::string XmlElementName(std::string_view text) {
    const size_t open = text.find('<');
    if (open == std::string_view::npos) return std::string(text);
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) return std::string(text.substr(open + 1));
    return std::string(text.substr(open + 1, close - open - 1));
}

// Replaces each "%s" from left to right, the first `named` of them by the name and the rest by the
// filler. With named = 0 the name is not used, and a text without placeholders comes back
// unchanged.
std::string FillXmlTemplate(std::string_view text, std::string_view name, int named,
                            std::string_view filler) {
    std::string out;
    int filled = 0;
    size_t from = 0;
    for (;;) {
        const size_t p = text.find("%s", from);
        if (p == std::string_view::npos) break;
        out.append(text.substr(from, p - from));
        out.append(filled < named ? name : filler);
        ++filled;
        // The search goes on in the template, not in the result, so a "%s" given as filler is
        // copied and stays a placeholder for a later pass.
        from = p + 2;
    }
    out.append(text.substr(from));
    return out;
}
