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

// --- Legend notes ----------------------------------------------------------------

struct LegendNoteTexts {
    const char* caption;         // "事項欄 凡例記事"
    const char* rowLabelFormat;  // " %2d" (rows 1..9)
    const char* countRow;        // "表示行数"
    const char* standardButton;  // "標準の凡例"
    const char* standardLabel;   // the records it fills
    const char* helpButton;      // "凡例のヘルプ"
    const char* helpTitle;       // " 凡例の書式と例"
    const char* markerLabel;     // beside the marker of the current record
};
extern const LegendNoteTexts kLegendNoteTexts;

// --- Heading data ----------------------------------------------------------------

struct HeadingTexts {
    const char* caption;  // "見出し"
    const char* survey;   // "調査名"
    const char* twoLineSurvey;    // "調査名2行表示"
    const char* secondLineStart;  // "2行目の開始文字または文"
    const char* project;          // "事業工事名"
    const char* purpose;          // "目的"
    const char* site;             // "調査位置"
    const char* target;           // "対象"
    const char* client;           // "発注機関"
    const char* boring;           // "ボーリング名"
    const char* elevationKind;    // "標高種別"
    const char* collarElevation;  // "孔口標高m"
    const char* drilledLength;    // "総削孔長m"
    const char* geologyDepth;     // "地質深度m"
    const char* engineers;        // "技術者"
    const char* registration;     // "登録番号"
    const char* qualification;    // "資格名"
    const char* shown;            // "表示"
    const char* machines;         // "使用機種"
    const char* machineNames[4];  // "試錐機", "ハンマー", "エンジン", "ポンプ"
    const char* angle;            // "角度"
    const char* direction;        // "方位"
    const char* slope;            // "地盤勾配"
    const char* period;           // "調査期間"
    const char* start;            // "始"
    const char* end;              // "至"
    const char* year;             // "年"
    const char* month;            // "月"
    const char* day;              // "日"
    const char* latitude;         // "北緯"
    const char* longitude;        // "東経"
    const char* degrees;          // "度"
    const char* minutes;          // "分"
    const char* seconds;          // "秒"
    const char* meshCode;         // "メッシュコード"
    const char* meshReference;    // "参考"
    const char* contractor;       // "調査業者名"
    const char* telephone;        // "ＴEL"
    const char* memos[3];         // "メモ", "メモ2", "メモ3"
    const char* elevationOptions; // "標高オプション"
    const char* xmlVersion;       // "Xml version"
    const char* logKind;          // "Style"
};
extern const HeadingTexts kHeadingTexts;
extern const char* const kHeadingPurposes[20];
extern const char* const kHeadingTargets[23];
extern const char* const kPersonTitles1[4];
extern const char* const kPersonTitles2[5];
extern const char* const kPersonTitles3[3];
extern const char* const kPersonTitles4[2];
extern const char* const kEraNames[4];

struct ElevationOptionTexts {
    const char* caption;          // "標高オプション"
    const char* displayGroup;     // "標題部の孔口標高の表示"
    const char* displayModes[2];  // "少数以下2桁に整形", "文字列として表示"
    const char* roundingGroup;
    const char* roundingModes[2];  // "JIS規則B (四捨五入)", "JIS規則A (偶数丸め)"
    const char* roundingWidth;     // "丸めの幅:0.01 (小数以下2位)"
    const char* notes[4];
};
extern const ElevationOptionTexts kElevationOptionTexts;
