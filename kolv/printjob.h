#pragma once
// Printing without a screen: the command-line forms
//   kolv --print FILE        every page of FILE on the default printer
//   kolv --pdf OUT.pdf FILE  every page of FILE into the PDF file OUT.pdf
//   kolv --help              the usage of the command line
// The log is read through the one load path and every page drawn by the
// view's own drawing path, on the printer settings the window starts with
// (SetUpProgramPrinter), so that the pages are the window's pages.
// Messages go to the sink (the standard error stream); the exit code is 0
// when every page was printed, warnings or not.

#include <QString>
#include <QStringList>

#include "platform/headlessprint.h"

struct AppState;
class MessageSink;

// The editor's command lines, as --help and a wrong command line show them.
inline constexpr CommandLineUsage kKolvUsage{"kolv", "FILE", "FILE"};

struct PrintJob {
    // None: the window; Invalid: a wrong command line (common/commandline.h).
    using Kind = CommandLineForm;
    Kind kind = Kind::None;
    QString logPath;  // the log to print, or to open in the window (may be empty)
    QString pdfPath;
};

// The job of the arguments (the program name not included).
PrintJob ParsePrintJob(const QStringList& arguments);

// Runs a --print or --pdf job (main has shown the usage for --help and a
// wrong command line before Qt started); returns the process exit code: 0
// printed, 1 the log did not load or the pages could not be printed or
// written.
int RunPrintJob(const PrintJob& job, AppState& state, MessageSink& sink);
