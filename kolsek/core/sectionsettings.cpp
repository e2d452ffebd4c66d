#include "kolsek/core/sectionsettings.h"

#include <cmath>
#include <optional>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/settinglines.h"
#include "resources/savemessages.h"

namespace {

constexpr int kNotSaved = 4005;

// Every setting with its SysS.ndx line, in line order, for SettingLinesReader
// and SettingLinesWriter. Lines 38 and 39 always hold "0" and line 10 the
// column width 7.4, which is never read back; unlisted lines are written empty.
template <class Settings, class Visit>
void VisitSectionLines(Settings& s, Visit&& visit) {
    visit(1, s.FlagAngle);
    visit(2, s.FlagHeight);
    visit(3, s.FlagLength);
    visit(4, s.FlagShowNo);
    visit(5, s.FlagSeparator);
    visit(6, s.NValueGraphMax);
    visit(7, s.NValueOverflowSymbol);
    visit(8, s.RockClassVertical);
    visit(9, s.OverMaxLabel);
    visit(11, s.RockClassWidthMm);
    visit(12, s.Graph1WidthMm);
    visit(13, s.Graph2WidthMm);
    visit(14, s.GraphGapMm);
    visit(15, s.NValueTextPos);
    visit(16, s.RqdValueShown);
    visit(17, s.CoreLengthValueShown);
    visit(18, s.LugeonValueMode);
    visit(19, s.InsituPatternRange);
    visit(20, s.ColorMode);
    visit(21, s.UndisturbedSampleMark);
    visit(22, s.DisturbedSampleMark);
    visit(23, s.SampleMarkPosDefault);
    visit(24, s.InsituMarkPosDefault);
    visit(25, s.FrameLineWidth);
    visit(26, s.BoundaryLineWidth);
    visit(27, s.RulerLineWidth);
    visit(28, s.RulerDoubleLine);
    visit(29, s.ElevLineWidth);
    visit(30, s.ElevLineDash);
    visit(31, s.ElevLineGap);
    visit(32, s.ElevLineAcrossGraphs);
    visit(33, s.WaterMarkLineWidth);
    visit(34, s.Graph1GridWidth);
    visit(35, s.Graph1GridStyle);
    visit(36, s.Graph2GridWidth);
    visit(37, s.Graph2GridStyle);
    visit(40, s.ReservedInt40);
    visit(41, s.NValuePlotWidth);
    visit(42, s.RqdPlotWidth);
    visit(43, s.CoreLengthPlotWidth);
    visit(44, s.LugeonPlotWidth);
    visit(45, s.NValueCircleRadius);
    visit(46, s.TopMarginMm);
    visit(47, s.LeftMarginMm);
    visit(48, s.SwedishPlotWidth);
    visit(49, s.SoilNameMasterSetting, LineRead::Never);
    visit(50, s.ApplyPaperAtStart);
    visit(51, s.PaperSize);
    visit(52, s.PaperOrientation);
    visit(53, s.PatternSource);
    visit(54, s.PatternMono);
    visit(55, s.PatternLineWidthChoice);
    visit(56, s.PatternMixMarks);
    visit(59, s.ContractorName);
    visit(60, s.ContractorTel);
    visit(61, s.ElevLineColor);
    visit(62, s.GridLineColor);
    visit(63, s.NValueColor);
    visit(64, s.RqdColor);
    visit(65, s.CoreLengthColor);
    visit(66, s.LugeonColor);
    visit(67, s.SwedishColor);
    visit(70, s.EnterKeyMode, LineRead::OneWhenNotNumeric);
}

constexpr int kLineCount = 81;  // lines 0..80

// No setting of the file means anything near a million (angles, widths in
// pixels, margins in mm, modes); held there, the sums and products the
// drawing makes of them (360 - angle, width + 1, paper - margin - 10 times
// a scale) stay inside int whatever number an edited file holds.
constexpr int kSettingLimit = 1000000;

// Elevations and distances of the settings line, in m, held as the drawing
// holds the borings' numbers: the ruler's ends are negated and stepped past,
// the page start is moved by whole steps, so none may sit at the end of int.
constexpr int kSectionSpanLimit = 10000000;

// The fields of the line that hold an elevation or a distance, the real field
// and the field of the Swedish sounding mode.
constexpr bool IsSpanField(int n) { return n == 3 || n == 4 || n == 6; }
constexpr int kFigureTopField = 9;
constexpr int kTitleField = 12;
constexpr int kLastField = 17;

// A field whose number the line gives in a form the field cannot hold: no
// finite number ("nan" and "inf" too, which do not begin like a number but
// which the C library reads), beyond what the field holds (an elevation or
// distance beyond 10,000 km, any other whole number beyond int), or, for a
// whole number, other than its leading digits read alone ("1e300" is not 1).
// Such a value is refused: the field keeps its value, as for one out of its
// range, and opening the section says so.
bool Unreadable(int n, const std::string& text) {
    if (n == kTitleField) return false;
    const double value = AtoF(text);
    if (!std::isfinite(value)) return true;
    if (IsNumericStart(text) != 1) return false;
    if (n == kFigureTopField) return std::fabs(value) > kSectionSpanLimit;
    const double limit = IsSpanField(n) ? kSectionSpanLimit : 2147483647.0;
    if (std::fabs(value) > limit) return true;
    return std::trunc(value) != static_cast<double>(AtoL(text));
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
    VisitSectionLines(*this, SettingLinesReader(lines, kSettingLimit));
}

std::string SectionSystemSettings::FileText() const {
    SettingLinesWriter writer(kLineCount, 1);
    writer.Set(10, FormatFixed(7.4, 1));
    writer.Set(38, "0");
    writer.Set(39, "0");
    VisitSectionLines(*this, writer);
    return writer.Text();
}

bool LoadSectionSystemSettings(SectionSystemSettings& settings, const std::filesystem::path& path) {
    settings.SetDefaults();
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;
    settings.ApplyFileLines(lines);
    return true;
}

bool SaveSectionSystemSettings(const SectionSystemSettings& settings,
                               const std::filesystem::path& path, MessageSink& sink) {
    if (WriteFileAndTell(path, settings.FileText(), sink)) return true;
    sink.Show(kNotSaved);
    return false;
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

std::vector<int> SectionSettingsLine::Apply(std::string_view line) {
    PresetOptions();
    std::vector<int> refused;
    std::string field;
    auto text = [&](int n) {
        if (GetCsvField(field, line, n) != 1) field.clear();
        return field;
    };
    // The field's text, or nothing when it is refused.
    auto readable = [&](int n) -> std::optional<std::string> {
        std::string value = text(n);
        if (!Unreadable(n, value)) return value;
        refused.push_back(n);
        return std::nullopt;
    };
    auto takeIf = [&](int& target, int n, bool (*accept)(int)) {
        const std::optional<std::string> value = readable(n);
        if (value && accept(AtoI(*value))) target = AtoI(*value);
    };
    takeIf(DistanceScale, 1, [](int v) { return v >= 20 && v <= 2000; });
    takeIf(DepthScale, 2, [](int v) { return v >= 20 && v <= 2000; });
    auto takeSpan = [&](int& target, int n, int low) {
        if (const std::optional<std::string> value = readable(n)) {
            target = AtoIInRange(*value, low, kSectionSpanLimit);
        }
    };
    // The top stays a metre above the lowest value, so that a bottom put
    // below it is read back as written.
    takeSpan(RulerTop, 3, -kSectionSpanLimit + 1);
    takeSpan(RulerBottom, 4, -kSectionSpanLimit);
    takeIf(RulerStep, 5, [](int v) { return v >= 1 && v <= 100; });
    takeSpan(PageStartDistance, 6, -kSectionSpanLimit);
    takeIf(DistancePerPage, 7, [](int v) { return v > 0; });
    takeIf(DistanceOverlap, 8, [](int v) { return v >= 0; });
    if (const std::optional<std::string> value = readable(kFigureTopField)) {
        FigureTopElevation = AtoFInRange(*value, -kSectionSpanLimit, kSectionSpanLimit, 0.0);
    }
    takeIf(DepthPerPage, 10, [](int v) { return v > 0; });
    takeIf(DepthOverlap, 11, [](int v) { return v >= 0; });
    RulerTitle = text(kTitleField);
    takeIf(SplitTopsoil, 13, [](int v) { return v >= 0; });
    takeIf(AlternationLines, 14, [](int v) { return v >= 0; });
    if (GetCsvField(field, line, 15) == 1) {
        if (const std::optional<std::string> value = readable(15)) SwedishOverMaxMode = AtoI(*value);
    }
    takeIf(SwedishInvalidMode, 16, [](int v) { return v >= 0; });
    takeIf(SoundingPlotPosition, kLastField, [](int v) { return v >= 0; });
    if (RulerTop < RulerBottom) RulerBottom = RulerTop - 1;
    RefreshDerived();
    return refused;
}

std::string RefusedSettingsText(std::string_view line, const std::vector<int>& fields) {
    std::string out;
    for (const int n : fields) {
        if (!out.empty()) out += "、";
        out += StrPrintf("項目 %d 「", n) + CsvFieldText(line, n) + "」";
    }
    return out;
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
