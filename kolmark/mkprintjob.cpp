#include "kolmark/mkprintjob.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labellog.h"
#include "kolmark/labelprinting.h"
#include "kolmark/core/labelsetup.h"
#include "platform/programprinter.h"

namespace {

constexpr CommandLineUsage kUsage{"kolmark", "LOG", "[--box] LOG"};

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

LabelPrintJob ParseLabelPrintJob(const QStringList& arguments) {
    HeadlessPrintForm form = SplitHeadlessPrintForm(arguments);
    LabelPrintJob job;
    job.kind = form.kind;
    if (job.kind != LabelPrintJob::Kind::Print && job.kind != LabelPrintJob::Kind::Pdf) return job;
    if (!form.operands.isEmpty() && form.operands.first() == QStringLiteral("--box")) {
        job.mode = kBoxLabels;
        form.operands.removeFirst();
    }
    if (form.operands.size() != 1) {
        job.kind = LabelPrintJob::Kind::Invalid;
        return job;
    }
    job.pdfPath = form.pdfPath;
    job.logPath = form.operands.first();
    return job;
}

int PrepareLabelPrintJob(const LabelPrintJob& job, ProgramPrinter& printer, LabelSetup& setup,
                         LabelDocument& document, LabelPaintState& state, MessageSink& sink) {
    if (job.kind == LabelPrintJob::Kind::Pdf) {
        printer.setResolution(kLabelPdfDpi);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0)));
    }
    state.Setup = &setup;
    state.Document = &document;
    state.Sink = &sink;
    state.Mode = job.mode;
    state.Page = PrinterPageMm(printer);
    return PrepareLabelJob(LocalPath(job.logPath), job.mode, state.Page, setup, document, sink);
}

int RunLabelPrintJob(const LabelPrintJob& job, LabelSetup& setup, MessageSink& sink) {
    if (job.kind != LabelPrintJob::Kind::Print && job.kind != LabelPrintJob::Kind::Pdf) {
        return ShowUsage(job.kind, kUsage);
    }
    ProgramPrinter printer;
    HeadlessPrintTarget target;
    if (!target.Open(printer, job.kind, job.pdfPath, sink)) return kLabelJobFailed;
    LabelDocument document;
    LabelPaintState state;
    const int prepared = PrepareLabelPrintJob(job, printer, setup, document, state, sink);
    if (prepared != kLabelJobPrinted) return prepared;

    const int pages = LabelPageCount(setup, document, job.mode);
    if (!PrintLabelPages(target.Device(), state, 1, pages, sink)) return kLabelJobFailed;
    if (!target.Finish(sink)) return kLabelJobFailed;
    return kLabelJobPrinted;
}
