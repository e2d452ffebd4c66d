#pragma once
// Texts of the phrase master editor's window, CP932.

struct PhraseMasterTexts {
    const char* caption;
    const char* masterGroup;
    const char* radios[26];  // in category order 1..26
    const char* save;
    const char* insertRow;
    const char* deleteRow;
    const char* moveUp;
    const char* moveDown;
    const char* fullWidthCheck;
    const char* note1518;  // categories 15 and 18: text after a blank is for the lists only
    const char* note26;    // category 26: the entry dialogs show column 2 only
};
extern const PhraseMasterTexts kPhraseMasterTexts;
