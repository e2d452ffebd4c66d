#include "fuzz/fuzzinput.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/scratchfolder.h"
#include "common/stalefiles.h"

namespace fuzz {

namespace {

constexpr std::string_view kProgram = "kolv-fuzz";

// Earlier builds of the fuzz targets named their folders "kolv-fuzz-PID" and
// never removed them; those of processes that no longer run go too.
void RemoveStaleFoldersOfEarlierBuilds() {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= kProgram.size() + 1 || name.compare(0, kProgram.size(), kProgram) != 0 ||
            name[kProgram.size()] != '-') {
            continue;
        }
        const std::string digits = name.substr(kProgram.size() + 1);
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code typeError;
        if (!ProcessIsAlive(std::stol(digits)) && it->is_directory(typeError) && !it->is_symlink(typeError)) {
            stale.push_back(it->path());
        }
    }
    for (const std::filesystem::path& folder : stale) std::filesystem::remove_all(folder, ec);
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
    // Removed when the process ends; one left by a killed run goes with the
    // next run's start.
    static const std::unique_ptr<::ScratchFolder> folder = [] {
        RemoveStaleFoldersOfEarlierBuilds();
        auto made = ::ScratchFolder::Create(kProgram);
        if (!made) throw std::runtime_error("no scratch folder");
        return made;
    }();
    return folder->Path();
}

std::filesystem::path WriteInput(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = ScratchFolder() / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace fuzz
