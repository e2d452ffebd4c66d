#pragma once
// Captions, labels, list headers and fixed list items of the dialogs of the
// descriptive columns (observation notes, drilling conditions, the depth-range
// classes, material class and core mass, relative density and consistency,
// the blank column), in CP932 as the dialogs show them.

// --- Blank column ------------------------------------------------------------

struct BlankColumnTexts {
    const char* caption;
    const char* depthLabel;
    const char* remarkLabel;
    const char* underline;
    const char* itemNameLabel;  // beside the disabled item-name edit
};
extern const BlankColumnTexts kBlankColumnTexts;
extern const char* const kBlankColumnHeaders[3];

// --- Relative density and consistency ----------------------------------------

struct RelDensityTexts {
    const char* caption;
    const char* depthLabel;
    const char* metreUnit;
    const char* densityLabel;
    const char* consistencyLabel;
    const char* hint[3];
};
extern const RelDensityTexts kRelDensityTexts;
extern const char* const kRelDensityHeaders[3];

// --- Depth-range classes -------------------------------------------------------

// What differs between the four tables of the range-class dialog.
struct RangeClassModeTexts {
    const char* caption;
    const char* classLabel;   // control 1081
    const char* classHeader;  // list column 3
};
// Modes 0..3: geological age, rock body, fracture degree, instruments.
extern const RangeClassModeTexts kRangeClassModes[4];
struct RangeClassTexts {
    const char* topLabel;
    const char* bottomLabel;
    const char* copyBottom[3];  // the three lines of the next-top option
};
extern const RangeClassTexts kRangeClassTexts;
extern const char* const kRangeClassHeaders[2];  // the two depth columns

// --- Material class and core mass --------------------------------------------

struct MaterialClassModeTexts {
    const char* caption;
    const char* valueLabel;   // control 1081
    const char* valueHeader;  // list column 2
};
// Mode 0 the engineering classification, mode 1 the core mass.
extern const MaterialClassModeTexts kMaterialClassModes[2];
struct MaterialClassTexts {
    const char* depthHeader;
    const char* depthLabel;
    const char* copyLayerDepths;
};
extern const MaterialClassTexts kMaterialClassTexts;

// --- Observation notes ---------------------------------------------------------

struct ObservationNoteTexts {
    const char* caption;
    const char* topLabel;
    const char* bottomLabel;
    const char* noteLabel;
    const char* underline;
    const char* phraseLabel;
    const char* fullWidthCheck;
    const char* depthHint;
    // The report of the full-width check.
    const char* reportHead;     // the opening word
    const char* reportFound;    // after the opening word at the first hit
    const char* reportLine;     // %s top, %s bottom, %s the note (at most 30 bytes)
    const char* reportMore;     // the fourth hit
    const char* reportNone;     // no hit
};
extern const ObservationNoteTexts kObservationNoteTexts;
extern const char* const kObservationNoteHeaders[5];

// --- Drilling conditions -------------------------------------------------------

struct DrillingTexts {
    const char* caption;
    const char* labels[9];  // depth, date, speed, feed, rotation, water pressure, supplied, drained, water
    const char* units[8];   // of the first eight
    const char* underline;      // the label of every underline check but one
    const char* underlineLast;  // check 1075
    const char* bulkGroup;
    const char* autoButton;
    const char* allOnButton;
    const char* allOffButton;
    const char* allRows;
    const char* bulkSetting;
};
extern const DrillingTexts kDrillingTexts;
extern const char* const kDrillingHeaders[18];
