#pragma once
// Runs the built editor without a screen and reads the PDF it wrote, for the
// tests that check what a log looks like on paper.

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

#include "common/numtext.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"

inline const QString kProgram = QStringLiteral(KOLV_BINARY_DIR "/bin/kolv");

struct ProgramRun {
    int exitCode = -1;
    std::string errors;  // UTF-8
};

inline ProgramRun RunKolv(const QStringList& arguments) {
    TestApp();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program must choose a platform without a screen by itself.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(kProgram, arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError().toStdString();
    return run;
}

inline std::string PdfText(const std::filesystem::path& pdf, int page) {
    QProcess process;
    const QString number = QString::number(page);
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                   ToQString(pdf.string()), QStringLiteral("-")});
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

inline int PdfPages(const std::filesystem::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {ToQString(pdf.string())});
    process.waitForFinished(60000);
    const std::string info = process.readAllStandardOutput().toStdString();
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : AtoI(info.substr(at + 6));
}

