#pragma once
// The command-line forms that the three programs share besides the window:
//   PROGRAM --print [OPTIONS] FILE        every page on the default printer
//   PROGRAM --pdf OUT.pdf [OPTIONS] FILE  every page into the PDF file OUT.pdf
//   PROGRAM --help                        the usage of the command line
// and the printer such a run draws on. The rule of the command line is
// ParseCommandLine (common/commandline.h); each program names its print
// options and reads its job from what that finds.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/commandline.h"
#include "common/scratchfolder.h"

class MessageSink;
class ProgramPrinter;
class QPagedPaintDevice;
class QPdfWriter;

// The arguments of the process after its name, as Qt reads them. The
// programs read them before any Qt object exists and give Qt none of them,
// so that Qt takes no option of its own from a file named after "--".
QStringList ProgramArguments(int argc, char** argv);

// The command line of `arguments` (ParseCommandLine) for a program whose
// print forms take `printOptions`.
CommandLine ParseProgramCommandLine(const QStringList& arguments,
                                    std::span<const std::string_view> printOptions = {});

// A program's command lines: its name, what its window opens and what its
// print forms print (options included).
struct CommandLineUsage {
    const char* program;
    const char* windowOperand;
    const char* printOperands;
};

// The usage of every form of the program's command line, one line each.
std::string UsageText(const CommandLineUsage& usage);

// The exit code of a command line that names no form the program knows.
inline constexpr int kExitWrongCommandLine = 2;

// For --help the usage on the standard output and 0; for a wrong command
// line (Invalid) the usage on the standard error and kExitWrongCommandLine.
// Needs no Qt object.
int ShowUsage(CommandLineForm form, const CommandLineUsage& usage);

// Before any Qt object exists, with the form of the command line: for
// --help and a wrong command line shows the usage (ShowUsage) and gives the
// exit code the program ends with, so that neither needs a screen. For any
// other form gives none; a print form then runs on the offscreen platform
// unless the user asked for another one.
std::optional<int> ExitBeforeQt(CommandLineForm form, const CommandLineUsage& usage);

// The name of the program's ScratchFolder: its executable's ("kolv", "kolsek",
// "kolmark").
std::string JobScratchName();

// At start: removes the folders that killed jobs of this program left.
void RemoveStaleJobFolders();

// What the pages of a print form are drawn on. For --print the program's
// printer, set to the default printer (61700 when there is none). For --pdf a
// PDF writer (no print system is loaded) into a file in the program's
// ScratchFolder, which Finish puts in place with the atomic writer, so that a
// failed run leaves an older OUT.pdf whole; the folder goes with this object.
class HeadlessPrintTarget {
public:
    HeadlessPrintTarget();
    ~HeadlessPrintTarget();

    // Before the program's printer settings are set up: for --print the
    // printer is made here, so that the settings are given to the printer
    // chosen. False after a message when the output cannot be set up.
    bool Open(ProgramPrinter& printer, CommandLineForm kind, const QString& pdfPath,
              MessageSink& sink);
    // The device to draw the pages on. For --pdf the writer is made on the
    // first call with the program's printer settings as they are then
    // (resolution, paper, orientation, margins): the window's printer would
    // print the same pages to a file.
    QPagedPaintDevice& Device();
    // For --pdf: puts the drawn pages in place of the output file when they
    // are whole (PutPdfInPlace); false after 61701.
    bool Finish(MessageSink& sink);

private:
    ProgramPrinter* printer_ = nullptr;
    CommandLineForm kind_ = CommandLineForm::None;
    QString pdfPath_;
    std::unique_ptr<ScratchFolder> scratch_;
    std::unique_ptr<QPdfWriter> writer_;
};
