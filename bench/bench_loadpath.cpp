// The whole load path of an exchange file (reading the file, detecting its
// kind, decoding, importing, normalising, layer patterns, replacing the open
// log) against expat alone parsing the same bytes in memory with handlers that
// do nothing. The goal is a ratio of at most 1.5. Both are timed in the same
// iterations, so the ratio compares like with like on a busy machine. A third
// timing, the checking XML reader handing out its pieces to nobody, gives the
// floor that the reader itself sets (reader_ratio).
//
// The files are the real exchange files of the shared data folder beside the
// source tree (../shared/data/exchange-xml/real); without it the benchmark
// reports that it was skipped.

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "logstore/xmlreader.h"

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
        const fs::path folder = fs::path(KOLV_SOURCE_DIR).parent_path() / "shared/data/exchange-xml/real";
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

void BareExpatParse(const std::string& bytes) {
    // Every shared file is UTF-8 whatever its declaration says.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(parser, NoStart, NoEnd);
    XML_SetCharacterDataHandler(parser, NoText);
    benchmark::DoNotOptimize(XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1));
    XML_ParserFree(parser);
}

// The checking reader alone, every piece dropped: the part of the load path
// that no work of the importer can remove. Like the load path and the bare
// parse it reads the bytes as UTF-8, which every shared file is.
void ReaderPiecesOnly(const std::string& bytes) {
    size_t pieces = 0;
    ReadXmlPieces(bytes, [&](const XmlPiece&) {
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
        state.SkipWithError("no real exchange files in ../shared/data/exchange-xml/real");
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
        for (const RealFile& f : files) BareExpatParse(f.bytes);
        const Clock::time_point parsed = Clock::now();
        for (const RealFile& f : files) ReaderPiecesOnly(f.bytes);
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

}  // namespace

BENCHMARK(BM_LoadPathAgainstBareExpat)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
