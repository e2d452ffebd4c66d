#pragma once
// Captions, labels and presets of the layout, heading and style dialogs, in
// CP932, as the dialogs show them.

// --- Page footer ---------------------------------------------------------------

struct PageFooterTexts {
    const char* caption;          // "ページフッタ"
    const char* prefixLabel;      // "前文字"
    const char* firstPageLabel;   // "頁(開始頁)"
    const char* suffixLabel;      // "後文字"
    const char* previewLabel;
    const char* verticalGroup;
    const char* fromPaperTop;     // "用紙上端から"
    const char* belowLog;         // "柱状図下端から"
    const char* horizontalGroup;
    const char* fromPaperLeft;    // "用紙左端から"
    const char* paperCentre;      // "用紙左右中央"
    const char* sameAsContractor; // "業者名と同じ位置"
    const char* arrowButton;      // "←"
    const char* standardButton;   // "標準の設定"
    const char* millimetres;      // "mm"
    const char* halfWidthLabel;
};
extern const PageFooterTexts kPageFooterTexts;
extern const char* const kPageFooterPrefixes[3];  // "   <無し>", "-", "("
extern const char* const kPageFooterSuffixes[3];  // "", "-", ")"

// --- Full-width check ------------------------------------------------------------

struct FullWidthCheckTexts {
    const char* caption;      // "全角英数字の有無"
    const char* checkedLine1;
    const char* checkedLine2;
    const char* checkedLine3;
    const char* checkButton;  // "検査"
};
extern const FullWidthCheckTexts kFullWidthCheckTexts;

// --- Title block layout --------------------------------------------------------

struct TitleLayoutTexts {
    const char* caption;         // "標題欄の配置,書式　標題部と事項欄の位置"
    const char* formatGroup;
    const char* itemNameOffset;  // "標題項目名"
    const char* fromFrameLeft;   // "枠左端から"
    const char* blankOffset;     // "空白部"
    const char* dataOffset;      // "データ"
    const char* nameAlignment;   // "文字配置"
    const char* dataAlignment;
    const char* frameNamesA;     // "標題項目名A 文字配置"
    const char* frameData;       // "データの配置"
    const char* frameNamesB;     // "標題項目名B 文字配置"
    const char* underlineGroup;  // "アンダーライン"
    const char* underlineModes[5];
    const char* fixedWidth;      // "固定幅 ㎜"
    const char* bandsGroup;
    const char* bandNames[5];    // "標題上部", "空白部", "標題枠部", "空白部", "事項欄項目部"
    const char* formatExample1;  // "書式例 1"
    const char* formatExample2;
    const char* layoutExample1;  // "配置例 1"
    const char* layoutExample2;
    const char* optionButton;    // "オプション"
    const char* defaultsWhat;    // "書式、配置など" (message 1204)
};
extern const TitleLayoutTexts kTitleLayoutTexts;
extern const char* const kTitleUpperAlignments[4];
extern const char* const kTitleFrameAlignments[4];
extern const char* const kTitleFrameBAlignments[5];

// --- Fonts -----------------------------------------------------------------------

struct FontSetTexts {
    const char* caption;           // "フォント"
    const char* slotButtons[8];    // "　標題部" .. " 図中"
    const char* slotUses[8];       // what each slot is used for
    const char* standard1;         // "標準例 1"
    const char* standard2;         // "標準例 2"
    const char* mincho;            // "明朝"
    const char* gothic;            // "ゴシック"
    const char* swatch;            // "■"
};
extern const FontSetTexts kFontSetTexts;

// --- Log style editor ------------------------------------------------------------

struct LogStyleTexts {
    const char* caption;  // "柱状図様式 表示事項の選択､文字配置などの様式"
    const char* titleLabel;      // "柱状図タイトル"
    const char* paperWidth;      // "用 紙 幅"
    const char* areaWidth;       // "標題部幅"
    const char* widthTotal;      // "表示幅合計"
    const char* distribute;      // "自動配分"
    const char* open;            // "開く"
    const char* save;            // "保存"
    const char* openExample;     // "→ 開く"
    const char* option;          // "オプション"
    const char* legendNotes;     // "凡例記事"
    const char* insert[4];       // "←1" .. "←4"
    const char* up;              // "↑"
    const char* down;            // "↓"
    const char* add;             // "追加 ↓"
    const char* overwrite;       // "上書き ↓"
    const char* deleteRow;       // "行削除 ↓"
    const char* groupCount;      // "G.n"
    const char* itemWord;        // "表示項目" (908)
    const char* itemNumberWord;  // "表示項目データNo. " (907)
    const char* noDataWord;      // "表示項目データ" (912)
    const char* exampleWord;     // "様式例ファイル" (912)
    const char* initialWhat;     // message 1204's subject
    const char* openFilter;
    const char* saveFilter;
};
extern const LogStyleTexts kLogStyleTexts;
extern const char* const kLogStyleHeaders[21];
extern const int kLogStyleWidths[21];
extern const char* const kLogStyleTitles[6];
extern const char* const kAlignmentPresets[11];
extern const char* const kPlacementPresets[18];
