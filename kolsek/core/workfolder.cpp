#include "kolsek/core/workfolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// More windows than this at once is not a use the program has.
constexpr int kMaxWorkFolders = 64;
}  // namespace

WorkFolder::WorkFolder(fs::path path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}

WorkFolder::~WorkFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

std::unique_ptr<WorkFolder> WorkFolder::AcquireFirstFree(const fs::path& dataFolder) {
    for (int n = 1; n <= kMaxWorkFolders; ++n) {
        const fs::path folder = dataFolder / "Work" / std::to_string(n);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return nullptr;
        // Whatever stands at the name, the open does not wait on it (a FIFO).
        const int fd = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) return nullptr;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return std::unique_ptr<WorkFolder>(new WorkFolder(folder, fd));
        }
        ::close(fd);
    }
    return nullptr;
}

std::unique_ptr<WorkFolder> WorkFolder::CreatePrivate() {
    std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Create(kSectionScratchName);
    if (!scratch) return nullptr;
    const fs::path path = scratch->Path();
    std::unique_ptr<WorkFolder> folder(new WorkFolder(path, -1));
    folder->scratch_ = std::move(scratch);
    return folder;
}
