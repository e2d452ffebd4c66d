#include "kolsek/sekview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "common/messagesink.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/sectionprinting.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"

namespace {

std::string DrawingFace(std::string_view storedFace) { return DrawingFaceName(storedFace); }

}  // namespace

CSekView::CSekView(SectionState& state, SectionSetup& setup, MessageSink& sink, QPrinter& printer,
                   QWidget* parent)
    : QAbstractScrollArea(parent), state_(state), setup_(setup), sink_(sink), printer_(printer) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
}

void CSekView::OnInitialUpdate() {
    OnUpdate();
    const QScreen* screen = QGuiApplication::primaryScreen();
    scrollSide_ = SectionScrollSide(screen ? screen->geometry().width() : 1024);
    state_.MouseEditMode = 0;
    UpdateScrollBars();
}

void CSekView::OnUpdate() {
    setup_.LoadSystemSetup(state_, false);
    ReadSectionSettingsLine(state_.Line, state_.Work.Settings);
    pageWindow_.ResetFrom(state_.Line);
    QueryPrinterPage(state_, sink_);
    LoadSketchData(state_, state_.Work);
    RepaintSection();
}

void CSekView::RepaintSection() { viewport()->update(); }

void CSekView::SetDrag(bool held, double x, double y) {
    dragHeld_ = held;
    dragX_ = x;
    dragY_ = y;
}

void CSekView::OnDraw(DrawDevice& device) {
    state_.PrintingFlag = 0;
    SetSectionDevice(screenTransform_, state_, device.DpiX(), device.DpiY());
    SectionDrawContext context;
    context.Sink = &sink_;
    context.Window = pageWindow_;
    context.ButtonHeld = dragHeld_;
    context.DragX = dragX_;
    context.DragY = dragY_;
    context.Figure = &figure_;
    DrawSection(device, state_, screenTransform_, context);
}

void CSekView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QPainterDevice device(painter);
    device.SetFaceMapper(DrawingFace);
    OnDraw(device);
}

void CSekView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CSekView::UpdateScrollBars() {
    const ScrollSizes sizes = SectionScrollSizes(scrollSide_);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, sizes.total - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, sizes.total - view.height()));
    horizontalScrollBar()->setPageStep(sizes.page);
    verticalScrollBar()->setPageStep(sizes.page);
    horizontalScrollBar()->setSingleStep(sizes.line);
    verticalScrollBar()->setSingleStep(sizes.line);
}

int CSekView::PageCount() const {
    return SectionPageCount(LastBoringDistance(state_.Borings), state_.Line.PageStartDistance,
                            state_.Line.DistancePerPage, state_.Line.DistanceOverlap);
}

bool CSekView::PrintPages(QPrinter& printer, int first, int last) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintSectionPages(printer, state_, first, last, sink_);
    QApplication::restoreOverrideCursor();
    viewport()->update();
    return printed;
}

void CSekView::OnFilePrint() {
    const int pages = PageCount();
    QPrintDialog dialog(&printer_, this);
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    int first = 1;
    int last = pages;
    if (printer_.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer_.fromPage());
        last = std::min(pages, printer_.toPage());
    }
    PrintPages(printer_, first, last);
}

void CSekView::OnFilePrintPreview() {
    QPrintPreviewDialog dialog(&printer_, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* preview) { PrintPages(*preview, 1, PageCount()); });
    dialog.exec();
}
