#pragma once
// The section's layout sheet "断面図様式": two pages of controls over the
// program-wide drawing settings. OK checks each page's limits, stores every
// control into the settings; the caller then writes the settings file and
// lowers the page ranges to the new margins.

#include <QDialog>
#include <functional>
#include <vector>

#include "kolsek/core/sectionlayoutsheet.h"

class MessageSink;
class QAbstractButton;
class QColor;
class QLineEdit;
class QTabWidget;

class CSekLayoutSheet : public QDialog {
public:
    // Asks the colour dialog, starting from `color`; false when cancelled.
    // Tests put their own chooser in.
    using ColorChooser = std::function<bool(QColor& color, QWidget* parent)>;

    CSekLayoutSheet(const SectionSystemSettings& settings, int enterKeyMode, MessageSink& sink,
                    QWidget* parent = nullptr);

    void SetColorChooser(ColorChooser chooser) { chooser_ = std::move(chooser); }
    // The control with `id` on `page` (1 or 2); for a radio group any of its buttons.
    QWidget* Control(int page, int id) const;
    QTabWidget* Pages() const { return tabs_; }
    // The texts of every control, in the order of LayoutSheetFields().
    SheetValues Values() const;
    void StoreInto(SectionSystemSettings& settings) const { StoreLayoutSheet(Values(), settings); }

    // OK: each page's limits are checked (the first refusal is shown and
    // the focus goes to its control); then the sheet closes.
    void accept() override;

private:
    struct Bound {
        int field = 0;
        QWidget* widget = nullptr;                 // edit, combo or check
        std::vector<QAbstractButton*> radios;      // a radio group
    };
    QWidget* BuildPage(int page);
    void Show(const SheetValues& values);
    bool CheckPage(int page);
    void ApplyMode();
    void PaintColorEdit(QLineEdit* edit);
    void ChooseColor(QLineEdit* edit);

    MessageSink& sink_;
    ColorChooser chooser_;
    QTabWidget* tabs_ = nullptr;
    std::vector<Bound> bound_;
    std::vector<QLineEdit*> colorEdits_;
    std::vector<QWidget*> colorButtons_;
    int shownPage_ = 0;
};
