/*
 * Works directly on the text cells of the list control: it totals and spreads the width column,
 * tests item codes, and copies the rows into the table of display items. CountStyleRows fixes how
 * far the loops over the list go, so blank rows between filled ones are still visited. The two
 * width functions write into the list while they compute. The two checks only read it and return
 * true when the user wants to go back. Storing consumes the list row by row, while copying leaves
 * it intact; both write list column c to table field c + 1.
 */
#include "kolv/layout/model/logstylerules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/columnitemmaster.h"
#include "logstore/logtables.h"
#include "logstore/recordtable.h"

namespace {

constexpr int kGroupCountColumn = 20;
constexpr size_t kItemTextWidth = 24;
constexpr int kStyleRows = 50;
constexpr int kGraphHeads[] = {2300, 3100, 3200, 3300, 3400, 3500, 3600, 3700, 3800};
// Holds every code of kGraphHeads too, so a row whose width SumDisplayWidths sets to 0 never
// receives a share of the spread.
constexpr int kFixedWidthItems[] = {1005, 1007, 1009, 2300, 2301, 2302, 3100, 3101, 3200,
                                    3203, 3300, 3400, 3403, 3500, 3501, 3600, 3700, 3800};
// Alignment fields 4, 8, 12, 16 and the placement field 20 (list columns).
constexpr int kCodeColumns[] = {3, 7, 11, 15, 19};

bool Contains(const int* begin, const int* end, int code) { return std::find(begin, end, code) != end; }

bool IsGraphHead(int code) { return Contains(std::begin(kGraphHeads), std::end(kGraphHeads), code); }

bool IsNumber(std::string_view text) { return IsNumericStart(text) >= 1; }

std::string WithFullWidthCommas(std::string_view text) { return ReplaceAll(text, ",", "，"); }

// One line of a duplicate report: the two item cells that share a code.
void AddReportLine(std::string& report, const std::string& first, const std::string& second,
                   size_t limit) {
    // The limit is tested before the line is added, so the report may run past it by one line.
    if (report.size() >= limit) return;
    report += first + " " + second + kLineEnd;
}

bool KnownCode(const ColumnItemDefs& master, int code) {
    for (int k = 1; k <= ColumnItemDefs::kMaxRecords; ++k) {
        const ColumnItemDef& def = master.records[k];
        if (def.itemText.empty() || def.Code() < 0) break;
        if (def.Code() == code) return true;
    }
    return false;
}

}  // namespace

// 3100 is a head because rounding down to the step leaves it unchanged; 3101 rounds down to 3100
// and is none.
bool IsGroupHead(int code) { return FloorToStep(code, 100) == code; }

// Searches from the bottom, so gaps count: with only rows 1 and 3 filled the result is 3.
int CountStyleRows(const ListControl& list) {
    for (int row = list.ItemCount(); row >= 1; --row) {
        for (int c = 0; c < kStyleColumns; ++c)
            if (!list.ItemText(row - 1, c).empty()) return row;
    }
    return 0;
}

std::string CutBeforeDot(std::string_view text) {
    std::string before;
    TextBefore(before, text, ".");
    // Both conditions are needed: a text without a dot, or one that starts with it such as ".5",
    // comes back whole.
    if (MbcsFind(text, ".") == std::string_view::npos || before.empty()) return std::string(text);
    return before;
}

void PrepareDisplayItems(RecordTable& items) {
    // Row 0 is left out because its fields hold the title and the path text, not an item.
    for (int row = 1; row <= items.RowBound(); ++row) {
        std::string& item = items.At(row, 1);
        if (!IsNumber(item)) continue;
        item = PaddedItemText(item);
        if (!IsNumber(items.At(row, 21))) items.At(row, 21) = "0";
        items.At(row, 19) = "99_";
    }
}

std::string PaddedItemText(std::string_view item) {
    std::string padded(item);
    // Only ever lengthens; a text of 24 bytes or more keeps all of its bytes.
    if (padded.size() < kItemTextWidth) padded.resize(kItemTextWidth, ' ');
    return padded;
}

std::vector<std::string> ListedItemTexts(const ColumnItemDefs& master) {
    std::vector<std::string> items;
    for (int k = 1; k <= ColumnItemDefs::kMaxRecords; ++k) {
        const ColumnItemDef& def = master.records[k];
        if (def.itemText.empty()) break;
        // A negative code ends the list unless the text starts with the separator mark; rfind with
        // position 0 tests just the start.
        if (def.Code() < 0 && def.itemText.rfind("・・", 0) != 0) break;
        items.push_back(def.itemText);
    }
    return items;
}

// The total is returned as text with one decimal, so a caller that reads it back works with a
// value rounded to 0.1 mm.
std::string SumDisplayWidths(ListControl& list) {
    const int n = CountStyleRows(list);
    double total = 0;
    for (int row = 0; row < n; ++row) {
        const std::string& item = list.ItemText(row, 0);
        const std::string& width = list.ItemText(row, 1);
        if (!IsNumber(item) || !IsNumber(width)) continue;
        if (IsGraphHead(AtoI(item))) {
            // The cell is rewritten only for a width above 0, and the row adds nothing to the
            // total either way.
            if (AtoF(width) > 0) list.SetItemText(row, 1, "0");
            continue;
        }
        total += AtoF(width);
    }
    return FormatFixed(total, 1);
}

std::string DistributeDisplayWidths(ListControl& list, double areaWidthMm, MessageSink& sink) {
    double total = AtoF(SumDisplayWidths(list));
    const int n = CountStyleRows(list);
    std::vector<int> adjustable;
    for (int row = 0; row < n; ++row) {
        const std::string& item = list.ItemText(row, 0);
        if (!IsNumber(item)) continue;
        // A fixed-width row still counts in the total, so the adjustable rows absorb its part of
        // the difference.
        if (Contains(std::begin(kFixedWidthItems), std::end(kFixedWidthItems), AtoI(item))) continue;
        adjustable.push_back(row);
    }
    if (adjustable.empty()) {
        sink.Show(912, "自動計算できる項目");
        return FormatFixed(total, 1);
    }
    // Positive when the rows are too wide. Three adjustable rows of 10.0 for an area of 29 give a
    // difference of 1 and a share of 0.333, so each becomes 9.7.
    const double diff = total - areaWidthMm;
    const double share = diff / static_cast<double>(adjustable.size());
    int lastAdjusted = 0;
    if (diff > -0.1 && diff < 0.1) {
        sink.Show(3991);
    } else {
        for (int row : adjustable) {
            list.SetItemText(row, 1, FormatFixed(AtoF(list.ItemText(row, 1)) - share, 1));
            lastAdjusted = row;
        }
    }
    // Each cell was rounded to 0.1, so the total is taken again. In the example it is 29.1, the
    // rest is 0.1, and the last branch brings the first row to 9.6 and the total to 29.0.
    total = AtoF(SumDisplayWidths(list));
    const double rest = total - areaWidthMm;
    const double first = AtoF(list.ItemText(0, 1));
    if (rest > 0.5) {
        list.SetItemText(0, 1, FormatFixed(first - rest / 2, 1));
        // Read after the first row has been written: when row 0 is also the last adjusted row, the
        // two halves then add up instead of the second replacing the first.
        const double last = AtoF(list.ItemText(lastAdjusted, 1));
        list.SetItemText(lastAdjusted, 1, FormatFixed(last - rest / 2, 1));
    } else if (rest < -1.1) {
        list.SetItemText(0, 1, FormatFixed(first + 1.1, 1));
    } else {
        list.SetItemText(0, 1, FormatFixed(first - rest, 1));
    }
    return SumDisplayWidths(list);
}

bool CheckUnknownItems(const ListControl& list, const ColumnItemDefs& master, MessageSink& sink) {
    const int n = CountStyleRows(list);
    int count = 0;
    std::string report;
    for (int row = 0; row < n; ++row) {
        const std::string& item = list.ItemText(row, 0);
        if (item.empty()) break;
        const int code = AtoI(item);
        // Codes of 0 or below are not looked up, which lets separator lines pass.
        if (code <= 0 || KnownCode(master, code)) continue;
        if (++count <= 3) report += item + " " + list.ItemText(row, 2) + kLineEnd;
        if (report.size() >= 200 || count >= 99) break;
    }
    if (count == 0) return false;
    // Yes means that the user wants to correct the list, so true stops the caller.
    return sink.Show(1112, report, MessageButtons::YesNo) == MessageAnswer::Yes;
}

bool CheckGroupCounts(const ListControl& list, MessageSink& sink) {
    const int n = CountStyleRows(list);
    for (int r = 1; r <= n; ++r) {
        const std::string& item = list.ItemText(r - 1, 0);
        if (!IsNumber(item) || !IsGroupHead(AtoI(item))) continue;
        // The count covers the rows after the head. With n = 10, a head in row 8 may have a count
        // of 2 (rows 9 and 10); 3 gives 11 > 10 and raises the question. Answering other than Yes
        // moves on to the next head.
        const int count = AtoI(list.ItemText(r - 1, kGroupCountColumn));
        if (r + count > n &&
            sink.Show(3994, item, MessageButtons::YesNo) == MessageAnswer::Yes)
            return true;
        if (count == 0 && sink.Show(3993, item, MessageButtons::YesNo) == MessageAnswer::Yes)
            return true;
    }
    return false;
}

void StoreDisplayItems(ListControl& list, RecordTable& items, const std::string& title,
                       const std::string& pathText, MessageSink& sink) {
    items.At(0, 1) = title;
    items.At(0, 2) = pathText;
    std::string duplicates;
    int found = 0;
    int k = 0;
    // Always handles row 0 and then deletes it, so the number of rows is taken once at the start
    // and counted down.
    for (int remaining = CountStyleRows(list); remaining > 0; --remaining) {
        const std::string item = list.ItemText(0, 0);
        if (!item.empty()) {
            const int code = AtoI(item);
            if (code >= 0 && found < 7) {
                // Compares only with the rows still below, so each pair is met once. Items without
                // a number at the start are compared by whatever AtoI makes of them.
                for (int later = 1; later < remaining; ++later) {
                    if (list.ItemText(later, 0).empty() || AtoI(list.ItemText(later, 0)) != code)
                        continue;
                    ++found;
                    if (found <= 6) AddReportLine(duplicates, item, list.ItemText(later, 0), 300);
                }
            }
            // k counts the stored rows, not the list rows, which closes gaps left by empty item
            // cells. Rows beyond the 50th stored one are deleted from the list without being
            // stored.
            if (k < kStyleRows) {
                ++k;
                for (int c = 0; c < kStyleColumns; ++c) {
                    std::string cell = WithFullWidthCommas(list.ItemText(0, c));
                    if (Contains(std::begin(kCodeColumns), std::end(kCodeColumns), c))
                        cell = CutBeforeDot(cell);
                    items.At(k, c + 1) = cell;
                }
            }
        }
        list.DeleteItem(0);
    }
    if (!duplicates.empty()) sink.Show(3995, duplicates);
    // Clears what an earlier, longer list may have left behind the last stored row.
    for (int row = k + 1; row <= kStyleRows; ++row)
        for (int f = 1; f <= kStyleColumns; ++f) items.At(row, f).clear();
}

void CopyDisplayItems(const ListControl& list, RecordTable& items, MessageSink& sink) {
    const int n = CountStyleRows(list);
    std::string duplicates;
    int lines = 0;
    for (int a = 0; a < n; ++a) {
        const std::string& item = list.ItemText(a, 0);
        if (item.empty()) continue;
        // Runs over all rows, not just the later ones, so two rows with the same code give two
        // report lines, one from each side.
        for (int b = 0; b < n; ++b) {
            if (a == b || list.ItemText(b, 0).empty() || AtoI(list.ItemText(b, 0)) != AtoI(item))
                continue;
            if (lines < 6 && duplicates.size() < 300) {
                AddReportLine(duplicates, item, list.ItemText(b, 0), 300);
                ++lines;
            }
        }
    }
    if (!duplicates.empty())
        sink.ShowText(std::string("同じ 表示データ項目 があります") + kLineEnd + duplicates);
    // Rows keep their position here: list row r - 1 goes to table row r even when rows before it
    // have an empty item cell.
    for (int r = 1; r <= n && r <= kStyleRows; ++r) {
        if (list.ItemText(r - 1, 0).empty()) continue;
        for (int c = 0; c < kStyleColumns; ++c)
            items.At(r, c + 1) = WithFullWidthCommas(list.ItemText(r - 1, c));
    }
    for (int r = n + 1; r <= kStyleRows; ++r)
        for (int f = 1; f <= kStyleColumns; ++f) items.At(r, f).clear();
}

// Looks only at the first cell of row 1 in each of the three tables and at title item 1.
bool LogHasData(const LogTables& tables) {
    return !tables.LayerTable.At(1, 1).empty() || !tables.NValueTable.At(1, 1).empty() ||
           !tables.PropertyTable.At(1, 1).empty() || !tables.TitleItems[1].empty();
}
