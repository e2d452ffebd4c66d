// The section print job: the built program run as `kolsek --pdf OUT.pdf
// SECTION.ksw`, a fresh process each time, on sections of 2, 10 and 25 of our
// sample logs placed 10 m apart on A4 portrait (as make_sample_section places
// them). Its data folders live in a scratch HOME made once, so every run
// after the first finds them, as a user's job does.
//
// Goal: the job of 25 logs (26 pages) in at most 4.0 times the instructions of
// the job of 2 logs. Instructions are counted by callgrind on the program
// itself, with the sections this benchmark writes:
//
//   build/bench/bench_section_job --write-sections /tmp/sections
//   valgrind --tool=callgrind build/bin/kolsek --pdf /tmp/s.pdf /tmp/sections/section2.ksw
//   valgrind --tool=callgrind build/bin/kolsek --pdf /tmp/s.pdf /tmp/sections/section25.ksw
//
// The counter "pages" gives the pages of each job.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/programjob.h"
#include "common/messagesink.h"
#include "common/scratchfolder.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionplacement.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/workfolder.h"

namespace fs = std::filesystem;

namespace {

// Writes the section of `logs` logs to `path`; false when it cannot.
bool WriteSection(int logs, const fs::path& path) {
    RecordingSink sink;
    auto work = WorkFolder::CreatePrivate();
    if (!work) return false;
    SectionState state;
    state.Work = SectionWorkFiles::In(work->Path());
    const fs::path master = fs::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
    LoadSectionSoilNames(state.GeoNames, master, 0, sink);
    LoadSectionSoilNames(state.GeoNames, master, 1, sink);
    const char* files[] = {"samples/sample.kvw", "samples/sample2.kvw", "samples/sample.sdw"};
    std::vector<PlacedRow> rows;
    for (int i = 0; i < logs; ++i) {
        rows.push_back(PlaceLog(fs::path(KOLV_SOURCE_DIR) / files[i % 3], 10.0 * i, state.System,
                                state.Line, sink));
    }
    StoreBoringRows(rows, state.Borings);
    FillPerPageValues(state.Line, state.System, 210, 297);
    return RebuildSectionWorkFiles(state, sink) && SaveSectionFile(path, state.Work, state, sink);
}

// The scratch HOME of every run and the sections, made once.
struct Bench {
    std::unique_ptr<ScratchFolder> home = ScratchFolder::Create("bench_section_job");
    std::map<int, fs::path> sections;

    Bench() { UseScratchHome(home->Path()); }

    const fs::path& Section(int logs) {
        auto it = sections.find(logs);
        if (it != sections.end()) return it->second;
        const fs::path path = home->Path() / ("section" + std::to_string(logs) + ".ksw");
        WriteSection(logs, path);
        return sections.emplace(logs, path).first->second;
    }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

// Runs the program's print form; its exit status, or -1.
int RunJob(const fs::path& section, const fs::path& pdf) {
    return RunProgram({KOLV_BINARY_DIR "/bin/kolsek", "--pdf", pdf.string(), section.string()});
}

void BM_SectionJob(benchmark::State& state) {
    Bench& bench = TheBench();
    const int logs = static_cast<int>(state.range(0));
    const fs::path& section = bench.Section(logs);
    const fs::path pdf = bench.home->Path() / ("section" + std::to_string(logs) + ".pdf");
    // The first run of all makes the data folders.
    if (RunJob(section, pdf) != 0) state.SkipWithError("the job failed");
    for (auto _ : state) benchmark::DoNotOptimize(RunJob(section, pdf));
    state.counters["pages"] = PdfPageCount(pdf);
}
BENCHMARK(BM_SectionJob)->Arg(2)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-sections") == 0) {
        const fs::path folder = argv[2];
        std::error_code ec;
        fs::create_directories(folder, ec);
        for (const int logs : {2, 10, 25}) {
            const fs::path path = folder / ("section" + std::to_string(logs) + ".ksw");
            if (!WriteSection(logs, path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
