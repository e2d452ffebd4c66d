#pragma once
// The layer and point sketch editors: modeless windows that the frame makes
// on first use and shows again afterwards. Each reports every change of the
// sketch through its notice, on which the frame repaints the view.

#include <QDialog>
#include <functional>

#include "kolsek/core/layersketchgrid.h"
#include "kolsek/core/pointsketch.h"
#include "platform/griddialog.h"

class QLineEdit;

struct LayerSketchModelHolder {
    LayerSketchModelHolder(SectionState& state, MessageSink& sink)
        : grid(state, sink, SystemPointerCounter()) {}
    LayerSketchGrid grid;
};

// "作図/層" (template 139): the window of LayerSketchGrid.
class CLayerDrawDlg : private LayerSketchModelHolder, public GridDialog {
public:
    // Chooses a colour starting from `initial` (0x00BBGGRR); false when cancelled.
    using ColourChooser = std::function<bool(long initial, long& chosen, QWidget* parent)>;

    CLayerDrawDlg(SectionState& state, MessageSink& sink, std::function<void()> changed,
                  QWidget* parent);

    // Lists the layers afresh and shows the window.
    void Open(const GridOptions& options);
    // The outline that clicks on the figure built, into the outline edit.
    void ShowOutlineText();
    LayerSketchGrid& Grid() { return grid; }
    void SetColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

protected:
    void AfterPush() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseColour();

    QLineEdit* colour_ = nullptr;
    ColourChooser chooser_;
};

// "作図/点" (template 140): the buttons that choose what a click on the
// view does to the sketch points.
class CPointDrawDlg : public QDialog {
public:
    CPointDrawDlg(SectionState& state, MessageSink& sink, std::function<void()> changed,
                  QWidget* parent);

    // Shows the window with the current point number.
    void Open();
    PointSketchEditor& Editor() { return editor_; }
    QLineEdit* NumberEdit() const { return number_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override;
    void reject() override;

private:
    PointSketchEditor editor_;
    QLineEdit* number_;
};
