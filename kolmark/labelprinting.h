#pragma once
// Label pages on a QPrinter: the one printing path of the preview, the print
// command and the headless job. Pages are drawn on the full paper, so the
// sheet's margins are measured from the paper's edges.

#include "kolmark/core/labelpainter.h"

class MessageSink;
class QPrinter;

// The page a sheet must fit on: the printer's paper x 0.98, truncated.
PageSizeMm PrinterPageMm(const QPrinter& printer);
// The same for the default printer; 209 x 296 when there is none.
PageSizeMm DefaultPrinterPageMm();

// Draws pages first..last of the state's mode on the printer. The current
// page stays at the last page printed. False after message 61701 when the
// printer could not be opened or the output not finished.
bool PrintLabelPages(QPrinter& printer, LabelPaintState& state, int first, int last,
                     MessageSink& sink);
