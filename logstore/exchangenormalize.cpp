/*
 * Brings freshly imported exchange tables into the state the rest of the program reads, editing
 * the one LogTables in place. NormalizeExchangeTables fixes the order: the sorts run first,
 * because MarkRqdEnds looks for its rows by row number and so depends on depth order. The later
 * steps replace class codes by texts, carry bottoms down into missing tops and split whole dates
 * over three title items. Cells that do not hold the expected number or date are passed over, not
 * treated as errors.
 */
#include "logstore/exchangenormalize.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/rowsort.h"
#include "logstore/sortgeologyrows.h"

namespace {

bool IsNumeric(std::string_view text) { return IsNumericStart(text) == 1; }

// ORs into the number already in the field, so flags set earlier survive: "8" with 16 becomes
// "24".
void SetBits(std::string& field, int bits) { field = FormatInt(AtoI(field) | bits); }

// An empty text is refused, and so are signs, blanks and decimal points, which a looser numeric
// test might let through.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Year, month and day of "yyyy-m-d" (month and day of one or two digits).
// A date of year and month alone ("2001-03", as many exchange files give the
// end of the survey) keeps its month: its day is "00", the form these files
// use for a part nobody recorded, so the sheet prints the year and month.
bool SplitDate(std::string_view date, std::string parts[3]) {
    // For "2005-06-15" the hyphens are at 4 and 7, which gives "2005", "06" and "15". "2001-03"
    // has no second hyphen, so the rest is the month and the day becomes "00".
    const size_t a = date.find('-');
    if (a == std::string_view::npos) return false;
    const size_t b = date.find('-', a + 1);
    const std::string_view year = date.substr(0, a);
    const std::string_view month =
        b == std::string_view::npos ? date.substr(a + 1) : date.substr(a + 1, b - a - 1);
    const std::string_view day = b == std::string_view::npos ? "00" : date.substr(b + 1);
    // A third hyphen stays inside the day part and is refused here. `parts` is filled only after
    // every check has passed, so a refused date leaves it untouched.
    if (year.size() != 4 || month.empty() || month.size() > 2 || day.empty() || day.size() > 2 ||
        !AllDigits(year) || !AllDigits(month) || !AllDigits(day)) {
        return false;
    }
    parts[0] = year;
    parts[1] = month;
    parts[2] = day;
    return true;
}

}  // namespace

void NormalizeExchangeTables(int fileKind, LogTables& t) {
    SortGeologyRows(t, t.CountLayers());
    SortHoleWallRows(t);
    SortDrillingRows(t);
    SortCoreRqdRows(t);
    SortPropertyRows(t);
    SortInsituRows(t);
    // Must follow SortCoreRqdRows: the ends are found by row number, so marking earlier would flag
    // the first and last rows of the file instead of those of the depth order.
    MarkRqdEnds(t);
    ConvertPropertyCodes(t);
    FillObservationTops(t);
    // Kind 110 keeps its period items as imported; 209, the unknown version, is split like the
    // known ones from 200 on.
    if (fileKind >= 200 && fileKind <= 209) SplitExchangePeriods(t);
}

void SortCoreRqdRows(LogTables& t, int count) { SortRowsByDepth(t.CoreRqdTable, count, 4); }

void SortPropertyRows(LogTables& t, int count) { SortRowsByDepth(t.PropertyTable, count, 9); }

void SortInsituRows(LogTables& t) {
    // The file lists the load tests and the other tests in groups of their
    // own; the column reads them in the order they stand. Tests at one top
    // depth keep the order of the file.
    RecordTable& tests = t.InsituTestTable;
    const RecordTable& view = tests;  // reading leaves the table unchanged
    const int n = view.CountPresent();
    // Equal tops count as ordered, and with no row or one row the loop does not run, so these
    // cases return without moving a string.
    bool inOrder = true;
    for (int r = 2; r <= n && inOrder; ++r) {
        inOrder = AtoF(view.At(r - 1, 1)) <= AtoF(view.At(r, 1));
    }
    if (inOrder) return;
    struct Row {
        double top = 0;
        std::vector<std::string> fields;
    };
    std::vector<Row> rows(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) {
        Row& row = rows[static_cast<size_t>(r - 1)];
        // The depth has to be read before the loop below moves field 1 out of the table;
        // afterwards that cell no longer holds it.
        row.top = AtoF(tests.At(r, 1));
        for (int f = 1; f <= tests.FieldCount(); ++f) {
            row.fields.push_back(std::move(tests.At(r, f)));
        }
    }
    // Stability keeps tests of equal top in file order: tops 5.0, 2.0, 5.0 come out as rows 2, 1,
    // 3.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.top < b.top; });
    for (int r = 1; r <= n; ++r) {
        std::vector<std::string>& fields = rows[static_cast<size_t>(r - 1)].fields;
        for (int f = 1; f <= tests.FieldCount(); ++f) {
            tests.At(r, f) = std::move(fields[static_cast<size_t>(f - 1)]);
        }
    }
}

void MarkRqdEnds(LogTables& t) {
    RecordTable& o = t.CoreRqdTable;
    // Read through a constant view: asking a cell for writing makes its rows.
    const RecordTable& view = o;
    // A row counts only when both its depth (field 1) and its RQD (field 3) are numeric. HasCells
    // is asked first, so rows without cells are passed over.
    auto hasValues = [&view](int row) {
        if (!view.HasCells(row)) return false;
        const std::string& depth = view.At(row, 1);
        return !depth.empty() && IsNumeric(depth) && IsNumeric(view.At(row, 3));
    };
    for (int row = 1; row <= 200; ++row) {
        if (hasValues(row)) {
            SetBits(o.At(row, 4), 8);
            break;
        }
    }
    // Searches upward from the bottom. If only one row has values, both searches stop at it and
    // its field 4 gains 8 and 16, that is 24.
    for (int row = 200; row >= 1; --row) {
        if (hasValues(row)) {
            SetBits(o.At(row, 4), 16);
            break;
        }
    }
}

void ConvertPropertyCodes(LogTables& t) {
    RecordTable& s = t.PropertyTable;
    // Read through a constant view: asking a cell for writing makes its rows.
    const RecordTable& view = s;
    // Goes through the whole bound, so a gap in the rows does not end the conversion.
    for (int row = 1; row <= s.RowBound(); ++row) {
        if (!view.HasCells(row)) continue;
        for (int k = 3; k <= 7; ++k) {
            const std::string& cell = view.At(row, k);
            if (cell.empty() || !IsNumeric(cell)) continue;
            // The writable cell is fetched only once the constant view has shown a number there,
            // so no rows are created by looking.
            std::string& field = s.At(row, k);
            field = ConvertRockClassCode(k, field);
        }
    }
}

void FillObservationTops(LogTables& t) {
    RecordTable& k = t.ObservationTable;
    // Length of the unbroken run of numeric cells from row 1; the first cell that is not numeric
    // ends it.
    auto countFrom1 = [&k](int field) {
        int n = 0;
        while (n < k.RowBound() && IsNumeric(k.At(n + 1, field))) ++n;
        return n;
    };
    // The longer run decides, so a column of missing tops does not hide the rows. With bottoms
    // "1.5" and "3.0" and no tops, the runs are 0 and 2; row 1 gets "0.0" and row 2 gets "1.5".
    const int n = std::max(countFrom1(1), countFrom1(2));
    std::string carried = "0.0";
    for (int row = 1; row <= n; ++row) {
        if (!IsNumeric(k.At(row, 1))) k.At(row, 1) = carried;
        // A row without a numeric bottom leaves `carried` alone, so the next missing top takes the
        // last bottom that was found.
        if (IsNumeric(k.At(row, 2))) carried = k.At(row, 2);
    }
}

void SplitExchangePeriods(LogTables& t) {
    for (int first : {6, 9}) {
        // The parts are copies, not views, because the first assignment below overwrites the very
        // item the date was read from.
        std::string parts[3];
        if (!SplitDate(t.TitleItems[first], parts)) continue;
        for (int i = 0; i < 3; ++i) t.TitleItems[first + i] = parts[i];
    }
}

// The field number chooses the table, so one code can give different texts: "23" is "C" for field
// 3 and "w3" for field 6.
std::string ConvertRockClassCode(int k, const std::string& code) {
    if (!IsNumeric(code)) return code;
    struct Pair {
        int code;
        const char* text;
    };
    static const Pair kHardness[] = {{11, "A"}, {12, "B"}, {13, "C"}, {14, "D"}, {15, "E"},
                                     {21, "A"}, {22, "B"}, {23, "C"}, {24, "D"}, {25, "E"}};
    static const Pair kCoreShape[] = {
        {11, "I"},    {12, "II"}, {13, "III"}, {14, "IV"},  {15, "V"},  {16, "VI"}, {17, "VII"},
        {18, "VIII"}, {31, "I"},  {32, "II"},  {33, "III"}, {34, "IV"}, {35, "V"},  {36, "VI"}};
    static const Pair kCrack[] = {{11, "a"}, {12, "b"}, {13, "c"}, {14, "d"}};
    static const Pair kWeathering[] = {
        {11, "w1"}, {12, "w2"}, {13, "w3"}, {14, "w4"}, {15, "w5"}, {21, "w1"}, {22, "w2"},
        {23, "w3"}, {24, "w4"}, {25, "w5"}, {31, "w1"}, {32, "w2"}, {33, "w3"}, {34, "w4"},
        {35, "w5"}, {51, "w1"}, {52, "w2"}, {53, "w3"}, {54, "w4"}, {55, "w5"}, {56, "w6"}};
    static const Pair kAlteration[] = {{11, "h1"},  {12, "h2"},  {13, "h3"},  {14, "h4"},
                                       {21, "hm1"}, {22, "hm2"}, {23, "hm3"}, {24, "hm4"}};
    // Compares by value. A code the table does not list comes back as it was, so "16" in the
    // hardness field stays "16".
    auto look = [&code](const auto& table) {
        const int value = AtoI(code);
        for (const Pair& p : table) {
            if (p.code == value) return std::string(p.text);
        }
        return code;
    };
    switch (k) {
        case 3:
            return look(kHardness);
        case 4:
            return look(kCoreShape);
        case 5:
            return look(kCrack);
        case 6:
            return look(kWeathering);
        case 7:
            return look(kAlteration);
        default:
            return code;
    }
}
