#pragma once
// The title block: the ruled table of the boring's identification data at the
// top of every page (boring name, site, coordinates, client, survey period,
// contractor, the four responsible persons, elevation, drilled length and the
// machines), and the qualification labels of the persons drawn later in the
// same pass. Both read only the title items and the settings.
//
// y values are title units (Y83 is the top of the block, Y84 its bottom);
// x values are mm from the left margin. The block spans x 5 to 275.

#include <string>
#include <string_view>
#include <utility>

#include "kolv/sheet/sheetstate.h"

// The qualification labels are set at 0.6 of the block's type (a size over
// 120 instead of 72 points); a value too wide for its place is set smaller,
// but never in smaller type than theirs.
inline constexpr double kSmallestTitleType = 72.0 / 120.0;

// Left edge of person cell k (0..4, 4 being the right edge of the block), mm:
// the four persons share 86..275 equally.
double PersonCellX(int k);

// Row line k (0..5) of the block: Y83 + k x (Y84 - Y83) x 0.2.
double TitleRowY(const TitleBlockGeometry& g, int k);
// The height of one of the five rows, (Y84 - Y83) x 0.2.
double TitleRowStep(const TitleBlockGeometry& g);

// A date in the era form: the era, then year, month and day each followed by
// its unit. A part that starts numerically prints its integer (a year of 0 in
// an era prints the era's first year); any other part prints its first two
// bytes. A part nobody recorded (empty, or a month or day of 0) prints
// nothing, nor does the era without its year. All four are CP932 texts.
std::string FormatEraDate(std::string_view era, std::string_view year, std::string_view month,
                          std::string_view day);

// The texts the block writes, from the title items.
std::string SurveyPeriodText(const LogTables& tables);
// `first` is 51 for the latitude, 54 for the longitude.
std::string CoordinateText(const LogTables& tables, int first);
std::string ElevationText(const LogTables& tables);
std::string TotalLengthText(const LogTables& tables);

// How a person's role is written in its caption: one line (second empty)
// for up to four characters, else split into two lines.
std::pair<std::string, std::string> SplitPersonTitle(std::string_view role);

// The role spread across x1..x2 on one or two lines of y1..y2.
void DrawPersonTitle(SheetState& s, double x1, double x2, double y1, double y2, double charWidth,
                     double textHeight, std::string_view text);

// Lines and texts of the block; textHeight in title units, charWidth in mm of
// the selected font.
void DrawTitleBlock(SheetState& s, double textHeight, double charWidth);

// "地質調査技士" and "登録番号" in each person cell, unless item 103 hides
// them.
void DrawQualificationLabels(SheetState& s, double textHeight, double charWidth);

// The two as painters of the sheet master, with the metrics of the font it
// selected for the step.
void TitleBlockPainter(SheetState& s, int row, int mode);
void QualificationLabelsPainter(SheetState& s, int row, int mode);
