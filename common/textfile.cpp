#include "common/textfile.h"

#include "common/filenamefit.h"
#include "common/filestamp.h"
#include "common/savejournal.h"
#include "common/stalefiles.h"
#include "common/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void Fail(FileError* error, const fs::path& path, int code) {
    if (!error) return;
    *error = FileError{path.string(),
                       code == kNotARegularFile ? "not a regular file"
                       : code == kNoSaveRecord  ? "no record of the save can be kept"
                                                : std::strerror(code),
                       code, std::string()};
}

// Making or renaming a file in `folder` failed: the folder is named when it
// is what refused (not there, not a folder, no permission, read-only), not
// for a name too long or a full disk.
void FailInFolder(FileError* error, const fs::path& path, const fs::path& folder, int code) {
    Fail(error, path, code);
    switch (code) {
        case ENOENT:
        case ENOTDIR:
        case EACCES:
        case EPERM:
        case EROFS:
            if (error) error->folder = folder.string();
            break;
        default:
            break;
    }
}

}  // namespace

namespace {

// ReadFileInto without a look for what a killed save left (which reads with it).
bool ReadAsItIs(const fs::path& path, const std::function<char*(size_t)>& room, size_t& length,
                FileError* error, size_t largest) {
    length = 0;
    struct stat st {};
    const int fd = OpenRegularFile(path, O_RDONLY, error, &st);
    if (fd < 0) return false;
    auto fail = [&](int code) {
        ::close(fd);
        Fail(error, path, code);
        return false;
    };
    const size_t opened = static_cast<size_t>(st.st_size);
    if (opened > largest) return fail(EFBIG);
    size_t capacity = opened + 1;
    for (;;) {
        char* buffer = room(capacity);
        if (!buffer) return fail(ENOMEM);
        size_t done = 0;
        while (done < capacity) {
            const ssize_t n = ::pread(fd, buffer + done, capacity - done, static_cast<off_t>(done));
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(errno);
            }
            done += static_cast<size_t>(n);
            // A first read that stops at the size the file had when opened
            // has reached its end: no further read is needed to learn it.
            if (capacity == opened + 1 && done == opened) break;
        }
        if (done < capacity) {
            ::close(fd);
            length = done;
            return true;
        }
        // The file grew while it was read (or its size is not what it holds),
        // and holds more than may be read.
        if (capacity > largest) return fail(EFBIG);
        const size_t more = capacity * 2 + 65536;
        capacity = largest < more - 1 ? largest + 1 : more;
    }
}

bool ReadBytesAsTheyAre(const fs::path& path, std::string& bytes, FileError* error,
                        size_t largest) {
    std::string data;
    size_t length = 0;
    const bool read = ReadAsItIs(
        path,
        [&data](size_t n) {
            data.resize(n);
            return data.data();
        },
        length, error, largest);
    if (!read) return false;
    data.resize(length);
    bytes = std::move(data);
    return true;
}

}  // namespace

int OpenRegularFile(const fs::path& path, int flags, FileError* error, struct stat* state) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // What open says of a socket, or of a device with nothing behind it.
        Fail(error, path, e == ENXIO || e == ENODEV ? kNotARegularFile : e);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        Fail(error, path, e);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, path, S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile);
        return -1;
    }
    // A regular file reads and writes as it would have been opened.
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        const int e = errno;
        ::close(fd);
        Fail(error, path, e);
        return -1;
    }
    if (state) *state = st;
    return fd;
}

bool ReadFileInto(const fs::path& path, const std::function<char*(size_t)>& room, size_t& length,
                  FileError* error, KilledSaves killedSaves, size_t largest) {
    if (killedSaves == KilledSaves::UseFirst) UseSaveLeftovers(path, false);
    return ReadAsItIs(path, room, length, error, largest);
}

bool ReadFileBytes(const fs::path& path, std::string& bytes, FileError* error,
                   KilledSaves killedSaves, size_t largest) {
    if (killedSaves == KilledSaves::UseFirst) UseSaveLeftovers(path, false);
    return ReadBytesAsTheyAre(path, bytes, error, largest);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        else if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

size_t FirstLineLongerThan(std::string_view text, size_t longest) {
    // Every open and save of a log asks this of the whole file, whose lines
    // are short: the text is looked at a window of `longest` + 1 bytes at a
    // time from the start of a line, and every line that ends within the
    // window fits, so one search for the window's last line end passes them
    // all. Lines are counted only for the one that does not fit.
    const char* data = text.data();
    size_t start = 0;  // where a line starts; every line before it fits
    while (text.size() - start > longest) {
        const char* base = data + start;
        const void* last = ::memrchr(base, '\n', longest + 1);
        if (last) {
            start = static_cast<size_t>(static_cast<const char*>(last) - data) + 1;
        } else if (text.size() - start > longest + 1 && base[longest] == '\r' &&
                   base[longest + 1] == '\n') {
            start += longest + 2;  // as long as may be, and its CR LF not counted
        } else {
            return 1 + static_cast<size_t>(std::count(data, base, '\n'));
        }
    }
    return 0;
}

bool ReadTextLines(const fs::path& path, std::vector<std::string>& lines, FileError* error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error, KilledSaves::UseFirst, kLargestTextFile)) return false;
    lines = SplitLines(bytes);
    return true;
}

bool FitsTextFileBounds(const fs::path& path, std::string_view bytes, FileError* error) {
    size_t line = 0;
    if (bytes.size() <= kLargestTextFile) {
        line = FirstLineLongerThan(bytes, kLongestTextLine);
        if (line == 0) return true;
    }
    Fail(error, path, EFBIG);
    if (error) error->line = line;
    return false;
}

void AppendLine(std::string& buffer, std::string_view line) {
    buffer.append(line);
    buffer.append("\r\n");
}

namespace {

// Temporary files of a save are named after the file, the saving user and
// the suite: ".NAME.qlx-uUID-N", N the first of kTemporarySlots that no other
// save of the file by this user holds, so that the next save or open of the
// file finds what a killed one left by name, without a look through its
// folder. A save holds its temporary file locked until it has taken the
// file's name: one nobody holds is a killed save's. Where every slot is held,
// or the file system keeps no locks, the name is ".NAME.qlx-PID-XXXXXX".
constexpr std::string_view kWritingTag = ".qlx-";
constexpr std::string_view kUserTag = "u";
constexpr int kTemporarySlots = 4;
// Symbolic links followed to the file they name before giving up (as the
// system does).
constexpr int kMaxLinkHops = 40;

// The file a save of `path` writes: `path` itself, or the file its chain of
// symbolic links ends at (which need not exist yet). False with an errno
// value for a loop or a link that cannot be read.
bool FinalTarget(const fs::path& path, fs::path& target, int& code) {
    target = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string next(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), next.data(), next.size());
        if (n < 0) {
            code = errno;
            return false;
        }
        next.resize(static_cast<size_t>(n));
        const fs::path link(next);
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    code = ELOOP;
    return false;
}

// Six letters and digits, as mkstemp makes them.
std::string RandomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        struct timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 6364136223846793005ULL ^
                                   static_cast<unsigned long long>(::getpid());
        for (unsigned char& c : random) {
            c = static_cast<unsigned char>(mixed >> 56);
            mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string suffix;
    for (const unsigned char c : random) suffix += kLetters[c % (sizeof kLetters - 1)];
    return suffix;
}

// "." + the name of `target` + `tail`, in a folder that takes names of up to
// `longest` bytes: where the file's name leaves no room for the rest, it is
// shortened (FitFileName), the same way each time, so that the next save or
// open of the file still finds the name by itself, and `tail`, which tells
// whose file it is, stays whole.
std::string TemporaryName(const fs::path& target, std::string_view tail, size_t longest) {
    const size_t room = longest > tail.size() + 1 ? longest - tail.size() - 1 : 0;
    std::string name = ".";
    name += FitFileName(target.filename().string(), room);
    name += tail;
    return name;
}

// The name of this user's temporary file in slot `slot` for `target`.
std::string SlotName(const fs::path& target, int slot, size_t longest) {
    std::string tail(kWritingTag);
    tail += kUserTag;
    tail += std::to_string(::geteuid());
    tail += '-';
    tail += static_cast<char>('0' + slot);
    return TemporaryName(target, tail, longest);
}

// A name of the form ".NAME.qlx-PID-XXXXXX" for `target`.
std::string ProcessTemporaryName(const fs::path& target, size_t longest) {
    std::string tail(kWritingTag);
    tail += std::to_string(::getpid());
    tail += '-';
    tail += RandomSuffix();
    return TemporaryName(target, tail, longest);
}

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing to sync through
    const bool ok = ::fsync(fd) == 0 || (errno != EIO && errno != ENOSPC);
    ::close(fd);
    return ok;
}

}  // namespace

long SaveTemporaryOwner(std::string_view name) {
    const size_t at = name.rfind(kWritingTag);
    if (name.empty() || name[0] != '.' || at == std::string_view::npos || at == 0) return 0;
    return ProcessOfNameEnd(name.substr(at + kWritingTag.size()));
}

long ProcessOfNameEnd(std::string_view end) {
    const size_t dash = end.find('-');
    if (dash == std::string_view::npos || dash == 0 || end.size() - dash - 1 != 6) return 0;
    long pid = 0;
    for (char c : end.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool ProcessIsAlive(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

namespace {

fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The user whose temporary file `name` is in the form ".NAME.qlx-uUID-N",
// or -1 when it has another form.
long SlotTemporaryUser(std::string_view name) {
    const size_t at = name.rfind(kWritingTag);
    if (name.empty() || name[0] != '.' || at == std::string_view::npos || at == 0) return -1;
    std::string_view end = name.substr(at + kWritingTag.size());
    if (end.substr(0, kUserTag.size()) != kUserTag) return -1;
    end.remove_prefix(kUserTag.size());
    const size_t dash = end.find('-');
    if (dash == std::string_view::npos || dash == 0 || end.size() != dash + 2 ||
        end[dash + 1] < '0' || end[dash + 1] >= '0' + kTemporarySlots) {
        return -1;
    }
    long user = -1;
    const auto [stop, code] = std::from_chars(end.data(), end.data() + dash, user);
    return code == std::errc() && stop == end.data() + dash ? user : -1;
}

enum class Held {
    No,       // locked by nobody: its save ended
    Yes,      // by a save that runs (or a clean-up about to remove it)
    Unknown,  // it cannot be opened, or the file system keeps no locks
};

// Whether the file open as `fd` is held by a save, and when it is not, keeps
// it locked for as long as `fd` is open.
Held HeldBySave(int fd) {
    if (fd < 0) return Held::Unknown;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return Held::No;
    return errno == EWOULDBLOCK ? Held::Yes : Held::Unknown;
}

// Whether `path` still names the file open as `fd`.
bool NamesOpenFile(const fs::path& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

}  // namespace

bool RemoveKilledSaveTemporary(const fs::path& temp) {
    const std::string name = temp.filename().string();
    const bool slot = SlotTemporaryUser(name) == static_cast<long>(::geteuid());
    const long pid = slot ? 0 : SaveTemporaryOwner(name);
    if (!slot && (pid == 0 || ProcessIsAlive(pid))) return false;
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
    // Opened for writing where it can be: some file systems lock only files
    // open for writing. Nothing is written. (A save gives its file the old
    // file's mode, which may let its owner only read or only write it.)
    int fd = -1;
    for (const int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
        fd = ::open(temp.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != EACCES) break;
    }
    const Held held = HeldBySave(fd);
    // A slot is taken again by the next save of the file: only its lock says
    // that no save holds it. A name with a process in it is that process's,
    // which is gone; a lock, where there is one, still says more. Locked, the
    // file is removed only while its name is still the file locked (a save
    // may have made a new one there meanwhile).
    bool remove = false;
    if (held == Held::No) {
        remove = NamesOpenFile(temp, fd);
    } else if (held == Held::Unknown) {
        remove = !slot;
    }
    const bool removed = remove && ::unlink(temp.c_str()) == 0;
    if (fd >= 0) ::close(fd);
    return removed;
}

void RemoveKilledSaveTemporariesOf(const fs::path& file) {
    fs::path target;
    int code = 0;
    if (file.empty() || !FinalTarget(file, target, code)) return;
    const fs::path folder = FolderOf(target);
    const size_t longest = LongestNameIn(folder.c_str());
    for (int slot = 0; slot < kTemporarySlots; ++slot) {
        RemoveKilledSaveTemporary(folder / SlotName(target, slot, longest));
    }
}

void RemoveStaleSaveFiles(const fs::path& folder, bool subfolders) {
    RemoveKilledSavesTemporaries();
    // Saves recorded their temporary files; these are the ones left where
    // no record was kept (a power cut, a save without a state folder). Only
    // this user's own files go: a name alone is nobody's word.
    std::error_code ec;
    std::vector<fs::path> stale;
    auto consider = [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        if (SaveTemporaryOwner(name) != 0 || SlotTemporaryUser(name) == static_cast<long>(::geteuid())) {
            stale.push_back(entry.path());
        }
    };
    if (subfolders) {
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            consider(*it);
        }
    } else {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            consider(*it);
        }
    }
    for (const fs::path& path : stale) RemoveKilledSaveTemporary(path);
}

namespace {

enum class InPlace {
    Written,
    Failed,    // `error` says why; the file keeps its old content
    NoRecord,  // nothing written: no record could be kept (`why`)
};

// A file that stays the same file (WriteFileAtomically): its old bytes and
// the new ones go on record in the user's state folder, the file is marked,
// and only then overwritten (savejournal.h). A write that fails puts the old
// bytes back; a save killed on the way is finished by the next open or save
// of the file by the same user, through any of its names. Where no record
// can be kept the file is not touched.
InPlace OverwriteFileInPlace(const fs::path& path, const fs::path& target, std::string_view bytes,
                             FileError* error, RecordTrouble& why) {
    // Whatever the file was when it was looked at, only a regular file is
    // written to, and its open does not wait.
    const int out = OpenRegularFile(target, O_RDWR, error);
    if (out < 0) {
        if (error) error->path = path.string();
        return InPlace::Failed;
    }
    // Waits for this user's other save of the file, and finishes first what
    // a killed one left.
    InPlaceSaveRecord record(out, target);
    std::string previous;
    if (!ReadWholeFile(out, previous)) {
        const int e = errno ? errno : EIO;
        ::close(out);
        Fail(error, path, e);
        return InPlace::Failed;
    }
    // The same bytes again: nothing is written that a kill could cut, and
    // nothing needs a record or a mark; the file is flushed and its times
    // move as a save moves them.
    if (previous == bytes) {
        const bool flushed = OverwriteInPlace(out, bytes, previous);
        const int e = errno;
        ::close(out);
        if (flushed) return InPlace::Written;
        Fail(error, path, e);
        return InPlace::Failed;
    }
    if (!record.Write(previous, bytes)) {
        why = record.Trouble();
        ::close(out);
        return InPlace::NoRecord;
    }
    MarkSaving(out);
    record.Marked();
    if (!OverwriteInPlace(out, bytes, previous)) {
        const int e = errno;
        if (OverwriteInPlace(out, previous)) {
            UnmarkSaving(out);
        } else {
            record.Keep();
        }
        ::close(out);
        Fail(error, path, e);
        return InPlace::Failed;
    }
    UnmarkSaving(out);
    ::close(out);
    return InPlace::Written;
}

// What a save checks before it writes anything: `path` names a file (an empty
// path is a file whose folder is unknown, whose temporary file would land in
// the current folder), `target` is the file its links end at, and that file,
// when it is there (`exists`, `old` its state), is a file this process may
// write. False with `error` filled.
bool CheckSaveTarget(const fs::path& path, fs::path& target, struct stat& old, bool& exists,
                     FileError* error) {
    if (path.empty()) {
        Fail(error, path, ENOENT);
        return false;
    }
    int code = 0;
    if (!FinalTarget(path, target, code)) {
        Fail(error, path, code);
        return false;
    }
    exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        Fail(error, path, S_ISDIR(old.st_mode) ? EISDIR : kNotARegularFile);
        return false;
    }
    // A file that this process may not write keeps its content, although its
    // folder would let the new file take its name: read-only means keep it.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(error, path, errno);
        return false;
    }
    return true;
}

// Gives the new file open as `fd` the owner and group of the file `old`
// where it has another (made by another user, or in a folder whose new files
// take the folder's group): false where this process may not (another
// user's, a group this user is not in).
bool GiveOwnerAndGroup(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    const bool owner = made.st_uid != old.st_uid;
    const bool group = made.st_gid != old.st_gid;
    if (!owner && !group) return true;
    return ::fchown(fd, owner ? old.st_uid : static_cast<uid_t>(-1),
                    group ? old.st_gid : static_cast<gid_t>(-1)) == 0;
}

// What `get(buffer, size)` gives (listxattr, getxattr: asked with no room,
// the size it needs), asked again while it grows. False with errno set where
// it fails.
bool TakeSized(const std::function<ssize_t(char*, size_t)>& get, std::string& out) {
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return false;
        out.resize(static_cast<size_t>(size));
        if (size == 0) return true;
        const ssize_t n = get(out.data(), out.size());
        if (n >= 0) {
            out.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    errno = ERANGE;
    return false;
}

// Gives the new file open as `fd` the extended attributes of the file at
// `old`, its access list among them, and returns the names of those it could
// not be given: one that only a privileged process may set (security.*), or
// that this process may not read. One the new file already holds as it is
// (a label the system gives every new file there) is not set again. The
// saving mark is no part of the file: it is not given. `accessList` receives
// the old file's access list (empty where it has none).
std::vector<std::string> GiveAttributes(const fs::path& old, int fd, std::string& accessList) {
    accessList.clear();
    std::string names;
    // A file system that keeps no attributes has none to give.
    if (!TakeSized([&](char* room, size_t size) { return ::listxattr(old.c_str(), room, size); },
                   names)) {
        return {};
    }
    std::vector<std::string> lost;
    for (size_t at = 0; at < names.size();) {
        size_t end = names.find('\0', at);
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(at, end - at);
        at = end + 1;
        if (name.empty() || name == kSavingMark) continue;
        std::string value;
        if (!TakeSized(
                [&](char* room, size_t size) {
                    return ::getxattr(old.c_str(), name.c_str(), room, size);
                },
                value)) {
            if (errno != ENODATA) lost.push_back(name);  // ENODATA: taken off meanwhile
            continue;
        }
        if (name == kAccessListAttribute) accessList = value;
        std::string there;
        if (TakeSized(
                [&](char* room, size_t size) { return ::fgetxattr(fd, name.c_str(), room, size); },
                there) &&
            there == value) {
            continue;
        }
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) lost.push_back(name);
    }
    return lost;
}

}  // namespace

unsigned ModeWithoutAccessList(unsigned mode, std::string_view accessList) {
    // The list as the system keeps it: a version (2), then entries of a tag,
    // the rights (rwx as in a mode) and an id, little-endian.
    constexpr uint32_t kVersion = 2;
    constexpr uint16_t kGroupObject = 0x04;
    constexpr uint16_t kMask = 0x10;
    constexpr size_t kHeader = 4;
    constexpr size_t kEntry = 8;
    auto number = [&accessList](size_t at, size_t bytes) {
        uint32_t value = 0;
        for (size_t i = bytes; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(accessList[at + i]);
        return value;
    };
    unsigned group = 0;
    unsigned mask = 07;
    if (accessList.size() >= kHeader && (accessList.size() - kHeader) % kEntry == 0 &&
        number(0, 4) == kVersion) {
        for (size_t at = kHeader; at < accessList.size(); at += kEntry) {
            const uint32_t tag = number(at, 2);
            const unsigned rights = number(at + 2, 2) & 07;
            if (tag == kGroupObject) group = rights;
            if (tag == kMask) mask = rights;
        }
    }
    return (mode & ~070u) | (group & mask) << 3;
}

bool CanWriteFile(const fs::path& path, FileError* error) {
    fs::path target;
    struct stat old {};
    bool exists = false;
    if (!CheckSaveTarget(path, target, old, exists, error)) return false;
    // The temporary file is made in the folder where it can be.
    const fs::path folder = FolderOf(target);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) {
        FailInFolder(error, path, folder, errno);
        return false;
    }
    if (!S_ISDIR(dir.st_mode)) {
        FailInFolder(error, path, folder, ENOTDIR);
        return false;
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int e = errno;
        // A file this process may write, in a folder that takes no new
        // file, is overwritten in place, once the save is on record.
        if (exists && (e == EACCES || e == EPERM)) {
            const RecordTrouble trouble = StateFolderTrouble();
            if (trouble.kind == RecordTrouble::None) return true;
            Fail(error, path, kNoSaveRecord);
            if (error) {
                error->folder = folder.string();
                error->record = trouble;
            }
            return false;
        }
        FailInFolder(error, path, folder, e);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, FileError* error,
                         ReplacedInstead* replaced) {
    if (replaced) *replaced = ReplacedInstead{};
    fs::path target;
    struct stat old {};
    bool exists = false;
    if (!CheckSaveTarget(path, target, old, exists, error)) return false;
    const fs::path folder = FolderOf(target);

    // The temporary files that this user's killed saves left go first:
    // those recorded, wherever they lie, and this file's own by their names.
    // This one's is recorded until the save ends.
    RemoveKilledSavesTemporaries();
    RemoveKilledSaveTemporariesOf(target);
    TemporaryFileRecord record;
    fs::path temp;
    int fd = -1;
    const size_t longest = LongestNameIn(folder.c_str());
    // The errno value of the folder's refusal, 0 once the file is made.
    auto makeTemporary = [&]() -> int {
        int made = EEXIST;
        bool locks = true;
        for (int slot = 0; slot < kTemporarySlots && locks && fd < 0 && made == EEXIST; ++slot) {
            temp = folder / SlotName(target, slot, longest);
            record.Name(temp);
            fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) {
                made = errno;
                continue;
            }
            const Held held = HeldBySave(fd);
            if (held == Held::No && NamesOpenFile(temp, fd)) return 0;
            // A clean-up took it for a killed save's and removes it; or
            // nothing can hold it here, and a name that says whose it is
            // must do.
            if (held == Held::Unknown) {
                ::unlink(temp.c_str());
                locks = false;
            }
            ::close(fd);
            fd = -1;
        }
        for (int tries = 0; tries < 100 && fd < 0 && made == EEXIST; ++tries) {
            temp = folder / ProcessTemporaryName(target, longest);
            record.Name(temp);
            fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
            made = fd < 0 ? errno : 0;
        }
        if (fd < 0) return made;
        if (locks) HeldBySave(fd);
        return 0;
    };
    // A folder that takes no new file (one only its owner may write) still
    // lets a file in it that this process may write be written: it is
    // overwritten in place on record, as a file with other names is, and
    // keeps its owner, group, mode and attributes as it must.
    const int refused = makeTemporary();
    if (refused != 0 && !(exists && (refused == EACCES || refused == EPERM))) {
        FailInFolder(error, path, folder, refused);
        return false;
    }
    // The name goes while the file is still held, so that no clean-up can
    // meanwhile take a new save's file of the same name for this one.
    auto abandon = [&](int savedErrno, int openFd) {
        ::unlink(temp.c_str());
        if (openFd >= 0) ::close(openFd);
        Fail(error, path, savedErrno);
        return false;
    };

    mode_t mode = 0;
    // A file that other names share, or whose owner, group or attributes
    // this process cannot give a new file, is updated in place so that it
    // stays the same file; so is one that no new file can replace.
    bool inPlace = exists && (refused != 0 || old.st_nlink > 1);
    std::string accessList;
    if (exists) {
        mode = old.st_mode & 07777;
        if (!inPlace && !GiveOwnerAndGroup(fd, old)) inPlace = true;
        // After the owner: only the owner (or a privileged process) may give
        // a file its access list.
        if (!inPlace && !GiveAttributes(target, fd, accessList).empty()) inPlace = true;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    RecordTrouble noRecord;
    std::vector<std::string> lostAttributes;
    if (inPlace) {
        // Nothing beside the file while it is overwritten.
        if (fd >= 0) {
            ::unlink(temp.c_str());
            ::close(fd);
            fd = -1;
        }
        const InPlace done = OverwriteFileInPlace(path, target, bytes, error, noRecord);
        if (done != InPlace::NoRecord) return done == InPlace::Written;
        if (refused != 0) {
            // Neither a new file in its folder nor an overwrite without a
            // record: the file keeps its content, and both are named.
            Fail(error, path, kNoSaveRecord);
            if (error) {
                error->folder = folder.string();
                error->record = noRecord;
            }
            return false;
        }
        // Without a record an overwrite killed half way would leave a file
        // nobody can finish: the file is replaced as any other, keeping what
        // of its owner, group, attributes and mode the new file can have: its
        // owner and group where this process may give them; else its group
        // where this user is in it; else the new file is this user's, in this
        // user's group (or the folder's, where new files take that).
        if (const int made = makeTemporary(); made != 0) {
            FailInFolder(error, path, folder, made);
            return false;
        }
        if (!GiveOwnerAndGroup(fd, old)) {
            [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        lostAttributes = GiveAttributes(target, fd, accessList);
        struct stat now {};
        if (::fstat(fd, &now) == 0) {
            // No other user's set-id bit on a file of this user's, and no
            // other group's on a file of another group.
            if (now.st_uid != old.st_uid) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
            if (now.st_gid != old.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
        }
        // Without its list the group bits would give the file's group what
        // the list's mask let the users and groups it named do.
        if (std::find(lostAttributes.begin(), lostAttributes.end(), kAccessListAttribute) !=
            lostAttributes.end()) {
            mode = static_cast<mode_t>(ModeWithoutAccessList(mode, accessList));
        }
    }
    // After the owner: changing the owner clears the set-id bits.
    if (::fchmod(fd, mode) != 0) return abandon(errno, fd);
    if (!WriteAllBytes(fd, bytes) || ::fsync(fd) != 0) return abandon(errno, fd);
    struct stat written {};
    const bool writtenKnown = ::fstat(fd, &written) == 0;
    // Held until it has taken the file's name.
    const int hold = ::dup(fd);
    if (::close(fd) != 0) return abandon(errno, hold);

    ReplacedFileRecords replacedRecords(target);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        abandon(e, hold);
        if (inPlace && (e == EPERM || e == EACCES)) {
            // Only the file's owner may replace it here (a folder with the
            // sticky bit), and it may not be overwritten.
            Fail(error, path, kNoSaveRecord);
            if (error) error->record = noRecord;
        } else {
            FailInFolder(error, path, folder, e);
        }
        return false;
    }
    if (hold >= 0) ::close(hold);
    replacedRecords.Replaced();
    if (inPlace && replaced) {
        replaced->replaced = true;
        replaced->otherNames = old.st_nlink > 1 ? static_cast<unsigned long>(old.st_nlink - 1) : 0;
        if (writtenKnown && written.st_uid != old.st_uid) {
            replaced->formerOwner = static_cast<long>(old.st_uid);
            replaced->owner = static_cast<long>(written.st_uid);
        }
        if (writtenKnown && written.st_gid != old.st_gid) {
            replaced->formerGroup = static_cast<long>(old.st_gid);
            replaced->group = static_cast<long>(written.st_gid);
        }
        replaced->lostAttributes = lostAttributes;
        replaced->why = noRecord;
    }
    // The rename itself reaches the disk only with the folder.
    if (!SyncFolder(folder)) {
        Fail(error, path, EIO);
        return false;
    }
    return true;
}

FileStamp StampOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileStamp{};
    return FileStamp{true, static_cast<unsigned long long>(st.st_dev),
                     static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

fs::path ResolveNoCase(const fs::path& folder, std::string_view name) {
    fs::path current = folder;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        fs::path exact = current / std::string(part);
        std::error_code ec;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        fs::path found = exact;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (EqualsAsciiNoCase(entry, part)) {
                found = it->path();
                break;
            }
        }
        current = found;
    }
    return current;
}
