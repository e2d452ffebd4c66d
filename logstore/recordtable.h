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
    // `storedFields` is how many of them the log file keeps (0 = all).
    RecordTable(char section, int rowBound, int fields, int storedFields = 0);

    char Section() const { return section_; }
    int RowBound() const { return rowBound_; }
    int FieldCount() const { return fields_; }
    int StoredFieldCount() const { return storedFields_; }

    // Rows 0..RowBound()+1 and fields 0..FieldCount(); anything else is a
    // programming error and throws std::out_of_range.
    std::string& At(int row, int field);
    const std::string& At(int row, int field) const;

    // IsNumericStart(field 1) > 0.
    bool IsPresent(int row) const;

    // Present rows counted from row 1 up to the first absent one.
    int CountPresent() const;

    // Empties every string, row 0 and field 0 included.
    void Clear();

private:
    void CheckIndex(int row, int field) const;  // throws std::out_of_range

    char section_;
    int rowBound_;
    int fields_;
    int storedFields_;
    static constexpr size_t kBlockRows = 16;
    // Rows 0..RowBound()+1 in blocks of kBlockRows rows; an empty block (or
    // none at all) holds only empty cells.
    std::vector<std::vector<std::string>> blocks_;
};
