#include "platform/headlessprint.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "platform/printcommands.h"
#include "platform/programprinter.h"

namespace {

constexpr int kMessageNotSaved = 4005;
constexpr int kMessageNoDefaultPrinter = 61700;

bool IsHeadlessForm(const char* argument) {
    return std::strcmp(argument, "--print") == 0 || std::strcmp(argument, "--pdf") == 0 ||
           std::strcmp(argument, "--help") == 0;
}

}  // namespace

HeadlessPrintForm SplitHeadlessPrintForm(const QStringList& arguments) {
    HeadlessPrintForm form;
    if (arguments.isEmpty()) return form;
    const QString& first = arguments.first();
    if (first == QStringLiteral("--help")) {
        form.kind = HeadlessPrintForm::Kind::Help;
        return form;
    }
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

void UseOffscreenPlatformForHeadlessForms(int argc, char** argv) {
    if (argc >= 2 && IsHeadlessForm(argv[1]) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

std::string UsageText(const CommandLineUsage& usage) {
    const std::string program = usage.program;
    const std::string indent(std::strlen("usage: "), ' ');
    std::string text = "usage: " + program + " [" + usage.windowOperand + "]\n";
    text += indent + program + " --print " + usage.printOperands + "\n";
    text += indent + program + " --pdf OUT.pdf " + usage.printOperands + "\n";
    text += indent + program + " --help\n";
    return text;
}

int ShowUsage(HeadlessPrintForm::Kind kind, const CommandLineUsage& usage) {
    const bool asked = kind == HeadlessPrintForm::Kind::Help;
    std::FILE* stream = asked ? stdout : stderr;
    std::fputs(UsageText(usage).c_str(), stream);
    std::fflush(stream);
    return asked ? 0 : kExitWrongCommandLine;
}

HeadlessPrintTarget::HeadlessPrintTarget() = default;

// The writer goes before its scratch folder.
HeadlessPrintTarget::~HeadlessPrintTarget() { writer_.reset(); }

bool HeadlessPrintTarget::Open(ProgramPrinter& printer, HeadlessPrintForm::Kind kind,
                               const QString& pdfPath, MessageSink& sink) {
    printer_ = &printer;
    kind_ = kind;
    pdfPath_ = pdfPath;
    if (kind == HeadlessPrintForm::Kind::Print) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            sink.Show(kMessageNoDefaultPrinter);
            return false;
        }
        printer.Printer().setOutputFormat(QPrinter::NativeFormat);
        printer.Printer().setPrinterName(defaultPrinter.printerName());
        return true;
    }
    scratch_ = ScratchFolder::Create(JobScratchName());
    if (!scratch_) {
        sink.Show(kMessageNotSaved);
        return false;
    }
    return true;
}

QPagedPaintDevice& HeadlessPrintTarget::Device() {
    if (kind_ != HeadlessPrintForm::Kind::Pdf) return printer_->Printer();
    if (!writer_) {
        writer_ = std::make_unique<QPdfWriter>(
            QString::fromStdString((scratch_->Path() / "pages.pdf").string()));
        // Messages about the output name the file the user asked for.
        writer_->setObjectName(pdfPath_);
        printer_->SetUpPdfWriter(*writer_);
    }
    return *writer_;
}

bool HeadlessPrintTarget::Finish(MessageSink& sink) {
    if (kind_ != HeadlessPrintForm::Kind::Pdf) return true;
    // The pages are in the file once the writer's painter has ended.
    writer_.reset();
    return PutPdfInPlace(scratch_->Path() / "pages.pdf", pdfPath_, sink);
}
