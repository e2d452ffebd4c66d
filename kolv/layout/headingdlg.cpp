/*
 * Edits a private copy of the heading items through controls that are found by number. The
 * constructor creates and registers the controls, loads the items into them, fills the pick lists
 * and only then hooks up focus handling. While the dialog is open, the lists write into whichever
 * person or machine slot had the focus last, and coordinates feed the reference mesh code. OK
 * reads the controls back into the copy, which the caller fetches with Data(); the elevation
 * options alone go straight into the open log.
 */
#include "kolv/layout/headingdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/text.h"
#include "kolv/layout/elevationoptiondlg.h"
#include "logstore/phrasemaster.h"
#include "logstore/programpaths.h"
#include "platform/enterfocus.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"

namespace {


QLabel* Label(const char* text, QWidget* parent) { return new QLabel(ToQString(text), parent); }

// Auto-default is switched off so that Enter in a field does not press one of these buttons.
QPushButton* SideButton(const char* text, QWidget* parent) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The heading data is copied, but the tables and the sink are kept by reference and must outlive
// the dialog. The paths are used only while the lists are filled. Each control must be created
// before Control() is asked for its id, since the results are used here without a null check.
CHeadingDlg::CHeadingDlg(const HeadingData& data, LogTables& tables, const ProgramPaths& paths,
                         int enterKeyMode, MessageSink& sink, QWidget* parent)
    : QDialog(parent), data_(data), tables_(tables), sink_(sink) {
    using namespace headingid;
    const HeadingTexts& t = kHeadingTexts;
    setObjectName(QStringLiteral("CHeadingDlg"));
    setWindowTitle(ToQString(t.caption));

    // Survey, project, site, client and boring.
    auto* survey = new QGridLayout;
    survey->addWidget(Label(t.survey, this), 0, 0);
    survey->addWidget(MultiLine(1000), 0, 1, 1, 3);
    QPushButton* twoLines = SideButton(t.twoLineSurvey, this);
    connect(twoLines, &QPushButton::clicked, this, [this] { OnTwoLineSurvey(); });
    survey->addWidget(twoLines, 1, 0);
    secondLineLabel_ = Label(t.secondLineStart, this);
    // The label starts blank and gets its text back when the log has a second line or the user
    // asks for one.
    secondLineLabel_->setText(QString());
    survey->addWidget(secondLineLabel_, 1, 1);
    survey->addWidget(Edit(kSecondLineStart), 1, 2, 1, 2);
    survey->addWidget(Label(t.project, this), 2, 0);
    survey->addWidget(MultiLine(1002), 2, 1, 1, 3);
    survey->addWidget(Label(t.purpose, this), 3, 0);
    survey->addWidget(PresetCombo(kPurpose, kHeadingPurposes), 3, 1);
    survey->addWidget(Label(t.target, this), 3, 2);
    survey->addWidget(PresetCombo(kTarget, kHeadingTargets), 3, 3);
    survey->addWidget(Label(t.site, this), 4, 0);
    survey->addWidget(MultiLine(1001), 4, 1, 1, 3);
    survey->addWidget(Label(t.client, this), 5, 0);
    survey->addWidget(Combo(kClient), 5, 1);
    survey->addWidget(Label(t.boring, this), 5, 2);
    survey->addWidget(Edit(1004), 5, 3);

    // Elevation, lengths, angles and the period.
    auto* boring = new QGridLayout;
    boring->addWidget(Label(t.elevationKind, this), 0, 0);
    boring->addWidget(Combo(kElevationKind), 0, 1);
    boring->addWidget(Label(t.collarElevation, this), 0, 2);
    boring->addWidget(Edit(kCollarElevation), 0, 3);
    QPushButton* options = SideButton(t.elevationOptions, this);
    connect(options, &QPushButton::clicked, this, [this] { OnElevationOptions(); });
    boring->addWidget(options, 0, 4);
    boring->addWidget(Label(t.drilledLength, this), 1, 0);
    boring->addWidget(Edit(1061), 1, 1);
    boring->addWidget(Label(t.geologyDepth, this), 1, 2);
    QLineEdit* depth = Edit(kDeepestDepth);
    // Read-only stops typing but not SetText, which fills in the depth below from deepestDepth.
    depth->setReadOnly(true);
    boring->addWidget(depth, 1, 3);
    const std::pair<const char*, int> angles[] = {{t.angle, 1052}, {t.direction, 1053}, {t.slope, 1054}};
    // Angle, direction and slope in one row of their own.
    auto* angleRow = new QHBoxLayout;
    for (const auto& [text, id] : angles) {
        angleRow->addWidget(Label(text, this));
        angleRow->addWidget(Edit(id));
    }
    auto* period = new QGridLayout;
    period->addWidget(Label(t.period, this), 0, 0);
    const std::array<std::array<int, 4>, 2> dates = {{{kStartEra, 1006, 1007, 1008},
                                                      {kEndEra, 1009, 1010, 1013}}};
    // Each row holds the era in column 2, then pairs of edit and unit from column 3. For r = 1 and
    // i = 2, edit 1013 goes to column 7 and the day label to column 8.
    for (int r = 0; r < 2; ++r) {
        period->addWidget(Label(r == 0 ? t.start : t.end, this), r, 1);
        period->addWidget(PresetCombo(dates[r][0], kEraNames), r, 2);
        const char* units[] = {t.year, t.month, t.day};
        for (int i = 0; i < 3; ++i) {
            period->addWidget(Edit(dates[r][i + 1]), r, 3 + i * 2);
            period->addWidget(Label(units[i], this), r, 4 + i * 2);
        }
    }

    // Persons with their titles and registration numbers.
    auto* personBox = new QGroupBox(ToQString(t.engineers), this);
    auto* personGrid = new QGridLayout(personBox);
    const std::array<QComboBox*, 4> titles = {
        PresetCombo(kPersonTitle1, kPersonTitles1), PresetCombo(kPersonTitle2, kPersonTitles2),
        PresetCombo(kPersonTitle3, kPersonTitles3), PresetCombo(kPersonTitle4, kPersonTitles4)};
    personGrid->addWidget(Label(t.registration, personBox), 0, 2);
    const int nameWidth = fontMetrics().averageCharWidth() * 16;
    for (int i = 0; i < 4; ++i) {
        // As wide as the longest title it offers: a narrower editable box
        // scrolls to the end of the text and cuts the title's start.
        titles[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The titles and edits were created as children of the dialog; adding them to this grid
        // moves them into personBox.
        personGrid->addWidget(titles[i], i + 1, 0);
        personGrid->addWidget(Edit(kPersonEdits[i]), i + 1, 1);
        Control(kPersonEdits[i])->setMinimumWidth(nameWidth);
        personGrid->addWidget(Edit(kRegistrationEdits[i]), i + 1, 2);
        Control(kRegistrationEdits[i])->setMinimumWidth(nameWidth);
    }
    personGrid->addWidget(Label(t.qualification, personBox), 5, 0);
    QLineEdit* qualification = Edit(kQualification);
    qualification->setReadOnly(true);
    qualification->setMinimumWidth(nameWidth);
    personGrid->addWidget(qualification, 5, 1);
    qualificationShown_ = new QCheckBox(ToQString(t.shown), personBox);
    // Listens to clicked, not toggled, so that setting the box from the log on opening does not
    // count as a choice by the user.
    connect(qualificationShown_, &QCheckBox::clicked, this,
            [this](bool checked) { OnQualificationShown(checked); });
    personGrid->addWidget(qualificationShown_, 5, 2);
    personGrid->setColumnStretch(0, 2);
    personGrid->setColumnStretch(1, 3);
    personGrid->setColumnStretch(2, 2);
    persons_ = new QListWidget(personBox);
    // The list pads names with blanks so that the numbers line up.
    persons_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    persons_->setObjectName(QStringLiteral("1016"));
    controls_[kPersons] = persons_;
    personGrid->addWidget(persons_, 6, 0, 1, 3);
    // A choice by mouse or by the arrow keys; a click on the row already
    // chosen fills the slot visited since.
    connect(persons_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnPersonChosen(persons_->row(item)); });
    // A click on a new row raises both signals. The second call only writes the same name and
    // number into the same slot again.
    connect(persons_, &QListWidget::currentRowChanged, this,
            [this](int row) { OnPersonChosen(row); });

    // Machines.
    auto* machineBox = new QGroupBox(ToQString(t.machines), this);
    auto* machineGrid = new QGridLayout(machineBox);
    for (int i = 0; i < 4; ++i) {
        QLabel* label = Label(t.machineNames[i], machineBox);
        QLineEdit* edit = Edit(kMachineEdits[i]);
        machineGrid->addWidget(label, i, 0);
        machineGrid->addWidget(edit, i, 1);
        // The edit stays registered under its id, so its text can still be loaded and read back
        // while the row takes no room.
        if (i == 1) {  // the hammer is kept but not shown
            label->hide();
            edit->hide();
        }
    }
    machines_ = new QListWidget(machineBox);
    controls_[kMachines] = machines_;
    machineGrid->addWidget(machines_, 4, 0, 1, 2);
    connect(machines_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnMachineChosen(machines_->row(item)); });
    connect(machines_, &QListWidget::currentRowChanged, this,
            [this](int row) { OnMachineChosen(row); });

    // Coordinates and mesh code.
    auto* place = new QGridLayout;
    const char* units[] = {t.degrees, t.minutes, t.seconds};
    for (int r = 0; r < 2; ++r) {
        place->addWidget(Label(r == 0 ? t.latitude : t.longitude, this), r, 0);
        for (int i = 0; i < 3; ++i) {
            // The six edits are ordered degrees, minutes, seconds for latitude and then for
            // longitude. For r = 1 and i = 2 this is index 5, placed in column 5 with its unit in
            // column 6.
            place->addWidget(Edit(kCoordinateEdits[r * 3 + i]), r, 1 + i * 2);
            place->addWidget(Label(units[i], this), r, 2 + i * 2);
        }
    }
    place->addWidget(Label(t.meshCode, this), 2, 0);
    place->addWidget(Edit(kMeshCode), 2, 1, 1, 2);
    place->addWidget(Label(t.meshReference, this), 2, 3);
    QLineEdit* reference = Edit(kMeshReference);
    reference->setReadOnly(true);
    place->addWidget(reference, 2, 4, 1, 2);
    // Only this edit updates the code while typing; changes to the others are picked up when a
    // mesh field gets the focus. Loading the items below can fire it too, so the reference edit
    // must exist before the connection is made.
    connect(static_cast<QLineEdit*>(Control(1030)), &QLineEdit::textChanged, this,
            [this] { UpdateMeshCode(); });

    // Contractor, memos and what is only shown.
    auto* notes = new QGridLayout;
    notes->addWidget(Label(t.contractor, this), 0, 0);
    notes->addWidget(Edit(1057), 0, 1);
    notes->addWidget(Label(t.telephone, this), 0, 2);
    notes->addWidget(Edit(1058), 0, 3);
    const int memoIds[] = {1055, 1059, 1060};
    for (int i = 0; i < 3; ++i) {
        notes->addWidget(Label(t.memos[i], this), 1 + i, 0);
        notes->addWidget(Edit(memoIds[i]), 1 + i, 1, 1, 3);
    }
    notes->addWidget(Label(t.xmlVersion, this), 4, 0);
    notes->addWidget(new QLabel(ToQString(data_.xmlVersion), this), 4, 1);
    notes->addWidget(Label(t.logKind, this), 4, 2);
    notes->addWidget(new QLabel(ToQString(data_.logKind), this), 4, 3);
    // These edits belong to no layout and are never shown; they only carry values that Text and
    // SetText reach by id.
    for (int hidden : {1034, kElevationDisplay, kElevationRounding}) Edit(hidden)->hide();

    auto* buttons = OkCancelButtons(this);

    auto* left = new QVBoxLayout;
    left->addLayout(survey);
    left->addLayout(boring);
    left->addLayout(angleRow);
    left->addLayout(period);
    left->addLayout(place);
    left->addLayout(notes);
    auto* right = new QVBoxLayout;
    right->addWidget(personBox);
    right->addWidget(machineBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Opening.
    for (const HeadingField& field : kHeadingFields) SetText(field.ctrlId, data_.items[field.item]);
    SetText(kDeepestDepth, data_.deepestDepth);
    FillLists(paths);
    // Item 48 decides whether the log already splits the survey name. When it is empty, the field
    // stays disabled until OnTwoLineSurvey enables it.
    if (!data_.items[48].empty()) {
        secondLineLabel_->setText(ToQString(t.secondLineStart));
    } else {
        Control(kSecondLineStart)->setEnabled(false);
        secondLineLabel_->setEnabled(false);
    }
    qualificationShown_->setChecked(QualificationShown(data_.items[103]));

    // A choice in a list moves on to the field that usually follows it.
    FocusAfterChoice(static_cast<QComboBox*>(Control(kPurpose)), 1001);
    FocusAfterChoice(static_cast<QComboBox*>(Control(kTarget)), 1004);
    FocusAfterChoice(static_cast<QComboBox*>(Control(kClient)), 1004);
    FocusAfterChoice(static_cast<QComboBox*>(Control(kElevationKind)), 1003);
    FocusAfterChoice(static_cast<QComboBox*>(Control(kStartEra)), 1006);
    FocusAfterChoice(static_cast<QComboBox*>(Control(kEndEra)), 1009);
    // The slots start at 1 and change only from here on, as the edits receive the focus. The
    // registration edits are not watched, so going into one keeps the slot chosen before.
    for (int id : kPersonEdits) Control(id)->installEventFilter(this);
    for (int id : kMachineEdits) Control(id)->installEventFilter(this);
    Control(kMeshCode)->installEventFilter(this);
    Control(kMeshReference)->installEventFilter(this);
    InstallEnterMovesFocus(*this, enterKeyMode);
}

// A positive limit in the field table overrides the argument. When both are 0, the line edit keeps
// Qt's own maximum. Creating a second control with the same id would replace the first in
// controls_.
QLineEdit* CHeadingDlg::Edit(int id, int limit) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    for (const HeadingField& field : kHeadingFields)
        if (field.ctrlId == id && field.limit > 0) limit = field.limit;
    if (limit > 0) edit->setMaxLength(limit);
    controls_[id] = edit;
    return edit;
}

QComboBox* CHeadingDlg::Combo(int id) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    combo->setEditable(true);
    // Typed text stays in the edit line and is not added to the choices on Enter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const HeadingField& field : kHeadingFields)
        if (field.ctrlId == id && field.limit > 0) combo->lineEdit()->setMaxLength(field.limit);
    controls_[id] = combo;
    return combo;
}

// The first preset added to the empty combo becomes its current text, and remains so until SetText
// puts another there.
template <size_t N>
QComboBox* CHeadingDlg::PresetCombo(int id, const char* const (&presets)[N]) {
    QComboBox* combo = Combo(id);
    for (const char* preset : presets) combo->addItem(ToQString(preset));
    return combo;
}

// The box is two text lines high, and Tab leaves it instead of typing a tab. A limit of 0 in the
// table, or an id that is not in it, means no limit.
QWidget* CHeadingDlg::MultiLine(int id) {
    auto* edit = new QPlainTextEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 2 + 12);
    int limit = 0;
    for (const HeadingField& field : kHeadingFields)
        if (field.ctrlId == id) limit = field.limit;
    if (limit > 0) {
        // A plain text edit has no maximum length, so the excess is cut after each change. With a
        // limit of 40, a paste giving 45 characters is set again as its first 40; that raises the
        // signal once more, and the second pass stops because 40 is not above the limit.
        connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
            const QString text = edit->toPlainText();
            if (text.size() > limit) edit->setPlainText(text.left(limit));
        });
    }
    controls_[id] = edit;
    return edit;
}

// The activated signal comes only from a choice by the user, so filling the combos or setting
// their text does not move the focus.
void CHeadingDlg::FocusAfterChoice(QComboBox* combo, int target) {
    connect(combo, &QComboBox::activated, this, [this, target] { Control(target)->setFocus(); });
}

// Returns null for an id that was never registered; Text and SetText accept that, while the direct
// uses in this class rely on the id being known.
QWidget* CHeadingDlg::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// Line breaks in a multi-line edit are a single LF and become kLineEnd here; SetText does the
// reverse, so a text survives loading and saving. A list or an unknown id gives an empty string.
std::string CHeadingDlg::Text(int id) const {
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return FromQString(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(control)) return FromQString(combo->currentText());
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return ReplaceAll(FromQString(text->toPlainText()), "\n", kLineEnd);
    return std::string();
}

// At most one cast succeeds, so one control is written; for a list or an unknown id nothing
// happens.
void CHeadingDlg::SetText(int id, const std::string& text) {
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(ToQString(text));
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setEditText(ToQString(text));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(ToQString(ReplaceAll(text, kLineEnd, "\n")));
}

// Needs the lists and both combos to exist already. Reading problems can be reported through the
// sink that is passed along.
void CHeadingDlg::FillLists(const ProgramPaths& paths) {
    std::vector<PhraseLine> people;
    ReadPhraseMaster(paths.MasterPath("Man"), people, &sink_);
    for (const PhraseLine& person : people)
        persons_->addItem(ToQString(PersonListLine(person.phrase, person.second)));
    for (const std::string& client : PhraseListEntries(paths.MasterPath("Hat"), 1, &sink_))
        static_cast<QComboBox*>(Control(headingid::kClient))->addItem(ToQString(client));
    for (const std::string& machine : PhraseListEntries(paths.MasterPath("Sks"), 1, &sink_))
        machines_->addItem(ToQString(machine));
    for (const std::string& kind : PhraseListEntries(paths.MasterPath("Hyk"), 1, &sink_))
        static_cast<QComboBox*>(Control(headingid::kElevationKind))->addItem(ToQString(kind));
    // Adding entries must not replace the texts the log holds.
    SetText(headingid::kClient, data_.items[4]);
    SetText(headingid::kElevationKind, data_.items[12]);
}

// Focus on kPersonEdits[2] makes the person slot 3, and the next choice in the list fills index 2
// again. The event is always passed on to QDialog, so the edits still take the focus as usual.
bool CHeadingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 4; ++i) {
            if (watched == Control(kPersonEdits[i])) personSlot_ = i + 1;
            if (watched == Control(kMachineEdits[i])) machineSlot_ = i + 1;
        }
        if (watched == Control(headingid::kMeshCode) ||
            watched == Control(headingid::kMeshReference))
            UpdateMeshCode();
    }
    return QDialog::eventFilter(watched, event);
}

// An index of -1, sent when no row is current, gives a null item and changes nothing. The row's
// text is the only source of the name and number, so PersonFromListLine must be able to split what
// PersonListLine built.
void CHeadingDlg::OnPersonChosen(int index) {
    QListWidgetItem* item = persons_->item(index);
    if (item == nullptr) return;
    const PersonChoice choice = PersonFromListLine(FromQString(item->text()));
    SetText(kPersonEdits[personSlot_ - 1], choice.name);
    SetText(kRegistrationEdits[personSlot_ - 1], choice.number);
}

// Writes into the machine edit focused last, or the first one if none has been visited. As with
// persons, an index without a row is ignored.
void CHeadingDlg::OnMachineChosen(int index) {
    QListWidgetItem* item = machines_->item(index);
    if (item == nullptr) return;
    SetText(kMachineEdits[machineSlot_ - 1], FromQString(item->text()));
}

// Passes the six texts in the order of the grid, latitude first. An empty result leaves the
// previous reference code standing, and the editable mesh code is not touched.
void CHeadingDlg::UpdateMeshCode() {
    std::array<std::string, 6> coordinates;
    for (int i = 0; i < 6; ++i) coordinates[i] = Text(kCoordinateEdits[i]);
    const std::string code = MeshCodeText(coordinates);
    if (!code.empty()) SetText(headingid::kMeshReference, code);
}

// Works one way: nothing in the dialog disables the field again once it is open for input.
void CHeadingDlg::OnTwoLineSurvey() {
    Control(headingid::kSecondLineStart)->setEnabled(true);
    secondLineLabel_->setEnabled(true);
    secondLineLabel_->setText(ToQString(kHeadingTexts.secondLineStart));
}

// Any click sets the flag, also one that clears the box. The flag lives in data_ and not in a
// control, so ReadControls leaves it alone and it reaches the caller through Data().
void CHeadingDlg::OnQualificationShown(bool shown) {
    data_.qualificationChosen = true;
    SetText(headingid::kQualification, QualificationText(shown));
}

// Any stored value other than "1" opens as choice 0, so an empty item shows the first radio. When
// runElevationOptions is set, it takes the place of the modal exec() and its result counts as the
// answer.
void CHeadingDlg::OnElevationOptions() {
    auto& items = tables_.TitleItems;
    CElevationOptionDlg options(items[38] == "1" ? 1 : 0, items[36] == "1" ? 1 : 0, this);
    const bool ok = runElevationOptions ? runElevationOptions(options)
                                        : options.exec() == QDialog::Accepted;
    if (ok) {
        // The options hold at once, also when the heading dialog is then cancelled.
        items[38] = options.Display() == 1 ? "1" : "0";
        items[36] = options.Rounding() == 1 ? "1" : "0";
    }
    // Runs after a cancel as well, when the edits simply receive the values the log already holds.
    SetText(headingid::kElevationDisplay, items[38]);
    SetText(headingid::kElevationRounding, items[36]);
}

// Every field in the table needs a registered control, because Text returns an empty string for an
// unknown id and that would wipe the item. Items outside the table keep the values they were
// opened with.
void CHeadingDlg::ReadControls() {
    for (const HeadingField& field : kHeadingFields) data_.items[field.item] = Text(field.ctrlId);
}

// The controls are read first so that the warning judges the elevation as typed, not as loaded. A
// result of 0 means there is nothing to show, and the dialog closes in either case.
void CHeadingDlg::accept() {
    ReadControls();
    if (const int warning = CollarElevationWarning(data_.items[13])) sink_.Show(warning);
    QDialog::accept();
}
