/*
 * Converts label settings, fonts and the last folder between their line-based text files and plain
 * structs. The settings go through one table of line numbers in both directions, while the fonts
 * and last folder are read and written by position. Parsing works on lines already loaded and
 * repairs unusable values instead of reporting them; only the last-folder functions touch the disk
 * themselves. Serializing returns the complete file text for the caller to write.
 */
#include "kolmark/core/labelsettings.h"

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/settinglines.h"

namespace {

// Every setting with its SysM.ndx line, in line order, for SettingLinesReader
// and SettingLinesWriter; lines 9 and 10 always hold "0", unlisted lines are
// written empty.
template <class Settings, class Visit>
void VisitLabelLines(Settings& s, Visit&& visit) {
    // The same call reads or writes depending on the visitor, so a line number changed here moves
    // the value in both directions and files already saved would be misread.
    visit(1, s.BoxFramePenWidth);
    visit(2, s.BoxRulePenWidth);
    visit(3, s.BoxNameColumnWidth);
    visit(4, s.BoxDateCellWidth);
    visit(5, s.BoxBoringLabelWidth);
    visit(6, s.BoxSpareValue);
    visit(11, s.BoxSurveyNameLabel);
    visit(12, s.BoxBoringNameLabel);
    visit(13, s.BoxDateLabel);
    visit(21, s.JarFramePenWidth);
    visit(22, s.JarRulePenWidth);
    visit(23, s.JarItemColumnWidth);
    visit(26, s.JarSpareValue);
    for (int i = 1; i <= 8; ++i) visit(30 + i, s.JarItemNames[static_cast<size_t>(i)]);
    visit(40, s.DepthUnitText);
    visit(48, s.EnterKeyMode, LineRead::OneWhenEmpty);
    visit(49, s.CompanyName);
    visit(50, s.SpareText);
}

const char* const kStandardFace = "ＭＳ ゴシック";

}  // namespace

LabelSettings::LabelSettings() {
    // The member initializers give only the numbers; these two calls also fill in the label texts,
    // which would otherwise start empty.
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
    VisitLabelLines(settings, SettingLinesReader(lines));
    if (settings.DepthUnitText.empty()) settings.DepthUnitText = "m";
}

std::string SerializeLabelSettings(const LabelSettings& settings) {
    SettingLinesWriter writer(kLabelSettingsLineCount);
    writer.Set(9, "0");
    writer.Set(10, "0");
    VisitLabelLines(settings, writer);
    return writer.Text();
}

LabelFontSlot ReadLabelFont(const std::vector<std::string>& lines, int slot) {
    LabelFontSlot font;
    // Each line is tested separately, so a short file still supplies its leading values. With no
    // lines at all the size stays 0, which the range test below turns into 7.0 for slot 1 and 10.0
    // for the others.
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
    // One decimal is kept, so 10.54 is stored as 10.5. The order of these four lines must match
    // the indexes in ReadLabelFont.
    AppendLine(text, FormatFixed(font.PointSize, 1));
    AppendLine(text, font.FaceName);
    AppendLine(text, StrPrintf("%ld", font.Color));
    AppendLine(text, FormatInt(font.Underline));
    return text;
}

LastFolder ReadLastFolder(const std::filesystem::path& path) {
    LastFolder last;
    std::vector<std::string> lines;
    // An unreadable file is no error here: the caller gets two empty texts.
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
