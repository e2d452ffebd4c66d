#pragma once
// The section program's menu 128, tool bar 128 and fixed shell texts, as data.
// Its windows build their menu bar and tool bar from these tables, so a text
// or an id is changed here and nowhere else. Every text is CP932.

#include <span>
#include <string_view>

#include "resources/menus.h"

// Commands of the section program that its code refers to by name (the file,
// view and about commands share the editor's ids in cmd::).
namespace sekcmd {
constexpr int kLogFiles = 32771;
constexpr int kScale = 32772;
constexpr int kPatternOptions = 32773;
constexpr int kFonts = 32774;
constexpr int kHelpList = 32778;
constexpr int kLayoutSheet = 32779;
constexpr int kTitleNotes = 32780;
constexpr int kKeyOptions = 32781;
constexpr int kLayerSketch = 32785;
constexpr int kPointSketch = 32786;
constexpr int kSetup = 32787;
constexpr int kMoveLeft = 32789;
constexpr int kMoveRight = 32790;
constexpr int kMoveUp = 32791;
constexpr int kMoveDown = 32792;
constexpr int kPreviousPage = 32795;
constexpr int kNextPage = 32796;
}  // namespace sekcmd

// The menus of the section window's menu bar, left to right. The ﾌｧｲﾙ menu
// holds one entry 57616 where the recent files are listed.
std::span<const MenuDef> SectionMenus();

// The menu text of `id` in the section program's menus; empty when none holds it.
std::string_view SectionMenuText(int id);

// Tool bar 128, left to right; 0 is a separator.
std::span<const int> SectionToolBar();

// The string-table text of a command that has one (its status-bar prompt and,
// after a "\n" when there is one, its tool tip); empty for any other command.
std::string_view SectionCommandPrompt(int id);

std::string_view SectionWindowTitle();     // "Kolvia断面図 v1", also the message boxes' title
std::string_view SectionProductLine();     // the about box's product line
std::string_view SectionUntitledName();    // "無題"
std::string_view SectionOpenFilter();      // the open dialog's filter, "|"-separated
std::string_view SectionSaveFilter();      // the save dialog's filter

// The log placement dialog (template 145).
struct PlacementDialogTexts {
    const char* caption;
    const char* distance;
    const char* file;
    const char* no;
    const char* surveyName;
    const char* waterMark;
    const char* waterLevel;
    const char* elevationKind;
    const char* elevation;
    const char* depth;
    const char* version;
    const char* layoutGroup;  // "配置"
    const char* frameGroup;   // "枠順"
    const char* flagPos;
    const char* flagReversed;
    const char* samplePos;
    const char* insituPos;
    const char* detailItems;
    const char* rulerTitle;
    const char* splitTopsoil;
    const char* alternationLines;
    const char* openButton;
    const char* detailButton;
    const char* openLogFilter;  // the open button's file filter, "|"-separated
};
extern const PlacementDialogTexts kPlacementTexts;

// The scale and page-range dialog (template 134).
struct ScaleDialogTexts {
    const char* caption;
    const char* scaleGroup;
    const char* distanceScale;
    const char* depthScale;
    const char* paperHeight;  // "縦"
    const char* paperWidth;   // "横"
    const char* rulerGroup;
    const char* rulerFrom;
    const char* rulerTo;
    const char* rulerStep;
    const char* rangeGroup;
    const char* topElevation;
    const char* depthPerPage;
    const char* bottomElevation;
    const char* depthOverlap;
    const char* pageStart;
    const char* distancePerPage;
    const char* distanceOverlap;
    // What the print takes of the figure: the pages across and down, and
    // where the first column starts.
    const char* notePages;
    const char* noteBands;
    const char* noteLeftEnd;
    const char* standardButton;
};
extern const ScaleDialogTexts kScaleTexts;

// The help list (template 148).
struct SectionHelpTexts {
    const char* caption;
    const char* openButton;
};
extern const SectionHelpTexts kSectionHelpTexts;

// The title-notes editor (template 135).
struct TitleNoteDialogTexts {
    const char* caption;
    const char* text;
    const char* font;
    const char* currentNo;
    const char* add;
    const char* addHint;
    const char* position;
    const char* positionHint;
    const char* refresh;
    const char* up;
    const char* down;
    const char* remove;
};
extern const TitleNoteDialogTexts kTitleNoteTexts;

// The pattern options (template 169), set-up (183) and paper defaults (153).
struct SectionOptionTexts {
    const char* patternCaption;
    const char* sourceGroup;
    const char* sources[4];
    const char* colourGroup;
    const char* colours[2];
    const char* lineWidth;
    const char* lineGroup;
    const char* mixMarks;
    const char* soilMaster;
    const char* found;  // the mark shown when the editor's pattern bitmaps are found
    const char* standard;
    const char* setupCaption;
    const char* setupPlace;
    const char* folder;
    const char* paperCaption;
    const char* sizeGroup;
    const char* sizes[2];
    const char* orientationGroup;
    const char* orientations[2];
    const char* applyAtStart;
};
extern const SectionOptionTexts kSectionOptionTexts;
