#include "kolsek/sekprintjob.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "kolsek/sectionprinting.h"
#include "platform/qtext.h"

namespace {

constexpr int kPdfDpi = 600;
constexpr int kMessageNotSaved = 4005;
constexpr int kMessageNoDefaultPrinter = 61700;
constexpr int kMessagePrintFailed = 61701;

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
    SectionPrintJob job;
    if (arguments.isEmpty()) return job;
    const QString& form = arguments.first();
    const bool pdf = form == QStringLiteral("--pdf");
    if (!pdf && form != QStringLiteral("--print")) return job;
    QStringList rest = arguments.mid(1);
    if (pdf) {
        if (rest.isEmpty()) {
            job.kind = SectionPrintJob::Kind::Invalid;
            return job;
        }
        job.pdfPath = rest.takeFirst();
    }
    if (rest.size() != 1) {
        job.kind = SectionPrintJob::Kind::Invalid;
        return job;
    }
    job.sectionPath = rest.first();
    job.kind = pdf ? SectionPrintJob::Kind::Pdf : SectionPrintJob::Kind::Print;
    return job;
}

bool IsSectionPrintJobCommandLine(int argc, char** argv) {
    return argc >= 2 &&
           (std::strcmp(argv[1], "--print") == 0 || std::strcmp(argv[1], "--pdf") == 0);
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
    // The PDF is drawn into a file of its own and then put in place by the
    // atomic writer, so that a failed run leaves an older OUT.pdf whole.
    QTemporaryDir scratch;
    if (job.kind == SectionPrintJob::Kind::Print) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            sink.Show(kMessageNoDefaultPrinter);
            return kSectionJobFailed;
        }
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(defaultPrinter.printerName());
    } else {
        if (!scratch.isValid()) {
            sink.Show(kMessageNotSaved);
            return kSectionJobFailed;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kPdfDpi);
        printer.setOutputFileName(scratch.filePath(QStringLiteral("section.pdf")));
    }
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
    if (job.kind == SectionPrintJob::Kind::Pdf) {
        std::string bytes;
        FileError error;
        if (!ReadFileBytes(LocalPath(printer.outputFileName()), bytes, &error) ||
            !WriteFileAtomically(LocalPath(job.pdfPath), bytes, &error)) {
            sink.Show(kMessagePrintFailed, FromQString(job.pdfPath));
            return kSectionJobFailed;
        }
    }
    return kSectionJobPrinted;
}
