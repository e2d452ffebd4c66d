/*
 * Cells live in blocks of eight rows that the first writing access creates; until then the rows
 * read as empty. The scans and counts here go through the const At, so they neither create blocks
 * nor disturb the revision, which the writing At and Clear reset to 0.
 */
#include "logstore/recordtable.h"

#include <atomic>
#include <stdexcept>

#include "common/text.h"

RecordTable::RecordTable(char section, int rowBound, int fields, int storedFields)
    : section_(section),
      rowBound_(rowBound),
      fields_(fields),
      storedFields_(storedFields > 0 ? storedFields : fields) {}

void RecordTable::ThrowOutOfRange() { throw std::out_of_range("RecordTable index"); }

std::string& RecordTable::MakeCell(int row, int field) {
    // Rows run from 0 to the bound plus one spare: a bound of 20 gives 21 / 8 + 1 = 3 blocks.
    if (blocks_.empty()) blocks_.resize(static_cast<size_t>(rowBound_ + 1) / kBlockRows + 1);
    std::vector<std::string>& block = blocks_[static_cast<size_t>(row) / kBlockRows];
    if (block.empty()) block.resize(kBlockRows * (static_cast<size_t>(fields_) + 1));
    return block[CellInBlock(row, field)];
}

bool RecordTable::IsPresent(int row) const { return IsNumericStart(At(row, 1)) > 0; }

bool RecordTable::HoldsValues(int row) const {
    if (!HasCells(row)) return false;
    for (int f = 1; f <= storedFields_; ++f) {
        if (!At(row, f).empty()) return true;
    }
    return false;
}

int RecordTable::CountPresent() const {
    int n = 0;
    while (n < rowBound_ && IsPresent(n + 1)) ++n;
    return n;
}

unsigned long long RecordTable::Revision() const {
    // Numbers are never handed out twice in a run, whichever table asks.
    static std::atomic<unsigned long long> last{0};
    // Adding 1 keeps 0 free as the mark of changed content.
    if (revision_.value == 0) revision_.value = last.fetch_add(1, std::memory_order_relaxed) + 1;
    return revision_.value;
}

void RecordTable::Clear() {
    revision_.value = 0;
    // The blocks stay allocated, so HasCells remains true for their rows.
    for (std::vector<std::string>& block : blocks_) {
        for (std::string& cell : block) cell.clear();
    }
}
