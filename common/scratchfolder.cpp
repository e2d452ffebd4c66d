#include "common/scratchfolder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

fs::path ScratchFolder::SuiteFolder(const fs::path& temporary) {
    const uid_t user = ::geteuid();
    const fs::path folder = temporary / ("quarnlx-" + std::to_string(user));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // Whoever made it, it is ours only as a folder (not a link to one) that
    // this user owns and nobody else may write into or look through. In a
    // shared temporary folder (sticky, as /tmp is) nobody else can then
    // rename or replace it either.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != user ||
        (st.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

namespace {

// The folders of `program` in the suite's folder `suite` whose process no
// longer runs go.
void RemoveStaleIn(const fs::path& suite, std::string_view program) {
    if (suite.empty()) return;
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(suite, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = Owner(it->path().filename().string(), program);
        std::error_code typeError;
        if (pid != 0 && !ProcessIsAlive(pid) && it->is_directory(typeError) && !it->is_symlink(typeError)) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& folder : stale) fs::remove_all(folder, ec);
}

}  // namespace

std::unique_ptr<ScratchFolder> ScratchFolder::Create(std::string_view program) {
    const fs::path temporary = TempRoot();
    const fs::path suite = SuiteFolder(temporary);
    RemoveStaleIn(suite, program);
    std::string pattern = ((suite.empty() ? temporary : suite) /
                           (std::string(program) + "-" + std::to_string(::getpid()) + "-XXXXXX"))
                              .string();
    if (::mkdtemp(pattern.data()) == nullptr) return nullptr;
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern));
}

void ScratchFolder::RemoveStale(std::string_view program) { RemoveStaleIn(SuiteFolder(TempRoot()), program); }

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}
