#pragma once
// Texts that the programs show in message boxes without a string-table id.
// They live here, next to the string table, so that every text the user reads
// is in one place; each is CP932, as shown. A text with printf markers ("%d",
// "%s") is a format for StrPrintf (common/numtext.h), the markers named below.

// --- Shared by the programs ------------------------------------------------

// A CSV line too long for the field reader (only the first 2600 bytes are used).
extern const char* const kTextTooManyCsv;
// A drawing font could not be made; drawing goes on with the previous font.
extern const char* const kTextCantCreateFont;
// The drive or folder of the set-up dialog is not a usable path.
extern const char* const kTextBadPathName;
// The paper leaves no room for the drawing at this scale.
extern const char* const kTextNoDrawingLength;
// %d: the largest depth (m) that fits on one page.
extern const char* const kTextDepthPerPageLimit;
// Heading of the equal-depth warning of the data grids; the lines follow it.
extern const char* const kTextSameDepth;
// One line of the equal-depth warning: %s the depth, %s the line end.
extern const char* const kTextSameDepthLine;
// Heading of the equal-entry warnings (title notes, sketch layers, box names).
extern const char* const kTextSameData;
// One line of the equal-entry warnings: %2d the later row, %2d the earlier
// row, %s the repeated text, %s the line end.
extern const char* const kTextSameRowsLine;

// --- Kolv -------------------------------------------------------------------

// Closing the main window with unsaved changes (Yes, No, Cancel).
extern const char* const kTextConfirmExit;
// Shown after No to kTextConfirmExit.
extern const char* const kTextSaveWithSaveCommands;
// The two answers of the screen-drawing toggle of the View menu.
extern const char* const kTextScreenDrawingOff;
extern const char* const kTextScreenDrawingOn;
// A display item found beyond row 50 of the style while drawing the headings.
extern const char* const kTextDisplayRowError;
// The free-note area height of the free notes dialog is not a number.
extern const char* const kTextBadNoteAreaHeight;
// The P or Q scale of the Lugeon P-Q graph is not usable.
extern const char* const kTextBadScale;
// Heading of the duplicate report of the log style editor.
extern const char* const kTextSameDisplayItem;
// The legend notes dialog: the current record shows no lines (Yes, No).
extern const char* const kTextZeroLegendLines;
// The full-width check report: the opening word, then either kTextFullWidthFound
// and the lines of the hits, or kTextFullWidthNone.
extern const char* const kTextFullWidthHeading;
extern const char* const kTextFullWidthFound;
extern const char* const kTextFullWidthNone;

// --- Kolsek -----------------------------------------------------------------

// %d: the largest distance (m) that fits on one page.
extern const char* const kTextDistancePerPageLimit;
// The sketch part of a section file is longer than the 3000 lines kept.
extern const char* const kTextSketchTooLong;
// The printer reports no resolution.
extern const char* const kTextDeviceInfoError;
// Heading of the equal-distance warning of the log placement dialog; its
// lines are kTextSameDepthLine with the distance.
extern const char* const kTextSameDistance;
// Deleting a title note (Yes, No): %d the row, %.80s the note.
extern const char* const kTextDeleteNoteQuestion;
// Deleting a sketch layer (Yes, No): %d the row, %s the layer number, %.40s
// the outline.
extern const char* const kTextDeleteLayerQuestion;

// --- Kolmark ----------------------------------------------------------------

// Headings of the duplicate warnings of the jar data and sheet size dialogs.
extern const char* const kTextSameSamplingDepth;
extern const char* const kTextSameSheetName;
