#pragma once
// The font settings dialog: the eight fonts of the log sheet, each chosen in
// the system font dialog or from one of two standard sets; OK stores them
// and rewrites the eight font files.

#include "logstore/fontslots.h"
#include "platform/fontslotdialog.h"

class QButtonGroup;

class CFontSetDlg : public FontSlotDialog {
public:
    CFontSetDlg(FontSlots& fontSlots, const ProgramPaths& paths, MessageSink& sink,
                QWidget* parent = nullptr);

    void ApplyStandardSet(int set);
    FontSlots Editing() const;
    QButtonGroup* FamilyGroup() const { return family_; }

    // OK: the slots are stored and the font files written (a file that
    // cannot be written is named in a message; the others are written).
    void accept() override;

private:
    FontSlots& slots_;
    const ProgramPaths& paths_;
    QButtonGroup* family_ = nullptr;
};
