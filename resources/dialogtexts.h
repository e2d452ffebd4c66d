#pragma once
// Captions, labels and list headers of the data-entry grid dialogs, in CP932,
// as the dialogs show them. Texts that end up in the tables (the label
// position words of the core recovery rows) are here too, so that the grid
// models and the windows take them from one place.

// --- Shared by the grid dialogs ---------------------------------------------

// The key word of messages 907 and 908.
extern const char* const kTextDepthWord;
extern const char* const kTextAddRowButton;        // "データ追加"
extern const char* const kTextOverwriteButton;     // "上書き"
extern const char* const kTextDeleteRowButton;     // "行削除"
extern const char* const kTextOkButton;            // "OK"
extern const char* const kTextCancelButton;        // half-width katakana "cancel"
extern const char* const kTextGraphPolyline;       // label of the graph-break check
extern const char* const kTextNoJoinPrevious;      // "前深度と結ばない"
extern const char* const kTextAutoDepthStepGroup;  // "深度自動増分"
extern const char* const kTextStepNone;            // "なし"

// --- Core recovery -----------------------------------------------------------

struct CoreRecoveryTexts {
    const char* caption;
    const char* depthLabel;
    const char* autoDepth;
    const char* rateLabel;
    const char* graphGroup;
    const char* plotAtDepth;
    const char* valuePlaceGroup;
    const char* allAtRightEdge;
    const char* perRowGroup;
    const char* positionAbove;
    const char* positionBeside;
    const char* positionBelow;
};
extern const CoreRecoveryTexts kCoreRecoveryTexts;
extern const char* const kCoreRecoveryHeaders[4];
// Field 3 of a core recovery row: "0 上", "1 横", "2 下" for positions 0..2.
extern const char* const kCoreRecoveryPositionWords[3];

// --- Core length and RQD -----------------------------------------------------

struct CoreRqdTexts {
    const char* caption;
    const char* depthLabel;
    const char* autoDepth;
    const char* lengthLabel;
    const char* plotAtDepth;
    const char* rqdLabel;
    const char* lineBackTop;
    const char* lineBackBottom;
    const char* showValue;
    const char* valuePlaceGroup;
    const char* placeAuto;
    const char* placeFixed;
    const char* lengthNote;
    const char* lengthNoteLeft;
    const char* rqdNote;
    const char* rqdNoteCentre;
};
extern const CoreRqdTexts kCoreRqdTexts;
extern const char* const kCoreRqdHeaders[7];

// --- N value -----------------------------------------------------------------

struct NValueTexts {
    const char* caption;
    const char* depthLabel;
    const char* metreUnit;
    const char* blows10;
    const char* blows20;
    const char* blows30;
    const char* nLabel;
    const char* nUnit;
    const char* remarkLabel;
    const char* kindGroup;
    const char* kind300;
    const char* kind100;
    const char* step1;
    const char* step075;
    const char* step05;
    const char* selfWeightLabel;
    const char* refusalLabel;
    const char* fillButton;
    const char* fillHeading1;
    const char* fillHeading2;
    const char* sheetNote;
    const char* exceptionFont;
    const char* shallowerThan;
    const char* exceptionFontUse1;
    const char* exceptionFontUse2;
};
extern const NValueTexts kNValueTexts;
extern const char* const kNValueHeaders[7];

// --- Mini-ram sounding -------------------------------------------------------

struct MiniRamTexts {
    const char* caption;
    const char* depthLabel;
    const char* ndLabel;
    const char* step02;
    const char* graphGroup;
    const char* dataLabel;
    const char* graphHide;
    const char* graphShow;
};
extern const MiniRamTexts kMiniRamTexts;
extern const char* const kMiniRamHeaders[4];

// --- Water level (model) -----------------------------------------------------

extern const char* const kWaterLevelHeaders[6];
// The standard notes offered in the note combo box.
extern const char* const kWaterLevelNotes[4];

// --- Phrase master editor (model) -------------------------------------------

extern const char* const kPhraseMasterHeaders[2];
// Status text after a successful save.
extern const char* const kTextSaved;
