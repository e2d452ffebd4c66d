#include "platform/fontslotdialog.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "platform/colorvalue.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"

bool AskSystemFont(QFont& font, QColor& color, QWidget* parent) {
    // The dialog lists the faces under the names the font database gives
    // them, which on a Japanese desktop are Japanese (IPAGothic is listed as
    // its Japanese name), and would start on another face when given the
    // name the program draws with. It starts on the face as listed, and a
    // face left as it was comes back under the name it was given, so that
    // its stored name is written back unchanged.
    const QString given = font.family();
    const QString listed = QFontInfo(font).family();
    QFont start = font;
    if (!listed.isEmpty()) start.setFamily(listed);
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, parent);
    if (!ok) return false;
    if (chosen.family() == listed) chosen.setFamily(given);
    font = chosen;
    AskColor(color, parent);
    return true;
}

FontSlotDialog::FontSlotDialog(std::string_view caption, std::vector<FontSlotRow> rows,
                               std::vector<FontSlot> fonts, int dpi, int cancelQuestion,
                               MessageSink& sink, QWidget* parent)
    : QDialog(parent),
      editing_(std::move(fonts)),
      dpi_(dpi > 0 ? dpi : 96),
      cancelQuestion_(cancelQuestion),
      sink_(sink),
      chooser_(AskSystemFont) {
    setWindowTitle(ToQString(caption));
    auto* grid = new QGridLayout;
    int line = 0;
    for (const FontSlotRow& row : rows) {
        const int k = row.slot;
        auto* button = new QPushButton(ToQString(row.button), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, k] { ChooseSlotFont(k); });
        RowEdits edits{k, new QLineEdit(this), new QLineEdit(this),
                       new QLineEdit(ToQString(kFontSetTexts.swatch), this)};
        for (QLineEdit* edit : {edits.face, edits.size, edits.swatch}) edit->setReadOnly(true);
        edits.swatch->setMaximumWidth(30);
        grid->addWidget(button, line, 0);
        grid->addWidget(edits.face, line, 1);
        grid->addWidget(edits.size, line, 2);
        grid->addWidget(edits.swatch, line, 3);
        grid->addWidget(new QLabel(ToQString(row.use), this), line, 4);
        rows_.push_back(edits);
        ++line;
    }
    extra_ = new QVBoxLayout;

    auto* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(extra_);
    layout->addWidget(buttons);
    ShowSlots();
}

const FontSlotDialog::RowEdits* FontSlotDialog::RowOf(int slot) const {
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [slot](const RowEdits& row) { return row.slot == slot; });
    return it == rows_.end() ? nullptr : &*it;
}

QLineEdit* FontSlotDialog::FaceEdit(int slot) const {
    const RowEdits* row = RowOf(slot);
    return row ? row->face : nullptr;
}

QLineEdit* FontSlotDialog::SizeEdit(int slot) const {
    const RowEdits* row = RowOf(slot);
    return row ? row->size : nullptr;
}

void FontSlotDialog::ShowSlots() {
    for (const RowEdits& row : rows_) {
        const FontSlot& slot = editing_.at(row.slot);
        row.face->setText(ToQString(slot.Face));
        row.size->setText(ToQString(FontSizeText(slot.Size)));
        QPalette palette = row.swatch->palette();
        palette.setColor(QPalette::Text, QColorOfValue(slot.Color));
        row.swatch->setPalette(palette);
    }
}

void FontSlotDialog::ChooseSlotFont(int slot) {
    FontSlot& s = editing_.at(slot);
    // The dialog knows the installed faces only: it starts on the one that
    // stands in for the stored face.
    QFont font(ToQString(DrawingFaceName(s.Face)));
    // Preset at size x dpi / 72 pixels, truncated as the height is.
    const int presetPx = std::max(1, static_cast<int>(s.Size * dpi_ / 72.0));
    font.setPixelSize(presetPx);
    font.setUnderline(s.Underline != 0);
    QColor color = QColorOfValue(s.Color);
    if (!chooser_(font, color, this)) return;
    const bool inPixels = font.pixelSize() > 0;
    const int chosenPx = inPixels ? font.pixelSize()
                                  : static_cast<int>(std::lround(font.pointSizeF() * dpi_ / 72.0));
    s.Size = KeptPointSize(s.Size, presetPx, chosenPx,
                           inPixels ? PointsFromPixels(chosenPx, dpi_) : font.pointSizeF());
    s.Face = StoredFaceName(FromQString(font.family()), s.Face);
    s.Color = ValueOfQColor(color);
    s.Underline = font.underline() ? 1 : 0;
    ++changes_;
    ShowSlots();
}

void FontSlotDialog::reject() {
    if (changes_ > 0 &&
        sink_.Show(cancelQuestion_, std::string(), MessageButtons::YesNo) == MessageAnswer::No)
        return;
    QDialog::reject();
}
