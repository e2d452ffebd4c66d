#include "platform/programprinter.h"

#include <QMarginsF>
#include <utility>

ProgramPrinter::ProgramPrinter() = default;

ProgramPrinter::~ProgramPrinter() = default;

QPrinter& ProgramPrinter::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        for (const auto& set : pending_) set(*printer_);
        pending_.clear();
    }
    return *printer_;
}

void ProgramPrinter::setResolution(int dpi) {
    if (printer_) return printer_->setResolution(dpi);
    dpi_ = dpi;
    pending_.push_back([dpi](QPrinter& p) { p.setResolution(dpi); });
}

void ProgramPrinter::setPageSize(const QPageSize& size) {
    if (printer_) return static_cast<void>(printer_->setPageSize(size));
    size_ = size;
    pending_.push_back([size](QPrinter& p) { p.setPageSize(size); });
}

void ProgramPrinter::setPageOrientation(QPageLayout::Orientation orientation) {
    if (printer_) return static_cast<void>(printer_->setPageOrientation(orientation));
    orientation_ = orientation;
    pending_.push_back([orientation](QPrinter& p) { p.setPageOrientation(orientation); });
}

void ProgramPrinter::setPageLayout(const QPageLayout& layout) {
    if (printer_) return static_cast<void>(printer_->setPageLayout(layout));
    size_ = layout.pageSize();
    orientation_ = layout.orientation();
    pending_.push_back([layout](QPrinter& p) { p.setPageLayout(layout); });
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
