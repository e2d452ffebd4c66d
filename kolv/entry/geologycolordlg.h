#pragma once
// The layer dialog (template 139): the window of GeologyColorGrid.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/geologycolorgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct GeologyColorModelHolder {
    GeologyColorModelHolder(LogTables& tables, const GeoNameDictionary& dictionary,
                            MessageSink& sink, std::filesystem::path colMasterPath)
        : grid(tables, dictionary, sink, SystemPointerCounter(), std::move(colMasterPath)) {}
    GeologyColorGrid grid;
};

class CGeologyColorDlg : private GeologyColorModelHolder, public GridDialog {
public:
    // `splitTopsoil`, `alternationLines`: title items 49 and 50 as numbers;
    // on OK the dialog has written LayerTable and the two come back.
    CGeologyColorDlg(LogTables& tables, const GeoNameDictionary& dictionary, MessageSink& sink,
                     const GridOptions& options, std::filesystem::path colMasterPath,
                     int splitTopsoil, int alternationLines, QWidget* parent = nullptr);

    int SplitTopsoil() const { return grid.SplitTopsoil(); }
    int AlternationLines() const { return grid.AlternationLines(); }
    GeologyColorGrid& Grid() { return grid; }
};
