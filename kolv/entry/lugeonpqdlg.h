#pragma once
// The Lugeon P-Q data dialog (template 204): the window of LugeonPqGrid, with
// the P-Q graph in a child window that paints itself from the grid.

#include "platform/griddialog.h"
#include "kolv/entry/model/lugeonpqgrid.h"

class QFrame;
class PqGraphWidget;

// Holds the model so that it exists before the window that mirrors it.
struct LugeonPqModelHolder {
    LugeonPqModelHolder(MessageSink& sink, double definitionPressure)
        : grid(sink, SystemPointerCounter(), definitionPressure) {}
    LugeonPqGrid grid;
};

class CLugeonPqDlg : private LugeonPqModelHolder, public GridDialog {
public:
    // `definitionPressure`: the settings' Lugeon definition pressure. After
    // OK, PqList() is the edited list.
    CLugeonPqDlg(MessageSink& sink, const GridOptions& options, double definitionPressure,
                 const PqInput& input, QWidget* parent = nullptr);

    const std::string& PqList() const { return grid.PqList(); }
    LugeonPqGrid& Grid() { return grid; }
    // The graph window; null until the graph was first drawn.
    QWidget* GraphWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AfterPush() override;

private:
    QFrame* frame_;
    PqGraphWidget* graph_ = nullptr;
    unsigned graphRevision_ = 0;
};
