#include "kolv/sheet/titleblock.h"

#include <algorithm>
#include <array>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfit.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/sheetlayout.h"

namespace {

const char kBoringNameCaption[] = "ボーリング名";
const char kSiteCaption[] = "調査位置";
const char kLatitudeCaption[] = "北緯";
const char kClientCaption[] = "発注機関";
const char kPeriodCaption[] = "調査期間";
const char kLongitudeCaption[] = "東経";
const char kContractorCaption[] = "調査業者名";
const char kElevationCaption[] = "孔口標高";
const char kAngleCaption[] = "角度";
const char kBearingCaption[] = "方位";
const char kSlopeCaption[] = "地盤勾配";
const char kMachinesCaption[] = "使用機種";
const char kRigCaption[] = "試錐機";
const char kTotalLengthCaption[] = "総削孔長";
const char kEngineCaption[] = "エンジン";
const char kPumpCaption[] = "ポンプ";
const char kQualification[] = "地質調査技士";
const char kRegistration[] = "登録番号";
// Item 103 holding this hides the qualification labels.
const char kHideMark[] = "非表";

const char kYear[] = "年";
const char kFirstYear[] = "元年";
const char kMonth[] = "月";
const char kDay[] = "日";
const char kPeriodJoin[] = "～";
// Degrees with the half-width degree sign, minutes, seconds.
const char kCoordinateFormat[] = "%3sﾟ%s'%s\"";
const char kEmptyCoordinate[] = "　　゜　’　”";
const char kMetreFormat[] = "%6.2f m";

// A role split before the first of these words ("現場代理人": "現場" over
// "代理人").
constexpr std::array<const char*, 4> kRoleWords = {"技術者", "責任者", "代理人", "鑑定者"};
const char kBoringChief[] = "ボーリング責任者";
const char kBoringChiefFirst[] = "ボーリン";
const char kBoringChiefSecond[] = "グ責任者";

constexpr double kLeft = 5;
constexpr double kRight = kTitleBlockRightMm;
constexpr double kPersonCaptionWidth = 16;
constexpr double kPersonCellWidth = (kRight - 86.0) * 0.25;
constexpr double kInsetX = 1.2;
constexpr double kInsetY = 0.1;

// One part of an era date: the integer with its unit when the part starts
// numerically, else its first two bytes and the unit. A double-byte
// character cut in half by the two bytes is left out (a blank stands for it)
// so that the unit after it is not swallowed.
std::string DatePart(std::string_view part, const char* unit, const char* zeroText) {
    if (IsNumericStart(part) >= 1) {
        const int value = AtoI(part);
        if (value == 0 && zeroText != nullptr) return zeroText;
        return StrPrintf("%d", value) + unit;
    }
    std::string head;
    MbcsMid(head, part, 1, 2);
    return head + unit;
}

bool Contains(std::string_view text, std::string_view part) {
    return MbcsFind(text, part) != std::string_view::npos;
}

bool QualificationsHidden(const SheetState& s) { return Contains(s.TitleItem(103), kHideMark); }

// A value in the cell x1..x2, y1..y2. One that is wider than the cell at the
// block's type is written in smaller type, down to the type of the
// qualification labels; one still too wide there takes two lines of that
// type, one in each half of the cell, as the labels beside it do. Spreading
// alone would set its characters over one another.
void FittedValue(DrawDevice& dc, const WorldTransform& wt, int code, double x1, double x2,
                 double y1, double y2, double charWidth, double textHeight, double insetY,
                 std::string_view text) {
    const FontSpec blockType = dc.Font();
    const TextFit fit = code == -1
                            ? TextFit{}
                            : FitToWidth(dc, wt, x2 - x1 - 2 * kInsetX, text, kSmallestTitleType);
    if (code == -1 || fit.scale == 1.0) {
        WorldTextInBox(dc, wt, code, x1, x2, y1, y2, charWidth, textHeight, kInsetX, insetY, text);
        return;
    }
    SelectScaledFont(dc, blockType, fit.scale);
    const double w = charWidth * fit.scale;
    const double h = textHeight * fit.scale;
    if (!fit.TwoLines()) {
        WorldTextInBox(dc, wt, code, x1, x2, y1, y2, w, h, kInsetX, insetY, text);
    } else {
        const double mid = (y1 + y2) / 2;
        WorldTextInBox(dc, wt, code, x1, x2, y1, mid, w, h, kInsetX, 0, fit.first);
        WorldTextInBox(dc, wt, code, x1, x2, mid, y2, w, h, kInsetX, 0, fit.second);
    }
    dc.SelectFont(blockType);
}

struct BlockPens {
    int frame;
    int ruled;
};

}  // namespace

double PersonCellX(int k) { return 86.0 + k * kPersonCellWidth; }

double TitleRowStep(const TitleBlockGeometry& g) { return (g.FrameBottom - g.FrameTop) * 0.2; }

double TitleRowY(const TitleBlockGeometry& g, int k) { return g.FrameTop + k * TitleRowStep(g); }

std::string FormatEraDate(std::string_view era, std::string_view year, std::string_view month,
                          std::string_view day) {
    // A part nobody recorded is left out with its unit: an empty part, and a
    // month or day of 0, which is how exchange files write one ("1965-12-00",
    // "0000-00-00"); printing 0月 or a bare 年 would state a date that never
    // was. A year of 0 is the era's first only in an era and in a date that
    // holds more than its year: without an era it is a year nobody recorded,
    // and a date whose every part is 0 is wholly unknown. The era stands
    // only before its year.
    auto isZero = [](std::string_view part) {
        return IsNumericStart(part) >= 1 && AtoI(part) == 0;
    };
    const bool monthKnown = !month.empty() && !isZero(month);
    const bool dayKnown = !day.empty() && !isZero(day);
    const bool yearKnown =
        !year.empty() && (!isZero(year) || (!era.empty() && !(isZero(month) && isZero(day))));
    std::string text;
    if (yearKnown) text = std::string(era) + DatePart(year, kYear, kFirstYear);
    if (monthKnown) text += DatePart(month, kMonth, nullptr);
    if (dayKnown) text += DatePart(day, kDay, nullptr);
    return text;
}

std::string SurveyPeriodText(const LogTables& t) {
    const auto& i = t.TitleItems;
    const std::string start = FormatEraDate(i[34], i[6], i[7], i[8]);
    const std::string end = FormatEraDate(i[35], i[9], i[10], i[11]);
    // A period with one end unknown still shows which end it is.
    if (start.empty() && end.empty()) return {};
    return start + kPeriodJoin + end;
}

std::string CoordinateText(const LogTables& t, int first) {
    const auto& i = t.TitleItems;
    if (i[first].empty()) return kEmptyCoordinate;
    return StrPrintf(kCoordinateFormat, i[first].c_str(), i[first + 1].c_str(),
                     i[first + 2].c_str());
}

std::string ElevationText(const LogTables& t) {
    const std::string& elevation = t.TitleItems[13];
    if (IsNumericStart(elevation) >= 1 && AtoI(t.TitleItems[38]) == 0) {
        // The small addition rounds a trailing 5 up whatever its binary form.
        return StrPrintf(kMetreFormat, AtoF(elevation) + 0.0001);
    }
    return elevation;
}

std::string TotalLengthText(const LogTables& t) {
    const std::string& length = t.TitleItems[37];
    if (IsNumericStart(length) < 1) return {};
    return StrPrintf(kMetreFormat, AtoF(length));
}

std::pair<std::string, std::string> SplitPersonTitle(std::string_view role) {
    const int n = MbcsCharCount(role);
    if (n <= 4) return {std::string(role), {}};
    if (role == kBoringChief) return {kBoringChiefFirst, kBoringChiefSecond};
    const size_t at = MbcsFind(role, "@");
    if (at != std::string_view::npos) {
        return {std::string(role.substr(0, at)), std::string(role.substr(at + 1))};
    }
    for (const char* word : kRoleWords) {
        const size_t p = MbcsFind(role, word);
        if (p != std::string_view::npos) {
            return {std::string(role.substr(0, p)), std::string(role.substr(p))};
        }
    }
    return {MbcsMidChars(role, 1, n / 2), MbcsMidChars(role, n / 2 + 1, 20)};
}

void DrawPersonTitle(SheetState& s, double x1, double x2, double y1, double y2, double charWidth,
                     double textHeight, std::string_view text) {
    y1 += 0.05;
    if (MbcsCharCount(text) == 0) return;
    const auto [first, second] = SplitPersonTitle(text);
    DrawDevice& dc = *s.Device;
    if (MbcsCharCount(text) <= 4) {
        WorldTextJustified(dc, s.Transform, x1, x2, y1, y2, charWidth, textHeight, first);
        return;
    }
    const double mid = (y1 + y2) / 2;
    WorldTextJustified(dc, s.Transform, x1, x2, y1, mid, charWidth, textHeight, first);
    WorldTextJustified(dc, s.Transform, x1, x2, mid, y2, charWidth, textHeight, second);
}

void DrawTitleBlock(SheetState& s, double textHeight, double charWidth) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const LogTables& t = *s.Tables;
    const BlockPens pens{s.Settings->FrameLineWidth, s.Settings->RuledLineWidth};
    std::array<double, 6> r{};
    for (int k = 0; k <= 5; ++k) r[k] = TitleRowY(s.Geometry, k);
    const double step = TitleRowStep(s.Geometry);
    auto line = [&](double x1, double y1, double x2, double y2, int pen) {
        WorldLine(dc, wt, x1, y1, x2, y2, kPenSolid, pen, 0);
    };
    auto vertical = [&](double x, double y1, double y2) { line(x, y1, x, y2, pens.ruled); };

    // Outer frame, row rules, column rules.
    line(kLeft, r[0], kRight, r[0], pens.frame);
    line(kLeft, r[5], kRight, r[5], pens.frame);
    line(kLeft, r[0], kLeft, r[5], pens.frame);
    line(kRight, r[0], kRight, r[5], pens.frame);
    for (int k = 1; k <= 3; ++k) line(kLeft, r[k], kRight, r[k], pens.ruled);
    line(kLeft, r[4], 48, r[4], pens.ruled);
    line(133, r[4], kRight, r[4], pens.ruled);
    vertical(31, r[0], r[5]);
    for (double x : {86.0, 103.0}) vertical(x, r[0], r[1]);
    for (double x : {222.0, 239.0}) vertical(x, r[0], r[2]);
    for (int k = 0; k <= 3; ++k) {
        vertical(PersonCellX(k), r[2], r[3]);
        vertical(PersonCellX(k) + kPersonCaptionWidth, r[2], r[3]);
    }
    for (double x : {133.0, 149.0}) {
        vertical(x, r[1], r[2]);
        vertical(x, r[3], r[5]);
    }
    for (double x : {48.0, 56.0, 72.0, 80.0, 101.0, 109.0, 125.0}) vertical(x, r[3], r[5]);
    for (double x : {204.0, 219.0}) vertical(x, r[4], r[5]);

    const int captionCode = s.TitleNumber(94).I();
    const int valueCode = s.TitleNumber(95).I();
    const int verticalCode = s.TitleNumber(96).I();
    auto cell = [&](int code, double x1, double x2, double y1, double y2, std::string_view text,
                    double insetY = kInsetY) {
        WorldTextInBox(dc, wt, code, x1, x2, y1, y2, charWidth, textHeight, kInsetX, insetY, text);
    };
    auto caption = [&](double x1, double x2, double y1, double y2, std::string_view text) {
        cell(captionCode, x1, x2, y1, y2, text);
    };
    auto value = [&](double x1, double x2, double y1, double y2, std::string_view text) {
        cell(valueCode, x1, x2, y1, y2, text);
    };
    auto verticalCaption = [&](double x1, double x2, std::string_view text) {
        cell(verticalCode, x1, x2, r[3], r[5], text);
    };

    caption(5, 31, r[0], r[1], kBoringNameCaption);
    value(31, 86, r[0], r[1], s.TitleItem(5));
    caption(86, 103, r[0], r[1], kSiteCaption);
    value(103, 222, r[0], r[1], s.TitleItem(3));
    caption(222, 239, r[0], r[1], kLatitudeCaption);
    value(239, 275, r[0], r[1], CoordinateText(t, 51));
    caption(5, 31, r[1], r[2], kClientCaption);
    value(31, 133, r[1], r[2], s.TitleItem(4));
    caption(133, 149, r[1], r[2], kPeriodCaption);
    value(149, 222, r[1], r[2], SurveyPeriodText(t));
    caption(222, 239, r[1], r[2], kLongitudeCaption);
    value(239, 275, r[1], r[2], CoordinateText(t, 54));
    caption(5, 31, r[2], r[3], kContractorCaption);
    value(31, 86, r[2] + 0.1, r[2] + step / 2, s.TitleItem(39));
    value(31, 86, r[2] + step / 2, r[3], s.TitleItem(40));
    const double elevationMid = (r[3] + r[4]) / 2;
    caption(5, 31, r[3], r[4], kElevationCaption);
    value(31, 48, r[3], elevationMid, s.TitleItem(12));
    value(31, 48, elevationMid, r[4], ElevationText(t));
    verticalCaption(48, 56, kAngleCaption);
    verticalCaption(72, 80, kBearingCaption);
    verticalCaption(101, 109, kSlopeCaption);
    verticalCaption(125, 133, kMachinesCaption);
    caption(133, 149, r[3], r[4], kRigCaption);
    value(149, 204, r[3], r[4], s.TitleItem(20));
    caption(5, 31, r[4], r[5], kTotalLengthCaption);
    value(31, 48, r[4], r[5], TotalLengthText(t));
    caption(133, 149, r[4], r[5], kEngineCaption);
    value(149, 204, r[4], r[5], s.TitleItem(22));
    caption(204, 219, r[4], r[5], kPumpCaption);
    value(219, 275, r[4], r[5], s.TitleItem(23));

    // The persons: role, name over registration number. Without the
    // qualification labels and without a first registration number the
    // names take the whole cell height.
    const double mid = (r[2] + r[3]) / 2;
    const bool namesFullHeight = QualificationsHidden(s) && s.TitleItem(76).empty();
    for (int k = 0; k <= 3; ++k) {
        const double p = PersonCellX(k);
        const double next = PersonCellX(k + 1);
        const double insetY = k == 1 ? 0.05 : kInsetY;
        DrawPersonTitle(s, p + kInsetX, p + kPersonCaptionWidth - kInsetX, r[2], r[3], charWidth,
                        textHeight, s.TitleItem(41 + k));
        cell(valueCode, p + kPersonCaptionWidth, next, r[2], namesFullHeight ? r[3] : mid,
             s.TitleItem(16 + k), insetY);
        FittedValue(dc, wt, valueCode, p + 30, next, mid, r[3], charWidth, textHeight, insetY,
                    s.TitleItem(76 + k));
    }
}

void DrawQualificationLabels(SheetState& s, double textHeight, double charWidth) {
    if (QualificationsHidden(s)) return;
    const int code = s.TitleNumber(93).I();
    const double r2 = TitleRowY(s.Geometry, 2);
    const double r3 = TitleRowY(s.Geometry, 3);
    const double mid = (r2 + r3) / 2;
    const double q = (mid + r3) / 2;
    for (int k = 0; k <= 3; ++k) {
        const double x1 = PersonCellX(k) + kPersonCaptionWidth;
        const double x2 = PersonCellX(k) + 30;
        WorldTextInBox(*s.Device, s.Transform, code, x1, x2, mid, q, charWidth, textHeight, 1.0, 0,
                       kQualification);
        WorldTextInBox(*s.Device, s.Transform, code, x1, x2, q, r3, charWidth, textHeight, 1.0, 0,
                       kRegistration);
    }
}

void TitleBlockPainter(SheetState& s, int, int) {
    DrawTitleBlock(s, s.StepCharHeight, s.StepCharWidth);
}

void QualificationLabelsPainter(SheetState& s, int, int) {
    DrawQualificationLabels(s, s.StepCharHeight, s.StepCharWidth);
}
