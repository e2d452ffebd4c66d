#include "kolmark/mkprintjob.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labellog.h"
#include "kolmark/labelprinting.h"
#include "kolmark/core/labelsetup.h"
#include "platform/qtext.h"

namespace {

constexpr int kPdfDpi = 600;
constexpr int kMessageNotSaved = 4005;
constexpr int kMessageNoDefaultPrinter = 61700;
constexpr int kMessagePrintFailed = 61701;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

LabelPrintJob ParseLabelPrintJob(const QStringList& arguments) {
    LabelPrintJob job;
    if (arguments.isEmpty()) return job;
    const QString& form = arguments.first();
    const bool pdf = form == QStringLiteral("--pdf");
    if (!pdf && form != QStringLiteral("--print")) return job;
    QStringList rest = arguments.mid(1);
    if (pdf) {
        if (rest.isEmpty()) {
            job.kind = LabelPrintJob::Kind::Invalid;
            return job;
        }
        job.pdfPath = rest.takeFirst();
    }
    if (!rest.isEmpty() && rest.first() == QStringLiteral("--box")) {
        job.mode = kBoxLabels;
        rest.removeFirst();
    }
    if (rest.size() != 1) {
        job.kind = LabelPrintJob::Kind::Invalid;
        return job;
    }
    job.logPath = rest.first();
    job.kind = pdf ? LabelPrintJob::Kind::Pdf : LabelPrintJob::Kind::Print;
    return job;
}

bool IsLabelPrintJobCommandLine(int argc, char** argv) {
    return argc >= 2 &&
           (std::strcmp(argv[1], "--print") == 0 || std::strcmp(argv[1], "--pdf") == 0);
}

int RunLabelPrintJob(const LabelPrintJob& job, LabelSetup& setup, MessageSink& sink) {
    if (job.kind != LabelPrintJob::Kind::Print && job.kind != LabelPrintJob::Kind::Pdf) {
        std::fputs("usage: kolmark --print [--box] LOG\n       kolmark --pdf OUT.pdf [--box] LOG\n",
                   stderr);
        return kLabelJobUsage;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The PDF is drawn into a file of its own and then put in place by the
    // atomic writer, so that a failed run leaves an older OUT.pdf whole.
    QTemporaryDir scratch;
    if (job.kind == LabelPrintJob::Kind::Print) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            sink.Show(kMessageNoDefaultPrinter);
            return kLabelJobFailed;
        }
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(defaultPrinter.printerName());
    } else {
        if (!scratch.isValid()) {
            sink.Show(kMessageNotSaved);
            return kLabelJobFailed;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kPdfDpi);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0)));
        printer.setOutputFileName(scratch.filePath(QStringLiteral("labels.pdf")));
    }

    LabelDocument document;
    LabelPaintState state;
    state.Setup = &setup;
    state.Document = &document;
    state.Sink = &sink;
    state.Mode = job.mode;
    state.Page = PrinterPageMm(printer);
    const int prepared =
        PrepareLabelJob(LocalPath(job.logPath), job.mode, state.Page, setup, document, sink);
    if (prepared != kLabelJobPrinted) return prepared;

    const int pages = LabelPageCount(setup, document, job.mode);
    if (!PrintLabelPages(printer, state, 1, pages, sink)) return kLabelJobFailed;
    if (job.kind == LabelPrintJob::Kind::Pdf) {
        std::string bytes;
        FileError error;
        if (!ReadFileBytes(LocalPath(printer.outputFileName()), bytes, &error) ||
            !WriteFileAtomically(LocalPath(job.pdfPath), bytes, &error)) {
            sink.Show(kMessagePrintFailed, FromQString(job.pdfPath));
            return kLabelJobFailed;
        }
    }
    return kLabelJobPrinted;
}
