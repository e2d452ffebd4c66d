#pragma once
// The section program's only view: one page of the cross-section, the same
// drawing on the screen (with the cyan page frame), in the print preview and
// on the printer. It is also the canvas of the sketch editors: a left click
// places or picks what the edit mode says, the arrow keys and page buttons
// move the page the screen shows, and the move commands shift the figure.

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>

#include "common/toldonce.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectiontransform.h"
#include "platform/printcommands.h"

class DrawDevice;
class MessageSink;
class ProgramPrinter;
class QPagedPaintDevice;
class QPrinter;
class SectionPageTarget;
class SectionSetup;
struct SectionState;

class CSekView : public QAbstractScrollArea {
public:
    // `printer`: the program's printer settings, which print and preview
    // start from. Everything given must outlive the view.
    CSekView(SectionState& state, SectionSetup& setup, MessageSink& sink, ProgramPrinter& printer,
             QWidget* parent = nullptr);

    // The first update, the scroll sizes by the screen width and edit mode 0.
    void OnInitialUpdate();
    // Every document update: start-up loading (once per run), the section's
    // settings line, the printer's page, the sketch; then a repaint.
    void OnUpdate();
    // Repaints the whole view (connect the frame's change notices here).
    void RepaintSection();
    // Shows the section from its start: the page a print begins with, at the
    // top-left of the scrolled area, so the elevation ruler and the first
    // boring are in sight (after a placement or a new scale too).
    void ShowSectionStart();

    // Draws the page as the screen shows it.
    void OnDraw(DrawDevice& device);
    // The transform of the last screen drawing (for the mouse).
    const SectionTransform& ScreenTransform() const { return screenTransform_; }
    // The page the screen shows (moved by the keys and page buttons) and the
    // figure's extent at the last drawing.
    SectionPageWindow& PageWindow() { return pageWindow_; }
    const FigureExtent& Figure() const { return figure_; }
    // The mouse editing of the sketch (its edit mode is the state's).
    SectionMouseEditor& MouseEditor() { return mouse_; }
    // Runs after a click on a point in the outline mode (the layer editor
    // shows the outline again).
    void SetOutlineChanged(std::function<void()> shown) { outlineChanged_ = std::move(shown); }
    // Runs after every change of the page the screen shows or of the
    // figure's extent (the page buttons' enabling follows).
    void SetPageChanged(std::function<void()> changed) { pageChanged_ = std::move(changed); }

    // The keys on the view (ignored while printing); true when the page moved.
    bool OnKey(SectionKey key);
    // 32795 and 32796, and their enabling.
    void OnPrevPage();
    void OnNextPage();
    bool OnUpdatePrevPage() const;
    bool OnUpdateNextPage() const;
    // 32789 to 32792: the figure shifted by the move step and the new page
    // start or top written to the section's settings line; near the
    // figure's end message 4031 and nothing changes.
    void OnMove(FigureMove move);

    // The vertical resolution of the device the view last drew on: the
    // screen, or the printer of the last print (96 before any drawing).
    int LastDrawingDpiY() const { return lastDpiY_; }

    // The pages a print of the section takes on the program's paper, or on
    // the paper `printer` has now (the print dialog and the preview may
    // change it).
    int PageCount() const;
    int PageCountOn(const QPagedPaintDevice& printer) const;
    // 57607 and 57609: what a print or its preview tells before its pages is
    // told once, and again only where another paper changed it.
    void OnFilePrint();
    void OnFilePrintPreview();
    // How the print dialog and the preview run; tests replace the defaults,
    // which run them modally.
    void SetPrintDialogRunner(PrintDialogRunner runner) { printRunner_ = std::move(runner); }
    void SetPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }
    // Prints pages first..last (PrintSection) on `printer` (a printer or a PDF
    // writer), or on any target: the window's print, its preview and the
    // headless job all come here.
    bool PrintPages(QPagedPaintDevice& printer, int first, int last);
    bool PrintPages(SectionPageTarget& target, int first, int last);
    // The program's printer settings (the paper every print starts from).
    QPrinter& Printer();

    SectionState& State() { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void UpdateScrollBars();
    // PrintPages telling through `sink`: the print command's and the
    // preview's tell once in the command (told_).
    bool PrintPagesTelling(SectionPageTarget& target, int first, int last, MessageSink& sink);
    // What the print command and the preview print their pages with.
    PagePrinter CommandPagePrinter();
    // The page with the drag drawn as held (frame and cross only) or not.
    void DrawPage(DrawDevice& device, bool buttonHeld);
    // The section position of a point of the viewport.
    double SectionX(const QPoint& pos) const;
    double SectionY(const QPoint& pos) const;
    void Apply(const PointerEffects& effects);
    // Invalidates the whole view; `erase` drops the kept figure, so the next
    // paint draws everything anew.
    void Repaint(bool erase);
    void PageChanged();

    SectionState& state_;
    SectionSetup& setup_;
    MessageSink& sink_;
    ProgramPrinter& printer_;
    SectionTransform screenTransform_;
    SectionPageWindow pageWindow_;
    FigureExtent figure_;
    SectionMouseEditor mouse_;
    std::function<void()> outlineChanged_;
    std::function<void()> pageChanged_;
    // The last full drawing as the screen shows it, at the scroll position
    // it was drawn at: a drag paints only the frame and the cross onto it,
    // so the figure stays and the crosses leave their trail.
    QImage figureImage_;
    QPoint figureScroll_;
    bool figureValid_ = false;
    PrintDialogRunner printRunner_;
    PreviewRunner previewRunner_;
    // What the print or preview under way told.
    ToldOncePerPrint told_;
    int lastDpiY_ = 96;
    int scrollSide_ = 0;
};
