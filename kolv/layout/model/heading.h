#pragma once
// The heading data of a log (survey, site, client, boring, dates, persons,
// machines, coordinates, contractor, memos) as its dialog edits them: the
// title items each control shows, the person list of the person master, the
// reference mesh code and the checks of the collar elevation.

#include <array>
#include <string>

#include "logstore/logtables.h"

struct SystemSettings;

namespace headingid {
inline constexpr int kDeepestDepth = 1063;
inline constexpr int kPersons = 1016;       // list of Man.mst
inline constexpr int kMachines = 1027;      // list of Sks.mst
inline constexpr int kClient = 1019;        // combo of Hat.mst
inline constexpr int kElevationKind = 1051; // combo of Hyk.mst
inline constexpr int kPurpose = 1176;
inline constexpr int kTarget = 1177;
inline constexpr int kStartEra = 1011;
inline constexpr int kEndEra = 1012;
inline constexpr int kPersonTitle1 = 1017;
inline constexpr int kPersonTitle2 = 1018;
inline constexpr int kPersonTitle3 = 1031;
inline constexpr int kPersonTitle4 = 1032;
inline constexpr int kCollarElevation = 1050;
inline constexpr int kSecondLineStart = 1138;
inline constexpr int kQualification = 1131;
inline constexpr int kQualificationShown = 1044;
inline constexpr int kMeshCode = 1035;
inline constexpr int kMeshReference = 1033;
inline constexpr int kElevationDisplay = 1128;   // hidden, item 38
inline constexpr int kElevationRounding = 1129;  // hidden, item 36
inline constexpr int kTwoLineSurvey = 1182;
inline constexpr int kElevationOptions = 1184;
inline constexpr int kXmlVersion = 1082;
inline constexpr int kLogKind = 1132;
}  // namespace headingid

// One edited control: its id, the title item it holds and its length limit
// in characters (0: none).
struct HeadingField {
    int ctrlId;
    int item;
    int limit;
};

// Every control of the dialog that edits a title item, in the order the
// view copies them.
inline constexpr auto kHeadingFields = std::to_array<HeadingField>({
    {1000, 1, 240}, {1138, 48, 0}, {1002, 2, 0}, {1176, 74, 0}, {1001, 3, 0},
    {1177, 75, 0}, {1019, 4, 0}, {1004, 5, 32}, {1011, 34, 8}, {1006, 6, 8},
    {1007, 7, 4}, {1008, 8, 4}, {1012, 35, 8}, {1009, 9, 8}, {1010, 10, 4},
    {1013, 11, 4}, {1050, 13, 10}, {1051, 12, 0}, {1128, 38, 0}, {1129, 36, 0},
    {1061, 37, 0}, {1052, 24, 6}, {1053, 25, 6}, {1054, 26, 6}, {1017, 41, 0},
    {1018, 42, 0}, {1031, 43, 0}, {1032, 44, 0}, {1003, 16, 0}, {1005, 17, 0},
    {1014, 18, 0}, {1015, 19, 0}, {1020, 76, 0}, {1036, 77, 0}, {1037, 78, 0},
    {1038, 79, 0}, {1062, 20, 0}, {1021, 21, 0}, {1022, 22, 0}, {1026, 23, 0},
    {1035, 27, 11}, {1034, 28, 16}, {1056, 51, 4}, {1023, 52, 4}, {1024, 53, 8},
    {1025, 54, 4}, {1028, 55, 4}, {1030, 56, 8}, {1055, 33, 32}, {1059, 29, 0},
    {1060, 30, 0}, {1057, 39, 80}, {1058, 40, 0}, {1131, 103, 0},
});

// The person edits 1..4 with their registration-number edits, and the machine edits.
inline constexpr std::array<int, 4> kPersonEdits = {1003, 1005, 1014, 1015};
inline constexpr std::array<int, 4> kRegistrationEdits = {1020, 1036, 1037, 1038};
inline constexpr std::array<int, 4> kMachineEdits = {1062, 1021, 1022, 1026};
// The latitude (degrees, minutes, seconds) and longitude edits.
inline constexpr std::array<int, 6> kCoordinateEdits = {1056, 1023, 1024, 1025, 1028, 1030};

// The dialog's copy of the heading items, indexed by title item number.
struct HeadingData {
    std::array<std::string, 121> items;
    std::string deepestDepth;  // "%.2f", shown only
    std::string xmlVersion;    // item 102, shown only
    std::string logKind;       // item 60, shown only
    // Whether the user clicked the qualification check (1044): only then
    // does an empty qualification mean "hide it".
    bool qualificationChosen = false;

    // The view's opening: an empty contractor name (39) or telephone (40)
    // takes the settings' value in the log itself first, so it stays even
    // when the dialog is cancelled.
    static HeadingData FromLog(LogTables& tables, const SystemSettings& settings,
                               double deepestDepth);
    // OK: every edited item back (not 102 and 60); a qualification (103)
    // the user emptied with its check becomes the word that hides it, while
    // one left untouched stays as it was, empty included (the sheet then
    // shows the labels).
    void ToLog(LogTables& tables) const;
};

// A line of the person list: the name, a comma, a run of blanks that lines
// the numbers up (26 less the name's length in CP932 bytes, at least 4, none
// for a name longer than 26 bytes), a comma and the registration number.
std::string PersonListLine(const std::string& name, const std::string& number);
// The name (field 1) and the registration number (field 3) of a list line.
struct PersonChoice {
    std::string name;
    std::string number;
};
PersonChoice PersonFromListLine(const std::string& line);

// The reference mesh code of the six coordinate texts (degrees, minutes,
// seconds of latitude, then of longitude): "%ld" of a positive code, empty
// when a text is not a number or there is no code.
std::string MeshCodeText(const std::array<std::string, 6>& coordinates);

// The collar elevation on OK: 0 when it passes, else the warning to show
// (32791 not a number, 32777 4000 m or more). Only its first 8 bytes count.
int CollarElevationWarning(const std::string& elevation);

// Check 1044: the qualification text of the title (item 103) when checked,
// empty when not; and whether a stored text shows the check.
std::string QualificationText(bool shown);
bool QualificationShown(const std::string& item103);
