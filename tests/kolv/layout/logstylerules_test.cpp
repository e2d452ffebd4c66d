#include "kolv/layout/model/logstylerules.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "logstore/columnitemmaster.h"
#include "logstore/logtables.h"

namespace {

// A list of 50 rows and 21 columns with rows of (item, width[, group count]).
struct Row {
    const char* item;
    const char* width;
    const char* group = "0";
};

ListControl StyleList(const std::vector<Row>& rows) {
    ListControl list;
    for (int c = 0; c < kStyleColumns; ++c) list.InsertColumn(c, 30, "");
    for (int r = 0; r < 50; ++r) list.InsertItem(r, "");
    int r = 0;
    for (const Row& row : rows) {
        list.SetItemText(r, 0, row.item);
        list.SetItemText(r, 1, row.width);
        list.SetItemText(r, 20, row.group);
        ++r;
    }
    return list;
}

}  // namespace

TEST(LogStyleDlg, WidthTotalLeavesOutGraphGroupHeads) {
    ListControl list = StyleList({{"1001 a", "10"}, {"3100 b", "12.5", "1"}, {"3101 c", "30"},
                                  {"abc", "7"}, {"1002 d", "x"}});
    EXPECT_EQ(SumDisplayWidths(list), "40.0");
    EXPECT_EQ(list.ItemText(1, 1), "0");
}

// The heads of the graph groups, 2300 and 3100 to 3800, take no width of
// their own; other group heads and the items around them do. The width
// spread leaves the heads at 0 as well.
TEST(LogStyleDlg, GraphGroupHeadsFromFirstToLastTakeNoWidth) {
    const struct {
        const char* item;
        bool counted;
    } cases[] = {{"2300 a", false}, {"3100 b", false}, {"3800 c", false}, {"2200 d", true},
                 {"2301 e", true},  {"3000 f", true},  {"3900 g", true},  {"3801 h", true}};
    for (const auto& c : cases) {
        ListControl list = StyleList({{"1001 a", "10"}, {c.item, "12"}});
        EXPECT_EQ(SumDisplayWidths(list), c.counted ? "22.0" : "10.0") << c.item;
        EXPECT_EQ(list.ItemText(1, 1), c.counted ? "12" : "0") << c.item;
    }
    RecordingSink sink;
    for (const char* head : {"2300 a", "3800 c"}) {
        ListControl list = StyleList({{"1001 a", "20"}, {head, "0"}, {"1024 c", "100"}});
        EXPECT_EQ(DistributeDisplayWidths(list, 100, sink), "100.0") << head;
        EXPECT_EQ(list.ItemText(1, 1), "0") << head;
    }
}

TEST(LogStyleDlg, WidthSpread) {
    RecordingSink sink;
    // 1001 and 1024 are adjustable, 1005 and 3101 fixed: 20 mm too wide.
    ListControl wide = StyleList(
        {{"1001 a", "20"}, {"1005 b", "30"}, {"1024 c", "100"}, {"3101 d", "140"}});
    EXPECT_EQ(DistributeDisplayWidths(wide, 270, sink), "270.0");
    EXPECT_EQ(wide.ItemText(0, 1), "10.0");
    EXPECT_EQ(wide.ItemText(1, 1), "30");
    EXPECT_EQ(wide.ItemText(2, 1), "90.0");
    EXPECT_TRUE(sink.messages.empty());

    // Already fitting: 3991, the widths keep their values, the first one rewritten "%.1f".
    ListControl fits = StyleList({{"1001 a", "30"}, {"1024 c", "240"}});
    EXPECT_EQ(DistributeDisplayWidths(fits, 270, sink), "270.0");
    EXPECT_EQ(fits.ItemText(0, 1), "30.0");
    EXPECT_EQ(fits.ItemText(1, 1), "240");

    // Only fixed items: 912 and nothing changes.
    ListControl fixed = StyleList({{"1005 b", "30"}, {"3101 d", "140"}});
    DistributeDisplayWidths(fixed, 270, sink);
    EXPECT_EQ(fixed.ItemText(0, 1), "30");
    EXPECT_EQ(sink.Ids(), (std::vector<int>{3991, 912}));
}

// The widths are spread over the adjustable rows only when they miss the
// area by 0.1 mm or more; the rounding rest that is left then goes to the
// first row, split with the last adjusted row when it is over 0.5 mm, and
// held to 1.1 mm when the widths fall short by more than that.
TEST(LogStyleDlg, WidthSpreadAtItsBounds) {
    const struct {
        const char* name;
        int rows;          // adjustable rows of 5.0 mm
        double area;       // mm
        const char* total;
        const char* first;
        const char* last;
        bool fitted;       // message 3991: nothing to spread
    } cases[] = {
        {"MissesByLessThanATenth", 4, 20.05, "20.1", "5.1", "5.0", true},
        {"TooWideByATenth", 4, 19.9, "19.9", "4.9", "5.0", false},
        {"TooNarrowByATenth", 4, 20.1, "20.1", "5.1", "5.0", false},
        {"RestOfHalfAMillimetreToTheFirst", 12, 59.5, "59.5", "4.5", "5.0", false},
        {"RestOverHalfAMillimetreSplit", 12, 59.45, "59.4", "4.7", "4.7", false},
        {"ShortByLessThanTheHold", 24, 121.05, "121.0", "6.0", "5.0", false},
        {"ShortByMoreIsHeld", 24, 121.15, "121.1", "6.1", "5.0", false},
    };
    for (const auto& c : cases) {
        std::vector<Row> rows(static_cast<size_t>(c.rows), Row{"1024 c", "5.0"});
        ListControl list = StyleList(rows);
        RecordingSink sink;
        EXPECT_EQ(DistributeDisplayWidths(list, c.area, sink), c.total) << c.name;
        EXPECT_EQ(list.ItemText(0, 1), c.first) << c.name;
        EXPECT_EQ(list.ItemText(c.rows - 1, 1), c.last) << c.name;
        EXPECT_EQ(sink.Ids() == std::vector<int>{3991}, c.fitted) << c.name;
    }
}

TEST(LogStyleDlg, GroupChecks) {
    const struct {
        std::vector<Row> rows;
        MessageAnswer answer;
        std::vector<int> ids;
        bool goBack;
    } cases[] = {
        {{{"1001 a", "10"}, {"3100 b", "0", "1"}}, MessageAnswer::No, {3994}, false},
        {{{"1001 a", "10"}, {"3100 b", "0", "1"}}, MessageAnswer::Yes, {3994}, true},
        {{{"3100 b", "0", "0"}, {"3101 c", "30"}}, MessageAnswer::Yes, {3993}, true},
        {{{"3100 b", "0", "1"}, {"3101 c", "30"}}, MessageAnswer::Yes, {}, false},
    };
    for (const auto& c : cases) {
        RecordingSink sink(c.answer);
        EXPECT_EQ(CheckGroupCounts(StyleList(c.rows), sink), c.goBack);
        EXPECT_EQ(sink.Ids(), c.ids);
    }
}

TEST(LogStyleDlg, UnknownItems) {
    ColumnItemDefs master;
    master.records[1].itemText = "1001 a";
    master.records[2].itemText = "1002 b";
    master.records[3].itemText = "-1";
    master.records[4].itemText = "1024 after the end";
    ListControl list = StyleList({{"1001 a", "10"}, {"abc", "1"}, {"1024 c", "5"}, {"9999 z", "5"}});
    RecordingSink yes(MessageAnswer::Yes);
    EXPECT_TRUE(CheckUnknownItems(list, master, yes));
    ASSERT_EQ(yes.Ids(), std::vector<int>{1112});
    EXPECT_NE(yes.messages[0].argument.find("1024 c"), std::string::npos);
    EXPECT_NE(yes.messages[0].argument.find("9999 z"), std::string::npos);
    EXPECT_EQ(yes.messages[0].argument.find("abc"), std::string::npos);
    RecordingSink no(MessageAnswer::No);
    EXPECT_FALSE(CheckUnknownItems(list, master, no));
    RecordingSink none;
    EXPECT_FALSE(CheckUnknownItems(StyleList({{"1002 b", "1"}}), master, none));
    EXPECT_TRUE(none.messages.empty());
}

TEST(LogStyleDlg, StoreInListOrder) {
    ListControl list =
        StyleList({{"1024 c", "5"}, {"1001 a", "10"}, {"abc", "1"}, {"1001 again", "3"}});
    list.SetItemText(0, 2, "粒度,含水比");
    list.SetItemText(0, 3, "11 V_Top. 縦上端");
    list.SetItemText(1, 3, "11");
    list.SetItemText(1, 19, "22 Wb_Mid. 折り返し中");
    RecordTable items('X', 50, 21);
    items.At(7, 1) = "1030 old";
    RecordingSink sink;
    StoreDisplayItems(list, items, "title", "path", sink);
    EXPECT_EQ(items.At(0, 1), "title");
    EXPECT_EQ(items.At(0, 2), "path");
    EXPECT_EQ(items.At(1, 1), "1024 c");
    EXPECT_EQ(items.At(1, 3), "粒度，含水比");
    EXPECT_EQ(items.At(1, 4), "11 V_Top");
    EXPECT_EQ(items.At(2, 4), "11");
    EXPECT_EQ(items.At(2, 20), "22 Wb_Mid");
    EXPECT_EQ(items.At(3, 1), "abc");
    EXPECT_EQ(items.At(4, 1), "1001 again");
    EXPECT_EQ(items.At(5, 1), "");
    EXPECT_EQ(items.At(7, 1), "");
    EXPECT_EQ(sink.Ids(), std::vector<int>{3995});
    EXPECT_EQ(CountStyleRows(list), 0);
}

TEST(LogStyleDlg, CopyForAStyleFileKeepsTheList) {
    ListControl list = StyleList({{"1001 a", "10"}, {"1002 b", "5"}});
    list.SetItemText(0, 3, "11 V_Top. 縦上端");
    list.SetItemText(1, 2, "a,b");
    RecordTable items('X', 50, 21);
    items.At(0, 1) = "kept";
    items.At(5, 1) = "1030 old";
    RecordingSink sink;
    CopyDisplayItems(list, items, sink);
    EXPECT_EQ(items.At(0, 1), "kept");
    EXPECT_EQ(items.At(1, 4), "11 V_Top. 縦上端");
    EXPECT_EQ(items.At(2, 3), "a，b");
    EXPECT_EQ(items.At(5, 1), "");
    EXPECT_EQ(list.ItemText(1, 2), "a,b");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(LogStyleDlg, CutBeforeDot) {
    EXPECT_EQ(CutBeforeDot("11 V_Top. 縦上端"), "11 V_Top");
    EXPECT_EQ(CutBeforeDot("11"), "11");
    EXPECT_EQ(CutBeforeDot(".5"), ".5");
    EXPECT_EQ(CutBeforeDot("99 Auto  自動"), "99 Auto  自動");
}

namespace {

int CountLineEnds(const std::string& text) {
    int n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

// The items of `pairs` codes each listed twice: 1001 a, 1001 b, 1002 a, ...
std::vector<std::string> DuplicatePairs(int pairs) {
    std::vector<std::string> items;
    for (int k = 0; k < pairs; ++k) {
        items.push_back(std::to_string(1001 + k) + " a");
        items.push_back(std::to_string(1001 + k) + " b");
    }
    return items;
}

}  // namespace

// The report of duplicate items names each pair once when the list is
// stored and both ways round when it is copied, at most six lines either way.
TEST(LogStyleDlg, DuplicateReportsHoldSixLines) {
    const struct {
        int pairs;
        int storedLines;
        int copiedLines;
    } cases[] = {{1, 1, 2}, {2, 2, 4}, {3, 3, 6}, {4, 4, 6}, {6, 6, 6}, {7, 6, 6}};
    for (const auto& c : cases) {
        const std::vector<std::string> items = DuplicatePairs(c.pairs);
        std::vector<Row> rows;
        for (const std::string& item : items) rows.push_back(Row{item.c_str(), "5"});
        ListControl stored = StyleList(rows);
        RecordTable table('X', 50, 21);
        RecordingSink storeSink;
        StoreDisplayItems(stored, table, "", "", storeSink);
        ASSERT_EQ(storeSink.Ids(), std::vector<int>{3995}) << c.pairs;
        EXPECT_EQ(CountLineEnds(storeSink.messages[0].argument), c.storedLines) << c.pairs;

        ListControl copied = StyleList(rows);
        RecordingSink copySink;
        CopyDisplayItems(copied, table, copySink);
        ASSERT_EQ(copySink.messages.size(), 1u) << c.pairs;
        // The heading line and the pairs.
        EXPECT_EQ(CountLineEnds(copySink.messages[0].text), 1 + c.copiedLines) << c.pairs;
    }
}

// Unknown items are named up to three, and no more once the report has
// reached 200 bytes.
TEST(LogStyleDlg, UnknownItemReportCaps) {
    ColumnItemDefs master;
    master.records[1].itemText = "1001 a";
    const struct {
        int unknown;
        size_t nameBytes;  // of column 3 of each unknown row
        int lines;
    } cases[] = {
        {3, 10, 3}, {4, 10, 3},
        // Two lines of "9001 " + name + CR LF: 98 + 98 bytes leave room for
        // a third, 100 + 100 do not.
        {3, 91, 3}, {3, 93, 2},
    };
    for (const auto& c : cases) {
        std::vector<Row> rows;
        std::vector<std::string> codes;
        for (int k = 0; k < c.unknown; ++k) codes.push_back(std::to_string(9001 + k));
        for (const std::string& code : codes) rows.push_back(Row{code.c_str(), "5"});
        ListControl list = StyleList(rows);
        for (int k = 0; k < c.unknown; ++k) list.SetItemText(k, 2, std::string(c.nameBytes, 'n'));
        RecordingSink sink(MessageAnswer::Yes);
        EXPECT_TRUE(CheckUnknownItems(list, master, sink));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(CountLineEnds(sink.messages[0].argument), c.lines)
            << c.unknown << " of " << c.nameBytes;
    }
}

// A list of 50 items is kept whole when it is stored and when it is copied.
TEST(LogStyleDlg, AFullListIsKeptWhole) {
    std::vector<std::string> codes;
    for (int k = 0; k < 50; ++k) codes.push_back(std::to_string(1001 + k) + " item");
    std::vector<Row> rows;
    for (const std::string& code : codes) rows.push_back(Row{code.c_str(), "5"});
    RecordingSink sink;
    ListControl stored = StyleList(rows);
    RecordTable storedItems('X', 50, 21);
    StoreDisplayItems(stored, storedItems, "", "", sink);
    EXPECT_EQ(storedItems.At(50, 1), "1050 item");
    ListControl copied = StyleList(rows);
    RecordTable copiedItems('X', 50, 21);
    CopyDisplayItems(copied, copiedItems, sink);
    EXPECT_EQ(copiedItems.At(50, 1), "1050 item");
    EXPECT_TRUE(sink.messages.empty());
}
