#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "kolsek/core/sectionsetup.h"
#include "kolsek/sekmainframe.h"
#include "kolsek/sekprintjob.h"
#include "logstore/programfolder.h"
#include "platform/messagebox.h"
#include "platform/qttranslation.h"

int main(int argc, char** argv) {
    // The command line is read before Qt starts: a wrong one needs no screen.
    const SectionPrintJob job = ParseSectionPrintJob(ProgramArguments(argc, argv));
    if (const std::optional<int> exitCode = ExitBeforeQt(job.kind, kSectionUsage)) return *exitCode;
    int qtArgc = 1;  // Qt is given the program's name alone, never a file named after "--"
    QApplication app(qtArgc, argv);
    RemoveStaleJobFolders();

    const std::filesystem::path exe = QCoreApplication::applicationDirPath().toStdString();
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
    if (!job.sectionPath.isEmpty()) frame.OpenDocument(job.sectionPath.toStdString());
    return QApplication::exec();
}
