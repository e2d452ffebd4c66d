#pragma once
// Section pages on a QPrinter: the one printing path of the print command,
// the print preview and the headless job. Each page is drawn through the
// section renderer with the printing flag and the page number set.

#include "kolsek/core/sectiontransform.h"

class MessageSink;
class QPrinter;
struct SectionState;

// Draws pages first..last. The printing flag is cleared again afterwards.
// False after message 61701 when the printer could not be opened or the
// output not finished.
bool PrintSectionPages(QPrinter& printer, SectionState& state, int first, int last,
                       MessageSink& sink);

// The paper of the default printer into the state (QueryPrinterPage): the
// physical page in device pixels and the resolution. Without a default
// printer the paper is 280 x 280 mm. Either way only the per-page values
// still 0 or less are filled. Returns whether a printer was found.
bool QueryPrinterPage(SectionState& state, MessageSink& sink);
