#include "kolv/printjob.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolv/appstate.h"
#include "kolv/kwview.h"
#include "kolv/paperdefaults.h"
#include "logstore/logdocument.h"
#include "platform/qtext.h"

namespace {

constexpr int kExitPrinted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Message 4005: the file could not be written.
constexpr int kMessageNotSaved = 4005;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

PrintJob ParsePrintJob(const QStringList& arguments) {
    PrintJob job;
    if (arguments.isEmpty()) return job;
    const QString& form = arguments.first();
    if (form == QStringLiteral("--print")) {
        job.kind = arguments.size() == 2 ? PrintJob::Kind::Print : PrintJob::Kind::Invalid;
        if (arguments.size() == 2) job.logPath = arguments.at(1);
    } else if (form == QStringLiteral("--pdf")) {
        job.kind = arguments.size() == 3 ? PrintJob::Kind::Pdf : PrintJob::Kind::Invalid;
        if (arguments.size() == 3) {
            job.pdfPath = arguments.at(1);
            job.logPath = arguments.at(2);
        }
    }
    return job;
}

bool IsPrintJobCommandLine(int argc, char** argv) {
    return argc >= 2 &&
           (std::strcmp(argv[1], "--print") == 0 || std::strcmp(argv[1], "--pdf") == 0);
}

int RunPrintJob(const PrintJob& job, AppState& state, MessageSink& sink) {
    if (job.kind != PrintJob::Kind::Print && job.kind != PrintJob::Kind::Pdf) {
        std::fputs("usage: kolv --print FILE\n       kolv --pdf OUT.pdf FILE\n", stderr);
        return kExitUsage;
    }

    QPrinter printer(QPrinter::HighResolution);
    // The PDF is drawn into a file of its own first and then put in place by
    // the atomic writer, so that a failed run leaves an older OUT.pdf whole.
    QTemporaryDir scratch;
    if (job.kind == PrintJob::Kind::Print) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            sink.Show(kMessageNoDefaultPrinter);
            return kExitFailed;
        }
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(defaultPrinter.printerName());
    } else {
        if (!scratch.isValid()) {
            sink.Show(kMessageNotSaved);
            return kExitFailed;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(scratch.filePath(QStringLiteral("pages.pdf")));
    }

    // The settings decide the paper, and the masters must be there before
    // the log is read.
    state.setup.LoadSystemSetup(0);
    SetUpProgramPrinter(printer, state.setup.Settings);
    CKwView view(state, sink);
    view.SetPrinter(&printer);
    view.OnUpdate();

    const LogLoadServices services = MakeLogLoadServices(state.dictionary);
    if (!LoadLogDocument(LocalPath(job.logPath), state.tables, services, sink).loaded) {
        return kExitFailed;
    }
    state.DataChangedFlag = 0;
    view.OnUpdate();

    if (!view.PrintPages(printer, 1, view.CountPages())) return kExitFailed;
    if (job.kind == PrintJob::Kind::Pdf) {
        std::string bytes;
        FileError error;
        if (!ReadFileBytes(LocalPath(printer.outputFileName()), bytes, &error) ||
            !WriteFileAtomically(LocalPath(job.pdfPath), bytes, &error)) {
            sink.Show(kMessagePrintFailed, FromQString(job.pdfPath));
            return kExitFailed;
        }
    }
    return kExitPrinted;
}
