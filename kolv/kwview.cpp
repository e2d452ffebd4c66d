#include "kolv/kwview.h"

#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "kolv/appstate.h"
#include "kolv/helpdlg.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/sheetonpaper.h"
#include "kolv/sheet/textreach.h"
#include "logstore/fontslots.h"
#include "logstore/layernames.h"
#include "platform/programprinter.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"
#include "resources/plaintexts.h"

namespace {

PagingKey PagingKeyOf(int key) {
    switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_Up:
            return PagingKey::Up;
        case Qt::Key_PageDown:
        case Qt::Key_Down:
            return PagingKey::Down;
        default:
            return PagingKey::Other;
    }
}

std::string DrawingFace(std::string_view storedFace) { return DrawingFaceName(storedFace); }

// The paper as the device prints on it: the device draws from the corner of
// its page layout's paint area (the whole paper in full-page mode).
PrintPaper PrintPaperOf(const QPageLayout& layout) {
    PrintPaper paper;
    paper.name = FromQString(layout.pageSize().name());
    paper.landscape = layout.orientation() == QPageLayout::Landscape;
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    paper.widthMm = full.width();
    paper.heightMm = full.height();
    paper.originLeftMm = layout.paintRect(QPageLayout::Millimeter).left();
    return paper;
}

}  // namespace

CKwView::CKwView(AppState& state, MessageSink& sink, QWidget* parent)
    : QAbstractScrollArea(parent),
      state_(state),
      sink_(sink),
      told_(sink),
      printRunner_(ModalPrintDialog()),
      previewRunner_(ModalPreview()) {
    setObjectName(QStringLiteral("CKwView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette paper = viewport()->palette();
    paper.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(paper);
    UpdateScrollSizes();
}

void CKwView::OnUpdate() {
    state_.setup.LoadSystemSetup(0);
    QueryPrinterPage();
    ComputeLayerPatterns(state_.tables, state_.dictionary);
    sheet_.ScreenTopDepth = 0.0;
    sheet_.CurrentPage = 1;
    // A log opened shows the top of its first page, title block included.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    state_.setup.Geometry =
        ApplyDocumentDefaults(state_.tables, state_.setup.Paths(), styleReader_, sink_,
                              state_.setup.ShippedData());
    UpdateScrollSizes();
    viewport()->update();
}

void CKwView::UpdateScrollSizes() {
    scroll_ = ComputeScrollSizes(state_.ScreenWidthPx, state_.setup.Settings.DepthPerPage);
    sheet_.SheetRightEdgeMm = scroll_.sheetRightEdgeMm;
    UpdateScrollBars();
}

void CKwView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, scroll_.widthPx - area.width()));
    horizontalScrollBar()->setPageStep(scroll_.pageWidthPx);
    horizontalScrollBar()->setSingleStep(scroll_.lineWidthPx);
    verticalScrollBar()->setRange(0, std::max(0, scroll_.heightPx - area.height()));
    verticalScrollBar()->setPageStep(scroll_.pageHeightPx);
    verticalScrollBar()->setSingleStep(scroll_.lineHeightPx);
}

void CKwView::QueryPrinterPage() {
    // The program's printer settings always have a paper, printer or not
    // (the print dialog can still write a file): that paper is the page.
    if (printer_ == nullptr) return TakePaper(PaperPage{});
    const int dpi = printer_->Resolution();
    const QRect page = printer_->FullPagePixels();
    TakePaper(PaperFromDevicePage(page.width(), page.height(), dpi, dpi));
}

void CKwView::QueryDevicePage(const QPagedPaintDevice& device) {
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    const QPageLayout layout = device.pageLayout();
    const QRect pageX = layout.fullRectPixels(dpiX);
    const QRect pageY = layout.fullRectPixels(dpiY);
    TakePaper(PaperFromDevicePage(pageX.width(), pageY.height(), dpiX, dpiY));
}

void CKwView::TakePaper(const PaperPage& paper) {
    paper_ = paper;
    DeriveDepthPerPage(state_.setup.Settings, sheet_, paper_, state_.setup.Geometry.TitleHeight,
                       state_.tables.FreeNoteAreaHeight);
}

int CKwView::CountPages() {
    ReachTheTextsOnThePrinter();
    return ::CountPages(sheet_, state_.tables, state_.setup.Settings);
}

int CKwView::CountPagesOn(const QPagedPaintDevice& printer) {
    QueryDevicePage(printer);
    return CountPages();
}

void CKwView::TellRowsOffThePages() {
    ReachTheTextsOnThePrinter();
    const RowsOffPages off = RowsOffThePages(sheet_, state_.tables, state_.setup.Settings);
    TellOnceInThisPrint(off.message, off.rows);
}

void CKwView::TellSheetOffThePaper(const QPagedPaintDevice& device) {
    const PrintPaper paper = PrintPaperOf(device.pageLayout());
    const int margin = state_.setup.Settings.LeftMarginMm;
    const std::string off = SheetOffPaperText(
        FindSheetOffPaper(state_.tables.DisplayItemTable, state_.tables.TitleItems[39], margin,
                          sheet_.HorizontalScale, paper),
        paper, margin);
    TellOnceInThisPrint(kMessageSheetOffThePaper, off);
}

void CKwView::TellCrowdedTexts(const QPagedPaintDevice& device, int first, int last) {
    UseTheLog();
    // Laid out on a device of the printer's resolution before its pages are
    // begun, as the page count is.
    StandInPainterDevice standIn(device.logicalDpiY());
    standIn.Device().SetFaceMapper(DrawingFace);
    const std::string crowded = CrowdedTextsText(
        FindCrowdedTexts(sheet_, standIn.Device(), first, last), state_.tables.DisplayItemTable);
    TellOnceInThisPrint(kMessageCrowdedTexts, crowded);
}

void CKwView::TellOnceInThisPrint(int id, const std::string& argument) {
    if (!argument.empty()) told_.Show(id, argument);
}

void CKwView::UseTheLog() {
    sheet_.Tables = &state_.tables;
    sheet_.Settings = &state_.setup.Settings;
    sheet_.Fonts = &state_.setup.Fonts;
    sheet_.Geometry = state_.setup.Geometry;
    sheet_.Sink = &sink_;
    sheet_.PatternColors = &state_.patternColors;
}

void CKwView::ReachTheTextsOnThePrinter() {
    if (printer_ == nullptr) return;
    UseTheLog();
    // The printer's pages are not begun for it: a device of the printer's
    // resolution measures the texts as the printer's does.
    StandInPainterDevice standIn(printer_->Resolution());
    standIn.Device().SetFaceMapper(DrawingFace);
    ReachThePrintedTexts(sheet_, standIn.Device());
}

void CKwView::OnDraw(DrawDevice& device) {
    UseTheLog();
    const bool drawn = state_.setup.ScreenDrawingOn != 0 || sheet_.PrintingFlag == 1;
    if (drawn) {
        ReachTheTexts(sheet_, device);
    } else {
        SetDeepestDepths(sheet_, state_.tables, state_.setup.Settings);
    }
    sheet_.SetUpForDevice(device);
    device.SetTransparentBackground(true);
    if (drawn) DrawLogSheet(sheet_);
}

void CKwView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QPainterDevice device(painter);
    device.SetFaceMapper(DrawingFace);
    OnDraw(device);
}

void CKwView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

bool CKwView::OnKeyDown(int key) {
    if (!PageByKey(sheet_, state_.tables, state_.setup.Settings, PagingKeyOf(key))) return false;
    viewport()->update();
    return true;
}

void CKwView::keyPressEvent(QKeyEvent* event) {
    // The paging keys page; they do not scroll the view as well.
    if (sheet_.PrintingFlag != 0 || PagingKeyOf(event->key()) != PagingKey::Other) {
        OnKeyDown(event->key());
        event->accept();
        return;
    }
    OnKeyDown(event->key());
    QAbstractScrollArea::keyPressEvent(event);
}

void CKwView::OnNextPage() {
    if (NextPage(sheet_, state_.setup.Settings)) viewport()->update();
}

void CKwView::OnPreviousPage() {
    if (PreviousPage(sheet_, state_.setup.Settings)) viewport()->update();
}

void CKwView::PrintPage(QPainter& painter, int dpiX, int dpiY, int page) {
    sheet_.PrintingFlag = 1;
    sheet_.CurrentPage = page;
    // The painter keeps its state from page to page, while each page's device
    // starts without a clip: every page starts unclipped and untransformed.
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    {
        // Gone, and so drawn whole, before the painter's state is restored.
        QPainterDevice device(painter, dpiX, dpiY);
        device.SetFaceMapper(DrawingFace);
        OnDraw(device);
    }
    painter.restore();
    sheet_.PrintingFlag = 0;
}

bool CKwView::PrintPages(QPagedPaintDevice& printer, int first, int last) {
    QueryDevicePage(printer);
    TellRowsOffThePages();
    // Pages that would hold the title and nothing of the log are not printed.
    if (!DepthPartFitsOnPaper(state_.setup.Settings, paper_, state_.setup.Geometry.TitleHeight,
                              sheet_.VerticalScale, state_.tables.FreeNoteAreaHeight)) {
        sink_.Show(kMessageNoRoomForColumns, state_.tables.TitleItems[81]);
        return false;
    }
    // Told before the painter begins: a preview's beginning drops the pages
    // its window still shows, and the message box lets that window repaint.
    TellSheetOffThePaper(printer);
    const int printedLast = CapPrintJobLast(first, last);
    TellCrowdedTexts(printer, first, printedLast);
    QPainter painter;
    if (!painter.begin(&printer)) {
        sink_.Show(kMessagePrintFailed, PrintOutputName(printer));
        return false;
    }
    if (printedLast < last) sink_.Show(kMessageTooManyPages, FormatInt(kMaxPrintJobPages));
    // A printer's logical resolution is the resolution it prints at.
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    for (int page = first; page <= printedLast; ++page) {
        if (page > first) printer.newPage();
        PrintPage(painter, dpiX, dpiY, page);
    }
    const bool written = painter.end();
    // After printing the screen shows the page that starts at the print start,
    // in the depth per page of the paper printed on.
    sheet_.CurrentPage = 1;
    UpdateScrollSizes();
    viewport()->update();
    if (!written) sink_.Show(kMessagePrintFailed, PrintOutputName(printer));
    return written;
}

void CKwView::BeginPrintCommand() {
    told_.Begin();
    QueryPrinterPage();
    TellRowsOffThePages();
}

void CKwView::OnFilePrint() {
    if (printer_ == nullptr) return;
    BeginPrintCommand();
    RunPrintCommand(
        printer_->Printer(), [this](QPrinter& printer) { return CountPagesOn(printer); }, this,
        [this](QPrinter& printer, int first, int last) { return PrintPages(printer, first, last); },
        printRunner_, sink_);
}

void CKwView::OnFilePrintPreview() {
    if (printer_ == nullptr) return;
    BeginPrintCommand();
    RunPreviewCommand(
        printer_->Printer(), [this](QPrinter& printer) { return CountPagesOn(printer); }, this,
        [this](QPrinter& printer, int first, int last) { return PrintPages(printer, first, last); },
        previewRunner_);
}

void CKwView::OnToggleScreenDrawing() {
    if (state_.setup.ScreenDrawingOn != 0) {
        state_.setup.ScreenDrawingOn = 0;
        sink_.ShowText(kTextScreenDrawingOff);
    } else {
        state_.setup.ScreenDrawingOn = 1;
        sink_.ShowText(kTextScreenDrawingOn);
    }
    viewport()->update();
}

void CKwView::OnToggleLayoutConfirm() {
    int& confirm = state_.setup.Settings.ConfirmLayoutChange;
    confirm = confirm == 0 ? 1 : 0;
    viewport()->update();
}

void CKwView::OnHelp() {
    CHelpDlg dialog(state_.setup.Paths().HelpPath, sink_, this);
    dialog.exec();
    viewport()->update();
}

bool CKwView::ScreenDrawingChecked() const { return state_.setup.ScreenDrawingOn != 0; }

bool CKwView::LayoutConfirmChecked() const {
    return state_.setup.Settings.ConfirmLayoutChange != 0;
}
