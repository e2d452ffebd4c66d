#pragma once
// The label program's settings file SysM.ndx, its three font files
// MFontM1.ndx to MFontM3.ndx and its last-folder file MFileMv.ndx.
//
// SysM.ndx keeps one value per numbered line, lines 0 to 50; the line table is
// in labelsettings.cpp. Reading takes whole lines of any length, so a long
// company name stays one line and never shifts the lines after it. Texts are
// CP932 as in the files.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct FileError;

inline constexpr int kLabelSettingsLineCount = 51;  // lines 0..50

struct LabelSettings {
    // Box labels: pens in pixels, widths in mm.
    int BoxFramePenWidth = 2;
    int BoxRulePenWidth = 1;
    int BoxNameColumnWidth = 17;
    int BoxDateCellWidth = 17;
    int BoxBoringLabelWidth = 17;
    int BoxSpareValue = 1;  // kept for the file, used by nothing
    std::string BoxSurveyNameLabel;
    std::string BoxBoringNameLabel;
    std::string BoxDateLabel;
    // Jar labels.
    int JarFramePenWidth = 2;
    int JarRulePenWidth = 1;
    int JarItemColumnWidth = 12;
    int JarSpareValue = 0;  // kept for the file, used by nothing
    std::array<std::string, 9> JarItemNames;  // 1..8, top to bottom; 0 unused
    std::string DepthUnitText;                // after depths in range texts
    int EnterKeyMode = 1;  // 0 Enter is OK, 1 next field, 2 swallowed
    std::string CompanyName;                  // printed on every label
    std::string SpareText;                    // kept for the file, used by nothing

    LabelSettings();
    // The jar lines (21..23, 26, 31..38, 40, 48, 49) and the box lines (1..6,
    // 11..13) at their defaults.
    void SetJarLabelDefaults();
    void SetBoxLabelDefaults();
};

// Reads the lines of SysM.ndx (line ends removed) into `settings`: line n of
// 1..50 sets the value of that line; an int line takes atoi of a line that
// starts numerically, else 0; line 48 takes 1 when it is empty. Lines the
// file lacks keep their values; line 0, lines after 50 and unused lines are
// not read. An empty depth unit becomes "m" afterwards.
void ReadLabelSettings(const std::vector<std::string>& lines, LabelSettings& settings);

// The 51 lines of SysM.ndx, each ended by CR LF.
std::string SerializeLabelSettings(const LabelSettings& settings);

// One of the three label fonts: 1 jar labels, 2 item names of box labels,
// 3 the other texts of box labels.
struct LabelFontSlot {
    double PointSize = 0;
    std::string FaceName;  // as stored; drawn through DrawingFaceName
    long Color = 0;        // 0x00BBGGRR
    int Underline = 0;
};

// Lines of MFontM<slot>.ndx: 1 the point size, 2 the face, 3 the colour,
// 4 the underline flag. Missing lines keep nothing: colour and underline
// start at 0. Afterwards a size not above 1.0 or above 400.0 becomes 7.0
// (slot 1) or 10.0 (slots 2, 3), and a face of one byte or less the
// standard face. An absent file reads as no lines.
LabelFontSlot ReadLabelFont(const std::vector<std::string>& lines, int slot);

// The four lines of a font file ("%.1f", face, "%ld", "%d"), each ended by CR LF.
std::string SerializeLabelFont(const LabelFontSlot& font);

// MFileMv.ndx: the folder of the last opened log and the last file pattern.
struct LastFolder {
    std::string Folder;
    std::string Pattern;
};
LastFolder ReadLastFolder(const std::filesystem::path& path);
bool WriteLastFolder(const std::filesystem::path& path, const LastFolder& last,
                     FileError* error = nullptr);
