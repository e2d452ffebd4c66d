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
class QPrinter;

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

// The printer of a print form. For --print the default printer (61700 when
// there is none); for --pdf a file in the program's ScratchFolder that Finish
// puts in place with the atomic writer, so that a failed run leaves an older
// OUT.pdf whole; the folder goes with this object.
class HeadlessPrintTarget {
public:
    // False after a message when the printer cannot be set up.
    bool Open(QPrinter& printer, HeadlessPrintForm::Kind kind, MessageSink& sink);
    // For --pdf: writes the drawn pages to `pdfPath`; false after 61701.
    bool Finish(const QPrinter& printer, HeadlessPrintForm::Kind kind, const QString& pdfPath,
                MessageSink& sink);

private:
    std::unique_ptr<ScratchFolder> scratch_;
};
