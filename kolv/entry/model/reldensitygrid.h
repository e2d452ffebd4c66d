#pragma once
// The grid of the relative density and consistency dialog: up to 200 depths,
// each with a relative density class ("rd1".."rd5") and a relative
// consistency class ("rc1".."rc5"), either of which may be empty. The classes
// are picked from two fixed lists or typed; a pick changes the current row at
// once.

#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace reldensityid {
inline constexpr int kDepth = 1018;
inline constexpr int kDensity = 1173;
inline constexpr int kConsistency = 1174;
}  // namespace reldensityid

GridSpec RelDensityGridSpec();

class RelDensityGrid : public ListGridEditor {
public:
    RelDensityGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

protected:
    void AfterLoad() override;
};
