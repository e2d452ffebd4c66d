#pragma once
// One QApplication for a Qt test program, made when the first test that needs
// it asks (after the shared test main has set up the private HOME), and kept
// until the process ends.

#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "kolvtest";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
