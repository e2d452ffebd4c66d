#pragma once
// The private folder of one run of a job under the system's temporary folder
// ($TMPDIR, else /tmp), for work files and pages that are put in place only at
// the end. Its name, PROGRAM-PID-XXXXXX, says which program and which process
// own it: the folder goes with its object on every way out of the job, and a
// folder whose process was killed is removed by the program's next start.

#include <filesystem>
#include <memory>
#include <string_view>

class ScratchFolder {
public:
    // A fresh folder of `program` (a plain name: "kolv", "kolsek"), after the
    // stale ones of `program` were removed; nullptr when none can be made.
    static std::unique_ptr<ScratchFolder> Create(std::string_view program);

    // Removes the folders of `program` whose process no longer runs.
    static void RemoveStale(std::string_view program);

    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};
