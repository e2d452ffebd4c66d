#pragma once
// The print and print-preview commands of the programs' views: the print
// dialog over the document's pages, then the chosen range; the preview drawing
// every page. How the dialogs run can be replaced (tests do not run them
// modally).

#include <filesystem>
#include <functional>
#include <string>

class MessageSink;
class QPagedPaintDevice;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;
class QString;
class QWidget;

using PrintDialogRunner = std::function<bool(QPrintDialog& dialog)>;  // true: print
using PreviewRunner = std::function<void(QPrintPreviewDialog& dialog)>;

// The dialogs run modally.
PrintDialogRunner ModalPrintDialog();
PreviewRunner ModalPreview();

// Prints pages `first` to `last` (1-based) on `printer`.
using PagePrinter = std::function<bool(QPrinter& printer, int first, int last)>;
// The pages of the document on the paper `printer` has as it stands: the
// print dialog's properties and the preview's page set-up change that paper.
using PageCounter = std::function<int(QPrinter& printer)>;

// "選んだページの範囲 ( 範囲 / 全ページ数 : %1 ) に、この用紙で印刷するページがありません.
// 印刷しませんでした", %1 as "5 - 6 / 3".
inline constexpr int kMessageRangeOffThePages = 61707;

// The print dialog; when confirmed, the pages are counted on the paper chosen
// there, and every page or the range chosen, held to those pages, is printed
// through PrintKeepingTheOldPdf. The dialog's range runs to the larger of the
// pages on the paper it opens with and kMaxPrintJobPages, so that a range on
// a paper that needs more pages can be typed. A range none of whose pages the
// paper chosen has prints nothing and is told (61707, the range and the
// pages). A file to print to that cannot be written (no such folder, no
// permission) is told with its reason as the command line tells it (61704),
// and the dialog stays open for another name.
void RunPrintCommand(QPrinter& printer, const PageCounter& pages, QWidget* parent,
                     const PagePrinter& print, const PrintDialogRunner& run, MessageSink& sink);

// Runs `print` on `printer`. When the printer prints to a PDF file, the pages
// go to a file in the program's ScratchFolder and replace the chosen file only
// once they are whole (PutPdfInPlace): the PDF engine empties its file when it
// starts and does not notice a write that fails, so a full disk would leave a
// cut PDF in place of the old one and the print would count as done. False
// when `print` failed (it said why) or after 61701 naming the chosen file.
bool PrintKeepingTheOldPdf(QPrinter& printer, const std::function<bool()>& print,
                           MessageSink& sink);

// Puts the PDF that was printed into `pages` in place of `target` with the
// atomic writer, when it is whole (it ends with the end-of-file marker that
// its engine writes last). False after 61701 naming `target`; `target` keeps
// its old content then.
bool PutPdfInPlace(const std::filesystem::path& pages, const QString& target, MessageSink& sink);

// The preview of every page; `pages` is asked each time the preview draws,
// on the paper its page set-up leaves.
void RunPreviewCommand(QPrinter& printer, const PageCounter& pages, QWidget* parent,
                       const PagePrinter& print, const PreviewRunner& run);

// How a message names the output of `device`: the PDF file a printer writes
// or the printer, or for a PDF writer the file named as its object name.
std::string PrintOutputName(const QPagedPaintDevice& device);
