/*
 * Shows the label pages in a scrolling view and runs the label commands. A command opens its
 * dialog with values from the document or the setup, and the values are taken back only after OK.
 * Painting, page keys and printing share one paint state, whose page size is measured again before
 * the screen or a printer is drawn on. A print checks the sheet twice: before its dialog opens,
 * and again for the printer that the pages really go to.
 */
#include "kolmark/mkview.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "kolmark/core/labellog.h"
#include "kolmark/labelprinting.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/boxdatadlg.h"
#include "kolmark/jardatadlg.h"
#include "kolmark/labelformdlgs.h"
#include "kolmark/sheetsizedlg.h"
#include "platform/keyoptiondialog.h"
#include "resources/keyoptiontexts.h"
#include "logstore/fontslots.h"
#include "platform/printcommands.h"
#include "platform/programprinter.h"
#include "platform/qpainterdevice.h"
#include "platform/colorvalue.h"
#include "platform/fontslotdialog.h"
#include "platform/qtext.h"

namespace {

// Scroll sizes in device pixels: total, page and line.
constexpr int kScrollTotal = 1209;
constexpr int kScrollPage = 151;
constexpr int kScrollLine = 37;

std::string DrawingFace(std::string_view storedFace) { return DrawingFaceName(storedFace); }

LabelPageKey PageKeyOf(int key) {
    // The arrow keys turn pages just as the page keys do. Because OnKeyDown reports them as
    // handled, they do not scroll the view.
    if (key == Qt::Key_PageUp || key == Qt::Key_Up) return LabelPageKey::Previous;
    if (key == Qt::Key_PageDown || key == Qt::Key_Down) return LabelPageKey::Next;
    return LabelPageKey::Other;
}

}  // namespace

CMkView::CMkView(LabelSetup& setup, LabelDocument& document, MessageSink& sink, ProgramPrinter& printer,
                 QWidget* parent)
    : QAbstractScrollArea(parent),
      setup_(setup),
      document_(document),
      sink_(sink),
      printer_(printer),
      told_(sink) {
    state_.Setup = &setup_;
    state_.Document = &document_;
    state_.Sink = &sink_;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
}

void CMkView::OnInitialUpdate() {
    OnUpdate();
    // The mode picks the sheet and the page count, so it must be one of the two label kinds before
    // anything is drawn.
    if (state_.Mode != kJarLabels && state_.Mode != kBoxLabels) state_.Mode = kJarLabels;
    UpdateScrollBars();
}

void CMkView::OnUpdate() {
    // This load runs again whenever a log is opened or emptied, so a command that changes a
    // setting has to save it at once.
    setup_.Load();
    state_.Page = ScreenPageMm();
    document_.RefreshLabelTexts();
    viewport()->update();
}

void CMkView::SetMode(LabelKind mode) {
    state_.Mode = mode;
    viewport()->update();
}

void CMkView::OnJarData() {
    JarDataOpening opening;
    opening.surveyName = document_.Jar.SurveyName;
    opening.boringName = document_.Jar.BoringName;
    opening.dateText = document_.Jar.DateText;
    opening.elevationItem = document_.Log.TitleItems[kItemElevation];
    opening.depthUnit = setup_.Settings.DepthUnitText;
    opening.labelsPerPage = ConvertSheet(setup_.JarSheets.InUse()).LabelsPerPage();
    CJarDataDlg dialog(document_, opening, sink_, GridOptions{setup_.Settings.EnterKeyMode, 0}, this);
    if (dialog.exec() == QDialog::Accepted) TakeJarData(dialog);
    viewport()->update();
}

void CMkView::TakeJarData(CJarDataDlg& dialog) {
    document_.Jar.SurveyName = dialog.SurveyName();
    document_.Jar.BoringName = dialog.Grid().BoringName();
    document_.Jar.Count = dialog.Grid().LabelCount();
    SetMode(kJarLabels);
}

void CMkView::OnBoxData() {
    BoxDataOpening opening;
    opening.surveyName = document_.Box.SurveyName;
    opening.boringName = document_.Box.BoringName;
    opening.dateText = document_.Box.DateText;
    opening.companyName = setup_.Settings.CompanyName;
    opening.entryCaption = setup_.Settings.BoxBoringNameLabel;
    CBoxDataDlg dialog(document_, opening, sink_, GridOptions{setup_.Settings.EnterKeyMode, 0}, this);
    if (dialog.exec() == QDialog::Accepted) TakeBoxData(dialog);
    viewport()->update();
}

void CMkView::TakeBoxData(CBoxDataDlg& dialog) {
    document_.Box.SurveyName = dialog.SurveyName();
    document_.Box.DateText = dialog.Grid().DateText();
    document_.Box.Count = dialog.Grid().LabelCount();
    // The company name belongs to the settings and not to the document, which is why taking box
    // data ends with a save and taking jar data does not.
    setup_.Settings.CompanyName = dialog.Grid().CompanyName();
    SetMode(kBoxLabels);
    setup_.SaveSettings(sink_);
}

void CMkView::OnSheetSize(LabelKind kind) {
    // Each round builds a new dialog, and a refused sheet brings it back until a sheet passes or
    // the user cancels. A sheet that only draws a warning ends the loop. Cancelling ends it
    // without another check, but PreparePrinting checks the sheet in use before a print.
    for (;;) {
        CSheetSizeDlg dialog(setup_, kind, sink_, GridOptions{setup_.Settings.EnterKeyMode, 0}, this);
        if (dialog.exec() != QDialog::Accepted) break;
        SetMode(kind);
        // A sheet is checked against the paper it will be printed on.
        state_.Page = PrinterPageMm(printer_.Printer());
        if (!SheetRefused(ValidateSheetLayout(setup_.Sheets(kind).InUse(), state_.Page, sink_))) break;
    }
    viewport()->update();
}

void CMkView::OnJarItemNames() {
    CJarItemNameDlg dialog(JarItemNamesOf(setup_.Settings), setup_.Settings.EnterKeyMode, this);
    if (dialog.exec() == QDialog::Accepted) {
        StoreJarItemNames(dialog.Values(), setup_.Settings);
        SetMode(kJarLabels);
        setup_.SaveSettings(sink_);
    }
    viewport()->update();
}

void CMkView::OnBoxItemNames() {
    const int sheetWidth = ConvertSheet(setup_.BoxSheets.InUse()).width;
    CBoxItemNameDlg dialog(BoxItemNamesOf(setup_.Settings), sheetWidth,
                           setup_.Settings.EnterKeyMode, this);
    if (dialog.exec() == QDialog::Accepted) {
        StoreBoxItemNames(dialog.Values(), setup_.Settings);
        SetMode(kBoxLabels);
        setup_.SaveSettings(sink_);
    }
    viewport()->update();
}

void CMkView::OnCompanyName() {
    CCompanyNameDlg dialog(setup_.Settings.CompanyName, setup_.Settings.EnterKeyMode, this);
    if (dialog.exec() == QDialog::Accepted) {
        // The mode stays as it is, since this command stands in both label menus.
        setup_.Settings.CompanyName = dialog.CompanyName();
        setup_.SaveSettings(sink_);
    }
    viewport()->update();
}

// Presets the system's font dialog from one slot and stores the choice there. Slot 1 is the jar
// font, 2 the box item font and 3 the box text font. Cancelling returns false with the slot
// untouched, and the callers then keep their mode.
bool CMkView::ChooseLabelFont(int slot) {
    LabelFontSlot& font = setup_.Fonts[slot];
    QFont chosen(ToQString(DrawingFaceName(font.FaceName)));
    // The height uses the dpi of the last paint, so the dialog starts from the size seen on the
    // screen. QFont takes no pixel size below 1.
    const int presetPx = std::max(1, LabelFontHeightPx(font.PointSize, drawingDpiY_));
    chosen.setPixelSize(presetPx);
    chosen.setUnderline(font.Underline != 0);
    QColor picked = QColorOfValue(font.Color);
    if (!AskSystemFont(chosen, picked, this)) return false;
    const long color = ValueOfQColor(picked);
    // A QFont holds its size in pixels or in points, and pixelSize() is -1 when the dialog chose
    // points. Then 10.5 points at 96 dpi become lround(10.5 * 96 / 72) = 14 pixels.
    const int heightPx = chosen.pixelSize() > 0
                             ? chosen.pixelSize()
                             : static_cast<int>(std::lround(chosen.pointSizeF() * drawingDpiY_ / 72.0));
    // `font` refers to the slot itself, so the old size must be copied before the assignment below
    // overwrites it.
    const double storedSize = font.PointSize;
    font = LabelFontFromChoice(StoredFaceName(FromQString(chosen.family()), font.FaceName),
                               heightPx, drawingDpiY_, color, chosen.underline());
    // A size the user left as it was stays as the file holds it.
    font.PointSize = KeptPointSize(storedSize, presetPx, heightPx, font.PointSize);
    setup_.SaveFont(slot, sink_);
    return true;
}

void CMkView::OnJarFont() {
    if (ChooseLabelFont(1)) SetMode(kJarLabels);
    viewport()->update();
}

void CMkView::OnBoxItemFont() {
    if (ChooseLabelFont(2)) SetMode(kBoxLabels);
    viewport()->update();
}

void CMkView::OnBoxTextFont() {
    if (ChooseLabelFont(3)) SetMode(kBoxLabels);
    viewport()->update();
}

void CMkView::OnKeyOption() {
    KeyOptionForm form;
    form.scrollOption = false;
    KeyOptionDialog dialog(kLabelKeyOptionTexts, form, this);
    dialog.enterKeyMode = setup_.Settings.EnterKeyMode;
    if (dialog.exec() == QDialog::Accepted) {
        // Dialogs are given the Enter-key mode when they are built, so a new choice takes effect
        // from the next dialog opened.
        setup_.Settings.EnterKeyMode = dialog.enterKeyMode;
        setup_.SaveSettings(sink_);
    }
    viewport()->update();
}

void CMkView::OnOperationHelp() {
    CLabelHelpDlg dialog(setup_.FilePath("HelpM.txt"), sink_, this);
    dialog.exec();
}

int CMkView::PageCount() const { return LabelPageCount(setup_, document_, state_.Mode); }

void CMkView::OnDraw(DrawDevice& device) {
    // The state is shared with printing, so a screen paint marks itself as such first. OnKeyDown
    // reads the same flag and turns no page while it is set.
    state_.Printing = false;
    DrawLabelPage(device, state_);
}

void CMkView::paintEvent(QPaintEvent*) {
    // The page size follows the program's printer at every paint.
    state_.Page = ScreenPageMm();
    // Kept for ChooseLabelFont, which converts between points and pixels outside a paint.
    drawingDpiY_ = viewport()->logicalDpiY();
    QPainter painter(viewport());
    // The page moves against the scroll bars: with the horizontal bar at 100, the page's point 100
    // lies at the left edge.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QPainterDevice device(painter);
    device.SetFaceMapper(DrawingFace);
    OnDraw(device);
}

bool CMkView::OnKeyDown(int key) {
    if (state_.Printing) return false;
    const LabelPageKey pageKey = PageKeyOf(key);
    if (pageKey == LabelPageKey::Other) return false;
    // The count is taken at each key, as it depends on the mode in use and the labels made so far.
    state_.CurrentPage = PageAfterKey(state_.CurrentPage, PageCount(), pageKey);
    viewport()->update();
    return true;
}

void CMkView::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown(event->key())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CMkView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CMkView::UpdateScrollBars() {
    const QSize view = viewport()->size();
    // A viewport 800 pixels wide leaves a range of 0 to 409. From 1209 pixels on the range is 0
    // and there is nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, kScrollTotal - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, kScrollTotal - view.height()));
    horizontalScrollBar()->setPageStep(kScrollPage);
    verticalScrollBar()->setPageStep(kScrollPage);
    horizontalScrollBar()->setSingleStep(kScrollLine);
    verticalScrollBar()->setSingleStep(kScrollLine);
}

PageSizeMm CMkView::ScreenPageMm() const {
    // Asking a printer loads the print system; until a command has made the
    // program's printer, the screen shows the page of a program without one.
    return printer_.Made() ? PrinterPageMm(printer_.Printer()) : PageSizeMm{};
}

bool CMkView::PreparePrinting() {
    // The messages of both sheet checks and of the printing itself go through told_, so it is
    // begun once per command, before the first check. When the check fails, the dialog or preview
    // does not open.
    told_.Begin();
    return SheetFitsThePage(PrinterPageMm(printer_.Printer()));
}

bool CMkView::SheetFitsThePage(PageSizeMm page) {
    state_.Page = page;
    // A sheet that only warns (beyond the page, labels of 4 mm or less) is
    // printed after its message; on a refused one labels would be lost
    // without a word, so nothing is printed, as the print forms do.
    return !SheetRefused(ValidateSheetLayout(setup_.Sheets(state_.Mode).InUse(), page, told_));
}

bool CMkView::PrintPages(QPrinter& printer, int first, int last) {
    // The user may have changed the printer or its paper since PreparePrinting, so the sheet is
    // checked again on the page of the printer handed in. The check also leaves that page in the
    // state for the drawing that follows.
    if (!SheetFitsThePage(PrinterPageMm(printer))) {
        viewport()->update();
        return false;
    }
    // Override cursors stack in Qt, so each one set needs its restore. It is set only after the
    // refusal has returned.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintLabelPages(printer, state_, first, last, told_);
    QApplication::restoreOverrideCursor();
    // Printing moves the current page to the last one printed, so the screen is drawn again.
    viewport()->update();
    return printed;
}

void CMkView::OnFilePrint() {
    if (!PreparePrinting()) return;
    // The page count is passed as a function and asked for when the command needs it. A
    // printRunner_ that is set takes the place of the modal print dialog.
    RunPrintCommand(printer_.Printer(), [this](QPrinter&) { return PageCount(); }, this,
                    [this](QPrinter& printer, int first, int last) {
                        return PrintPages(printer, first, last);
                    },
                    printRunner_ ? printRunner_ : ModalPrintDialog(), sink_);
}

void CMkView::OnFilePrintPreview() {
    if (!PreparePrinting()) return;
    // The preview draws through the same PrintPages as the print, including its sheet check, so a
    // sheet refused for the printer gives no preview pages either.
    RunPreviewCommand(printer_.Printer(), [this](QPrinter&) { return PageCount(); }, this,
                      [this](QPrinter& printer, int first, int last) {
                          return PrintPages(printer, first, last);
                      },
                      previewRunner_ ? previewRunner_ : ModalPreview());
}
