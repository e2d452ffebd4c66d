#pragma once
// Texts of the soil-name and pattern editor, CP932.

struct SoilPatternTexts {
    const char* caption;
    const char* soilColumns[6];     // name, symbol, density, consistency, line no., bitmap no.
    const char* patternColumns[5];  // number, colour, default colour, short text, example
    const char* nameLabel;
    const char* symbolLabel;
    const char* linePatternLabel;
    const char* bitmapPatternLabel;
    const char* density;
    const char* consistency;
    const char* insert;
    const char* overwrite;
    const char* editRow;
    const char* deleteRow;
    const char* moveUp;
    const char* moveDown;
    const char* apply;
    const char* patternOverwrite;
    const char* chooseColor;
    const char* defaultColor;
    const char* allDefaultColors;
    const char* lineKind;
    const char* bitmapKind;
    const char* lineNote;
    const char* bitmapNote;
    const char* useModes[4];
    const char* allBlack;
    const char* penWidth;
    const char* mixture;
    const char* colorBitmaps;
    const char* monoBitmaps;
    const char* optionsGroup;
    const char* masterLabel;
    const char* patternNumberLabel;
    const char* colorLabel;
};
extern const SoilPatternTexts kSoilPatternTexts;
