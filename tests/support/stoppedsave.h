#pragma once
// Saves stopped where a kill or a power cut could stop them. `save` runs in a
// child process that the system kills at a chosen system call (StopAt), so
// that the files are left exactly as such a kill leaves them; the child's id
// is then that of an ended process, as after a kill. EndedProcess gives such
// an id for files laid out by hand.
//
// The child may run as a second user (OtherUser: another user id, with a
// state folder of its own). That takes root's power to change user: tests
// that need it skip without it (CanActAsOtherUser).

#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// The id of a process that has ended, as a killed save's is.
inline long EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Where a save is stopped: at its first call of `syscall` (whose third
// argument, the byte count of a write, is `count` when that is above 0, at
// least `minCount` when that is above 0, and at most `maxCount` when that is
// above 0). With `partial` at 0 or above, that call is a write of which only
// the first `partial` bytes reach the file before the process is killed, as a
// kill in the middle of a long write leaves it (the test's handler writes
// them and kills the process; x86-64 only). Otherwise the system kills the
// process as the call begins.
struct StopAt {
    long syscall;
    unsigned long count = 0;
    unsigned long minCount = 0;
    long partial = -1;
    unsigned long maxCount = 0;
};

// A second user: a user id and group id other than the test's, and the
// folder that is its XDG_STATE_HOME (made and given to it by RunAs).
struct OtherUser {
    uid_t uid = 12345;
    gid_t gid = 12345;
    std::filesystem::path stateHome;
};

// Root may act as a second user; anyone else runs the same-user cases only.
inline bool CanActAsOtherUser() { return ::geteuid() == 0; }

// A folder that a second user can reach, for as long as the object lives,
// removed with its content at the end: a folder of its own in /tmp. The
// test's private folder will not do, as its parents may be the caller's own
// folders that nobody else may pass through. Empty Path() when none can be
// made.
class SecondUserFolder {
public:
    SecondUserFolder() {
        std::string pattern = "/tmp/kolv-second-user-XXXXXX";
        if (::mkdtemp(pattern.data()) && ::chmod(pattern.c_str(), 0755) == 0) path_ = pattern;
    }
    ~SecondUserFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    SecondUserFolder(const SecondUserFolder&) = delete;
    SecondUserFolder& operator=(const SecondUserFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

namespace stoppedsave_detail {

inline long& PartialBytes() {
    static long bytes = -1;
    return bytes;
}

// The trapped write: its first bytes go to the file, then the process dies.
inline void WriteHalfThenDie(int, siginfo_t*, void* context) {
#if defined(__x86_64__)
    auto* uc = static_cast<ucontext_t*>(context);
    const int fd = static_cast<int>(uc->uc_mcontext.gregs[REG_RDI]);
    const void* buffer = reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RSI]);
    const off_t at = static_cast<off_t>(::syscall(SYS_lseek, fd, 0, SEEK_CUR));
    ::syscall(SYS_pwrite64, fd, buffer, static_cast<size_t>(PartialBytes()), at);
#else
    (void)context;
#endif
    ::syscall(SYS_kill, ::getpid(), SIGKILL);
}

// Becomes `user` in this (child) process: its state folder, groups and ids.
inline bool Become(const OtherUser& user) {
    ::setenv("XDG_STATE_HOME", user.stateHome.c_str(), 1);
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
           ::setresuid(user.uid, user.uid, user.uid) == 0;
}

}  // namespace stoppedsave_detail

// Runs `run` in a child process as `user` (or as this user when null) and
// returns what it returned, or -1 when it could not become that user or did
// not end by itself.
inline int RunAs(const OtherUser* user, const std::function<int()>& run) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (user && !stoppedsave_detail::Become(*user)) ::_exit(255);
        ::_exit(run() & 0x7f);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

namespace stoppedsave_detail {

// In this (child) process: the system acts with `action` at the call `at`
// names (StopAt). False when the system refused the filter.
inline bool StopFilter(const StopAt& at, unsigned action) {
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
    constexpr unsigned kArch = 0;
    if (kArch == 0) return false;
#endif
    // The count is compared in its low 32 bits, which hold every count a
    // test writes.
    const unsigned count = static_cast<unsigned>(at.count);
    const unsigned minCount = static_cast<unsigned>(at.minCount);
    const unsigned maxCount = static_cast<unsigned>(at.maxCount);
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(at.syscall), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, minCount, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    if (count > 0) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, count, 1, 0));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    if (maxCount > 0) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, maxCount, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

inline int& HeldSignal() {
    static int fd = -1;
    return fd;
}

// The trapped call of a held save: says so, and waits to be killed.
inline void SayHeldAndWait(int, siginfo_t*, void*) {
    const char held = 'h';
    ::syscall(SYS_write, HeldSignal(), &held, 1);
    for (;;) ::pause();
}

}  // namespace stoppedsave_detail

// True when the child died where `at` says; false when it ended any other way
// (the system refused the filter, or `save` never made that call).
inline bool StoppedAt(const StopAt& at, const std::function<void()>& save, const OtherUser* user = nullptr) {
#if !defined(__x86_64__)
    if (at.partial >= 0) return false;
#endif
    const pid_t child = ::fork();
    if (child == 0) {
        if (user && !stoppedsave_detail::Become(*user)) ::_exit(1);
        const unsigned action = at.partial >= 0 ? SECCOMP_RET_TRAP : SECCOMP_RET_KILL_PROCESS;
        if (at.partial >= 0) {
            stoppedsave_detail::PartialBytes() = at.partial;
            struct sigaction trap {};
            trap.sa_sigaction = stoppedsave_detail::WriteHalfThenDie;
            trap.sa_flags = SA_SIGINFO;
            ::sigaction(SIGSYS, &trap, nullptr);
        }
        if (!stoppedsave_detail::StopFilter(at, action)) ::_exit(1);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == (at.partial >= 0 ? SIGKILL : SIGSYS);
}

// A save that still runs: `save` runs in a child process that waits at its
// first call of what `at` names (its `partial` unused), before the call,
// until the object goes, which kills it there. (The child says that it
// waits with a write of one byte, which `at` must not name.)
class HeldSave {
public:
    HeldSave(const StopAt& at, const std::function<void()>& save) {
        int signal[2];
        if (::pipe(signal) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(signal[0]);
            stoppedsave_detail::HeldSignal() = signal[1];
            struct sigaction trap {};
            trap.sa_sigaction = stoppedsave_detail::SayHeldAndWait;
            trap.sa_flags = SA_SIGINFO;
            ::sigaction(SIGSYS, &trap, nullptr);
            if (!stoppedsave_detail::StopFilter(at, SECCOMP_RET_TRAP)) ::_exit(1);
            save();
            ::_exit(0);
        }
        ::close(signal[1]);
        char held = 0;
        held_ = child_ > 0 && ::read(signal[0], &held, 1) == 1;
        ::close(signal[0]);
    }
    ~HeldSave() { Kill(); }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    // Whether the save waits where `at` says (false when it ended first).
    bool Held() const { return held_; }
    // The save is killed where it waits.
    void Kill() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

// True when the child died at its first ftruncate: an in-place overwrite
// writes the new content over the old file and only then cuts the file to its
// new length, so a file that was longer keeps its old tail.
inline bool KilledAtTruncate(const std::function<void()>& save) { return StoppedAt({__NR_ftruncate}, save); }
