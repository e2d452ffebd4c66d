/*
 * Builds a tabbed dialog over a private copy of the settings, from which the caller reads the
 * result. Each page makes its controls under numeric ids, and table-driven loops move values
 * between the settings and those ids, so a page must create its controls before its constructor
 * ends with ShowValues. A preset button runs take, change, show through Apply. Leaving a tab and
 * pressing OK both pass through LeavePage, which takes the page's controls first and then checks
 * the ranges, so the shared settings can hold a refused value while the page stays open.
 */
#include "kolv/layout/layoutsheetdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "kolv/layout/model/layoutsheet.h"
#include "platform/colorvalue.h"
#include "platform/enterfocus.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "platform/radiogroup.h"
#include "resources/dialogtexts.h"
#include "resources/layoutsheettexts.h"
#include "resources/strings.h"

namespace {

// A colour text of the settings ("0x808080"), read with its base prefix.
QColor ColorOfText(const QString& text) { return QColorOfValue(ParseNumberText(0, FromQString(text))); }

// The result points into the table itself, and null means that no entry edits this setting.
// AddChoice files its button groups under the same entry addresses, so LayoutChoices() has to hand
// out the same objects at each call.
const LayoutChoice* ChoiceOf(int SystemSettings::*setting) {
    for (const LayoutChoice& c : LayoutChoices())
        if (c.setting == setting) return &c;
    return nullptr;
}

}  // namespace

// --- What the pages share ------------------------------------------------------

CPageYosik::CPageYosik(int page, SystemSettings& values, QWidget* parent)
    : QWidget(parent), page_(page), values_(values) {}

// An unknown id gives null and leaves the map as it was, unlike edits_[id], which would insert a
// null entry. LeavePage and PaintSwatch count on that null.
QLineEdit* CPageYosik::Edit(int id) const {
    const auto it = edits_.find(id);
    return it == edits_.end() ? nullptr : it->second;
}
QAbstractButton* CPageYosik::Button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}
// A null result also carries meaning: ShowValues and TakeValues use it to tell whether a text
// setting lives in a combo box or in a line edit.
QComboBox* CPageYosik::Combo(int id) const {
    const auto it = combos_.find(id);
    return it == combos_.end() ? nullptr : it->second;
}

// The id filed here must match the controlId in the settings tables. ShowValues and TakeValues
// index the map without a null test, so a table entry of this page needs its edit before the first
// ShowValues.
QLineEdit* CPageYosik::AddEdit(int id) {
    auto* edit = new QLineEdit(this);
    edit->setMaximumWidth(90);
    edits_[id] = edit;
    return edit;
}

QComboBox* CPageYosik::AddCombo(int id, bool editable) {
    auto* combo = new QComboBox(this);
    combo->setEditable(editable);
    // Without NoInsert, pressing Enter in an editable combo would add the typed text to its list.
    if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
    combos_[id] = combo;
    return combo;
}

QAbstractButton* CPageYosik::AddPushButton(int id, const char* text) {
    auto* button = new QPushButton(ToQString(text), this);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // fire a preset instead of acting on the field.
    button->setAutoDefault(false);
    buttons_[id] = button;
    return button;
}

// A choice with one button becomes a check box that stands for 0 or 1. With more buttons it
// becomes radios whose group id is their position, and that id is the stored setting: picking the
// third radio gives checkedId 2, so TakeValues stores 2. The order of controlIds and of the button
// texts therefore fixes the meaning of the saved numbers.
QGroupBox* CPageYosik::AddChoice(const LayoutChoice& choice, const LayoutChoiceTexts& texts) {
    auto* box = new QGroupBox(ToQString(texts.title), this);
    auto* layout = new QVBoxLayout(box);
    if (choice.count == 1) {
        auto* check = new QCheckBox(ToQString(texts.buttons[0]), box);
        buttons_[choice.controlIds[0]] = check;
        layout->addWidget(check);
        return box;
    }
    // The group belongs to the box and is exclusive by default, so choosing one radio clears its
    // neighbours.
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < choice.count; ++i) {
        auto* radio = new QRadioButton(ToQString(texts.buttons[i]), box);
        group->addButton(radio, i);
        buttons_[choice.controlIds[i]] = radio;
        layout->addWidget(radio);
    }
    // Keyed by the entry's address, which ShowValues and TakeValues form again from their own loop
    // over the table.
    groups_[&choice] = group;
    return box;
}

void CPageYosik::ShowValues() {
    for (const LayoutIntEdit& e : LayoutIntEdits()) {
        // A field that could not be read holds kNotANumber. Skipping it leaves the user's text
        // standing: "abc" is taken as kNotANumber, a preset runs, and "abc" is still there to
        // correct.
        if (e.page != page_ || values_.*e.setting == kNotANumber) continue;
        edits_[e.controlId]->setText(QString::number(values_.*e.setting));
    }
    for (const LayoutChoice& c : LayoutChoices()) {
        if (c.page != page_) continue;
        const int value = values_.*c.setting;
        if (c.listIndex) {
            QComboBox* combo = combos_[c.controlIds[0]];
            // A value outside the list shows as no selection instead of a wrong one. With six
            // items a stored 9 gives index -1, TakeValues then sees -1 and leaves the 9 as it was.
            combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
        } else if (c.count == 1) {
            // Any non-zero value shows as checked but comes back as 1, so a stored 2 turns into 1
            // after one show and take.
            buttons_[c.controlIds[0]]->setChecked(value != 0);
        } else {
            CheckOnlyRadio(*groups_[&c], value);
        }
    }
    for (const LayoutText& t : LayoutTexts()) {
        if (t.page != page_) continue;
        const QString text = ToQString(t.text(values_));
        // An editable combo accepts text that is not in its list, so a stored text of the user's
        // own still appears.
        if (QComboBox* combo = Combo(t.controlId)) combo->setCurrentText(text);
        else edits_[t.controlId]->setText(text);
    }
}

// Reads each field of this page into the shared settings without judging ranges; that is left to
// CheckLayoutPage. Disabled controls are read as well, so their values survive.
void CPageYosik::TakeValues() {
    for (const LayoutIntEdit& e : LayoutIntEdits()) {
        if (e.page != page_) continue;
        bool ok = false;
        // The text must be a whole decimal number once trimmed. " 12 " gives 12, while an empty
        // field, "12.5" or a number too large for int clears ok and is stored as kNotANumber.
        const int value = edits_[e.controlId]->text().trimmed().toInt(&ok);
        values_.*e.setting = ok ? value : kNotANumber;
    }
    // A radio group or list without a choice gives back the value it was shown.
    for (const LayoutChoice& c : LayoutChoices()) {
        if (c.page != page_) continue;
        // Stays -1 when nothing is selected, because currentIndex and checkedId both report that
        // with -1.
        int chosen = -1;
        if (c.listIndex) chosen = combos_[c.controlIds[0]]->currentIndex();
        else if (c.count == 1) chosen = buttons_[c.controlIds[0]]->isChecked() ? 1 : 0;
        else chosen = groups_[&c]->checkedId();
        if (chosen >= 0) values_.*c.setting = chosen;
    }
    for (const LayoutText& t : LayoutTexts()) {
        if (t.page != page_) continue;
        const QComboBox* combo = Combo(t.controlId);
        t.text(values_) = FromQString(combo ? combo->currentText() : edits_[t.controlId]->text());
    }
}

// Taking comes first because the final ShowValues rewrites the fields: without it, edits the
// preset doesn't touch would fall back to older values. Both calls are virtual, so a page's extra
// fields and enabling rules take part too.
void CPageYosik::Apply(const std::function<void(SystemSettings&)>& preset) {
    TakeValues();
    preset(values_);
    ShowValues();
}

// --- Page 1 ----------------------------------------------------------------------

CPageYosik1::CPageYosik1(SystemSettings& values, QWidget* parent) : CPageYosik(1, values, parent) {
    const LayoutSheetTexts& t = kLayoutSheetTexts;
    // Filled in table order with the page's choices that are not lists. The fixed indices below
    // place boxes 0 to 11, so the table has to yield exactly twelve such choices, in the order of
    // kLayoutPage1Choices.
    QGroupBox* boxes[12] = {};
    int n = 0;
    for (const LayoutChoice& c : LayoutChoices()) {
        // List choices are skipped because AddChoice makes only buttons; ShowValues looks for them
        // among the combos.
        if (c.page != 1 || c.listIndex) continue;
        boxes[n] = AddChoice(c, kLayoutPage1Choices[n]);
        ++n;
    }
    auto* ruler = new QGroupBox(ToQString(t.rulerGroup), this);
    auto* rulerRow = new QHBoxLayout(ruler);
    for (int i = 0; i < 4; ++i) rulerRow->addWidget(boxes[i]);
    auto* symbol = new QGroupBox(ToQString(t.symbolGroup), this);
    (new QHBoxLayout(symbol))->addWidget(boxes[4]);
    auto* drilling = new QGroupBox(ToQString(t.drillingGroup), this);
    auto* drillingRow = new QHBoxLayout(drilling);
    drillingRow->addWidget(boxes[5]);
    drillingRow->addWidget(boxes[6]);

    auto* pressure = new QHBoxLayout;
    pressure->addWidget(new QLabel(ToQString(t.lugeonPrefix), this));
    // This field holds a fraction, so the overrides of ShowValues and TakeValues below move it
    // instead of the whole-number table.
    pressure->addWidget(AddEdit(sheetid::kLugeonPressure));
    pressure->addWidget(new QLabel(ToQString(t.lugeonUnit), this));
    pressure->addStretch();

    auto* brackets = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        // The four combos take the consecutive ids 1173 to 1176. They are editable so that
        // brackets outside the suggestions can be typed, and only the first has a suggestion list
        // of its own.
        QComboBox* combo = AddCombo(1173 + i, true);
        if (i == 0) {
            for (const char* item : kLimitPressureBrackets) combo->addItem(ToQString(item));
        } else {
            for (const char* item : kValueBrackets) combo->addItem(ToQString(item));
        }
        brackets->addWidget(new QLabel(ToQString(t.bracketLabels[i]), this), 0, i);
        brackets->addWidget(combo, 1, i);
    }

    auto* rows = new QHBoxLayout;
    const char* rowLabels[] = {t.rowGroupLabel, t.gwLogLabel, t.methodLabel, t.rowLabel};
    // An id of 0 marks a label without a combo, here the second one.
    const int rowIds[] = {1177, 0, 1206, 1207};
    for (int i = 0; i < 4; ++i) {
        rows->addWidget(new QLabel(ToQString(rowLabels[i]), this));
        if (rowIds[i] == 0) continue;
        QComboBox* combo = AddCombo(rowIds[i], false);
        // Where the table marks such a combo as a list choice, the setting holds the position and
        // not the digit shown: picking "3" stores 2.
        for (int k = 1; k <= 6; ++k) combo->addItem(QString::number(k));
        rows->addWidget(combo);
    }
    rows->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::pair<int, const char*> presets[] = {{sheetid::kStandard, t.standard},
                                                   {sheetid::kStandardGrid, t.standardGrid},
                                                   {sheetid::kFineGrid, t.fineGrid}};
    for (const auto& [id, text] : presets) buttons->addWidget(AddPushButton(id, text));
    // The lookups by id work only once the buttons have been added, so the connections follow the
    // loop that makes them.
    connect(Button(sheetid::kStandard), &QAbstractButton::clicked, this, [this] { Apply(SetStandardMarks); });
    connect(Button(sheetid::kStandardGrid), &QAbstractButton::clicked, this, [this] { Apply(SetStandardGrids); });
    connect(Button(sheetid::kFineGrid), &QAbstractButton::clicked, this, [this] { Apply(SetFineGrids); });

    auto* grid = new QGridLayout;
    grid->addWidget(ruler, 0, 0, 1, 3);
    grid->addWidget(symbol, 1, 0);
    grid->addWidget(drilling, 1, 1, 1, 2);
    // Lays the last five boxes three to a row: box 7 goes to row 2, column 0, box 10 to row 3,
    // column 0 and box 11 to row 3, column 1.
    for (int i = 7; i < 12; ++i) grid->addWidget(boxes[i], 2 + (i - 7) / 3, (i - 7) % 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(pressure);
    layout->addLayout(brackets);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    // Has to come after all controls exist. A virtual call in a constructor reaches the class
    // being built, so the pressure field is filled here as well.
    ShowValues();
}

void CPageYosik1::ShowValues() {
    CPageYosik::ShowValues();
    // NaN stands for a text that was no number. It is not shown, so the field keeps what was
    // typed, or stays empty at the start.
    if (!std::isnan(values_.LugeonDefinitionPressure))
        Edit(sheetid::kLugeonPressure)->setText(ToQString(FormatG(values_.LugeonDefinitionPressure)));
}

void CPageYosik1::TakeValues() {
    CPageYosik::TakeValues();
    bool ok = false;
    const double pressure = Edit(sheetid::kLugeonPressure)->text().trimmed().toDouble(&ok);
    values_.LugeonDefinitionPressure = ok ? pressure : std::numeric_limits<double>::quiet_NaN();
}

// --- Page 2 ----------------------------------------------------------------------

CPageYosik2::CPageYosik2(SystemSettings& values, QWidget* parent)
    : CPageYosik(2, values, parent), chooser_(AskColor) {
    const LayoutSheetTexts& t = kLayoutSheetTexts;
    auto label = [this](const char* text) { return new QLabel(ToQString(text), this); };
    // A colour edit with its "色" button, beside the width of what it colours.
    auto colorCells = [&](QGridLayout* grid, int row, int column, int editId) {
        // The table supplies the button id that belongs to the edit. An id without an entry adds
        // no cells.
        for (const LayoutColor& c : LayoutColors()) {
            if (c.controlId != editId) continue;
            QLineEdit* edit = AddEdit(c.controlId);
            edit->setMinimumWidth(80);
            QAbstractButton* button = AddPushButton(c.buttonId, t.colorButton);
            button->setMaximumWidth(40);
            grid->addWidget(edit, row, column);
            grid->addWidget(button, row, column + 1);
            // textChanged also fires when setText changes the text from code, so loading, presets
            // and the colour dialog repaint the swatch without a call of their own.
            connect(edit, &QLineEdit::textChanged, this, [this, editId] { PaintSwatch(editId); });
            connect(button, &QAbstractButton::clicked, this, [this, editId] { ChooseColor(editId); });
        }
    };

    auto* frame = new QGridLayout;
    frame->addWidget(label(t.frameLabel), 0, 0);
    frame->addWidget(label(t.widthLabel), 0, 1);
    frame->addWidget(AddEdit(1095), 0, 2);
    frame->addWidget(label(t.ruledLabel), 1, 0);
    frame->addWidget(AddEdit(1096), 1, 2);
    frame->setColumnStretch(3, 1);

    // The grids: standard and fine part of each, width, dash, gap and colour.
    struct GridRow {
        const char* part;
        int width, dash, gap, color;
    };
    // The array reference fixes the count at two rows. Row 0 holds the headings, so part r lands
    // in row r + 1; the colour edit and its button take columns 4 and 5.
    auto gridBox = [&](const char* title, const GridRow (&rows)[2]) {
        auto* box = new QGroupBox(ToQString(title), this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(label(t.widthLabel), 0, 1);
        grid->addWidget(label(t.dashLabel), 0, 2);
        grid->addWidget(label(t.gapLabel), 0, 3);
        for (int r = 0; r < 2; ++r) {
            grid->addWidget(label(rows[r].part), r + 1, 0);
            grid->addWidget(AddEdit(rows[r].width), r + 1, 1);
            grid->addWidget(AddEdit(rows[r].dash), r + 1, 2);
            grid->addWidget(AddEdit(rows[r].gap), r + 1, 3);
            // A colour id of 0 means that the row has no colour of its own, as with the fine part
            // of the core grid.
            if (rows[r].color) colorCells(grid, r + 1, 4, rows[r].color);
        }
        return std::pair{box, grid};
    };
    const GridRow nRows[2] = {{t.standardPart, 1097, 1099, 1100, 1018},
                              {t.finePart, 1101, 1102, 1103, 1019}};
    const GridRow coreRows[2] = {{t.standardPart, 1104, 1105, 1106, 1020},
                                 {t.finePart, 1107, 1108, 1109, 0}};
    auto [nBox, nGrid] = gridBox(t.nGridGroup, nRows);
    // Read-only, and filled by PaintSwatch from the first colour of the table. It sits in column
    // 6, right after the colour button of the first row.
    auto* sample = AddEdit(sheetid::kColorSample);
    sample->setReadOnly(true);
    sample->setMinimumWidth(80);
    nGrid->addWidget(sample, 1, 6);
    auto [coreBox, coreGrid] = gridBox(t.coreGridGroup, coreRows);
    (void)coreGrid;

    // The plots: width and, for the six coloured ones, the colour.
    auto* plots = new QGridLayout;
    // Each pair is the id of the width edit and the id of the colour edit, with 0 for a plot
    // without a colour. The order must follow plotLabels.
    const std::pair<int, int> plotIds[8] = {{1098, 1021}, {1110, 1022}, {1111, 1024},
                                            {1112, 1025}, {1113, 1026}, {1114, 0},
                                            {1115, 0},    {1146, 1027}};
    for (int i = 0; i < 8; ++i) {
        plots->addWidget(label(t.plotLabels[i]), i, 0);
        plots->addWidget(AddEdit(plotIds[i].first), i, 1);
        if (plotIds[i].second) colorCells(plots, i, 2, plotIds[i].second);
    }
    auto* area = new QGroupBox(ToQString(t.areaGroup), this);
    auto* areaGrid = new QGridLayout(area);
    areaGrid->addWidget(label(t.areaX), 0, 0);
    areaGrid->addWidget(AddEdit(1116), 0, 1);
    areaGrid->addWidget(label(t.areaY), 1, 0);
    areaGrid->addWidget(AddEdit(1117), 1, 1);

    auto* modes = new QHBoxLayout;
    int n = 0;
    for (const LayoutChoice& c : LayoutChoices()) {
        if (c.page != 2) continue;
        // The counter n ties the page's choices to kLayoutPage2Choices, so both must keep the same
        // order. There is no test for lists as on page 1, so each choice of this page has to be
        // made of buttons.
        modes->addWidget(AddChoice(c, kLayoutPage2Choices[n++]));
    }
    modes->addWidget(area);
    // The radios must exist by now, since their ids are looked up to connect them.
    const LayoutChoice* colorMode = ChoiceOf(&SystemSettings::ColorMode);
    for (int mode = 0; mode < 2; ++mode) {
        // The radio's position is the mode it sets. The signal clicked comes from the user and not
        // from setChecked, so the ShowValues inside Apply cannot start this again.
        connect(Button(colorMode->controlIds[mode]), &QAbstractButton::clicked, this,
                [this, mode] { Apply([mode](SystemSettings& s) { SetColorMode(s, mode); }); });
    }

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> presets[] = {{sheetid::kGridColorExample, t.colorExample},
                                                   {sheetid::kGridMonoExample, t.monoExample},
                                                   {sheetid::kPlotColorExample, t.colorExample},
                                                   {sheetid::kPlotMonoExample, t.monoExample},
                                                   {sheetid::kStandard, t.standard}};
    for (const auto& [id, text] : presets) buttons->addWidget(AddPushButton(id, text));
    auto connectPreset = [this](int id, std::function<void(SystemSettings&)> preset) {
        // The lambda keeps its own copy of the preset, because the parameter is gone by the time
        // the button is clicked.
        connect(Button(id), &QAbstractButton::clicked, this, [this, preset] { Apply(preset); });
    };
    connectPreset(sheetid::kGridColorExample, [](SystemSettings& s) { SetGridExample(s, true); });
    connectPreset(sheetid::kGridMonoExample, [](SystemSettings& s) { SetGridExample(s, false); });
    connectPreset(sheetid::kPlotColorExample, [](SystemSettings& s) { SetPlotExample(s, true); });
    connectPreset(sheetid::kPlotMonoExample, [](SystemSettings& s) { SetPlotExample(s, false); });
    connectPreset(sheetid::kStandard, SetStandardLines);

    auto* top = new QHBoxLayout;
    top->addLayout(frame);
    top->addWidget(label(t.solidNote));
    auto* middle = new QHBoxLayout;
    auto* grids = new QVBoxLayout;
    grids->addWidget(nBox);
    grids->addWidget(coreBox);
    middle->addLayout(grids);
    middle->addLayout(plots);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(modes);
    layout->addLayout(buttons);
    layout->addStretch();
    ShowValues();
}

// Runs once, when the tab is first opened. Whatever SetColorMode changes therefore reaches the
// shared settings only if the user visits this page; later visits keep what was edited since.
void CPageYosik2::showEvent(QShowEvent* event) {
    CPageYosik::showEvent(event);
    if (shown_) return;
    shown_ = true;
    Apply([](SystemSettings& s) { SetColorMode(s, s.ColorMode); });
}

void CPageYosik2::ShowValues() {
    CPageYosik::ShowValues();
    // Needed after each showing, because a preset or a radio may have changed ColorMode.
    EnableByColorMode();
}

void CPageYosik2::EnableByColorMode() {
    // Mode 0 opens the colour edits and any other value opens the dash and gap edits, so one of
    // the two sets is locked at a time.
    const bool color = values_.ColorMode == 0;
    for (const LayoutColor& c : LayoutColors()) Edit(c.controlId)->setEnabled(color);
    for (int id : DashAndGapEdits()) Edit(id)->setEnabled(!color);
}

// Draws the text of an edit in the colour that the text names. The first entry of LayoutColors()
// also drives the sample field, which takes the text and shows the colour as its background, so
// the order of that table matters here.
void CPageYosik2::PaintSwatch(int editId) {
    QLineEdit* edit = Edit(editId);
    const QColor color = ColorOfText(edit->text());
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, color);
    edit->setPalette(palette);
    if (editId != LayoutColors()[0].controlId) return;
    QLineEdit* sample = Edit(sheetid::kColorSample);
    if (!sample) return;  // while the page is being built
    sample->setText(edit->text());
    QPalette back = sample->palette();
    back.setColor(QPalette::Base, color);
    sample->setPalette(back);
}

void CPageYosik2::ChooseColor(int editId) {
    QLineEdit* edit = Edit(editId);
    QColor color = ColorOfText(edit->text());
    // The chooser changes color in place. On false the text stays untouched.
    if (!chooser_(color, this)) return;
    // Written with the prefix and six padded digits, the form ColorOfText reads back: a value of
    // 0xff becomes "0x0000ff". Setting the text also repaints the swatch.
    edit->setText(ToQString(StrPrintf("0x%06lx", ValueOfQColor(color))));
}

// --- Page 3 ----------------------------------------------------------------------

CPageYosik3::CPageYosik3(SystemSettings& values, QWidget* parent) : CPageYosik(3, values, parent) {
    const LayoutSheetTexts& t = kLayoutSheetTexts;
    auto* margins = new QGroupBox(ToQString(t.marginGroup), this);
    auto* grid = new QGridLayout(margins);
    const std::pair<const char*, int> rows[] = {{t.topMargin, sheetid::kTopMargin},
                                                {t.leftMargin, sheetid::kLeftMargin}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(ToQString(rows[r].first), margins), r, 0);
        grid->addWidget(AddEdit(rows[r].second), r, 1);
        grid->addWidget(new QLabel(ToQString(t.millimetres), margins), r, 2);
    }
    grid->setColumnStretch(3, 1);
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(ToQString(t.contractorName), this), 0, 0);
    QLineEdit* name = AddEdit(sheetid::kContractorName);
    // Lifts the 90-pixel limit set by AddEdit, so that long texts can use the full width.
    name->setMaximumWidth(QWIDGETSIZE_MAX);
    names->addWidget(name, 0, 1);
    names->addWidget(new QLabel(ToQString(t.contractorTel), this), 1, 0);
    QLineEdit* tel = AddEdit(sheetid::kContractorTel);
    tel->setMaximumWidth(QWIDGETSIZE_MAX);
    names->addWidget(tel, 1, 1);
    names->addWidget(new QLabel(ToQString(t.contractorNote), this), 2, 1);
    QAbstractButton* standard = AddPushButton(sheetid::kStandard, t.standard);
    connect(standard, &QAbstractButton::clicked, this, [this] { Apply(SetStandardMargins); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(margins);
    layout->addLayout(names);
    layout->addWidget(standard, 0, Qt::AlignLeft);
    layout->addStretch();
    // This page has no overrides: the base class moves all its fields through the tables, so each
    // edit above depends on a table entry for page 3.
    ShowValues();
}

// --- The sheet -------------------------------------------------------------------

CPSYosik::CPSYosik(const SystemSettings& settings, int enterKeyMode, MessageSink& sink,
                   QWidget* parent)
    : QDialog(parent), values_(settings), sink_(sink) {
    const LayoutSheetTexts& t = kLayoutSheetTexts;
    setObjectName(QStringLiteral("CPSYosik"));
    setWindowTitle(ToQString(t.caption));
    tabs_ = new QTabWidget(this);
    // The pages receive values_ by reference, so a change taken on one tab is at once visible to
    // the others.
    pages_[0] = new CPageYosik1(values_, tabs_);
    pages_[1] = new CPageYosik2(values_, tabs_);
    pages_[2] = new CPageYosik3(values_, tabs_);
    for (int i = 0; i < kLayoutSheetPages; ++i) tabs_->addTab(pages_[i], ToQString(t.pageTitles[i]));
    // Qt reports the change after the new tab is already showing, so a refusal has to switch back.
    // current_ still names the page being left at this point.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == current_) return;
        if (!LeavePage(current_)) {
            // Keeps the return trip from sending a second currentChanged to this handler or to
            // other listeners.
            const QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(current_);
            return;
        }
        // Moves on only after the old page passed, so current_ is always the page still to be
        // checked.
        current_ = index;
    });

    auto* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    InstallEnterMovesFocus(*this, enterKeyMode);
}

bool CPSYosik::LeavePage(int index) {
    CPageYosik* page = pages_[index];
    page->TakeValues();
    // Tabs count from 0 and the rules count pages from 1, so index 0 checks page 1.
    const RangeRefusal refusal = CheckLayoutPage(index + 1, values_);
    if (!refusal.Refused()) return true;
    sink_.ShowText(FormatMessage(refusal.messageId, refusal.low, refusal.high));
    // Null when the refused control is not a line edit; then the message alone tells the user.
    if (QLineEdit* edit = page->Edit(refusal.controlId)) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

// Checking the current page is enough for what was edited: the other pages passed when the user
// left them, or were not opened.
void CPSYosik::accept() {
    if (!LeavePage(current_)) return;
    QDialog::accept();
}
