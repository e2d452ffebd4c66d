#pragma once
// The label program's only view: one page of jar or box labels, the same
// drawing on the screen (with the page outline), in the print preview and on
// the printer. PageUp/Up and PageDown/Down page within the label pages.

#include <QAbstractScrollArea>

#include "common/toldonce.h"
#include "kolmark/core/labelpainter.h"
#include "platform/printcommands.h"

class CBoxDataDlg;
class CJarDataDlg;
class LabelSetup;
class MessageSink;
class ProgramPrinter;
class QPrinter;
struct LabelDocument;

class CMkView : public QAbstractScrollArea {
public:
    // `printer`: the program's printer settings, which print and preview
    // start from; must outlive the view.
    CMkView(LabelSetup& setup, LabelDocument& document, MessageSink& sink, ProgramPrinter& printer,
            QWidget* parent = nullptr);

    // The first update and the fixed scroll sizes; a label mode outside 0..1 becomes 0.
    void OnInitialUpdate();
    // Every load and File New: the settings files (read once per run), the
    // screen's page (ScreenPageMm) and the label texts from the title items;
    // redraws.
    void OnUpdate();

    LabelKind Mode() const { return state_.Mode; }
    void SetMode(LabelKind mode);
    int CurrentPage() const { return state_.CurrentPage; }
    int PageCount() const;

    // Draws the current page as the screen shows it.
    void OnDraw(DrawDevice& device);
    // True when the key paged (Qt key code).
    bool OnKeyDown(int key);

    // 57607 and 57609: the sheet in use is checked against the printer's
    // page first; after the message of a sheet the check refuses
    // (SheetRefused) nothing is printed or previewed. The print dialog and
    // the preview may give the printer another paper: each print and each
    // drawing of the preview checks the sheet again on it (PrintPages).
    void OnFilePrint();
    void OnFilePrintPreview();
    // 32785: the jar data dialog; on OK the survey name, boring name and
    // label count come back and the view shows jar labels.
    void OnJarData();
    void TakeJarData(CJarDataDlg& dialog);
    // 32777: the box data dialog; on OK the texts, the label count and the
    // company name come back, the view shows box labels and SysM.ndx is saved.
    void OnBoxData();
    void TakeBoxData(CBoxDataDlg& dialog);

    // 32778 and 32780: the sheet-size dialog of the kind; after OK the view
    // shows that kind and the sheet in use is checked against the program's
    // printer's page (which makes the printer), and the dialog comes
    // again while the check refuses the sheet (SheetRefused).
    void OnJarSheetSize() { OnSheetSize(kJarLabels); }
    void OnBoxSheetSize() { OnSheetSize(kBoxLabels); }
    void OnSheetSize(LabelKind kind);
    // 32779 and 32781: the item names, pens and widths; OK saves SysM.ndx.
    void OnJarItemNames();
    void OnBoxItemNames();
    // 32786: the company name of every label; the label mode stays.
    void OnCompanyName();
    // 32783, 32782, 32784: the font of slot 1, 2 or 3 and its colour.
    void OnJarFont();
    void OnBoxItemFont();
    void OnBoxTextFont();
    // The font dialog from the slot's face and size, then a colour choice;
    // OK writes MFontM<slot>.ndx (4005 when it cannot be written). True on OK.
    bool ChooseLabelFont(int slot);
    // 32771: the Enter-key option; OK saves SysM.ndx.
    void OnKeyOption();
    // 32774: the help list of HelpM.txt.
    void OnOperationHelp();

    // Prints pages first..last on the paper `printer` has now, after the
    // sheet's check on that paper: a sheet it refuses prints nothing, one it
    // warns of prints after its message (each told once in a print or
    // preview). The screen then shows the last page printed.
    bool PrintPages(QPrinter& printer, int first, int last);
    // How the print command asks (modally unless replaced, as tests do).
    void SetPrintDialogRunner(PrintDialogRunner runner) { printRunner_ = std::move(runner); }
    void SetPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }
    // What the view draws: the labels, their mode and page, the printer's page.
    const LabelPaintState& PaintState() const { return state_; }
    // The page the screen draws on: the program's printer's page once a
    // command has made the printer, until then the page of a program
    // without a printer (209 x 296 mm), so that a start never asks the print
    // system.
    PageSizeMm ScreenPageMm() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A print or preview begins: the printer's page and the sheet's check;
    // false when it refuses the sheet.
    bool PreparePrinting();
    // The sheet in use checked on `page`, which becomes the page drawn on;
    // false when the check refuses the sheet.
    bool SheetFitsThePage(PageSizeMm page);
    void UpdateScrollBars();

    LabelSetup& setup_;
    LabelDocument& document_;
    MessageSink& sink_;
    ProgramPrinter& printer_;
    LabelPaintState state_;
    PrintDialogRunner printRunner_;
    PreviewRunner previewRunner_;
    // What the print or preview under way told of the sheet.
    ToldOncePerPrint told_;
    int drawingDpiY_ = 96;  // of the device of the last drawing
};
