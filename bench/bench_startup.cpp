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
//
// A seventh, sheet_fonts, is bare_text with its message written once more in
// each of the six fonts an empty log's first page draws in: what Qt and the
// font configuration ask for those fonts alone.
//
// An eighth, editor_frame, is qt_frame whose window writes that message in
// the same six fonts: a window of Qt alone with the editor's menus, bars and
// fonts. The editor's start against it is what the editor's own code asks
// for beyond what the toolkit and the font configuration ask for its window.
//
// A ninth, kolv_crowded_temp, is the editor's start with 5,000 entries in
// its temporary folder ($TMPDIR), which the user does not choose: the start
// looks for what its killed print jobs left there, and that must cost the
// same as with an empty one (every other start has an empty one). The
// counters kolv_vs_editor_frame and kolv_crowded_vs_editor_frame give both
// against editor_frame (goal: at most 1.25).
//
// BM_StartUpInstructions counts the instructions of the same starts under
// valgrind's callgrind, from the application's making to the first paint,
// each against bare_text (goal: the editor at most 1.5 times). Counts do not
// move with the machine's load as times do.
//
// BM_PdfJob and BM_PdfJobInstructions run the built editor's print form,
// `kolv --pdf OUT samples/sample.kvw`, whole, with an empty temporary folder
// and with 5,000 entries in it: the ratio should be 1. `bench_startup --start=NAME`
// runs one start in this process, for a profile of it:
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*StartToFirstPaint*' build/bench/bench_startup --start=kolv
// (HOME as the benchmark sets it, or the first run fills the data folders).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/instructioncount.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/mkmainframe.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/sekmainframe.h"
#include "kolv/kolvapp.h"
#include "kolv/mainframe.h"
#include "logstore/programfolder.h"
#include "platform/headlessprint.h"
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

// Makes the application, runs `start` (which makes and shows a window) and
// ends the process when the first paint has been handled; exits with 1 when
// the event loop ends without a paint. Never inlined: the instruction counts
// are collected inside it.
[[gnu::noinline]] void StartToFirstPaint(void (*start)()) {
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

constexpr int kEntriesInACrowdedTemp = 5000;

// The temporary folders of the runs, beside the scratch HOME: "temp" empty,
// "crowded" with 5,000 entries (files and folders of other programs), made
// once.
std::string TemporaryFolder(bool crowded) {
    const std::string folder = (ScratchHome() + (crowded ? QStringLiteral("/crowded")
                                                         : QStringLiteral("/temp"))).toStdString();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
    fs::create_directories(folder, ec);
    for (int k = 0; crowded && k < kEntriesInACrowdedTemp; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, k % 10 == 0 ? "other-%04d" : "other-%04d.tmp", k);
        if (k % 10 == 0) {
            fs::create_directory(fs::path(folder) / name, ec);
        } else {
            std::ofstream(fs::path(folder) / name) << "x";
        }
    }
    return folder;
}

// The environment of every start: the scratch HOME and its XDG folders, an
// empty temporary folder or the crowded one, the offscreen platform.
void UseScratchHome(bool crowdedTemp = false) {
    const QString& home = ScratchHome();
    setenv("TMPDIR", TemporaryFolder(crowdedTemp).c_str(), 1);
    setenv("HOME", home.toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Runs `start` in a fresh process until the first paint; the wall time of
// the whole process in seconds, or a negative number when it did not end
// well.
double TimedStart(void (*start)(), bool crowdedTemp) {
    // Made in this process, so that they outlive the child.
    TemporaryFolder(crowdedTemp);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        UseScratchHome(crowdedTemp);
        StartToFirstPaint(start);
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

// The bare text window that also writes its message in each of the six
// fonts the first page of an empty log draws in with the shipped style, each
// made as the drawing device makes it: what Qt and the font configuration
// ask for those fonts alone, with no program behind them.
class SheetFontsText : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        static constexpr std::pair<const char*, int> kSheetFonts[] = {
            {"IPAMincho", 19}, {"IPAMincho", 12}, {"IPAMincho", 8},
            {"IPAMincho", 7},  {"IPAGothic", 9},  {"IPAGothic", 8}};
        QPainter painter(this);
        const QString message = StringQ(kIdleMessageStringId);
        int y = 20;
        painter.drawText(10, y, message);
        for (const auto& [face, pixels] : kSheetFonts) {
            QFont font;
            font.setFamilies({QString::fromLatin1(face)});
            font.setStyleStrategy(QFont::PreferDefault);
            font.setWeight(QFont::Normal);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setPixelSize(pixels);
            painter.setFont(font);
            y += 30;
            painter.drawText(10, y, message);
        }
    }
};

void SheetFontsWindow() {
    auto* window = new SheetFontsText;
    const QScreen* screen = QGuiApplication::primaryScreen();
    window->setGeometry(MainFrameGeometry(screen->geometry().size(), screen->availableGeometry()));
    window->show();
}

// The editor's menu titles, a tool bar of its seven standard icons and a
// status-bar message around `central`.
void ShowQtFrame(QWidget* central) {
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
    window->setCentralWidget(central);
    window->show();
}

void QtFrameWindow() { ShowQtFrame(new QWidget); }

void EditorFrameWindow() { ShowQtFrame(new SheetFontsText); }

// The programs' starts do first what their main() does before the window.
void KolvWindow() {
    RemoveStaleJobFolders();
    static CKolvApp* kolv = nullptr;
    kolv = new CKolvApp(nullptr, ShippedDataFolder(BesideThisProgram()));
    kolv->InitInstance({});
}

void KolsekWindow() {
    RemoveStaleJobFolders();
    const fs::path exe = BesideThisProgram();
    auto* frame =
        new CSekMainFrame(ShippedDataFolder(exe, kSectionDataFolder), ShippedDataFolder(exe));
    frame->show();
}

void KolmarkWindow() {
    RemoveStaleJobFolders();
    auto* frame = new CMkMainFrame(ShippedDataFolder(BesideThisProgram(), kLabelFolderNames));
    frame->show();
}

struct Start {
    const char* name;
    void (*start)();
    bool crowdedTemp = false;
};

// The bare window first: the others are measured against it; bare_text last.
constexpr Start kStarts[] = {{"bare", BareWindow},
                             {"kolv", KolvWindow},
                             {"kolsek", KolsekWindow},
                             {"kolmark", KolmarkWindow},
                             {"qt_frame", QtFrameWindow},
                             {"sheet_fonts", SheetFontsWindow},
                             {"editor_frame", EditorFrameWindow},
                             {"kolv_crowded_temp", KolvWindow, true},
                             {"bare_text", BareTextWindow}};

size_t StartIndex(std::string_view name) {
    for (size_t k = 0; k < std::size(kStarts); ++k) {
        if (name == kStarts[k].name) return k;
    }
    return 0;
}

// The editor's starts against Qt alone with the editor's window.
void CountEditorAgainstItsFrame(benchmark::State& state, const double* measures) {
    const double frame = measures[StartIndex("editor_frame")];
    state.counters["kolv_vs_editor_frame"] = measures[StartIndex("kolv")] / frame;
    state.counters["kolv_crowded_vs_editor_frame"] = measures[StartIndex("kolv_crowded_temp")] / frame;
}

// One iteration starts each window once, in turn, so that a busy machine
// weighs on all alike; the time is the bare window's, the counters give
// each program's ratio to it over the run.
void BM_StartUpToFirstPaint(benchmark::State& state) {
    double seconds[std::size(kStarts)] = {};
    // The first runs fill the data folders.
    for (const Start& s : kStarts) TimedStart(s.start, s.crowdedTemp);
    for (auto _ : state) {
        for (size_t k = 0; k < std::size(kStarts); ++k) {
            const double t = TimedStart(kStarts[k].start, kStarts[k].crowdedTemp);
            if (t < 0) {
                state.SkipWithError("a window did not paint");
                return;
            }
            seconds[k] += t;
            if (k == 0) state.SetIterationTime(t);
        }
    }
    state.counters["bare_ms"] = 1000 * seconds[0] / static_cast<double>(state.iterations());
    for (size_t k = 1; k < std::size(kStarts); ++k) {
        state.counters[kStarts[k].name] = seconds[k] / seconds[0];
    }
    CountEditorAgainstItsFrame(state, seconds);
}

// The instructions of one start, run by callgrind in a fresh process of this
// program (`--start=NAME`), counted inside StartToFirstPaint; 0 when it did
// not end well or valgrind is missing.
double CountedStart(const Start& start) {
    const std::string log = (ScratchHome() + QStringLiteral("/callgrind.log")).toStdString();
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    TemporaryFolder(start.crowdedTemp);
    return CountInstructions({exe, std::string("--start=") + start.name}, "*StartToFirstPaint*", log,
                             [&start] { UseScratchHome(start.crowdedTemp); });
}

// Each start once under callgrind (after a first run that fills the data
// folders); the counters give the instructions of bare_text in millions and
// each start's ratio to it.
void BM_StartUpInstructions(benchmark::State& state) {
    for (const Start& s : kStarts) TimedStart(s.start, s.crowdedTemp);
    double counts[std::size(kStarts)] = {};
    for (auto _ : state) {
        for (size_t k = 0; k < std::size(kStarts); ++k) {
            counts[k] = CountedStart(kStarts[k]);
            if (counts[k] <= 0) {
                state.SkipWithError("a start did not paint under valgrind (is it installed?)");
                return;
            }
        }
    }
    const double text = counts[std::size(kStarts) - 1];
    state.counters["bare_text_M"] = text / 1e6;
    for (size_t k = 0; k + 1 < std::size(kStarts); ++k) {
        state.counters[kStarts[k].name] = counts[k] / text;
    }
    CountEditorAgainstItsFrame(state, counts);
}

// The built editor's print form on the sample log, a fresh process with the
// scratch HOME and an empty or crowded temporary folder.
std::vector<std::string> PdfJob() {
    return {KOLV_BINARY_DIR "/bin/kolv", "--pdf", (ScratchHome() + QStringLiteral("/job.pdf")).toStdString(),
            KOLV_SOURCE_DIR "/samples/sample.kvw"};
}

// Seconds of the whole job, negative when it failed.
double TimedPdfJob(bool crowdedTemp) {
    TemporaryFolder(crowdedTemp);
    const std::vector<std::string> job = PdfJob();
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        UseScratchHome(crowdedTemp);
        std::vector<char*> argv;
        for (const std::string& word : job) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Iteration time is the job with the crowded temporary folder; "ratio" is
// that against the job with an empty one.
void BM_PdfJob(benchmark::State& state) {
    double crowded = 0;
    double empty = 0;
    TimedPdfJob(false);  // the first run fills the data folder
    for (auto _ : state) {
        const double c = TimedPdfJob(true);
        const double e = TimedPdfJob(false);
        if (c < 0 || e < 0) {
            state.SkipWithError("the print form failed");
            return;
        }
        crowded += c;
        empty += e;
        state.SetIterationTime(c);
    }
    state.counters["ratio"] = crowded / empty;
}

// The whole job's instructions under callgrind, with the crowded temporary
// folder and with an empty one.
void BM_PdfJobInstructions(benchmark::State& state) {
    TimedPdfJob(false);
    double counts[2] = {};
    for (auto _ : state) {
        for (const bool crowded : {true, false}) {
            const std::string log = (ScratchHome() + QStringLiteral("/callgrind.log")).toStdString();
            TemporaryFolder(crowded);
            counts[crowded ? 0 : 1] = CountInstructions(PdfJob(), "", log, [crowded] { UseScratchHome(crowded); });
            if (counts[crowded ? 0 : 1] <= 0) {
                state.SkipWithError("the print form failed under valgrind (is it installed?)");
                return;
            }
        }
    }
    state.counters["crowded_M"] = counts[0] / 1e6;
    state.counters["empty_M"] = counts[1] / 1e6;
    state.counters["ratio"] = counts[0] / counts[1];
}

}  // namespace

BENCHMARK(BM_StartUpToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_StartUpInstructions)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(BM_PdfJob)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_PdfJobInstructions)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with("--start=")) continue;
        for (const Start& s : kStarts) {
            if (arg.substr(8) == s.name) StartToFirstPaint(s.start);
        }
        return 2;  // no such start
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
