#include <QApplication>

#include "kolv/kolvapp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CKolvApp kolv;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();  // the program itself
    if (!kolv.InitInstance(arguments)) return 1;
    return QApplication::exec();
}
