/*
 * Measures the page a printer offers and draws label pages on a paged device. The paper's full
 * size goes through one allowance function, so sheets are measured alike for the window and the
 * print forms. A print uses one painter for its whole page range, while the paint state carries a
 * list that gathers the small texts until the output is finished.
 */
#include "kolmark/labelprinting.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "platform/printcommands.h"
#include "platform/programprinter.h"

namespace {

constexpr int kMessagePrintFailed = 61701;

std::string DrawingFace(std::string_view storedFace) { return DrawingFaceName(storedFace); }

}  // namespace

PageSizeMm PrinterPageMm(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return PageSizeWithAllowance(paper.width(), paper.height());
}

PageSizeMm PrinterPageMm(ProgramPrinter& printer) {
    const QRectF paper = printer.FullPageMm();
    return PageSizeWithAllowance(paper.width(), paper.height());
}

PageSizeMm DefaultPrinterPageMm() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return PageSizeMm{};
    QPrinter printer(info, QPrinter::HighResolution);
    return PrinterPageMm(printer);
}

bool PrintLabelPages(QPagedPaintDevice& device, LabelPaintState& state, int first, int last,
                     MessageSink& sink) {
    // Full page, resolution and margins are set before the painter begins, because a device takes
    // its layout and dpi from that moment.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setFullPage(true);
        if (printer->outputFormat() == QPrinter::PdfFormat) printer->setResolution(kLabelPdfDpi);
    } else {
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        sink.Show(kMessagePrintFailed, PrintOutputName(device));
        return false;
    }
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    // The texts set below the legible size are named once for the print.
    std::vector<SmallLabelText> smallTexts;
    state.SmallTexts = &smallTexts;
    for (int page = first; page <= last; ++page) {
        // Opening the painter already gives the first page, so pages 2 to 4 ask for two new ones
        // and no blank sheet follows.
        if (page > first) device.newPage();
        QPainterDevice pageDevice(painter, dpiX, dpiY);
        pageDevice.SetFaceMapper(DrawingFace);
        DrawLabelPrintPage(pageDevice, state, page);
    }
    // The list is local, so the state must let go of it before either return below.
    state.SmallTexts = nullptr;
    if (!painter.end()) {
        sink.Show(kMessagePrintFailed, PrintOutputName(device));
        return false;
    }
    TellSmallLabelTexts(smallTexts, sink);
    return true;
}
