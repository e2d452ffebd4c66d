#pragma once
// Helpers of the settings tests: file texts built from lines, and a private
// pair of XDG folders for tests that look for the data folder.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

// The lines joined with CR LF after each, as the program writes them.
inline std::string CrLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Points XDG_CONFIG_HOME and XDG_DATA_HOME into a fresh folder for the life
// of the object and puts the previous values back afterwards.
class ScopedXdgFolders {
public:
    ScopedXdgFolders() : config_(Get("XDG_CONFIG_HOME")), data_(Get("XDG_DATA_HOME")) {
        setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    }
    ~ScopedXdgFolders() {
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
    }
    std::filesystem::path ConfigHome() const { return dir_.Path() / "config"; }
    std::filesystem::path DataHome() const { return dir_.Path() / "data"; }
    std::filesystem::path DefaultFolder() const { return DataHome() / "QuarnLX" / "Kolvia1"; }
    std::filesystem::path PointerFile() const { return ConfigHome() / "QuarnLX" / "Vlmkolv1.whr"; }
    const TempDir& Dir() const { return dir_; }

private:
    static std::string Get(const char* name) {
        const char* v = getenv(name);
        return v ? v : "";
    }
    TempDir dir_;
    std::string config_;
    std::string data_;
};
