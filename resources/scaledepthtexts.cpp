/*
 * Fills the dialog's labels by position, so their order must match ScaleDepthTexts, and defines
 * two separate messages for page depth.
 */
#include "resources/scaledepthtexts.h"

const ScaleDepthTexts kScaleDepthTexts = {
    "縮尺と表示深度",
    "横方向のの縮尺(&X)  1/?",
    "深度の縮尺(&Z)  1/?",
    "50～500",
    "深度データ部のみ縮尺有効",
    "用紙長さ",
    "1ページの最大深度",
    "m/頁",
    "自由記事欄",
    "印刷開始深度(&S)",
    "１ページの深度(&D) ",
    "改ページの重複深度(&O)",
};

const char* const kTextNoDrawLength = "作図長さがありません";
const char* const kTextDepthPerPageFits = "1ページの印刷深度は\n約 %d (m)です";
