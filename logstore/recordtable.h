#pragma once
// One table of the open log: texts indexed [row][field], both from 1.
//
// Row 0 and field 0 exist (a few tables keep a header or a count there) and
// one spare row follows the bound, as in the file format; rows 1..RowBound()
// are the usable rows. A row is present when IsNumericStart of its field 1 is
// positive, and rows are packed from row 1: readers stop at the first absent row.

#include <string>
#include <vector>

class RecordTable {
public:
    // `fields` is the number of fields per row (derived fields included);
    // `storedFields` is how many of them the log file keeps (0 = all, which
    // StoredFieldCount then gives as the field count).
    RecordTable(char section, int rowBound, int fields, int storedFields = 0);

    char Section() const { return section_; }
    int RowBound() const { return rowBound_; }
    int FieldCount() const { return fields_; }
    int StoredFieldCount() const { return storedFields_; }

    // Rows 0..RowBound()+1 and fields 0..FieldCount(); anything else is a
    // programming error and throws std::out_of_range.
    std::string& At(int row, int field) {
        CheckIndex(row, field);
        revision_.value = 0;
        const size_t b = static_cast<size_t>(row) / kBlockRows;
        if (b < blocks_.size() && !blocks_[b].empty()) return blocks_[b][CellInBlock(row, field)];
        return MakeCell(row, field);
    }
    const std::string& At(int row, int field) const {
        CheckIndex(row, field);
        const size_t b = static_cast<size_t>(row) / kBlockRows;
        if (b < blocks_.size() && !blocks_[b].empty()) return blocks_[b][CellInBlock(row, field)];
        return kEmptyCell;
    }

    // False when no cell of the row was ever asked for writing: every cell of
    // such a row reads empty, so a scan for values may pass it by.
    bool HasCells(int row) const {
        CheckIndex(row, 0);
        const size_t b = static_cast<size_t>(row) / kBlockRows;
        return b < blocks_.size() && !blocks_[b].empty();
    }
    // IsNumericStart(field 1) > 0.
    bool IsPresent(int row) const;
    // Whether any field of the row that the log file keeps holds a value: a
    // row of empty fields is what a blank line in a section gives.
    bool HoldsValues(int row) const;

    // Present rows counted from row 1 up to the first absent one.
    int CountPresent() const;

    // Empties every string, row 0 and field 0 included.
    void Clear();

    // A number that stands for the table's present content, for whoever keeps
    // values worked out from it (the numbers a drawing reads): it is new after
    // every call that may write a cell (the writing At, Clear), a copy has
    // the number of its source and a table moved from gets a new one, so an
    // equal number means equal cells. Taken when first asked after a change.
    // A cell reference kept from the writing At and written through later is
    // not seen: write a cell right after asking for it.
    unsigned long long Revision() const;

private:
    static constexpr size_t kBlockRows = 8;

    void CheckIndex(int row, int field) const {
        if (row < 0 || row > rowBound_ + 1 || field < 0 || field > fields_) ThrowOutOfRange();
    }
    [[noreturn]] static void ThrowOutOfRange();
    size_t CellInBlock(int row, int field) const {
        return static_cast<size_t>(row) % kBlockRows * (static_cast<size_t>(fields_) + 1) +
               static_cast<size_t>(field);
    }
    // Makes the block of the cell (and the list of blocks) when it is missing.
    std::string& MakeCell(int row, int field);
    static inline const std::string kEmptyCell;

    // 0 while the table may have changed since its number was last asked for.
    struct RevisionStamp {
        mutable unsigned long long value = 0;
        RevisionStamp() = default;
        RevisionStamp(const RevisionStamp&) = default;
        RevisionStamp& operator=(const RevisionStamp&) = default;
        RevisionStamp(RevisionStamp&& other) noexcept : value(other.value) { other.value = 0; }
        RevisionStamp& operator=(RevisionStamp&& other) noexcept {
            value = other.value;
            other.value = 0;
            return *this;
        }
    };

    char section_;
    int rowBound_;
    int fields_;
    int storedFields_;
    // Rows 0..RowBound()+1 in blocks of kBlockRows rows. Most tables of a log
    // stay empty or use their first rows only, and a load builds a whole set
    // of tables and drops the one it replaces: a block is made only when one
    // of its cells is asked for writing; until then its cells read as empty.
    // A block never moves once made, so a reference to a cell stays valid
    // while other cells are written.
    std::vector<std::vector<std::string>> blocks_;
    RevisionStamp revision_;
};
