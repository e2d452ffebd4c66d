#pragma once
// Printing a section without a screen:
//   kolsek --pdf OUT.pdf SECTION.ksw   every page into the PDF file OUT.pdf
//   kolsek --print SECTION.ksw         every page on the default printer
//   kolsek --help                      the usage of the command line
// Settings, fonts and masters are loaded first; the section is opened into a
// private work folder and printed by the view, as the window prints it, on
// the program's printer settings (SetUpSectionPrinter). The PDF is written
// atomically. Messages go to the sink (the standard error stream).

#include <QString>
#include <QStringList>
#include <memory>

#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "platform/headlessprint.h"

class CSekView;
class MessageSink;
class ProgramPrinter;
class SectionSetup;

// The section program's command lines, as --help and a wrong command line
// show them.
inline constexpr CommandLineUsage kSectionUsage{"kolsek", "SECTION.ksw", "SECTION.ksw"};

struct SectionPrintJob {
    // None: the window; Invalid: a wrong command line (common/commandline.h).
    using Kind = CommandLineForm;
    Kind kind = Kind::None;
    QString sectionPath;  // the section to print, or to open in the window (may be empty)
    QString pdfPath;
};

enum SectionJobExit : int {
    kSectionJobPrinted = 0,
    kSectionJobFailed = 1,
    kSectionJobUsage = kExitWrongCommandLine,
};

// A section opened for a job without a window: the settings loaded, the
// printer set up from them, the section read into a private work folder and
// the view updated, as the window's open command leaves them.
class SectionJobDocument {
public:
    SectionJobDocument(SectionSetup& setup, ProgramPrinter& printer, MessageSink& sink);
    ~SectionJobDocument();
    // False after a message when the section cannot be read.
    bool Open(const QString& sectionPath);
    CSekView& View() { return *view_; }

private:
    SectionState state_;
    SectionSetup& setup_;
    ProgramPrinter& printer_;
    MessageSink& sink_;
    std::unique_ptr<WorkFolder> work_;
    std::unique_ptr<CSekView> view_;
};

// The job of the arguments (the program name not included).
SectionPrintJob ParseSectionPrintJob(const QStringList& arguments);
// Runs a --print or --pdf job (main has shown the usage for --help and a
// wrong command line before Qt started); returns kSectionJobPrinted or
// kSectionJobFailed.
int RunSectionPrintJob(const SectionPrintJob& job, SectionSetup& setup, MessageSink& sink);
