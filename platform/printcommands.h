#pragma once
// The print and print-preview commands of the programs' views: the print
// dialog over the document's pages, then the chosen range; the preview drawing
// every page. How the dialogs run can be replaced (tests do not run them
// modally).

#include <functional>
#include <string>

class QPagedPaintDevice;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

using PrintDialogRunner = std::function<bool(QPrintDialog& dialog)>;  // true: print
using PreviewRunner = std::function<void(QPrintPreviewDialog& dialog)>;

// The dialogs run modally.
PrintDialogRunner ModalPrintDialog();
PreviewRunner ModalPreview();

// Prints pages `first` to `last` (1-based) on `printer`.
using PagePrinter = std::function<bool(QPrinter& printer, int first, int last)>;

// The print dialog for `pages` pages; when confirmed, prints every page or the
// range chosen, held to 1..pages.
void RunPrintCommand(QPrinter& printer, int pages, QWidget* parent, const PagePrinter& print,
                     const PrintDialogRunner& run);

// The preview of every page; `pages` is asked each time the preview draws,
// since its page set-up may change the count.
void RunPreviewCommand(QPrinter& printer, const std::function<int()>& pages, QWidget* parent,
                       const PagePrinter& print, const PreviewRunner& run);

// How a message names the output of `device`: the PDF file a printer writes
// or the printer, or for a PDF writer the file named as its object name.
std::string PrintOutputName(const QPagedPaintDevice& device);
