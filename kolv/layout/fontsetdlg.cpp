/*
 * Edits a working copy of the font slots held by the base dialog and writes it back to the
 * caller's slots only on OK. A standard set replaces slots in that copy, through the same path as
 * a single choice, so cancelling leaves the caller's fonts alone.
 */
#include "kolv/layout/fontsetdlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kolv/layout/model/fontset.h"
#include "platform/qtext.h"
#include "resources/layouttexts.h"

namespace {

constexpr int kMessageCancelChanged = 131;
// The sheet's fonts are chosen at the screen's resolution.
constexpr int kScreenDpi = 96;

std::vector<FontSlotRow> Rows() {
    const FontSetTexts& t = kFontSetTexts;
    std::vector<FontSlotRow> rows;
    // Slot numbers run from 1 while the text arrays start at 0: slot 1 takes slotButtons[0] and
    // slotUses[0].
    for (int k = 1; k <= kFontSlotCount; ++k) rows.push_back({t.slotButtons[k - 1], t.slotUses[k - 1], k});
    return rows;
}

std::vector<FontSlot> Copy(const FontSlots& fonts) {
    return std::vector<FontSlot>(fonts.Slots.begin(), fonts.Slots.end());
}

}  // namespace

CFontSetDlg::CFontSetDlg(FontSlots& fontSlots, const ProgramPaths& paths, MessageSink& sink,
                         QWidget* parent)
    : FontSlotDialog(kFontSetTexts.caption, Rows(), Copy(fontSlots), kScreenDpi,
                     kMessageCancelChanged, sink, parent),
      slots_(fontSlots),
      paths_(paths) {
    const FontSetTexts& t = kFontSetTexts;
    setObjectName(QStringLiteral("CFontSetDlg"));
    family_ = new QButtonGroup(this);
    auto* mincho = new QRadioButton(ToQString(t.mincho), this);
    auto* gothic = new QRadioButton(ToQString(t.gothic), this);
    family_->addButton(mincho, 0);
    family_->addButton(gothic, 1);
    mincho->setChecked(true);
    auto* standard1 = new QPushButton(ToQString(t.standard1), this);
    auto* standard2 = new QPushButton(ToQString(t.standard2), this);
    // Keeps Enter from pressing these buttons, as push buttons in a dialog are otherwise
    // auto-default.
    standard1->setAutoDefault(false);
    standard2->setAutoDefault(false);
    connect(standard1, &QPushButton::clicked, this, [this] { ApplyStandardSet(1); });
    connect(standard2, &QPushButton::clicked, this, [this] { ApplyStandardSet(2); });
    auto* standards = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{standard1, standard2, mincho, gothic})
        standards->addWidget(w);
    standards->addStretch();
    ExtraArea()->addLayout(standards);
}

FontSlots CFontSetDlg::Editing() const {
    FontSlots fonts;
    std::copy(EditingSlots().begin(), EditingSlots().end(), fonts.Slots.begin());
    return fonts;
}

// Takes the whole working copy, lets the chosen set change it, then puts each slot back and
// redraws. The family is 1 only when the second radio is checked, otherwise 0.
void CFontSetDlg::ApplyStandardSet(int set) {
    FontSlots fonts = Editing();
    ApplyStandardFontSet(fonts, set, family_->checkedId() == 1 ? 1 : 0);
    for (int k = 1; k <= kFontSlotCount; ++k) EditingSlot(k) = fonts[k];
    ShowSlots();
}

// The slots are assigned before Save, so the files are written from the new choice. The dialog
// closes whatever Save reports to the sink.
void CFontSetDlg::accept() {
    slots_ = Editing();
    slots_.Save(paths_, Sink());
    ClearChanges();
    QDialog::accept();
}
