#include "kolmark/core/labelsettings.h"

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"

namespace {

enum class LineKind { Unused, Zero, Mark, Int, Text, EnterKey };

struct LineDef {
    LineKind kind = LineKind::Unused;
    int LabelSettings::* intValue = nullptr;
    std::string LabelSettings::* textValue = nullptr;
    int jarItem = 0;  // 1..8 for the jar item names
};

// What each line of SysM.ndx holds; unlisted lines are written empty.
std::array<LineDef, kLabelSettingsLineCount> MakeLineTable() {
    std::array<LineDef, kLabelSettingsLineCount> t{};
    auto asInt = [&](int line, int LabelSettings::* value) { t[line] = {LineKind::Int, value, nullptr, 0}; };
    auto asText = [&](int line, std::string LabelSettings::* value) {
        t[line] = {LineKind::Text, nullptr, value, 0};
    };
    t[0].kind = LineKind::Mark;
    asInt(1, &LabelSettings::BoxFramePenWidth);
    asInt(2, &LabelSettings::BoxRulePenWidth);
    asInt(3, &LabelSettings::BoxNameColumnWidth);
    asInt(4, &LabelSettings::BoxDateCellWidth);
    asInt(5, &LabelSettings::BoxBoringLabelWidth);
    asInt(6, &LabelSettings::BoxSpareValue);
    t[9].kind = LineKind::Zero;
    t[10].kind = LineKind::Zero;
    asText(11, &LabelSettings::BoxSurveyNameLabel);
    asText(12, &LabelSettings::BoxBoringNameLabel);
    asText(13, &LabelSettings::BoxDateLabel);
    asInt(21, &LabelSettings::JarFramePenWidth);
    asInt(22, &LabelSettings::JarRulePenWidth);
    asInt(23, &LabelSettings::JarItemColumnWidth);
    asInt(26, &LabelSettings::JarSpareValue);
    for (int i = 1; i <= 8; ++i) t[30 + i] = {LineKind::Text, nullptr, nullptr, i};
    asText(40, &LabelSettings::DepthUnitText);
    t[48] = {LineKind::EnterKey, &LabelSettings::EnterKeyMode, nullptr, 0};
    asText(49, &LabelSettings::CompanyName);
    asText(50, &LabelSettings::SpareText);
    return t;
}

const std::array<LineDef, kLabelSettingsLineCount>& LineTable() {
    static const auto table = MakeLineTable();
    return table;
}

std::string& TextOf(LabelSettings& s, const LineDef& def) {
    return def.jarItem ? s.JarItemNames[def.jarItem] : s.*def.textValue;
}

const std::string& TextOf(const LabelSettings& s, const LineDef& def) {
    return def.jarItem ? s.JarItemNames[def.jarItem] : s.*def.textValue;
}

const char* const kStandardFace = "ＭＳ ゴシック";

}  // namespace

LabelSettings::LabelSettings() {
    SetJarLabelDefaults();
    SetBoxLabelDefaults();
}

void LabelSettings::SetJarLabelDefaults() {
    JarFramePenWidth = 2;
    JarRulePenWidth = 1;
    JarItemColumnWidth = 12;
    JarSpareValue = 0;
    JarItemNames = {"",        "調査名", "ﾎﾞｰﾘﾝｸﾞ名", "採取年月", "採取深度",
                    "土質区分", "Ｎ　値", "深　度",     "層　厚"};
    DepthUnitText = "m";
    EnterKeyMode = 1;
    CompanyName = "株式会社 ";
}

void LabelSettings::SetBoxLabelDefaults() {
    BoxFramePenWidth = 2;
    BoxRulePenWidth = 1;
    BoxNameColumnWidth = 17;
    BoxDateCellWidth = 17;
    BoxBoringLabelWidth = 17;
    BoxSpareValue = 1;
    BoxSurveyNameLabel = "調査名";
    BoxBoringNameLabel = "ﾎﾞｰﾘﾝｸﾞ名";
    BoxDateLabel = "調査年月";
}

void ReadLabelSettings(const std::vector<std::string>& lines, LabelSettings& settings) {
    const auto& table = LineTable();
    for (size_t n = 1; n < lines.size() && n < table.size(); ++n) {
        const LineDef& def = table[n];
        const std::string& line = lines[n];
        const int value = IsNumericStart(line) == 1 ? AtoI(line) : 0;
        switch (def.kind) {
            case LineKind::Int:
                settings.*def.intValue = value;
                break;
            case LineKind::EnterKey:
                settings.*def.intValue = line.empty() ? 1 : value;
                break;
            case LineKind::Text:
                TextOf(settings, def) = line;
                break;
            default:
                break;
        }
    }
    if (settings.DepthUnitText.empty()) settings.DepthUnitText = "m";
}

std::string SerializeLabelSettings(const LabelSettings& settings) {
    std::string text;
    for (const LineDef& def : LineTable()) {
        switch (def.kind) {
            case LineKind::Mark:
                AppendLine(text, "500");
                break;
            case LineKind::Zero:
                AppendLine(text, "0");
                break;
            case LineKind::Int:
            case LineKind::EnterKey:
                AppendLine(text, FormatInt(settings.*def.intValue));
                break;
            case LineKind::Text:
                AppendLine(text, TextOf(settings, def));
                break;
            case LineKind::Unused:
                AppendLine(text, "");
                break;
        }
    }
    return text;
}

LabelFontSlot ReadLabelFont(const std::vector<std::string>& lines, int slot) {
    LabelFontSlot font;
    if (lines.size() > 0) font.PointSize = AtoF(lines[0]);
    if (lines.size() > 1) font.FaceName = lines[1];
    if (lines.size() > 2) font.Color = AtoL(lines[2]);
    if (lines.size() > 3) font.Underline = AtoI(lines[3]);
    // "not above 1.0 or above 400.0" also catches a size that is no number.
    if (!(font.PointSize > 1.0 && font.PointSize <= 400.0)) font.PointSize = slot == 1 ? 7.0 : 10.0;
    if (font.FaceName.size() <= 1) font.FaceName = kStandardFace;
    return font;
}

std::string SerializeLabelFont(const LabelFontSlot& font) {
    std::string text;
    AppendLine(text, FormatFixed(font.PointSize, 1));
    AppendLine(text, font.FaceName);
    AppendLine(text, StrPrintf("%ld", font.Color));
    AppendLine(text, FormatInt(font.Underline));
    return text;
}

LastFolder ReadLastFolder(const std::filesystem::path& path) {
    LastFolder last;
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return last;
    if (lines.size() > 0) last.Folder = lines[0];
    if (lines.size() > 1) last.Pattern = lines[1];
    return last;
}

bool WriteLastFolder(const std::filesystem::path& path, const LastFolder& last, FileError* error) {
    std::string text;
    AppendLine(text, last.Folder);
    AppendLine(text, last.Pattern);
    return WriteFileAtomically(path, text, error);
}
