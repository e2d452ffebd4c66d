#pragma once
// The font dialogs of the programs: one row per font slot (a button that
// opens the system font dialog for the slot, its face, its size and a colour
// swatch, and what the slot is used for), a change counter, and Cancel that
// asks before chosen fonts are dropped. The program's dialog adds what is
// its own (standard sets, how the slots are stored) around the rows.

#include <QDialog>
#include <functional>
#include <string_view>
#include <vector>

#include "logstore/fontslots.h"

class MessageSink;
class QColor;
class QFont;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;

// The system font dialog from `font`, then the colour dialog from `color`
// (Qt's font dialog has no colour box); false when the font was not chosen.
// A colour dialog left without a choice keeps the colour.
bool AskSystemFont(QFont& font, QColor& color, QWidget* parent);

// One row of the dialog: the button's text, the use label and the slot it edits.
struct FontSlotRow {
    std::string_view button;
    std::string_view use;
    int slot = 0;
};

class FontSlotDialog : public QDialog {
public:
    // How the system font dialog is asked: it gets the starting font and
    // colour and returns whether the user chose, with the font, colour and
    // underline. Tests put their own chooser in.
    using FontChooser = std::function<bool(QFont& font, QColor& color, QWidget* parent)>;

    // `fonts`: the dialog's copy of the slots, indexed by slot number (0
    // unused). `dpi`: the resolution a chosen height is read back with.
    // `cancelQuestion`: the message Cancel asks once a font was chosen.
    FontSlotDialog(std::string_view caption, std::vector<FontSlotRow> rows,
                   std::vector<FontSlot> fonts, int dpi, int cancelQuestion, MessageSink& sink,
                   QWidget* parent);

    void SetFontChooser(FontChooser chooser) { chooser_ = std::move(chooser); }

    // The system font dialog for `slot`, preset to its face, its size at the
    // dialog's resolution, its colour and underline.
    void ChooseSlotFont(int slot);
    QLineEdit* FaceEdit(int slot) const;
    QLineEdit* SizeEdit(int slot) const;
    const std::vector<FontSlot>& EditingSlots() const { return editing_; }

    // Cancel after a font was chosen asks first; No stays.
    void reject() override;

protected:
    FontSlot& EditingSlot(int slot) { return editing_.at(slot); }
    void ShowSlots();
    // Where the program's own controls go, between the rows and OK / Cancel.
    QVBoxLayout* ExtraArea() const { return extra_; }
    void ClearChanges() { changes_ = 0; }
    MessageSink& Sink() const { return sink_; }

private:
    struct RowEdits {
        int slot = 0;
        QLineEdit* face = nullptr;
        QLineEdit* size = nullptr;
        QLineEdit* swatch = nullptr;
    };
    const RowEdits* RowOf(int slot) const;

    std::vector<FontSlot> editing_;
    std::vector<RowEdits> rows_;
    int dpi_ = 96;
    int cancelQuestion_ = 0;
    MessageSink& sink_;
    int changes_ = 0;
    FontChooser chooser_;
    QVBoxLayout* extra_ = nullptr;
};
