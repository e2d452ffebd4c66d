// Import of the boring exchange XML. The floor is expat alone reading the
// same bytes with handlers that do nothing; the whole import (decoding,
// element table, record tables, the copy that keeps a failed import from
// touching the open log) should stay under twice that.

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/exchangeimport.h"
#include "logstore/logtables.h"

namespace {

namespace fs = std::filesystem;

// The function-local static reads the files from disk once, on the first call. Later calls return
// a copy of those bytes, so the benchmarks do no file reading inside their timed loops.
std::vector<std::string> RealFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        // Two parent_path() steps climb from the source file to the folder above bench/:
        // /src/bench/bench_exchange.cpp gives /src, then
        // /src/tests/logstore/fixtures/exchange-real.
        const fs::path folder = fs::path(__FILE__).parent_path().parent_path() /
                                "tests/logstore/fixtures/exchange-real";
        std::vector<fs::path> paths;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().extension() == ".xml") paths.push_back(e.path());
        }
        // Descending by size on disk, because the largest-file benchmarks take front(): files of
        // 1, 5 and 3 MB come out as 5, 3, 1.
        std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
            return fs::file_size(a) > fs::file_size(b);
        });
        for (const fs::path& p : paths) {
            std::string bytes;
            ReadFileBytes(p, bytes);
            out.push_back(std::move(bytes));
        }
        return out;
    }();
    return files;
}

void Import(benchmark::State& state, const std::vector<std::string>& files) {
    size_t bytes = 0;
    for (const std::string& f : files) bytes += f.size();
    std::vector<int> kinds;
    // Kinds are detected before the loop, so detection stays out of the measured time; kinds[i]
    // belongs to files[i].
    for (const std::string& f : files) kinds.push_back(DetectExchangeFileKind(f));
    // One set of tables serves every iteration, so each later import starts from whatever the
    // previous one left there.
    LogTables tables;
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            RecordingSink sink;
            benchmark::DoNotOptimize(ImportExchangeXml(files[i], kinds[i], tables, sink));
        }
    }
    // bytes covers one pass over the files, so 10 iterations over 2 MB report 20 MB processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

// Creating and freeing a parser for each file falls inside the timed loop, so the floor includes
// expat's setup cost.
void BareExpat(benchmark::State& state, const std::vector<std::string>& files) {
    size_t bytes = 0;
    for (const std::string& f : files) bytes += f.size();
    for (auto _ : state) {
        for (const std::string& f : files) {
            // Every shared file is UTF-8 whatever its declaration says.
            XML_Parser parser = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(parser, NoStart, NoEnd);
            XML_SetCharacterDataHandler(parser, NoText);
            // The final 1 tells expat that this buffer ends the document, so one call parses the
            // whole file.
            benchmark::DoNotOptimize(XML_Parse(parser, f.data(), static_cast<int>(f.size()), 1));
            XML_ParserFree(parser);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ImportLargestRealFile(benchmark::State& state) { Import(state, {RealFiles().front()}); }
void BM_ImportAllRealFiles(benchmark::State& state) { Import(state, RealFiles()); }
void BM_BareExpatLargestRealFile(benchmark::State& state) {
    BareExpat(state, {RealFiles().front()});
}
void BM_BareExpatAllRealFiles(benchmark::State& state) { BareExpat(state, RealFiles()); }

}  // namespace

// Each import is registered next to its bare expat counterpart, which puts the two figures to
// compare on adjacent report lines.
BENCHMARK(BM_ImportLargestRealFile);
BENCHMARK(BM_BareExpatLargestRealFile);
BENCHMARK(BM_ImportAllRealFiles);
BENCHMARK(BM_BareExpatAllRealFiles);

BENCHMARK_MAIN();
