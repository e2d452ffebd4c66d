#pragma once
// The grid of the material class and core mass dialog: one dialog for two
// tables of a depth and one value, chosen by a mode: 1 the core mass (100
// rows), any other the engineering classification of the ground material (25
// rows), which adds the class list of the master Zbn.mst and a button that
// lists the layer bottoms not yet listed.

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace materialid {
inline constexpr int kMode = 1003;  // hidden
inline constexpr int kDepth = 1018;
inline constexpr int kValue = 1019;
inline constexpr int kClassList = 1023;
inline constexpr int kValueLabel = 1081;
inline constexpr int kCopyLayerDepths = 1182;
}  // namespace materialid

// The mode as the dialog runs it: 1 core mass, 0 for any other value.
int MaterialClassModeOf(int mode);

GridSpec MaterialClassGridSpec(int mode);

class MaterialClassGrid : public ListGridEditor {
public:
    // `zbnMasterPath`: the class master (mode 0); a missing one leaves the
    // class list empty without a message.
    MaterialClassGrid(int mode, LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                      std::filesystem::path zbnMasterPath);

    int Mode() const { return mode_; }
    const char* Caption() const;

    void OnControlClicked(int id) override;
    void OnListBoxSelChange(int id, int index) override;
    // Lists the bottom of every named layer that is not listed yet.
    void CopyLayerDepths();

protected:
    void AfterLoad() override;

private:
    int mode_;
    const RecordTable& layers_;
    std::filesystem::path zbnMasterPath_;
};
