#pragma once
// Printing a section without a screen:
//   kolsek --pdf OUT.pdf SECTION.ksw   every page into the PDF file OUT.pdf
//   kolsek --print SECTION.ksw         every page on the default printer
// Settings, fonts and masters are loaded first; the section is opened into a
// private work folder. The paper is the section program's paper default
// when it applies at start, else A4 portrait. The PDF is written atomically.
// Messages go to the sink (the standard error stream).

#include <QString>
#include <QStringList>

#include "platform/headlessprint.h"

class MessageSink;
class SectionSetup;

struct SectionPrintJob {
    using Kind = HeadlessPrintForm::Kind;
    Kind kind = Kind::None;
    QString sectionPath;
    QString pdfPath;
};

enum SectionJobExit : int {
    kSectionJobPrinted = 0,
    kSectionJobFailed = 1,
    kSectionJobUsage = 2,
};

// The print form of the arguments (the program name not included).
SectionPrintJob ParseSectionPrintJob(const QStringList& arguments);
// Runs the job; returns a SectionJobExit.
int RunSectionPrintJob(const SectionPrintJob& job, SectionSetup& setup, MessageSink& sink);
