/*
 * Hands the section's fonts and button rows to the shared font slot dialog and, on OK, copies the
 * edited slots back into the caller's array before the font files are written from it.
 */
#include "kolsek/sekfontdlg.h"

#include <algorithm>

#include "resources/sectionsheettexts.h"

namespace {

constexpr int kMessageCancelChanged = 132;

std::vector<FontSlotRow> Rows() {
    std::vector<FontSlotRow> rows;
    for (const SectionFontRowText& row : kSectionFontTexts.rows) rows.push_back({row.button, row.use, row.slot});
    return rows;
}

}  // namespace

CSekFontSetDlg::CSekFontSetDlg(std::array<FontSlot, kSectionFontSlots + 1>& fonts,
                               const SectionPaths& paths, int dpi, MessageSink& sink,
                               QWidget* parent)
    : FontSlotDialog(kSectionFontTexts.caption, Rows(),
                     std::vector<FontSlot>(fonts.begin(), fonts.end()), dpi, kMessageCancelChanged,
                     sink, parent),
      fonts_(fonts),
      paths_(paths) {
    setObjectName(QStringLiteral("CSekFontSetDlg"));
}

void CSekFontSetDlg::accept() {
    // The save below takes its fonts from this array, so the edited slots have to be in it first.
    std::copy(EditingSlots().begin(), EditingSlots().end(), fonts_.begin());
    SaveSectionFonts(fonts_, paths_, Sink());
    ClearChanges();
    QDialog::accept();
}
