#pragma once
// The grid of the casing dialog: up to 30 casing sections, each the depth
// where it ends and its kind. The kind list offers descriptive items; the
// table keeps only the word before the first full-width space. One dialog-wide
// option (check 1044): write the blind-section word inside the figure.

#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace casingid {
inline constexpr int kDepth = 1018;
inline constexpr int kKind = 1173;
inline constexpr int kShowBlindText = 1044;
inline constexpr int kSpare = 1019;  // an edit kept hidden and disabled
}  // namespace casingid

GridSpec CasingGridSpec();

// The kind as the table keeps it: the text before its first full-width space,
// or the whole text when it has none or starts with one.
std::string CasingKindText(const std::string& text);

class CasingGrid : public ListGridEditor {
public:
    CasingGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    int ShowBlindText() const { return Form().Checked(casingid::kShowBlindText); }
    void SetShowBlindText(int value) { Form().SetChecked(casingid::kShowBlindText, value); }

    void OnControlClicked(int id) override;

protected:
    void AfterLoad() override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;
};
