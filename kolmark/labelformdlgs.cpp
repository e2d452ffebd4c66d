/*
 * Builds the dialogs for the item names of the jar and box labels and for the company name, and a
 * window that lists a help file. The two item-name dialogs keep their widgets in controls_ under
 * control ids: the constructor makes them, Show fills them from a value struct and Values reads
 * them back into one. Their standard button sends standard values through Show, so it changes what
 * is on screen and nothing else. The caller gets the result by asking for Values or CompanyName.
 */
#include "kolmark/labelformdlgs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"
#include "platform/enterfocus.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/labeltexts.h"
#include "resources/menus.h"

namespace {

constexpr int kMsgFileNotFound = 32790;
constexpr int kMsgCannotRun = 4032;

// Jar item-name controls, names 1..8 in order.
constexpr int kJarNameIds[9] = {0, 1017, 1041, 1032, 1033, 1037, 1025, 1035, 1026};
constexpr int kFramePenId = 1039;
constexpr int kRulePenId = 1040;
constexpr int kJarItemWidthId = 1009;
constexpr int kDepthUnitId = 1051;
constexpr int kStandardId = 1038;
constexpr int kBoxDateId = 1043;
// 1041 and 1017 are also jar name ids. They do not clash, because each dialog object has its own
// controls_.
constexpr int kBoxBoringId = 1041;
constexpr int kBoxSurveyId = 1017;
constexpr int kBoxNameWidthId = 1042;
constexpr int kBoxDateWidthId = 1010;
constexpr int kBoxBoringWidthId = 1011;
constexpr int kBoxTotalWidthId = 1008;

QLabel* Label(const char* cp932, QWidget* parent) { return new QLabel(ToQString(cp932), parent); }

QLineEdit* NameEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kItemNameLimit);
    return edit;
}

// An editable combo box with fixed choices; what is typed is the value.
template <size_t N>
QComboBox* ChoiceCombo(const char* const (&choices)[N], int limit, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // Must come before lineEdit() is used, which is null for a combo box that is not editable.
    combo->setEditable(true);
    for (const char* choice : choices) combo->addItem(ToQString(choice));
    combo->lineEdit()->setMaxLength(limit);
    return combo;
}

// The field's range is the exchange limit: a value outside cannot be entered.
QSpinBox* IntBox(int to, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // A QSpinBox stops at 99 by default, so the range must be set before a value is shown.
    // setValue pulls a value outside the range to the nearest end: with a limit of 50, a stored 70
    // would show as 50.
    box->setRange(0, to);
    return box;
}

void SetText(QWidget* widget, const std::string& text) {
    // The casts give null for the wrong type, so one of the two lines acts and another kind of
    // widget is left alone. setEditText also takes words that are not among the choices and does
    // not add them to the list.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(ToQString(text));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setEditText(ToQString(text));
}

std::string Text(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return FromQString(edit->text());
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return FromQString(combo->currentText());
    return std::string();
}

// Value and SetValue need a widget made by IntBox; unlike Text, they have no answer for other
// types.
int Value(const QWidget* widget) { return qobject_cast<const QSpinBox*>(widget)->value(); }
void SetValue(QWidget* widget, int value) { qobject_cast<QSpinBox*>(widget)->setValue(value); }

// OK, Cancel and, when asked, "標準の設定" under the form.
QDialogButtonBox* Buttons(QDialog* dialog, const std::function<void()>& standard) {
    QDialogButtonBox* buttons = OkCancelButtons(dialog);
    // An empty function, as CCompanyNameDlg passes it, leaves the button out.
    if (standard) {
        // The reset role neither accepts nor rejects, so the dialog stays open and the standard
        // values can still be changed or cancelled.
        QPushButton* button = buttons->addButton(ToQString(kItemNameTexts.standard),
                                                 QDialogButtonBox::ResetRole);
        button->setObjectName(QStringLiteral("standard"));
        // Push buttons in a dialog are auto-default by default, and Enter could then press this
        // one and overwrite what was typed.
        button->setAutoDefault(false);
        // The dialog is the context object, so the connection ends with it and the callback cannot
        // run on a deleted dialog.
        QObject::connect(button, &QPushButton::clicked, dialog, standard);
    }
    return buttons;
}

}  // namespace

CJarItemNameDlg::CJarItemNameDlg(const JarItemNameValues& values, int enterKeyMode, QWidget* parent)
    : QDialog(parent) {
    const ItemNameDialogTexts& t = kItemNameTexts;
    setWindowTitle(ToQString(t.jarCaption));
    auto* names = new QFormLayout;
    for (int i = 1; i <= 8; ++i) {
        QWidget* field = nullptr;
        // Names 2 and 5 (ids 1041 and 1037) get a combo box with suggestions, the others a plain
        // edit. All have the same length limit, and Text and SetText handle both kinds, so Show
        // and Values need not tell them apart.
        if (kJarNameIds[i] == 1041) {
            field = ChoiceCombo(t.jarBoringChoices, kItemNameLimit, this);
        } else if (kJarNameIds[i] == 1037) {
            field = ChoiceCombo(t.jarSoilChoices, kItemNameLimit, this);
        } else {
            field = NameEdit(this);
        }
        controls_[kJarNameIds[i]] = field;
        names->addRow(Label(t.jarLabels[i], this), field);
    }
    auto* sizes = new QFormLayout;
    controls_[kFramePenId] = IntBox(kPenWidthMax, this);
    controls_[kRulePenId] = IntBox(kPenWidthMax, this);
    controls_[kJarItemWidthId] = IntBox(kJarItemWidthMax, this);
    controls_[kDepthUnitId] = ChoiceCombo(t.depthUnitChoices, kDepthUnitLimit, this);
    sizes->addRow(Label(t.framePen, this), controls_[kFramePenId]);
    sizes->addRow(Label(t.rulePen, this), controls_[kRulePenId]);
    sizes->addRow(Label(t.itemWidth, this), controls_[kJarItemWidthId]);
    sizes->addRow(Label(t.depthUnit, this), controls_[kDepthUnitId]);
    sizes->addRow(Label(t.depthUnitNote, this));

    auto* columns = new QHBoxLayout;
    columns->addLayout(names);
    columns->addLayout(sizes);
    // Setting this layout on the dialog also places the widgets of the layouts added to it. The
    // widgets belong to the dialog as their parent, so controls_ holds plain pointers and deletes
    // nothing.
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addWidget(Buttons(this, [this] { OnStandard(); }));
    // Show looks the controls up by id, so it has to wait until they are all in controls_.
    Show(values);
    InstallEnterMovesFocus(*this, enterKeyMode);
}

void CJarItemNameDlg::Show(const JarItemNameValues& values) {
    for (int i = 1; i <= 8; ++i) SetText(controls_[kJarNameIds[i]], values.names[i]);
    SetValue(controls_[kFramePenId], values.framePen);
    SetValue(controls_[kRulePenId], values.rulePen);
    SetValue(controls_[kJarItemWidthId], values.itemWidth);
    SetText(controls_[kDepthUnitId], values.depthUnit);
}

// Reads the widgets as they stand now, including text that is not among a combo box's choices. The
// method is const and therefore uses at(), which cannot add an entry for a missing id.
JarItemNameValues CJarItemNameDlg::Values() const {
    JarItemNameValues values;
    for (int i = 1; i <= 8; ++i) values.names[i] = Text(controls_.at(kJarNameIds[i]));
    values.framePen = Value(controls_.at(kFramePenId));
    values.rulePen = Value(controls_.at(kRulePenId));
    values.itemWidth = Value(controls_.at(kJarItemWidthId));
    values.depthUnit = Text(controls_.at(kDepthUnitId));
    return values;
}

// The values on screen are passed in, so JarItemNameStandard can carry some of them over into its
// result. Changes not yet confirmed with OK are part of what it receives.
void CJarItemNameDlg::OnStandard() { Show(JarItemNameStandard(Values())); }

CBoxItemNameDlg::CBoxItemNameDlg(const BoxItemNameValues& values, int sheetWidth,
                                 int enterKeyMode, QWidget* parent)
    : QDialog(parent) {
    const ItemNameDialogTexts& t = kItemNameTexts;
    setWindowTitle(ToQString(t.boxCaption));
    // Qt's tab order follows the order of creation, so the controls are made in the order of the
    // rows below. Moving a line here changes the way Tab goes through the form.
    controls_[kBoxDateId] = NameEdit(this);
    controls_[kBoxBoringId] = ChoiceCombo(t.boxBoringChoices, kItemNameLimit, this);
    controls_[kBoxSurveyId] = NameEdit(this);
    controls_[kFramePenId] = IntBox(kPenWidthMax, this);
    controls_[kRulePenId] = IntBox(kPenWidthMax, this);
    controls_[kBoxNameWidthId] = IntBox(kBoxWidthMax, this);
    controls_[kBoxDateWidthId] = IntBox(kBoxWidthMax, this);
    controls_[kBoxBoringWidthId] = IntBox(kBoxWidthMax, this);
    // Shows the sheet width that was handed in, not a sum of the three width boxes, so it stays
    // the same while they are changed. It is there for comparison: it cannot be edited, and Show
    // and Values leave it out.
    auto* total = new QLineEdit(QString::number(sheetWidth), this);
    total->setReadOnly(true);
    controls_[kBoxTotalWidthId] = total;

    auto* names = new QFormLayout;
    names->addRow(Label(t.boxDate, this), controls_[kBoxDateId]);
    names->addRow(Label(t.boxBoring, this), controls_[kBoxBoringId]);
    names->addRow(Label(t.boxSurvey, this), controls_[kBoxSurveyId]);
    names->addRow(Label(t.framePen, this), controls_[kFramePenId]);
    names->addRow(Label(t.rulePen, this), controls_[kRulePenId]);
    auto* widths = new QFormLayout;
    widths->addRow(Label(t.itemWidth, this));
    widths->addRow(Label(t.boxSurveyWidth, this), controls_[kBoxNameWidthId]);
    widths->addRow(Label(t.boxDateWidth, this), controls_[kBoxDateWidthId]);
    widths->addRow(Label(t.boxBoringWidth, this), controls_[kBoxBoringWidthId]);
    widths->addRow(Label(t.boxTotalWidth, this), total);

    auto* columns = new QHBoxLayout;
    columns->addLayout(names);
    columns->addLayout(widths);
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addWidget(Buttons(this, [this] { OnStandard(); }));
    Show(values);
    InstallEnterMovesFocus(*this, enterKeyMode);
}

// Fills the eight controls that Values reads back. A new member of the struct needs a line in both
// methods, or it would be lost when the dialog returns its values.
void CBoxItemNameDlg::Show(const BoxItemNameValues& values) {
    SetText(controls_[kBoxDateId], values.dateLabel);
    SetText(controls_[kBoxBoringId], values.boringLabel);
    SetText(controls_[kBoxSurveyId], values.surveyLabel);
    SetValue(controls_[kFramePenId], values.framePen);
    SetValue(controls_[kRulePenId], values.rulePen);
    SetValue(controls_[kBoxNameWidthId], values.nameWidth);
    SetValue(controls_[kBoxDateWidthId], values.dateWidth);
    SetValue(controls_[kBoxBoringWidthId], values.boringWidth);
}

BoxItemNameValues CBoxItemNameDlg::Values() const {
    BoxItemNameValues values;
    values.dateLabel = Text(controls_.at(kBoxDateId));
    values.boringLabel = Text(controls_.at(kBoxBoringId));
    values.surveyLabel = Text(controls_.at(kBoxSurveyId));
    values.framePen = Value(controls_.at(kFramePenId));
    values.rulePen = Value(controls_.at(kRulePenId));
    values.nameWidth = Value(controls_.at(kBoxNameWidthId));
    values.dateWidth = Value(controls_.at(kBoxDateWidthId));
    values.boringWidth = Value(controls_.at(kBoxBoringWidthId));
    return values;
}

// Unlike the jar dialog, this takes nothing from the screen: the names, pens and widths are all
// replaced.
void CBoxItemNameDlg::OnStandard() { Show(BoxItemNameStandard()); }

// The name goes into the edit as it is built, so there is no Show here. No length limit is set
// either, which leaves QLineEdit's own of 32767 characters.
CCompanyNameDlg::CCompanyNameDlg(const std::string& companyName, int enterKeyMode, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(ToQString(companyName), this)) {
    const CompanyNameDialogTexts& t = kCompanyNameTexts;
    setWindowTitle(ToQString(t.caption));
    name_->setMinimumWidth(360);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label(t.label, this));
    all->addWidget(name_);
    all->addWidget(Label(t.note, this));
    // nullptr becomes an empty function, so this dialog has just OK and Cancel.
    all->addWidget(Buttons(this, nullptr));
    InstallEnterMovesFocus(*this, enterKeyMode);
}

std::string CCompanyNameDlg::CompanyName() const { return FromQString(name_->text()); }

// A caller may pass its own opener, for instance to catch the call without starting a program; an
// empty one is replaced by the desktop's.
CLabelHelpDlg::CLabelHelpDlg(const std::filesystem::path& helpFile, MessageSink& sink,
                             QWidget* parent, UrlOpener opener)
    : QDialog(parent),
      helpFile_(helpFile),
      sink_(sink),
      opener_(opener ? std::move(opener)
                     : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })),
      path_(new QLineEdit(this)),
      lines_(new QComboBox(this)) {
    setWindowTitle(ToQString(HelpDialogTitle()));
    path_->setReadOnly(true);
    // fromStdString reads the path as UTF-8, while the file's lines below go through ToQString
    // like the program's own texts.
    path_->setText(QString::fromStdString(helpFile_.string()));
    lines_->setMaxVisibleItems(30);
    lines_->setMinimumWidth(560);
    std::vector<std::string> lines;
    // If the file cannot be read, the message comes from within the constructor, before the window
    // is shown. The window is still built, with its path and an empty line list.
    if (ReadTextLines(helpFile_, lines)) {
        for (const std::string& line : lines) lines_->addItem(ToQString(line));
    } else {
        sink_.Show(kMsgFileNotFound, PathText(helpFile_));
    }
    auto* open = new QPushButton(ToQString(HelpOpenButtonText()), this);
    open->setObjectName(QStringLiteral("open1034"));
    // Keeps Enter from opening the file when the window is meant to be closed.
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, [this] { OnOpenHelpFile(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* all = new QVBoxLayout(this);
    all->addWidget(path_);
    all->addWidget(lines_);
    auto* row = new QHBoxLayout;
    row->addWidget(open);
    row->addStretch();
    row->addWidget(buttons);
    all->addLayout(row);
}

void CLabelHelpDlg::OnOpenHelpFile() {
    // A file URL, never a command line: no part of the path can become a command.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(helpFile_.string()));
    // With the desktop's opener, true says that the request was handed on, not that the file was
    // displayed, so the message covers failures to hand it on.
    if (!opener_(url)) sink_.Show(kMsgCannotRun);
}
