/*
 * Builds a two-page sheet of controls from the field table LayoutSheetFields() and moves values
 * between the controls and a list of texts indexed like that table. BuildPage makes the controls
 * and records them in bound_; Show writes the texts into them and Values reads them back. The
 * preset buttons and the colour mode radios read the texts, change them and show them again.
 * CheckPage guards both leaving a page and OK. The settings passed to the constructor are only
 * read: nothing is stored until the caller runs StoreInto after an accepted sheet.
 */
#include "kolsek/seklayoutsheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "platform/enterfocus.h"
#include "platform/colorvalue.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/sectionsheettexts.h"
#include "resources/strings.h"

namespace {

// Id 1045 gives the object name "c1045", which Control searches for, so a control without this
// name can't be found by id.
QString ControlName(int id) { return QStringLiteral("c%1").arg(id); }

// The grid-style radios and the dash edits that black and white enables.
constexpr int kMonoOnly[] = {1094, 1092, 1093, 1109, 1110, 1111, 1120, 1121};

}  // namespace

// Both pages have to be built and added before Show runs, because Show fills the controls of both
// and ends in ApplyMode, which looks up controls of page 2 through tabs_.
CSekLayoutSheet::CSekLayoutSheet(const SectionSystemSettings& settings, int enterKeyMode,
                                 MessageSink& sink, QWidget* parent)
    : QDialog(parent), sink_(sink), chooser_(AskColor) {
    const SectionLayoutSheetTexts& t = kSectionLayoutSheetTexts;
    setObjectName(QStringLiteral("CSekLayoutSheet"));
    setWindowTitle(ToQString(t.caption));
    tabs_ = new QTabWidget(this);
    tabs_->addTab(BuildPage(1), ToQString(t.page1));
    tabs_->addTab(BuildPage(2), ToQString(t.page2));
    // Leaving a page checks its limits; a refused page is shown again.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The tab has already switched when this signal comes, so the page being left is known
        // only from shownPage_. It counts from 0, CheckPage from 1.
        const int left = shownPage_;
        if (left == index) return;
        if (!CheckPage(left + 1)) {
            // Blocked so that going back isn't handled as another page change.
            QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(left);
            return;
        }
        shownPage_ = index;
    });

    auto* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);

    Show(LoadLayoutSheet(settings));
    InstallEnterMovesFocus(*this, enterKeyMode);
}

// Makes the controls of one page (1 or 2) in table order. Fields with the same group text share a
// box, even when other fields stand between them in the table.
QWidget* CSekLayoutSheet::BuildPage(int page) {
    const SectionLayoutSheetTexts& t = kSectionLayoutSheetTexts;
    auto* widget = new QWidget(this);
    auto* columns = new QHBoxLayout(widget);
    auto* column = new QVBoxLayout;
    columns->addLayout(column);
    std::map<std::string, QFormLayout*> groups;
    const std::vector<SheetField>& fields = LayoutSheetFields();
    int inColumn = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const SheetField& f = fields[i];
        if (f.page != page) continue;
        // A reference into the map: the first field of a group finds null here, and the form made
        // below is thereby kept for the group's later fields.
        QFormLayout*& form = groups[f.group];
        if (!form) {
            // Boxes flow into columns so the page stays about square.
            if (inColumn >= (page == 1 ? 5 : 6)) {
                // Page 1 takes five boxes to a column and page 2 six, so the sixth box of page 1
                // opens the second column.
                column->addStretch();
                column = new QVBoxLayout;
                columns->addLayout(column);
                inColumn = 0;
            }
            auto* box = new QGroupBox(ToQString(f.group), widget);
            form = new QFormLayout(box);
            column->addWidget(box);
            ++inColumn;
        }
        Bound bound;
        // The index counts over the whole table, not over this page, so the controls of both pages
        // fit into one list of texts.
        bound.field = static_cast<int>(i);
        const QString label = ToQString(f.label);
        switch (f.kind) {
            case SheetControl::Real:
            case SheetControl::Int:
            case SheetControl::Text: {
                auto* edit = new QLineEdit(widget);
                edit->setObjectName(ControlName(f.ids[0]));
                if (f.kind != SheetControl::Text) edit->setMaximumWidth(60);
                form->addRow(label, edit);
                bound.widget = edit;
                break;
            }
            case SheetControl::Combo: {
                auto* combo = new QComboBox(widget);
                combo->setObjectName(ControlName(f.ids[0]));
                // Editable, so that a stored value that is not among the choices can be shown and
                // typed. Show relies on it: setEditText does nothing on a combo box without an
                // edit line.
                combo->setEditable(true);
                for (const char* item : f.choices) combo->addItem(ToQString(item));
                form->addRow(label, combo);
                bound.widget = combo;
                break;
            }
            case SheetControl::Check: {
                auto* check = new QCheckBox(label, widget);
                check->setObjectName(ControlName(f.ids[0]));
                form->addRow(check);
                bound.widget = check;
                break;
            }
            case SheetControl::Radios: {
                auto* group = new QButtonGroup(widget);
                auto* row = new QHBoxLayout;
                // ids and choices run in parallel, and the position k is what the field's text
                // holds. The buttons must therefore enter bound.radios in this same order.
                for (size_t k = 0; k < f.ids.size(); ++k) {
                    auto* radio = new QRadioButton(ToQString(f.choices[k]), widget);
                    radio->setObjectName(ControlName(f.ids[k]));
                    group->addButton(radio, static_cast<int>(k));
                    row->addWidget(radio);
                    bound.radios.push_back(radio);
                }
                row->addStretch();
                if (f.ids.size() > 4) {
                    // Long groups wrap under their label, three to a line, so
                    // that the sheet stays narrower than a screen 1280 pixels wide.
                    auto* wrapped = new QVBoxLayout;
                    if (!label.isEmpty()) wrapped->addWidget(new QLabel(label, widget));
                    QHBoxLayout* line = nullptr;
                    // Moves the buttons out of the single row: five of them become a line of three
                    // and a line of two. The trailing stretch has no widget and is dropped.
                    while (row->count() > 0) {
                        QLayoutItem* item = row->takeAt(0);
                        if (QWidget* w = item->widget()) {
                            if (line == nullptr || line->count() == 3) {
                                line = new QHBoxLayout;
                                wrapped->addLayout(line);
                            }
                            line->addWidget(w);
                        }
                        // takeAt hands over the layout item, which has to be deleted here. The
                        // button itself belongs to the page widget and lives on.
                        delete item;
                    }
                    // The emptied row was never put into another layout, so nothing else would
                    // delete it.
                    delete row;
                    form->addRow(wrapped);
                } else {
                    form->addRow(label, row);
                }
                // Clicking in the group that starts with control 1034 adjusts the other fields to
                // the chosen mode. idClicked comes from clicks and not from setChecked, so Show
                // can't set this off again.
                if (f.ids.front() == 1034) {
                    connect(group, &QButtonGroup::idClicked, this, [this] {
                        SheetValues values = Values();
                        ApplyColorMode(values);
                        Show(values);
                    });
                }
                break;
            }
            case SheetControl::Color: {
                auto* edit = new QLineEdit(widget);
                edit->setObjectName(ControlName(f.ids[0]));
                edit->setMaximumWidth(80);
                auto* button = new QPushButton(ToQString(t.colorButton), widget);
                button->setObjectName(ControlName(f.ids[1]));
                // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an
                // edit could then press this one.
                button->setAutoDefault(false);
                connect(button, &QPushButton::clicked, this, [this, edit] { ChooseColor(edit); });
                // textChanged also follows setText, so a colour from the chooser or from a preset
                // repaints the edit just as typing does.
                connect(edit, &QLineEdit::textChanged, this, [this, edit] { PaintColorEdit(edit); });
                auto* row = new QHBoxLayout;
                row->addWidget(edit);
                row->addWidget(button);
                row->addStretch();
                form->addRow(label, row);
                bound.widget = edit;
                colorEdits_.push_back(edit);
                colorButtons_.push_back(button);
                break;
            }
        }
        bound_.push_back(bound);
    }
    column->addStretch();

    auto* side = new QVBoxLayout;
    auto addButton = [&](int id, const char* text, std::function<void(SheetValues&)> apply) {
        auto* button = new QPushButton(ToQString(text), widget);
        button->setObjectName(ControlName(id));
        button->setAutoDefault(false);
        // apply is copied into the handler because it is called long after addButton has returned.
        // Edits not touched by the preset keep what the user typed, since the handler starts from
        // the current texts.
        connect(button, &QPushButton::clicked, this, [this, apply] {
            SheetValues values = Values();
            apply(values);
            Show(values);
        });
        side->addWidget(button);
    };
    addButton(1045, t.standard, [page](SheetValues& v) { ApplyLayoutStandard(page, v); });
    if (page == 2) {
        addButton(1033, t.colorExample, ApplyColorExample);
        addButton(1046, t.monoDashed, ApplyMonoDashedExample);
        side->addWidget(new QLabel(ToQString(t.widthUnit), widget));
    } else {
        auto* note = new QLabel(ToQString(t.positionNote), widget);
        note->setWordWrap(true);
        note->setMaximumWidth(160);
        side->addWidget(note);
    }
    side->addStretch();
    columns->addLayout(side);
    return widget;
}

// A page number other than 1 or 2 has no tab widget and gives null, as does an id that is not on
// the page.
QWidget* CSekLayoutSheet::Control(int page, int id) const {
    QWidget* pageWidget = tabs_->widget(page - 1);
    return pageWidget ? pageWidget->findChild<QWidget*>(ControlName(id)) : nullptr;
}

// Has one text for each table field, whichever page is shown. A radio group with no button set
// leaves its text empty.
SheetValues CSekLayoutSheet::Values() const {
    SheetValues values(LayoutSheetFields().size());
    for (const Bound& b : bound_) {
        std::string& v = values[static_cast<size_t>(b.field)];
        if (!b.radios.empty()) {
            for (size_t k = 0; k < b.radios.size(); ++k) {
                // The third button of a group is stored as "2".
                if (b.radios[k]->isChecked()) v = FormatInt(static_cast<long>(k));
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
            v = FromQString(edit->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
            v = FromQString(combo->currentText());
        } else if (auto* check = qobject_cast<QCheckBox*>(b.widget)) {
            v = FormatInt(check->isChecked() ? 1 : 0);
        }
    }
    return values;
}

// The reverse of Values. The list must have an entry for each table field, because it is indexed
// without a check.
void CSekLayoutSheet::Show(const SheetValues& values) {
    for (const Bound& b : bound_) {
        const std::string& v = values[static_cast<size_t>(b.field)];
        if (!b.radios.empty()) {
            const long k = AtoL(v);
            // An index outside the group leaves every button unset.
            for (size_t i = 0; i < b.radios.size(); ++i) {
                b.radios[i]->setAutoExclusive(false);
                b.radios[i]->setChecked(static_cast<long>(i) == k);
                b.radios[i]->setAutoExclusive(true);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
            edit->setText(ToQString(v));
        } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
            combo->setEditText(ToQString(v));
        } else if (auto* check = qobject_cast<QCheckBox*>(b.widget)) {
            check->setChecked(AtoI(v) != 0);
        }
    }
    ApplyMode();
}

// Takes the mode from the controls as they stand, not from the settings, so it has to run after
// they are filled. Colour edits and their buttons are usable in colour mode, the kMonoOnly
// controls of page 2 in the other.
void CSekLayoutSheet::ApplyMode() {
    const bool color = LayoutColorMode(Values());
    for (QLineEdit* edit : colorEdits_) edit->setEnabled(color);
    for (QWidget* button : colorButtons_) button->setEnabled(color);
    for (const int id : kMonoOnly) {
        if (QWidget* w = Control(2, id)) w->setEnabled(!color);
    }
    // setText with an unchanged text sends no textChanged, so an edit that keeps its text would
    // miss its colour without this pass.
    for (QLineEdit* edit : colorEdits_) PaintColorEdit(edit);
}

// Draws the text in the colour it names. Setting the role without a colour group covers the
// disabled state too, so the colour also shows in black and white mode.
void CSekLayoutSheet::PaintColorEdit(QLineEdit* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColorOfValue(StrToLAuto(FromQString(edit->text()))));
    edit->setPalette(palette);
}

void CSekLayoutSheet::ChooseColor(QLineEdit* edit) {
    QColor color = QColorOfValue(StrToLAuto(FromQString(edit->text())));
    if (!chooser_(color, this)) return;
    // Six hex digits with leading zeros: the value 255 is written as 0x0000ff. The new text
    // repaints the edit through textChanged.
    edit->setText(ToQString(StrPrintf("0x%06lx", ValueOfQColor(color))));
}

// Gives true when the page is within its limits. Otherwise it shows one message, brings the page
// to the front and puts the focus on the refused control.
bool CSekLayoutSheet::CheckPage(int page) {
    const std::optional<SheetRefusal> refusal = CheckLayoutPage(page, Values());
    if (!refusal) return true;
    sink_.ShowText(FormatMessage(refusal->message, refusal->first, refusal->second, Program::Kolsek));
    for (const Bound& b : bound_) {
        // A radio group has no single widget, so a refusal of such a field moves neither the page
        // nor the focus.
        if (b.field == refusal->field && b.widget) {
            QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(page - 1);
            // With the signals blocked the page change handler doesn't run, so shownPage_ has to
            // be kept in step by hand.
            shownPage_ = page - 1;
            b.widget->setFocus();
        }
    }
    return false;
}

void CSekLayoutSheet::accept() {
    // Page 1 comes first whichever page is shown, and a refusal there skips page 2, so the user
    // gets one message at a time.
    if (!CheckPage(1) || !CheckPage(2)) return;
    QDialog::accept();
}
