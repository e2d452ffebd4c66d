// Shared main of every test program: a private HOME, XDG folders and
// temporary folder for the whole process, so that nothing touches the user's
// own settings, then the usual GoogleTest run.
//
// Everything a test makes in the temporary folder (its TempDir folders, the
// scratch folders of the programs it runs) lies inside that private folder,
// which goes on every way out of the process that passes through exit: the
// end of the run, and a test or a library that calls exit.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path privateRoot;
pid_t rootOwner = 0;

// Removes the private folder, also where a test left a folder it may not
// write; only the process that made it does (a forked child that exits
// leaves its parent's folder alone).
void RemovePrivateRoot() {
    if (privateRoot.empty() || ::getpid() != rootOwner) return;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(privateRoot, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, typeError);
        }
    }
    fs::permissions(privateRoot, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(privateRoot, ec);
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = (fs::temp_directory_path() / "kolvhome-XXXXXX").string();
    if (!mkdtemp(root.data())) return 2;
    privateRoot = root;
    rootOwner = ::getpid();
    std::atexit(RemovePrivateRoot);
    const fs::path& home = privateRoot;
    fs::create_directories(home / ".config");
    fs::create_directories(home / ".local/share");
    fs::create_directories(home / "tmp");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("TMPDIR", (home / "tmp").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
