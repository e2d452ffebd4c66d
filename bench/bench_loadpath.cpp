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
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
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

}  // namespace

BENCHMARK(BM_LoadPathAgainstBareExpat)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
