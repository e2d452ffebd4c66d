// Shared main of every test program: a private HOME and XDG folders for the
// whole process, so that nothing touches the user's own settings, then the
// usual GoogleTest run.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string root = (fs::temp_directory_path() / "kolvhome-XXXXXX").string();
    if (!mkdtemp(root.data())) return 2;
    const fs::path home = root;
    fs::create_directories(home / ".config");
    fs::create_directories(home / ".local/share");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(home, ec);
    return rc;
}
