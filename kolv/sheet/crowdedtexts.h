#pragma once
// Texts that a page has no room to keep clear of each other.
//
// Some columns write texts that belong to their depths: a test's depth,
// blows and N value, a sample's depths and number, a layer's boundary
// depth, a class of the rock at a depth. Each page keeps such texts clear of
// each other, moved as little as they must and never off the page. Where
// the texts one page holds in a column need more room than the page has,
// they cannot all stand clear: some stand over others, or run off the page.
// Carried to the next page they would be read against depths that are not
// theirs, so they are not; instead the print says so, once, before its
// pages, naming each such column with the first row caught, its depth and
// its page (kMessageCrowdedTexts): a larger depth scale, or fewer metres a
// page, gives them their room.
//
// Texts that can stand away from their depth and still say what they are
// (the notes, the water levels with their values and dates) go on at the
// next page's top instead, and the columns that push their texts down
// chain them on from page to page: neither is told.

#include <string>
#include <vector>

#include "logstore/recordtable.h"

class DrawDevice;
struct SheetState;

// "...\n%1": the argument is CrowdedTextsText.
inline constexpr int kMessageCrowdedTexts = 61200;

// A column whose texts on a printed page need more room than the page has.
struct CrowdedText {
    int displayRow = 0;  // of the column in the style
    int tableRow = 0;    // from 1: the first row whose text stands over another or off the page
    double depth = 0;    // of that row, m
    int page = 0;        // the printed page, from 1
};

// While a print is looked through (FindCrowdedTexts): the texts of display
// row `row` on the page drawn need more room than the page, and `tableRow`'s
// text, at `depth` m, is the first one caught. Kept once for each column, at
// the first page that tells it; at any other time nothing.
void TellCrowdedTexts(SheetState& s, int row, int tableRow, double depth);

// The columns whose texts on pages `first` to `last` of the print (from 1)
// need more room than a page has: each page laid out on a device that stands
// in for `device`, as it will print there. Each column once, at the first
// such page. The state's view (page, printing flag, device) is left as it
// was, and nothing is told through its sink.
std::vector<CrowdedText> FindCrowdedTexts(SheetState& s, DrawDevice& device, int first, int last);

// The argument of kMessageCrowdedTexts (CP932): a line for each column, by
// the name the style gives it, with the row, its depth and the page; empty
// when there is none.
std::string CrowdedTextsText(const std::vector<CrowdedText>& crowded, const RecordTable& style);
