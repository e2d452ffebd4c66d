#include <QApplication>
#include <QCoreApplication>
#include <filesystem>

#include "kolsek/core/sectionsetup.h"
#include "kolsek/sekmainframe.h"
#include "kolsek/sekprintjob.h"
#include "logstore/programfolder.h"
#include "platform/messagebox.h"
#include "platform/qttranslation.h"

int main(int argc, char** argv) {
    UseOffscreenPlatformForHeadlessForms(argc, argv);
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();  // the program itself
    RemoveStaleJobFolders();

    const std::filesystem::path exe = QCoreApplication::applicationDirPath().toStdString();
    const SectionPrintJob job = ParseSectionPrintJob(arguments);
    if (job.kind != SectionPrintJob::Kind::None) {
        StreamMessageSink sink;
        sink.SetProgram(Program::Kolsek);
        SectionSetup setup(ShippedDataFolder(exe, kSectionDataFolder), ShippedDataFolder(exe), sink);
        return RunSectionPrintJob(job, setup, sink);
    }

    // Qt's own dialogs and buttons speak Japanese like the rest of the program.
    InstallQtJapanese(app);
    CSekMainFrame frame(ShippedDataFolder(exe, kSectionDataFolder), ShippedDataFolder(exe));
    frame.show();
    if (!arguments.isEmpty()) frame.OpenDocument(arguments.first().toStdString());
    return QApplication::exec();
}
