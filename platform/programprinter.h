#pragma once
// A program's own printer settings, kept as what was set (resolution, paper
// size, orientation, page layout) until the first print, preview or page
// set-up asks for the printer itself. Making a QPrinter loads the print
// system's plugin and asks it for its printers, which costs a start that only
// shows a window about as much again as the whole window. A PDF file needs
// no print system at all: SetUpPdfWriter gives a PDF writer the same page.

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPdfWriter;

class ProgramPrinter {
public:
    ProgramPrinter();
    ~ProgramPrinter();
    ProgramPrinter(const ProgramPrinter&) = delete;
    ProgramPrinter& operator=(const ProgramPrinter&) = delete;

    // The printer, made on the first call (high resolution) and given what
    // was set so far in the order it was set; from then on it is what every
    // other member reads and sets.
    QPrinter& Printer();
    bool Made() const { return printer_ != nullptr; }

    void setResolution(int dpi);
    void setPageSize(const QPageSize& size);
    void setPageOrientation(QPageLayout::Orientation orientation);
    void setPageLayout(const QPageLayout& layout);

    // The resolution in dots per inch, and the whole paper (margins do not
    // matter) in those dots and in millimetres. Before the printer is made
    // they come from what was set; anything not set yet is asked of the
    // printer, which makes it.
    int Resolution();
    QRect FullPagePixels();
    QRectF FullPageMm();

    // Gives `writer` what the printer has or would be made with: the
    // resolution and the page layout (paper, orientation, margins), so that
    // pages drawn on it are the pages the printer would print to a file. The
    // printer is not made for it.
    void SetUpPdfWriter(QPdfWriter& writer) const;

private:
    // A setting for the printer and the same for a PDF writer.
    struct Pending {
        std::function<void(QPrinter&)> printer;
        std::function<void(QPdfWriter&)> writer;
    };
    template <class Set>
    void Pend(const Set& set);
    QPageLayout PaperLayout();

    std::unique_ptr<QPrinter> printer_;
    // What was set before the printer was made, to be given to it in order.
    std::vector<Pending> pending_;
    std::optional<int> dpi_;
    std::optional<QPageSize> size_;
    std::optional<QPageLayout::Orientation> orientation_;
};
