#include "kolsek/core/sectionsettings.h"

#include <variant>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"

namespace {

using S = SectionSystemSettings;
using Member = std::variant<int S::*, double S::*, std::string S::*>;

struct LineDef {
    int line;
    Member member;
    bool read;  // whether the reader takes the line back
};

// Every line that carries a setting; the others are written empty, except
// line 0 ("500") and lines 38 and 39 ("0").
const LineDef kLines[] = {
    {1, &S::FlagAngle, true},          {2, &S::FlagHeight, true},
    {3, &S::FlagLength, true},         {4, &S::FlagShowNo, true},
    {5, &S::FlagSeparator, true},      {6, &S::NValueGraphMax, true},
    {7, &S::NValueOverflowSymbol, true}, {8, &S::RockClassVertical, true},
    {9, &S::OverMaxLabel, true},       {10, &S::ColumnWidthMm, false},
    {11, &S::RockClassWidthMm, true},  {12, &S::Graph1WidthMm, true},
    {13, &S::Graph2WidthMm, true},     {14, &S::GraphGapMm, true},
    {15, &S::NValueTextPos, true},     {16, &S::RqdValueShown, true},
    {17, &S::CoreLengthValueShown, true}, {18, &S::LugeonValueMode, true},
    {19, &S::InsituPatternRange, true}, {20, &S::ColorMode, true},
    {21, &S::UndisturbedSampleMark, true}, {22, &S::DisturbedSampleMark, true},
    {23, &S::SampleMarkPosDefault, true}, {24, &S::InsituMarkPosDefault, true},
    {25, &S::FrameLineWidth, true},    {26, &S::BoundaryLineWidth, true},
    {27, &S::RulerLineWidth, true},    {28, &S::RulerDoubleLine, true},
    {29, &S::ElevLineWidth, true},     {30, &S::ElevLineDash, true},
    {31, &S::ElevLineGap, true},       {32, &S::ElevLineAcrossGraphs, true},
    {33, &S::WaterMarkLineWidth, true}, {34, &S::Graph1GridWidth, true},
    {35, &S::Graph1GridStyle, true},   {36, &S::Graph2GridWidth, true},
    {37, &S::Graph2GridStyle, true},   {40, &S::ReservedInt40, true},
    {41, &S::NValuePlotWidth, true},   {42, &S::RqdPlotWidth, true},
    {43, &S::CoreLengthPlotWidth, true}, {44, &S::LugeonPlotWidth, true},
    {45, &S::NValueCircleRadius, true}, {46, &S::TopMarginMm, true},
    {47, &S::LeftMarginMm, true},      {48, &S::SwedishPlotWidth, true},
    {49, &S::SoilNameMasterSetting, false}, {50, &S::ApplyPaperAtStart, true},
    {51, &S::PaperSize, true},         {52, &S::PaperOrientation, true},
    {53, &S::PatternSource, true},     {54, &S::PatternMono, true},
    {55, &S::PatternLineWidthChoice, true}, {56, &S::PatternMixMarks, true},
    {59, &S::ContractorName, true},    {60, &S::ContractorTel, true},
    {61, &S::ElevLineColor, true},     {62, &S::GridLineColor, true},
    {63, &S::NValueColor, true},       {64, &S::RqdColor, true},
    {65, &S::CoreLengthColor, true},   {66, &S::LugeonColor, true},
    {67, &S::SwedishColor, true},      {70, &S::EnterKeyMode, true},
};

constexpr int kLastLine = 80;

// No setting of the file means anything near a million (angles, widths in
// pixels, margins in mm, modes); held there, the sums and products the
// drawing makes of them (360 - angle, width + 1, paper - margin - 10 times
// a scale) stay inside int whatever number an edited file holds.
constexpr int kSettingLimit = 1000000;

// Elevations and distances of the settings line, in m, held as the drawing
// holds the borings' numbers: the ruler's ends are negated and stepped past,
// the page start is moved by whole steps, so none may sit at the end of int.
constexpr int kSectionSpanLimit = 10000000;

const LineDef* FindLine(int line) {
    for (const LineDef& def : kLines) {
        if (def.line == line) return &def;
    }
    return nullptr;
}

}  // namespace

void SectionSystemSettings::SetDefaults() {
    SectionSystemSettings defaults;
    defaults.SoilNameMasterSetting = SoilNameMasterSetting;
    defaults.PatternFolderSetting = PatternFolderSetting;
    *this = defaults;
}

void SectionSystemSettings::SetDefaultColors() {
    const SectionSystemSettings defaults;
    ElevLineColor = defaults.ElevLineColor;
    GridLineColor = defaults.GridLineColor;
    NValueColor = defaults.NValueColor;
    RqdColor = defaults.RqdColor;
    CoreLengthColor = defaults.CoreLengthColor;
    LugeonColor = defaults.LugeonColor;
    SwedishColor = defaults.SwedishColor;
}

void SectionSystemSettings::ApplyFileLines(const std::vector<std::string>& lines) {
    for (int n = 1; n < static_cast<int>(lines.size()) && n <= kLastLine; ++n) {
        const LineDef* def = FindLine(n);
        if (!def || !def->read) continue;
        const std::string& text = lines[static_cast<size_t>(n)];
        const bool numeric = IsNumericStart(text) > 0;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, int>) {
                    this->*member = numeric ? AtoIInRange(text, -kSettingLimit, kSettingLimit) : 0;
                } else if constexpr (std::is_same_v<T, double>) {
                    this->*member = numeric ? AtoF(text) : 0.0;
                } else {
                    this->*member = text;
                }
            },
            def->member);
        if (n == 70 && !numeric) EnterKeyMode = 1;
    }
}

std::string SectionSystemSettings::FileText() const {
    std::string out;
    for (int n = 0; n <= kLastLine; ++n) {
        std::string line;
        if (n == 0) {
            line = "500";
        } else if (n == 38 || n == 39) {
            line = "0";
        } else if (n == 10) {
            line = FormatFixed(7.4, 1);
        } else if (const LineDef* def = FindLine(n)) {
            std::visit(
                [&](auto member) {
                    using T = std::remove_cvref_t<decltype(this->*member)>;
                    if constexpr (std::is_same_v<T, int>) {
                        line = FormatInt(this->*member);
                    } else if constexpr (std::is_same_v<T, double>) {
                        line = FormatFixed(this->*member, 1);
                    } else {
                        line = this->*member;
                    }
                },
                def->member);
        }
        AppendLine(out, line);
    }
    return out;
}

bool LoadSectionSystemSettings(SectionSystemSettings& settings, const std::filesystem::path& path) {
    settings.SetDefaults();
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;
    settings.ApplyFileLines(lines);
    return true;
}

bool SaveSectionSystemSettings(const SectionSystemSettings& settings,
                               const std::filesystem::path& path, FileError* error) {
    return WriteFileAtomically(path, settings.FileText(), error);
}

// ---- the section settings line ----

void SectionSettingsLine::PresetOptions() {
    SplitTopsoil = 0;
    AlternationLines = 0;
    SwedishOverMaxMode = 2;
    SwedishInvalidMode = 1;
    SoundingPlotPosition = 0;
}

void SectionSettingsLine::RefreshDerived() {
    PageStartDistanceReal = PageStartDistance;
    NegatedFigureTop = -FigureTopElevation;
}

void SectionSettingsLine::Apply(std::string_view line) {
    PresetOptions();
    std::string field;
    auto text = [&](int n) {
        if (GetCsvField(field, line, n) != 1) field.clear();
        return field;
    };
    auto integer = [&](int n) { return AtoI(text(n)); };
    auto takeIf = [&](int& target, int n, bool (*accept)(int)) {
        const int value = integer(n);
        if (accept(value)) target = value;
    };
    takeIf(DistanceScale, 1, [](int v) { return v >= 20 && v <= 2000; });
    takeIf(DepthScale, 2, [](int v) { return v >= 20 && v <= 2000; });
    auto span = [&](int n) { return AtoIInRange(text(n), -kSectionSpanLimit, kSectionSpanLimit); };
    // The top stays a metre above the lowest value, so that a bottom put
    // below it is read back as written.
    RulerTop = AtoIInRange(text(3), -kSectionSpanLimit + 1, kSectionSpanLimit);
    RulerBottom = span(4);
    takeIf(RulerStep, 5, [](int v) { return v >= 1 && v <= 100; });
    PageStartDistance = span(6);
    takeIf(DistancePerPage, 7, [](int v) { return v > 0; });
    takeIf(DistanceOverlap, 8, [](int v) { return v >= 0; });
    FigureTopElevation = AtoFInRange(text(9), -kSectionSpanLimit, kSectionSpanLimit, 0.0);
    takeIf(DepthPerPage, 10, [](int v) { return v > 0; });
    takeIf(DepthOverlap, 11, [](int v) { return v >= 0; });
    RulerTitle = text(12);
    takeIf(SplitTopsoil, 13, [](int v) { return v >= 0; });
    takeIf(AlternationLines, 14, [](int v) { return v >= 0; });
    SwedishOverMaxMode = GetCsvField(field, line, 15) == 1 ? AtoI(field) : 2;
    takeIf(SwedishInvalidMode, 16, [](int v) { return v >= 0; });
    takeIf(SoundingPlotPosition, 17, [](int v) { return v >= 0; });
    if (RulerTop < RulerBottom) RulerBottom = RulerTop - 1;
    RefreshDerived();
}

std::string SectionSettingsLine::Text() const {
    std::string title = RulerTitle;
    if (title.find_first_of(",\"") != std::string::npos) {
        title = "\"" + ReplaceAll(title, "\"", "＂") + "\"";
    }
    return StrPrintf("%d,%d,%d,%d,%d,%d,%d,%d,%.2f,%d,%d,", DistanceScale, DepthScale, RulerTop,
                     RulerBottom, RulerStep, PageStartDistance, DistancePerPage, DistanceOverlap,
                     FigureTopElevation, DepthPerPage, DepthOverlap) +
           title +
           StrPrintf(",%d,%d,%d,%d,%d,  Ro5", SplitTopsoil, AlternationLines, SwedishOverMaxMode,
                     SwedishInvalidMode, SoundingPlotPosition);
}

bool ReadSectionSettingsLine(SectionSettingsLine& line, const std::filesystem::path& path) {
    line.PresetOptions();
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;
    line.Apply(lines.empty() ? std::string() : lines.front());
    return true;
}

bool WriteSectionSettingsLine(const SectionSettingsLine& line, const std::filesystem::path& path,
                              FileError* error) {
    std::string out;
    AppendLine(out, line.Text());
    return WriteFileAtomically(path, out, error);
}
