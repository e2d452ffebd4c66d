#pragma once
// The numbers the cells of a record table read as, parsed once per content
// of the table, so that code that reads a table over and over (the sheet,
// which reads every row on every paint) parses no text.
//
// Each value is what the text functions give for the cell's text (AtoF,
// AtoL, AtoI, IsNumericStart, the fields of a comma-separated list as
// GetCsvField cuts them, a test text as ReadPenetrationText reads it), so
// reading a value here and parsing the cell give the same number. The texts
// stay the log: a TableNumbers knows the revision of the table it was parsed
// from, and TableNumbersCache parses a table again whenever its revision moved.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logstore/penetration.h"
#include "logstore/recordtable.h"

// One text read as a number in each of the ways the code reads cells.
struct CellNumber {
    double f = 0;           // AtoF
    long l = 0;             // AtoL
    int numericStart = -1;  // IsNumericStart: 1 number, 0 other text, -1 blank

    // AtoI: AtoL held to int.
    int I() const;
    // AtoFInRange, AtoLInRange and AtoIInRange of the text.
    double FInRange(double lo, double hi, double otherwise) const;
    long LInRange(long lo, long hi) const;
    int IInRange(int lo, int hi) const;
    // IsNumericStart >= 1.
    bool IsNumber() const { return numericStart >= 1; }
};

// A text read as a number in each of those ways.
CellNumber ReadCellNumber(std::string_view text);

class TableNumbers {
public:
    explicit TableNumbers(const RecordTable& table);

    // The table's revision these numbers were parsed from.
    unsigned long long Revision() const { return revision_; }

    // The cell's numbers; indexes as RecordTable::At (out of range throws).
    const CellNumber& At(int row, int field) const;
    double F(int row, int field) const { return At(row, field).f; }
    long L(int row, int field) const { return At(row, field).l; }
    int I(int row, int field) const { return At(row, field).I(); }
    int NumericStart(int row, int field) const { return At(row, field).numericStart; }
    bool IsNumber(int row, int field) const { return At(row, field).IsNumber(); }

    // Field n (from 1) of the cell's comma-separated list, as GetCsvField
    // cuts it (quotes removed, a line break ends the list); a field the list
    // does not have reads as a blank text.
    const CellNumber& Csv(int row, int field, int n) const;

    // The cell read as a penetration test text ("50/12").
    PenetrationText Penetration(int row, int field) const;

private:
    size_t Index(int row, int field) const;

    unsigned long long revision_;
    int rowBound_;
    int fields_;
    std::vector<CellNumber> cells_;
    // The fields of the cells whose text is more than one field (a comma,
    // quote or line break in it), by cell index; any other cell is its own
    // field 1.
    std::unordered_map<size_t, std::vector<CellNumber>> lists_;
    // The test texts of the cells with a "/" in them; any other cell's count
    // is its AtoI and it has no penetration.
    std::vector<PenetrationText> slashed_;
    // Per cell: its test text in slashed_, or -1 for none.
    std::vector<int> slashedAt_;
};

// The numbers of every table asked for, kept from one ask to the next and
// parsed again when the table's revision moved. The tables must outlive the
// cache or be asked for no more.
class TableNumbersCache {
public:
    const TableNumbers& For(const RecordTable& table);

private:
    struct Entry {
        const RecordTable* table;
        std::unique_ptr<TableNumbers> numbers;
    };
    std::vector<Entry> entries_;
};
