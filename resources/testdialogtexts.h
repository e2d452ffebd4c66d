#pragma once
// Captions, labels, list headers and list items of the casing and fracture
// band dialogs, in CP932 as the dialogs show them.

// --- Casing ------------------------------------------------------------------

struct CasingTexts {
    const char* caption;
    const char* depthLabel;
    const char* kindLabel;
    const char* blindTextLine1;
    const char* blindTextLine2;
};
extern const CasingTexts kCasingTexts;
extern const char* const kCasingHeaders[2];
// The kinds offered in the list: the table keeps the part before the first
// full-width space.
extern const char* const kCasingKinds[5];

// --- Fracture bands ----------------------------------------------------------

struct FractureBandTexts {
    const char* caption;
    const char* topLabel;
    const char* bottomLabel;
    const char* lineAtDepth;
    const char* showDepth;
    const char* zoneLabel;
    const char* upperLine;
    const char* lowerLine;
};
extern const FractureBandTexts kFractureBandTexts;
extern const char* const kFractureBandHeaders[10];
// The six standard zone properties (kinds 1 to 6 in this order).
extern const char* const kFractureZoneKinds[6];

// --- Free notes --------------------------------------------------------------

struct FreeNoteTexts {
    const char* caption;
    const char* areaLabel;
    const char* areaUnit;
    const char* pageNote;
    const char* positionNote;
    const char* positionNote2;
    const char* badArea;  // the warning of an area height that is no number
};
extern const FreeNoteTexts kFreeNoteTexts;
extern const char* const kFreeNoteHeaders[5];
