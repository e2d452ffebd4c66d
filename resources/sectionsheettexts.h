#pragma once
// Texts of the section program's layout sheet and font dialog. Every text is CP932.

// The font dialog (template 147): its rows in order, each with the slot it edits.
struct SectionFontRowText {
    const char* button;
    const char* use;
    int slot;
};
struct SectionFontTexts {
    const char* caption;  // "フォント"
    SectionFontRowText rows[7];
};
extern const SectionFontTexts kSectionFontTexts;

// The layout sheet "断面図様式" and its two pages (templates 2001 and 2002).
struct SectionLayoutSheetTexts {
    const char* caption;
    const char* page1;
    const char* page2;
    const char* standard;        // "標準の設定"
    const char* colorExample;    // "カラー表示例"
    const char* monoDashed;      // "白黒破線グリッド"
    const char* colorButton;     // "色"
    const char* widthUnit;       // "太さ単位 : ピクセル"
    const char* positionNote;    // what the two position groups act on
};
extern const SectionLayoutSheetTexts kSectionLayoutSheetTexts;
