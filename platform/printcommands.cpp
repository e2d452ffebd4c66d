#include "platform/printcommands.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>
#include <string_view>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/printjoblimit.h"
#include "common/scratchfolder.h"
#include "common/textfile.h"
#include "platform/headlessprint.h"
#include "platform/qtext.h"
#include "resources/savemessages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMessagePrintFailed = 61701;  // %1: the printer or the file

// The trailer of a PDF ends with this marker, and its engine writes it last.
bool IsWholePdf(std::string_view bytes) {
    if (bytes.substr(0, 5) != "%PDF-") return false;
    const size_t marker = bytes.rfind("%%EOF");
    return marker != std::string_view::npos &&
           bytes.find_first_not_of(" \r\n", marker + 5) == std::string_view::npos;
}

// The print dialog checks a file to print to itself when Print is pressed,
// and then names the file alone ("not writable"), never why. The reason the
// command line gives (61704: no such folder, no permission, a folder of that
// name) is told first, and the dialog stays open for another name; a name
// that can be written goes on to the dialog's own check (its question before
// an existing file is overwritten). A dialog built otherwise keeps its check.
void TellWhyAPrintFileCannotBeWritten(QPrintDialog& dialog, MessageSink& sink) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !fileName) return;
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName, &sink] {
        if (fileName->isEnabled()) {
            // A relative name is taken from the home folder, as the dialog
            // hands it to the printer.
            QString path = fileName->text();
            if (QDir::isRelativePath(path)) path = QDir::homePath() + QDir::separator() + path;
            FileError error;
            if (!CanWriteFile(fs::path(path.toStdString()), &error)) {
                sink.Show(kMessagePrintFailedBecause, SaveFailureText(error));
                return;
            }
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

}  // namespace

PrintDialogRunner ModalPrintDialog() {
    return [](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

PreviewRunner ModalPreview() {
    return [](QPrintPreviewDialog& dialog) { dialog.exec(); };
}

void RunPrintCommand(QPrinter& printer, const PageCounter& pages, QWidget* parent,
                     const PagePrinter& print, const PrintDialogRunner& run, MessageSink& sink) {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(pages(printer), kMaxPrintJobPages));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    TellWhyAPrintFileCannotBeWritten(dialog, sink);
    if (!run(dialog)) return;
    // The dialog's properties may have given the printer another paper.
    const int count = pages(printer);
    int first = 1;
    int last = count;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer.fromPage());
        last = std::min(count, printer.toPage());
        if (first > last) {
            sink.Show(kMessageRangeOffThePages,
                      StrPrintf("%d - %d / %d", printer.fromPage(), printer.toPage(), count));
            return;
        }
    }
    PrintKeepingTheOldPdf(printer, [&] { return print(printer, first, last); }, sink);
}

bool PrintKeepingTheOldPdf(QPrinter& printer, const std::function<bool()>& print,
                           MessageSink& sink) {
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) return print();
    const std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Create(JobScratchName());
    if (!scratch) {
        sink.Show(kMessagePrintFailed, FromQString(target));
        return false;
    }
    const fs::path pages = scratch->Path() / "pages.pdf";
    printer.setOutputFileName(QString::fromStdString(pages.string()));
    const bool printed = print();
    printer.setOutputFileName(target);
    return printed && PutPdfInPlace(pages, target, sink);
}

bool PutPdfInPlace(const fs::path& pages, const QString& target, MessageSink& sink) {
    std::string bytes;
    if (!ReadFileBytes(pages, bytes) || !IsWholePdf(bytes)) {
        // The engine does not say why; what it wrote stopped in the scratch folder.
        sink.Show(kMessagePrintFailedBecause,
                  PagesCutShortText(target.toStdString(), pages.parent_path().parent_path()));
        return false;
    }
    FileError error;
    if (!WriteFileAndTell(fs::path(target.toStdString()), bytes, sink, &error)) {
        sink.Show(kMessagePrintFailedBecause, SaveFailureText(error));
        return false;
    }
    return true;
}

void RunPreviewCommand(QPrinter& printer, const PageCounter& pages, QWidget* parent,
                       const PagePrinter& print, const PreviewRunner& run) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* preview) { print(*preview, 1, pages(*preview)); });
    run(dialog);
}

std::string PrintOutputName(const QPagedPaintDevice& device) {
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device)) {
        return FromQString(printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName()
                                                                         : printer->printerName());
    }
    if (const auto* writer = dynamic_cast<const QPdfWriter*>(&device)) {
        return FromQString(writer->objectName());
    }
    return std::string();
}
