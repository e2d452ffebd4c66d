#pragma once
// The settings block of the editor: every setting kept in Sys.ndx, one value a
// line, 121 lines numbered 0 to 120. Texts are CP932 as in the file. Colours
// are texts "0x" and six hexadecimal digits, read with ParseNumberText.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class MessageSink;

// Indexes into SystemSettings::SheetColor (Sys.ndx lines 76 to 84).
enum SheetColorIndex {
    kGridStandardColor = 0,      // line 76
    kNGridFineColor = 1,         // line 77
    kCoreGridFineColor = 2,      // line 78
    kNValuePlotColor = 3,        // line 79
    kCoreRecoveryPlotColor = 4,  // line 80
    kCoreLengthPlotColor = 5,    // line 81
    kRqdPlotColor = 6,           // line 82
    kLugeonPlotColor = 7,        // line 83
    kGwLogPlotColor = 8,         // line 84
};

// Indexes into SystemSettings::BracketKind (Sys.ndx lines 55 to 58).
enum BracketKindIndex {
    kLimitPressureBracket = 0,  // line 55
    kCoreRecoveryBracket = 1,   // line 56
    kCoreLengthBracket = 2,     // line 57
    kRqdBracket = 3,            // line 58
};

// One member per line of Sys.ndx (the line number in the comment). A setting
// starts as 0 or an empty text; SetDefaultSettings gives the defaults.
struct SystemSettings {
    std::string SysLine1Text;       // 1, kept as read
    int NValueGraphMax = 0;         // 2: 0 = 50, 1 = 60, 2 = 100 blows
    int NValueOverflowSymbol = 0;   // 3
    int NValueDepthLabelPos = 0;    // 4: 0 above, 1 below, 2 hidden
    int SampleDepthLabelPos = 0;    // 5
    int NValueGridDivision = 0;     // 6
    int InsituGridDivision = 0;     // 7
    int CoreGridDivision = 0;       // 8
    int FrameLineWidth = 0;         // 9, pixels
    int RuledLineWidth = 0;         // 10, pixels
    int NValuePlotWidth = 0;        // 11
    int CoreRecoveryPlotWidth = 0;  // 12
    int CoreLengthPlotWidth = 0;    // 13
    int RqdPlotWidth = 0;           // 14
    int LugeonPlotWidth = 0;        // 15
    int PqIncreaseWidth = 0;        // 16
    int PqDecreaseWidth = 0;        // 17
    int GwLogPlotWidth = 0;         // 18
    int PqDecreaseLineStyle = 0;    // 19: 0 solid, 1 dashed, 2 dotted
    int AreaLineWidthX = 0;         // 20
    int AreaLineWidthY = 0;         // 21
    std::string SelfWeightWord;     // 22
    std::string RefusalWord;        // 23
    int DrillingDateFormat = 0;     // 24
    // 25: replaced by the pattern folder of the data folder on every load, so
    // an edited folder lasts for the run only.
    std::string PatternBitmapFolder;
    int DrillingPressureFormat = 0;   // 26
    int ApplyPaperAtStart = 0;        // 31
    int PaperSizeSetting = 0;         // 32
    int PaperOrientationSetting = 0;  // 33
    int NValueFilledDots = 0;         // 37
    int GeoNameSymbolMode = 0;        // 38
    std::string ContractorName;       // 39
    std::string ContractorTel;        // 40
    int LeftMarginMm = 0;             // 41, 1..100
    int TopMarginMm = 0;              // 42, 1..100
    int DepthPerPage = 0;             // 43, metres; 0 or less: derived from the paper
    int PageOverlap = 0;              // 44, metres
    int TitleHeightUnit = 0;          // 45: 1 = title height in cm of paper
    int PatternUseMode = 0;           // 46
    int PatternAllBlack = 0;          // 47
    int PatternPenWidthIndex = 0;     // 48
    int PatternMixtureOption = 0;     // 49
    // 50 is the soil-name master path: written, never read back.
    int BitmapBlackWhite = 0;                // 51
    int RulerSubTicks = 0;                   // 52
    int ColorMode = 0;                       // 53: 1 = every colour setting draws black
    double LugeonDefinitionPressure = 0.0;   // 54, MPa, written "%g"
    std::array<std::string, 4> BracketKind;  // 55..58, see BracketKindIndex
    int GroupTitleUnderlineRow = 0;          // 59
    int GwLogTitleMethodRow = 0;             // 60
    int GwLogTitleUnderlineRow = 0;          // 61
    int NGridStdWidth = 0;                   // 62
    int NGridStdDash = 0;                    // 63
    int NGridStdGap = 0;                     // 64
    int NGridFineWidth = 0;                  // 65
    int NGridFineDash = 0;                   // 66
    int NGridFineGap = 0;                    // 67
    int CoreGridStdWidth = 0;                // 68
    int CoreGridStdDash = 0;                 // 69
    int CoreGridStdGap = 0;                  // 70
    int CoreGridFineWidth = 0;               // 71
    int CoreGridFineDash = 0;                // 72
    int CoreGridFineGap = 0;                 // 73
    std::array<std::string, 9> SheetColor;   // 76..84, see SheetColorIndex
    int ConfirmLayoutChange = 0;             // 109
    int EnterKeyMode = 0;                    // 110: 0 OK button, 1 next field, 2 confirm only
    int ScrollListToLastRow = 0;             // 111

    bool operator==(const SystemSettings&) const = default;

    // The built-in defaults; settings without a default are left as they are.
    void SetDefaultSettings();

    // Takes the lines of Sys.ndx (line end removed). Line 0 is skipped; a
    // number is read only from a line that starts numerically (else 0); lines
    // 110 and 111 become 1 when not numeric; lines 25, 50 and those without a
    // setting are ignored; settings whose lines are missing keep their values.
    void ReadLines(const std::vector<std::string>& lines);

    // The whole file: lines 0..120, each ending in CR LF. `soilNameMasterPath`
    // is written on line 50 (CP932).
    std::string FileText(std::string_view soilNameMasterPath) const;
};

// Number of lines in Sys.ndx.
inline constexpr int kSystemSettingsLines = 121;

// Writes the settings to `path` through the atomic writer. On failure shows
// message 61921 (the file and why), leaves the old file as it was and returns false.
bool SaveSystemSettings(const SystemSettings& settings, const std::filesystem::path& path,
                        std::string_view soilNameMasterPath, MessageSink& sink);

// A colour setting as a device colour value: 0 (black) when `colorMode` is not
// 0, else the text read as a C integer literal ("0x808080" is hexadecimal).
int ParseNumberText(int colorMode, std::string_view text);
