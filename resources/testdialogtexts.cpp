/*
 * Defines the wording of the casing, fracture band, free note, in-situ test, groundwater logging
 * and Lugeon dialogs as constant data. The structs are filled by position, so the strings must
 * keep the member order of the header: two swapped strings still compile but show under the wrong
 * label. The header must be included here, because its extern declarations give these const
 * objects external linkage.
 */
#include "resources/testdialogtexts.h"

// The last two strings are one sentence split over two lines.
const CasingTexts kCasingTexts = {"保孔管", "深度 m", "仕様", "無孔文字を", "図中に表示"};
const char* const kCasingHeaders[2] = {"深度 m", "仕様"};
const char* const kCasingKinds[5] = {"保孔管なし　 （無し）", "有孔区間　oo（有孔）",
                                     "無孔区間　　 （無孔）", "遮水区間　■（遮水）", "その他　"};

// "下線" stands twice for different members: first lineAtDepth, last lowerLine.
const FractureBandTexts kFractureBandTexts = {"破砕帯", "深度 上", "深度 下", "下線",
                                              "表示",   "破砕帯",  "上線",    "下線"};
const char* const kFractureBandHeaders[10] = {"上 m",   "_",    "表示", "下 m", "_",
                                              "表示", "破砕帯", "上線", "下線", "属性"};
const char* const kFractureZoneKinds[6] = {"角礫状",           "砂礫混じり粘土状", "粘土状",
                                           "シュードタキライト", "マイロナイト",     "カタクラサイト"};

const FreeNoteTexts kFreeNoteTexts = {
    "自由記事 柱状図下部に表示", "自由記事欄枠", "mm", "表示頁0 ：全頁に表示", "X Yは記事表示開始位置",
    "記事欄枠左上からの距離", "記事欄枠データが異常です.　"};
const char* const kFreeNoteHeaders[5] = {"表示頁", "X mm", ".", "Y mm", "記事"};

const InsituTestTexts kInsituTestTexts = {
    "原位置試験", "深度", "上 m", "下 m", "記事1", "名称", "記事2", "結果", "模様", "断面図用記号",
    "深度線", "深度欄", "記事欄", "表示", "表示位置", {"深度線の上", "深度線中心", "深度線の下"}};
const char* const kInsituTestHeaders[14] = {"上 m",  "_",     "_",     "a",    "下 m",
                                            "_",     "_",     "表示",  "記事1", "記事2",
                                            "図No.", "記号", "表示", "属性"};
const char* const kInsituPatterns[6] = {"0  （無し）", "1  ／", "2  ×", "3  ○", " ", ""};
const char* const kInsituSymbols[11] = {"○", "●", "◎", "▽", "▼", "◇", "◆", "□", "■", "△", "▲"};
// Same order as the positions member of kInsituTestTexts: above, centre, below.
const char* const kInsituPositionMarks[3] = {"上", "中", "下"};

const GwLogResultTexts kGwLogResultTexts = {
    "地下水検層 判定結果", "検層方法", {"自然水位法", "汲上げ法", "その他"}, "深度 上 m", "深度 下 m",
    "地下水検層結果", "削除", "測定データ"};
const char* const kGwLogResultHeaders[3] = {"深度 上", "深度 下", "結果"};
const char* const kGwLogResults[5] = {"流入検出", "上昇流状検出", "下降流状検出", "非検出", "その他"};
const char* const kTextDeleteButton = "削除";

const GwLogDataTexts kGwLogDataTexts = {
    "地下水検層 測定データ", "測定時間（nn,nn,・・・) min", "例1  5,10,15,…", "例2  1,2,3,… 　",
    "データ一覧リスト↓に記入", "グラフ目盛り X軸", "最小値", "最大値", "経過時間", "後文字",
    {"区切り：1=横線表示", "BG：計測前", "0：計測直後"}};
const char* const kGwLogDataHeaders[6] = {"深度", "区切り", " BG", " 0", "時間", " "};
// The captions preset1 and preset2 quote the first times of these lists, so change both together.
const char* const kGwLogTimePresets[2] = {"5,10,15,30,60,90,120,150,180",
                                          "1,2,3,4,5,6,7, 10,15,20,25,30,60"};
const char* const kGwLogScaleMins[5] = {"0.1", "1", "10", "100", "1000"};
const char* const kGwLogScaleMaxes[8] = {"10", "20", "50", "100", "200", "500", "1000", "2000"};
const char* const kGwLogTimeSuffixes[3] = {"分後", "min.", ""};

const LugeonPqTexts kLugeonPqTexts = {
    "ルジオン > PQデータ", "深度 上", "深度 下", "m", "限界圧力", "ルジオン値　", "Ｐ始点", "Ｑ始点",
    "行 挿入", "行 削除", "↑", "↓", "PQ 描画", "P", "0", "Q ｌ/min/m", "MPa"};
const char* const kLugeonPqHeaders[2] = {"P ", "Q "};

const LugeonTexts kLugeonTexts = {
    "ルジオン", "深度 上 m", "深度 下 m", "限界圧力MPa", "'以上' を付ける", "'（ ）' を付ける",
    "ルジオン値　", "P 始点", "Q 始点", "P目盛り(max)", "Q目盛り(max)", "PQデータ", "ルジオン直線",
    "始点座標=(Q，P) ", "終点座標=(ﾙｼﾞｵﾝ値，Pe)"};
// "以上" and "( )" appear twice: the first pair follows the limit pressure, the second the Lugeon
// value.
const char* const kLugeonHeaders[14] = {"上 m",  "下 m",  "限界",  "以上", "( )",
                                        "ﾙｼﾞｵﾝ", "以上",  "( )",   "P始点", "Q始点",
                                        "PMAX",  "QMAX",  "属性", "PQデータ"};
