#include "kolsek/sectionprinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/printjoblimit.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "logstore/fontslots.h"
#include "platform/printcommands.h"
#include "platform/programprinter.h"
#include "platform/qpainterdevice.h"

namespace {

constexpr int kSectionPrintDpi = 600;
constexpr int kMessagePrintFailed = 61701;
constexpr int kMessageTooManyPages = 61702;  // %1: the pages printed

}  // namespace

struct PaintedPageTarget::Open {
    QPainter painter;
};

PaintedPageTarget::PaintedPageTarget(QPagedPaintDevice& device) : device_(device) {
    // The margins of the section settings are measured from the paper's edges.
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) {
        printer->setFullPage(true);
    } else {
        device_.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
}

PaintedPageTarget::~PaintedPageTarget() { delete open_; }

PaperMm PaintedPageTarget::Paper() const { return PrinterPaperMm(device_); }

int PaintedPageTarget::Dpi() const { return device_.logicalDpiX(); }

bool PaintedPageTarget::Begin(MessageSink& sink) {
    open_ = new Open;
    if (!open_->painter.begin(&device_)) {
        sink.Show(kMessagePrintFailed, PrintOutputName(device_));
        return false;
    }
    return true;
}

void PaintedPageTarget::DrawPage(const std::function<void(DrawDevice&)>& draw) {
    if (!first_) device_.newPage();
    first_ = false;
    QPainterDevice device(open_->painter, Dpi(), Dpi());
    device.SetFaceMapper(DrawingFaceName);
    draw(device);
}

bool PaintedPageTarget::End(MessageSink& sink) {
    if (!open_->painter.end()) {
        sink.Show(kMessagePrintFailed, PrintOutputName(device_));
        return false;
    }
    return true;
}

namespace {

// QPrinter and ProgramPrinter take the same settings.
template <class Printer>
void SetUpSectionPrinterOf(Printer& printer, const SectionSystemSettings& system) {
    printer.setResolution(kSectionPrintDpi);
    const PaperMm paper = SectionStartPaperMm(system);
    const bool landscape = paper.width > paper.height;
    const QPageSize size(std::max(paper.width, paper.height) >= 420 ? QPageSize::A3 : QPageSize::A4);
    printer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

PaperMm WholeMm(const QRectF& paper) {
    return PaperMm{static_cast<int>(paper.width()), static_cast<int>(paper.height())};
}

void QueryPaper(SectionState& state, PaperMm paper, MessageSink& sink) {
    if (paper.width < 1 || paper.height < 1) {
        // Settings without a paper: the fallback paper and its message.
        ApplyPrinterPage(state, 0, 0, 0, 0, &sink);
        return;
    }
    ApplyPaperMm(state, paper.width, paper.height);
}

}  // namespace

void SetUpSectionPrinter(QPrinter& printer, const SectionSystemSettings& system) {
    SetUpSectionPrinterOf(printer, system);
}

void SetUpSectionPrinter(ProgramPrinter& printer, const SectionSystemSettings& system) {
    SetUpSectionPrinterOf(printer, system);
}

PaperMm PrinterPaperMm(const QPagedPaintDevice& printer) {
    return WholeMm(printer.pageLayout().fullRect(QPageLayout::Millimeter));
}

PaperMm PrinterPaperMm(ProgramPrinter& printer) { return WholeMm(printer.FullPageMm()); }

void QueryPrinterPage(SectionState& state, const QPagedPaintDevice& printer, MessageSink& sink) {
    QueryPaper(state, PrinterPaperMm(printer), sink);
}

void QueryPrinterPage(SectionState& state, ProgramPrinter& printer, MessageSink& sink) {
    QueryPaper(state, PrinterPaperMm(printer), sink);
}

int SectionPrintPageCount(SectionState& state, PaperMm paper) {
    return PlanSectionPrint(state, LineForPaper(state.Line, state.System, paper)).Pages();
}

bool PrintSection(SectionPageTarget& target, SectionState& state, int first, int last,
                  MessageSink& sink) {
    const PaperMm paper = target.Paper();
    const SectionSettingsLine kept = state.Line;
    // The page spans are the paper's; the rows the section leaves out and
    // how deep it draws each boring stay what its own pages rule.
    state.SectionDepthPerPage = RuledDepthPerPage(state);
    state.Line = LineForPaper(state.Line, state.System, paper);
    const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
    first = std::max(first, 1);
    last = std::min(last, plan.Pages());
    const int printedLast = CapPrintJobLast(first, last);
    // A note, a point or a part of a boring far from the figure is printed
    // on pages of its own: the user is told which, and where, to find a
    // mistyped value.
    const std::string far = FarFromFigureText(state, plan);
    if (!far.empty()) sink.Show(kMessageFarFromFigure, far);
    // So are rows far apart along the section, which many pages of nothing
    // but elevation lines stand between.
    const std::string gaps = FigureGapsText(state, plan);
    if (!gaps.empty()) sink.Show(kMessageFigureGaps, gaps);
    if (printedLast < last) {
        sink.Show(kMessageTooManyPages, FormatInt(kMaxPrintJobPages));
        // Whatever the pages left out carry is named, not lost in silence.
        const std::string leftOff = LeftOffThePrint(state, plan, printedLast);
        if (!leftOff.empty()) sink.Show(kMessageLeftOffByPageCap, leftOff);
    }
    bool printed = target.Begin(sink);
    if (printed) {
        SectionDrawContext context;
        context.Sink = &sink;
        for (int page = first; page <= printedLast; ++page) {
            target.DrawPage([&](DrawDevice& device) {
                DrawPrintedSectionPage(device, state, plan, page, context);
            });
        }
        printed = target.End(sink);
    }
    state.CurrentPage = 1;
    state.Line = kept;
    state.SectionDepthPerPage = 0;
    return printed;
}
