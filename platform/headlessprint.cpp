#include "platform/headlessprint.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "platform/qtext.h"

namespace {

constexpr int kMessageNotSaved = 4005;
constexpr int kMessageNoDefaultPrinter = 61700;
constexpr int kMessagePrintFailed = 61701;  // %1: the printer or the file

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

bool IsPrintForm(const char* argument) {
    return std::strcmp(argument, "--print") == 0 || std::strcmp(argument, "--pdf") == 0;
}

}  // namespace

HeadlessPrintForm SplitHeadlessPrintForm(const QStringList& arguments) {
    HeadlessPrintForm form;
    if (arguments.isEmpty()) return form;
    const QString& first = arguments.first();
    const bool pdf = first == QStringLiteral("--pdf");
    if (!pdf && first != QStringLiteral("--print")) return form;
    form.operands = arguments.mid(1);
    if (pdf) {
        if (form.operands.isEmpty()) {
            form.kind = HeadlessPrintForm::Kind::Invalid;
            return form;
        }
        form.pdfPath = form.operands.takeFirst();
    }
    form.kind = pdf ? HeadlessPrintForm::Kind::Pdf : HeadlessPrintForm::Kind::Print;
    return form;
}

std::string JobScratchName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
}

void RemoveStaleJobFolders() { ScratchFolder::RemoveStale(JobScratchName()); }

void UseOffscreenPlatformForPrintForms(int argc, char** argv) {
    if (argc >= 2 && IsPrintForm(argv[1]) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

bool HeadlessPrintTarget::Open(QPrinter& printer, HeadlessPrintForm::Kind kind,
                               MessageSink& sink) {
    if (kind == HeadlessPrintForm::Kind::Print) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            sink.Show(kMessageNoDefaultPrinter);
            return false;
        }
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(defaultPrinter.printerName());
        return true;
    }
    scratch_ = ScratchFolder::Create(JobScratchName());
    if (!scratch_) {
        sink.Show(kMessageNotSaved);
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((scratch_->Path() / "pages.pdf").string()));
    return true;
}

bool HeadlessPrintTarget::Finish(const QPrinter& printer, HeadlessPrintForm::Kind kind,
                                 const QString& pdfPath, MessageSink& sink) {
    if (kind != HeadlessPrintForm::Kind::Pdf) return true;
    std::string bytes;
    FileError error;
    if (!ReadFileBytes(LocalPath(printer.outputFileName()), bytes, &error) ||
        !WriteFileAtomically(LocalPath(pdfPath), bytes, &error)) {
        sink.Show(kMessagePrintFailed, FromQString(pdfPath));
        return false;
    }
    return true;
}
