/*
 * Makes scratch folders on disk for tests, fills them with exact bytes and reads files back, with
 * clean-up tied to object lifetime and errors ignored while tearing down.
 */
#include "tests/support/tempdir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kolvtest-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name only after
    // this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken away the owner's rights on the folder, which would stop remove_all
    // from emptying it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path TempDir::Write(std::string_view name, std::string_view bytes) const {
    const fs::path file = path_ / std::string(name);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state tested below.
    out.close();
    // A fixture that is not all there (a full disk) would fail a test for a
    // reason that is not the one it checks.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

WorkingFolder::WorkingFolder() : previous_(fs::current_path()) {
    fs::current_path(dir_.Path());
}

WorkingFolder::~WorkingFolder() {
    std::error_code ec;
    // Runs before the destructor of `dir_`, so the process has left the folder by the time it is
    // removed.
    fs::current_path(previous_, ec);
}

std::vector<std::string> WorkingFolder::Entries() const {
    std::vector<std::string> names;
    // Iteration order is unspecified; callers that compare several names must sort them.
    for (const fs::directory_entry& e : fs::directory_iterator(dir_.Path())) {
        names.push_back(e.path().filename().string());
    }
    return names;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
