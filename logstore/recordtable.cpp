#include "logstore/recordtable.h"

#include <stdexcept>

#include "common/text.h"

RecordTable::RecordTable(char section, int rowBound, int fields, int storedFields)
    : section_(section),
      rowBound_(rowBound),
      fields_(fields),
      storedFields_(storedFields > 0 ? storedFields : fields) {}

void RecordTable::CheckIndex(int row, int field) const {
    if (row < 0 || row > rowBound_ + 1 || field < 0 || field > fields_) {
        throw std::out_of_range("RecordTable index");
    }
}

// Most tables of a log stay empty or use their first rows only, and a load
// builds a whole set of tables and drops the one it replaces: the cells of
// a block of rows exist only once one of them is asked for writing. Until
// then they read as empty. A block never moves once made, so a reference to
// a cell stays valid while other cells are written.
std::string& RecordTable::At(int row, int field) {
    CheckIndex(row, field);
    const size_t rowCells = static_cast<size_t>(fields_) + 1;
    if (blocks_.empty()) blocks_.resize(static_cast<size_t>(rowBound_ + 1) / kBlockRows + 1);
    std::vector<std::string>& block = blocks_[static_cast<size_t>(row) / kBlockRows];
    if (block.empty()) block.resize(kBlockRows * rowCells);
    return block[static_cast<size_t>(row) % kBlockRows * rowCells + static_cast<size_t>(field)];
}

const std::string& RecordTable::At(int row, int field) const {
    static const std::string kEmpty;
    CheckIndex(row, field);
    const size_t b = static_cast<size_t>(row) / kBlockRows;
    if (b >= blocks_.size() || blocks_[b].empty()) return kEmpty;
    return blocks_[b][static_cast<size_t>(row) % kBlockRows * (static_cast<size_t>(fields_) + 1) +
                      static_cast<size_t>(field)];
}

bool RecordTable::IsPresent(int row) const { return IsNumericStart(At(row, 1)) > 0; }

int RecordTable::CountPresent() const {
    int n = 0;
    while (n < rowBound_ && IsPresent(n + 1)) ++n;
    return n;
}

void RecordTable::Clear() {
    for (std::vector<std::string>& block : blocks_) {
        for (std::string& cell : block) cell.clear();
    }
}
