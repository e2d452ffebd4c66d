/*
 * Builds the section program's dialogs for scales and page ranges, pattern options, the data
 * folder and paper defaults, and a small help list. A constructor fills the widgets from the
 * settings it is given, and edits stay in the widgets until the caller reads them through Values,
 * StoreInto or Folder, so a caller that reads only after OK leaves its settings untouched on
 * Cancel. The scale dialog alone holds back an OK: accept passes the fields through
 * CheckScaleLimits and stays open on a refusal. Two dialogs capture the message sink by reference
 * in their button and field handlers, so the sink must outlive them.
 */
#include "kolsek/sekoptiondlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "kolsek/core/sectionsetup.h"
#include "logstore/programfolder.h"
#include "platform/enterfocus.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "platform/typednumber.h"
#include "resources/dialogtexts.h"
#include "resources/plaintexts.h"
#include "resources/sectiontexts.h"
#include "resources/strings.h"

namespace {

QLineEdit* ReadOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QLabel* Label(const char* cp932, QWidget* parent) { return new QLabel(ToQString(cp932), parent); }

}  // namespace

// The read-only span and bottom fields, the connections and the layout all come before the closing
// Show call, because Show ends in RefreshSpans, which writes into those read-only fields.
CSectionScaleDlg::CSectionScaleDlg(const ScaleValues& values, const SectionSystemSettings& system,
                                   PaperMm paper, double maxElevation, double maxBottom,
                                   MessageSink& sink, QWidget* parent)
    : QDialog(parent),
      system_(system),
      paper_(paper),
      maxElevation_(maxElevation),
      maxBottom_(maxBottom),
      sink_(sink) {
    namespace id = sectionscaleid;
    const ScaleDialogTexts& t = kScaleTexts;
    setWindowTitle(ToQString(t.caption));
    // Every value is typed as text: OK refuses one outside its field's
    // limits, or no number, and names the limits.
    for (const int control : {id::kDistanceScale, id::kDepthScale, id::kRulerTop, id::kRulerBottom,
                              id::kRulerStep, id::kFigureTop, id::kDepthPerPage, id::kDepthOverlap,
                              id::kPageStart, id::kDistancePerPage, id::kDistanceOverlap}) {
        edits_[control] = new QLineEdit(this);
        // The object name carries the control id, so a field can be looked up from outside by the
        // number that a refusal also uses.
        edits_[control]->setObjectName(QStringLiteral("edit%1").arg(control));
    }
    distanceSpan_ = ReadOnlyEdit(this);
    // The depth span sits in edits_ under its own id although it is read-only. Values never reads
    // it back.
    edits_[id::kDepthSpan] = ReadOnlyEdit(this);
    bottomElevation_ = ReadOnlyEdit(this);

    auto* scales = new QGroupBox(ToQString(t.scaleGroup), this);
    auto* scaleForm = new QFormLayout(scales);
    scaleForm->addRow(ToQString(t.distanceScale), edits_[id::kDistanceScale]);
    scaleForm->addRow(ToQString(t.depthScale), edits_[id::kDepthScale]);
    auto* paperHeight = ReadOnlyEdit(this);
    // The paper size is fixed while the dialog is open; only the spans beside it follow the typed
    // scales.
    paperHeight->setText(QString::number(paper.height) + QStringLiteral(" mm"));
    auto* paperWidth = ReadOnlyEdit(this);
    paperWidth->setText(QString::number(paper.width) + QStringLiteral(" mm"));
    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(paperHeight);
    heightRow->addWidget(edits_[id::kDepthSpan]);
    scaleForm->addRow(ToQString(t.paperHeight), heightRow);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(paperWidth);
    widthRow->addWidget(distanceSpan_);
    scaleForm->addRow(ToQString(t.paperWidth), widthRow);

    auto* ruler = new QGroupBox(ToQString(t.rulerGroup), this);
    auto* rulerForm = new QFormLayout(ruler);
    rulerForm->addRow(ToQString(t.rulerFrom), edits_[id::kRulerTop]);
    rulerForm->addRow(ToQString(t.rulerTo), edits_[id::kRulerBottom]);
    rulerForm->addRow(ToQString(t.rulerStep), edits_[id::kRulerStep]);

    auto* range = new QGroupBox(ToQString(t.rangeGroup), this);
    auto* rangeForm = new QFormLayout(range);
    rangeForm->addRow(ToQString(t.topElevation), edits_[id::kFigureTop]);
    rangeForm->addRow(ToQString(t.depthPerPage), edits_[id::kDepthPerPage]);
    rangeForm->addRow(ToQString(t.bottomElevation), bottomElevation_);
    rangeForm->addRow(ToQString(t.depthOverlap), edits_[id::kDepthOverlap]);
    rangeForm->addRow(ToQString(t.pageStart), edits_[id::kPageStart]);
    rangeForm->addRow(ToQString(t.distancePerPage), edits_[id::kDistancePerPage]);
    rangeForm->addRow(ToQString(t.distanceOverlap), edits_[id::kDistanceOverlap]);
    for (const char* note : {t.notePages, t.noteBands, t.noteLeftEnd}) {
        QLabel* label = Label(note, this);
        label->setWordWrap(true);
        rangeForm->addRow(label);
    }

    auto* buttons = OkCancelButtons(this);
    // The reset role neither accepts nor rejects, so the dialog stays open and the filled-in
    // standard values can still be edited or cancelled.
    QPushButton* standard = buttons->addButton(ToQString(t.standardButton), QDialogButtonBox::ResetRole);
    standard->setObjectName(QStringLiteral("standard"));
    connect(standard, &QPushButton::clicked, this, [this] { OnStandard(); });

    auto* all = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(scales);
    left->addWidget(ruler);
    top->addLayout(left);
    top->addWidget(range);
    all->addLayout(top);
    all->addWidget(buttons);

    // The scales recompute the spans only when editing ends, by Enter or loss of focus, so
    // half-typed scales do not flicker through the span fields. The top elevation and the depth
    // per page below refresh on every change.
    for (const int control : {id::kDistanceScale, id::kDepthScale}) {
        connect(edits_[control], &QLineEdit::editingFinished, this, [this] { RefreshSpans(); });
    }
    for (const int control : {id::kFigureTop, id::kDepthPerPage}) {
        connect(edits_[control], &QLineEdit::textChanged, this, [this] { RefreshSpans(); });
    }
    InstallEnterMovesFocus(*this, system.EnterKeyMode);
    Show(values);
}

// Writes a full set of values into the fields. Values must be able to read the same texts back, so
// plain numbers are written, without units.
void CSectionScaleDlg::Show(const ScaleValues& v) {
    namespace id = sectionscaleid;
    // The figure top is left out of this table because it is the one value with decimals.
    const std::pair<int, int> whole[] = {{id::kDistanceScale, v.DistanceScale},
                                         {id::kDepthScale, v.DepthScale},
                                         {id::kRulerTop, v.RulerTop},
                                         {id::kRulerBottom, v.RulerBottom},
                                         {id::kRulerStep, v.RulerStep},
                                         {id::kDepthPerPage, v.DepthPerPage},
                                         {id::kDepthOverlap, v.DepthOverlap},
                                         {id::kPageStart, v.PageStartDistance},
                                         {id::kDistancePerPage, v.DistancePerPage},
                                         {id::kDistanceOverlap, v.DistanceOverlap}};
    // Setting the depth per page fires textChanged and so RefreshSpans while later fields still
    // hold their old text, or none on the first call. RefreshSpans therefore has to cope with
    // fields that are not numbers.
    for (const auto& [control, value] : whole) edits_[control]->setText(QString::number(value));
    // Two decimals are kept: 12.346 becomes 12.35, and Values then returns 12.35.
    edits_[id::kFigureTop]->setText(QString::number(v.FigureTopElevation, 'f', 2));
    // Needed for the scales, since setText does not emit editingFinished and the spans would
    // otherwise stay at the previous scales.
    RefreshSpans();
}

// Recomputes the three derived fields from whatever is typed now. It only writes read-only fields,
// which have no connections, so it cannot trigger itself.
void CSectionScaleDlg::RefreshSpans() {
    namespace id = sectionscaleid;
    // What fits the paper at a scale that is no number yet: nothing.
    const auto span = [](int scale, int paperMm, int marginMm) {
        // The marker for no number must not reach the calculation as if it were a scale, and a
        // negative span is shown as 0.
        return scale == kNotANumber ? 0 : std::max(0, SpanPerPage(scale, paperMm, marginMm));
    };
    const ScaleValues v = Values();
    // Distance runs across the paper, so it takes the width and the left margin; depth below takes
    // the height and the top margin.
    distanceSpan_->setText(
        QString::number(span(v.DistanceScale, paper_.width, system_.LeftMarginMm)) +
        QStringLiteral(" m"));
    edits_[id::kDepthSpan]->setText(
        QString::number(span(v.DepthScale, paper_.height, system_.TopMarginMm)) +
        QStringLiteral(" m"));
    // Whole numbers are tested against a marker value, but the elevation needs isnan, because NaN
    // compares unequal even to itself.
    const bool numbers = v.DepthPerPage != kNotANumber && !std::isnan(v.FigureTopElevation);
    // A top of 12.50 with 20 m per page gives -7.5. The field is emptied when either number is
    // unusable.
    bottomElevation_->setText(
        numbers ? QString::number(v.FigureTopElevation - v.DepthPerPage, 'f', 1) : QString());
}

// Reads the fields afresh on each call and checks no limits, so before a successful accept the
// result can hold kNotANumber or a NaN elevation.
ScaleValues CSectionScaleDlg::Values() const {
    namespace id = sectionscaleid;
    ScaleValues v;
    v.DistanceScale = TypedWholeNumber(edits_.at(id::kDistanceScale));
    v.DepthScale = TypedWholeNumber(edits_.at(id::kDepthScale));
    v.RulerTop = TypedWholeNumber(edits_.at(id::kRulerTop));
    v.RulerBottom = TypedWholeNumber(edits_.at(id::kRulerBottom));
    v.RulerStep = TypedWholeNumber(edits_.at(id::kRulerStep));
    v.FigureTopElevation = TypedNumber(edits_.at(id::kFigureTop));
    v.DepthPerPage = TypedWholeNumber(edits_.at(id::kDepthPerPage));
    v.DepthOverlap = TypedWholeNumber(edits_.at(id::kDepthOverlap));
    v.PageStartDistance = TypedWholeNumber(edits_.at(id::kPageStart));
    v.DistancePerPage = TypedWholeNumber(edits_.at(id::kDistancePerPage));
    v.DistanceOverlap = TypedWholeNumber(edits_.at(id::kDistanceOverlap));
    return v;
}

// Starts from the typed values, so whatever StandardScaleValues does not set goes back into its
// field as typed. Nothing is checked here; that waits for OK.
void CSectionScaleDlg::OnStandard() {
    ScaleValues v = Values();
    StandardScaleValues(v, maxElevation_, maxBottom_, system_, paper_);
    Show(v);
}

// Closes the dialog only when no limit is broken. One refusal is reported at a time, so several
// bad fields take several tries.
void CSectionScaleDlg::accept() {
    const RangeRefusal refusal = CheckScaleLimits(Values(), system_, paper_);
    if (refusal.Refused()) {
        sink_.ShowText(
            FormatMessage(refusal.messageId, refusal.low, refusal.high, Program::Kolsek));
        // The refusal's control id must be a key of edits_, as at() throws for an unknown one.
        QLineEdit* edit = edits_.at(refusal.controlId);
        edit->setFocus();
        // Selecting the whole text lets the next key typed replace the refused value.
        edit->selectAll();
        return;
    }
    QDialog::accept();
}

// Shows the dialog modally on a copy of the values. On Cancel the caller's values stay as they
// were and false is returned; on OK they have already passed the limit check in accept.
bool QtScaleDialogRunner::Run(ScaleValues& values) {
    CSectionScaleDlg dialog(values, state_.System, paper_, state_.SectionMaxElevation,
                            state_.SectionMaxBottom, sink_, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

// The help lines are read during construction, so a message from ReadHelpLines comes up before the
// dialog is visible.
CSectionHelpDlg::CSectionHelpDlg(const std::filesystem::path& helpPath, MessageSink& sink,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQString(kSectionHelpTexts.caption));
    list_ = new QComboBox(this);
    list_->setMaxVisibleItems(30);
    for (const std::string& line : ReadHelpLines(helpPath, sink)) list_->addItem(ToQString(line));
    auto* open = new QPushButton(ToQString(kSectionHelpTexts.openButton), this);
    open->setObjectName(QStringLiteral("open"));
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(helpPath.string()));
    // The address is captured by value because the path argument may be gone when the button is
    // clicked.
    connect(open, &QPushButton::clicked, this, [url, &sink] {
        if (!QDesktopServices::openUrl(url)) sink.Show(4032);
    });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ToQString(kTextOkButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* all = new QVBoxLayout(this);
    all->addWidget(list_);
    auto* row = new QHBoxLayout;
    row->addWidget(open);
    row->addStretch();
    row->addWidget(buttons);
    all->addLayout(row);
    resize(640, 120);
}

namespace {

// Fills a layout with radio buttons whose group ids are their indexes, so checkedId can be stored
// directly as the setting. A checked value outside 0 to count - 1, such as -1, leaves all of them
// unchecked.
QButtonGroup* RadioGroup(const char* const* texts, int count, int checked, QLayout* box,
                         QWidget* parent) {
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(ToQString(texts[i]), parent);
        group->addButton(radio, i);
        box->addWidget(radio);
        radio->setChecked(i == checked);
    }
    return group;
}

}  // namespace

// The soil name master is shown for information only and is not written back by StoreInto.
CPatternFileDlg::CPatternFileDlg(const SectionSystemSettings& system, const SectionPaths& paths,
                                 MessageSink& sink, QWidget* parent)
    : QDialog(parent) {
    const SectionOptionTexts& t = kSectionOptionTexts;
    setWindowTitle(ToQString(t.patternCaption));
    auto* sources = new QGroupBox(ToQString(t.sourceGroup), this);
    source_ = RadioGroup(t.sources, 4, system.PatternSource, new QVBoxLayout(sources), this);
    auto* colours = new QGroupBox(ToQString(t.colourGroup), this);
    colour_ = RadioGroup(t.colours, 2, system.PatternMono, new QHBoxLayout(colours), this);
    auto* lines = new QGroupBox(ToQString(t.lineGroup), this);
    auto* lineForm = new QFormLayout(lines);
    lineWidth_ = new QComboBox(this);
    lineWidth_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The setting is an index, not the width: 0 shows 1 and 2 shows 3. An out-of-range 5 is
    // clamped to 2, since an invalid index would leave the box without a selection.
    lineWidth_->setCurrentIndex(std::clamp(system.PatternLineWidthChoice, 0, 2));
    lineForm->addRow(ToQString(t.lineWidth), lineWidth_);
    mixMarks_ = new QCheckBox(ToQString(t.mixMarks), this);
    mixMarks_->setChecked(system.PatternMixMarks != 0);
    lineForm->addRow(mixMarks_);
    auto* master = ReadOnlyEdit(this);
    master->setText(ToQString(system.SoilNameMasterSetting));
    // Looked up once, for both the label and the message at the end of the constructor, so the two
    // always agree.
    const bool found = EditorPatternBitmapsFound(paths);
    auto* mark = new QLabel(found ? ToQString(t.found) : QString(), this);
    mark->setObjectName(QStringLiteral("bitmapsFound"));
    auto* masterRow = new QFormLayout;
    masterRow->addRow(ToQString(t.soilMaster), master);
    masterRow->addRow(mark);
    auto* buttons = OkCancelButtons(this);
    QPushButton* standard = buttons->addButton(ToQString(t.standard), QDialogButtonBox::ResetRole);
    connect(standard, &QPushButton::clicked, this, [this] { OnStandard(); });
    auto* all = new QVBoxLayout(this);
    all->addWidget(sources);
    all->addWidget(colours);
    all->addWidget(lines);
    all->addLayout(masterRow);
    all->addWidget(buttons);
    InstallEnterMovesFocus(*this, system.EnterKeyMode);
    if (!found) sink.Show(4030);
}

// Puts the source, mix marks and line width back to their first choices and leaves the colour
// choice alone. The settings change only through StoreInto.
void CPatternFileDlg::OnStandard() {
    source_->button(0)->setChecked(true);
    mixMarks_->setChecked(false);
    lineWidth_->setCurrentIndex(0);
}

void CPatternFileDlg::StoreInto(SectionSystemSettings& system) const {
    // checkedId is -1 when no button is checked. A stored source of 7, for example, checks none of
    // the four and is written back as 0 unless the user picks one.
    system.PatternSource = std::max(0, source_->checkedId());
    system.PatternMono = std::max(0, colour_->checkedId());
    system.PatternLineWidthChoice = lineWidth_->currentIndex();
    system.PatternMixMarks = mixMarks_->isChecked() ? 1 : 0;
}

// Edits one folder path as text. The dialog does not save it or create the folder; the caller
// fetches it with Folder.
CSectionSetupDlg::CSectionSetupDlg(const std::filesystem::path& folder, int enterKeyMode,
                                   MessageSink& sink, QWidget* parent)
    : QDialog(parent) {
    const SectionOptionTexts& t = kSectionOptionTexts;
    setWindowTitle(ToQString(t.setupCaption));
    folder_ = new QLineEdit(QString::fromStdString(folder.string()), this);
    // Warns about an empty or one-character path when editing ends, but keeps the text and does
    // not block OK.
    connect(folder_, &QLineEdit::editingFinished, this, [this, &sink] {
        if (folder_->text().size() <= 1) sink.Show(4008);
    });
    auto* form = new QFormLayout;
    form->addRow(Label(t.setupPlace, this));
    form->addRow(ToQString(t.folder), folder_);
    auto* buttons = OkCancelButtons(this);
    QPushButton* standard = buttons->addButton(ToQString(t.standard), QDialogButtonBox::ResetRole);
    connect(standard, &QPushButton::clicked, this, [this] { OnStandard(); });
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(buttons);
    InstallEnterMovesFocus(*this, enterKeyMode);
    // The height hint is taken after the layout is installed, so it covers the form and the
    // buttons.
    resize(520, sizeHint().height());
}

// setText does not emit editingFinished, so filling in the default folder does not run the length
// check.
void CSectionSetupDlg::OnStandard() {
    folder_->setText(QString::fromStdString(DefaultInstallFolder(kSectionDataFolder).string()));
}

// Returns the text as typed, in UTF-8 and without trimming, so it can be empty.
std::string CSectionSetupDlg::Folder() const { return folder_->text().toStdString(); }

// Keeps two pairs of choices: the paper now in use for printing, shown greyed while the box is
// off, and the paper to apply at start, shown and editable while it is on.
CSectionPaperDlg::CSectionPaperDlg(const SectionSystemSettings& system, PaperMm printing,
                                   QWidget* parent)
    : QDialog(parent) {
    const SectionOptionTexts& t = kSectionOptionTexts;
    setWindowTitle(ToQString(t.paperCaption));
    apply_ = new QCheckBox(ToQString(t.applyAtStart), this);
    // Set before toggled is connected, because UpdateEnabling uses the two radio groups, which do
    // not exist yet. The call at the end of the constructor does the first update.
    apply_->setChecked(system.ApplyPaperAtStart == 1);
    auto* sizes = new QGroupBox(ToQString(t.sizeGroup), this);
    // Starts with nothing checked, so that the first UpdateEnabling finds no choice to remember
    // and keeps the stored ones.
    size_ = RadioGroup(t.sizes, 2, -1, new QHBoxLayout(sizes), this);
    auto* orientations = new QGroupBox(ToQString(t.orientationGroup), this);
    orientation_ = RadioGroup(t.orientations, 2, -1, new QHBoxLayout(orientations), this);
    // A paper of another size than A3 and A4 checks no size.
    const int longSide = std::max(printing.width, printing.height);
    // The long side identifies the size in either orientation, with 1 mm of tolerance for
    // rounding: 419 by 297 gives 0 (A3), 210 by 296 gives 1 (A4), and 257 by 364 gives -1.
    printingSize_ = std::abs(longSide - 420) <= 1 ? 0 : std::abs(longSide - 297) <= 1 ? 1 : -1;
    // 1 is landscape: 297 by 210 gives 1, while 210 by 297 and a square sheet give 0.
    printingOrientation_ = printing.width > printing.height ? 1 : 0;
    chosenSize_ = system.PaperSize;
    chosenOrientation_ = system.PaperOrientation;
    connect(apply_, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    auto* all = new QVBoxLayout(this);
    all->addWidget(apply_);
    all->addWidget(sizes);
    all->addWidget(orientations);
    all->addWidget(OkCancelButtons(this));
    UpdateEnabling();
}

// Checks the button with the given id in each group and clears the rest; -1 matches no id and so
// empties the group.
void CSectionPaperDlg::ShowChoice(int size, int orientation) {
    for (const auto& [group, checked] : {std::pair{size_, size}, {orientation_, orientation}}) {
        // Exclusive groups cannot be emptied by unchecking their button.
        group->setExclusive(false);
        for (QAbstractButton* radio : group->buttons()) radio->setChecked(group->id(radio) == checked);
        // Exclusivity has to come back, or the user could check both buttons of a group.
        group->setExclusive(true);
    }
}

// Swaps the shown pair when the box is toggled. With A4 stored and A3 printing, ticking shows A4;
// if the user then picks A3 and unticks, A3 is remembered and shown again at the next tick.
void CSectionPaperDlg::UpdateEnabling() {
    const bool on = apply_->isChecked();
    if (on) {
        ShowChoice(chosenSize_, chosenOrientation_);
    } else {
        // The choice must be saved before ShowChoice overwrites the buttons with the printing
        // paper. An empty group keeps the earlier choice.
        if (size_->checkedId() >= 0) chosenSize_ = size_->checkedId();
        if (orientation_->checkedId() >= 0) chosenOrientation_ = orientation_->checkedId();
        ShowChoice(printingSize_, printingOrientation_);
    }
    for (QButtonGroup* group : {size_, orientation_}) {
        for (QAbstractButton* radio : group->buttons()) radio->setEnabled(on);
    }
}

void CSectionPaperDlg::StoreInto(SectionSystemSettings& system) const {
    system.ApplyPaperAtStart = apply_->isChecked() ? 1 : 0;
    // While the box is off the buttons show the printing paper, which must not replace the stored
    // size and orientation, so only the flag is written.
    if (!apply_->isChecked()) return;
    // A group without a checked button leaves its stored setting unchanged, so -1 never gets into
    // the settings.
    if (size_->checkedId() >= 0) system.PaperSize = size_->checkedId();
    if (orientation_->checkedId() >= 0) system.PaperOrientation = orientation_->checkedId();
}
