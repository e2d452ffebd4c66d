// A save that overwrites a log in place (a log with a second hard link, or
// another user's that this user may write) puts the old and the new bytes on
// record first, with a SHA-256 of them, so that a killed save can be finished.
// That must not make it cost much more than a save by rename: the goal is at
// most twice the instructions for a large log (10.9 MB, every table at its
// bound and long observation notes).
//
// BM_InPlaceSaveInstructions counts the instructions of one save of that log
// by rename and one in place, each under valgrind's callgrind in a fresh
// process (this program run again with --count=NAME), from the save's call to
// its return: serialising the tables, reading the old file, building and
// hashing the record, and the system calls' user-space side; not the kernel's
// work (writes, flushes). The file on disk differs from the tables in its first
// title item, as after an edit. A third count, sha256_M, is the hash alone
// over 10 MB, also as instructions a byte (sha256_per_byte). Under callgrind
// the hash runs without the processor's SHA instructions, which valgrind does
// not offer: on a processor that has them it costs far fewer (the in-place
// save less sha256_per_byte times twice the log's size, plus what the
// library's SHA loop runs for as many bytes, is the count there).
//
// BM_InPlaceSave times the same two saves in turn, writes and flushes
// included: the in-place save writes the record (the old and the new
// content) as well as the file.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bench/instructioncount.h"
#include "common/messagesink.h"
#include "common/scratchfolder.h"
#include "common/sha256.h"
#include "common/textfile.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"

namespace fs = std::filesystem;

namespace {

// The build names this source by its full path, so the fixture is found from it.
const fs::path kFullLog =
    fs::path(__FILE__).parent_path().parent_path() / "tests/logstore/fixtures/full-log/log.kvw";

constexpr size_t kLogBytes = 10'900'000;
constexpr size_t kHashedBytes = 10'000'000;

fs::path& WorkRoot() {
    static fs::path root;
    return root;
}

// The full log with observation notes long enough for the file to reach
// kLogBytes; `edited` changes its first title item.
LogTables LargeLog(bool edited) {
    const GeoNameDictionary dictionary;
    LogTables tables;
    RecordingSink sink;
    LoadLogDocument(kFullLog, tables, LogLoadServices{dictionary, {}}, sink);
    const size_t base = SerializeLogFile(tables).size();
    const int rows = tables.ObservationTable.RowBound();
    const std::string line = "note line of an observation, written out at length as engineers do\r\n";
    const size_t linesPerRow = (kLogBytes - base) / line.size() / static_cast<size_t>(rows) + 1;
    std::string note;
    for (size_t k = 0; k < linesPerRow; ++k) note += line;
    for (int r = 1; r <= rows; ++r) {
        if (tables.ObservationTable.At(r, 1).empty()) tables.ObservationTable.At(r, 1) = std::to_string(r) + ".00";
        tables.ObservationTable.At(r, 4) = note;
    }
    if (edited) tables.TitleItems[1] += "-2";
    return tables;
}

// "alone.kvw", saved by rename, and "linked.kvw" with a second name
// "linked-2.kvw", saved in place; both hold the log before its edit. The
// saves' records go to "state/" ($XDG_STATE_HOME), not the user's own.
bool MakeWorkFolder() {
    static const std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Create("bench_inplacesave");
    if (!scratch) return false;
    if (!WorkRoot().empty()) return true;
    WorkRoot() = scratch->Path();
    ::setenv("XDG_STATE_HOME", (WorkRoot() / "state").c_str(), 1);
    LogTables before = LargeLog(false);
    const std::string bytes = SerializeLogFile(before);
    if (!WriteFileAtomically(WorkRoot() / "alone.kvw", bytes) ||
        !WriteFileAtomically(WorkRoot() / "linked.kvw", bytes)) {
        return false;
    }
    std::error_code ec;
    fs::create_hard_link(WorkRoot() / "linked.kvw", WorkRoot() / "linked-2.kvw", ec);
    return !ec;
}

// Puts the file back as it was before the save, so that every save writes the edit.
void Unsave(const fs::path& file) {
    LogTables before = LargeLog(false);
    const std::string bytes = SerializeLogFile(before);
    WriteFileAtomically(file, bytes);
}

bool SaveEdited(const fs::path& file, LogTables& edited) {
    const GeoNameDictionary dictionary;
    RecordingSink sink;
    return SaveLogDocument(file, edited, dictionary, sink);
}

// Never inlined: the instructions are collected inside it.
[[gnu::noinline]] void CountedWork(const std::function<void()>& run) { run(); }

double CountedRun(const char* name) {
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    return CountInstructions({exe, std::string("--count=") + name, "--root=" + WorkRoot().string()},
                             "*CountedWork*", (WorkRoot() / "callgrind.log").string());
}

// `bench_inplacesave --count=NAME`: one piece of work, counted by its parent.
int RunCounted(std::string_view name) {
    if (name == "sha256") {
        const std::string bytes(kHashedBytes, 'x');
        CountedWork([&] { benchmark::DoNotOptimize(Sha256Hex(bytes)); });
        return 0;
    }
    const fs::path file = WorkRoot() / (name == "rename" ? "alone.kvw" : "linked.kvw");
    if (name != "rename" && name != "in_place") return 2;
    LogTables edited = LargeLog(true);
    bool saved = false;
    CountedWork([&] { saved = SaveEdited(file, edited); });
    Unsave(file);
    return saved ? 0 : 1;
}

// Counters: the two saves' instructions in millions and their ratio.
void BM_InPlaceSaveInstructions(benchmark::State& state) {
    if (!MakeWorkFolder()) {
        state.SkipWithError("no work folder");
        return;
    }
    double rename = 0, inPlace = 0, hash = 0;
    for (auto _ : state) {
        rename = CountedRun("rename");
        inPlace = CountedRun("in_place");
        hash = CountedRun("sha256");
        if (rename <= 0 || inPlace <= 0 || hash <= 0) {
            state.SkipWithError("a count did not end well under valgrind (is it installed?)");
            return;
        }
    }
    state.counters["rename_M"] = rename / 1e6;
    state.counters["in_place_M"] = inPlace / 1e6;
    state.counters["in_place_ratio"] = inPlace / rename;
    state.counters["sha256_M"] = hash / 1e6;
    state.counters["sha256_per_byte"] = hash / static_cast<double>(kHashedBytes);
    state.counters["log_MB"] = static_cast<double>(fs::file_size(WorkRoot() / "alone.kvw")) / 1e6;
}
BENCHMARK(BM_InPlaceSaveInstructions)->Unit(benchmark::kSecond)->Iterations(1);

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Iteration time is the in-place save's; "ratio" is that against the save by rename.
void BM_InPlaceSave(benchmark::State& state) {
    if (!MakeWorkFolder()) {
        state.SkipWithError("no work folder");
        return;
    }
    LogTables edited = LargeLog(true);
    double renameSeconds = 0, inPlaceSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SaveEdited(WorkRoot() / "linked.kvw", edited);
        const auto inPlace = std::chrono::steady_clock::now();
        SaveEdited(WorkRoot() / "alone.kvw", edited);
        const auto renamed = std::chrono::steady_clock::now();
        inPlaceSeconds += Seconds(inPlace - start);
        renameSeconds += Seconds(renamed - inPlace);
        state.SetIterationTime(Seconds(inPlace - start));
        state.PauseTiming();
        Unsave(WorkRoot() / "linked.kvw");
        Unsave(WorkRoot() / "alone.kvw");
        state.ResumeTiming();
    }
    state.counters["ratio"] = inPlaceSeconds / renameSeconds;
}
BENCHMARK(BM_InPlaceSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// `bench_inplacesave --count=NAME --root=FOLDER` runs one save (rename,
// in_place) or the hash alone (sha256) in CountedWork, on the folder a
// benchmark made, for callgrind:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CountedWork*'
//       build/bench/bench_inplacesave --count=in_place --root=FOLDER
int main(int argc, char** argv) { return CountingBenchmarkMain(argc, argv, WorkRoot(), RunCounted); }
