#pragma once
// Label pages on a printer or a PDF writer: the one printing path of the
// preview, the print command and the print forms. Pages are drawn on the full
// paper, so the sheet's margins are measured from the paper's edges.

#include "kolmark/core/labelpainter.h"

class MessageSink;
class QPagedPaintDevice;
class ProgramPrinter;
class QPrinter;

// The resolution label pages are drawn at in a PDF file, whether the
// window's print command or a print form writes it: pen widths are device
// pixels, so one resolution gives one drawing.
inline constexpr int kLabelPdfDpi = 600;

// The page a sheet must fit on: the printer's paper x 0.98, truncated.
PageSizeMm PrinterPageMm(const QPrinter& printer);
PageSizeMm PrinterPageMm(ProgramPrinter& printer);
// The same for the default printer; 209 x 296 when there is none.
PageSizeMm DefaultPrinterPageMm();

// Draws pages first..last of the state's mode on `device`, each with
// DrawLabelPrintPage. A printer that writes a PDF file draws at kLabelPdfDpi.
// The current page stays at the last page printed. False after message 61701
// when the device could not be opened or the output not finished; after a
// finished print, the texts set below the legible size are named (62100).
bool PrintLabelPages(QPagedPaintDevice& device, LabelPaintState& state, int first, int last,
                     MessageSink& sink);
