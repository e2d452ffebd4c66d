#pragma once
// The rules of the log style editor over its list of display items: width
// totals and the automatic spread, the group and unknown-item checks, and the
// store of the list into DisplayItemTable. List rows are counted from 0 and
// hold the 21 fields of a display item in columns 0..20.

#include <string>
#include <string_view>
#include <vector>

#include "listgrid/gridcontrols.h"

class MessageSink;
class RecordTable;
struct ColumnItemDefs;

inline constexpr int kStyleColumns = 21;

// An item whose code is a multiple of 100 heads a group of the following
// rows (their number in field 21).
bool IsGroupHead(int code);

// The last list row (1-based) with any non-empty cell; 0 for an empty list.
int CountStyleRows(const ListControl& list);

// The text before the first "." when that part is not empty ("11 V_Top. 縦上端"
// gives "11 V_Top"), else the text itself.
std::string CutBeforeDot(std::string_view text);

// Opening rewrites of the table: a row whose field 1 begins like a number gets
// field 1 padded to 24 bytes, field 21 "0" unless numeric, field 19 "99_".
void PrepareDisplayItems(RecordTable& items);

// An item text as the list shows it once opened: padded with blanks to 24 bytes.
std::string PaddedItemText(std::string_view item);

// The item texts of the column-item master that the list of items offers, in
// master order: up to the first empty code, or the first negative code that
// is no separator line ("・・", listed as it is).
std::vector<std::string> ListedItemTexts(const ColumnItemDefs& master);

// The total width of the rows whose item and width are numbers, without the
// graph group heads (2300, 3100 .. 3800), whose width cell is set to "0"; "%.1f".
std::string SumDisplayWidths(ListControl& list);

// Fits the total to `areaWidthMm` by spreading the difference over the rows
// that are not of a fixed width, then corrects the rounding rest on the first
// row (and the last adjusted one). Message 912 with no adjustable row (nothing
// changes), 3991 for a difference below 0.1 mm. Returns the new total text.
std::string DistributeDisplayWidths(ListControl& list, double areaWidthMm, MessageSink& sink);

// Item codes above 0 that the column-item master does not know: with any,
// message 1112 lists the first three; true when the user chose to correct.
bool CheckUnknownItems(const ListControl& list, const ColumnItemDefs& master, MessageSink& sink);

// Group heads whose group runs past the last row (3994) or whose count is 0
// (3993); true when the user chose to correct.
bool CheckGroupCounts(const ListControl& list, MessageSink& sink);

// OK: row 0 fields 1 and 2 get the title and the path text; the filled list
// rows go into table rows 1, 2, ... in list order ("," as the full-width
// comma, alignment and placement fields cut before "."), rows with an empty
// item cell are dropped, the rest of the table is emptied; duplicate codes
// are reported (3995) but stored. The list is emptied.
void StoreDisplayItems(ListControl& list, RecordTable& items, const std::string& title,
                       const std::string& pathText, MessageSink& sink);

// Before a style file is written: list row r into table row r with "," as
// the full-width comma (no cut); an empty item cell leaves its row; rows past
// the list are emptied; duplicates are reported in a plain message. The list
// and row 0 stay as they are.
void CopyDisplayItems(const ListControl& list, RecordTable& items, MessageSink& sink);

// Whether the log holds data that an example style would be laid over.
struct LogTables;
bool LogHasData(const LogTables& tables);
