#include "platform/griddialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/listtextmeasure.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"

namespace {

constexpr int kRowHeightPx = 18;
// The window manager's frame around a dialog, both sides together.
constexpr int kWindowFramePx = 16;
// A list made narrower for the screen keeps at least its first few columns.
constexpr int kNarrowestListPx = 360;

class QtPointerCounter : public PointerCounter {
public:
    int Increment() override {
        if (++count_ == 0) QGuiApplication::restoreOverrideCursor();
        return count_;
    }
    int Decrement() override {
        if (--count_ == -1) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        return count_;
    }

private:
    int count_ = 0;
};

// A combo box whose list drops down as wide as its widest item, though the
// box itself be narrower: the list would otherwise cut each item to the
// box's width by leaving out its middle, and items that differ only there
// (the names of the example styles) could not be told apart.
class WholeItemsCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QAbstractItemView* list = view();
        int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
        if (count() > maxVisibleItems()) {
            width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        }
        list->setMinimumWidth(width);
        QComboBox::showPopup();
    }
};

GridKey KeyOf(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return GridKey::Enter;
        case Qt::Key_Tab:
            return GridKey::Tab;
        case Qt::Key_Escape:
            return GridKey::Escape;
        case Qt::Key_Up:
            return GridKey::Up;
        case Qt::Key_Down:
            return GridKey::Down;
        default:
            return GridKey::Other;
    }
}

}  // namespace

// The list control's rows and columns as a table model for the view.
class ListControlModel : public QAbstractTableModel {
public:
    explicit ListControlModel(ListControl& list, QObject* parent)
        : QAbstractTableModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_.ItemCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_.ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        return ToQString(list_.ItemText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QVariant();
        if (section < 0 || section >= list_.ColumnCount()) return QVariant();
        return ToQString(list_.Column(section).header);
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    ListControl& list_;
};

PointerCounter& SystemPointerCounter() {
    static QtPointerCounter counter;
    return counter;
}

GridDialog::GridDialog(ListGridEditor& model, QWidget* parent) : QDialog(parent), model_(model) {
    list_ = new QTableView(this);
    listModel_ = new ListControlModel(model_.List(), this);
    list_->setModel(listModel_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(kRowHeightPx);
    list_->horizontalHeader()->setStretchLastSection(false);
    // A column the dialog keeps out of sight is as narrow as the model says:
    // the columns after it stand where the model places its cell editor, and
    // the list is as wide as the model's columns.
    list_->horizontalHeader()->setMinimumSectionSize(0);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int header = list_->horizontalHeader()->sizeHint().height();
    const int scrollBar = list_->horizontalScrollBar()->sizeHint().height();
    list_->setFixedHeight(header + kVisibleRows * kRowHeightPx + scrollBar +
                          2 * list_->frameWidth());
    binding_.Bind(gridid::kList, list_);

    cellEdit_ = new QLineEdit(list_->viewport());
    cellEdit_->setFrame(false);
    cellEdit_->setTextMargins(3, 0, 0, 0);
    cellEdit_->hide();
    binding_.Bind(gridid::kCellEdit, cellEdit_);

    // The columns are fitted to the list's texts after every change of the
    // list: each text is measured once.
    measure_ = ViewTextMeasure(*list_);
    measure_.cellPx = [this, cellPx = std::move(measure_.cellPx)](const std::string& text) {
        const auto [known, added] = measuredCells_.try_emplace(text, 0);
        if (added) known->second = cellPx(text);
        return known->second;
    };

    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (syncing_) return;
        Run([this, index] {
            model_.List().SetSelected(index.row(), true);
            model_.List().SetFocused(index.row());
            model_.OnGridClick();
        });
    });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) model_.List().SetTopIndex(value);
    });
    connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) model_.List().SetHorizontalOffsetPx(value);
    });
}

GridDialog::~GridDialog() {
    // The model may outlive the window; its list no longer measures in it.
    model_.List().SetCellMeasure(nullptr);
    // Leave the pointer visible whatever state the dialog ended in.
    SetCursorVisible(SystemPointerCounter(), true);
}

QWidget* GridDialog::Control(int id) const { return binding_.Control(id); }

QLineEdit* GridDialog::MakeEdit(int id) {
    auto* edit = new QLineEdit(this);
    binding_.Bind(id, edit);
    return edit;
}

QComboBox* GridDialog::MakeCombo(int id) {
    auto* combo = new WholeItemsCombo(this);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    binding_.Bind(id, combo);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id] {
        if (!syncing_) Run([this, id] { model_.OnComboEditChange(id); });
    });
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, id](int index) {
        if (!syncing_) Run([this, id, index] { model_.OnComboSelChange(id, index); });
    });
    return combo;
}

QListWidget* GridDialog::MakeListBox(int id) {
    auto* box = new QListWidget(this);
    binding_.Bind(id, box);
    connect(box, &QListWidget::currentRowChanged, this, [this, id](int row) {
        if (!syncing_) Run([this, id, row] { model_.OnListBoxSelChange(id, row); });
    });
    return box;
}

QPlainTextEdit* GridDialog::MakeTextEdit(int id) {
    auto* edit = new QPlainTextEdit(this);
    edit->setTabChangesFocus(true);
    binding_.Bind(id, edit);
    return edit;
}

QCheckBox* GridDialog::MakeCheck(int id, const char* text) {
    auto* check = new QCheckBox(ToQString(text), this);
    binding_.Bind(id, check);
    connect(check, &QAbstractButton::clicked, this, [this, id] { Clicked(id); });
    return check;
}

QRadioButton* GridDialog::MakeRadio(int id, const char* text, QButtonGroup* group) {
    auto* radio = new QRadioButton(ToQString(text), this);
    group->addButton(radio, id);
    binding_.BindRadio(id, radio, group);
    connect(radio, &QAbstractButton::clicked, this, [this, id] { Clicked(id); });
    return radio;
}

QPushButton* GridDialog::MakeButton(int id, const char* text) {
    auto* button = new QPushButton(ToQString(text), this);
    button->setAutoDefault(false);
    binding_.Bind(id, button);
    connect(button, &QAbstractButton::clicked, this, [this, id] { Clicked(id); });
    return button;
}

void GridDialog::SetButtonText(int id, const char* text) {
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) button->setText(ToQString(text));
}

void GridDialog::Clicked(int id) {
    if (syncing_) return;
    Run([this, id] {
        // A click takes the focus from an open cell edit, which commits it;
        // done here as well, for a click that leaves the focus where it was.
        if (model_.Editor().visible) model_.OnCellEditKillFocus();
        model_.OnControlClicked(id);
    });
}

QLabel* GridDialog::MakeLabel(const char* text, int id) {
    auto* label = new QLabel(ToQString(text), this);
    if (id != 0) binding_.Bind(id, label);
    return label;
}

void GridDialog::LayOutListAndSide(QVBoxLayout* side, bool fieldButtons) {
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ListView());
    top->addLayout(side);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(MakeGridButtons(fieldButtons));
}

QWidget* GridDialog::MakeGridButtons(bool fieldButtons) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    if (fieldButtons) {
        row->addWidget(MakeButton(gridid::kAdd, kTextAddRowButton));
        row->addWidget(MakeButton(gridid::kOverwrite, kTextOverwriteButton));
    }
    row->addWidget(MakeButton(gridid::kDelete, kTextDeleteRowButton));
    row->addStretch();
    row->addWidget(MakeButton(gridid::kOk, kTextOkButton));
    row->addWidget(MakeButton(gridid::kCancel, kTextCancelButton));
    return box;
}

void GridDialog::WatchChildren() {
    installEventFilter(this);
    setMouseTracking(true);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
        child->setMouseTracking(true);
    }
}

void GridDialog::Start(const GridOptions& options) {
    WatchChildren();
    ListControl& list = model_.List();
    list.SetRowHeightPx(kRowHeightPx);
    list.SetRowsPerPage(kVisibleRows);
    list.SetWidthPx(list_->width() > 100 ? list_->width() : 400);
    model_.SetTableName(FromQString(windowTitle()));
    // The list measures its texts, and the header the headings of the
    // columns it knows, in the fonts and style the shown list will have.
    list_->ensurePolished();
    list_->horizontalHeader()->ensurePolished();
    list.SetCellMeasure(measure_.cellPx);
    refused_ = !model_.Load(options);
    listModel_->Reset();
    FitColumns();
    // The model's column widths are the list's; the list is as wide as they are.
    int width = 0;
    for (int c = 0; c < list.ColumnCount(); ++c) width += list.Column(c).widthPx;
    width += list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() + 4;
    list_->setFixedWidth(width);
    list.SetWidthPx(width);
    FitListToScreen();
    Push();
}

int GridDialog::exec() {
    // The model could not show a row and said so: the dialog does not open.
    if (refused_) return QDialog::Rejected;
    return QDialog::exec();
}

void GridDialog::FitListToScreen() {
    // Columns wide enough for their texts can make a list as wide as a
    // screen: where the dialog would not fit, the list scrolls sideways
    // instead, so that the fields and buttons beside it stay on the screen.
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    const int listWidth = list_->minimumWidth();
    // The fields beside the list at their narrowest, as a dialog too wide
    // for the screen shows them.
    const int besideList = minimumSizeHint().width() - listWidth + kWindowFramePx;
    const int room = shown->availableGeometry().width() - besideList;
    if (listWidth > room) {
        list_->setFixedWidth(std::max(room, kNarrowestListPx));
        model_.List().SetWidthPx(list_->width());
    }
}

void GridDialog::Run(const std::function<void()>& operation) {
    if (syncing_) return;
    Pull();
    operation();
    Push();
}

void GridDialog::Pull() {
    binding_.Pull(model_.Form(), {gridid::kCellEdit, gridid::kList});
    if (model_.Editor().visible) model_.Editor().text = FromQString(cellEdit_->text());
}

void GridDialog::FitColumns() { FitListColumns(model_.List(), measure_); }

void GridDialog::PushList() {
    ListControl& list = model_.List();
    if (list.Revision() != listRevision_) {
        listModel_->Reset();
        // A dialog may set a column's width or heading anew as it runs.
        FitColumns();
        listRevision_ = list.Revision();
        for (int c = 0; c < list.ColumnCount(); ++c) {
            list_->setColumnWidth(c, list.Column(c).widthPx);
        }
    }
    const int selected = GetSelectedListRow(list);
    if (selected >= 0) {
        list_->selectionModel()->setCurrentIndex(
            listModel_->index(selected, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        list_->selectionModel()->clearSelection();
    }
    list_->verticalScrollBar()->setValue(list.TopIndex());
    list.SetTopIndex(list_->verticalScrollBar()->value());
}

void GridDialog::Push() {
    syncing_ = true;
    binding_.Push(model_.Form(), {gridid::kCellEdit, gridid::kList});
    PushList();

    const CellEditor& editor = model_.Editor();
    if (editor.visible) {
        cellEdit_->setGeometry(editor.x, editor.y, editor.width, editor.height);
        const QString text = ToQString(editor.text);
        if (!cellEditShown_ || cellEdit_->text() != text) {
            cellEdit_->setText(text);
            cellEdit_->setCursorPosition(static_cast<int>(text.size()));
        }
        if (!cellEditShown_) {
            cellEdit_->show();
            // The pointer is put into the edit, as the typing starts there.
            QCursor::setPos(cellEdit_->mapToGlobal(QPoint(1, 1)));
        }
    } else if (cellEditShown_) {
        cellEdit_->clear();
        cellEdit_->hide();
    }
    cellEditShown_ = editor.visible;

    FormState& mutableForm = model_.Form();
    if (mutableForm.focusRequest != 0) {
        if (QWidget* target = Control(mutableForm.focusRequest)) target->setFocus();
        mutableForm.focusRequest = 0;
    }
    AfterPush();
    syncing_ = false;

    switch (model_.CloseResult()) {
        case GridClose::Ok:
            done(QDialog::Accepted);
            break;
        case GridClose::Cancel:
            done(QDialog::Rejected);
            break;
        case GridClose::None:
            break;
    }
}

int GridDialog::FocusedId() const {
    return binding_.IdOf(QApplication::focusWidget());
}

PointerZone GridDialog::ZoneAt(const QPoint& globalPos) const {
    if (cellEdit_->isVisible() && cellEdit_->rect().contains(cellEdit_->mapFromGlobal(globalPos))) {
        return PointerZone::InCellEdit;
    }
    if (list_->rect().contains(list_->mapFromGlobal(globalPos))) return PointerZone::InList;
    // The neutral frame encloses the list and the controls around it: nearly
    // the whole dialog.
    if (rect().adjusted(4, 4, -4, -4).contains(mapFromGlobal(globalPos))) {
        return PointerZone::InFrame;
    }
    return PointerZone::Outside;
}

bool GridDialog::eventFilter(QObject* watched, QEvent* event) {
    if (syncing_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            // A key reaches the filter once for its target and again for each
            // parent it propagates to; the grid handles it once, as the target's.
            QWidget* focus = QApplication::focusWidget();
            if (watched != focus && !(focus == nullptr && watched == this)) break;
            const GridKey gridKey = KeyOf(static_cast<QKeyEvent*>(event)->key());
            if (gridKey == GridKey::Other) break;
            KeyAction action = KeyAction::PassOn;
            const int focused = FocusedId();
            Run([&] {
                action = model_.PreTranslateKey(gridKey, focused);
                if (action == KeyAction::PassOn && watched == list_) model_.OnGridKeyDown();
            });
            if (action == KeyAction::FocusNext) {
                focusNextChild();
                return true;
            }
            if (action == KeyAction::Eaten) return true;
            return false;
        }
        case QEvent::FocusIn: {
            const int id = binding_.IdOf(watched);
            if (id != 0 && qobject_cast<QLineEdit*>(watched) && id != gridid::kCellEdit) {
                Run([this, id] { model_.OnControlSetFocus(id); });
            }
            break;
        }
        case QEvent::FocusOut: {
            const int id = binding_.IdOf(watched);
            if (id == 0) {
                // The line edit inside an editable combo box reports for the combo.
                auto* combo = qobject_cast<QComboBox*>(watched->parent());
                const int comboId = combo ? binding_.IdOf(combo) : 0;
                if (comboId != 0) Run([this, comboId] { model_.OnControlKillFocus(comboId); });
                break;
            }
            if (id == gridid::kCellEdit) {
                if (model_.Editor().visible) Run([this] { model_.OnCellEditKillFocus(); });
            } else if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched) ||
                       qobject_cast<QPlainTextEdit*>(watched)) {
                Run([this, id] { model_.OnControlKillFocus(id); });
            }
            break;
        }
        case QEvent::MouseMove: {
            const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            const PointerZone zone = ZoneAt(global);
            Run([this, zone] { model_.OnPointerMoved(zone); });
            break;
        }
        case QEvent::Leave:
            if (watched == this) Run([this] { model_.OnPointerMoved(PointerZone::Outside); });
            break;
        case QEvent::MouseButtonPress:
            if (watched == this) Run([this] { model_.OnDialogMouseDown(); });
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == list_->viewport()) {
                const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
                const QModelIndex index = list_->indexAt(pos);
                Run([this, index] {
                    model_.OnGridDblClk(index.isValid() ? index.row() : -1,
                                        index.isValid() ? index.column() : 0);
                });
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void GridDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc are the grid's (PreTranslateKey); the dialog's default
    // button and its own Esc handling stay out of the way.
    if (KeyOf(event->key()) == GridKey::Enter || KeyOf(event->key()) == GridKey::Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GridDialog::reject() {
    // The window's close box: the same question as the cancel button.
    if (model_.CloseResult() == GridClose::Cancel) {
        QDialog::reject();
        return;
    }
    Run([this] { model_.OnCancel(); });
}
