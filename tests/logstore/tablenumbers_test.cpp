#include "logstore/tablenumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/penetration.h"

namespace {

// Equal numbers, or both not a number.
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The field of a list as the sheet cut it before its numbers were kept.
std::string CsvItem(const std::string& text, int n) {
    std::string item;
    if (GetCsvField(item, text, n) != 1) item.clear();
    return item;
}

}  // namespace

// Every way of reading a cell gives what parsing its text gives, for
// blanks, other text, numbers past int and long, lists and test texts.
TEST(TableNumbers, ReadAsTheTextFunctionsReadTheCell) {
    const char* const texts[] = {
        "",       " ",     "12",       " -3.25",     "+.5",
        "1e3",    "abc",   "7x",       "2147483648", "-99999999999999999999",
        "nan",    "0x10",  "10,100,x", "\"3,5\",7",  "4\n5,6",
        ",,2",    "50/12", "/8",       "30/abc",     "12/-3",
        "表,1.5", "　1"};
    for (const char* text : texts) {
        RecordTable table('C', 4, 3);
        table.At(2, 3) = text;
        const TableNumbers numbers(table);
        const CellNumber& cell = numbers.At(2, 3);
        EXPECT_TRUE(Same(cell.f, AtoF(text))) << text;
        EXPECT_EQ(cell.l, AtoL(text)) << text;
        EXPECT_EQ(cell.I(), AtoI(text)) << text;
        EXPECT_EQ(cell.numericStart, IsNumericStart(text)) << text;
        EXPECT_EQ(cell.FInRange(1.0, 13.0, -1.0), AtoFInRange(text, 1.0, 13.0, -1.0)) << text;
        EXPECT_EQ(cell.LInRange(-5, 100), AtoLInRange(text, -5, 100)) << text;
        EXPECT_EQ(cell.IInRange(0, 50), AtoIInRange(text, 0, 50)) << text;
        for (int n = 0; n <= 5; ++n) {
            const std::string item = CsvItem(text, n);
            EXPECT_TRUE(Same(numbers.Csv(2, 3, n).f, AtoF(item))) << text << " field " << n;
            EXPECT_EQ(numbers.Csv(2, 3, n).numericStart, IsNumericStart(item)) << text << n;
        }
        const PenetrationText test = numbers.Penetration(2, 3);
        EXPECT_EQ(test.BlowCount(999), ParseBlowCount(text, 999)) << text;
        EXPECT_EQ(test.Penetration(30), ParsePenetration(text, 30)) << text;
        EXPECT_TRUE(Same(test.NValue(30, 20), ComputeNValue(text, 30, 20))) << text;
        // A cell never written reads as a blank.
        EXPECT_EQ(numbers.NumericStart(1, 3), -1);
        EXPECT_EQ(numbers.F(4, 0), 0.0);
    }
}

TEST(TableNumbers, IndexesAsTheTable) {
    RecordTable table('C', 4, 3);
    const TableNumbers numbers(table);
    EXPECT_NO_THROW(numbers.At(5, 3));
    EXPECT_THROW(numbers.At(6, 1), std::out_of_range);
    EXPECT_THROW(numbers.At(1, 4), std::out_of_range);
    EXPECT_THROW(numbers.At(-1, 1), std::out_of_range);
}

// A table's revision moves with every call that may write a cell, and only
// then; a copy has its source's revision, and two contents never share one.
TEST(RecordTable, RevisionMovesWithEveryWrite) {
    LogTables t;
    RecordTable& layers = t.LayerTable;
    const RecordTable& view = layers;
    const unsigned long long first = layers.Revision();
    EXPECT_EQ(view.At(1, 1), "");
    EXPECT_EQ(layers.CountPresent(), 0);
    EXPECT_EQ(layers.Revision(), first);

    layers.At(1, 1) = "1.00";
    const unsigned long long written = layers.Revision();
    EXPECT_NE(written, first);

    const RecordTable copy = layers;
    EXPECT_EQ(copy.Revision(), written);
    layers.Clear();
    EXPECT_NE(layers.Revision(), written);

    RecordTable moved = std::move(t.LayerTable);
    EXPECT_NE(t.LayerTable.Revision(), moved.Revision());
    t.LayerTable = copy;
    EXPECT_EQ(t.LayerTable.Revision(), written);
    t.ClearAllTables();
    EXPECT_NE(t.LayerTable.Revision(), written);
    EXPECT_NE(t.NValueTable.Revision(), t.LayerTable.Revision());
}

// The cache keeps a table's numbers while the table stays as it was and
// parses it again after any change, also one made by putting another
// table's content in its place.
TEST(TableNumbersCache, FollowsTheTable) {
    LogTables t;
    TableNumbersCache cache;
    t.NValueTable.At(1, 1) = "2.50";
    const TableNumbers* kept = &cache.For(t.NValueTable);
    EXPECT_EQ(kept->F(1, 1), 2.5);
    EXPECT_EQ(&cache.For(t.NValueTable), kept);

    t.NValueTable.At(1, 1) = "3.75";
    EXPECT_EQ(cache.For(t.NValueTable).F(1, 1), 3.75);

    LogTables loaded;
    loaded.NValueTable.At(1, 1) = "8.00";
    t = std::move(loaded);
    EXPECT_EQ(cache.For(t.NValueTable).F(1, 1), 8.0);

    LogTables other;
    other.NValueTable.At(1, 1) = "9.50";
    t.NValueTable = other.NValueTable;
    EXPECT_EQ(cache.For(t.NValueTable).F(1, 1), 9.5);
    t.ClearAllTables();
    EXPECT_EQ(cache.For(t.NValueTable).NumericStart(1, 1), -1);
}
