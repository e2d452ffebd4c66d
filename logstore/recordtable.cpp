#include "logstore/recordtable.h"

#include <stdexcept>

#include "common/text.h"

RecordTable::RecordTable(char section, int rowBound, int fields, int storedFields)
    : section_(section),
      rowBound_(rowBound),
      fields_(fields),
      storedFields_(storedFields > 0 ? storedFields : fields),
      cells_(static_cast<size_t>(rowBound + 2) * static_cast<size_t>(fields + 1)) {}

size_t RecordTable::Index(int row, int field) const {
    if (row < 0 || row > rowBound_ + 1 || field < 0 || field > fields_) {
        throw std::out_of_range("RecordTable index");
    }
    return static_cast<size_t>(row) * static_cast<size_t>(fields_ + 1) + static_cast<size_t>(field);
}

std::string& RecordTable::At(int row, int field) { return cells_[Index(row, field)]; }

const std::string& RecordTable::At(int row, int field) const { return cells_[Index(row, field)]; }

bool RecordTable::IsPresent(int row) const { return IsNumericStart(At(row, 1)) > 0; }

int RecordTable::CountPresent() const {
    int n = 0;
    while (n < rowBound_ && IsPresent(n + 1)) ++n;
    return n;
}

void RecordTable::Clear() {
    for (std::string& cell : cells_) cell.clear();
}
