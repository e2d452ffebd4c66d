#include <QApplication>
#include <QCoreApplication>
#include <filesystem>

#include "kolsek/core/sectionsetup.h"
#include "kolsek/sekmainframe.h"
#include "logstore/programfolder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();  // the program itself

    const std::filesystem::path exe = QCoreApplication::applicationDirPath().toStdString();
    CSekMainFrame frame(ShippedDataFolder(exe, kSectionDataFolder), ShippedDataFolder(exe));
    frame.show();
    if (!arguments.isEmpty()) frame.OpenDocument(arguments.first().toStdString());
    return QApplication::exec();
}
