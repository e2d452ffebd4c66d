// Splitting comma-separated lines is on the path of every file the suite
// reads: a log of a few thousand lines should split in well under a millisecond.

#include <benchmark/benchmark.h>

#include <string>

#include "common/text.h"

static void BM_GetCsvFieldLayerLine(benchmark::State& state) {
    const std::string line = "12.35,礫混じり砂,細粒分混じり,暗灰色,100.0,0.0,0,SG,100,,";
    std::string out;
    for (auto _ : state) {
        for (int field = 1; field <= 11; ++field) {
            benchmark::DoNotOptimize(GetCsvField(out, line, field));
        }
    }
}
BENCHMARK(BM_GetCsvFieldLayerLine);

BENCHMARK_MAIN();
