#pragma once
// The print forms that the three programs share:
//   PROGRAM --print [OPTIONS] FILE        every page on the default printer
//   PROGRAM --pdf OUT.pdf [OPTIONS] FILE  every page into the PDF file OUT.pdf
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
    };
    Kind kind = Kind::None;
    QString pdfPath;
    QStringList operands;  // what follows the form (and OUT.pdf)
};

// The form of the arguments (the program name not included).
HeadlessPrintForm SplitHeadlessPrintForm(const QStringList& arguments);

// Before any Qt object exists: a print form needs no screen, so it runs on the
// offscreen platform unless the user asked for another one.
void UseOffscreenPlatformForPrintForms(int argc, char** argv);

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
