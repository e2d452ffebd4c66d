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

// --- In-situ tests -----------------------------------------------------------

struct InsituTestTexts {
    const char* caption;
    const char* depthLabel;
    const char* topUnit;
    const char* bottomUnit;
    const char* note1Label;
    const char* note1Role;
    const char* note2Label;
    const char* note2Role;
    const char* patternLabel;
    const char* symbolLabel;
    const char* depthLineGroup;
    const char* inDepthColumn;
    const char* inNoteColumn;
    const char* showBottom;
    const char* positionGroup;
    const char* positions[3];
};
extern const InsituTestTexts kInsituTestTexts;
extern const char* const kInsituTestHeaders[14];
// The pattern list: number and sign, then a blank item and an empty one.
extern const char* const kInsituPatterns[6];
// The symbols offered for cross-sections.
extern const char* const kInsituSymbols[11];
// The marks of the label positions 0, 1, 2 as the list shows them.
extern const char* const kInsituPositionMarks[3];

// --- Groundwater logging result ----------------------------------------------

struct GwLogResultTexts {
    const char* caption;
    const char* methodGroup;
    const char* methods[3];
    const char* topLabel;
    const char* bottomLabel;
    const char* resultLabel;
    const char* deleteButton;
    const char* dataButton;
};
extern const GwLogResultTexts kGwLogResultTexts;
extern const char* const kGwLogResultHeaders[3];
// The judgements offered in the result list.
extern const char* const kGwLogResults[5];

// The shorter caption of the delete button that some dialogs have.
extern const char* const kTextDeleteButton;

// --- Groundwater logging data ------------------------------------------------

struct GwLogDataTexts {
    const char* caption;
    const char* timesLabel;
    const char* preset1;
    const char* preset2;
    const char* applyTimes;
    const char* scaleLabel;
    const char* scaleMinLabel;
    const char* scaleMaxLabel;
    const char* suffixLabel1;
    const char* suffixLabel2;
    const char* legend[3];
};
extern const GwLogDataTexts kGwLogDataTexts;
// Depth, separator, the readings before and right after, the first time,
// then the header of the other reading columns.
extern const char* const kGwLogDataHeaders[6];
// The times the two preset buttons write.
extern const char* const kGwLogTimePresets[2];
extern const char* const kGwLogScaleMins[5];
extern const char* const kGwLogScaleMaxes[8];
extern const char* const kGwLogTimeSuffixes[3];

// --- Lugeon P-Q data ---------------------------------------------------------

struct LugeonPqTexts {
    const char* caption;
    const char* topLabel;
    const char* bottomLabel;
    const char* metre;
    const char* limitPressure;
    const char* lugeonValue;
    const char* startP;
    const char* startQ;
    const char* insertRow;
    const char* deleteRow;
    const char* up;
    const char* down;
    const char* draw;
    const char* pAxis;
    const char* origin;
    const char* qAxis;
    const char* pUnit;  // not shown
};
extern const LugeonPqTexts kLugeonPqTexts;
extern const char* const kLugeonPqHeaders[2];

// --- Lugeon test -------------------------------------------------------------

struct LugeonTexts {
    const char* caption;
    const char* topLabel;
    const char* bottomLabel;
    const char* limitPressure;
    const char* orMore;
    const char* bracket;
    const char* lugeonValue;
    const char* startP;
    const char* startQ;
    const char* pMax;
    const char* qMax;
    const char* pqData;
    const char* lineGroup;
    const char* lineStart;
    const char* lineEnd;
};
extern const LugeonTexts kLugeonTexts;
extern const char* const kLugeonHeaders[14];
