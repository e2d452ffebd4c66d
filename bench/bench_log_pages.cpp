// A printed page's cost against the length of its log: the print job, the
// built program run as `kolv --pdf OUT.pdf LOG` in a fresh process, on logs
// that this benchmark writes from the bundled sample log (A3 portrait, the
// shipped settings):
//
// - pagesN: N pages of the sample's layers, notes and penetration tests,
//   two of each a page, so that the rows grow with the pages;
// - noteN: the sample log whose first observation note has N lines, each
//   wrapping over a few rows of its column (note3000 prints on 167 pages).
//
// Goals, in instructions: the 100th page of pages100 at most 1.1 times the
// 10th page of pages10; the 10th page of note3000 at most 1.3 times the 10th
// page of note300 (BM_PageInstructions, a few minutes). Each page is counted
// by callgrind on the program, from the view's printing of the page
// (CKwView::PrintPage) to the PDF writer's next page or its end, which
// write the page out:
//
//   build/bench/bench_log_pages --write-logs /tmp/logs
//   valgrind --tool=callgrind --callgrind-out-file=/tmp/cg/out
//       --dump-before='CKwView::PrintPage(*' --dump-before='QPdfEngine::newPage*'
//       --dump-before='QPainter::end*' build/bin/kolv --pdf /tmp/p.pdf /tmp/logs/pages100.kvw
//
// (one command line): the dumps taken before newPage and end that follow one
// taken before PrintPage hold the pages, in order ("totals:"). And the job of
// note30000, whose pages run past the print job's page cap, timed whole
// (BM_LongNoteJob; goal: within a minute on one core, so run the benchmark
// under `taskset -c 0`). The environment variable KOLV_PROGRAM names another
// build of the program to measure (the tree before a change, say).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/instructioncount.h"
#include "bench/programjob.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/scratchfolder.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "samples/samplelog.h"

namespace fs = std::filesystem;

namespace {

// The depth per page of the shipped settings on A3 portrait.
constexpr double kMetresAPage = 27.0;
constexpr size_t kSampleLinesALine = 12;

std::string Depth(double d) { return StrPrintf("%.2f", d); }

bool LoadSample(LogTables& tables) {
    RecordingSink sink;
    GeoNameDictionary dictionary;
    return LoadLogDocument(fs::path(KOLV_SOURCE_DIR) / "samples/sample.kvw", tables,
                           LogLoadServices{dictionary, {}}, sink)
        .loaded;
}

// `pages` pages of the sample's rows: two layers a page, each with its note
// and a penetration test, the layers' names, colours and notes and the
// first twelve tests taken from the sample's in turn, so that a page shows
// the same as the page twelve layers (six pages) above it; the last layer
// ends half a metre above where a page would start below it.
void FillPages(LogTables& t, int pages) {
    const int rows = 2 * pages;
    const double layer = kMetresAPage / 2;
    LogTables sample = t;
    for (int r = sample.CountLayers() + 1; r <= sample.NValueTable.RowBound(); ++r) {
        for (int f = 1; f <= sample.NValueTable.FieldCount(); ++f) sample.NValueTable.At(r, f).clear();
    }
    for (RecordTable* table : {&t.LayerTable, &t.ObservationTable, &t.NValueTable}) table->Clear();
    RepeatSampleLayers(sample, t, rows, layer);
    const std::string bottom = Depth(kMetresAPage * pages - 0.5);
    t.LayerTable.At(rows, 1) = bottom;
    t.ObservationTable.At(rows, 2) = bottom;
    t.TitleItems.at(37) = bottom;
}

// The sample whose first observation note has `lines` lines, each numbered
// and as long as twelve lines of the sample's notes (the next twelve in turn),
// so that it wraps over a few rows of its column.
void FillLongNote(LogTables& t, int lines) {
    std::vector<std::string> sampleLines;
    for (int r = 1; r <= t.ObservationTable.RowBound(); ++r) {
        const std::string& note = t.ObservationTable.At(r, 4);
        for (size_t at = 0; at < note.size();) {
            size_t end = note.find("\r\n", at);
            if (end == std::string::npos) end = note.size();
            if (end > at) sampleLines.push_back(note.substr(at, end - at));
            at = end + 2;
        }
    }
    std::string note;
    for (int k = 0; k < lines; ++k) {
        note += FormatInt(k + 1);
        for (size_t i = 0; i < kSampleLinesALine; ++i) {
            note += " " + sampleLines[(kSampleLinesALine * k + i) % sampleLines.size()];
        }
        note += "\r\n";
    }
    t.ObservationTable.At(1, 4) = note;
}

struct LogKind {
    const char* name;
    void (*fill)(LogTables&, int);
    int size;
};

const LogKind kLogs[] = {{"pages10", FillPages, 10},     {"pages100", FillPages, 100},
                         {"note300", FillLongNote, 300}, {"note3000", FillLongNote, 3000},
                         {"note30000", FillLongNote, 30000}};

bool WriteLogs(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const LogKind& kind : kLogs) {
        LogTables tables;
        if (!LoadSample(tables)) return false;
        kind.fill(tables, kind.size);
        if (!WriteLogFile(folder / (std::string(kind.name) + ".kvw"), tables)) return false;
    }
    return true;
}

std::string Program() {
    const char* other = std::getenv("KOLV_PROGRAM");
    return other != nullptr && *other != '\0' ? other : KOLV_BINARY_DIR "/bin/kolv";
}

// The scratch HOME of every run and the logs, made once.
struct Bench {
    std::unique_ptr<ScratchFolder> home = ScratchFolder::Create("bench_log_pages");
    fs::path logs;

    Bench() {
        UseScratchHome(home->Path());
        logs = home->Path() / "logs";
        if (!WriteLogs(logs)) logs.clear();
    }

    fs::path Log(const char* name) const { return logs / (std::string(name) + ".kvw"); }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

// The instructions of each printed page of `log`, in order: empty when the
// job failed under callgrind (or valgrind is missing).
std::vector<double> PageInstructions(const fs::path& log, const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string out = (folder / "out").string();
    const bool ran = RunUnderCallgrind(
        {"--callgrind-out-file=" + out, "--dump-before=CKwView::PrintPage(*",
         "--dump-before=QPdfEngine::newPage*", "--dump-before=QPainter::end*"},
        {Program(), "--pdf", (folder / "job.pdf").string(), log.string()},
        (folder / "callgrind.log").string(), [] {});
    std::vector<double> pages;
    if (!ran) return pages;
    // Each dump holds what ran since the one before it; its trigger is what
    // came next.
    bool inPage = false;
    for (int part = 1;; ++part) {
        std::ifstream dump(out + "." + std::to_string(part));
        if (!dump) break;
        std::string line;
        std::string trigger;
        double totals = 0;
        while (std::getline(dump, line)) {
            if (line.rfind("desc: Trigger:", 0) == 0) trigger = line;
            if (line.rfind("totals:", 0) == 0) totals = std::strtod(line.c_str() + 7, nullptr);
        }
        if (inPage) pages.push_back(totals);
        inPage = trigger.find("PrintPage(") != std::string::npos;
    }
    return pages;
}

// The 100th page of a 100-page log against the 10th of a 10-page log, and
// the 10th page of a log with a note of 3,000 lines against that of one with
// a note of 300: in millions of instructions, and their ratios.
void BM_PageInstructions(benchmark::State& state) {
    Bench& bench = TheBench();
    if (bench.logs.empty()) {
        state.SkipWithError("cannot write the logs");
        return;
    }
    struct Counted {
        const char* log;
        size_t page;
        double instructions = 0;
    };
    Counted counted[] = {{"pages10", 10}, {"pages100", 100}, {"note300", 10}, {"note3000", 10}};
    for (auto _ : state) {
        for (Counted& c : counted) {
            const std::vector<double> pages =
                PageInstructions(bench.Log(c.log), bench.home->Path() / "callgrind" / c.log);
            if (pages.size() < c.page) {
                state.SkipWithError("the print form failed under valgrind (is it installed?)");
                return;
            }
            c.instructions = pages[c.page - 1];
        }
    }
    for (const Counted& c : counted) {
        state.counters[std::string(c.log) + "_p" + std::to_string(c.page) + "_M"] =
            c.instructions / 1e6;
    }
    state.counters["long_log_ratio"] = counted[1].instructions / counted[0].instructions;
    state.counters["long_note_ratio"] = counted[3].instructions / counted[2].instructions;
}
BENCHMARK(BM_PageInstructions)->Iterations(1)->Unit(benchmark::kSecond);

// The whole job of the log with a note of 30,000 lines: its pages up to the
// print job's cap, and the cap's message.
void BM_LongNoteJob(benchmark::State& state) {
    Bench& bench = TheBench();
    if (bench.logs.empty()) {
        state.SkipWithError("cannot write the logs");
        return;
    }
    const fs::path pdf = bench.home->Path() / "note30000.pdf";
    const fs::path messages = bench.home->Path() / "note30000.err";
    for (auto _ : state) {
        if (RunProgram({Program(), "--pdf", pdf.string(), bench.Log("note30000").string()},
                       messages) != 0) {
            state.SkipWithError("the job failed");
            return;
        }
    }
    std::ifstream told(messages);
    const std::string text((std::istreambuf_iterator<char>(told)), std::istreambuf_iterator<char>());
    state.counters["pages"] = PdfPageCount(pdf);
    state.counters["message_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LongNoteJob)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-logs") == 0) {
        if (!WriteLogs(argv[2])) {
            std::fprintf(stderr, "cannot write the logs into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
