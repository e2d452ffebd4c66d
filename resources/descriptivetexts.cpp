/*
 * Holds the wording of the descriptive-column dialogs as constant tables. Including the header
 * gives these const objects external linkage; without its extern declarations they would be local
 * to this source and the dialogs would not link. The structs are filled by position, so two
 * swapped strings still compile and simply show in the wrong place.
 */
#include "resources/descriptivetexts.h"

const BlankColumnTexts kBlankColumnTexts = {"空欄 （孔内水位欄の左） に記載する事項", "深度 m",
                                            "記事", "下線", "項目名"};
const char* const kBlankColumnHeaders[3] = {"m", "記事", "下線"};

const RelDensityTexts kRelDensityTexts = {
    "相対密度 相対稠度",
    "深度",
    "m",
    "相対密度",
    "相対稠度",
    {"密度稠度を土質地\n質名と Ｎ値から自\n動計算する場合は\nこの画面の入力は\n不要です.",
     "そして表示事項の\n相対密度(計算値)\n相対稠度(計算値)", "を選択して下さい."}};
const char* const kRelDensityHeaders[3] = {"深度 m", "相対密度", "相対稠度"};

// Indexed by dialog mode, so the row order is fixed. The third text heads the list column after
// the two in kRangeClassHeaders.
const RangeClassModeTexts kRangeClassModes[4] = {
    {"地質時代区分", "地質時代", "地質時代"},
    {"地層岩体区分", "地層岩体区分", "地層岩体"},
    {"破砕度", "破砕度", "破砕度"},
    {"計測機器", "計測機器", "計測機器"},
};
const RangeClassTexts kRangeClassTexts = {
    "深度 上 m", "深度 下 m", {"データ追加時に", "深度下 を次の", "深度上 にコピー"}};
const char* const kRangeClassHeaders[2] = {"上 m", "下 m"};

const MaterialClassModeTexts kMaterialClassModes[2] = {
    {"地盤材料の工学的分類", "工学的分類", "分類"},
    {"コア質量", "コア質量", "質量"},
};
const MaterialClassTexts kMaterialClassTexts = {"m", "深度 m", "地質深度コピー"};

// The report line takes three strings, not numbers: "1.20", "3.40" and a note give "( 1.20m -
// 3.40m ) note". Its last %s has no precision, so the caller must cut the note to length.
const ObservationNoteTexts kObservationNoteTexts = {
    "観察記事",          "深度 上 m",        "深度 下 m", "記事",  "下線", "短文",
    "全角英数字検査",    "深度はリスト内ダブルクリックで編集可",
    "全角英数字",        "が含まれています", "( %sm - %sm ) %s  ", "  - -", "　無し"};
const char* const kObservationNoteHeaders[5] = {"上 m", "下 m", "記事", "下線", "."};

const DrillingTexts kDrillingTexts = {
    "削孔状況",
    {"深度", "月日", "削孔速度", "給圧", "回転数", "送水圧", "送水量", "排水量", "削孔水"},
    {"m", "m/d", "cm/h", "MPa", "rpm", "MPa", "L/min", "L/min"},
    "下線　",
    "下線",
    "下線",
    "自動 ",
    "あり",
    "なし",
    "全データ",
    "一括設定"};
// A "_" column follows each of the eight values after the depth, so label i of kDrillingTexts (1
// to 8) heads column 2i - 1: label 8, the drilling water, is column 15.
const char* const kDrillingHeaders[18] = {"m",      "月/日", "_", "速度",   "_", "給圧",
                                          "_",      "回転数", "_", "送水圧", "_", "送水量",
                                          "_",      "排水量", "_", "削孔水", "_", "属性"};
