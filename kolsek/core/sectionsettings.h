#pragma once
// The section program's two kinds of settings: the program-wide settings of
// Syssk.ndx (one value per numbered line, 0..80) and the settings line that
// belongs to the open section (the second line of a section file).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct FileError;
class MessageSink;

struct SectionSystemSettings {
    int FlagAngle = 30;
    int FlagHeight = 18;
    int FlagLength = 25;
    int FlagShowNo = 1;
    std::string FlagSeparator = "：";
    int NValueGraphMax = 0;
    int NValueOverflowSymbol = 1;
    int RockClassVertical = 0;
    int OverMaxLabel = 0;
    double ColumnWidthMm = 7.4;  // never read back: always 7.4
    double RockClassWidthMm = 10.0;
    double Graph1WidthMm = 20.0;
    double Graph2WidthMm = 20.0;
    double GraphGapMm = 0.9;
    int NValueTextPos = 0;
    int RqdValueShown = 0;
    int CoreLengthValueShown = 0;
    int LugeonValueMode = 0;
    int InsituPatternRange = 0;
    int ColorMode = 0;
    int UndisturbedSampleMark = 1;
    int DisturbedSampleMark = 0;
    int SampleMarkPosDefault = 2;
    int InsituMarkPosDefault = 1;
    int FrameLineWidth = 2;
    int BoundaryLineWidth = 1;
    int RulerLineWidth = 1;
    int RulerDoubleLine = 0;
    int ElevLineWidth = 1;
    int ElevLineDash = 0;
    int ElevLineGap = 0;
    int ElevLineAcrossGraphs = 1;
    int WaterMarkLineWidth = 1;
    int Graph1GridWidth = 1;
    int Graph1GridStyle = 1;
    int Graph2GridWidth = 1;
    int Graph2GridStyle = 1;
    int ReservedInt40 = 0;  // carried through the file, no other use
    int NValuePlotWidth = 1;
    int RqdPlotWidth = 3;
    int CoreLengthPlotWidth = 2;
    int LugeonPlotWidth = 3;
    std::string NValueCircleRadius = "0.4";
    int TopMarginMm = 10;
    int LeftMarginMm = 10;
    int SwedishPlotWidth = 2;
    std::string SoilNameMasterSetting;  // rebuilt at start from the editor's folder
    int ApplyPaperAtStart = 0;
    int PaperSize = 0;         // 0 A3, 1 A4
    int PaperOrientation = 0;  // 0 portrait, 1 landscape
    int PatternSource = 0;
    int PatternMono = 0;
    int PatternLineWidthChoice = 0;
    int PatternMixMarks = 0;
    std::string ContractorName = "株式会社";
    std::string ContractorTel;
    std::string ElevLineColor = "0x808080";
    std::string GridLineColor = "0x808080";
    std::string NValueColor = "0x000000";
    std::string RqdColor = "0x000000";
    std::string CoreLengthColor = "0x000000";
    std::string LugeonColor = "0x000000";
    std::string SwedishColor = "0x000000";
    int EnterKeyMode = 1;
    // Not in the file: the editor's pattern bitmap folder, set at every load.
    std::string PatternFolderSetting;

    bool operator==(const SectionSystemSettings&) const = default;

    // Puts back every default (the two folder settings keep their values).
    void SetDefaults();
    // The seven colour settings back to their defaults.
    void SetDefaultColors();

    // Takes lines 1..80 of the file's lines (line 0 is the header) by the
    // read rules: a line that does not begin with a number gives 0 to a
    // number setting (EnterKeyMode: 1); lines the reader does not take
    // (10, 38, 39, 49 and the empty ones) are skipped; a shorter file leaves
    // the later settings as they are.
    void ApplyFileLines(const std::vector<std::string>& lines);
    // The whole file: lines 0..80, each ending in CR LF.
    std::string FileText() const;
};

// Reads Syssk.ndx into `settings` after putting the defaults in. False when the
// file cannot be read (the defaults stay).
bool LoadSectionSystemSettings(SectionSystemSettings& settings, const std::filesystem::path& path);
// Writes the whole file atomically, as every save the user asks for: a
// replace of a file that had to stay the same file (another user's in a
// shared data folder, one with a second name) is told (61923). False when
// it failed, the old file then unchanged and 4005 shown.
bool SaveSectionSystemSettings(const SectionSystemSettings& settings,
                               const std::filesystem::path& path, MessageSink& sink);

// The settings line of the open section.
struct SectionSettingsLine {
    int DistanceScale = 100;
    int DepthScale = 100;
    int RulerTop = 0;
    int RulerBottom = -10;
    int RulerStep = 1;
    int PageStartDistance = 0;
    int DistancePerPage = 0;
    int DistanceOverlap = 0;
    double FigureTopElevation = 0.0;
    int DepthPerPage = 0;
    int DepthOverlap = 0;
    std::string RulerTitle;
    int SplitTopsoil = 0;
    int AlternationLines = 0;
    int SwedishOverMaxMode = 2;
    int SwedishInvalidMode = 1;
    int SoundingPlotPosition = 0;

    // Derived values kept beside the line.
    double PageStartDistanceReal = 0.0;
    double NegatedFigureTop = 0.0;

    bool operator==(const SectionSettingsLine&) const = default;

    // Fields 13..17 back to their start values, as every read begins.
    void PresetOptions();
    // Takes the fields of `line` by their acceptance rules (PresetOptions
    // first), then keeps RulerBottom below RulerTop and refreshes the
    // derived values. A number the line gives in a form its field cannot
    // hold (no finite number, beyond what the field holds, an exponent in a
    // whole number: "1e300" is not read as 1) is refused like one out of its
    // range; the numbers of those fields are returned.
    std::vector<int> Apply(std::string_view line);
    // The line without its line end, ending ",  Ro5". A ruler title holding a
    // comma or a double quote is written in double quotes (a quote itself as
    // its full-width form) so the later fields stay in place.
    std::string Text() const;
    void RefreshDerived();
};

// The refused fields of `line` as the user is told of them, each its number
// and its text.
std::string RefusedSettingsText(std::string_view line, const std::vector<int>& fields);

// Reads the line from the settings work file; false (values unchanged but
// fields 13..17 preset) when the file cannot be read.
bool ReadSectionSettingsLine(SectionSettingsLine& line, const std::filesystem::path& path);
// Writes the line and CR LF atomically.
bool WriteSectionSettingsLine(const SectionSettingsLine& line, const std::filesystem::path& path,
                              FileError* error = nullptr);
