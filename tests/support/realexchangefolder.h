#pragma once
// The folder of the real exchange files that tests and benchmarks read when
// they are there (CI has none): the one named by KOLV_REAL_EXCHANGE_DIR, else
// shared/data/exchange-xml/real beside the source tree or beside a folder
// that holds it (a worktree); empty when there is none. Needs KOLV_SOURCE_DIR.

#include <cstdlib>
#include <filesystem>
#include <system_error>

inline std::filesystem::path RealExchangeFolder() {
    namespace fs = std::filesystem;
    if (const char* named = std::getenv("KOLV_REAL_EXCHANGE_DIR")) return named;
    std::error_code ec;
    for (fs::path up = fs::path(KOLV_SOURCE_DIR).parent_path(); !up.empty() && up != up.root_path();
         up = up.parent_path()) {
        const fs::path folder = up / "shared/data/exchange-xml/real";
        if (fs::is_directory(folder, ec)) return folder;
    }
    return {};
}
