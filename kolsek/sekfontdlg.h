#pragma once
// The section's font dialog: the seven fonts the section is drawn with, each
// chosen in the system font dialog at the resolution the view last drew at;
// OK stores them and rewrites the seven font files.

#include <array>

#include "kolsek/core/sectionsetup.h"
#include "platform/fontslotdialog.h"

class CSekFontSetDlg : public FontSlotDialog {
public:
    // `dpi`: the vertical resolution of the device the view last drew on.
    CSekFontSetDlg(std::array<FontSlot, kSectionFontSlots + 1>& fonts, const SectionPaths& paths,
                   int dpi, MessageSink& sink, QWidget* parent = nullptr);

    // OK: the slots are stored and the font files written; a file that
    // cannot be written keeps its old text and message 4005 says so.
    void accept() override;

private:
    std::array<FontSlot, kSectionFontSlots + 1>& fonts_;
    const SectionPaths& paths_;
};
