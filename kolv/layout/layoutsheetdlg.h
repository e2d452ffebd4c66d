#pragma once
// The layout property sheet of the log sheet's drawing settings: three pages
// over one copy of the settings block. The rules (ranges, presets, what OK
// stores) are in kolv/layout/model/layoutsheet.h; the pages only show the
// values and take them back.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <map>

#include "logstore/systemsettings.h"

class MessageSink;
class QAbstractButton;
class QButtonGroup;
class QColor;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
struct LayoutChoice;
struct LayoutChoiceTexts;

// What the pages share: their controls by id and the moves between the
// controls and the edited settings.
class CPageYosik : public QWidget {
public:
    CPageYosik(int page, SystemSettings& values, QWidget* parent);

    // The settings of this page into its controls, and back. A whole-number
    // field whose text is no number keeps its text.
    virtual void ShowValues();
    virtual void TakeValues();

    QLineEdit* Edit(int id) const;
    QAbstractButton* Button(int id) const;
    QComboBox* Combo(int id) const;

protected:
    // Takes the controls, lets `preset` change the settings, shows them again.
    void Apply(const std::function<void(SystemSettings&)>& preset);
    QLineEdit* AddEdit(int id);
    QComboBox* AddCombo(int id, bool editable);
    QAbstractButton* AddPushButton(int id, const char* text);
    // The radios (or the check) of `choice` in a box titled by `texts`.
    QGroupBox* AddChoice(const LayoutChoice& choice, const LayoutChoiceTexts& texts);

    int page_;
    SystemSettings& values_;

private:
    std::map<int, QLineEdit*> edits_;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QComboBox*> combos_;
    std::map<const LayoutChoice*, QButtonGroup*> groups_;
};

// Grids, symbols, value formats and brackets.
class CPageYosik1 : public CPageYosik {
public:
    CPageYosik1(SystemSettings& values, QWidget* parent);
    void ShowValues() override;
    // The Lugeon pressure that is no number is taken as NaN.
    void TakeValues() override;
};

// Line widths, dash patterns and colours.
class CPageYosik2 : public CPageYosik {
public:
    using ColorChooser = std::function<bool(QColor& color, QWidget* parent)>;
    CPageYosik2(SystemSettings& values, QWidget* parent);
    void ShowValues() override;
    // The "色" button of a colour edit: the colour dialog on its colour.
    void ChooseColor(int editId);
    void SetColorChooser(ColorChooser chooser) { chooser_ = std::move(chooser); }

protected:
    // The page applies the rule of its colour-mode radio when it first shows.
    void showEvent(QShowEvent* event) override;

private:
    void EnableByColorMode();
    void PaintSwatch(int editId);
    ColorChooser chooser_;
    bool shown_ = false;
};

// Margins and the contractor texts.
class CPageYosik3 : public CPageYosik {
public:
    CPageYosik3(SystemSettings& values, QWidget* parent);
};

class CPSYosik : public QDialog {
public:
    CPSYosik(const SystemSettings& settings, int enterKeyMode, MessageSink& sink,
             QWidget* parent = nullptr);

    // The edited settings; after OK what the view takes.
    const SystemSettings& Values() const { return values_; }
    // Pages 1..3.
    CPageYosik* Page(int page) const { return pages_[page - 1]; }
    QTabWidget* Tabs() const { return tabs_; }

    // OK: the page on show is checked like a page being left.
    void accept() override;

private:
    // Takes the page's controls; a value outside its range keeps the page
    // with the range message and the focus in its field.
    bool LeavePage(int index);

    SystemSettings values_;
    MessageSink& sink_;
    QTabWidget* tabs_ = nullptr;
    CPageYosik* pages_[3] = {};
    int current_ = 0;
};
