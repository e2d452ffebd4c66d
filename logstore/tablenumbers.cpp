/*
 * Parses the cells of a record table once into a flat array, with side tables for the few texts
 * that need more than one number. The constructor does all the parsing, and At, Csv and
 * Penetration only look results up through the shared Index. TableNumbersCache keeps one parsed
 * copy for each table address and replaces it when the revision differs.
 */
#include "logstore/tablenumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/numtext.h"
#include "common/text.h"

namespace {

// Csv returns a reference, so its blank result must outlive the call.
const CellNumber kBlank{};

}  // namespace

CellNumber ReadCellNumber(std::string_view text) {
    CellNumber n;
    if (text.empty()) return n;  // what the functions give for a blank text
    n.f = AtoF(text);
    n.l = AtoL(text);
    n.numericStart = IsNumericStart(text);
    return n;
}

int CellNumber::I() const {
    // Where long is wider than int, 3000000000 gives INT_MAX instead of a wrapped value; where
    // both have 32 bits, neither test is ever true.
    if (l > INT_MAX) return INT_MAX;
    if (l < INT_MIN) return INT_MIN;
    return static_cast<int>(l);
}

double CellNumber::FInRange(double lo, double hi, double otherwise) const {
    // Infinity also gives the fallback and not the nearer bound.
    if (!std::isfinite(f)) return otherwise;
    return std::clamp(f, lo, hi);
}

long CellNumber::LInRange(long lo, long hi) const { return std::clamp(l, lo, hi); }

int CellNumber::IInRange(int lo, int hi) const { return static_cast<int>(LInRange(lo, hi)); }

TableNumbers::TableNumbers(const RecordTable& table)
    : revision_(table.Revision()), rowBound_(table.RowBound()), fields_(table.FieldCount()) {
    // Rows run from 0 to rowBound_ + 1 and fields from 0 to fields_, both ends included: a bound
    // of 10 with 5 fields makes 12 * 6 = 72 cells.
    cells_.resize(static_cast<size_t>(rowBound_ + 2) * static_cast<size_t>(fields_ + 1));
    slashedAt_.assign(cells_.size(), -1);
    for (int row = 0; row <= rowBound_ + 1; ++row) {
        // The cells of a skipped row keep their blank numbers, so reading them later is still
        // valid.
        if (!table.HasCells(row)) continue;
        for (int field = 0; field <= fields_; ++field) {
            const std::string& text = table.At(row, field);
            if (text.empty()) continue;
            const size_t index = Index(row, field);
            cells_[index] = ReadCellNumber(text);
            if (text.find('/') != std::string::npos) {
                // A position is kept and not a pointer, because slashed_ may move its elements as
                // it grows.
                slashedAt_[index] = static_cast<int>(slashed_.size());
                slashed_.push_back(ReadPenetrationText(text));
            }
            if (text.find_first_of(",\"\n") == std::string::npos) continue;
            std::vector<CellNumber>& list = lists_[index];
            std::string item;
            // Field n lands at position n - 1; the first n that GetCsvField does not answer with 1
            // ends the list.
            for (int n = 1; GetCsvField(item, text, n) == 1; ++n) list.push_back(ReadCellNumber(item));
        }
    }
}

size_t TableNumbers::Index(int row, int field) const {
    // Without the check a field too far would silently read the next row: with 5 fields, row 1
    // field 6 gives 12, which is row 2 field 0.
    if (row < 0 || row > rowBound_ + 1 || field < 0 || field > fields_)
        throw std::out_of_range("TableNumbers index");
    return static_cast<size_t>(row) * static_cast<size_t>(fields_ + 1) + static_cast<size_t>(field);
}

const CellNumber& TableNumbers::At(int row, int field) const { return cells_[Index(row, field)]; }

const CellNumber& TableNumbers::Csv(int row, int field, int n) const {
    const size_t index = Index(row, field);
    const auto list = lists_.find(index);
    if (list == lists_.end()) return n == 1 ? cells_[index] : kBlank;
    // Unlike a bad row or field, which throws in Index, a list position outside the list is an
    // ordinary blank.
    if (n < 1 || n > static_cast<int>(list->second.size())) return kBlank;
    return list->second[static_cast<size_t>(n - 1)];
}

PenetrationText TableNumbers::Penetration(int row, int field) const {
    const size_t index = Index(row, field);
    const int slashed = slashedAt_[index];
    if (slashed >= 0) return slashed_[static_cast<size_t>(slashed)];
    PenetrationText plain;
    plain.blows = cells_[index].I();
    return plain;
}

const TableNumbers& TableNumbersCache::For(const RecordTable& table) {
    for (Entry& entry : entries_) {
        if (entry.table != &table) continue;
        // Replacing the numbers destroys the old ones, so a reference from an earlier call must
        // not be used after the table changed and was asked for again.
        if (entry.numbers->Revision() != table.Revision())
            entry.numbers = std::make_unique<TableNumbers>(table);
        return *entry.numbers;
    }
    // Growing entries_ moves only the pointers, so references already given out for other tables
    // stay valid.
    entries_.push_back({&table, std::make_unique<TableNumbers>(table)});
    return *entries_.back().numbers;
}
