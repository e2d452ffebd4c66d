#pragma once
// How a table view measures its texts, for the column widths of the lists
// (FitListColumns): the same sizes the view gives its header and its cells.

#include "listgrid/gridcontrols.h"

class QTableView;

// A heading of `view`'s header and a text in one of its cells, in its fonts
// and style, with the room the view keeps around each. The view must outlive
// the measure.
ListTextMeasure ViewTextMeasure(const QTableView& view);
