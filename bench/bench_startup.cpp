// Start-up to the first painted window: each program's main window, made as
// its main() makes it, against a bare Qt window of the same size (goal: at
// most 1.3 times). Every run is a fresh process (a fork of this one, on the
// offscreen platform) that starts the application, shows the window and
// ends when the window's first paint has been handled, so that what a
// program loads or asks for at its start is counted every time. The
// libraries themselves are loaded already, for the bare window as for the
// programs. The data folders live in a scratch HOME made once, so every run
// after the first finds them, as a user's start does.
//
// A fifth start, qt_frame, is a Qt main window of the same size with the
// same furniture and no program behind it: the editor's menu titles, a tool
// bar of its seven standard icons and a status-bar message. Its ratio is what
// the toolkit alone asks of a window with Japanese menus (the font system,
// the image plugins that a menu bar's first icon loads, the icons' files), so
// the programs' own part of their start is their ratio less this one.
//
// A sixth, bare_text, is the bare window with one line of the status-bar
// message in it: the least any window that shows a word pays, because the
// first text starts the system's font look-up. No window with menus can
// start faster than this one.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "kolmark/core/labelsetup.h"
#include "kolmark/mkmainframe.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/sekmainframe.h"
#include "kolv/kolvapp.h"
#include "kolv/mainframe.h"
#include "logstore/programfolder.h"
#include "platform/qtext.h"
#include "resources/menus.h"

namespace {

namespace fs = std::filesystem;

// Ends the process when any widget has handled its first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // After the paint itself.
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// The scratch HOME of every run, made once.
const QString& ScratchHome() {
    static QTemporaryDir home;
    static const QString path = home.path();
    return path;
}

// Runs `start` (which makes and shows a window) in a fresh process until the
// first paint; the wall time of the whole process in seconds, or a negative
// number when it did not end well.
double TimedStart(const std::function<void()>& start) {
    const QString& home = ScratchHome();
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", home.toLocal8Bit().constData(), 1);
        setenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit().constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        alarm(30);  // a window that never paints ends the run as a failure
        static int argc = 1;
        static char name[] = "bench_startup";
        static char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        FirstPaint watch;
        app.installEventFilter(&watch);
        start();
        QApplication::exec();
        std::_Exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

fs::path BesideThisProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

void BareWindow() {
    auto* window = new QWidget;
    const QScreen* screen = QGuiApplication::primaryScreen();
    window->setGeometry(MainFrameGeometry(screen->geometry().size(), screen->availableGeometry()));
    window->show();
}

void BareTextWindow() {
    auto* window = new QLabel(StringQ(kIdleMessageStringId));
    const QScreen* screen = QGuiApplication::primaryScreen();
    window->setGeometry(MainFrameGeometry(screen->geometry().size(), screen->availableGeometry()));
    window->show();
}

void QtFrameWindow() {
    auto* window = new QMainWindow;
    const QScreen* screen = QGuiApplication::primaryScreen();
    window->setGeometry(MainFrameGeometry(screen->geometry().size(), screen->availableGeometry()));
    for (const MenuDef& menu : EditorMenus()) window->menuBar()->addMenu(ToQString(menu.title));
    QToolBar* tools = window->addToolBar(QString());
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
          QStyle::SP_FileDialogDetailedView, QStyle::SP_MessageBoxInformation,
          QStyle::SP_ArrowUp, QStyle::SP_ArrowDown}) {
        tools->addAction(window->style()->standardIcon(icon), QString());
    }
    window->statusBar()->showMessage(StringQ(kIdleMessageStringId));
    window->setCentralWidget(new QWidget);
    window->show();
}

void KolvWindow() {
    static CKolvApp* kolv = nullptr;
    kolv = new CKolvApp(nullptr, ShippedDataFolder(BesideThisProgram()));
    kolv->InitInstance({});
}

void KolsekWindow() {
    const fs::path exe = BesideThisProgram();
    auto* frame =
        new CSekMainFrame(ShippedDataFolder(exe, kSectionDataFolder), ShippedDataFolder(exe));
    frame->show();
}

void KolmarkWindow() {
    auto* frame = new CMkMainFrame(ShippedDataFolder(BesideThisProgram(), kLabelFolderNames));
    frame->show();
}

// One iteration starts each window once, in turn, so that a busy machine
// weighs on all alike; the time is the bare window's, the counters give
// each program's ratio to it over the run.
void BM_StartUpToFirstPaint(benchmark::State& state) {
    struct Start {
        const char* name;
        void (*start)();
        double seconds = 0;
    };
    Start starts[] = {{"bare_ms", BareWindow},
                      {"kolv", KolvWindow},
                      {"kolsek", KolsekWindow},
                      {"kolmark", KolmarkWindow},
                      {"qt_frame", QtFrameWindow},
                      {"bare_text", BareTextWindow}};
    for (Start& s : starts) TimedStart(s.start);  // the first runs fill the data folders
    for (auto _ : state) {
        for (Start& s : starts) {
            const double seconds = TimedStart(s.start);
            if (seconds < 0) {
                state.SkipWithError("a window did not paint");
                return;
            }
            s.seconds += seconds;
            if (&s == &starts[0]) state.SetIterationTime(seconds);
        }
    }
    const double bare = starts[0].seconds;
    state.counters["bare_ms"] = 1000 * bare / static_cast<double>(state.iterations());
    for (const Start& s : starts) {
        if (&s != &starts[0]) state.counters[s.name] = s.seconds / bare;
    }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
