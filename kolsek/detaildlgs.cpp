/*
 * Builds the detail window of a boring from a form object that holds the values and a binding that
 * ties numeric control ids to widgets. The constructor creates the controls for its kind, then
 * installs the event filter, opens the form on the caller's values and pushes them to the widgets.
 * A click on a radio or an example button goes through Run: the widgets are pulled into the form,
 * the form reacts, and its state is pushed back. OK makes the same round trip with nothing in
 * between, so the values handed out afterwards hold the last typed text.
 */
#include "kolsek/detaildlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/enterfocus.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/sketchtexts.h"

using namespace detailid;

namespace {

QLabel* Label(const char* text, QWidget* parent) { return new QLabel(ToQString(text), parent); }

// The log caption is the default branch, so a new kind without its own case would get it too.
const char* CaptionOf(DetailKind kind) {
    switch (kind) {
        case DetailKind::Swedish: return kDetailTexts.swedishCaption;
        case DetailKind::Cone: return kDetailTexts.coneCaption;
        default: return kDetailTexts.logCaption;
    }
}

}  // namespace

// form_ gets the kind before the body runs, because the group builders below ask form_.Kind()
// which controls to create.
CBoringDetailDlg::CBoringDetailDlg(DetailKind kind, const BoringDetailValues& values,
                                   const SectionSystemSettings& system, int enterKeyMode,
                                   QWidget* parent)
    : QDialog(parent), form_(kind, system) {
    const DetailDialogTexts& t = kDetailTexts;
    setObjectName(QStringLiteral("CBoringDetailDlg"));
    setWindowTitle(ToQString(CaptionOf(kind)));

    auto* positions = new QHBoxLayout;
    positions->addWidget(PositionGroup(t.flagGroup, kFlagRadios, 8, nullptr));
    if (kind == DetailKind::Log) {
        // Nine ids for eight shared position names: the ninth radio takes the "not printed" text.
        // The flag group above has no such choice and passes nullptr.
        positions->addWidget(PositionGroup(t.sampleGroup, kSampleRadios, 9, t.notPrinted));
        positions->addWidget(PositionGroup(t.insituGroup, kInsituRadios, 9, t.notPrinted));
        QButtonGroup* inside = nullptr;
        // The button group is handed out so that two more radios can join it: four shared
        // positions plus the two inside-graph choices make six radios, of which one can be
        // checked.
        auto* water = PositionGroup(t.waterGroup, kWaterRadios, 4, nullptr, &inside);
        // The cast relies on PositionGroup giving its box a QVBoxLayout; a change of layout there
        // must be made here as well.
        auto* waterLayout = static_cast<QVBoxLayout*>(water->layout());
        waterLayout->addWidget(Radio(kWaterRadios[4], t.insideGraphs[0], inside));
        waterLayout->addWidget(Radio(kWaterRadios[5], t.insideGraphs[1], inside));
        auto* mark = new QGridLayout;
        mark->addWidget(Label(t.waterDistance, water), 0, 0);
        mark->addWidget(Edit(kWaterDistance), 0, 1);
        mark->addWidget(Label(t.waterWidth, water), 1, 0);
        mark->addWidget(Edit(kWaterWidth), 1, 1);
        waterLayout->addLayout(mark);
        positions->addWidget(water);
    } else {
        // Only the pattern column and graph 1 carry a flag in these borings.
        for (const int id : {kFlagRadios[2], kFlagRadios[3], kFlagRadios[6], kFlagRadios[7]}) {
            // These radios are still created and bound; they are only marked as hidden in the
            // form, and the push at the end of the constructor hands that mark to the binding.
            form_.Form().hidden[id] = true;
        }
    }

    auto* graphs = new QHBoxLayout;
    graphs->addWidget(GraphGroup(1));
    if (kind == DetailKind::Log) graphs->addWidget(GraphGroup(2));
    if (kind == DetailKind::Swedish) graphs->addWidget(SwedishOptions());
    if (kind == DetailKind::Cone) graphs->addWidget(ConeOptions());

    auto* items = Edit(kItems, 400);
    items->setReadOnly(true);
    auto* itemsRow = new QHBoxLayout;
    itemsRow->addWidget(Label(t.items, this));
    itemsRow->addWidget(items, 1);

    auto* buttons = new QHBoxLayout;
    if (kind == DetailKind::Log) {
        buttons->addWidget(Button(kExample, t.logExamples[0]));
        buttons->addWidget(Button(kExample2, t.logExamples[1]));
    } else {
        buttons->addWidget(Button(kExample, t.example));
    }
    if (kind == DetailKind::Swedish) {
        const int ids[3] = {kSwedishExample1, kSwedishExample2, kSwedishExample3};
        for (int i = 0; i < 3; ++i) buttons->addWidget(Button(ids[i], t.swedishExamples[i]));
    }
    if (kind == DetailKind::Cone) buttons->addWidget(Button(kConeExample, t.coneExample));
    buttons->addStretch();
    auto* ok = new QPushButton(ToQString(kTextOkButton), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ToQString(kTextCancelButton), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The empty operation still pulls the widgets. Without it, text typed since the last click
        // would be missing from the values the caller takes after accept().
        Run([] {});
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* all = new QVBoxLayout(this);
    all->addWidget(FrameGroup());
    all->addLayout(positions);
    all->addLayout(graphs);
    all->addLayout(itemsRow);
    all->addLayout(buttons);

    // findChildren lists the widgets that exist now, nested ones included, so this has to follow
    // the building of all groups. A control created later would not report its focus changes.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    InstallEnterMovesFocus(*this, enterKeyMode);
    // Opened and pushed last: the push can only fill widgets that are already bound.
    form_.Open(values);
    binding_.Push(form_.Form());
}

// Brackets a form operation between pull and push. Without the pull the operation would work on
// old values, and the push would then write those over what the user has just typed.
void CBoringDetailDlg::Run(const std::function<void()>& operation) {
    binding_.Pull(form_.Form());
    operation();
    binding_.Push(form_.Form());
}

// The edit starts as a child of the dialog; Qt moves it into the group box whose layout takes it.
// `width` is a minimum in pixels, so the layout may stretch it.
QLineEdit* CBoringDetailDlg::Edit(int id, int width) {
    auto* edit = new QLineEdit(this);
    edit->setMinimumWidth(width);
    binding_.Bind(id, edit);
    return edit;
}

QComboBox* CBoringDetailDlg::Combo(int id) {
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    // Typed text stays in the edit field and is not added to the list when Enter is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    binding_.Bind(id, combo);
    return combo;
}

// Has no click handler, unlike a radio: a changed check mark reaches the form with the next Run,
// at the latest the one of OK.
QCheckBox* CBoringDetailDlg::Check(int id, const char* text) {
    auto* check = new QCheckBox(ToQString(text), this);
    binding_.Bind(id, check);
    return check;
}

QRadioButton* CBoringDetailDlg::Radio(int id, const char* text, QButtonGroup* group) {
    auto* radio = new QRadioButton(ToQString(text), this);
    // The control id doubles as the id within the group, so the group's checked id names the
    // chosen control directly. `group` must not be null.
    group->addButton(radio, id);
    binding_.BindRadio(id, radio, group);
    // Qt emits clicked when the user presses the radio but not when code calls setChecked, so
    // showing the form's state that way does not start another Run.
    connect(radio, &QAbstractButton::clicked, this, [this, id] { Run([this, id] { form_.OnClicked(id); }); });
    return radio;
}

QPushButton* CBoringDetailDlg::Button(int id, const char* text) {
    auto* button = new QPushButton(ToQString(text), this);
    // An auto-default button would become the dialog's default as soon as it has the focus, and
    // Enter would then press it instead of OK.
    button->setAutoDefault(false);
    binding_.Bind(id, button);
    connect(button, &QAbstractButton::clicked, this, [this, id] { Run([this, id] { form_.OnClicked(id); }); });
    return button;
}

QWidget* CBoringDetailDlg::FrameGroup() {
    const DetailDialogTexts& t = kDetailTexts;
    auto* box = new QGroupBox(ToQString(t.frameGroup), this);
    auto* layout = new QGridLayout(box);
    for (int i = 0; i < 4; ++i) layout->addWidget(Edit(kFrames[i], 70), 0, i);
    auto* group = new QButtonGroup(box);
    const bool log = form_.Kind() == DetailKind::Log;
    // Advances only for a radio that is really created, so the skipped ones leave no gap in the
    // row.
    int column = 0;
    for (int i = 0; i < 5; ++i) {
        // The Swedish and cone borings have no rock class and no second graph.
        if (!log && (kFrameRadios[i] == kFrameRockClass || kFrameRadios[i] == kFrameGraph2)) continue;
        layout->addWidget(Radio(kFrameRadios[i], t.frameRadios[i], group), 1, column++);
    }
    return box;
}

// Makes `count` radios in one exclusive group. With `last` given, the final id takes that text:
// count 9 gives shared names for ids[0] to ids[7] and `last` for ids[8]. Without it, count 4 gives
// the first four shared names. The group handed out through `groupOut` belongs to the box and must
// not be deleted by the caller.
QWidget* CBoringDetailDlg::PositionGroup(const char* title, const int* ids, int count,
                                         const char* last, QButtonGroup** groupOut) {
    auto* box = new QGroupBox(ToQString(title), this);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    if (groupOut) *groupOut = group;
    const int named = last ? count - 1 : count;
    for (int i = 0; i < named && i < 8; ++i) layout->addWidget(Radio(ids[i], kDetailTexts.positions[i], group));
    if (last) layout->addWidget(Radio(ids[count - 1], last, group));
    return box;
}

// `graph` must be 1 or 2: it indexes the titles as graph - 1, and any value but 1 selects the
// second graph's ids.
QWidget* CBoringDetailDlg::GraphGroup(int graph) {
    const DetailDialogTexts& t = kDetailTexts;
    const bool first = graph == 1;
    auto* box = new QGroupBox(ToQString(t.graphs[graph - 1]), this);
    auto* layout = new QGridLayout(box);
    const int* curves = first ? kCurves1 : kCurves2;
    // The position in the array counts, not the size of the id: maxima[i] belongs to curves[i], so
    // the first curve's maximum is 1053 and the second's 1050.
    const int maxima1[4] = {1053, 1050, 1051, 1052};
    const int maxima2[4] = {1077, 1078, 1079, 1080};
    const int* maxima = first ? maxima1 : maxima2;
    // The soundings never draw their graph reversed.
    if (form_.Kind() == DetailKind::Log) {
        layout->addWidget(Check(first ? kReversed1 : kReversed2, t.reversed), 0, 0, 1, 2);
    }
    layout->addWidget(Label(t.curves, box), 1, 0);
    layout->addWidget(Label(t.maxima, box), 2, 0);
    for (int i = 0; i < 4; ++i) {
        // Curve i and its maximum share column i + 1, as column 0 holds the labels.
        layout->addWidget(Edit(curves[i], 60), 1, i + 1);
        layout->addWidget(Edit(maxima[i]), 2, i + 1);
    }
    // Next free grid row. A log puts its radios in row 3, the grid lines in row 4 and the scales
    // in rows 5 and 6; a cone has nothing extra, so its grid lines take row 3 and its scales rows
    // 4 and 5.
    int row = 3;
    if (form_.Kind() == DetailKind::Swedish && first) {
        // The second curve's maximum chosen from the sounding's usual ranges.
        layout->addWidget(Combo(kCurve2Max), row++, 2);
    }
    if (form_.Kind() == DetailKind::Log) {
        auto* radios = new QHBoxLayout;
        auto* group = new QButtonGroup(box);
        const int* ids = first ? kCurveRadios1 : kCurveRadios2;
        for (int i = 0; i < 6; ++i) radios->addWidget(Radio(ids[i], t.curveRadios[i], group));
        layout->addLayout(radios, row++, 0, 1, 5);
    }
    layout->addWidget(Label(t.gridLines, box), row, 0);
    layout->addWidget(Edit(first ? 1059 : 1088), row, 1);
    layout->addWidget(Label(t.gridNote, box), row++, 2, 1, 3);
    // Each line holds the id of its combo, then those of the three edits that stand before the
    // from, to and step labels.
    const int lines1[2][4] = {{kTitle1, 1054, 1055, 1056}, {kTitle2, 1060, 1061, 1068}};
    const int lines2[2][4] = {{kTitle3, 1083, 1084, 1085}, {kTitle4, 1089, 1090, 1091}};
    for (int line = 0; line < 2; ++line) {
        const int* ids = first ? lines1[line] : lines2[line];
        layout->addWidget(Label(t.scaleLines[line], box), row, 0);
        layout->addWidget(Combo(ids[0]), row, 1);
        auto* range = new QHBoxLayout;
        range->addWidget(Edit(ids[1]));
        range->addWidget(Label(t.from, box));
        range->addWidget(Edit(ids[2]));
        range->addWidget(Label(t.to, box));
        range->addWidget(Edit(ids[3]));
        range->addWidget(Label(t.step, box));
        layout->addLayout(range, row++, 2, 1, 3);
    }
    return box;
}

QWidget* CBoringDetailDlg::SwedishOptions() {
    const DetailDialogTexts& t = kDetailTexts;
    auto* box = new QGroupBox(ToQString(t.sectionWide), this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(Label(t.overMax, box));
    auto* overMax = Combo(kOverMax);
    // Combo makes an editable box; here only an entry of the list may be chosen.
    overMax->setEditable(false);
    layout->addWidget(overMax);
    layout->addWidget(Label(t.invalidGroup, box));
    auto* invalid = new QButtonGroup(box);
    layout->addWidget(Radio(kUseNextValid, t.useNextValid, invalid));
    layout->addWidget(Radio(kSkipInvalid, t.skip, invalid));
    layout->addWidget(Label(t.plotGroup, box));
    // A second group in the same box: without separate groups, radios under one parent exclude
    // each other, and choosing a plot position would clear the choice for invalid values.
    auto* plot = new QButtonGroup(box);
    layout->addWidget(Radio(kAtDepth, t.atDepth, plot));
    layout->addWidget(Radio(kMidway, t.midway, plot));
    return box;
}

QWidget* CBoringDetailDlg::ConeOptions() {
    const DetailDialogTexts& t = kDetailTexts;
    auto* box = new QGroupBox(ToQString(t.coneGroup), this);
    auto* layout = new QVBoxLayout(box);
    // Uses the id that reverses graph 2 in a log. The two never meet, since a cone dialog has no
    // second graph group.
    layout->addWidget(Check(kReversed2, t.coneShift));
    auto* note = Label(t.coneNote, box);
    note->setWordWrap(true);
    layout->addWidget(note);
    return box;
}

// Passes focus changes on to the form and then hands the event to QDialog's own filter. An id of 0
// stands for a widget that is not bound, such as a label, so 0 cannot serve as a control id.
bool CBoringDetailDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (const int id = binding_.IdOf(watched)) form_.OnSetFocus(id);
    } else if (event->type() == QEvent::FocusOut) {
        int id = binding_.IdOf(watched);
        // The line edit inside an editable combo box reports for the combo.
        if (id == 0 && watched->parent()) id = binding_.IdOf(watched->parent());
        // Only this combo acts on losing the focus. It needs Run, so that the form sees the text
        // just entered and its answer is shown; other fields wait for the next Run.
        if (id == kCurve2Max) Run([this, id] { form_.OnKillFocus(id); });
    }
    return QDialog::eventFilter(watched, event);
}

// `values` is written only after the dialog was accepted, so Cancel, Esc or closing the window
// leaves the caller's values as they were.
bool RunBoringDetailDialog(DetailKind kind, BoringDetailValues& values,
                           const SectionSystemSettings& system, int enterKeyMode, QWidget* parent) {
    CBoringDetailDlg dialog(kind, values, system, enterKeyMode, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}
