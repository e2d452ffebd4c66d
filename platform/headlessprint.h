#pragma once
// The command-line forms that the three programs share besides the window:
//   PROGRAM --print [OPTIONS] FILE        every page on the default printer
//   PROGRAM --pdf OUT.pdf [OPTIONS] FILE  every page into the PDF file OUT.pdf
//   PROGRAM --help                        the usage of the command line
// and the printer such a run draws on. Each program reads its own operands
// (options and files) from what the form leaves.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "common/scratchfolder.h"

class MessageSink;
class ProgramPrinter;
class QPagedPaintDevice;
class QPdfWriter;

struct HeadlessPrintForm {
    enum class Kind {
        None,     // no print form: the window starts
        Print,    // --print ...
        Pdf,      // --pdf OUT.pdf ...
        Invalid,  // --pdf without its output file
        Help,     // --help
    };
    Kind kind = Kind::None;
    QString pdfPath;
    QStringList operands;  // what follows the form (and OUT.pdf)
};

// The form of the arguments (the program name not included).
HeadlessPrintForm SplitHeadlessPrintForm(const QStringList& arguments);

// Before any Qt object exists: a print form and --help need no screen, so they
// run on the offscreen platform unless the user asked for another one.
void UseOffscreenPlatformForHeadlessForms(int argc, char** argv);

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
int ShowUsage(HeadlessPrintForm::Kind kind, const CommandLineUsage& usage);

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
    bool Open(ProgramPrinter& printer, HeadlessPrintForm::Kind kind, const QString& pdfPath,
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
    HeadlessPrintForm::Kind kind_ = HeadlessPrintForm::Kind::None;
    QString pdfPath_;
    std::unique_ptr<ScratchFolder> scratch_;
    std::unique_ptr<QPdfWriter> writer_;
};
