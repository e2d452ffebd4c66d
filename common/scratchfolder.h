#pragma once
// The private folder of one run of a job, for work files and pages that are
// put in place only at the end. Its name, PROGRAM-PID-XXXXXX, says which
// program and which process own it: the folder goes with its object on every
// way out of the job, and a folder whose process was killed is removed by the
// program's next start.
//
// The folders of the suite live in a folder of its own under the system's
// temporary folder ($TMPDIR, else /tmp), so that a start walks only the
// suite's own entries, however many other programs leave there. The
// temporary folder is shared with every user: that folder is used only when
// it is this user's own, which nobody else may write into.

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

    // The suite's folder under the temporary folder `temporary`
    // ($TMPDIR/quarnlx-UID), made when missing. Empty when it cannot be made,
    // or when what has its name is not a folder of this user's that only
    // this user may enter and write (another user's, a symbolic link): then
    // nothing in it is trusted or removed, and a job's folder is made in the
    // temporary folder itself.
    static std::filesystem::path SuiteFolder(const std::filesystem::path& temporary);

    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};
