#include "fuzz/fuzzinput.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "common/scratchfolder.h"

namespace fuzz {

const std::filesystem::path& ScratchFolder() {
    // Removed when the process ends; one left by a killed run goes with the
    // next run's start.
    static const std::unique_ptr<::ScratchFolder> folder = [] {
        auto made = ::ScratchFolder::Create("kolv-fuzz");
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
