#pragma once
// The box data dialog (template 138): the window of BoxDataGrid.

#include "kolmark/core/boxdatagrid.h"
#include "platform/griddialog.h"

class QPlainTextEdit;

struct BoxDataModelHolder {
    BoxDataModelHolder(LabelDocument& document, MessageSink& sink)
        : grid(document, sink, SystemPointerCounter()) {}
    BoxDataGrid grid;
};

class CBoxDataDlg : private BoxDataModelHolder, public GridDialog {
public:
    CBoxDataDlg(LabelDocument& document, const BoxDataOpening& opening, MessageSink& sink,
                const GridOptions& options, QWidget* parent = nullptr);

    BoxDataGrid& Grid() { return grid; }
    // The survey name as typed, its lines joined by CR LF.
    std::string SurveyName() const;
    QPlainTextEdit* SurveyEdit() const { return survey_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* survey_;
};
