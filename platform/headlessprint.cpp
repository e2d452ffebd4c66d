/*
 * Turns the process arguments into a command-line form, answers help and wrong command lines
 * before Qt starts, and gives a print run the device it draws on. A HeadlessPrintTarget is used in
 * the order Open, Device, Finish: Open stores the printer, the form and the output path that the
 * other two read. In the Pdf form the pages collect in a scratch file, which Finish closes and
 * hands to PutPdfInPlace.
 */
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
#include <vector>

#include "common/messagesink.h"
#include "platform/printcommands.h"
#include "platform/programprinter.h"

namespace {

constexpr int kMessageNotSaved = 4005;
constexpr int kMessageNoDefaultPrinter = 61700;

}  // namespace

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine ParseProgramCommandLine(const QStringList& arguments,
                                    std::span<const std::string_view> printOptions) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(arguments.size()));
    // toStdString gives UTF-8, so the parser sees the same bytes for a file name whatever the
    // locale's encoding.
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    return ParseCommandLine(texts, printOptions);
}

std::string JobScratchName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
}

void RemoveStaleJobFolders() { ScratchFolder::RemoveStale(JobScratchName()); }

std::string UsageText(const CommandLineUsage& usage) {
    const std::string program = usage.program;
    // Seven spaces, the length of "usage: ", so the program names stand below each other.
    const std::string indent(std::strlen("usage: "), ' ');
    std::string text = "usage: " + program + " [" + usage.windowOperand + "]\n";
    text += indent + program + " --print " + usage.printOperands + "\n";
    text += indent + program + " --pdf OUT.pdf " + usage.printOperands + "\n";
    text += indent + program + " --help\n";
    return text;
}

int ShowUsage(CommandLineForm form, const CommandLineUsage& usage) {
    const bool asked = form == CommandLineForm::Help;
    std::FILE* stream = asked ? stdout : stderr;
    std::fputs(UsageText(usage).c_str(), stream);
    std::fflush(stream);
    return asked ? 0 : kExitWrongCommandLine;
}

std::optional<int> ExitBeforeQt(CommandLineForm form, const CommandLineUsage& usage) {
    if (form == CommandLineForm::Help || form == CommandLineForm::Invalid) {
        return ShowUsage(form, usage);
    }
    // Qt reads this variable when the application object is made, so setting it later would have
    // no effect. The None form opens a window and keeps the user's platform.
    if (form != CommandLineForm::None && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::nullopt;
}

HeadlessPrintTarget::HeadlessPrintTarget() = default;

// The writer goes before its scratch folder.
HeadlessPrintTarget::~HeadlessPrintTarget() { writer_.reset(); }

bool HeadlessPrintTarget::Open(ProgramPrinter& printer, CommandLineForm kind,
                               const QString& pdfPath, MessageSink& sink) {
    // Only the address is kept, so the printer must outlive the calls to Device.
    printer_ = &printer;
    kind_ = kind;
    pdfPath_ = pdfPath;
    if (kind == CommandLineForm::Print) {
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
    if (kind_ != CommandLineForm::Pdf) return printer_->Printer();
    // Made once and then returned again, so the pages of repeated calls land in one document.
    if (!writer_) {
        writer_ = std::make_unique<QPdfWriter>(
            QString::fromStdString((scratch_->Path() / "pages.pdf").string()));
        // Messages about the output name the file the user asked for.
        writer_->setObjectName(pdfPath_);
        printer_->SetUpPdfWriter(*writer_);
    }
    return *writer_;
}

// In the Pdf form this needs an Open that returned true, since the scratch folder's path is read
// here. Printed pages need no further step.
bool HeadlessPrintTarget::Finish(MessageSink& sink) {
    if (kind_ != CommandLineForm::Pdf) return true;
    // The pages are in the file once the writer's painter has ended.
    writer_.reset();
    return PutPdfInPlace(scratch_->Path() / "pages.pdf", pdfPath_, sink);
}
