/*
 * Edits the legend records in a table whose contents live in grid_; the widgets only mirror it.
 * One floating line edit serves as the editor for all cells. A click, key or button first hands
 * the open text to grid_, then changes grid_, then calls Refresh, which redraws the cells and puts
 * the editor where grid_ says. The legend passed in is written back only when OK goes through.
 * grid_ counts rows and records from 1, while Qt counts from 0.
 */
#include "kolv/layout/legendnotedlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"
#include "logstore/recordtable.h"
#include "platform/enterfocus.h"
#include "platform/leavingwidget.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"
#include "resources/plaintexts.h"

namespace {

constexpr int kMessageChanged = 131;
constexpr int kMessageFileMissing = 32790;
constexpr int kColumnWidthPx = 116;
// The current record's column: a light blue (Windows colour 0xFFC090).
const QColor kCurrentColumn(0x90, 0xC0, 0xFF);

// Sees every key before the dialog's widgets: the cell edit walks the grid
// with its own keys; elsewhere Enter follows the user's Enter-key option.
class LegendKeyFilter : public QObject {
public:
    // Being a child of the dialog, the filter is deleted with it, and Qt then drops it from the
    // application.
    LegendKeyFilter(CLegendNoteDlg& dialog, int mode)
        : QObject(&dialog), dialog_(dialog), mode_(mode) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees events of the whole application, so it must test for the cell edit
        // itself. While that edit is open its keys bypass the Enter option; a false from OnEditKey
        // lets the key go on to the edit as ordinary typing.
        if (event->type() == QEvent::KeyPress && watched == dialog_.CellEdit() &&
            !dialog_.CellEdit()->isHidden())
            return dialog_.OnEditKey(static_cast<QKeyEvent*>(event)->key());
        return EnterMovesFocus(dialog_, watched, event, mode_);
    }

private:
    CLegendNoteDlg& dialog_;
    int mode_;
};

}  // namespace

CLegendNoteDlg::CLegendNoteDlg(RecordTable& legend, std::filesystem::path defaultsPath,
                               const std::filesystem::path& helpPath, int enterKeyMode,
                               MessageSink& sink, QWidget* parent)
    : QDialog(parent),
      legend_(legend),
      defaultsPath_(std::move(defaultsPath)),
      sink_(sink),
      grid_(legend) {
    const LegendNoteTexts& t = kLegendNoteTexts;
    setObjectName(QStringLiteral("CLegendNoteDlg"));
    setWindowTitle(ToQString(t.caption));

    table_ = new QTableWidget(LegendNoteGrid::kRows, kLegendRecordCount, this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    QStringList headers;
    for (int j = 1; j <= kLegendRecordCount; ++j)
        headers << ToQString(" " + LegendRecordName(j));
    table_->setHorizontalHeaderLabels(headers);
    QStringList rowLabels;
    // Stops one short of kRows because the last row is the count row and gets its own label.
    for (int row = 1; row < LegendNoteGrid::kRows; ++row)
        rowLabels << ToQString(StrPrintf(t.rowLabelFormat, row));
    rowLabels << ToQString(t.countRow);
    table_->setVerticalHeaderLabels(rowLabels);
    for (int j = 0; j < kLegendRecordCount; ++j) table_->setColumnWidth(j, kColumnWidthPx);
    // Each cell needs an item up front, since Refresh uses item() without a null test.
    for (int row = 0; row < LegendNoteGrid::kRows; ++row)
        for (int j = 0; j < kLegendRecordCount; ++j) table_->setItem(row, j, new QTableWidgetItem);
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { OnCellClicked(row + 1, column + 1); });
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { OnCellDoubleClicked(row + 1, column + 1); });

    // The viewport is the parent because visualRect answers in viewport coordinates; with another
    // parent the edit would sit beside its cell.
    auto* cellEdit = new LeavingEdit(table_->viewport());
    cellEdit->onLeave = [this] { EndCellEdit(); };
    cellEdit_ = cellEdit;
    cellEdit_->setObjectName(QStringLiteral("1086"));
    cellEdit_->hide();

    marker_ = new QLineEdit(this);
    marker_->setReadOnly(true);
    help_ = new QComboBox(this);
    help_->hide();
    std::vector<std::string> lines;
    // A help file that cannot be read costs only a message; the dialog opens with an empty list.
    if (ReadTextLines(helpPath, lines)) {
        for (const std::string& line : lines) help_->addItem(ToQString(line));
    } else {
        sink_.Show(kMessageFileMissing, PathText(helpPath));
    }

    auto* standard = new QPushButton(ToQString(t.standardButton), this);
    standard->setAutoDefault(false);
    connect(standard, &QPushButton::clicked, this, [this] { LoadStandardLegend(); });
    helpButton_ = new QPushButton(ToQString(t.helpButton), this);
    helpButton_->setAutoDefault(false);
    connect(helpButton_, &QPushButton::clicked, this, [this] { ShowLegendHelp(); });

    auto* buttons = OkCancelButtons(this);

    auto* side = new QHBoxLayout;
    side->addWidget(standard);
    side->addWidget(new QLabel(ToQString(t.standardLabel), this));
    side->addWidget(helpButton_);
    side->addWidget(help_, 1);
    side->addStretch();
    side->addWidget(new QLabel(ToQString(t.markerLabel), this));
    side->addWidget(marker_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(side);
    layout->addWidget(buttons);
    resize(980, 420);

    // Installed on the application so that keys such as Tab are caught before Qt uses them to move
    // the focus.
    qApp->installEventFilter(new LegendKeyFilter(*this, enterKeyMode));
    Refresh();
}

void CLegendNoteDlg::Refresh() {
    for (int row = 1; row <= LegendNoteGrid::kRows; ++row) {
        for (int j = 1; j <= kLegendRecordCount; ++j) {
            QTableWidgetItem* item = table_->item(row - 1, j - 1);
            item->setText(ToQString(grid_.Cell(row, j)));
            // The empty brush wipes the highlight from the record that was current before.
            item->setBackground(j == grid_.CurrentRecord() ? QBrush(kCurrentColumn) : QBrush());
        }
    }
    marker_->setText(ToQString(grid_.Marker()));
    PlaceCellEdit();
}

void CLegendNoteDlg::PlaceCellEdit() {
    if (!grid_.Editing()) {
        // Focus returns to the table only if the edit was open. Should hiding it call onLeave,
        // EndCellEdit returns at once, as grid_ is no longer editing.
        if (!cellEdit_->isHidden()) {
            cellEdit_->hide();
            table_->setFocus();
        }
        return;
    }
    const QModelIndex index = table_->model()->index(grid_.EditRow() - 1, grid_.EditRecord() - 1);
    // Scrolling must come first, because the cell's rectangle depends on the scroll position.
    table_->scrollTo(index);
    cellEdit_->setGeometry(table_->visualRect(index));
    cellEdit_->setText(ToQString(grid_.EditText()));
    cellEdit_->show();
    cellEdit_->setFocus();
    cellEdit_->selectAll();
}

void CLegendNoteDlg::EndCellEdit() {
    // The second test keeps the old text of a hidden edit from being taken for the cell's text.
    if (!grid_.Editing() || cellEdit_->isHidden()) return;
    grid_.SetEditText(FromQString(cellEdit_->text()));
    grid_.EndEdit();
    Refresh();
}

bool CLegendNoteDlg::OnEditKey(int key) {
    // Runs for each key, before the key has acted. Typing 5 after "12" hands over "12" and the
    // edit then shows "125"; the paths that end the edit read the text again, so nothing is lost.
    grid_.SetEditText(FromQString(cellEdit_->text()));
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            grid_.EditNext();
            break;
        case Qt::Key_Up:
            grid_.EditPrevious();
            break;
        // Escape ends the edit just as Tab does, with the text already handed over. The key is
        // used up here, so it doesn't also close the dialog.
        case Qt::Key_Tab:
        case Qt::Key_Escape:
            grid_.EndEdit();
            break;
        default:
            return false;
    }
    Refresh();
    return true;
}

void CLegendNoteDlg::OnCellClicked(int row, int record) {
    // Closing the open edit first puts its text into the cell it belongs to, before grid_ moves
    // elsewhere.
    EndCellEdit();
    grid_.Click(row, record);
    Refresh();
}

void CLegendNoteDlg::OnCellDoubleClicked(int row, int record) {
    EndCellEdit();
    grid_.BeginEdit(row, record);
    Refresh();
}

void CLegendNoteDlg::LoadStandardLegend() {
    EndCellEdit();
    // On failure no redraw is needed, as EndCellEdit has already shown any text it took.
    if (!grid_.LoadStandard(defaultsPath_)) {
        sink_.Show(kMessageFileMissing, PathText(defaultsPath_));
        return;
    }
    Refresh();
}

void CLegendNoteDlg::ShowLegendHelp() {
    // The title goes in as a new first line. Hiding the button afterwards keeps it from being
    // inserted twice.
    help_->insertItem(0, ToQString(kLegendNoteTexts.helpTitle));
    help_->setCurrentIndex(0);
    help_->show();
    helpButton_->hide();
}

void CLegendNoteDlg::accept() {
    // Only hands over the text; OnOK decides whether an open edit keeps the dialog up.
    if (grid_.Editing()) grid_.SetEditText(FromQString(cellEdit_->text()));
    switch (grid_.OnOK()) {
        case LegendNoteGrid::OkResult::StillEditing:
            Refresh();
            return;
        case LegendNoteGrid::OkResult::AskZeroLines:
            // Yes returns to the dialog to go on editing. Any other answer accepts the zero lines
            // and goes on to store.
            if (sink_.ShowText(kTextZeroLegendLines, MessageButtons::YesNo) == MessageAnswer::Yes)
                return;
            break;
        case LegendNoteGrid::OkResult::Close:
            break;
    }
    // The single place where this dialog writes to the caller's legend, reached only after the
    // checks above.
    grid_.Store(legend_);
    result_ = grid_.Marker();
    QDialog::accept();
}

void CLegendNoteDlg::reject() {
    if (grid_.Editing()) {
        // Esc reaches the dialog only when the edit did not see it: end the edit.
        EndCellEdit();
        return;
    }
    // The question appears only if grid_ asks for it, and anything but Yes keeps the dialog open.
    if (grid_.CancelNeedsQuestion() &&
        sink_.Show(kMessageChanged, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    result_.clear();
    QDialog::reject();
}
