// Opening and saving a log is what the user waits for: a log with every table
// at its bound (about 3 500 lines, 94 kB) should load and save in a few
// milliseconds, well below anything a person notices.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/scratchfolder.h"
#include "common/textfile.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"

namespace fs = std::filesystem;

namespace {

// The build names this source by its full path, so the fixture is found from it.
const fs::path kFullLog =
    fs::path(__FILE__).parent_path().parent_path() / "tests/logstore/fixtures/full-log/log.kvw";

LogTables LoadedFullLog() {
    GeoNameDictionary dictionary;
    LogTables tables;
    RecordingSink sink;
    LoadLogDocument(kFullLog, tables, LogLoadServices{dictionary, {}}, sink);
    return tables;
}

// Loads the full log: read, classify, parse into a staging copy, normalise,
// derive the layer patterns, replace the open log.
void BM_LoadFullLog(benchmark::State& state) {
    GeoNameDictionary dictionary;
    const LogLoadServices services{dictionary, {}};
    LogTables tables;
    RecordingSink sink;
    for (auto _ : state) {
        const LoadOutcome outcome = LoadLogDocument(kFullLog, tables, services, sink);
        if (!outcome.loaded) state.SkipWithError("the full log did not load");
    }
}
BENCHMARK(BM_LoadFullLog)->Unit(benchmark::kMillisecond);

// Saves the full log: serialise, write a temporary file, flush it to disk and
// rename it over the old one.
void BM_SaveFullLog(benchmark::State& state) {
    LogTables tables = LoadedFullLog();
    const GeoNameDictionary dictionary;
    RecordingSink sink;
    // A folder of this run's own: two runs at once must not save over each other.
    const auto scratch = ScratchFolder::Create("bench_logfile");
    if (!scratch) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path target = scratch->Path() / "save.kvw";
    for (auto _ : state) {
        if (!SaveLogDocument(target, tables, dictionary, sink))
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveFullLog)->Unit(benchmark::kMillisecond);

// The serialisation alone, without the disk.
void BM_SerializeFullLog(benchmark::State& state) {
    LogTables tables = LoadedFullLog();
    for (auto _ : state) benchmark::DoNotOptimize(SerializeLogFile(tables));
}
BENCHMARK(BM_SerializeFullLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
