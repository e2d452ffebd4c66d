#include "kolmark/labelprinting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>

#include "common/messagesink.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"

namespace {

constexpr int kMessagePrintFailed = 61701;

std::string DrawingFace(std::string_view storedFace) { return DrawingFaceName(storedFace); }

std::string PrinterLabel(const QPrinter& printer) {
    return FromQString(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                    : printer.printerName());
}

}  // namespace

PageSizeMm PrinterPageMm(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return PageSizeWithAllowance(paper.width(), paper.height());
}

PageSizeMm DefaultPrinterPageMm() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return PageSizeMm{};
    QPrinter printer(info, QPrinter::HighResolution);
    return PrinterPageMm(printer);
}

bool PrintLabelPages(QPrinter& printer, LabelPaintState& state, int first, int last,
                     MessageSink& sink) {
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        sink.Show(kMessagePrintFailed, PrinterLabel(printer));
        return false;
    }
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        state.Printing = true;
        state.CurrentPage = page;
        QPainterDevice device(painter, printer.resolution(), printer.resolution());
        device.SetFaceMapper(DrawingFace);
        DrawLabelPage(device, state);
        state.Printing = false;
    }
    if (!painter.end()) {
        sink.Show(kMessagePrintFailed, PrinterLabel(printer));
        return false;
    }
    return true;
}
