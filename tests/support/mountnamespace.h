#pragma once
// Parts of a test run in a child process with a mount namespace of its own,
// whose mounts reach no other process: a small file system standing for a
// full disk, say. RunWithUserDatabase binds the test's own passwd and group
// files over /etc/passwd and /etc/group there, so that a test has real
// second users with groups of their own without touching the machine's
// databases: every lookup through the system's usual services (getpwuid,
// getgrgid, getpwent: NSS "files") finds the test's users and groups, and
// the program under test asks nothing else. Making the namespace takes
// root's power to mount: tests that need it skip without it
// (CanMakeMountNamespace).

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace mountnamespace_detail {

// In this (child) process: a mount namespace of its own.
inline bool OwnMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace mountnamespace_detail

// Whether this process may make a mount namespace of its own (root on the
// machine, not in a container that may not mount).
inline bool CanMakeMountNamespace() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(mountnamespace_detail::OwnMountNamespace() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `run` in a child process with a mount namespace of its own and
// returns what it returned (0 to 127), or -1 when the namespace could not be
// made or the child did not end by itself.
inline int RunInMountNamespace(const std::function<int()>& run) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!mountnamespace_detail::OwnMountNamespace()) ::_exit(255);
        ::_exit(run() & 0x7f);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// RunInMountNamespace, with /etc/passwd and /etc/group holding `passwd` and
// `group` (written into the existing folder `folder`); -1 also when they
// could not be bound there.
inline int RunWithUserDatabase(const std::filesystem::path& folder, const std::string& passwd,
                               const std::string& group, const std::function<int()>& run) {
    const std::filesystem::path passwdFile = folder / "passwd";
    const std::filesystem::path groupFile = folder / "group";
    std::ofstream(passwdFile, std::ios::binary) << passwd;
    std::ofstream(groupFile, std::ios::binary) << group;
    return RunInMountNamespace([&] {
        if (::mount(passwdFile.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(groupFile.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) != 0) {
            ::_exit(255);
        }
        return run();
    });
}
