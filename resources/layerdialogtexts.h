#pragma once
// Captions, labels, list headers and fixed list items of the dialogs of the
// layers, water levels, samples, rock properties and hole wall, in CP932 as
// the dialogs show them.

// --- Water level ---------------------------------------------------------------

struct WaterLevelTexts {
    const char* caption;
    const char* levelLabel;
    const char* metreUnit;
    const char* levelHint;  // negative below the ground surface
    const char* dateLabel;
    const char* dateHint;
    const char* noteLabel;
    const char* show;
    const char* positionGroup;
    const char* positions[3];  // radios 1071..1073
    const char* moveUp;
    const char* moveDown;
    const char* deleteButton;
};
extern const WaterLevelTexts kWaterLevelTexts;

// --- Samples -------------------------------------------------------------------

struct SampleTexts {
    const char* caption;
    const char* topLabel;
    const char* bottomLabel;
    const char* numberLabel;
    const char* methodLabel;
    const char* testsLabel;
    const char* undisturbed;  // radio 1059
    const char* disturbed;    // radio 1060
    const char* topLine;      // check 1044
    const char* bottomLine;   // check 1046
    const char* copyNValueDepths;
    const char* deleteButton;
};
extern const SampleTexts kSampleTexts;
extern const char* const kSampleHeaders[9];
// The sampling method codes offered in the method combo box, an empty one last.
extern const char* const kSampleMethods[6];

// --- Layer geology and colour ------------------------------------------------

struct GeologyColorTexts {
    const char* caption;
    const char* depthLabel;
    const char* nameLabel;
    const char* auxNameLabel;
    const char* colorLabel;
    const char* pattern1Label;
    const char* pattern2Label;
    const char* symbolLabel;
    const char* ratioLabel;
    const char* prefixLabel;
    const char* suffixLabel;
    const char* classLabel;
    const char* underline;
    const char* show;
    const char* splitTopsoil;         // check 1130, title item 49
    const char* alternationLines;     // check 1075, title item 50
    const char* mainNamesLabel;       // list 1023
    const char* specialNamesLabel;    // list 1041
    const char* mixtureWordsLabel;    // list 1044
    const char* qualityWordsLabel;    // list 1046
    const char* colorListLabel;       // list 1077
};
extern const GeologyColorTexts kGeologyColorTexts;
extern const char* const kGeologyColorHeaders[17];
// The characters offered before the auxiliary name, an empty one last.
extern const char* const kGeologyPrefixes[8];
// The texts offered after the auxiliary name.
extern const char* const kGeologySuffixes[4];
// The class override items: a blank one, then codes 0 to 3 and the two that
// combine the classes of both patterns.
extern const char* const kGeologyClassItems[7];
// The suffix word that marks an alternation of layers.
extern const char* const kTextAlternation;

// --- Rock and core properties --------------------------------------------------

struct RockPropertyTexts {
    const char* caption;
    const char* depthLabel;
    const char* textLabels[6];  // hardness, core shape, cracks, weathering, alteration, rock class
    const char* underline;
    const char* show;
    const char* bulkGroup;  // the underline of every row at once
    const char* automatic;
    const char* allOn;
    const char* allOff;
};
extern const RockPropertyTexts kRockPropertyTexts;
extern const char* const kRockPropertyHeaders[18];

// --- Hole-wall protection ------------------------------------------------------

struct HoleProtectTexts {
    const char* caption;
    const char* depthLabel;
    const char* diameterLabel;
    const char* kindLabel;
    const char* reasonLabel;
    const char* tubeLabel;
    const char* underline;
    const char* kindNote;  // the kind is shown as a symbol
};
extern const HoleProtectTexts kHoleProtectTexts;
extern const char* const kHoleProtectHeaders[12];

// --- Daily water levels --------------------------------------------------------

struct DailyWaterLevelTexts {
    const char* caption;
    const char* depthLabel;
    const char* dateLabel;
    const char* beforeLabel;
    const char* afterLabel;
    const char* noteLabel;
    const char* casingLabel;
    const char* yearLabel;
    const char* dashed;
    const char* notPrinted;  // the year and the note are not on the log
};
extern const DailyWaterLevelTexts kDailyWaterLevelTexts;
extern const char* const kDailyWaterLevelHeaders[8];
// The notes offered in the note combo box, an empty one last.
extern const char* const kDailyWaterLevelNotes[3];
