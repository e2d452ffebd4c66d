#pragma once
// The N value dialog (template 133): the window of NValueGrid.

#include <filesystem>
#include <string>

#include "platform/griddialog.h"
#include "kolv/entry/model/nvaluegrid.h"

struct NValueModelHolder {
    NValueModelHolder(LogTables& tables, MessageSink& sink, std::filesystem::path kjnMaster)
        : grid(tables, sink, SystemPointerCounter(), std::move(kjnMaster)) {}
    NValueGrid grid;
};

class CNValueDlg : private NValueModelHolder, public GridDialog {
public:
    // The words come from the settings SelfWeightWord and RefusalWord; on OK
    // the dialog has written NValueTable and the three texts go back (the
    // words into the settings, the exception-font depth into title item 100).
    CNValueDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
               std::filesystem::path kjnMaster, std::string selfWeightText, std::string refusalText,
               std::string exceptionFontDepth, QWidget* parent = nullptr);

    const std::string& SelfWeightText() const { return grid.SelfWeightText(); }
    const std::string& RefusalText() const { return grid.RefusalText(); }
    const std::string& ExceptionFontDepth() const { return grid.ExceptionFontDepth(); }
    NValueGrid& Grid() { return grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
