#pragma once
// Instructions counted by valgrind's callgrind, which do not move with the
// machine's load as times do. A benchmark runs a program (often itself, with
// an argument that names one job) under callgrind in a fresh
// process and reads the count from callgrind's log.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Runs `arguments` (the program first) under callgrind with `options`
// added, `log` being callgrind's log file; true when the run ended with exit
// status 0 (false too when valgrind is missing). `prepare` runs in the child
// just before valgrind starts (its environment, say).
template <typename Prepare>
bool RunUnderCallgrind(const std::vector<std::string>& options,
                       const std::vector<std::string>& arguments, const std::string& log,
                       Prepare prepare) {
    std::vector<std::string> words = {"valgrind", "--tool=callgrind", "--log-file=" + log};
    words.insert(words.end(), options.begin(), options.end());
    words.insert(words.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        prepare();
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp("valgrind", argv.data());
        std::_Exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The instructions of `arguments` (the program first) run under callgrind:
// those inside functions whose names match `collectIn` ("*Name*"), or the
// whole run when it is empty. `log` is callgrind's log file. 0 when the run
// did not end well or valgrind is missing. `prepare` runs in the child just
// before valgrind starts (its environment, say).
template <typename Prepare>
double CountInstructions(const std::vector<std::string>& arguments, const std::string& collectIn,
                         const std::string& log, Prepare prepare) {
    std::vector<std::string> options = {"--callgrind-out-file=/dev/null"};
    if (!collectIn.empty()) {
        options.push_back("--collect-atstart=no");
        options.push_back("--toggle-collect=" + collectIn);
    }
    if (!RunUnderCallgrind(options, arguments, log, prepare)) return 0;
    // "==PID== Collected : N"
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find("Collected :");
        if (at != std::string::npos) return std::strtod(line.c_str() + at + 11, nullptr);
    }
    return 0;
}

inline double CountInstructions(const std::vector<std::string>& arguments, const std::string& collectIn,
                                const std::string& log) {
    return CountInstructions(arguments, collectIn, log, [] {});
}

// The main of a benchmark that counts its jobs in fresh runs of
// itself: `PROGRAM --count=NAME --root=FOLDER` sets `root` to the work folder
// its parent made (where saves keep their records: $XDG_STATE_HOME is
// FOLDER/state) and returns what `counted` returns for NAME; without
// --count the benchmarks run.
inline int CountingBenchmarkMain(int argc, char** argv, std::filesystem::path& root,
                                 const std::function<int(std::string_view name)>& counted) {
    std::string_view count;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--count=")) count = arg.substr(8);
        if (arg.starts_with("--root=")) root = std::string(arg.substr(7));
    }
    if (!root.empty()) ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    if (!count.empty()) return counted(count);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
