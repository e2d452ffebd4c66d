#pragma once
// Label sheets: the jar sheets (Stylec.ndx) and the box sheets (Stylek.ndx),
// each a table of rows 0..25 of nine text fields. Row 0 is the sheet in use,
// rows 1..25 the registered sheets. Values stay text and are converted where
// they are used (atoi for margins and counts, atof for pitches and sizes).

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class MessageSink;

enum LabelKind : int { kJarLabels = 0, kBoxLabels = 1 };

inline constexpr int kSheetRowCount = 26;  // rows 0..25
inline constexpr int kSheetFieldCount = 9;
// Labels down or across a sheet; more is no label sheet, and the bound keeps
// every page count and position within int.
inline constexpr int kMaxSheetLabelsPerSide = 100;

enum SheetField : int {
    kSheetName = 1,
    kSheetTopMargin = 2,
    kSheetLeftMargin = 3,
    kSheetVerticalPitch = 4,
    kSheetHorizontalPitch = 5,
    kSheetLabelHeight = 6,
    kSheetLabelWidth = 7,
    kSheetRows = 8,
    kSheetColumns = 9,
};

// Fields 1..9 of one sheet (field 0 unused).
using LabelSheetRow = std::array<std::string, kSheetFieldCount + 1>;

struct LabelSheetTable {
    std::array<LabelSheetRow, kSheetRowCount> Rows{};
    const LabelSheetRow& InUse() const { return Rows[0]; }
};

// Rows 0..3 of the kind's built-in sheets (rows 0 and 1 the same sheet);
// the other rows are left as they are.
void SetDefaultSheets(LabelKind kind, LabelSheetTable& table);

// Fills rows from the lines of a sheet file (line ends removed): a first line
// that holds "$$M_" is the header and skipped, otherwise it is row 0; lines
// after row 25 are ignored, rows the file does not reach keep their values.
void ReadLabelSheets(const std::vector<std::string>& lines, LabelSheetTable& table);

// The header line of the kind ("$$M_700 ..."), then rows 0..25 joined by ","
// (a field holding a comma is put in quotes), each line ended by CR LF.
std::string SerializeLabelSheets(LabelKind kind, const LabelSheetTable& table);

// The sheet's numbers, converted as the layout uses them.
struct SheetLayout {
    int top = 0;
    int left = 0;
    double verticalPitch = 0;
    double horizontalPitch = 0;
    double height = 0;
    double width = 0;
    int rows = 0;     // as stored
    int columns = 0;  // as stored
    // Rows and columns as the drawing uses them: 0..kMaxSheetLabelsPerSide.
    int DrawnRows() const;
    int DrawnColumns() const;
    // Labels on one page as drawn; 0 when the sheet has none.
    int LabelsPerPage() const { return DrawnRows() * DrawnColumns(); }
};
SheetLayout ConvertSheet(const LabelSheetRow& row);

// The physical page the sheet must fit on, in mm.
struct PageSizeMm {
    int width = 209;
    int height = 296;
};

// The page size of a printer page of `widthMm` x `heightMm`: 98 %, truncated.
PageSizeMm PageSizeWithAllowance(double widthMm, double heightMm);

// The values of fields 2..9 that the field cannot hold as their text says (no
// finite number such as "nan" or "inf", a whole number written otherwise, as
// "1e300", or beyond int), each named as the sheet-size dialog names its
// field with the text, "、" between them; empty when there is none.
std::string UnusableSheetValues(const LabelSheetRow& row);

// What the sheet-size dialog refuses in a sheet, the first found: a value its
// field cannot hold; a pitch or label size not above 0; rows or columns
// outside 1..100; a label wider or taller than its pitch; a margin below 0.
// The dialog refuses such a sheet on add and overwrite, and every sheet,
// also one read from a sheet file, is held to it before labels are drawn.
enum class SheetRowFault {
    kNone,
    kUnusableValue,
    kSizeNotAboveZero,
    kLabelCount,
    kWiderThanPitch,
    kTallerThanPitch,
    kMarginBelowZero,
};
SheetRowFault CheckSheetRow(const LabelSheetRow& row);

// Checks a sheet against the page; the first failing test decides and shows
// its message: 1 a value its field cannot hold (61903, naming each); 9
// nothing numeric (4011); 1 a pitch or size not above 0, or
// rows or columns outside 1..100 (4008); 2 a pitch below the label size
// (4010, across then down); 1 a margin below 0 (61904, naming it); 5 not even
// the first label within the page (61905, across then down); 3 the labels
// reach the page edge (4009, across then down); 4 a pitch or size of 4 mm or
// less (4008); 0 passes.
int ValidateSheetLayout(const LabelSheetRow& row, PageSizeMm page, MessageSink& sink);

// Whether a check result refuses the sheet: 1, 2, 5 and 9, a sheet on which
// the labels would stand on top of one another, off the paper's edge, nowhere
// on the paper or nowhere at all. The sheet command asks for the sheet again,
// and no print draws on it, so no label is lost without a word; 3 and 4 only
// warn, a sheet whose first labels print.
bool SheetRefused(int result);

// Pages needed for `count` labels on the sheet: 1 when the sheet holds no
// label or the count is 0.
int GetLabelPageCount(const LabelSheetRow& row, int count);
