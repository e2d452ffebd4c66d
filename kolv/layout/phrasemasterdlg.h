#pragma once
// The phrase master editor (template 150): the window of PhraseMasterGrid.
// It reads and writes the 26 masters itself; the view passes nothing in.

#include <array>
#include <filesystem>

#include "kolv/entry/model/phrasemastergrid.h"
#include "platform/griddialog.h"

struct ProgramPaths;

// Holds the model so that it exists before the window that mirrors it.
struct PhraseMasterModelHolder {
    PhraseMasterModelHolder(const std::array<std::filesystem::path, 26>& paths, MessageSink& sink)
        : grid(paths, sink, SystemPointerCounter()) {}
    PhraseMasterGrid grid;
};

class CPhraseMasterDlg : private PhraseMasterModelHolder, public GridDialog {
public:
    CPhraseMasterDlg(const ProgramPaths& paths, MessageSink& sink, const GridOptions& options,
                     QWidget* parent = nullptr);

    PhraseMasterGrid& Grid() { return grid; }
    // The full-width check over the phrases of the list (button 1182).
    void OnCheckFullWidth();

    // The master of each category, category 1 first.
    static std::array<std::filesystem::path, 26> MasterPaths(const ProgramPaths& paths);

private:
    MessageSink& sink_;
};
