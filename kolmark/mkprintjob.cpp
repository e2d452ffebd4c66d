/*
 * Turns the command line into a label job and runs it without a window. A run opens the output,
 * prepares the document and paint state, counts the pages, draws them and finishes the output,
 * stopping at the first step that fails. The paint state points to the document and setup, so
 * these must live until the last page is drawn.
 */
#include "kolmark/mkprintjob.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/messagesink.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labellog.h"
#include "kolmark/labelprinting.h"
#include "kolmark/core/labelsetup.h"
#include "platform/programprinter.h"

namespace {

constexpr std::string_view kBoxOption = "--box";
constexpr std::string_view kPrintOptions[] = {kBoxOption};

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

LabelPrintJob ParseLabelPrintJob(const QStringList& arguments) {
    const CommandLine line = ParseProgramCommandLine(arguments, kPrintOptions);
    LabelPrintJob job;
    job.kind = line.form;
    if (line.Has(kBoxOption)) job.mode = kBoxLabels;
    job.logPath = QString::fromStdString(line.file);
    job.pdfPath = QString::fromStdString(line.pdfPath);
    return job;
}

int PrepareLabelPrintJob(const LabelPrintJob& job, ProgramPrinter& printer, LabelSetup& setup,
                         LabelDocument& document, LabelPaintState& state, MessageSink& sink) {
    if (job.kind == LabelPrintJob::Kind::Pdf) {
        // This comes before the page is measured below, as the sheet is checked against that page.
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
    ProgramPrinter printer;
    // Declared after the printer, the target is destroyed before it.
    HeadlessPrintTarget target;
    if (!target.Open(printer, job.kind, job.pdfPath, sink)) return kLabelJobFailed;
    LabelDocument document;
    LabelPaintState state;
    const int prepared = PrepareLabelPrintJob(job, printer, setup, document, state, sink);
    // Here kLabelJobPrinted means only that there are pages to draw; other values are final exit
    // codes.
    if (prepared != kLabelJobPrinted) return prepared;

    // The pages can be counted only now that the preparation has made the labels.
    const int pages = LabelPageCount(setup, document, job.mode);
    if (!PrintLabelPages(target.Device(), state, 1, pages, sink)) return kLabelJobFailed;
    if (!target.Finish(sink)) return kLabelJobFailed;
    return kLabelJobPrinted;
}
