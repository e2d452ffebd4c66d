#pragma once
// Printing labels without a screen:
//   kolmark --pdf OUT.pdf [--box] LOG   every page into the PDF file OUT.pdf
//   kolmark --print [--box] LOG         every page on the default printer
//   kolmark --help                      the usage of the command line
// Jar labels unless --box is given. The PDF is A4 portrait and written
// atomically. Messages go to the sink (the standard error stream).

#include <QString>
#include <QStringList>

#include "kolmark/core/labelsheets.h"
#include "platform/headlessprint.h"

class LabelSetup;
class MessageSink;
class ProgramPrinter;
struct LabelDocument;
struct LabelPaintState;

// The label program's command lines, as --help and a wrong command line show
// them.
inline constexpr CommandLineUsage kLabelUsage{"kolmark", "LOG", "[--box] LOG"};

struct LabelPrintJob {
    // None: the window; Invalid: a wrong command line (common/commandline.h).
    using Kind = CommandLineForm;
    Kind kind = Kind::None;
    LabelKind mode = kJarLabels;
    QString logPath;  // the log to print, or to open in the window (may be empty)
    QString pdfPath;
};

// The job of the arguments (the program name not included): the print forms
// take "--box" for box labels.
LabelPrintJob ParseLabelPrintJob(const QStringList& arguments);

// What the job draws, made before any page: for --pdf the printer settings
// set to A4 portrait without margins at kLabelPdfDpi; the log loaded and its labels
// made as the data dialogs' add-all makes them (PrepareLabelJob); `state`
// set to draw them on `printer`'s page. Returns kLabelJobPrinted when pages
// are to be drawn, else the exit code after its message.
int PrepareLabelPrintJob(const LabelPrintJob& job, ProgramPrinter& printer, LabelSetup& setup,
                         LabelDocument& document, LabelPaintState& state, MessageSink& sink);

// Runs a --print or --pdf job (main has shown the usage for --help and a
// wrong command line before Qt started); returns the exit code of
// kolmark/labeljob.h.
int RunLabelPrintJob(const LabelPrintJob& job, LabelSetup& setup, MessageSink& sink);
