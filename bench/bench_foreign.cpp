// Importing a foreign coded log should cost about what opening the log file
// saved from it costs: the goal is an import under twice the load of that
// *.kvw. The coded file is generated with every table at its bound; each
// iteration imports it and loads the saved log, and the run reports both
// times and their ratio.

#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/scratchfolder.h"
#include "common/textfile.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"

namespace fs = std::filesystem;

namespace {

// Monotonic milliseconds; <chrono> cannot be included under the CP932
// execution character set.
double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

std::string Depth(double metres) { return StrPrintf("%.2f", metres); }

// A coded log whose records fill every table it reaches to its bound.
std::string FullCodedLog() {
    std::string text = "LXM 1.0\r\n";
    auto add = [&text](const std::string& line) { text += line + "\r\n"; };
    add("1000 ベンチマーク_調査");
    add("1004 B-1");
    add("1013 T.P.12.50 90 0 0");
    for (int i = 1; i <= 200; ++i)
        add("2000 " + Depth(i * 0.5) + (i % 2 ? " 砂岩・泥岩互層" : " 砂(礫混じり)"));
    for (int i = 1; i <= 200; ++i)
        add("2001 " + Depth(i * 0.5) + (i % 5 ? " @" : " 破砕帯") + " 褐灰 B III 多 中 弱 0 2");
    for (int i = 1; i <= 400; ++i) add("2002 記事_" + std::to_string(i));
    for (int i = 1; i <= 200; ++i) add("3000 " + Depth(i * 0.5) + " 30 45");
    for (int i = 1; i <= 200; ++i) add("3010 " + Depth(i * 0.5) + " 95");
    for (int i = 1; i <= 50; ++i) add("3020 " + Depth(i * 0.1) + " 5 12");
    for (int i = 1; i <= 100; ++i) add("3030 " + Depth(i) + " 孔内載荷 ▲");
    for (int i = 1; i <= 200; ++i) add("3040 " + Depth(i * 0.5) + " " + Depth(i * 0.5 + 0.45) + " S-1");
    for (int i = 1; i <= 30; ++i) add("3050 " + Depth(i) + " " + Depth(i + 1) + " 新第三紀");
    for (int i = 1; i <= 200; ++i) add("3070 " + Depth(i * 0.5) + " CM");
    for (int i = 1; i <= 200; ++i) add("4000 " + Depth(i * 0.5 + 0.15) + " 0 10 10 10 3 4 5");
    for (int i = 1; i <= 30; ++i) add("4010 " + Depth(i) + " " + Depth(i + 1) + " 1 2 3 4 5 6 40");
    for (int i = 1; i <= 30 * 40; ++i) add("4011 0.5 3.0");
    // Drilling and hole-wall rows come from two codes each, the second
    // continuing the depths of the first, as a log drilled in two stages.
    for (int i = 1; i <= 80; ++i) add("5000 " + Depth(i * 0.5) + " 5 10 30 2.0 150 1.5 20 w2 18");
    for (int i = 1; i <= 50; ++i) add("5010 " + Depth(i) + " 86 B1 崩壊");
    for (int i = 81; i <= 160; ++i) add("5020 " + Depth(i * 0.5) + " 25 2.5 160");
    for (int i = 51; i <= 100; ++i) add("5030 " + Depth(i) + " シングル");
    for (int i = 1; i <= 80; ++i) add("5040 " + Depth(i * 0.5) + " 1.2 15 w3 12");
    for (int i = 81; i <= 160; ++i) add("5050 " + Depth(i * 0.5) + " 5 11 2.10 2.40");
    for (int i = 1; i <= 100; ++i) add("5060 " + Depth(i) + " 66 B3");
    return text;
}

void BM_ImportCodedLogAgainstItsLogFile(benchmark::State& state) {
    // A folder of this run's own: two runs at once must not share the files.
    const auto scratch = ScratchFolder::Create("bench_foreign");
    if (!scratch) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path coded = scratch->Path() / "full.txt";
    const fs::path saved = scratch->Path() / "full.kvw";
    WriteFileAtomically(coded, FullCodedLog());

    GeoNameDictionary dictionary;
    const LogLoadServices services{dictionary, {}};
    RecordingSink sink;
    LogTables tables;
    if (!LoadLogDocument(coded, tables, services, sink).loaded ||
        !SaveLogDocument(saved, tables, dictionary, sink)) {
        state.SkipWithError("the generated coded log did not load and save");
        return;
    }

    double importMs = 0;
    double loadMs = 0;
    for (auto _ : state) {
        const double t0 = NowMs();
        const bool imported = LoadLogDocument(coded, tables, services, sink).loaded;
        const double t1 = NowMs();
        const bool loaded = LoadLogDocument(saved, tables, services, sink).loaded;
        const double t2 = NowMs();
        if (!imported || !loaded) state.SkipWithError("a load failed");
        importMs += t1 - t0;
        loadMs += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["import_ms"] = importMs / n;
    state.counters["kvw_load_ms"] = loadMs / n;
    state.counters["import_per_kvw_load"] = loadMs > 0 ? importMs / loadMs : 0;
}
BENCHMARK(BM_ImportCodedLogAgainstItsLogFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
