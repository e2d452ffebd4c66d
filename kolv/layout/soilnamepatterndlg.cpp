/*
 * Puts a window over editor_, which holds the form state, the two table lists and the decisions
 * about them. A user action normally goes through Run: Pull copies the widgets into the model, the
 * operation works on the model, and Push copies the result back. Widgets are registered by control
 * id in maps as they are made, and Pull and Push walk those maps. While Push runs, syncing_ is set
 * so that signals raised by the refresh do not start another round. Previews are drawn from the
 * model whenever they are painted.
 */
#include "kolv/layout/soilnamepatterndlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/patternbitmap.h"
#include "common/patterndispatch.h"
#include "common/worldtransform.h"
#include "platform/listtextmeasure.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/soilpatterntexts.h"

namespace {

// Colours are 0x00BBGGRR.
QColor QColorOf(std::uint32_t c) {
    // The lowest byte is red: 0x505058 gives red 0x58, green 0x50 and blue 0x50.
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>((c >> 16) & 0xff));
}

// A preview is the smallest side that shows anything of a bitmap.
constexpr int kMinBitmapSide = 3;
constexpr int kPreviewPenWidth = 2;

// The box of a preview frame: it asks the dialog to draw the frame's picture.
class PreviewBox : public QWidget {
public:
    // The box keeps a reference to the dialog. MakePreview also passes that dialog as the parent,
    // so Qt deletes the box along with it.
    PreviewBox(const CSoilNamePatternDlg& dialog, int frameId, QWidget* parent)
        : QWidget(parent), dialog_(dialog), frameId_(frameId) {
        setMinimumSize(72, 72);
    }

protected:
    // The picture is made afresh at the current size on each paint and nothing is cached, so
    // update() is enough to show a changed model.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, dialog_.RenderPreview(frameId_, width(), height()));
    }

private:
    const CSoilNamePatternDlg& dialog_;
    int frameId_;
};

// Makes a read-only table with headings but no rows; PushTable adds the rows later. One whole row
// can be selected at a time, which is what Pull relies on when it reads back a single current row.
QTableWidget* MakeTable(const ListControl& list, QWidget* parent) {
    auto* table = new QTableWidget(0, list.ColumnCount(), parent);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    // Row height follows the font: a font 16 pixels high gives rows of 20.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    QStringList headers;
    for (int c = 0; c < list.ColumnCount(); ++c) headers << ToQString(list.Column(c).header);
    table->setHorizontalHeaderLabels(headers);
    // Wide enough for the headings and the widest values in the table's font.
    table->ensurePolished();
    // Polishing applies the style's final fonts, so it has to come before the text is measured.
    table->horizontalHeader()->ensurePolished();
    // Fitting changes the column widths, so it is done on a copy and the model's list keeps its
    // own.
    ListControl fitted = list;
    FitListColumns(fitted, ViewTextMeasure(*table));
    for (int c = 0; c < list.ColumnCount(); ++c) table->setColumnWidth(c, fitted.Column(c).widthPx);
    return table;
}

}  // namespace

CSoilNamePatternDlg::CSoilNamePatternDlg(const std::filesystem::path& masterPath,
                                         const std::filesystem::path& patternTablePath,
                                         const SoilNamePatternOptions& options, MessageSink& sink,
                                         QWidget* parent)
    : QDialog(parent), editor_(masterPath, patternTablePath, options, sink) {
    const SoilPatternTexts& t = kSoilPatternTexts;
    setObjectName(QStringLiteral("CSoilNamePatternDlg"));
    setWindowTitle(ToQString(t.caption));
    // Opened before the tables are made, because MakeTable measures the columns from the lists as
    // they stand at that moment.
    editor_.Open();

    // Soil names: the grid, the entry fields and their buttons.
    soilTable_ = MakeTable(editor_.SoilList(), this);
    soilTable_->setMinimumWidth(340);
    controls_[soilid::kSoilList] = soilTable_;
    // Run pulls first, so the model already has the table's new selection when it is told about
    // the clicked row.
    connect(soilTable_, &QTableWidget::cellClicked, this,
            [this](int row, int) { Run([this, row] { editor_.OnSoilRowClicked(row); }); });
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(ToQString(t.nameLabel), this), 0, 0);
    entry->addWidget(MakeEdit(soilid::kName), 0, 1);
    entry->addWidget(new QLabel(ToQString(t.symbolLabel), this), 0, 2);
    entry->addWidget(MakeEdit(soilid::kSymbol), 0, 3);
    entry->addWidget(MakeCheck(soilid::kDensity, t.density, false), 1, 0);
    entry->addWidget(MakeCheck(soilid::kConsistency, t.consistency, false), 1, 1);
    entry->addWidget(new QLabel(ToQString(t.linePatternLabel), this), 2, 0);
    entry->addWidget(MakeEdit(soilid::kLinePattern), 2, 1);
    entry->addWidget(new QLabel(ToQString(t.bitmapPatternLabel), this), 2, 2);
    entry->addWidget(MakeEdit(soilid::kBitmapPattern), 2, 3);
    // The model has to hear when this edit loses the focus; eventFilter below passes that on.
    edits_[soilid::kLinePattern]->installEventFilter(this);
    auto* soilButtons = new QHBoxLayout;
    soilButtons->addWidget(MakeButton(soilid::kInsert, t.insert));
    soilButtons->addWidget(MakeButton(soilid::kOverwrite, t.overwrite));
    soilButtons->addWidget(MakeButton(soilid::kEditRow, t.editRow));
    soilButtons->addWidget(MakeButton(soilid::kDelete, t.deleteRow));
    soilButtons->addWidget(MakeButton(soilid::kMoveUp, t.moveUp));
    soilButtons->addWidget(MakeButton(soilid::kMoveDown, t.moveDown));
    auto* entryRow = new QHBoxLayout;
    entryRow->addLayout(entry);
    entryRow->addWidget(MakePreview(soilid::kEntryPreview));
    auto* soilSide = new QVBoxLayout;
    auto* master = new QHBoxLayout;
    master->addWidget(new QLabel(ToQString(t.masterLabel), this));
    master->addWidget(MakeEdit(soilid::kMasterPath, true));
    soilSide->addLayout(master);
    soilSide->addWidget(soilTable_, 1);
    soilSide->addLayout(soilButtons);
    soilSide->addLayout(entryRow);

    // Patterns: the kind, the pattern table and the bitmap lists.
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(MakeCheck(soilid::kLineKind, t.lineKind, true));
    kinds->addWidget(MakeCheck(soilid::kBitmapKind, t.bitmapKind, true));
    patternTable_ = MakeTable(editor_.PatternList(), this);
    patternTable_->setMinimumWidth(300);
    patternTable_->setMinimumHeight(180);
    controls_[soilid::kPatternList] = patternTable_;
    connect(patternTable_, &QTableWidget::cellClicked, this,
            [this](int row, int) { Run([this, row] { editor_.OnPatternRowClicked(row); }); });
    auto* patternFields = new QGridLayout;
    patternFields->addWidget(new QLabel(ToQString(t.patternNumberLabel), this), 0, 0);
    patternFields->addWidget(MakeEdit(soilid::kPatternNumber), 0, 1);
    patternFields->addWidget(MakeButton(soilid::kApply, t.apply), 0, 2);
    patternFields->addWidget(new QLabel(ToQString(t.colorLabel), this), 1, 0);
    patternFields->addWidget(MakeEdit(soilid::kColor), 1, 1);
    patternFields->addWidget(MakeButton(soilid::kChooseColor, t.chooseColor), 1, 2);
    patternFields->addWidget(MakeButton(soilid::kPatternOverwrite, t.patternOverwrite), 2, 0);
    patternFields->addWidget(MakeButton(soilid::kUseDefaultColor, t.defaultColor), 2, 1);
    patternFields->addWidget(MakeButton(soilid::kAllDefaultColors, t.allDefaultColors), 2, 2);
    patternFields->addWidget(MakePreview(soilid::kPatternPreview), 0, 3, 3, 1);
    // This edit is in no layout and stays hidden, but it is registered like the others, so Pull
    // and Push still carry its text.
    MakeEdit(soilid::kDefaultColor)->setVisible(false);
    auto* lineNote = new QLabel(ToQString(t.lineNote), this);
    // The notes are registered too, so that Push can enable or disable them with the other
    // controls.
    controls_[soilid::kLineNote] = lineNote;
    auto* bitmapNote = new QLabel(ToQString(t.bitmapNote), this);
    controls_[soilid::kBitmapNote] = bitmapNote;
    auto* bitmapLists = new QGridLayout;
    bitmapLists->addWidget(MakeCheck(soilid::kLineKindSmall, "", true), 0, 0);
    bitmapLists->addWidget(MakeCheck(soilid::kBitmapKindSmall, "", true), 0, 1);
    bitmapLists->addWidget(MakeListBox(soilid::kColorBitmaps), 1, 0);
    bitmapLists->addWidget(MakeListBox(soilid::kMonoBitmaps), 1, 1);
    auto* patternSide = new QVBoxLayout;
    patternSide->addLayout(kinds);
    patternSide->addWidget(lineNote);
    patternSide->addWidget(patternTable_, 1);
    patternSide->addLayout(patternFields);
    patternSide->addWidget(bitmapNote);
    patternSide->addLayout(bitmapLists);

    // The pattern options of the settings.
    auto* optionsBox = new QGroupBox(ToQString(t.optionsGroup), this);
    auto* opts = new QGridLayout(optionsBox);
    for (int m = 0; m < 4; ++m) {
        // The four mode radios use consecutive ids from kUseModeFirst, and the index m also picks
        // the text.
        opts->addWidget(MakeCheck(soilid::kUseModeFirst + m, t.useModes[m], true), 0, m);
    }
    opts->addWidget(MakeCheck(soilid::kAllBlack, t.allBlack, false), 1, 0);
    opts->addWidget(new QLabel(ToQString(t.penWidth), this), 1, 1);
    penWidth_ = new QComboBox(this);
    penWidth_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Registered only for its enabled state. The combo box is in neither edits_ nor checks_, so
    // Pull and Push move its index in lines of their own.
    controls_[soilid::kPenWidth] = penWidth_;
    opts->addWidget(penWidth_, 1, 2);
    opts->addWidget(MakeCheck(soilid::kMixture, t.mixture, false), 1, 3);
    opts->addWidget(MakeCheck(soilid::kColorBitmapsRadio, t.colorBitmaps, true), 2, 0);
    opts->addWidget(MakeEdit(soilid::kColorFolder, true), 2, 1, 1, 3);
    opts->addWidget(MakeCheck(soilid::kMonoBitmapsRadio, t.monoBitmaps, true), 3, 0);
    opts->addWidget(MakeEdit(soilid::kMonoFolder, true), 3, 1, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton* b : buttons->buttons()) {
        // Without this, Enter in an entry field could press OK and close the editor.
        if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
    }
    // OK and Cancel are registered under ids 1 and 2, so the form's enabled state applies to them
    // as well.
    controls_[1] = buttons->button(QDialogButtonBox::Ok);
    controls_[2] = buttons->button(QDialogButtonBox::Cancel);
    // The suite's own button texts, not the toolkit's.
    buttons->button(QDialogButtonBox::Ok)->setText(ToQString(kTextOkButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString(kTextCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSoilNamePatternDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSoilNamePatternDlg::reject);

    auto* sides = new QHBoxLayout;
    sides->addLayout(soilSide, 1);
    sides->addLayout(patternSide, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(sides, 1);
    all->addWidget(optionsBox);
    all->addWidget(buttons);

    // The operation is empty because Pull itself hands over the new index and Push shows the
    // outcome. The activated signal comes only from the user's choice, not from the
    // setCurrentIndex in Push.
    connect(penWidth_, &QComboBox::activated, this, [this](int) { Run([] {}); });
    // A starting value meant to differ from the lists' revisions, so that the first Push fills
    // both tables.
    soilRevision_ = patternRevision_ = ~0u;
    // Has to come last: Push uses the pen width box, both tables, the colour edit, the bitmap
    // lists and the previews without testing for null.
    Push();
}

// No signal is connected here; typed text reaches the model with the next Pull. The edit is
// entered in edits_ for its text and in controls_ for its enabled state.
QLineEdit* CSoilNamePatternDlg::MakeEdit(int id, bool readOnly) {
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(readOnly);
    edits_[id] = edit;
    controls_[id] = edit;
    return edit;
}

QAbstractButton* CSoilNamePatternDlg::MakeCheck(int id, const char* text, bool radio) {
    QAbstractButton* button = nullptr;
    if (radio) {
        auto* r = new QRadioButton(ToQString(text), this);
        // The model decides which radio of a group is on.
        r->setAutoExclusive(false);
        button = r;
    } else {
        button = new QCheckBox(ToQString(text), this);
    }
    // On a click the widget toggles first, even a radio that was already on. Pull reports that
    // state, the model decides, and Push shows the decision. The setChecked calls in Push do not
    // emit clicked, so they do not come back here.
    checks_[id] = button;
    controls_[id] = button;
    connect(button, &QAbstractButton::clicked, this,
            [this, id] { Run([this, id] { editor_.OnControlClicked(id); }); });
    return button;
}

QAbstractButton* CSoilNamePatternDlg::MakeButton(int id, const char* text) {
    auto* button = new QPushButton(ToQString(text), this);
    button->setAutoDefault(false);
    controls_[id] = button;
    // The colour button cannot go straight to Run, because the user has to choose a colour before
    // there is an operation to carry out.
    if (id == soilid::kChooseColor) {
        connect(button, &QPushButton::clicked, this, [this] { ChooseColor(); });
    } else {
        connect(button, &QPushButton::clicked, this,
                [this, id] { Run([this, id] { editor_.OnControlClicked(id); }); });
    }
    return button;
}

QListWidget* CSoilNamePatternDlg::MakeListBox(int id) {
    auto* list = new QListWidget(this);
    lists_[id] = list;
    controls_[id] = list;
    // This signal also fires when the program changes the list, as when Push clears and refills
    // it, so changes made during a refresh are ignored.
    connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
        if (syncing_) return;
        Run([this, id, row] { editor_.OnBitmapListSelected(id, row); });
    });
    return list;
}

QWidget* CSoilNamePatternDlg::MakePreview(int frameId) {
    auto* box = new PreviewBox(*this, frameId, this);
    // Registered in controls_ alone: a preview has no text or check state to exchange, but Push
    // enables it and asks it to repaint.
    controls_[frameId] = box;
    return box;
}

// An unknown id gives null and adds no entry to the map. That matters because Push calls through
// each pointer in controls_ without a test.
QWidget* CSoilNamePatternDlg::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void CSoilNamePatternDlg::ChooseColor() {
    // Brings the model up to date with the form before its current colour is used as the starting
    // choice.
    Pull();
    const QColor chosen = QColorDialog::getColor(QColorOf(editor_.CurrentColor()), this);
    // Cancelling the colour dialog returns an invalid colour, and the model's colour is then left
    // alone.
    if (!chosen.isValid()) return;
    // Packs the bytes in the order QColorOf unpacks them: red 255, green 128, blue 0 becomes
    // 0x0080FF.
    const std::uint32_t color = static_cast<std::uint32_t>(chosen.red()) |
                                static_cast<std::uint32_t>(chosen.green()) << 8 |
                                static_cast<std::uint32_t>(chosen.blue()) << 16;
    Run([this, color] { editor_.OnColorChosen(color); });
}

QImage CSoilNamePatternDlg::RenderPreview(int frameId, int width, int height) const {
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    const PatternPreview& p = editor_.Preview(frameId);
    // A preview that is not shown or has a negative number stays white; number 0 is still drawn.
    if (!p.shown || p.number < 0) return image;
    QPainter painter(&image);
    if (!p.bitmap) {
        QPainterDevice device(painter, 96, 96);
        WorldTransform wt;
        wt.LeftMm = 0;
        wt.TopMm = 0;
        // The transform turns pixel positions into the coordinates DrawPatternElement takes. In a
        // box 72 pixels wide the element runs from pixel 2 to pixel 70.
        wt.SetDevice(96, 96, 100, 100);
        // The element fills the box less two pixels on each side.
        DrawPatternElement(device, wt, static_cast<int>(p.number), wt.DeviceToX(2),
                           wt.DeviceToDepth(2), wt.DeviceToX(width - 2),
                           wt.DeviceToDepth(height - 2), 1.0, kPreviewPenWidth, p.color, 0);
        return image;
    }
    // The same reading as the sheet's: a file it could not draw shows nothing.
    const std::optional<DevImage> bitmap = LoadPatternBitmap(p.file);
    // Testing the sides here also keeps the divisions below from dividing by zero.
    if (!bitmap || bitmap->width < 1 || bitmap->height < 1) return image;
    // The smaller ratio keeps the proportions and fits both sides. A 32 by 16 bitmap in a 72 by 72
    // box has ratios 2.25 and 4.5, so it is drawn 72 by 36, with left 0 and top 18.
    const double scale = std::min(static_cast<double>(width) / bitmap->width,
                                  static_cast<double>(height) / bitmap->height);
    const int w = static_cast<int>(bitmap->width * scale);
    const int h = static_cast<int>(bitmap->height * scale);
    // Very long, thin bitmaps end here: 200 by 4 in a 72 by 72 box scales by 0.36 to a height of
    // 1, and the box stays white. A side of 4 is the smallest that is drawn.
    if (w <= kMinBitmapSide || h <= kMinBitmapSide) return image;
    QPainterDevice device(painter, 96, 96);
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    device.StretchImage(DevRect{left, top, left + w, top + h}, *bitmap,
                        DevRect{0, 0, bitmap->width, bitmap->height}, RasterOp::Copy);
    return image;
}

// Carries out one user action on the model. The operation can rely on the form matching the
// screen, and need not touch any widget, since Push shows its results.
void CSoilNamePatternDlg::Run(const std::function<void()>& operation) {
    // A call that arrives during a refresh is dropped, not queued. Pulling at that point would
    // read widgets that are only partly updated.
    if (syncing_) return;
    Pull();
    operation();
    Push();
}

// Copies texts, check states, pen width, table selections and scroll positions into the model. The
// bitmap lists are left out; their selection is reported by their own signal.
void CSoilNamePatternDlg::Pull() {
    FormState& form = editor_.Form();
    for (const auto& [id, edit] : edits_) form.SetText(id, FromQString(edit->text()));
    for (const auto& [id, check] : checks_) form.SetChecked(id, check->isChecked() ? 1 : 0);
    editor_.SetPenWidthIndex(penWidth_->currentIndex());
    auto pullSelection = [](QTableWidget* table, ListControl& list) {
        // Clearing a table's selection leaves its current row in place, so the selection is tested
        // first. Otherwise a row that is no longer selected would be reported. With -1 the loop
        // below deselects every row.
        const int current = table->selectionModel()->hasSelection() ? table->currentRow() : -1;
        for (int r = 0; r < list.ItemCount(); ++r) list.SetSelected(r, r == current);
        // rowAt(0) is the row at the top edge of the visible area, and it is negative when there
        // is none, as in an empty table; the top index is then 0.
        list.SetTopIndex(table->rowAt(0) < 0 ? 0 : table->rowAt(0));
    };
    pullSelection(soilTable_, editor_.SoilList());
    pullSelection(patternTable_, editor_.PatternList());
}

// Brings one table in line with its list. `revision` is the caller's record of the last list state
// shown, and the cells are gone through only when it differs.
void CSoilNamePatternDlg::PushTable(QTableWidget* table, const ListControl& list,
                                    unsigned& revision) {
    if (revision != list.Revision()) {
        revision = list.Revision();
        table->setRowCount(list.ItemCount());
        for (int r = 0; r < list.ItemCount(); ++r) {
            for (int c = 0; c < list.ColumnCount(); ++c) {
                const QString text = ToQString(list.ItemText(r, c));
                QTableWidgetItem* item = table->item(r, c);
                // Rows added by setRowCount have no items yet, so those cells get new ones, which
                // the table then owns. Existing items are kept and changed only where the text
                // differs.
                if (!item) {
                    table->setItem(r, c, new QTableWidgetItem(text));
                } else if (item->text() != text) {
                    item->setText(text);
                }
            }
        }
    }
    // Outside the revision test, so the selection is matched on each push even when no cell has
    // changed.
    const int selected = GetSelectedListRow(list);
    if (selected < 0) {
        table->clearSelection();
    } else if (table->currentRow() != selected || !table->selectionModel()->hasSelection()) {
        // Reached when another row is current or when the right row is current but not selected,
        // the state that clearSelection leaves behind.
        table->selectRow(selected);
    }
    // Column 0 has an item for each list row by now, so the item looked up here exists.
    if (selected >= 0) table->scrollToItem(table->item(selected, 0));
}

void CSoilNamePatternDlg::Push() {
    // Stays set until the last line, so that the signals and focus changes caused below are
    // ignored by Run and the handlers that test it.
    syncing_ = true;
    const FormState& form = editor_.Form();
    for (const auto& [id, edit] : edits_) {
        const QString text = ToQString(form.Text(id));
        // Setting a text moves the cursor to its end, so an edit that already shows the right text
        // is left alone.
        if (edit->text() != text) edit->setText(text);
    }
    // Only a state of exactly 1 shows as checked.
    for (const auto& [id, check] : checks_) check->setChecked(form.Checked(id) == 1);
    for (const auto& [id, widget] : controls_) widget->setEnabled(form.Enabled(id));
    for (const auto& [id, list] : lists_) {
        const auto it = form.entries.find(id);
        // Stands in for a list that has no entries in the form. It is a named object so that the
        // reference below can bind to it without copying the other vector.
        const std::vector<std::string> none;
        const std::vector<std::string>& entries = it == form.entries.end() ? none : it->second;
        if (list->count() != static_cast<int>(entries.size())) {
            list->clear();
            for (const std::string& e : entries) list->addItem(ToQString(e));
        }
    }
    penWidth_->setCurrentIndex(editor_.PenWidthIndex());
    PushTable(soilTable_, editor_.SoilList(), soilRevision_);
    PushTable(patternTable_, editor_.PatternList(), patternRevision_);

    // The colour edit shows its text in the colour it names.
    QPalette colorPalette = edits_[soilid::kColor]->palette();
    colorPalette.setColor(QPalette::Text, QColorOf(editor_.CurrentColor()));
    edits_[soilid::kColor]->setPalette(colorPalette);
    // The black-and-white list shows which kind is being edited.
    QPalette monoPalette = lists_[soilid::kMonoBitmaps]->palette();
    monoPalette.setColor(QPalette::Text, QColorOf(0x505058));
    // White while Kind() is 0; otherwise red 0xee, green 0xeb and blue 0xdc.
    monoPalette.setColor(QPalette::Base, editor_.Kind() == 0 ? QColor(Qt::white) : QColorOf(0xdcebee));
    lists_[soilid::kMonoBitmaps]->setPalette(monoPalette);

    // The form does not say whether a preview has changed, so both are repainted after each push.
    for (int frame : {soilid::kEntryPreview, soilid::kPatternPreview}) controls_[frame]->update();
    FormState& mutableForm = editor_.Form();
    // A request of 0 means none. It is served after the enabled states are set, because a disabled
    // widget cannot take the focus, and while syncing_ is on, so that the line pattern edit losing
    // the focus does not start a nested Run. Clearing it keeps the next Push from pulling the
    // focus back.
    if (mutableForm.focusRequest != 0) {
        if (QWidget* w = Control(mutableForm.focusRequest)) w->setFocus();
        mutableForm.focusRequest = 0;
    }
    syncing_ = false;
}

// Tells the model when the user leaves the line pattern edit, but not when Push moves the focus.
// The event is then passed on, so the edit still does its own focus handling.
bool CSoilNamePatternDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == edits_[soilid::kLinePattern] && !syncing_) {
        Run([this] { editor_.OnLinePatternKillFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Does the steps of Run by hand because the model's answer is needed afterwards. Push comes before
// closing, so that when the model declines, the open dialog already shows its texts and focus
// request.
void CSoilNamePatternDlg::accept() {
    Pull();
    const bool close = editor_.OnOK();
    Push();
    if (close) QDialog::accept();
}

// Qt also sends Escape and the window's close button here, so the model is asked in those cases
// too. The dialog stays open when OnCancel returns false.
void CSoilNamePatternDlg::reject() {
    Pull();
    const bool close = editor_.OnCancel();
    Push();
    if (close) QDialog::reject();
}
