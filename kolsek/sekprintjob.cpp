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

constexpr CommandLineUsage kUsage{"kolsek", "SECTION.ksw", "SECTION.ksw"};

}  // namespace

SectionJobDocument::SectionJobDocument(SectionSetup& setup, ProgramPrinter& printer, MessageSink& sink)
    : setup_(setup), printer_(printer), sink_(sink) {
    setup_.LoadSystemSetup(state_, false);
    SetUpSectionPrinter(printer_, state_.System);
}

SectionJobDocument::~SectionJobDocument() = default;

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
    const HeadlessPrintForm form = SplitHeadlessPrintForm(arguments);
    SectionPrintJob job;
    job.kind = form.kind;
    if (job.kind != SectionPrintJob::Kind::Print && job.kind != SectionPrintJob::Kind::Pdf) {
        return job;
    }
    if (form.operands.size() != 1) {
        job.kind = SectionPrintJob::Kind::Invalid;
        return job;
    }
    job.pdfPath = form.pdfPath;
    job.sectionPath = form.operands.first();
    return job;
}

int RunSectionPrintJob(const SectionPrintJob& job, SectionSetup& setup, MessageSink& sink) {
    if (job.kind != SectionPrintJob::Kind::Print && job.kind != SectionPrintJob::Kind::Pdf) {
        return ShowUsage(job.kind, kUsage);
    }
    ProgramPrinter program;
    HeadlessPrintTarget target;
    if (!target.Open(program, job.kind, job.pdfPath, sink)) return kSectionJobFailed;
    SectionJobDocument document(setup, program, sink);
    if (!document.Open(job.sectionPath)) return kSectionJobFailed;
    CSekView& view = document.View();
    if (!view.PrintPages(target.Device(), 1, view.PageCount())) return kSectionJobFailed;
    if (!target.Finish(sink)) return kSectionJobFailed;
    return kSectionJobPrinted;
}
