#pragma once
// Runs a built program of the suite without a screen, as its print forms are
// run, and reads back the PDF it wrote.

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/qtapp.h"

struct ProgramRun {
    int exitCode = -1;  // -1: crashed or did not end
    std::string errors;  // UTF-8
    std::string output;  // the standard output, UTF-8
};

// `home`, when given, holds the run's configuration and data folders;
// `folder`, when given, is the run's working folder.
inline ProgramRun RunHeadless(const QString& program, const QStringList& arguments,
                              const std::optional<std::filesystem::path>& home = std::nullopt,
                              const std::optional<std::filesystem::path>& folder = std::nullopt) {
    TestApp();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program must choose a platform without a screen by itself.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // No printer: a --print run must find none and say so.
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    if (home) {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString((*home / "config").string()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           QString::fromStdString((*home / "share").string()));
    }
    process.setProcessEnvironment(environment);
    if (folder) process.setWorkingDirectory(QString::fromStdString(folder->string()));
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError().toStdString();
    run.output = process.readAllStandardOutput().toStdString();
    return run;
}

// What a command-line tool prints (pdftotext, pdfinfo, ...).
inline std::string ToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

// The text of one page, or of every page when `page` is 0.
inline std::string PdfText(const std::filesystem::path& pdf, int page = 0) {
    QStringList arguments;
    if (page > 0) {
        const QString number = QString::number(page);
        arguments << QStringLiteral("-f") << number << QStringLiteral("-l") << number;
    }
    arguments << QString::fromStdString(pdf.string()) << QStringLiteral("-");
    return ToolOutput(QStringLiteral("pdftotext"), arguments);
}

// The page count, or -1 when the file is no PDF.
inline int PdfPages(const std::filesystem::path& pdf) {
    const std::string info = ToolOutput(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    const size_t at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    try {
        return std::stoi(info.substr(at + 6));
    } catch (...) {
        return -1;
    }
}
