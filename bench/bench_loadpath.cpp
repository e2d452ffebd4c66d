// The whole load path of an exchange file (reading the file, detecting its
// kind, decoding, importing, normalising, layer patterns, replacing the open
// log) against expat alone reading the same files from disk into its own
// buffer and parsing them with handlers that do nothing. The goal is a ratio
// of at most 1.3 in the median of five repetitions. Both are timed in turn
// within the same iterations, so the ratio compares like with like on a busy
// machine. A third timing, the checking XML reader handing out its pieces to
// nobody from bytes in memory, gives the floor that the reader itself sets
// (reader_ratio).
//
// The same against bare expat with 1,500 copies of those files in one
// folder (BM_LoadPathInAFolderOf1500Files, same goal): what one open costs
// must not grow with the files beside it, which the user does not choose.
// BM_OneLogBesideManyFiles loads one log (the editor's load path, and the
// label program's) in a folder of its own and beside 5,000 other files:
// the ratio should be 1. The same for the editor's save of that log, and for
// the open and the save of a log with a second hard link, which a save
// overwrites in place.
//
// BM_LoadPathInstructions counts the instructions of the same loads under
// valgrind's callgrind (this program run again with --count=NAME), which do
// not move with the machine's load: the 1,500 loads against the 1,500 bare
// parses, and one log beside 5,000 files against the same log alone (loads,
// saves, and the loads and saves of the linked log).
//
// The files are the real exchange files of the shared data folder beside the
// source tree or beside the folder that holds it (a worktree), or in the
// folder named by KOLV_REAL_EXCHANGE_DIR; without them the benchmark reports
// that it was skipped.

#include <benchmark/benchmark.h>
#include <expat.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/instructioncount.h"
#include "common/messagesink.h"
#include "common/scratchfolder.h"
#include "common/textfile.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelsettings.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "logstore/xmlreader.h"
#include "tests/support/realexchangefolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RealFile {
    fs::path path;
    std::string bytes;
};

const std::vector<RealFile>& RealFiles() {
    static const std::vector<RealFile> files = [] {
        std::vector<RealFile> out;
        const fs::path folder = RealExchangeFolder();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            if (e.path().extension() != ".xml") continue;
            RealFile f{e.path(), {}};
            ReadFileBytes(f.path, f.bytes);
            out.push_back(std::move(f));
        }
        std::sort(out.begin(), out.end(),
                  [](const RealFile& a, const RealFile& b) { return a.path < b.path; });
        return out;
    }();
    return files;
}

const GeoNameDictionary& ShippedDictionary() {
    static const GeoNameDictionary dictionary = [] {
        GeoNameDictionary d;
        RecordingSink sink;
        const fs::path master = fs::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
        LoadGeoNameMaster(d, master, 0, sink);
        LoadGeoNameMaster(d, master, 1, sink);
        return d;
    }();
    return dictionary;
}

void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

// The least any load can do: open the file, read it once into expat's own
// buffer and parse it there.
void BareExpatParseFromDisk(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    ::fstat(fd, &st);
    // Every shared file is UTF-8 whatever its declaration says.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(parser, NoStart, NoEnd);
    XML_SetCharacterDataHandler(parser, NoText);
    const int size = static_cast<int>(st.st_size);
    void* buffer = XML_GetBuffer(parser, size);
    const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
    ::close(fd);
    benchmark::DoNotOptimize(XML_ParseBuffer(parser, n > 0 ? static_cast<int>(n) : 0, 1));
    XML_ParserFree(parser);
}

// The checking reader alone, reading the file as the load path does and
// dropping every piece: the part of the load path that no work of the
// importer can remove. Like the load path and the bare parse it reads the
// bytes as UTF-8, which every shared file is.
void ReaderPiecesOnly(const fs::path& path) {
    XmlInputBuffer input;
    size_t length = 0;
    ReadFileInto(path, [&input](size_t n) { return input.Room(n); }, length);
    input.SetLength(length);
    size_t pieces = 0;
    input.ReadPieces(input.Bytes(), [&](const XmlPiece&) {
        ++pieces;
        return true;
    });
    benchmark::DoNotOptimize(pieces);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Iteration time is the load path's; the counters give both speeds and
// their ratio over the whole run.
void BM_LoadPathAgainstBareExpat(benchmark::State& state) {
    const std::vector<RealFile>& files = RealFiles();
    if (files.empty()) {
        state.SkipWithError("no real exchange files (shared/data/exchange-xml/real or KOLV_REAL_EXCHANGE_DIR)");
        return;
    }
    size_t bytes = 0;
    for (const RealFile& f : files) bytes += f.bytes.size();
    const LogLoadServices services{ShippedDictionary(), {}};
    LogTables tables;
    double loadSeconds = 0;
    double expatSeconds = 0;
    double readerSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const RealFile& f : files) {
            RecordingSink sink;
            benchmark::DoNotOptimize(LoadLogDocument(f.path, tables, services, sink).loaded);
        }
        const Clock::time_point loaded = Clock::now();
        for (const RealFile& f : files) BareExpatParseFromDisk(f.path);
        const Clock::time_point parsed = Clock::now();
        for (const RealFile& f : files) ReaderPiecesOnly(f.path);
        const Clock::time_point read = Clock::now();
        loadSeconds += Seconds(loaded - start);
        expatSeconds += Seconds(parsed - loaded);
        readerSeconds += Seconds(read - parsed);
        state.SetIterationTime(Seconds(loaded - start));
    }
    const double megabytes = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["load_MBps"] = megabytes / loadSeconds;
    state.counters["expat_MBps"] = megabytes / expatSeconds;
    state.counters["ratio"] = loadSeconds / expatSeconds;
    state.counters["reader_ratio"] = readerSeconds / expatSeconds;
    state.counters["files"] = static_cast<double>(files.size());
}

constexpr int kCopiesInOneFolder = 1500;
constexpr int kFilesBesideTheLog = 5000;
constexpr int kLoadsOfOneLog = 20;

// The folders the loads below read, made once: "crowd/" with 1,500 copies
// of the real files, "alone/log.kvw" and "beside/log.kvw" with 5,000 other
// files, and in each "linked.kvw" with a second name "linked-2.kvw". A run
// under callgrind is handed the folder that its parent made. The saves keep
// what they record in "state/" ($XDG_STATE_HOME), not in the user's own.
fs::path& WorkRoot() {
    static fs::path root;
    return root;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool MakeWorkFolders() {
    static const std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Create("bench_loadpath");
    if (!scratch || RealFiles().empty()) return false;
    if (!WorkRoot().empty()) return true;
    WorkRoot() = scratch->Path();
    ::setenv("XDG_STATE_HOME", (WorkRoot() / "state").c_str(), 1);
    const fs::path crowd = WorkRoot() / "crowd";
    fs::create_directories(crowd);
    for (int k = 0; k < kCopiesInOneFolder; ++k) {
        const RealFile& f = RealFiles()[static_cast<size_t>(k) % RealFiles().size()];
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%04d-", k);
        if (!WriteBytes(crowd / (prefix + f.path.filename().string()), f.bytes)) return false;
    }
    std::string log;
    if (!ReadFileBytes(fs::path(KOLV_SOURCE_DIR) / "samples/sample.kvw", log)) return false;
    for (const char* folder : {"alone", "beside"}) {
        fs::create_directories(WorkRoot() / folder);
        if (!WriteBytes(WorkRoot() / folder / "log.kvw", log)) return false;
        if (!WriteBytes(WorkRoot() / folder / "linked.kvw", log)) return false;
        std::error_code ec;
        fs::create_hard_link(WorkRoot() / folder / "linked.kvw", WorkRoot() / folder / "linked-2.kvw", ec);
        if (ec) return false;
    }
    for (int k = 0; k < kFilesBesideTheLog; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "other-%04d.kvw", k);
        if (!WriteBytes(WorkRoot() / "beside" / name, "")) return false;
    }
    return true;
}

void LoadEach(const std::vector<fs::path>& files) {
    const LogLoadServices services{ShippedDictionary(), {}};
    LogTables tables;
    for (const fs::path& file : files) {
        RecordingSink sink;
        benchmark::DoNotOptimize(LoadLogDocument(file, tables, services, sink).loaded);
    }
}

void ParseEach(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) BareExpatParseFromDisk(file);
}

void LoadLabelsOf(const fs::path& log) {
    LabelDocument document;
    LabelSettings settings;
    RecordingSink sink;
    benchmark::DoNotOptimize(LoadLabelLog(log, document, settings, sink));
}

// One log `loads` times by the editor's load path (`labels` false) or the
// label program's.
void LoadOneLog(const fs::path& log, bool labels, int loads) {
    for (int k = 0; k < loads; ++k) {
        if (labels) {
            LoadLabelsOf(log);
        } else {
            LoadEach({log});
        }
    }
}

// One log loaded once, then saved `saves` times by the editor's save.
void SaveOneLog(const fs::path& log, int saves) {
    const LogLoadServices services{ShippedDictionary(), {}};
    LogTables tables;
    RecordingSink sink;
    LoadLogDocument(log, tables, services, sink);
    for (int k = 0; k < saves; ++k) benchmark::DoNotOptimize(SaveLogDocument(log, tables, ShippedDictionary(), sink));
}

// What BM_OneLogBesideManyFiles runs, by its argument.
enum class OneLog { Load, Labels, Save, LinkedLoad, LinkedSave };

void RunOneLog(OneLog what, const char* folder, int times) {
    const fs::path log = WorkRoot() / folder / "log.kvw";
    const fs::path linked = WorkRoot() / folder / "linked.kvw";
    switch (what) {
        case OneLog::Load: LoadOneLog(log, false, times); break;
        case OneLog::Labels: LoadOneLog(log, true, times); break;
        case OneLog::Save: SaveOneLog(log, times); break;
        case OneLog::LinkedLoad: LoadOneLog(linked, false, times); break;
        case OneLog::LinkedSave: SaveOneLog(linked, times); break;
    }
}

// Iteration time is the load path's over the 1,500 copies; the counters give
// both speeds and their ratio over the whole run.
void BM_LoadPathInAFolderOf1500Files(benchmark::State& state) {
    if (!MakeWorkFolders()) {
        state.SkipWithError("no real exchange files (shared/data/exchange-xml/real or KOLV_REAL_EXCHANGE_DIR)");
        return;
    }
    const std::vector<fs::path> files = FilesIn(WorkRoot() / "crowd");
    double loadSeconds = 0;
    double expatSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        LoadEach(files);
        const Clock::time_point loaded = Clock::now();
        ParseEach(files);
        const Clock::time_point parsed = Clock::now();
        loadSeconds += Seconds(loaded - start);
        expatSeconds += Seconds(parsed - loaded);
        state.SetIterationTime(Seconds(loaded - start));
    }
    state.counters["ratio"] = loadSeconds / expatSeconds;
    state.counters["files"] = static_cast<double>(files.size());
}

// Argument 0: the editor's load path; 1: the label program's; 2: the
// editor's save; 3 and 4: the load and the save of the linked log. Iteration
// time is the loads beside 5,000 files; "ratio" is that against the same
// loads of the log alone in its folder.
void BM_OneLogBesideManyFiles(benchmark::State& state) {
    if (!MakeWorkFolders()) {
        state.SkipWithError("no work folders");
        return;
    }
    const OneLog what = static_cast<OneLog>(state.range(0));
    double besideSeconds = 0;
    double aloneSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        RunOneLog(what, "beside", kLoadsOfOneLog);
        const Clock::time_point beside = Clock::now();
        RunOneLog(what, "alone", kLoadsOfOneLog);
        const Clock::time_point alone = Clock::now();
        besideSeconds += Seconds(beside - start);
        aloneSeconds += Seconds(alone - beside);
        state.SetIterationTime(Seconds(beside - start));
    }
    state.counters["ratio"] = besideSeconds / aloneSeconds;
}

// The pieces of work that BM_LoadPathInstructions counts, each run once in
// CountedWork after WarmUp.
struct Work {
    const char* name;
    void (*run)();
};

constexpr Work kWorks[] = {
    {"load_1500", [] { LoadEach(FilesIn(WorkRoot() / "crowd")); }},
    {"expat_1500", [] { ParseEach(FilesIn(WorkRoot() / "crowd")); }},
    {"log_beside", [] { LoadOneLog(WorkRoot() / "beside/log.kvw", false, kLoadsOfOneLog); }},
    {"log_alone", [] { LoadOneLog(WorkRoot() / "alone/log.kvw", false, kLoadsOfOneLog); }},
    {"labels_beside", [] { LoadOneLog(WorkRoot() / "beside/log.kvw", true, kLoadsOfOneLog); }},
    {"labels_alone", [] { LoadOneLog(WorkRoot() / "alone/log.kvw", true, kLoadsOfOneLog); }},
    {"save_beside", [] { RunOneLog(OneLog::Save, "beside", kLoadsOfOneLog); }},
    {"save_alone", [] { RunOneLog(OneLog::Save, "alone", kLoadsOfOneLog); }},
    {"linked_beside", [] { RunOneLog(OneLog::LinkedLoad, "beside", kLoadsOfOneLog); }},
    {"linked_alone", [] { RunOneLog(OneLog::LinkedLoad, "alone", kLoadsOfOneLog); }},
    {"linked_save_beside", [] { RunOneLog(OneLog::LinkedSave, "beside", kLoadsOfOneLog); }},
    {"linked_save_alone", [] { RunOneLog(OneLog::LinkedSave, "alone", kLoadsOfOneLog); }},
};

// One load of each kind, so that what every load finds ready (the
// dictionary, the converters) is not counted.
void WarmUp() {
    const fs::path log = WorkRoot() / "alone/log.kvw";
    const std::vector<fs::path> first = {FilesIn(WorkRoot() / "crowd").front()};
    LoadEach({log});
    LoadLabelsOf(log);
    LoadEach(first);
    ParseEach(first);
}

// Never inlined: the instructions are collected inside it.
[[gnu::noinline]] void CountedWork(void (*run)()) { run(); }

double CountedRun(const char* name) {
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    return CountInstructions({exe, std::string("--count=") + name, "--root=" + WorkRoot().string()},
                             "*CountedWork*", (WorkRoot() / "callgrind.log").string());
}

// Counters: each pair's ratio, and the counts in millions.
void BM_LoadPathInstructions(benchmark::State& state) {
    if (!MakeWorkFolders()) {
        state.SkipWithError("no real exchange files (shared/data/exchange-xml/real or KOLV_REAL_EXCHANGE_DIR)");
        return;
    }
    double counts[std::size(kWorks)] = {};
    for (auto _ : state) {
        for (size_t k = 0; k < std::size(kWorks); ++k) {
            counts[k] = CountedRun(kWorks[k].name);
            if (counts[k] <= 0) {
                state.SkipWithError("a count did not end well under valgrind (is it installed?)");
                return;
            }
        }
    }
    for (size_t k = 0; k < std::size(kWorks); ++k) state.counters[std::string(kWorks[k].name) + "_M"] = counts[k] / 1e6;
    state.counters["load_1500_ratio"] = counts[0] / counts[1];
    state.counters["log_beside_ratio"] = counts[2] / counts[3];
    state.counters["labels_beside_ratio"] = counts[4] / counts[5];
    state.counters["save_beside_ratio"] = counts[6] / counts[7];
    state.counters["linked_beside_ratio"] = counts[8] / counts[9];
    state.counters["linked_save_beside_ratio"] = counts[10] / counts[11];
}

}  // namespace

BENCHMARK(BM_LoadPathAgainstBareExpat)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_LoadPathInAFolderOf1500Files)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_OneLogBesideManyFiles)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_LoadPathInstructions)->Unit(benchmark::kSecond)->Iterations(1);

// `bench_loadpath --count=NAME --root=FOLDER` runs one piece of work once in
// CountedWork, on the folders a benchmark made, for callgrind:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CountedWork*'
//       build/bench/bench_loadpath --count=load_1500 --root=FOLDER
int main(int argc, char** argv) {
    return CountingBenchmarkMain(argc, argv, WorkRoot(), [](std::string_view count) {
        for (const Work& w : kWorks) {
            if (count != w.name) continue;
            WarmUp();
            CountedWork(w.run);
            return 0;
        }
        return 2;  // no such work
    });
}
