/*
 * Shows one page of the section in a scrollable widget and passes mouse, key and print commands to
 * the section functions. Painting goes into a kept image, which is then copied to the viewport;
 * drawing also refreshes the transform that mouse positions are converted with and the extent that
 * paging is checked against. Mouse events come back as effects, which Apply turns into cursor
 * changes and repaints. Printing takes the same section state to a page target, so a full repaint
 * follows it.
 */
#include "kolsek/sekview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "common/messagesink.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsketch.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/sectionprinting.h"
#include "logstore/fontslots.h"
#include "logstore/programpaths.h"
#include "platform/printcommands.h"
#include "platform/programprinter.h"
#include "platform/qpainterdevice.h"

namespace {

// Keys without a section meaning become Other, which keyPressEvent hands to the base class.
SectionKey KeyOf(int key) {
    switch (key) {
        case Qt::Key_Up: return SectionKey::Up;
        case Qt::Key_PageUp: return SectionKey::PageUp;
        case Qt::Key_Down: return SectionKey::Down;
        case Qt::Key_PageDown: return SectionKey::PageDown;
        case Qt::Key_Left: return SectionKey::Left;
        case Qt::Key_Right: return SectionKey::Right;
        default: return SectionKey::Other;
    }
}

}  // namespace

CSekView::CSekView(SectionState& state, SectionSetup& setup, MessageSink& sink, ProgramPrinter& printer,
                   QWidget* parent)
    : QAbstractScrollArea(parent),
      state_(state),
      setup_(setup),
      sink_(sink),
      printer_(printer),
      mouse_(state, sink),
      printRunner_(ModalPrintDialog()),
      previewRunner_(ModalPreview()),
      told_(sink) {
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole viewport with the kept figure.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button stand for the cursor message over the view.
    viewport()->setMouseTracking(true);
}

// The scroll side has to be set before UpdateScrollBars, which computes its ranges from it; 1024
// stands in when there is no primary screen.
void CSekView::OnInitialUpdate() {
    OnUpdate();
    const QScreen* screen = QGuiApplication::primaryScreen();
    scrollSide_ = SectionScrollSide(screen ? screen->geometry().width() : 1024);
    state_.MouseEditMode = 0;
    UpdateScrollBars();
}

// Reads everything again in a fixed order: system settings, the section's settings work file, the
// printer's page, then the sketch. ShowSectionStart comes last because it places the page window
// from the settings line just read.
void CSekView::OnUpdate() {
    setup_.LoadSystemSetup(state_, false);
    ReadSettingsWorkFile(state_, state_.Work);
    QueryPrinterPage(state_, printer_, sink_);
    LoadSketchData(state_, state_.Work);
    ShowSectionStart();
}

void CSekView::ShowSectionStart() {
    pageWindow_.ShowFigureStart(state_, state_.Line);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    RepaintSection();
    PageChanged();
}

void CSekView::RepaintSection() { Repaint(true); }

// Without erase the kept image stays valid, so a paint during a drag may still add only the cross
// to it.
void CSekView::Repaint(bool erase) {
    if (erase) figureValid_ = false;
    viewport()->update();
}

void CSekView::OnDraw(DrawDevice& device) { DrawPage(device, mouse_.ButtonHeld()); }

// Sets the transform before drawing, since both DrawSection and later mouse conversions use it.
// PrintingFlag is cleared here, which lets OnKey work again. The figure extent is filled through
// the context, so paging checks follow the latest drawing.
void CSekView::DrawPage(DrawDevice& device, bool buttonHeld) {
    state_.PrintingFlag = 0;
    SetSectionDevice(screenTransform_, state_, device.DpiX(), device.DpiY());
    lastDpiY_ = device.DpiY();
    SectionDrawContext context;
    context.Sink = &sink_;
    context.Window = pageWindow_;
    context.ButtonHeld = buttonHeld;
    context.DragX = mouse_.DragX();
    context.DragY = mouse_.DragY();
    context.Figure = &figure_;
    DrawSection(device, state_, screenTransform_, context);
}

// Draws into figureImage_ first and copies to the viewport after. The image is sized in device
// pixels: a viewport of 800 by 600 at ratio 1.5 needs 1200 by 900. The scroll position and size
// are compared because an image made for another view cannot take a cross in the right place.
void CSekView::paintEvent(QPaintEvent* event) {
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    // A drag draws only the frame and the cross, onto the figure as it was
    // drawn last; anything else (or a figure that no longer fits the window)
    // draws the whole page.
    const bool dragOnly = mouse_.Dragging() && figureValid_ && figureScroll_ == scroll &&
                          figureImage_.size() == pixels;
    if (!dragOnly) {
        figureImage_ = QImage(pixels, QImage::Format_RGB32);
        figureImage_.setDevicePixelRatio(ratio);
        figureImage_.fill(viewport()->palette().color(QPalette::Base));
        figureScroll_ = scroll;
    }
    {
        QPainter painter(&figureImage_);
        // Shifts the drawing so that section device coordinates, which count from the top-left of
        // the scrolled area, land in the visible part.
        painter.translate(-scroll);
        QPainterDevice device(painter, viewport()->logicalDpiX(), viewport()->logicalDpiY());
        device.SetFaceMapper(DrawingFaceName);
        if (dragOnly) {
            DrawPage(device, true);
        } else {
            // A whole page drawn during a drag draws the figure, then the cross;
            // in the other modes a held button still leaves the bitmaps out.
            DrawPage(device, mouse_.ButtonHeld() && !mouse_.Dragging());
            if (mouse_.Dragging()) DrawPage(device, true);
        }
    }
    figureValid_ = true;
    if (dragOnly) {
        // Only the pixels the cross changed go to the window.
        const QRect part = event->rect();
        // The source rectangle is in image pixels, the target in logical ones: at ratio 2, a part
        // at (10, 20) sized 40 by 30 is copied from (20, 40) sized 80 by 60.
        const QRectF source(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio);
        QPainter(viewport()).drawImage(QRectF(part), figureImage_, source);
        return;
    }
    QPainter(viewport()).drawImage(0, 0, figureImage_);
    // Told only after a whole drawing, because that may have changed the figure's extent and with
    // it whether a next page exists.
    PageChanged();
}

// A new viewport size changes the scroll ranges and makes the kept image unusable, so the next
// paint draws the whole page.
void CSekView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    figureValid_ = false;
    mouse_.SizeMessage();
}

// Inverts the screen drawing's transform, adding the scroll position to the viewport point. It
// relies on screenTransform_ from the last DrawPage, so a change of scale counts for the mouse
// only after a paint.
double CSekView::SectionX(const QPoint& pos) const {
    const SectionTransform& st = screenTransform_;
    return DeviceToSection(pos.x(), horizontalScrollBar()->value(), st.LeftMarginMm,
                           st.PixelsPerMmX, st.HorizontalFactor, st.XOrigin);
}

double CSekView::SectionY(const QPoint& pos) const {
    const SectionTransform& st = screenTransform_;
    return DeviceToSection(pos.y(), verticalScrollBar()->value(), st.TopMarginMm,
                           st.PixelsPerMmY, st.VerticalFactor, st.YOrigin);
}

// Carries out what the mouse editor asked for. The outline callback runs before the repaint
// request; it is optional and skipped when unset.
void CSekView::Apply(const PointerEffects& effects) {
    // Qt holds the mouse for the view from the press to the release, hit or
    // not, which is the capture the editing needs.
    switch (effects.cursor) {
        case PointerEffects::Cursor::Cross: viewport()->setCursor(Qt::CrossCursor); break;
        case PointerEffects::Cursor::Arrow: viewport()->setCursor(Qt::ArrowCursor); break;
        case PointerEffects::Cursor::Unchanged: break;
    }
    if (effects.outlineChanged && outlineChanged_) outlineChanged_();
    if (effects.repaint == PointerEffects::Repaint::Plain && mouse_.Dragging() && figureValid_) {
        // A drag step changes only the pixels of the new cross.
        const DevRect r = DragCrossDeviceRect(screenTransform_, mouse_.DragX(), mouse_.DragY());
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // The cross rectangle is in scrolled-area coordinates, so the scroll position is taken off
        // to get viewport ones. QRect built from two corners includes both: 10 to 20 covers 11
        // pixels.
        viewport()->update(QRect(QPoint(r.left, r.top) - scroll, QPoint(r.right, r.bottom) - scroll));
    } else if (effects.repaint != PointerEffects::Repaint::None) {
        Repaint(effects.repaint == PointerEffects::Repaint::Erase);
    }
}

void CSekView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    Apply(mouse_.Press(SectionX(pos), SectionY(pos)));
}

void CSekView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A move event names no single button, so the held set is tested; without the left button the
    // move only updates the cursor.
    if (event->buttons() & Qt::LeftButton) {
        Apply(mouse_.Move(SectionX(pos), SectionY(pos)));
    } else {
        Apply(mouse_.CursorOverView());
    }
}

void CSekView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    Apply(mouse_.Release(SectionX(pos), SectionY(pos)));
}

bool CSekView::viewportEvent(QEvent* event) {
    // Entering the view sets the cursor at once, before the first move arrives. The event still
    // goes on to the base class.
    if (event->type() == QEvent::Enter) Apply(mouse_.CursorOverView());
    return QAbstractScrollArea::viewportEvent(event);
}

void CSekView::keyPressEvent(QKeyEvent* event) {
    const SectionKey key = KeyOf(event->key());
    if (key == SectionKey::Other) return QAbstractScrollArea::keyPressEvent(event);
    // The page keys move the page window, never the scroll bars.
    OnKey(key);
}

// Returns false, with no repaint, while printing or when the page window did not move. Otherwise
// the kept image shows the old page and must be dropped. The page buttons come through here too,
// as Left and Right.
bool CSekView::OnKey(SectionKey key) {
    if (state_.PrintingFlag) return false;
    if (!OnSectionKey(key, pageWindow_, state_.Line, figure_)) return false;
    Repaint(true);
    PageChanged();
    return true;
}

void CSekView::OnPrevPage() { OnKey(SectionKey::Left); }

void CSekView::OnNextPage() { OnKey(SectionKey::Right); }

bool CSekView::OnUpdatePrevPage() const { return PreviousPageEnabled(pageWindow_); }

bool CSekView::OnUpdateNextPage() const {
    return NextPageEnabled(pageWindow_, state_.Line, figure_);
}

// The settings file is written and the section marked modified only when the figure really moved.
// The repaint and the page notice follow in either case.
void CSekView::OnMove(FigureMove move) {
    if (MoveFigure(move, pageWindow_, state_.Line, figure_, kMoveStep, sink_)) {
        // The section keeps its settings line in the work file, which Save
        // copies into the section file and every update reads back.
        WriteSettingsWorkFile(state_, state_.Work, sink_);
        state_.Modified = true;
    }
    Repaint(true);
    PageChanged();
}

void CSekView::PageChanged() {
    if (pageChanged_) pageChanged_();
}

void CSekView::UpdateScrollBars() {
    const ScrollSizes sizes = SectionScrollSizes(scrollSide_);
    const QSize view = viewport()->size();
    // The range is the part that does not fit: a total of 2000 in a view 800 wide scrolls from 0
    // to 1200, and a view wider than the total gives 0, not a negative range.
    horizontalScrollBar()->setRange(0, std::max(0, sizes.total - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, sizes.total - view.height()));
    horizontalScrollBar()->setPageStep(sizes.page);
    verticalScrollBar()->setPageStep(sizes.page);
    horizontalScrollBar()->setSingleStep(sizes.line);
    verticalScrollBar()->setSingleStep(sizes.line);
}

QPrinter& CSekView::Printer() { return printer_.Printer(); }

// Counts from the paper the program's printer has at the call, so the result can change between
// calls and should not be kept.
int CSekView::PageCount() const {
    return SectionPrintPageCount(state_, PrinterPaperMm(printer_));
}

int CSekView::PageCountOn(const QPagedPaintDevice& printer) const {
    return SectionPrintPageCount(state_, PrinterPaperMm(printer));
}

bool CSekView::PrintPages(QPagedPaintDevice& printer, int first, int last) {
    PaintedPageTarget target(printer);
    return PrintPages(target, first, last);
}

bool CSekView::PrintPages(SectionPageTarget& target, int first, int last) {
    return PrintPagesTelling(target, first, last, sink_);
}

// The wait cursor needs a QApplication, so it is skipped under any other application object.
// Override cursors stack, so each set must be matched by one restore, whether the print succeeded
// or not. The closing repaint makes the next paint draw the page anew, which puts the screen's
// resolution back into lastDpiY_.
bool CSekView::PrintPagesTelling(SectionPageTarget& target, int first, int last,
                                 MessageSink& sink) {
    lastDpiY_ = target.Dpi();
    const bool busy = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintSection(target, state_, first, last, sink);
    if (busy) QApplication::restoreOverrideCursor();
    Repaint(true);
    return printed;
}

// The returned function captures the view by pointer, so it must not be called after the view is
// gone. Its messages go through told_ rather than sink_.
PagePrinter CSekView::CommandPagePrinter() {
    return [this](QPrinter& printer, int first, int last) {
        PaintedPageTarget target(printer);
        return PrintPagesTelling(target, first, last, told_);
    };
}

void CSekView::OnFilePrint() {
    // Begin starts a fresh round of telling, so it has to come before any page is printed. The
    // page count is passed as a function because it must be taken again for whatever paper the
    // printer then has.
    told_.Begin();
    RunPrintCommand(
        printer_.Printer(), [this](QPrinter& printer) { return PageCountOn(printer); }, this,
        CommandPagePrinter(), printRunner_, sink_);
}

void CSekView::OnFilePrintPreview() {
    // The preview shares told_ with the print command and so starts its own round too.
    told_.Begin();
    RunPreviewCommand(
        printer_.Printer(), [this](QPrinter& printer) { return PageCountOn(printer); }, this,
        CommandPagePrinter(), previewRunner_);
}
