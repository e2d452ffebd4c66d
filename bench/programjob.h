#pragma once
// What the benchmarks of a program's print form share: a scratch HOME for
// the program's data folders, the program run in a fresh process, and the
// pages of the PDF it wrote.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// HOME and its XDG folders in `home`, a runtime folder of this user's only,
// and the offscreen platform, for the programs this process starts.
inline void UseScratchHome(const std::filesystem::path& home) {
    const std::string folder = home.string();
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path runtime = home / "runtime";
    std::error_code ec;
    std::filesystem::create_directories(runtime, ec);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ec);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// Runs `arguments` (the program first) in a fresh process, its standard
// error into the file `messages` where one is named; its exit status, or -1.
inline int RunProgram(std::vector<std::string> arguments,
                      const std::filesystem::path& messages = {}) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!messages.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The pages of a PDF written by Qt.
inline int PdfPageCount(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1)) {
        ++pages;
    }
    return pages;
}
