#pragma once
// A group share as one is set up for a team, with real users: the test's own
// passwd and group files, bound over the machine's in a mount namespace of a
// child process (RunWithUserDatabase). kenji (12345) and mika (12346) each
// have a private group of their own (12345, 12346) and are both in
// "kolvshare" (12400); the folder share/ (mode 2775, root's, group
// kolvshare) gives every new file in it the share's group. kenji's and
// mika's state folders (their XDG_STATE_HOME) are their own, mode 0700, and
// out/ a folder of kenji's, which the share's group may write too, where a
// child leaves what the test reads. Making it takes root's power
// to change user and to mount: tests skip without it (CanUseGroupShare).

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/textfile.h"
#include "tests/support/mountnamespace.h"
#include "tests/support/stoppedsave.h"

inline bool CanUseGroupShare() { return CanActAsOtherUser() && CanMakeMountNamespace(); }

struct GroupShare {
    static constexpr uid_t kKenji = 12345;
    static constexpr uid_t kMika = 12346;
    static constexpr gid_t kKenjiGroup = 12345;
    static constexpr gid_t kMikaGroup = 12346;
    static constexpr gid_t kShareGroup = 12400;

    SecondUserFolder dir;
    std::filesystem::path share = dir.Path() / "share";
    std::filesystem::path kenjiState = dir.Path() / "kenji-state";
    std::filesystem::path mikaState = dir.Path() / "mika-state";
    std::filesystem::path out = dir.Path() / "out";

    GroupShare() {
        std::filesystem::create_directories(share);
        ::chown(share.c_str(), 0, kShareGroup);
        ::chmod(share.c_str(), 02775);
        const auto own = [](const std::filesystem::path& folder, uid_t user, gid_t group,
                            mode_t mode) {
            std::filesystem::create_directories(folder);
            ::chown(folder.c_str(), user, group);
            ::chmod(folder.c_str(), mode);
        };
        own(kenjiState, kKenji, kKenjiGroup, 0700);
        own(mikaState, kMika, kMikaGroup, 0700);
        own(out, kKenji, kShareGroup, 0770);
    }

    // A file share/`name` holding `bytes`, of `owner` and `group`, mode `mode`.
    std::filesystem::path File(const std::string& name, const std::string& bytes, uid_t owner,
                               gid_t group, mode_t mode = 0664) const {
        const std::filesystem::path path = share / name;
        WriteFileAtomically(path, bytes);
        ::chown(path.c_str(), owner, group);
        ::chmod(path.c_str(), mode);
        return path;
    }

    // Runs `run` in a child process as kenji (his groups, umask 002, his
    // state folder) with the test's users and groups in place, and returns
    // what it returned (0 to 127), or -1 when the child could not be set up.
    int AsKenji(const std::function<int()>& run) const {
        return As("kenji", kKenji, kKenjiGroup, kenjiState, run);
    }
    // The same as mika.
    int AsMika(const std::function<int()>& run) const {
        return As("mika", kMika, kMikaGroup, mikaState, run);
    }

    // What a child leaves in out/`name` for the test, and reads back.
    void Leave(const std::string& name, const std::string& text) const {
        std::ofstream(out / name, std::ios::binary) << text;
    }
    std::string Left(const std::string& name) const {
        std::ifstream in(out / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    int As(const char* user, uid_t uid, gid_t gid, const std::filesystem::path& state,
           const std::function<int()>& run) const {
        return RunWithUserDatabase(
            dir.Path(),
            "root:x:0:0:root:/root:/bin/sh\n"
            "kenji:x:12345:12345::/nonexistent:/bin/sh\n"
            "mika:x:12346:12346::/nonexistent:/bin/sh\n",
            "root:x:0:\nkenji:x:12345:\nmika:x:12346:\nkolvshare:x:12400:kenji,mika\n", [&] {
                if (::initgroups(user, gid) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                    ::setresuid(uid, uid, uid) != 0) {
                    ::_exit(255);
                }
                ::umask(002);
                ::setenv("XDG_STATE_HOME", state.c_str(), 1);
                return run();
            });
    }
};
