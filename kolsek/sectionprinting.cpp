#include "kolsek/sectionprinting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>

#include "common/messagesink.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"

namespace {

constexpr int kMessagePrintFailed = 61701;

std::string PrinterLabel(const QPrinter& printer) {
    return FromQString(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                    : printer.printerName());
}

}  // namespace

bool PrintSectionPages(QPrinter& printer, SectionState& state, int first, int last,
                       MessageSink& sink) {
    // The margins of the section settings are measured from the paper's edges.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        sink.Show(kMessagePrintFailed, PrinterLabel(printer));
        return false;
    }
    SectionDrawContext context;
    context.Sink = &sink;
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        state.PrintingFlag = 1;
        state.CurrentPage = page;
        QPainterDevice device(painter, printer.resolution(), printer.resolution());
        device.SetFaceMapper(DrawingFaceName);
        SectionTransform st;
        SetSectionDevice(st, state, device.DpiX(), device.DpiY());
        DrawSection(device, state, st, context);
        state.PrintingFlag = 0;
    }
    if (!painter.end()) {
        sink.Show(kMessagePrintFailed, PrinterLabel(printer));
        return false;
    }
    return true;
}

bool QueryPrinterPage(SectionState& state, MessageSink& sink) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // Without a printer the per-page spans still need a paper, or the
        // paging would divide by a page of no length.
        ApplyPaperMm(state, kFallbackPaperMm, kFallbackPaperMm);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    ApplyPrinterPage(state, paper.width(), paper.height(), printer.resolution(),
                     printer.resolution(), &sink);
    return true;
}
