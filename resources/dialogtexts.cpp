/*
 * Supplies the constant wording of the data-entry grids, from shared button captions to one text
 * table and one header array per dialog. The header must be included here, since its extern
 * declarations give the const objects the external linkage the other sources need. Each struct is
 * filled in member order, so a new member needs its string at the same position.
 */
#include "resources/dialogtexts.h"

const char* const kTextDepthWord = "深度";
const char* const kTextAddRowButton = "データ追加";
const char* const kTextOverwriteButton = "上書き";
const char* const kTextDeleteRowButton = "行削除";
const char* const kTextOkButton = "OK";
const char* const kTextCancelButton = "ｷｬﾝｾﾙ";
const char* const kTextGraphPolyline = "グラフ折れ線";
const char* const kTextNoJoinPrevious = "前深度と結ばない";
const char* const kTextAutoDepthStepGroup = "深度自動増分";
const char* const kTextStepNone = "なし";

// Some texts end in a full-width blank, which belongs to the string and counts in a comparison.
const CoreRecoveryTexts kCoreRecoveryTexts = {
    "コア > 採取率",      "深度 m",         "1m自動増分　",       "採取率 %",     "グラフ",
    "深度位置にプロット", "数値の表示位置", "すべてグラフ内右端", "データ毎指定", "記号の斜め上",
    "記号の横",           "記号の斜め下",
};
const char* const kCoreRecoveryHeaders[4] = {"m", "採取率%", "位置", "属性"};
// The leading digit equals the array index, 0 to 2. These words are stored in the rows, so
// changing one also changes table data, not just a label.
const char* const kCoreRecoveryPositionWords[3] = {"0 上", "1 横", "2 下"};

// The last four strings form two pairs, a name and its place: the maximum length at the left edge,
// the RQD in the centre.
const CoreRqdTexts kCoreRqdTexts = {
    "コア > 最大長 RQD",
    "深度 m",
    "１m自動増分",
    "最大長 cm",
    "深度位置にプロット",
    "ＲＱＤ%",
    "0に戻る上線　　",
    "0に戻る下線　　",
    "値表示 ?",
    "数値の表示位置",
    "自動",
    "グラフ内固定",
    "最大長 :",
    "左端",
    "RQD :",
    "中央",
};
const char* const kCoreRqdHeaders[7] = {"m", "最大長", "RQD", "上線", "下線", "表示", "属性"};

// Several captions are split over two members because they take two lines, such as the fill
// heading and the last two strings on the exception font; translate or reword such a pair
// together.
const NValueTexts kNValueTexts = {
    "Ｎ値",
    "深度",
    "m",
    "10",
    "20",
    "30",
    "Ｎ値",
    " 回/cm",
    "備考",
    "Ｎ値種別",
    "300mm",
    "100mm",
    "1m",
    "0.75m",
    "0.5m",
    "0回以下の時",
    "分母が0の時",
    "記入",
    "備考欄全行",
    "自動編集",
    "N値は柱状図では 回/mmに換算表示",
    "例外フォント",
    "以浅",
    "「柱状図2」ﾌｫﾝﾄ",
    "を使用する深度",
};
const char* const kNValueHeaders[7] = {"m", "N値", "10cm", "20cm", "30cm", "備考", "ｸﾞﾗﾌ"};

const MiniRamTexts kMiniRamTexts = {
    "その他試験 （ミニラム）",
    "深度.m",
    "Nd値",
    "0.2m",
    "グラフ描画",
    "データ",
    "表示しない",
    "表示する",
};
const char* const kMiniRamHeaders[4] = {"m", "Nd値", "", "ｸﾞﾗﾌ"};

// Columns 1 and 3 carry the same header, so a column must be identified by its index, not by its
// text.
const char* const kWaterLevelHeaders[6] = {"m", "表示", "月日", "表示", "記事", "配置"};
const char* const kWaterLevelNotes[4] = {"認められず", "無し", "無水掘", "洗浄回復"};

const char* const kPhraseMasterHeaders[2] = {" 短文", " 番号 記号"};
const char* const kTextSaved = "保存しました";
