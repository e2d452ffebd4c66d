#include "platform/programprinter.h"

#include <QMarginsF>
#include <QPdfWriter>
#include <utility>

ProgramPrinter::ProgramPrinter() = default;

ProgramPrinter::~ProgramPrinter() = default;

QPrinter& ProgramPrinter::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        for (const Pending& set : pending_) set.printer(*printer_);
        pending_.clear();
    }
    return *printer_;
}

template <class Set>
void ProgramPrinter::Pend(const Set& set) {
    pending_.push_back(Pending{set, set});
}

void ProgramPrinter::setResolution(int dpi) {
    if (printer_) return printer_->setResolution(dpi);
    dpi_ = dpi;
    Pend([dpi](auto& p) { p.setResolution(dpi); });
}

void ProgramPrinter::setPageSize(const QPageSize& size) {
    if (printer_) return static_cast<void>(printer_->setPageSize(size));
    size_ = size;
    Pend([size](auto& p) { p.setPageSize(size); });
}

void ProgramPrinter::setPageOrientation(QPageLayout::Orientation orientation) {
    if (printer_) return static_cast<void>(printer_->setPageOrientation(orientation));
    orientation_ = orientation;
    Pend([orientation](auto& p) { p.setPageOrientation(orientation); });
}

void ProgramPrinter::setPageLayout(const QPageLayout& layout) {
    if (printer_) return static_cast<void>(printer_->setPageLayout(layout));
    size_ = layout.pageSize();
    orientation_ = layout.orientation();
    Pend([layout](auto& p) { p.setPageLayout(layout); });
}

int ProgramPrinter::Resolution() {
    if (!printer_ && dpi_) return *dpi_;
    return Printer().resolution();
}

QPageLayout ProgramPrinter::PaperLayout() {
    if (!printer_ && size_ && orientation_) return QPageLayout(*size_, *orientation_, QMarginsF());
    return Printer().pageLayout();
}

QRect ProgramPrinter::FullPagePixels() {
    const int dpi = Resolution();
    return PaperLayout().fullRectPixels(dpi);
}

QRectF ProgramPrinter::FullPageMm() { return PaperLayout().fullRect(QPageLayout::Millimeter); }

void ProgramPrinter::SetUpPdfWriter(QPdfWriter& writer) const {
    if (printer_) {
        writer.setResolution(printer_->resolution());
        writer.setPageLayout(printer_->pageLayout());
        return;
    }
    // A new writer starts as a new printer does when it writes a file (A4
    // portrait, margins of 10 points, 1200 dots per inch): what was set since
    // makes them the same. A printer made where a default printer exists
    // starts from that printer's margins instead, which a file does not need.
    for (const Pending& set : pending_) set.writer(writer);
}
