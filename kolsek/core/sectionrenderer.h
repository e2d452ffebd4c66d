#pragma once
// One page of the cross-section: the page frame (screen only), the sketch,
// the edit markers, every row of the boring table in turn (an elevation
// ruler for a row without a log, the whole boring for a row with one), the
// elevation lines and the title notes. The same drawing serves the screen,
// the print preview, the printer and the PDF job; `state.PrintingFlag` and
// `state.CurrentPage` say which page is printed.
//
// The borings are drawn from the main work file, whose blocks embed each
// boring's log, so no log file is opened. The log tables and boring rows are
// rebuilt while reading it: after a drawing they hold the last block read.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/drawdevice.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/sectiontransform.h"

class MessageSink;

// What the drawing needs besides the section state.
struct SectionDrawContext {
    // Font problems are told here; null: not told.
    MessageSink* Sink = nullptr;
    // Reads a pattern bitmap; null: LoadPatternBitmap (common/patternbitmap.h).
    std::function<std::optional<DevImage>(const std::filesystem::path&)> LoadBitmap;
    // Told of every pattern element the column draws (code, left and right
    // edge of its box, fill fraction, extra value), for tests and checks.
    std::function<void(int code, double x1, double x2, double fill, int extra)> OnPatternElement;
    // The page the screen shows (printing takes its page from the settings).
    SectionPageWindow Window;
    // A note or point dragged with the button held, at (DragX, DragY).
    bool ButtonHeld = false;
    double DragX = kNoDragPosition;
    double DragY = kNoDragPosition;
    // Filled with the figure's extent at the end of the drawing; may be null.
    FigureExtent* Figure = nullptr;
};

// Draws the page. The transform's resolution, scales and margins must be set
// (SetSectionDevice); the renderer sets its origins.
void DrawSection(DrawDevice& dc, SectionState& state, SectionTransform& st,
                 const SectionDrawContext& context = {});

// Draws printed page `page` of `plan` (the printing flag set for the drawing
// and cleared again), on a device whose origin is the paper's corner. Every
// print path draws its pages here.
struct SectionPrintPlan;
void DrawPrintedSectionPage(DrawDevice& dc, SectionState& state, const SectionPrintPlan& plan,
                            int page, const SectionDrawContext& context = {});

// Where each boring's drawing reaches, by row of the boring table (an empty
// box for a row without a log, and for one that takes no place in the
// figure, BoringRowPlaced), in section coordinates: everything it draws,
// the figures its curves write outside a graph included, its texts taken
// half an em a byte as the figure's places take them, so that the rulers'
// places and the print's pages agree on every device. Measured once per
// change of the section or of the settings it is drawn with; reads the main
// work file's blocks when they changed (SectionFigure).
struct SectionBox;
const std::vector<SectionBox>& BoringDrawingBoxes(SectionState& state);

// The same in pieces, by row: the parts of each boring's drawing that stand
// more than 20 mm of paper apart from each other (a rule of the measuring,
// far less than a page). Measured with BoringDrawingBoxes.
const std::vector<std::vector<SectionBox>>& BoringDrawingPieces(SectionState& state);

// Which of `pages` (boxes in section coordinates) row `row` of the boring
// table puts ink on as a printed page draws it: a boring whole, a ruler at
// its place among `rulers` (as PlaceRulers places them); a line by where it
// runs, any other shape (a frame, a fill, a text's cell) by its box. All
// false for a row that takes no place. Reads the main work file's blocks
// when they changed (SectionFigure).
struct RulerPlace;
std::vector<bool> RowDrawsOn(SectionState& state, int row, const std::vector<RulerPlace>& rulers,
                             const std::vector<SectionBox>& pages);

// Where the sketch layers and the title notes reach as every page draws them
// (the edit markers are the screen's alone), in section coordinates, their
// texts taken as BoringDrawingBoxes takes a boring's, held to the 10,000 km
// that distances are held to. Empty when there is neither. Measured once per
// change of the notes, points, layers, settings, fonts or scales.
const SectionBox& SketchDrawingBox(SectionState& state);
// The same note by note and layer by layer.
struct SketchReach;
const SketchReach& SketchDrawingParts(SectionState& state);

// The transform for a device of that resolution and the section's scales and margins.
void SetSectionDevice(SectionTransform& st, const SectionState& state, int dpiX, int dpiY);

// The page rectangle of the drawing in section coordinates.
struct SectionPageRect {
    double X0 = 0;
    double Ytop = 0;
    double X1 = 0;
    double Ybot = 0;
};
SectionPageRect CurrentPageRect(const SectionState& state, const SectionPageWindow& window);

// The water-level symbol with its apex at the level (a signed level in m
// relative to the ground, negative below it); nothing when the text is no number.
void DrawWaterMark(DrawDevice& dc, const SectionTransform& st, double x, double groundElevation,
                   const std::string& levelText, int lineWidth);
