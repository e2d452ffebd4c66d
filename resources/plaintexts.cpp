/*
 * Defines the message-box texts as constant pointers to literals. The header has to be included
 * here: its extern declarations give these const objects external linkage, which they would
 * otherwise lack.
 */
#include "resources/plaintexts.h"

// Trailing blanks, full-width blanks and half-width kana are part of the texts.

const char* const kTextTooManyCsv = "too many csv";
const char* const kTextCantCreateFont = "Can't create font";
const char* const kTextBadPathName = "パス名が異常です";
const char* const kTextNoDrawingLength = "作図長さがありません";
const char* const kTextDepthPerPageLimit = "1ページの印刷深度は\n約 %d (m)です";
const char* const kTextSameDepth = "同じ深度があります";
const char* const kTextSameDepthLine = " %s m %s";
const char* const kTextSameData = "同じデータがあります";
// Rows 12 and 3 print as "12行目と 3行目"; %2d pads to two places so that the lines of a list align.
const char* const kTextSameRowsLine = "%2d行目と%2d行目 [%s]　%s";

const char* const kTextConfirmExit = "データが変更されましたが、終了してよいのですか? ";
const char* const kTextSaveWithSaveCommands =
    "「名前を付けて保存」または「上書き保存」で保存して下さい. ";
const char* const kTextScreenDrawingOff = "表示しません";
const char* const kTextScreenDrawingOn = "表示します";
const char* const kTextDisplayRowError = "err";
const char* const kTextBadNoteAreaHeight = "記事欄枠データが異常です.　";
const char* const kTextBadScale = "目盛りが異常です.";
const char* const kTextSameDisplayItem = "同じ 表示データ項目 があります";
const char* const kTextZeroLegendLines = "表示行数が0です(@0). 修正しますか? ";
const char* const kTextFullWidthHeading = "全角英数字";
const char* const kTextFullWidthFound = "が含まれています";
const char* const kTextFullWidthNone = "　無し";

const char* const kTextDistancePerPageLimit = "1ページの印刷距離は\n約 %d (m)です";
const char* const kTextSketchTooLong = "UnKnownErr:3000";
const char* const kTextDeviceInfoError = "デバイス情報読み込みエラー";
const char* const kTextSameDistance = "同じ距離があります";
// The precision counts bytes, not characters, so .80 lets through at most 40 full-width characters
// of the note.
const char* const kTextDeleteNoteQuestion = "(%d) %.80s 削除します";
const char* const kTextDeleteLayerQuestion = "(%d)No.%s %.40s … 削除します ";

const char* const kTextSameSamplingDepth = "同じ採取深度があります";
const char* const kTextSameSheetName = "同じ用紙名があります";
