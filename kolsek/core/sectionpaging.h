#pragma once
// Pages of the section figure along the distance axis, and the paper the
// per-page spans are taken from.

#include <optional>
#include <string>
#include <vector>

#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectiontables.h"

// A paper in whole mm.
struct PaperMm {
    int width = 0;
    int height = 0;
};

// The paper every run's printer settings start with: A4 portrait, or the
// paper default of the settings when it applies at start (PaperSize 0 A3, 1
// A4; PaperOrientation 0 portrait, 1 landscape; other values leave A4
// portrait).
PaperMm SectionStartPaperMm(const SectionSystemSettings& system);

// The settings line a print on `paper` uses: its page spans lowered to what
// the paper holds, so a section set up for a larger paper still prints whole.
SectionSettingsLine LineForPaper(const SectionSettingsLine& line,
                                 const SectionSystemSettings& system, PaperMm paper);

// The distance of the last boring row: rows 1..25 counted while field 1
// begins with a number; 0 when row 1 has none.
double LastBoringDistance(const BoringTable& borings);

// Pages from `start` to `last` m with `perPage` m a page and `overlap` m shown
// twice: trunc((last - start) / (perPage - overlap) + 0.01) + 1. A page that
// would advance by nothing or less (an overlap not below the page, or no page
// length) counts as one page; so does a last distance before the start.
int SectionPageCount(double last, int start, int perPage, int overlap);

// The pages a print of the section takes. First the figure's own: a grid of
// columns along the distance axis and bands down it, every page of which
// prints (the pages of a section are laid side by side and joined; a page
// left out would leave a hole, even one that holds only elevation lines or a
// ruler). Then, on the same grid, the pages of what stands far from the
// figure, only those that it reaches.
//
// The figure is its rows (each boring's frames, captions, flag and marks,
// each ruler with its ticks, labels and title) and all that a page draws
// within one page span of them across and down: the rest of a boring's
// drawing, the title notes, the sketch layers. Columns count from the page
// start, or from the whole metre before the figure when it begins before the
// start, so that the first boring (or note) is printed whole; a page start
// far before the figure counts from the column where it begins. They reach
// as far as the view's page count goes (to the last row of the boring table,
// the ruler that closes the section included) and on until every row is
// whole and the sketch and notes near it with it. Bands run down from the top
// PrintedFigureTop gives to the band that holds the deepest boring bottom or
// the lowest point of the sketch and notes near it. So everything near is
// printed whole, a boring's flag and captions and a note above them
// included, whatever the page start and figure top say. The figure's pages
// count band by band, left to right in a band.
//
// The rows of the figure are the borings that stand together: no more than
// a page apart down the section, or both reached by the elevation lines,
// which every page of the figure carries; along the section, borings stand
// together unless more columns than a print holds (kMaxPrintJobPages) lie
// between them, since borings some pages apart with the elevation lines
// and the sketched layers between them are the usual section. The largest
// group is the figure (of groups as large, the one of the first boring),
// with the rulers that stand along the section beside it; a ruler's pages
// are the figure's bands, as its line runs on down to the ruler's foot.
// Without a boring the rulers are the figure.
//
// What stands more than a page span beyond the figure's rows (a boring of
// another group: its elevation typed 5123.5 for 512.35, empty and drawn at
// 0 m, or its distance some tens of kilometres off; a note or a layer's
// point typed kilometres off; a part of a boring's drawing at a level, a
// water-mark code or a depth typed far from it) is printed on the grid's
// pages that it reaches and no others, after the figure's pages, band by
// band and left to right (so a page that would carry nothing between the
// figure and it is not printed, and every printed page keeps its place on
// the grid), and is listed in `far` so that the user can be told. A line
// drawn out to it (a layer's outline, a curve of the boring) counts by its
// ends: the pages it only crosses on the way are not printed. A row that
// takes no place in the figure (BoringRowPlaced: a distance no number, or
// a value beyond reason) counts for nothing, and the rows after it count
// as they would without it.
//
// A page span of 0 or less, or an overlap not below its span, steps by the
// whole span. Reads the main work file's blocks when they changed, to
// measure what each boring draws (BoringDrawingBoxes), and measures the
// sketch when it changed (SketchDrawingParts).
struct SectionPageRun {
    long long band = 0;   // from the figure's first band, up negative
    long long first = 0;  // columns from the figure's first, left negative
    long long last = 0;
};
struct FarFromFigure {
    enum class Kind { Boring, Note, Point };
    Kind kind = Kind::Note;
    int number = 0;  // the boring table row, note 1..50, point 1..200
    SectionBox box;  // where it stands, in section coordinates
    // For a boring: the field of its row that sets it (or the part of its
    // drawing) apart, 1 its distance, 4 its water-mark code, 5 its water
    // level, 7 its elevation; 0 a part of its drawing of no one field.
    int field = 0;
    // For a part of a boring's drawing: the row of its log whose depth sets
    // it apart, "NAME n 行目 (depth)" (the one furthest from the boring of
    // those the part holds); empty when no row does.
    std::string logRow;
};
// Rows of the figure that stand more than this many columns of pages apart
// along the section, with nothing of the figure between them: the pages
// between carry elevation lines alone (and a sketched layer), a print of
// many pages that a distance typed far off (5000.00 for 50.00) makes as
// well as a section that long, so the user is told.
inline constexpr int kColumnsApartAlong = 10;
struct FigureGap {
    int before = 0;  // the row of the boring table that ends the figure before the gap
    int after = 0;   // the row that begins it again after the gap
    long long columns = 0;  // whole columns of pages between them
};

struct SectionPrintPlan {
    // The figure's first column's left edge in m and the step to the next column.
    double firstLeft = 0;
    double columnStep = 1;
    int columns = 1;
    // The figure's first band's top elevation in m and the step down to the next band.
    double firstTop = 0;
    double bandStep = 1;
    int bands = 1;
    // The metres a page shows across and down.
    double columnSpan = 1;
    double bandSpan = 1;
    // Whether a boring with a log or the sketch gives the figure a top, and
    // the highest elevation in m that the figure reaches (a flag's texts or
    // a note, as a rule).
    bool hasTop = false;
    double figureTop = 0;
    // The pages beyond the figure's, in the order they print, none of them
    // a page of the figure's grid; and the pages printed to the end of each.
    std::vector<SectionPageRun> beyond;
    std::vector<long long> beyondEnds;
    // What stands more than a page beyond the rows, boring by boring, then
    // the notes, then the points (a point whether a layer draws it or not).
    std::vector<FarFromFigure> far;
    // Where the figure's rows stand more than kColumnsApartAlong columns
    // apart, from left to right.
    std::vector<FigureGap> gaps;
    // The pages, at most INT_MAX.
    int Pages() const;
    // The left edge and the top of page `page` (from 1; held to the first
    // and the last page).
    double LeftOf(int page) const;
    double TopOf(int page) const;
};
SectionPrintPlan PlanSectionPrint(SectionState& state, const SectionSettingsLine& line);

// What stands far from the figure (`plan.far`), one line each, "WHAT
// (距離 m, 標高 m)", at most kListedNumbers of them, then how many more. Empty
// when there is none.
std::string FarFromFigureText(const SectionState& state, const SectionPrintPlan& plan);
// Something stands far from the figure (%1: FarFromFigureText): it is
// printed on pages of its own.
inline constexpr int kMessageFarFromFigure = 62012;

// The gaps of the figure (`plan.gaps`), one line each, "柱状図 A 行目
// 「NAME」 (距離 D m) から 柱状図 B 行目 (距離 D m) まで 横 N ページ", at most
// kListedNumbers of them, then how many more. Empty when there is none.
std::string FigureGapsText(const SectionState& state, const SectionPrintPlan& plan);
// The figure's rows stand far apart along the section (%1: FigureGapsText).
inline constexpr int kMessageFigureGaps = 62018;

// The rows (borings and rulers), title notes and sketch layers of which a
// print that ends at page `lastPrinted` of `plan` leaves a part or all
// unprinted, one line each, "柱状図 N 行目 「NAME」", "標題記事 N 「TEXT」"
// or "作図層 N (作図点 P, Q)" (a layer by its points on the pages left out,
// as its pages are counted), at most kListedNumbers of them, then how many
// more. Empty when the print holds them all.
std::string LeftOffThePrint(SectionState& state, const SectionPrintPlan& plan, int lastPrinted);
// The page cap leaves these out (%1: LeftOffThePrint).
inline constexpr int kMessageLeftOffByPageCap = 62013;

// The highest elevation in m that the figure reaches: what the borings with
// the rulers moved beside them cover (`borings`, as FigureCover gives it;
// empty without a boring) and the sketch with the title notes
// (SketchDrawingBox). Nothing when both are empty.
std::optional<double> FigureTopOf(const SectionBox& borings, const SectionBox& sketch);

// The top elevation in m that a print starts from, and the screen when the
// section is opened, placed or scaled: the figure top of the settings line
// while the figure's highest point (`figureTop`, in m) lies on its first
// page; else, when that point lies above it or a page or more below it, the
// whole metre above that point.
double PrintedFigureTop(double storedTop, double figureTop, int depthPerPage);

// The paper found on the printer: its page in device pixels and its
// resolution. A resolution of 0 or less (or no page at all) gives the 280 x
// 280 mm paper and the message "デバイス情報読み込みエラー" when `sink` is
// given; then the per-page values that are still 0 or less are filled from
// the paper. Returns false when the fallback paper was used.
bool ApplyPrinterPage(SectionState& state, int pageWidthPx, int pageHeightPx, int dpiX, int dpiY,
                      MessageSink* sink);
// The same with a paper size already in mm (no printer: the headless job's paper).
void ApplyPaperMm(SectionState& state, int widthMm, int heightMm);

// The square paper drawn on when no printer tells its size.
inline constexpr int kFallbackPaperMm = 280;

// The side of the scrolled area in pixels: 440 mm on a screen below 800
// pixels wide, 500 mm below 1000, else 600 mm, at 96 pixels per inch.
int SectionScrollSide(int screenWidthPx);
struct ScrollSizes {
    int total = 0;
    int page = 0;
    int line = 0;
};
// Total c, page c / 4 and line c / 16 for the side c.
ScrollSizes SectionScrollSizes(int side);
