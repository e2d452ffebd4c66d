/*
 * Runs a whole print job without a window: it opens the output, loads the settings, lays out a
 * view on the program's printer, reads the log and prints each page. Every step needs the one
 * before it, and the first that fails ends the job with exit code 1.
 */
#include "kolv/printjob.h"

#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/kwview.h"
#include "kolv/paperdefaults.h"
#include "logstore/logdocument.h"
#include "platform/programprinter.h"

namespace {

constexpr int kExitPrinted = 0;
constexpr int kExitFailed = 1;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

PrintJob ParsePrintJob(const QStringList& arguments) {
    const CommandLine line = ParseProgramCommandLine(arguments);
    PrintJob job;
    job.kind = line.form;
    job.logPath = QString::fromStdString(line.file);
    job.pdfPath = QString::fromStdString(line.pdfPath);
    return job;
}

int RunPrintJob(const PrintJob& job, AppState& state, MessageSink& sink) {
    // Declared before the target and the view, which both work with it, so it is destroyed after
    // them.
    ProgramPrinter program;
    HeadlessPrintTarget target;
    if (!target.Open(program, job.kind, job.pdfPath, sink)) return kExitFailed;

    // The settings decide the paper, and the masters must be there before
    // the log is read.
    state.setup.LoadSystemSetup(0);
    SetUpProgramPrinter(program, state.setup.Settings);
    CKwView view(state, sink);
    // Must come before OnUpdate(), which derives the depth per page from this printer's paper.
    view.SetPrinter(&program);
    view.OnUpdate();

    const LogLoadServices services = MakeLogLoadServices(state.dictionary);
    if (!LoadLogDocument(LocalPath(job.logPath), state.tables, services, sink).loaded) {
        return kExitFailed;
    }
    state.DataChangedFlag = 0;
    // The first update saw no log; this one brings the view up to date with the loaded tables
    // before CountPages() is asked.
    view.OnUpdate();

    // Only tells the user; it does not affect the exit code.
    view.TellRowsOffThePages();
    if (!view.PrintPages(target.Device(), 1, view.CountPages())) return kExitFailed;
    if (!target.Finish(sink)) return kExitFailed;
    return kExitPrinted;
}
