/*
 * Shows a title layout in widgets and reads it back into the dialog's own copy, layout_, which the
 * caller takes after OK. Offsets, alignments and the underline mode pass straight between the two
 * through ShowLayout and ReadControls. Band heights take another path: the layout stores
 * positions, so the constructor derives the heights from them and ApplyHeights turns the edited
 * heights back. Both ways of using the result, OK and saving the defaults, first call ReadControls
 * and then ApplyHeights; until then an edited height exists only in its widget.
 */
#include "kolv/layout/titlelayoutdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "platform/enterfocus.h"
#include "platform/leavingwidget.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"
#include "resources/savemessages.h"

namespace {

constexpr int kMessageBadValue = 903;
constexpr int kMessageSaveAsDefaults = 1204;
constexpr int kMessageNotSaved = 4005;

// N is deduced from the array, so lists of different lengths share this code. The box is editable
// because a log may hold an alignment text that is not a preset, and NoInsert keeps typed text
// from being added to the list.
template <size_t N>
QComboBox* MakeAlignmentCombo(QWidget* parent, const char* const (&presets)[N]) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* preset : presets) combo->addItem(ToQString(preset));
    return combo;
}

// Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
// of these instead of OK.
QPushButton* SideButton(const char* text, QWidget* parent) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CTitleLayoutDlg::CTitleLayoutDlg(const TitleLayout& layout, std::filesystem::path formDefaultsPath,
                                 int enterKeyMode, MessageSink& sink, QWidget* parent)
    : QDialog(parent), layout_(layout), formDefaultsPath_(std::move(formDefaultsPath)), sink_(sink) {
    const TitleLayoutTexts& t = kTitleLayoutTexts;
    setObjectName(QStringLiteral("CTitleLayoutDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* formatBox = new QGroupBox(ToQString(t.formatGroup), this);
    auto* format = new QGridLayout(formatBox);
    // All four edits start as children of the format box, but the fourth, the fixed underline
    // width, is placed in the underline box below, and Qt gives it that parent when its row joins
    // the layout there.
    for (auto& edit : offsets_) edit = new QLineEdit(formatBox);
    alignments_[0] = MakeAlignmentCombo(formatBox, kTitleUpperAlignments);
    alignments_[1] = MakeAlignmentCombo(formatBox, kTitleUpperAlignments);
    alignments_[2] = MakeAlignmentCombo(formatBox, kTitleFrameAlignments);
    alignments_[3] = MakeAlignmentCombo(formatBox, kTitleFrameAlignments);
    alignments_[4] = MakeAlignmentCombo(formatBox, kTitleFrameBAlignments);
    format->addWidget(new QLabel(ToQString(t.fromFrameLeft), formatBox), 0, 1);
    format->addWidget(new QLabel(ToQString(t.nameAlignment), formatBox), 0, 2);
    const char* rowLabels[] = {t.itemNameOffset, t.blankOffset, t.dataOffset};
    for (int i = 0; i < 3; ++i) {
        format->addWidget(new QLabel(ToQString(rowLabels[i]), formatBox), i + 1, 0);
        format->addWidget(offsets_[i], i + 1, 1);
    }
    // The two upper combos stand beside the item name row (1) and the data row (3). The blank
    // offset in row 2 has no alignment, so combo index and row number do not run in step.
    format->addWidget(alignments_[0], 1, 2);
    format->addWidget(alignments_[1], 3, 2);
    const char* frameLabels[] = {t.frameNamesA, t.frameData, t.frameNamesB};
    // Frame rows start at grid row 4, under the heading and the three offset rows. Combos 2 to 4
    // belong to them and span both value columns.
    for (int i = 0; i < 3; ++i) {
        format->addWidget(new QLabel(ToQString(frameLabels[i]), formatBox), 4 + i, 0);
        format->addWidget(alignments_[2 + i], 4 + i, 1, 1, 2);
    }

    auto* underlineBox = new QGroupBox(ToQString(t.underlineGroup), this);
    underline_ = new QButtonGroup(underlineBox);
    auto* underlineLayout = new QVBoxLayout(underlineBox);
    // The mode number doubles as the button's id in the group. ShowLayout and ReadControls rely on
    // this to translate between the stored mode and the checked radio.
    for (int mode = 0; mode < 5; ++mode) {
        auto* radio = new QRadioButton(ToQString(t.underlineModes[mode]), underlineBox);
        underline_->addButton(radio, mode);
        underlineLayout->addWidget(radio);
    }
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(ToQString(t.fixedWidth), underlineBox));
    widthRow->addWidget(offsets_[3]);
    underlineLayout->addLayout(widthRow);

    auto* bandsBox = new QGroupBox(ToQString(t.bandsGroup), this);
    auto* bands = new QGridLayout(bandsBox);
    for (int band = 0; band < 5; ++band) {
        auto* edit = new LeavingEdit(bandsBox);
        // The band is captured by value because the callback runs long after the loop has ended.
        edit->onLeave = [this, band] { CheckHeight(band); };
        heights_[band] = edit;
        bands->addWidget(new QLabel(ToQString(t.bandNames[band]), bandsBox), band, 0);
        bands->addWidget(edit, band, 1);
    }

    auto* examples = new QHBoxLayout;
    const std::pair<const char*, std::function<void()>> actions[] = {
        {t.formatExample1, [this] { OnFormatExample(1); }},
        {t.formatExample2, [this] { OnFormatExample(2); }},
        {t.layoutExample1, [this] { OnLayoutExample(1); }},
        {t.layoutExample2, [this] { OnLayoutExample(2); }},
        {t.optionButton, [this] { SaveFormDefaults(); }},
    };
    // None of these buttons closes the dialog; they change the widgets, or save what the widgets
    // hold.
    for (const auto& [text, action] : actions) {
        QPushButton* button = SideButton(text, this);
        connect(button, &QPushButton::clicked, this, action);
        examples->addWidget(button);
    }

    auto* buttons = OkCancelButtons(this);

    auto* top = new QHBoxLayout;
    top->addWidget(formatBox);
    top->addWidget(underlineBox);
    top->addWidget(bandsBox);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(top);
    layoutBox->addLayout(examples);
    layoutBox->addWidget(buttons);

    // ShowLayout does not fill the heights, so they are set here once. A later ShowLayout, after a
    // format example, therefore leaves typed heights alone.
    ShowLayout();
    BandPositions positions{};
    for (int i = 0; i < 5; ++i) positions[i] = AtoF(layout_.positions[i]);
    const BandHeights heights = HeightsFromPositions(positions);
    for (int band = 0; band < 5; ++band)
        heights_[band]->setText(ToQString(FormatFixed(heights[band], 1)));
    InstallEnterMovesFocus(*this, enterKeyMode);
}

void CTitleLayoutDlg::ShowLayout() {
    offsets_[0]->setText(ToQString(layout_.nameOffset));
    offsets_[1]->setText(ToQString(layout_.blankOffset));
    offsets_[2]->setText(ToQString(layout_.dataOffset));
    offsets_[3]->setText(ToQString(layout_.underlineWidth));
    for (int i = 0; i < 5; ++i) alignments_[i]->setEditText(ToQString(layout_.alignments[i]));
    // A stored mode outside 0..4 has no button, so no radio is checked.
    if (QAbstractButton* radio = underline_->button(layout_.underlineMode)) radio->setChecked(true);
}

// Leaves layout_.positions as they were; only ApplyHeights changes them.
void CTitleLayoutDlg::ReadControls() {
    layout_.nameOffset = FromQString(offsets_[0]->text());
    layout_.blankOffset = FromQString(offsets_[1]->text());
    layout_.dataOffset = FromQString(offsets_[2]->text());
    layout_.underlineWidth = FromQString(offsets_[3]->text());
    for (int i = 0; i < 5; ++i) layout_.alignments[i] = FromQString(alignments_[i]->currentText());
    // With no radio checked the id is -1, and the stored mode is kept. A log with mode 7 thus
    // keeps 7 unless the user picks a mode.
    layout_.underlineMode = underline_->checkedId() < 0 ? layout_.underlineMode : underline_->checkedId();
}

void CTitleLayoutDlg::ApplyHeights() {
    BandHeights heights{};
    for (int band = 0; band < 5; ++band) heights[band] = AtoF(FromQString(heights_[band]->text()));
    const BandPositions positions = PositionsFromHeights(heights);
    // Positions are stored as text with one decimal, so finer digits are rounded away here. The
    // warning below looks at the heights as typed and cannot stop the caller.
    for (int i = 0; i < 5; ++i) layout_.positions[i] = FormatFixed(positions[i], 1);
    WarnThinBands(heights, sink_);
}

void CTitleLayoutDlg::CheckHeight(int band) {
    if (HeightInRange(band, AtoF(FromQString(heights_[band]->text())))) return;
    sink_.Show(kMessageBadValue);
    // The reference heights are kept as text and go into the edit unformatted.
    heights_[band]->setText(ToQString(kReferenceHeights[band]));
}

void CTitleLayoutDlg::OnFormatExample(int example) {
    // The typed values are read first: ShowLayout rewrites all these widgets from layout_, and
    // edits to anything the example does not set would otherwise be lost.
    ReadControls();
    example == 2 ? ApplyFormatExample2(layout_) : ApplyFormatExample1(layout_);
    ShowLayout();
}

void CTitleLayoutDlg::OnLayoutExample(int example) {
    // Any number other than 2 selects the reference heights, the same values CheckHeight falls
    // back on. Only the edits change; the positions follow at the next ApplyHeights.
    const auto& heights = example == 2 ? kExample2Heights : kReferenceHeights;
    for (int band = 0; band < 5; ++band) heights_[band]->setText(ToQString(heights[band]));
}

void CTitleLayoutDlg::SaveFormDefaults() {
    // layout_ is updated before the question, so a warning about thin bands appears first, and
    // answering No leaves layout_ updated but writes no file.
    ReadControls();
    ApplyHeights();
    if (sink_.Show(kMessageSaveAsDefaults, kTitleLayoutTexts.defaultsWhat, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;
    if (!WriteFileAndTell(formDefaultsPath_, FormDefaultsText(layout_), sink_))
        sink_.Show(kMessageNotSaved);
}

void CTitleLayoutDlg::accept() {
    // layout_ must be complete before QDialog::accept ends the modal loop, because the caller
    // reads Layout() as soon as exec returns. A thin-band warning does not keep the dialog open.
    ReadControls();
    ApplyHeights();
    QDialog::accept();
}
