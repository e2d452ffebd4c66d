#include "logstore/recordtable.h"

#include <stdexcept>

#include "common/text.h"

RecordTable::RecordTable(char section, int rowBound, int fields, int storedFields)
    : section_(section),
      rowBound_(rowBound),
      fields_(fields),
      storedFields_(storedFields > 0 ? storedFields : fields) {}

void RecordTable::ThrowOutOfRange() { throw std::out_of_range("RecordTable index"); }

std::string& RecordTable::MakeCell(int row, int field) {
    if (blocks_.empty()) blocks_.resize(static_cast<size_t>(rowBound_ + 1) / kBlockRows + 1);
    std::vector<std::string>& block = blocks_[static_cast<size_t>(row) / kBlockRows];
    if (block.empty()) block.resize(kBlockRows * (static_cast<size_t>(fields_) + 1));
    return block[CellInBlock(row, field)];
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
