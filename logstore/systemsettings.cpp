/*
 * Moves the settings block to and from the numbered lines of Sys.ndx. VisitSettingLines is the one
 * table that pairs members with lines; ReadLines runs it with a reader and FileText with a writer,
 * so both directions use the same numbers. SaveSystemSettings writes what FileText builds and
 * shows the reason when that fails. ParseNumberText turns a stored colour text into a number when
 * it is needed.
 */
#include "logstore/systemsettings.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/settinglines.h"
#include "resources/savemessages.h"

namespace {

// Every setting with its Sys.ndx line, in line order, for SettingLinesReader
// and SettingLinesWriter.
template <class Settings, class Visit>
void VisitSettingLines(Settings& s, Visit&& visit) {
    // The numbers are positions in files that already exist, so changing one makes those files
    // read into the wrong setting. Settings is deduced as const when FileText calls this and as
    // non-const when ReadLines does.
    visit(1, s.SysLine1Text);
    visit(2, s.NValueGraphMax);
    visit(3, s.NValueOverflowSymbol);
    visit(4, s.NValueDepthLabelPos);
    visit(5, s.SampleDepthLabelPos);
    visit(6, s.NValueGridDivision);
    visit(7, s.InsituGridDivision);
    visit(8, s.CoreGridDivision);
    visit(9, s.FrameLineWidth);
    visit(10, s.RuledLineWidth);
    visit(11, s.NValuePlotWidth);
    visit(12, s.CoreRecoveryPlotWidth);
    visit(13, s.CoreLengthPlotWidth);
    visit(14, s.RqdPlotWidth);
    visit(15, s.LugeonPlotWidth);
    visit(16, s.PqIncreaseWidth);
    visit(17, s.PqDecreaseWidth);
    visit(18, s.GwLogPlotWidth);
    visit(19, s.PqDecreaseLineStyle);
    visit(20, s.AreaLineWidthX);
    visit(21, s.AreaLineWidthY);
    visit(22, s.SelfWeightWord);
    visit(23, s.RefusalWord);
    visit(24, s.DrillingDateFormat);
    // The folder is written to the file, but reading leaves the member alone;
    // SystemSetup::ReadSettings fills it from the paths instead.
    visit(25, s.PatternBitmapFolder, LineRead::Never);
    visit(26, s.DrillingPressureFormat);
    // Skipped numbers, such as 27 to 30, have no member, so whatever a file held there is not
    // carried through a load and save.
    visit(31, s.ApplyPaperAtStart);
    visit(32, s.PaperSizeSetting);
    visit(33, s.PaperOrientationSetting);
    visit(37, s.NValueFilledDots);
    visit(38, s.GeoNameSymbolMode);
    visit(39, s.ContractorName);
    visit(40, s.ContractorTel);
    visit(41, s.LeftMarginMm);
    visit(42, s.TopMarginMm);
    visit(43, s.DepthPerPage);
    visit(44, s.PageOverlap);
    visit(45, s.TitleHeightUnit);
    visit(46, s.PatternUseMode);
    visit(47, s.PatternAllBlack);
    visit(48, s.PatternPenWidthIndex);
    visit(49, s.PatternMixtureOption);
    visit(51, s.BitmapBlackWhite);
    visit(52, s.RulerSubTicks);
    visit(53, s.ColorMode);
    visit(54, s.LugeonDefinitionPressure);
    for (int i = 0; i < 4; ++i) visit(55 + i, s.BracketKind[i]);
    visit(59, s.GroupTitleUnderlineRow);
    visit(60, s.GwLogTitleMethodRow);
    visit(61, s.GwLogTitleUnderlineRow);
    visit(62, s.NGridStdWidth);
    visit(63, s.NGridStdDash);
    visit(64, s.NGridStdGap);
    visit(65, s.NGridFineWidth);
    visit(66, s.NGridFineDash);
    visit(67, s.NGridFineGap);
    visit(68, s.CoreGridStdWidth);
    visit(69, s.CoreGridStdDash);
    visit(70, s.CoreGridStdGap);
    visit(71, s.CoreGridFineWidth);
    visit(72, s.CoreGridFineDash);
    visit(73, s.CoreGridFineGap);
    // The array order is the file order, so reordering SheetColorIndex or BracketKindIndex would
    // swap values in existing files.
    for (int i = 0; i < 9; ++i) visit(76 + i, s.SheetColor[i]);
    visit(109, s.ConfirmLayoutChange);
    visit(110, s.EnterKeyMode, LineRead::OneWhenNotNumeric);
    // SetDefaultSettings gives EnterKeyMode the same 1 but does not touch this member, which
    // therefore stays 0 until a file is read.
    visit(111, s.ScrollListToLastRow, LineRead::OneWhenNotNumeric);
}

constexpr int kSoilNameMasterLine = 50;

}  // namespace

void SystemSettings::SetDefaultSettings() {
    // On a block that was already loaded this is only a partial reset: DepthPerPage, for example,
    // keeps its value.
    NValueGraphMax = 0;
    NValueOverflowSymbol = 1;
    NValueDepthLabelPos = 1;
    SampleDepthLabelPos = 1;
    NValueGridDivision = 0;
    InsituGridDivision = 0;
    CoreGridDivision = 0;
    FrameLineWidth = 2;
    RuledLineWidth = 1;
    NValuePlotWidth = 1;
    SelfWeightWord = "自沈";
    RefusalWord = "貫入不能";
    NValueFilledDots = 0;
    GeoNameSymbolMode = 0;
    ContractorName = "株式会社";
    ContractorTel.clear();
    LeftMarginMm = 5;
    TopMarginMm = 5;
    BitmapBlackWhite = 0;
    RulerSubTicks = 0;
    ColorMode = 0;
    NGridStdWidth = 1;
    // The order is that of SheetColorIndex; the second text, for the fine N grid, is also what
    // ReadSettings puts in when that line is empty.
    SheetColor = {"0x808080", "0xcccccc", "0x808080", "0x000000", "0x000000",
                  "0x000000", "0x000000", "0x000000", "0x000000"};
    ConfirmLayoutChange = 1;
    EnterKeyMode = 1;
}

void SystemSettings::ReadLines(const std::vector<std::string>& lines) {
    VisitSettingLines(*this, SettingLinesReader(lines));
}

std::string SystemSettings::FileText(std::string_view soilNameMasterPath) const {
    SettingLinesWriter writer(kSystemSettingsLines);
    writer.Set(kSoilNameMasterLine, std::string(soilNameMasterPath));
    // The writer is passed by reference, so the lines are set in the same object whose Text is
    // returned below.
    VisitSettingLines(*this, writer);
    return writer.Text();
}

bool SaveSystemSettings(const SystemSettings& settings, const std::filesystem::path& path,
                        std::string_view soilNameMasterPath, MessageSink& sink) {
    FileError error;
    if (WriteFileAndTell(path, settings.FileText(soilNameMasterPath), sink, &error)) return true;
    // The user has been shown the reason by the time false is returned, so a caller need not
    // report it again.
    ShowSaveFailure(sink, error);
    return false;
}

int ParseNumberText(int colorMode, std::string_view text) {
    // The text is not parsed or changed in this case, so the stored colours come back when the
    // mode returns to 0.
    if (colorMode != 0) return 0;
    // "0x808080" gives 8421504.
    return static_cast<int>(StrToLAuto(text));
}
