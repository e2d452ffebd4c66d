#pragma once
// Section pages on paper: the one printing path of the print command, the
// print preview and the headless job. The program's printer settings give
// the paper; the pages are drawn through the section renderer with the
// printing flag, the page column and the band set.

#include <functional>

#include "kolsek/core/sectionoptions.h"

class DrawDevice;
class MessageSink;
class QPagedPaintDevice;
class ProgramPrinter;
class QPrinter;
struct SectionState;
struct SectionSystemSettings;

// Where printed pages go: the paper they are drawn for and a drawing device
// per page.
class SectionPageTarget {
public:
    virtual ~SectionPageTarget() = default;
    // The physical paper in whole mm and the resolution drawn at.
    virtual PaperMm Paper() const = 0;
    virtual int Dpi() const = 0;
    // False after a message when the output cannot be opened.
    virtual bool Begin(MessageSink& sink) = 0;
    // Draws the next page (the first call draws the first page).
    virtual void DrawPage(const std::function<void(DrawDevice&)>& draw) = 0;
    // False after a message when the output could not be finished.
    virtual bool End(MessageSink& sink) = 0;
};

// A printer or PDF writer, drawn on through QPainter from the paper's corner.
class PaintedPageTarget : public SectionPageTarget {
public:
    explicit PaintedPageTarget(QPagedPaintDevice& device);
    ~PaintedPageTarget() override;
    PaperMm Paper() const override;
    int Dpi() const override;
    bool Begin(MessageSink& sink) override;
    void DrawPage(const std::function<void(DrawDevice&)>& draw) override;
    bool End(MessageSink& sink) override;

private:
    struct Open;
    QPagedPaintDevice& device_;
    Open* open_ = nullptr;
    bool first_ = true;
};

// The program's printer settings as every run starts them: 600 dots per
// inch on the paper SectionStartPaperMm gives.
void SetUpSectionPrinter(QPrinter& printer, const SectionSystemSettings& system);
void SetUpSectionPrinter(ProgramPrinter& printer, const SectionSystemSettings& system);

// The physical paper of a printer's settings (or a PDF writer's) in whole mm.
PaperMm PrinterPaperMm(const QPagedPaintDevice& printer);
PaperMm PrinterPaperMm(ProgramPrinter& printer);

// The paper of the printer settings into the state (QueryPrinterPage): the
// physical page in mm; only the per-page values still 0 or less are filled.
void QueryPrinterPage(SectionState& state, const QPagedPaintDevice& printer, MessageSink& sink);
void QueryPrinterPage(SectionState& state, ProgramPrinter& printer, MessageSink& sink);

// The pages a print of the state takes on `paper` (PlanSectionPrint with the
// page spans lowered to what the paper holds).
int SectionPrintPageCount(SectionState& state, PaperMm paper);

// Prints pages first..last of that plan. The section keeps its settings: the
// page spans are lowered to the paper for this print only, so a section set
// up for a larger paper still prints whole; the rows of the logs' copies on
// no page and the depths as drawn stay those of the section's own depth per
// page (RuledDepthPerPage), which the open told and the screen draws, so a
// smaller paper leaves out nothing more and draws nothing otherwise. What
// stands far from the figure is told first (kMessageFarFromFigure), then rows
// of the figure far apart along the section (kMessageFigureGaps). More than
// kMaxPrintJobPages pages print the first ones after message 61702. The
// printing flag is cleared again afterwards. False when the target could not
// be opened or finished.
bool PrintSection(SectionPageTarget& target, SectionState& state, int first, int last,
                  MessageSink& sink);
