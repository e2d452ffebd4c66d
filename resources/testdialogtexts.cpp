#include "resources/testdialogtexts.h"

const CasingTexts kCasingTexts = {"保孔管", "深度 m", "仕様", "無孔文字を", "図中に表示"};
const char* const kCasingHeaders[2] = {"深度 m", "仕様"};
const char* const kCasingKinds[5] = {"保孔管なし　 （無し）", "有孔区間　oo（有孔）",
                                     "無孔区間　　 （無孔）", "遮水区間　■（遮水）", "その他　"};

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
