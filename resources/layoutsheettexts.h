#pragma once
// Texts of the layout property sheet, CP932, as its pages show them.

// One radio group or check of a page: its frame title (may be empty) and the
// texts of its buttons in value order.
struct LayoutChoiceTexts {
    const char* title;
    const char* buttons[3];
};

struct LayoutSheetTexts {
    const char* caption;        // "システム設定 > 柱状図様式"
    const char* pageTitles[3];  // the three tabs
    const char* standard;       // "標準の設定"
    // Page 1
    const char* rulerGroup;     // "標尺目盛り"
    const char* symbolGroup;    // "地質名区分名"
    const char* drillingGroup;  // "削孔状況"
    const char* lugeonPrefix;   // "Pe = "
    const char* lugeonUnit;     // "単位 MPa"
    const char* bracketLabels[4];
    const char* rowGroupLabel;  // "N値 ルジオン 削孔状況等"
    const char* gwLogLabel;     // "地下水検層"
    const char* methodLabel;    // "方法"
    const char* rowLabel;       // "行"
    const char* standardGrid;   // "標準グリッド"
    const char* fineGrid;       // "細密グリッド"
    // Page 2
    const char* frameLabel;     // "外枠"
    const char* widthLabel;     // "太さ"
    const char* ruledLabel;     // "罫線 下線"
    const char* nGridGroup;     // "N値 ルジオン"
    const char* coreGridGroup;  // "コア 原位置試験 地下水検層"
    const char* standardPart;   // "標準部分"
    const char* finePart;       // "細密部分(0.1m間隔)"
    const char* dashLabel;      // "実線部"
    const char* gapLabel;       // "空白部"
    const char* plotLabels[8];  // N, core recovery, core length, RQD, Lugeon, PQ up, PQ down, logging
    const char* areaGroup;      // "領域線"
    const char* areaX;          // "X軸"
    const char* areaY;          // "Y軸"
    const char* colorButton;    // "色"
    const char* colorExample;   // "カラー 例"
    const char* monoExample;    // "白黒 例"
    const char* solidNote;      // the note on gaps and colour
    // Page 3
    const char* topMargin;      // "トップ"
    const char* leftMargin;     // "レフト"
    const char* millimetres;    // "mm"
    const char* marginGroup;    // "マージン"
    const char* contractorName; // "調査業者名"
    const char* contractorTel;  // "TEL"
    const char* contractorNote; // "見出し画面で初期表示されます"
};
extern const LayoutSheetTexts kLayoutSheetTexts;

// Page 1's radio groups and check, in the order of LayoutChoices().
extern const LayoutChoiceTexts kLayoutPage1Choices[12];
// Page 2's line style of the logging plot and the colour mode.
extern const LayoutChoiceTexts kLayoutPage2Choices[2];
// The lists of the bracket kinds: limit pressure (3 items), the others (5).
extern const char* const kLimitPressureBrackets[3];
extern const char* const kValueBrackets[5];
