#pragma once
// The drilling-conditions dialog (template 186): the window of DrillingGrid.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/drillinggrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct DrillingModelHolder {
    DrillingModelHolder(LogTables& tables, MessageSink& sink, std::filesystem::path skwPath,
                        int pressureDecimals)
        : grid(tables, sink, SystemPointerCounter(), std::move(skwPath), pressureDecimals) {}
    DrillingGrid grid;
};

class CDrillingDlg : private DrillingModelHolder, public GridDialog {
public:
    // On OK the dialog has written DrillingTable, the pressures with
    // `pressureDecimals` decimals (the setting DrillingPressureFormat).
    CDrillingDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                 std::filesystem::path skwMasterPath, int pressureDecimals,
                 QWidget* parent = nullptr);

    DrillingGrid& Grid() { return grid; }
};
