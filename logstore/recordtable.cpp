#include "logstore/recordtable.h"

#include <stdexcept>

#include "common/text.h"

RecordTable::RecordTable(char section, int rowBound, int fields, int storedFields)
    : section_(section),
      rowBound_(rowBound),
      fields_(fields),
      storedFields_(storedFields > 0 ? storedFields : fields) {}

size_t RecordTable::Index(int row, int field) const {
    if (row < 0 || row > rowBound_ + 1 || field < 0 || field > fields_) {
        throw std::out_of_range("RecordTable index");
    }
    return static_cast<size_t>(row) * static_cast<size_t>(fields_ + 1) + static_cast<size_t>(field);
}

// Most tables of a log stay empty, and a load builds a whole set of tables
// and drops the one it replaces: the cells exist only once a cell is asked
// for writing. Until then every cell reads as empty.
std::string& RecordTable::At(int row, int field) {
    const size_t i = Index(row, field);
    if (cells_.empty())
        cells_.resize(static_cast<size_t>(rowBound_ + 2) * static_cast<size_t>(fields_ + 1));
    return cells_[i];
}

const std::string& RecordTable::At(int row, int field) const {
    static const std::string kEmpty;
    const size_t i = Index(row, field);
    return cells_.empty() ? kEmpty : cells_[i];
}

bool RecordTable::IsPresent(int row) const { return IsNumericStart(At(row, 1)) > 0; }

int RecordTable::CountPresent() const {
    int n = 0;
    while (n < rowBound_ && IsPresent(n + 1)) ++n;
    return n;
}

void RecordTable::Clear() {
    for (std::string& cell : cells_) cell.clear();
}
