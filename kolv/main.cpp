#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "kolv/appstate.h"
#include "kolv/kolvapp.h"
#include "kolv/printjob.h"
#include "logstore/programfolder.h"
#include "platform/messagebox.h"
#include "platform/qttranslation.h"

int main(int argc, char** argv) {
    // The command line is read before Qt starts: a wrong one needs no screen.
    const PrintJob job = ParsePrintJob(ProgramArguments(argc, argv));
    if (const std::optional<int> exitCode = ExitBeforeQt(job.kind, kKolvUsage)) return *exitCode;
    int qtArgc = 1;  // Qt is given the program's name alone, never a file named after "--"
    QApplication app(qtArgc, argv);
    RemoveStaleJobFolders();

    if (job.kind != PrintJob::Kind::None) {
        StreamMessageSink sink;
        AppState state(ShippedDataFolder(std::filesystem::path(
                           QCoreApplication::applicationDirPath().toStdString())),
                       sink);
        return RunPrintJob(job, state, sink);
    }

    // Qt's own dialogs and buttons speak Japanese like the rest of the editor.
    InstallQtJapanese(app);
    CKolvApp kolv;
    QStringList files;
    if (!job.logPath.isEmpty()) files << job.logPath;
    if (!kolv.InitInstance(files)) return 1;
    return QApplication::exec();
}
