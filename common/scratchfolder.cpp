#include "common/scratchfolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "common/stalefiles.h"

namespace fs = std::filesystem;

namespace {

fs::path TempRoot() {
    std::error_code ec;
    fs::path root = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : root;
}

// The process id of a folder name "PROGRAM-PID-XXXXXX", or 0 when the name is
// not one of `program`'s.
long Owner(std::string_view name, std::string_view program) {
    if (name.size() <= program.size() + 1 || name.substr(0, program.size()) != program ||
        name[program.size()] != '-') {
        return 0;
    }
    return ProcessOfNameEnd(name.substr(program.size() + 1));
}

}  // namespace

std::unique_ptr<ScratchFolder> ScratchFolder::Create(std::string_view program) {
    RemoveStale(program);
    std::string pattern =
        (TempRoot() / (std::string(program) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return nullptr;
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern));
}

void ScratchFolder::RemoveStale(std::string_view program) {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(TempRoot(), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = Owner(it->path().filename().string(), program);
        std::error_code typeError;
        if (pid != 0 && !ProcessIsAlive(pid) && it->is_directory(typeError) && !it->is_symlink(typeError)) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& folder : stale) fs::remove_all(folder, ec);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}
