#include "platform/printcommands.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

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
