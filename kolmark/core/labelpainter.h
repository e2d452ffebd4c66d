#pragma once
// One page of jar or box labels, drawn through the device interface, the same
// for screen, preview, printer and PDF; only the screen adds the page outline.
//
// Positions are mm from the sheet's margins: a label transform maps x across
// and y down with the device's pixels per mm, its origin at the left and top
// margin of the sheet in use, clamped to -32767..32767.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/worldtransform.h"
#include "kolmark/core/labelsheets.h"

class DrawDevice;
class LabelSetup;
class MessageSink;
struct LabelDocument;

// Colour of the page outline on the screen (light cyan).
inline constexpr unsigned kPageOutlineColor = 0xFFFFC0;

// The transform of one label drawing: origin at the margins (mm), one device
// pixel per pixel-per-mm along each axis.
WorldTransform MakeLabelTransform(int dpiX, int dpiY, double leftMm, double topMm);

// Splits a label text into at most `maxLines` (never more than 3) lines at
// each CR LF; an empty line between two CR LF counts. Returns the number of
// lines stored; an empty text gives 0.
int SplitLabelText(std::string_view text, int maxLines, std::array<std::string, 3>& lines);

// The cell height in device pixels of a label font of `points`.
int LabelFontHeight(int dpiY, double points);

// The smallest type a label text is set in where its cell allows: a text
// that no size from its label's down to this one holds is set smaller still,
// never cut, and named once for the print (62100 says 6 points).
inline constexpr double kLegibleLabelPoints = 6.0;

// Label texts that only type below kLegibleLabelPoints holds in their cells.
inline constexpr int kMessageLabelTextsBelowLegibleSize = 62100;

// A text set below the legible size, on one label.
struct SmallLabelText {
    int label = 0;     // label number, from 1
    std::string item;  // the item name of its cell (CP932)
    std::string text;  // as given, line breaks and all
};

struct LabelPaintState {
    const LabelSetup* Setup = nullptr;
    const LabelDocument* Document = nullptr;
    MessageSink* Sink = nullptr;
    LabelKind Mode = kJarLabels;
    int CurrentPage = 1;  // from 1
    bool Printing = false;
    PageSizeMm Page;      // the printer's page, for the outline
    // Where the drawing adds the texts it sets below the legible size; none
    // is kept while it is null (the screen, which redraws at every paint).
    std::vector<SmallLabelText>* SmallTexts = nullptr;
};

// Pages of the labels of `mode` on the sheet in use.
int LabelPageCount(const LabelSetup& setup, const LabelDocument& document, LabelKind mode);

// Draws the current page of the state's mode; a current page beyond the page
// count becomes 1 first. The device keeps the font it had.
void DrawLabelPage(DrawDevice& dc, LabelPaintState& state);

// Draws page `page` of the state's mode as printed (no page outline): the
// page drawing of every print path, the window's print and preview and the
// print forms. The current page stays at `page`.
void DrawLabelPrintPage(DrawDevice& dc, LabelPaintState& state, int page);

// Message 62100 naming the texts of a print that were set below the legible
// size, each text once with the labels it stands on; nothing when there are
// none.
void TellSmallLabelTexts(const std::vector<SmallLabelText>& texts, MessageSink& sink);

// Paging keys of the view.
enum class LabelPageKey { Previous, Next, Other };
// The page after a paging key: previous only above page 1, next only below
// `pages`; any other key leaves the page.
int PageAfterKey(int currentPage, int pages, LabelPageKey key);
