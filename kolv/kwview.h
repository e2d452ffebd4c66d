#pragma once
// The editor's only view: draws one page of the log sheet on the screen, in
// the print preview and on the printer, always through OnDraw and the sheet
// master. The keys and the two page commands move the page shown; printing
// walks the pages of the printer's range. Each document update loads the
// settings once, asks the printer for its page and gives a log without them
// its title-layout defaults and initial style.
//
// The view state that the sheet master reads (page number, screen top,
// print start, printing flag, scales) lives in the SheetState the view owns.

#include <QAbstractScrollArea>
#include <functional>
#include <string>

#include "common/toldonce.h"
#include "kolv/sheet/sheetstate.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/startupfiles.h"
#include "platform/printcommands.h"

struct AppState;
class DrawDevice;
class MessageSink;
class ProgramPrinter;
class QPagedPaintDevice;
class QPainter;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;

// Messages of the printing commands.
inline constexpr int kMessageNoDefaultPrinter = 61700;
inline constexpr int kMessagePrintFailed = 61701;  // %1: the printer or the file
inline constexpr int kMessageTooManyPages = 61702;  // %1: the pages printed
inline constexpr int kMessageNoRoomForColumns = 61703;  // %1: the title height

class CKwView : public QAbstractScrollArea {
public:
    CKwView(AppState& state, MessageSink& sink, QWidget* parent = nullptr);

    // The program's printer settings, which every print, preview and page
    // query starts from; must outlive the view. Without one the view knows
    // no printer.
    void SetPrinter(ProgramPrinter* printer) { printer_ = printer; }

    // A document was created or loaded: the settings are loaded (the data
    // folder is found and Sys.ndx read on the first call only), the printer's
    // page is asked for, the layer patterns are derived, the screen goes back
    // to page 1 at depth 0, the log gets its defaults, and the view is drawn
    // again.
    void OnUpdate();
    // The scroll sizes from the screen width and the depth per page.
    void UpdateScrollSizes();
    // The printer's page (or the page without a printer), and a depth per
    // page of 0 or less derived from it.
    void QueryPrinterPage();
    // The same from the paper of `device` as it stands: the print dialog's
    // properties and the preview's page set-up change it after the pages
    // were first counted, so every print and every drawing of the preview
    // takes its page again (the depth per page the paper sets, the pages).
    void QueryDevicePage(const QPagedPaintDevice& device);
    // The printed pages of the log, its texts measured as the printer
    // measures them (ReachTheTexts); stores the deepest depths.
    int CountPages();
    // Tells the records that stand on none of those pages (61705 or 61706,
    // RowsOffThePages); once per print, preview or print job, before it
    // prints, and again where another paper leaves off other rows.
    void TellRowsOffThePages();
    // Tells what of the sheet the paper of `device` leaves off at its right
    // edge (61250, kolv/sheet/sheetonpaper.h), unless the print or preview
    // under way told the same already: a preview draws its pages again
    // whenever its page set-up changes, and tells only what it did not tell.
    void TellSheetOffThePaper(const QPagedPaintDevice& device);
    // Tells the columns whose texts pages `first` to `last` on `device` have
    // no room to keep clear of each other (61200, kolv/sheet/crowdedtexts.h),
    // unless the print or preview under way told the same already.
    void TellCrowdedTexts(const QPagedPaintDevice& device, int first, int last);

    // Draws the page on `device`: the world transform is set up for it and
    // the sheet master draws, unless screen drawing is off and nothing is
    // being printed.
    void OnDraw(DrawDevice& device);

    // Paging by key (Qt key code); true when the key paged.
    bool OnKeyDown(int key);
    // 4041 and 4040.
    void OnNextPage();
    void OnPreviousPage();

    // 57607: the print dialog over the pages of the log, then the pages chosen.
    void OnFilePrint();
    // 57609: the print preview of every page.
    void OnFilePrintPreview();
    // How the print dialog and the preview run; tests replace the defaults,
    // which run them modally.
    void SetPrintDialogRunner(PrintDialogRunner runner) { printRunner_ = std::move(runner); }
    void SetPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }
    // Prints pages `first` to `last` (from 1) on `printer` (a printer, or the
    // PDF writer of the print form), each through OnDraw with the printing
    // flag set, on the page `printer` has now (QueryDevicePage); afterwards
    // the screen shows page 1 again. The rows on no page, what the paper
    // leaves off the sheet, and the columns whose texts the pages have no
    // room for, are told first (TellRowsOffThePages, TellSheetOffThePaper,
    // TellCrowdedTexts). False, with
    // message kMessagePrintFailed, when the printer or file could not be
    // opened. A range of more than kMaxPrintJobPages prints its first pages
    // after message kMessageTooManyPages.
    bool PrintPages(QPagedPaintDevice& printer, int first, int last);

    // 59394: switches drawing the sheet on screen off or on, says which, and
    // redraws. Printing is not affected.
    void OnToggleScreenDrawing();
    // 59395: switches the question before a log style is replaced. The
    // settings file is not written here; the next settings command saves it.
    void OnToggleLayoutConfirm();

    // 1012: the help box, then a redraw.
    void OnHelp();

    bool ScreenDrawingChecked() const;
    bool LayoutConfirmChecked() const;

    SheetState& Sheet() { return sheet_; }
    const PaperPage& Paper() const { return paper_; }
    const ScrollSizes& Scroll() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrintPage(QPainter& painter, int dpiX, int dpiY, int page);
    // The paper's page and the depth per page it sets.
    void TakePaper(const PaperPage& paper);
    // The pages of the log on the paper `printer` has now.
    int CountPagesOn(const QPagedPaintDevice& printer);
    // The sheet state reads the open log, its settings and fonts.
    void UseTheLog();
    // The depth the texts need the printed pages to reach, measured at the
    // printer's resolution before any page is begun (kolv/sheet/textreach.h).
    void ReachTheTextsOnThePrinter();
    // Shows message `id` with `argument`, unless the argument is empty or
    // is what the print or preview under way last showed with that id.
    void TellOnceInThisPrint(int id, const std::string& argument);
    // A print or preview begins: the printer's page, the rows on no page.
    void BeginPrintCommand();
    void UpdateScrollBars();

    AppState& state_;
    MessageSink& sink_;
    ProgramPrinter* printer_ = nullptr;
    SheetState sheet_;
    PaperPage paper_;
    ScrollSizes scroll_;
    InitialStyleReader styleReader_;
    PrintDialogRunner printRunner_;
    PreviewRunner previewRunner_;
    // What the print or preview under way told; a new one begins afresh.
    ToldOncePerPrint told_;
};

