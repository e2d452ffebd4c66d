#pragma once
// Everything one drawing of the log sheet works with, handed to the sheet
// master and from it to every painter: the device and its world transform,
// the open log, the settings and fonts, the view's paging state, and the
// values the master works out for the page (column layout, page depths, the
// metrics of the body font). Nothing of it is program-wide.
//
// The view owns one SheetState, sets the members under "set by the view"
// before each drawing and calls DrawLogSheet (kolv/sheet/logsheet.h); the
// members under "set by the master" are rebuilt on every drawing and stay
// valid for the painters until the next one.

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "common/drawdevice.h"
#include "common/patternbitmap.h"
#include "common/worldtransform.h"
#include "kolv/sheet/boundarylabels.h"
#include "kolv/sheet/densityclasses.h"
#include "logstore/fontslots.h"
#include "logstore/logtables.h"
#include "logstore/patterncolors.h"
#include "logstore/systemsettings.h"
#include "logstore/systemsetup.h"
#include "logstore/tablenumbers.h"

class MessageSink;
struct TextsReachMemo;     // kolv/sheet/textreach.cpp
struct NotesLayoutMemo;    // kolv/sheet/observationcolumn.cpp
struct StackedTextsMemo;   // kolv/sheet/stackedtexts.cpp
struct WaterLevelsMemo;    // kolv/sheet/samplewatercolumns.cpp
struct DensityClassesMemo;  // kolv/sheet/densitycolumns.cpp
struct CrowdedText;        // kolv/sheet/crowdedtexts.h

// An elevation at or below this means the boring has none.
inline constexpr double kNoElevation = -999.99;

// The highest display row of a log style, and the size of the edge array
// (index 1..60 used, as the heading spans of group heads may reach past 51).
inline constexpr int kMaxDisplayRows = 50;
inline constexpr int kColumnEdgeSlots = 61;

struct SheetState {
    // --- Set by the view -------------------------------------------------
    DrawDevice* Device = nullptr;
    // Set up for the device by the view (SetUpForDevice); the master changes
    // its vertical part for the title and the depth parts and leaves it in
    // the depth-part state.
    WorldTransform Transform;
    LogTables* Tables = nullptr;  // the open log; the master derives density classes into it
    const SystemSettings* Settings = nullptr;
    const FontSlots* Fonts = nullptr;
    TitleBlockGeometry Geometry;  // from title items 81, 83, 84, 85
    MessageSink* Sink = nullptr;  // told once per drawing when a font cannot be made; may be null
    const PatternColorTable* PatternColors = nullptr;  // null: every pattern in black

    int HorizontalScale = 100;  // scale denominators; 1:100 at start
    int VerticalScale = 100;
    double SheetRightEdgeMm = 350;  // right edge of the drawing area, mm
    int PrintingFlag = 0;           // 1 while a page is printed or previewed
    int CurrentPage = 1;            // from 1
    double ScreenTopDepth = 0;      // m; set to PrintStartDepth by the master while printing
    double PrintStartDepth = 0;     // m, top of printed page 1
    // The depth per page (m) the view last worked out from the paper for the
    // log it drew; 0 while the settings hold one the user chose.
    int DerivedDepthPerPage = 0;
    // The depth per page and overlap the user chose, while a paper too short
    // for them holds the settings lower (at HeldDepthPerPage and
    // HeldPageOverlap): a longer paper, as the print dialog or the preview
    // may pick next, gives them back. 0 while the settings hold the choice.
    int ChosenDepthPerPage = 0;
    int ChosenPageOverlap = 0;
    int HeldDepthPerPage = 0;
    int HeldPageOverlap = 0;
    double DeepestDepth = 0;        // m, bottom of the last layer
    // m, the depth the pages reach: the deepest layer or record inside the
    // boring's drilled length (SetDeepestDepths, kolv/sheet/viewpaging.h),
    // or TextsReach where that lies deeper
    double PagedDepth = 0;
    // m, the depth the pages must reach so that the texts of the last page
    // stand on a printed page, as ReachTheTexts (kolv/sheet/textreach.h)
    // last worked it out; 0 where the records' depth is enough.
    double TextsReach = 0;
    // What ReachTheTexts worked out, for the layouts it was worked out for.
    std::shared_ptr<TextsReachMemo> TextsReachMemory;
    // The observation notes and the texts that follow each other down their
    // columns, laid out once for a layout and kept from page to page, so
    // that a page lays out and draws only what reaches it: each kept with
    // what it depends on and laid out again when that changed.
    std::shared_ptr<NotesLayoutMemo> NotesLayoutMemory;
    std::shared_ptr<StackedTextsMemo> StackedTextsMemory;
    // The water levels' texts that a page had no room for and the page
    // after it shows, for the layouts met lately.
    std::shared_ptr<WaterLevelsMemo> WaterLevelsMemory;

    // --- Set by the master -----------------------------------------------
    // x in mm of the column borders: display row r spans [r] .. [r + 1];
    // [1] = 5.0. Read them through EdgeX.
    std::array<double, kColumnEdgeSlots> ColumnEdgeX{};
    int ColumnEdgeCount = 1;  // columns laid out + 1; [ColumnEdgeCount] is the right edge
    int TurnedHeadingsPresent = 0;
    std::array<double, 13> HeadingRowY{};  // heading lines, title units; [12] = 0
    // 1 when the style holds a rock-property column (1031..1036). Worked out
    // from the style on every drawing, so that a style that dropped those
    // columns no longer draws their depth marks.
    int PropertyColumnsPresent = 0;
    // Density and consistency class changes of the layers (DensityClasses step).
    DensityClassLists DensityClasses;
    // The class changes derived lately, with the layers, tests and label
    // height they were derived from: the same for every page.
    std::shared_ptr<DensityClassesMemo> DensityClassesMemory;

    double PageTop = 0;                     // T, m
    double PageBottom = 0;                  // B = T + DepthPerPage
    double CollarElevation = kNoElevation;  // E, m
    double Angle = 0;                       // A, degrees from the vertical; 0 = vertical
    int DepthRow = 0;                       // rd: display row of 1003, 0 when absent
    int ElevationRow = 0;                   // re: display row of 1002
    // W (mm) and H (m of depth) of the body font, font slot 3; every column
    // painter writes with them.
    double CharWidth = 0;
    double CharHeight = 0;
    // Metrics of the font the master selected for the frame step it calls
    // (title block, headings, dials, observation notes, logging graph): width
    // in mm, height in the units of the part being drawn.
    double StepCharWidth = 0;
    double StepCharHeight = 0;
    // Character height (title units) of the qualification-label font.
    double QualificationCharHeight = 0;
    // Grid colours of Sys.ndx lines 76, 77 and 78 (black in colour mode 1).
    DevColor GridColor76 = 0;
    DevColor GridColor77 = 0;
    DevColor GridColor78 = 0;
    bool FontFailureReported = false;
    // The bitmap patterns of the pattern folder, kept from paint to paint.
    PatternBitmapCache PatternBitmaps;
    // The item code of each display row (0: none), read from the style once
    // per drawing so that painters looking up their rows parse nothing;
    // ItemCodesRead is true only while the master draws.
    std::array<int, kMaxDisplayRows + 1> ItemCodes{};
    bool ItemCodesRead = false;
    // The numbers of the log's tables, parsed once per change of a table, so
    // that painters read numbers instead of parsing the cells on every paint.
    mutable TableNumbersCache Numbers;
    // The title items as last read for TitleNumber, with their numbers.
    struct ReadTitleItem {
        bool read = false;
        std::string text;
        CellNumber number;
    };
    mutable std::array<ReadTitleItem, 121> TitleNumbers;
    // The sheet colours as last read for SheetColorValue.
    struct ReadSheetColor {
        bool read = false;
        int colorMode = 0;
        std::string text;
        int value = 0;
    };
    mutable std::array<ReadSheetColor, 9> SheetColors;
    // The depth marks of the boundary, depth and elevation columns, placed
    // on the first ask of each drawing; kept only while the master draws
    // (ItemCodesRead), emptied when it starts.
    PlacedBoundaryLabels BoundaryLabels;

    // The depths (m) between which the depth part can show on the device,
    // from the device's visible area (DrawDevice::VisibleArea); unbounded
    // where everything drawn may show or be kept: printing, a PDF, a
    // recording. Set by the master when it turns to the depth part.
    double SightTop = -std::numeric_limits<double>::infinity();
    double SightBottom = std::numeric_limits<double>::infinity();
    // True while texts are only measured, or written where a painter has
    // already placed them whole on the page: the page rule
    // (kolv/sheet/pagetexts.h) then leaves the texts written as they are.
    bool TextsPlaced = false;
    // Raised by the page rule while a page is drawn (PageTexts::WantPagesTo):
    // the depth the pages must reach for the texts that the last printed page
    // cannot keep whole without overlapping another; -infinity while it
    // keeps them all.
    double TextsWantPagesTo = -std::numeric_limits<double>::infinity();
    // Set while a print is looked through for columns whose texts a page
    // has no room to keep clear (kolv/sheet/crowdedtexts.h): the painters
    // add them there. Null while pages are drawn.
    std::vector<CrowdedText>* CrowdedTexts = nullptr;

    // The drawing set-up: margins from the settings, factors from the
    // device resolution and the two scales, the heading height from the title
    // height (title item 81).
    void SetUpForDevice(DrawDevice& device);

    // Sets SightTop and SightBottom for the depth part of the transform.
    void FindDepthsInSight();
    // True when nothing drawn between depths `top` and `bottom` (m, in either
    // order) reaching `reach` m beyond them can show on the device, so a
    // painter may leave the row out. Values that are not numbers are in sight.
    bool OutOfSight(double top, double bottom, double reach) const;
    // Where the device leaves out what its clip hides
    // (DrawDevice::LeavesOutWhatTheClipHides), a clip is in force and the
    // device's font is level: true, and the depths (m) between which the
    // clip can show anything written (a few device rows more than the clip,
    // for what reaches past its cell). False where anything may show or be
    // kept.
    bool ClipDepths(double& top, double& bottom) const;
    // True when nothing written between depths `top` and `bottom` (m, in
    // either order) reaching `reach` m beyond them can meet the clip
    // (ClipDepths): the device would draw and keep nothing of it, so a
    // painter may leave it out. Values that are not numbers are not hidden.
    bool ClipHides(double top, double bottom, double reach) const;
    // The height (m) of a line of text as the device writes it now: of its
    // selected font or of the body font, whichever is taller.
    double TextLineHeight();

    // The border x of index k. Indexes past the laid-out columns give the
    // right edge of the column area, so a line "to the edge after the next
    // column" of the last column ends there instead of at x = 0.
    double EdgeX(int k) const;
    // A display row that was laid out: 1..50 and left of the last edge.
    bool ColumnDrawable(int row) const;

    // The display row of an item code in the style (FindDisplayItem).
    int FindItem(int code) const;
    // Fills ItemCodes from the style and sets ItemCodesRead.
    void ReadItemCodes();
    const RecordTable& Style() const { return Tables->DisplayItemTable; }
    const std::string& TitleItem(int item) const { return Tables->TitleItems.at(item); }
    // The numbers of a title item, read again only when its text changed
    // since the last ask.
    const CellNumber& TitleNumber(int item) const;
    // ParseNumberText of the sheet colour `index` of the settings (0..8),
    // read again only when its text or the colour mode changed.
    int SheetColorValue(int index) const;
    int DepthPerPage() const { return Settings->DepthPerPage; }
    // VerticalFactor of the depth part: 1000 / VerticalScale x PxPerMmY.
    double DepthFactor() const;
};
