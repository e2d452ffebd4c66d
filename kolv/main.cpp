#include <QApplication>
#include <QCoreApplication>
#include <filesystem>

#include "kolv/appstate.h"
#include "kolv/kolvapp.h"
#include "kolv/printjob.h"
#include "logstore/programfolder.h"
#include "platform/messagebox.h"
#include "platform/qttranslation.h"

int main(int argc, char** argv) {
    UseOffscreenPlatformForHeadlessForms(argc, argv);
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();  // the program itself
    RemoveStaleJobFolders();

    const PrintJob job = ParsePrintJob(arguments);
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
    if (!kolv.InitInstance(arguments)) return 1;
    return QApplication::exec();
}
