#include "kolv/layout/fontsetdlg.h"

#include <QButtonGroup>
#include <QColor>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "kolv/layout/model/fontset.h"
#include "platform/colorvalue.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"

namespace {

constexpr int kMessageCancelChanged = 131;
constexpr int kScreenDpi = 96;

// The system font dialog, then the colour dialog (Qt's font dialog has no colour box).
bool AskSystemFont(QFont& font, QColor& color, QWidget* parent) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok) return false;
    font = chosen;
    const QColor picked = QColorDialog::getColor(color, parent);
    if (picked.isValid()) color = picked;
    return true;
}

}  // namespace

CFontSetDlg::CFontSetDlg(FontSlots& fontSlots, const ProgramPaths& paths, MessageSink& sink,
                         QWidget* parent)
    : QDialog(parent), slots_(fontSlots), paths_(paths), sink_(sink), editing_(fontSlots),
      chooser_(AskSystemFont) {
    const FontSetTexts& t = kFontSetTexts;
    setObjectName(QStringLiteral("CFontSetDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* grid = new QGridLayout;
    for (int k = 1; k <= kFontSlotCount; ++k) {
        auto* button = new QPushButton(ToQString(t.slotButtons[k - 1]), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, k] { ChooseSlotFont(k); });
        faces_[k] = new QLineEdit(this);
        sizes_[k] = new QLineEdit(this);
        swatches_[k] = new QLineEdit(ToQString(t.swatch), this);
        for (QLineEdit* edit : {faces_[k], sizes_[k], swatches_[k]}) edit->setReadOnly(true);
        swatches_[k]->setMaximumWidth(30);
        grid->addWidget(button, k - 1, 0);
        grid->addWidget(faces_[k], k - 1, 1);
        grid->addWidget(sizes_[k], k - 1, 2);
        grid->addWidget(swatches_[k], k - 1, 3);
        grid->addWidget(new QLabel(ToQString(t.slotUses[k - 1]), this), k - 1, 4);
    }

    family_ = new QButtonGroup(this);
    auto* mincho = new QRadioButton(ToQString(t.mincho), this);
    auto* gothic = new QRadioButton(ToQString(t.gothic), this);
    family_->addButton(mincho, 0);
    family_->addButton(gothic, 1);
    mincho->setChecked(true);
    auto* standard1 = new QPushButton(ToQString(t.standard1), this);
    auto* standard2 = new QPushButton(ToQString(t.standard2), this);
    standard1->setAutoDefault(false);
    standard2->setAutoDefault(false);
    connect(standard1, &QPushButton::clicked, this, [this] { ApplyStandardSet(1); });
    connect(standard2, &QPushButton::clicked, this, [this] { ApplyStandardSet(2); });
    auto* standards = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{standard1, standard2, mincho, gothic})
        standards->addWidget(w);
    standards->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ToQString(kTextOkButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(ToQString(kTextCancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFontSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFontSetDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(standards);
    layout->addWidget(buttons);
    ShowSlots();
}

void CFontSetDlg::ShowSlots() {
    for (int k = 1; k <= kFontSlotCount; ++k) {
        const FontSlot& slot = editing_[k];
        faces_[k]->setText(ToQString(slot.Face));
        sizes_[k]->setText(ToQString(FontSizeText(slot.Size)));
        QPalette palette = swatches_[k]->palette();
        palette.setColor(QPalette::Text, QColorOfValue(slot.Color));
        swatches_[k]->setPalette(palette);
    }
}

void CFontSetDlg::ChooseSlotFont(int slot) {
    FontSlot& s = editing_[slot];
    QFont font(ToQString(s.Face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(s.Size * kScreenDpi / 72.0))));
    font.setUnderline(s.Underline != 0);
    QColor color = QColorOfValue(s.Color);
    if (!chooser_(font, color, this)) return;
    s.Size = font.pixelSize() > 0 ? PointsFromPixels(font.pixelSize(), kScreenDpi)
                                  : font.pointSizeF();
    s.Face = FromQString(font.family());
    s.Color = ValueOfQColor(color);
    s.Underline = font.underline() ? 1 : 0;
    ++changes_;
    ShowSlots();
}

void CFontSetDlg::ApplyStandardSet(int set) {
    ApplyStandardFontSet(editing_, set, family_->checkedId() == 1 ? 1 : 0);
    ShowSlots();
}

void CFontSetDlg::accept() {
    slots_ = editing_;
    slots_.Save(paths_, sink_);
    changes_ = 0;
    QDialog::accept();
}

void CFontSetDlg::reject() {
    if (changes_ > 0 &&
        sink_.Show(kMessageCancelChanged, std::string(), MessageButtons::YesNo) == MessageAnswer::No)
        return;
    QDialog::reject();
}
