#include "kolsek/sekprintjob.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "kolsek/sectionprinting.h"

namespace {

constexpr int kPdfDpi = 600;
constexpr int kMessageNotSaved = 4005;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// The paper of the paper default when it applies at start, else A4 portrait.
QPageLayout JobPageLayout(const SectionSystemSettings& system) {
    QPageSize size(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (system.ApplyPaperAtStart == 1) {
        size = QPageSize(system.PaperSize == 0 ? QPageSize::A3 : QPageSize::A4);
        if (system.PaperOrientation == 1) orientation = QPageLayout::Landscape;
    }
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0));
}

}  // namespace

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
        std::fputs("usage: kolsek --print SECTION.ksw\n       kolsek --pdf OUT.pdf SECTION.ksw\n",
                   stderr);
        return kSectionJobUsage;
    }
    SectionState state;
    setup.LoadSystemSetup(state, false);

    QPrinter printer(QPrinter::HighResolution);
    HeadlessPrintTarget target;
    if (!target.Open(printer, job.kind, sink)) return kSectionJobFailed;
    if (job.kind == SectionPrintJob::Kind::Pdf) printer.setResolution(kPdfDpi);
    printer.setPageLayout(JobPageLayout(state.System));

    const auto work = WorkFolder::CreatePrivate();
    if (!work) {
        sink.Show(kMessageNotSaved);
        return kSectionJobFailed;
    }
    state.Work = SectionWorkFiles::In(work->Path());
    if (!OpenSectionFile(LocalPath(job.sectionPath), state.Work, state, sink)) {
        return kSectionJobFailed;
    }
    ReadSectionSettingsLine(state.Line, state.Work.Settings);
    LoadSketchData(state, state.Work);
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    ApplyPaperMm(state, static_cast<int>(paper.width()), static_cast<int>(paper.height()));

    const int pages = SectionPageCount(LastBoringDistance(state.Borings),
                                       state.Line.PageStartDistance, state.Line.DistancePerPage,
                                       state.Line.DistanceOverlap);
    if (!PrintSectionPages(printer, state, 1, pages, sink)) return kSectionJobFailed;
    if (!target.Finish(printer, job.kind, job.pdfPath, sink)) return kSectionJobFailed;
    return kSectionJobPrinted;
}
