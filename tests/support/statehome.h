#pragma once
// A state folder of the test's own (XDG_STATE_HOME, where the records of
// interrupted saves are kept) for as long as the object lives.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class ScopedStateHome {
public:
    explicit ScopedStateHome(const std::filesystem::path& home) {
        if (const char* v = std::getenv("XDG_STATE_HOME")) previous_ = v;
        if (!std::filesystem::exists(home)) {
            std::filesystem::create_directories(home);
            // Nobody else may write it, whatever the umask.
            ::chmod(home.c_str(), 0700);
        }
        ::setenv("XDG_STATE_HOME", home.c_str(), 1);
    }
    ~ScopedStateHome() {
        if (previous_.empty()) {
            ::unsetenv("XDG_STATE_HOME");
        } else {
            ::setenv("XDG_STATE_HOME", previous_.c_str(), 1);
        }
    }
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;

private:
    std::string previous_;
};
