#pragma once
// The section program's only view: one page of the cross-section, the same
// drawing on the screen (with the cyan page frame), in the print preview and
// on the printer.

#include <QAbstractScrollArea>

#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectiontransform.h"

class DrawDevice;
class MessageSink;
class QPrinter;
class SectionSetup;
struct SectionState;

class CSekView : public QAbstractScrollArea {
public:
    // `printer`: the program's printer settings, which print and preview
    // start from. Everything given must outlive the view.
    CSekView(SectionState& state, SectionSetup& setup, MessageSink& sink, QPrinter& printer,
             QWidget* parent = nullptr);

    // The first update, the scroll sizes by the screen width and edit mode 0.
    void OnInitialUpdate();
    // Every document update: start-up loading (once per run), the section's
    // settings line, the printer's page, the sketch; then a repaint.
    void OnUpdate();
    // Repaints the whole view (connect the frame's change notices here).
    void RepaintSection();

    // Draws the page as the screen shows it.
    void OnDraw(DrawDevice& device);
    // The transform of the last screen drawing (for the mouse).
    const SectionTransform& ScreenTransform() const { return screenTransform_; }
    // The page the screen shows (moved by the keys and page buttons) and the
    // figure's extent at the last drawing.
    SectionPageWindow& PageWindow() { return pageWindow_; }
    const FigureExtent& Figure() const { return figure_; }
    // A note or point dragged with the button held: the drawing then shows
    // only the page frame and the cross at (x, y).
    void SetDrag(bool held, double x, double y);

    int PageCount() const;
    // 57607 and 57609.
    void OnFilePrint();
    void OnFilePrintPreview();
    bool PrintPages(QPrinter& printer, int first, int last);

    SectionState& State() { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBars();

    SectionState& state_;
    SectionSetup& setup_;
    MessageSink& sink_;
    QPrinter& printer_;
    SectionTransform screenTransform_;
    SectionPageWindow pageWindow_;
    FigureExtent figure_;
    bool dragHeld_ = false;
    double dragX_ = kNoDragPosition;
    double dragY_ = kNoDragPosition;
    int scrollSide_ = 0;
};
