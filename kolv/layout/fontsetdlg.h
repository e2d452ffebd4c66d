#pragma once
// The font settings dialog: the eight fonts of the log sheet, each chosen in
// the system font dialog or from one of two standard sets; OK stores them
// and rewrites the eight font files.

#include <QDialog>
#include <array>
#include <functional>

#include "logstore/fontslots.h"

class MessageSink;
class QButtonGroup;
class QLineEdit;
class QFont;
class QColor;

class CFontSetDlg : public QDialog {
public:
    // How the system font dialog is asked: it gets the starting font and
    // colour and returns whether the user chose, with the font, colour and
    // underline. Tests put their own chooser in.
    using FontChooser = std::function<bool(QFont& font, QColor& color, QWidget* parent)>;

    CFontSetDlg(FontSlots& fontSlots, const ProgramPaths& paths, MessageSink& sink,
                QWidget* parent = nullptr);

    void SetFontChooser(FontChooser chooser) { chooser_ = std::move(chooser); }

    void ChooseSlotFont(int slot);
    void ApplyStandardSet(int set);
    const FontSlots& Editing() const { return editing_; }
    QLineEdit* FaceEdit(int slot) const { return faces_[slot]; }
    QLineEdit* SizeEdit(int slot) const { return sizes_[slot]; }
    QButtonGroup* FamilyGroup() const { return family_; }

    // OK: the slots are stored and the font files written (a file that
    // cannot be written is named in a message; the others are written).
    void accept() override;
    // Cancel after a font was chosen asks first (131).
    void reject() override;

private:
    void ShowSlots();

    FontSlots& slots_;
    const ProgramPaths& paths_;
    MessageSink& sink_;
    FontSlots editing_;
    int changes_ = 0;
    FontChooser chooser_;
    std::array<QLineEdit*, kFontSlotCount + 1> faces_{};
    std::array<QLineEdit*, kFontSlotCount + 1> sizes_{};
    std::array<QLineEdit*, kFontSlotCount + 1> swatches_{};
    QButtonGroup* family_ = nullptr;
};
