/*
 * Turns the program's arguments into a print job and runs it without showing a window. The target
 * is opened first, then the settings are loaded, the section is read into a private work folder
 * and a view that is never shown prints the pages. A step that fails ends the job with the failed
 * code.
 */
#include "kolsek/sekprintjob.h"

#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "kolsek/sectionprinting.h"
#include "kolsek/sekview.h"
#include "platform/programprinter.h"

namespace {

constexpr int kMessageNotSaved = 4005;

}  // namespace

// The order matters: the settings loaded first supply the System values the printer is set up
// from, and the page query then reads that printer.
SectionJobDocument::SectionJobDocument(SectionSetup& setup, ProgramPrinter& printer, MessageSink& sink)
    : setup_(setup), printer_(printer), sink_(sink) {
    setup_.LoadSystemSetup(state_, false);
    SetUpSectionPrinter(printer_, state_.System);
    // The page spans start filled from the paper, as the window's first
    // update fills them before a section is opened: a section whose spans
    // are 0 then keeps its own figure top, in the job as in the window.
    QueryPrinterPage(state_, printer_, sink_);
}

// Defined here because unique_ptr needs the complete CSekView to delete it, and the header only
// declares that class.
SectionJobDocument::~SectionJobDocument() = default;

// The view exists only after a true return, so View() must not be called before that.
bool SectionJobDocument::Open(const QString& sectionPath) {
    work_ = WorkFolder::CreatePrivate();
    if (!work_) {
        sink_.Show(kMessageNotSaved);
        return false;
    }
    state_.Work = SectionWorkFiles::In(work_->Path());
    if (!OpenSectionFile(std::filesystem::path(sectionPath.toStdString()), state_.Work, state_,
                         sink_)) {
        return false;
    }
    view_ = std::make_unique<CSekView>(state_, setup_, sink_, printer_);
    view_->OnUpdate();
    return true;
}

SectionPrintJob ParseSectionPrintJob(const QStringList& arguments) {
    const CommandLine line = ParseProgramCommandLine(arguments);
    SectionPrintJob job;
    job.kind = line.form;
    job.sectionPath = QString::fromStdString(line.file);
    job.pdfPath = QString::fromStdString(line.pdfPath);
    return job;
}

int RunSectionPrintJob(const SectionPrintJob& job, SectionSetup& setup, MessageSink& sink) {
    ProgramPrinter program;
    HeadlessPrintTarget target;
    if (!target.Open(program, job.kind, job.pdfPath, sink)) return kSectionJobFailed;
    SectionJobDocument document(setup, program, sink);
    if (!document.Open(job.sectionPath)) return kSectionJobFailed;
    CSekView& view = document.View();
    if (!view.PrintPages(target.Device(), 1, view.PageCount())) return kSectionJobFailed;
    // Even with every page drawn, a target that cannot be finished fails the job.
    if (!target.Finish(sink)) return kSectionJobFailed;
    return kSectionJobPrinted;
}
