#include <QApplication>
#include <QCoreApplication>
#include <filesystem>

#include "kolmark/core/labelsetup.h"
#include "kolmark/mkmainframe.h"
#include "kolmark/mkprintjob.h"
#include "platform/messagebox.h"
#include "platform/qttranslation.h"

int main(int argc, char** argv) {
    UseOffscreenPlatformForHeadlessForms(argc, argv);
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();  // the program itself
    RemoveStaleJobFolders();
    const std::filesystem::path shipped = ShippedDataFolder(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()),
        kLabelFolderNames);

    const LabelPrintJob job = ParseLabelPrintJob(arguments);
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
    if (!arguments.isEmpty()) frame.OpenDocumentFile(arguments.first());
    return QApplication::exec();
}
