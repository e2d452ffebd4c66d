#pragma once
// The window of a grid dialog: a QDialog that mirrors a ListGridEditor (the
// list, the field controls by id, the in-place cell editor) and forwards every
// notification to it. All behaviour lives in the model; this class only turns
// widget events into model calls and model state back into widgets, so a new
// data dialog is its model plus the layout of its controls.
//
// Every call into the model runs through Run(): the widgets' state is read
// into the model first, the model acts, then the model's state is written back
// to the widgets (signals blocked), the focus moved where the model asked, and
// the dialog closed when the model says so.

#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "listgrid/listgrideditor.h"
#include "platform/formbinding.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;
class ListControlModel;

// The system's pointer display counter: the pointer is blanked while the
// counter is below 0 (an override cursor stands in for the counter).
PointerCounter& SystemPointerCounter();

class GridDialog : public QDialog {
public:
    GridDialog(ListGridEditor& model, QWidget* parent);
    ~GridDialog() override;

    // Measures the list, loads the model and shows its state. Called by the
    // subclass once its controls are made and its caption set.
    void Start(const GridOptions& options);
    // Rejected at once when the model refused to open (it said why).
    int exec() override;

    QTableView* ListView() const { return list_; }
    QLineEdit* CellEditWidget() const { return cellEdit_; }
    QWidget* Control(int id) const;
    ListGridEditor& Model() { return model_; }

    // The list shows this many rows.
    static constexpr int kVisibleRows = 16;

protected:
    // Controls bound to the model by id; texts are CP932 from resources/.
    QLineEdit* MakeEdit(int id);
    QComboBox* MakeCombo(int id);
    // A list box whose entries are the model's form entries of `id`; a pick
    // reaches OnListBoxSelChange.
    QListWidget* MakeListBox(int id);
    // A multi-line edit; its text is CP932 with CR LF line ends in the model.
    QPlainTextEdit* MakeTextEdit(int id);
    QCheckBox* MakeCheck(int id, const char* text);
    QRadioButton* MakeRadio(int id, const char* text, QButtonGroup* group);
    QPushButton* MakeButton(int id, const char* text);
    QLabel* MakeLabel(const char* text, int id = 0);
    // Gives the button `id` another caption (CP932).
    void SetButtonText(int id, const char* text);
    // The standard buttons: add, overwrite, delete, OK, cancel.
    QWidget* MakeGridButtons(bool fieldButtons);
    // The usual window: the list on the left, `side` (fields and options,
    // stretched at its foot) on the right, the grid buttons below both.
    void LayOutListAndSide(QVBoxLayout* side, bool fieldButtons = true);

    // Runs a model operation between reading and writing the widgets.
    void Run(const std::function<void()>& operation);
    // After the model's state was written to the widgets: for a dialog's own
    // widgets that the model does not know by id.
    virtual void AfterPush() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Clicked(int id);
    // Widens the model's columns to what their headings, widest values and
    // cell texts need in the list's font.
    void FitColumns();
    // Narrows the list, which then scrolls sideways, where the dialog would
    // be wider than the screen.
    void FitListToScreen();
    void Pull();
    void Push();
    void PushList();
    void WatchChildren();
    PointerZone ZoneAt(const QPoint& globalPos) const;
    int FocusedId() const;

    ListGridEditor& model_;
    QTableView* list_;
    ListControlModel* listModel_;
    QLineEdit* cellEdit_;
    FormBinding binding_;
    bool syncing_ = false;
    bool cellEditShown_ = false;
    bool refused_ = false;
    unsigned listRevision_ = ~0u;
    // How the list measures its headings and texts; the widths of the cell
    // texts measured so far, in px.
    ListTextMeasure measure_;
    std::unordered_map<std::string, int> measuredCells_;
};
