#pragma once
// The jar data dialog (template 133): the window of JarDataGrid, with the
// log's N-value tests beside the rows and the multi-line survey name.

#include "kolmark/core/jardatagrid.h"
#include "platform/griddialog.h"

class QPlainTextEdit;
class QTableWidget;

struct JarDataModelHolder {
    JarDataModelHolder(LabelDocument& document, MessageSink& sink)
        : grid(document, sink, SystemPointerCounter()) {}
    JarDataGrid grid;
};

class CJarDataDlg : private JarDataModelHolder, public GridDialog {
public:
    CJarDataDlg(LabelDocument& document, const JarDataOpening& opening, MessageSink& sink,
                const GridOptions& options, QWidget* parent = nullptr);

    JarDataGrid& Grid() { return grid; }
    // The survey name as typed, its lines joined by CR LF.
    std::string SurveyName() const;
    QPlainTextEdit* SurveyEdit() const { return survey_; }
    QTableWidget* TestList() const { return tests_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* survey_;
    QTableWidget* tests_;
};
