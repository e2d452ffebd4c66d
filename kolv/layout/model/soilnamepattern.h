#pragma once
// The soil-name and pattern editor without a window: the soil-name grid with
// its entry fields, the pattern table grid with its colour fields, the bitmap
// file lists, the five pattern options and the two previews. The window
// (kolv/layout/soilnamepatterndlg.h) mirrors the lists and the FormState into
// widgets and forwards every click here; the tests call the same handlers.
//
// List rows are counted from 0. Texts are CP932.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "listgrid/gridcontrols.h"
#include "logstore/soilnamemaster.h"

class MessageSink;

namespace soilid {
inline constexpr int kSoilList = 1087;
inline constexpr int kName = 1018;
inline constexpr int kSymbol = 1117;
inline constexpr int kLinePattern = 1019;
inline constexpr int kBitmapPattern = 1020;
inline constexpr int kDensity = 1053;
inline constexpr int kConsistency = 1054;
inline constexpr int kInsert = 1165;
inline constexpr int kOverwrite = 1162;
inline constexpr int kEditRow = 1166;
inline constexpr int kDelete = 1161;
inline constexpr int kMoveUp = 1171;
inline constexpr int kMoveDown = 1172;

inline constexpr int kPatternList = 1044;
inline constexpr int kPatternNumber = 1024;
inline constexpr int kColor = 1021;
inline constexpr int kDefaultColor = 1022;  // hidden
inline constexpr int kApply = 1157;
inline constexpr int kPatternOverwrite = 1163;
inline constexpr int kChooseColor = 1156;
inline constexpr int kUseDefaultColor = 1182;
inline constexpr int kAllDefaultColors = 1183;
inline constexpr int kColorBitmaps = 1023;
inline constexpr int kMonoBitmaps = 1038;
inline constexpr int kLineKind = 1078;
inline constexpr int kBitmapKind = 1079;
inline constexpr int kLineKindSmall = 1083;
inline constexpr int kBitmapKindSmall = 1084;
inline constexpr int kLineNote = 1081;
inline constexpr int kBitmapNote = 1082;
inline constexpr int kEntryPreview = 1009;
inline constexpr int kPatternPreview = 1010;

inline constexpr int kColorFolder = 1050;
inline constexpr int kMonoFolder = 1052;
inline constexpr int kMasterPath = 1104;
inline constexpr int kUseModeFirst = 1071;  // 1071..1074: PatternUseMode 0..3
inline constexpr int kAllBlack = 1056;
inline constexpr int kPenWidth = 1173;
inline constexpr int kMixture = 1046;
inline constexpr int kColorBitmapsRadio = 1121;
inline constexpr int kMonoBitmapsRadio = 1122;
}  // namespace soilid

// The settings the view hands in and takes back on OK.
struct SoilNamePatternOptions {
    int useMode = 0;        // PatternUseMode 0..3
    int allBlack = 0;       // PatternAllBlack
    int penWidthIndex = 0;  // PatternPenWidthIndex 0..2
    int mixture = 0;        // PatternMixtureOption
    int monochrome = 0;     // BitmapBlackWhite: 1 the black-and-white bitmaps
    std::string colorFolder;  // PatternBitmapFolder, CP932
    std::string monoFolder;   // the same with "01" appended
};

// What a preview frame shows; the window draws it.
struct PatternPreview {
    bool shown = false;
    long number = -1;        // nothing drawn below 0
    std::uint32_t color = 0;  // 0x00BBGGRR
    bool bitmap = false;     // the file below, else the line pattern of `number`
    std::filesystem::path file;
};

class SoilNamePatternEditor {
public:
    static constexpr int kMaxNames = 256;
    // The drawing readers keep this many pattern colours.
    static constexpr int kMaxPatternRows = 110;

    SoilNamePatternEditor(std::filesystem::path masterPath, std::filesystem::path patternTablePath,
                          SoilNamePatternOptions options, MessageSink& sink);

    // Reads both files and the bitmap folders and sets the controls up.
    void Open();

    // A button, check or radio of the dialog by id.
    void OnControlClicked(int id);
    // A click on a row of one of the two grids (-1: none).
    void OnSoilRowClicked(int row);
    void OnPatternRowClicked(int row);
    // A pick in the colour or black-and-white bitmap list.
    void OnBitmapListSelected(int listId, int index);
    void OnLinePatternKillFocus() { ProposeBitmapNumber(); }
    // The colour dialog closed with OK on `color` (0x00BBGGRR).
    void OnColorChosen(std::uint32_t color);
    // The colour the colour dialog opens on: the colour edit's value.
    std::uint32_t CurrentColor() const;

    // OK: writes the modified files; false (the dialog stays open, the edits
    // and their modified flags kept) when one cannot be written.
    bool OnOK();
    // Cancel: true when the dialog may close.
    bool OnCancel();

    // The options as the controls hold them (for the view after OK).
    SoilNamePatternOptions Options() const;

    ListControl& SoilList() { return soil_; }
    const ListControl& SoilList() const { return soil_; }
    ListControl& PatternList() { return patterns_; }
    const ListControl& PatternList() const { return patterns_; }
    FormState& Form() { return form_; }
    const FormState& Form() const { return form_; }
    int PenWidthIndex() const { return penWidthIndex_; }
    void SetPenWidthIndex(int index) { penWidthIndex_ = index; }
    int Kind() const { return kind_; }
    bool SoilNamesModified() const { return soilModified_; }
    bool PatternTableModified() const { return patternModified_; }
    const PatternPreview& Preview(int frameId) const;

    // The rows as they would be written.
    std::vector<SoilNameRow> SoilRows() const;
    std::vector<PatternTableRow> PatternRows() const;

private:
    void SetKind(int kind);
    void EnableFolders();
    void FillBitmapList(int listId, const std::string& folder);
    bool ValidateEntry();
    bool RefuseAt(int messageId, int focusId);
    SoilNameRow EntryRow() const;
    void InsertSoilRow(int row, const SoilNameRow& entry);
    void SetSoilRow(int row, const SoilNameRow& entry);
    void ClearEntry();
    void InsertEntry();
    void OverwriteEntry();
    void EditSelectedRow();
    void DeleteSelectedRow();
    void MoveSelectedRow(int delta);
    void PreviewSoilRow(int row);
    void ProposeBitmapNumber();
    void OverwritePatternRow();
    void UseDefaultColor();
    void UseAllDefaultColors();
    void ApplyPatternNumber();
    // The colour of the pattern table row with this number, black when none.
    std::uint32_t TableColorOf(long number) const;
    std::filesystem::path ColorBitmapPath(long number) const;
    void ShowPreview(int frameId, const std::string& numberText, std::uint32_t color);
    bool SaveSoilNameMaster();
    bool SavePatternTable();

    std::filesystem::path masterPath_;
    std::filesystem::path patternTablePath_;
    SoilNamePatternOptions initial_;
    MessageSink& sink_;
    ListControl soil_;
    ListControl patterns_;
    FormState form_;
    int penWidthIndex_ = 0;
    int kind_ = 0;  // 0 line patterns, 1 bitmaps
    bool soilModified_ = false;
    bool patternModified_ = false;
    PatternPreview entryPreview_;
    PatternPreview patternPreview_;
};

// The last character of a name that makes it a mixture word ("り") or a
// quality word ("質"), and the pattern numbers each may carry.
bool IsMixtureWord(const std::string& name);
bool IsQualityWord(const std::string& name);
