#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "kolmark/core/labelsetup.h"
#include "kolmark/mkmainframe.h"
#include "kolmark/mkprintjob.h"
#include "platform/messagebox.h"
#include "platform/qttranslation.h"

int main(int argc, char** argv) {
    // The command line is read before Qt starts: a wrong one needs no screen.
    const LabelPrintJob job = ParseLabelPrintJob(ProgramArguments(argc, argv));
    if (const std::optional<int> exitCode = ExitBeforeQt(job.kind, kLabelUsage)) return *exitCode;
    int qtArgc = 1;  // Qt is given the program's name alone, never a file named after "--"
    QApplication app(qtArgc, argv);
    RemoveStaleJobFolders();
    const std::filesystem::path shipped = ShippedDataFolder(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()),
        kLabelFolderNames);

    if (job.kind != LabelPrintJob::Kind::None) {
        StreamMessageSink sink;
        sink.SetProgram(Program::Kolmark);
        LabelSetup setup(shipped);
        return RunLabelPrintJob(job, setup, sink);
    }

    // Qt's own dialogs and buttons speak Japanese like the rest of the program.
    InstallQtJapanese(app);
    CMkMainFrame frame(shipped);
    frame.show();
    if (!job.logPath.isEmpty()) frame.OpenDocumentFile(job.logPath);
    return QApplication::exec();
}
