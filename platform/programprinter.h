#pragma once
// A program's own printer settings, kept as what was set (resolution, paper
// size, orientation, page layout) until the first print, preview or page
// set-up asks for the printer itself. Making a QPrinter loads the print
// system's plugin and asks it for its printers, which costs a start that only
// shows a window about as much again as the whole window.

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

private:
    QPageLayout PaperLayout();

    std::unique_ptr<QPrinter> printer_;
    // What was set before the printer was made, to be given to it in order.
    std::vector<std::function<void(QPrinter&)>> pending_;
    std::optional<int> dpi_;
    std::optional<QPageSize> size_;
    std::optional<QPageLayout::Orientation> orientation_;
};
