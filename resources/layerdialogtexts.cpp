/*
 * Holds the constant wording of the layer, water-level, sample, rock-property and hole-wall
 * dialogs. Struct tables carry the labels, and separate arrays carry list headers and combo-box
 * items. Header arrays follow the column order of their lists, which can differ from the label
 * order, so the two must not be indexed alike.
 */
#include "resources/layerdialogtexts.h"

// The hint gives the sign rule: a level 1.5 m below ground is entered as -1.50.
const WaterLevelTexts kWaterLevelTexts = {
    "孔内水位", "水位", "m",    "水位：地中は -x.xxm",
    "月日",     "月/日", "記事", "表示",
    "表示位置", {"標準", "深度の左上", "▽の左下"},
    "↑",       "↓",    "削除"};

const SampleTexts kSampleTexts = {"試料",   "上 m",   "下 m",   "試料番号", "採取方法",
                                  "室内試験", "乱さない", "乱した", "深度上",   "深度下",
                                  "N値深度コピー", "削除"};
const char* const kSampleHeaders[9] = {"上 m", "下 m", "試料番号", "採取方法", "乱した",
                                       "室内試験", "-", "-", "属性"};
const char* const kSampleMethods[6] = {"T", "D", "-", "F", "A", ""};

const GeologyColorTexts kGeologyColorTexts = {
    "地質/色調", "深度 m",  "地質名",   "補助名", "色調",     "ﾊﾟﾀｰﾝ1", "ﾊﾟﾀｰﾝ2",
    "記号",      "%",       "前文字",   "後文字", "密度稠度例外計算",   "下線",   "表示",
    "常に表土分割", "互層 縦線表示", "土質・岩石名", "表土・盛土類", "混じり",
    "質",        "色調"};
const char* const kGeologyColorHeaders[17] = {
    "m", "", "地質名", "", "補助名", "", "色調", "", "ﾊﾟﾀｰﾝ1",
    "",  "ﾊﾟﾀｰﾝ2", "", "記号", "%", "前", "後", "属性"};
// Half-width and full-width forms are separate items with different bytes, so a comparison must
// not treat them as equal.
const char* const kGeologyPrefixes[8] = {"･", "/", "(", "・", "／", "（", "と ", ""};
const char* const kGeologySuffixes[4] = {"互層", "の互層", ")", "）"};
// The code is the item's first character, not its index: the blank item comes first, so code 2
// stands at index 3.
const char* const kGeologyClassItems[7] = {"",           "0　表示しない", "1　密度",
                                           "2　稠度",     "3　密度稠度",   "H　補助名の特性",
                                           ". 　も使用"};
// Equals the first suffix and is contained in the second, so a substring search finds both but an
// exact comparison only the first.
const char* const kTextAlternation = "互層";

const RockPropertyTexts kRockPropertyTexts = {
    "性状", "深度 m", {"硬軟", "コア形状", "割れ目", "風化", "変質", "岩級区分"},
    "下線", "表示",   "下線 (全行一括)", "自動 ", "あり", "なし"};
// Text label i of kRockPropertyTexts (0 to 5) heads column 5 + 2i, in places shortened: label 2,
// the cracks, is column 9.
const char* const kRockPropertyHeaders[18] = {"m",    "_", " ",    "",  "",    "硬軟",
                                              "_",    "コア", "_",  "割れ目", "_", "風化",
                                              "_",    "変質", "_",  "岩級", "_",   "属性"};

const HoleProtectTexts kHoleProtectTexts = {
    "孔壁保護 > 孔径 保護方法 理由 コアチューブビット",
    "深度 m", "孔径 ㎜", "種類(孔壁保護方法)", "実施理由", "コアチューブビット", "下線　",
    "* 種類は記号表示"};
// The two blank headers at 7 and 8 break the alternation with "_", so the bit column is 9, not 7.
const char* const kHoleProtectHeaders[12] = {"m", "孔径", "_", "種類(保護方法)", "_", "実施理由",
                                             "_", "",     "",  "チｭ-ブビｯト",    "_", "属性"};

const DailyWaterLevelTexts kDailyWaterLevelTexts = {
    "作業日毎の孔内水位", "深度 m", "月日", "作業前 水位 m", "作業後 水位 m", "記事",
    "ケ-シング 下端 m",   "年",    "破線", "年と記事は柱状図に表示されません"};
const char* const kDailyWaterLevelHeaders[8] = {"m",         "月日", "作業前", "作業後",
                                                "記事",      "ケ-シング", "年", "…"};
const char* const kDailyWaterLevelNotes[3] = {"認められず", "無し", ""};
