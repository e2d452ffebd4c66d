#include "platform/printcommands.h"

#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/qtext.h"

PrintDialogRunner ModalPrintDialog() {
    return [](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

PreviewRunner ModalPreview() {
    return [](QPrintPreviewDialog& dialog) { dialog.exec(); };
}

void RunPrintCommand(QPrinter& printer, int pages, QWidget* parent, const PagePrinter& print,
                     const PrintDialogRunner& run) {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (!run(dialog)) return;
    int first = 1;
    int last = pages;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer.fromPage());
        last = std::min(pages, printer.toPage());
    }
    print(printer, first, last);
}

void RunPreviewCommand(QPrinter& printer, const std::function<int()>& pages, QWidget* parent,
                       const PagePrinter& print, const PreviewRunner& run) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* preview) { print(*preview, 1, pages()); });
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
