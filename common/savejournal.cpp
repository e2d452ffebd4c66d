#include "common/savejournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/filenamefit.h"
#include "common/sha256.h"
#include "common/stalefiles.h"

namespace fs = std::filesystem;

namespace {

constexpr char kKeptFolder[] = "kept";
constexpr char kTemporariesFolder[] = "temps";

// Takes the file's mark off when it names this user.
void UnmarkIfOwn(int fd);

// The identity of `path` (relative to `dirfd`, statx flags `flags`) and its
// mode.
bool IdentityOf(int dirfd, const char* path, int flags, FileIdentity& identity, unsigned& mode) {
    struct statx x {};
    if (::statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &x) != 0) return false;
    identity.device = makedev(x.stx_dev_major, x.stx_dev_minor);
    identity.inode = x.stx_ino;
    identity.born = (x.stx_mask & STATX_BTIME) != 0
                        ? static_cast<long long>(x.stx_btime.tv_sec) * 1000000000LL + x.stx_btime.tv_nsec
                        : 0;
    mode = x.stx_mode;
    return true;
}

bool IdentityOfOpenFile(int fd, FileIdentity& identity, unsigned& mode) {
    return IdentityOf(fd, "", AT_EMPTY_PATH, identity, mode);
}

// The open file's modification and change times, in nanoseconds. Anyone
// who may write a file may set its modification time back (a copy restored
// with its times); nobody can set its change time, which every write, every
// change of its marks, owner or mode, and every name given or taken moves.
bool TimesOf(int fd, long long& modified, long long& changed) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return true;
}

// The name of the folder of one file's records in the state folder.
std::string KeyOf(const FileIdentity& identity) {
    return std::to_string(identity.device) + "-" + std::to_string(identity.inode);
}

// Makes every missing folder of `folder`, each with mode 0700.
bool MakeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// One entry of the user or group database through `lookup` (a getpwuid_r,
// getgrgid_r, ... with its room), the room grown while the entry does not
// fit; false when there is none or it cannot be read.
template <typename Lookup>
bool LookUp(std::vector<char>& room, Lookup lookup) {
    if (room.size() < 16384) room.resize(16384);
    for (;;) {
        const int result = lookup(room.data(), room.size());
        if (result != ERANGE) return result == 0;
        if (room.size() >= (size_t{1} << 24)) return false;
        room.resize(room.size() * 2);
    }
}

bool UserById(uid_t uid, passwd& entry, std::vector<char>& room) {
    passwd* found = nullptr;
    auto lookup = [&](char* at, size_t size) {
        return ::getpwuid_r(uid, &entry, at, size, &found);
    };
    return LookUp(room, lookup) && found;
}

bool UserByName(const char* name, passwd& entry, std::vector<char>& room) {
    passwd* found = nullptr;
    auto lookup = [&](char* at, size_t size) {
        return ::getpwnam_r(name, &entry, at, size, &found);
    };
    return LookUp(room, lookup) && found;
}

bool GroupById(gid_t gid, group& entry, std::vector<char>& room) {
    group* found = nullptr;
    auto lookup = [&](char* at, size_t size) {
        return ::getgrgid_r(gid, &entry, at, size, &found);
    };
    return LookUp(room, lookup) && found;
}

// The next account of the user database (after setpwent).
bool NextUser(passwd& entry, std::vector<char>& room) {
    passwd* found = nullptr;
    auto lookup = [&](char* at, size_t size) { return ::getpwent_r(&entry, at, size, &found); };
    return LookUp(room, lookup) && found;
}

// Whether `gid` is this user's own private group, so that a folder it may
// write is as private as one only this user may: a group that the user and
// group databases know, that is this user's (its primary group, or one that
// names this user as a member), that names no other member, and that is no
// other account's primary group. Another name of this very user id counts as
// this user. A group the databases do not know is not known to be private.
bool IsOwnPrivateGroup(gid_t gid) {
    const uid_t me = ::geteuid();
    passwd own{};
    std::vector<char> ownRoom;
    group entry{};
    std::vector<char> groupRoom;
    if (!UserById(me, own, ownRoom) || !GroupById(gid, entry, groupRoom)) return false;
    bool ownGroup = own.pw_gid == gid;
    for (char** member = entry.gr_mem; member && *member; ++member) {
        passwd named{};
        std::vector<char> namedRoom;
        const bool thisUser = (own.pw_name && std::strcmp(own.pw_name, *member) == 0) ||
                              (UserByName(*member, named, namedRoom) && named.pw_uid == me);
        if (!thisUser) return false;
        ownGroup = true;
    }
    if (!ownGroup) return false;
    // No other account has it as its primary group. (Where the databases do
    // not list every account, those they list are what can be known.)
    bool alone = true;
    ::setpwent();
    passwd account{};
    std::vector<char> accountRoom;
    while (alone && NextUser(account, accountRoom)) {
        alone = account.pw_gid != gid || account.pw_uid == me;
    }
    ::endpwent();
    return alone;
}

// Whether the group bits of the open folder's mode speak for its group
// alone: with an access list (POSIX or NFSv4) they bound what the list gives
// other users and groups too.
bool HasAccessList(int fd) {
    for (const char* name : {"system.posix_acl_access", "system.nfs4_acl"}) {
        if (::fgetxattr(fd, name, nullptr, 0) >= 0 || errno == ERANGE) return true;
    }
    return false;
}

// Whether only this user may act through the open folder's group `gid`.
bool GroupIsThisUsersAlone(int fd, gid_t gid) {
    return !HasAccessList(fd) && IsOwnPrivateGroup(gid);
}

// What keeps the open folder from being the record folder, or one in it: it
// must be this user's, and nobody else may enter, read or write it.
RecordTrouble::Kind PrivateFolderTrouble(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return RecordTrouble::Failed;
    if (!S_ISDIR(st.st_mode)) return RecordTrouble::NotAFolder;
    if (st.st_uid != ::geteuid()) return RecordTrouble::NotOwn;
    // What others may do through the folder: the other users' bits, and the
    // group's unless the group is this user's alone (its bits are then this
    // user's own, and say nothing of anyone else).
    mode_t theirs = st.st_mode & 007;
    const mode_t group = (st.st_mode & 070) >> 3;
    if ((theirs & 002) == 0 && (group & ~theirs) != 0 && !GroupIsThisUsersAlone(fd, st.st_gid)) {
        theirs |= group;
    }
    if (theirs == 0) return RecordTrouble::None;
    return (theirs & 002) != 0 ? RecordTrouble::OthersMayWrite : RecordTrouble::OthersMayEnter;
}

// What keeps the open folder from being one on the way to the state folder:
// it must be this user's or root's, and nobody else may write it (so nobody
// else may move what is in it; a folder that others may write is not one,
// sticky or not, as they could have made the next folder there first).
RecordTrouble::Kind SafeFolderTrouble(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return RecordTrouble::Failed;
    if (!S_ISDIR(st.st_mode)) return RecordTrouble::NotAFolder;
    if (st.st_uid != ::geteuid() && st.st_uid != 0) return RecordTrouble::NotOwn;
    if ((st.st_mode & 002) != 0 ||
        ((st.st_mode & 020) != 0 && !GroupIsThisUsersAlone(fd, st.st_gid))) {
        return RecordTrouble::OthersMayWrite;
    }
    return RecordTrouble::None;
}

void Note(RecordTrouble* trouble, RecordTrouble::Kind kind, const fs::path& folder, int code = 0) {
    if (trouble) *trouble = RecordTrouble{kind, folder, code};
}

// The folder `name` in the open folder `parent` (not a link; `shown` is its
// path), made first when `make`, when `check` finds nothing against it;
// else -1, and `trouble` (when given) says why (None: it is not there).
int OpenFolderIn(int parent, const fs::path& shown, bool make, RecordTrouble::Kind (*check)(int),
                 RecordTrouble* trouble = nullptr) {
    const std::string name = shown.filename().string();
    if (make && ::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
        Note(trouble, RecordTrouble::Failed, shown, errno);
        return -1;
    }
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int failed = errno;
        struct stat st {};
        if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            Note(trouble, errno == ENOENT ? RecordTrouble::None : RecordTrouble::Failed, shown,
                 errno);
        } else if (S_ISLNK(st.st_mode)) {
            Note(trouble, RecordTrouble::Link, shown);
        } else {
            Note(trouble, S_ISDIR(st.st_mode) ? RecordTrouble::Failed : RecordTrouble::NotAFolder,
                 shown, failed);
        }
        return -1;
    }
    const RecordTrouble::Kind kind = check(fd);
    if (kind != RecordTrouble::None) {
        Note(trouble, kind, shown, kind == RecordTrouble::Failed ? errno : 0);
        ::close(fd);
        return -1;
    }
    return fd;
}

// The base of the state folder: $XDG_STATE_HOME, else ~/.local/state; empty
// when neither names an absolute folder.
fs::path StateBase() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return fs::path(home) / ".local" / "state";
}

// Symbolic links followed from the state base before giving up, as the
// system does.
constexpr int kBaseLinkHops = 40;

// The folder the state base names, open, made first with its missing
// folders when `make`. A symbolic link there is where the user keeps the
// state, and is followed while it is this user's or root's: nobody else
// could point it elsewhere, as nobody else could move a folder of this
// user's out of a folder only its owner may (sticky) or nobody else may
// write. -1 with `trouble` filled when it may not be trusted or cannot be
// opened (None: it is not there).
int OpenStateBase(bool make, RecordTrouble& trouble) {
    fs::path at = StateBase();
    if (at.empty()) {
        trouble = RecordTrouble{RecordTrouble::NoStateFolder};
        return -1;
    }
    for (int hop = 0; hop <= kBaseLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT && make) {
                if (!MakeFolders(at)) break;
                continue;
            }
            Note(&trouble, errno == ENOENT ? RecordTrouble::None : RecordTrouble::Failed, at,
                 errno);
            return -1;
        }
        if (S_ISLNK(st.st_mode)) {
            if (st.st_uid != ::geteuid() && st.st_uid != 0) {
                Note(&trouble, RecordTrouble::NotOwn, at);
                return -1;
            }
            std::string next(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
            const ssize_t n = ::readlink(at.c_str(), next.data(), next.size());
            if (n < 0) break;
            next.resize(static_cast<size_t>(n));
            const fs::path link(next);
            at = link.is_absolute() ? link : at.parent_path() / link;
            continue;
        }
        const int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // Not a folder, or something else took its place since it was looked at.
            Note(&trouble,
                 errno == ENOTDIR ? RecordTrouble::NotAFolder
                 : errno == ELOOP ? RecordTrouble::Link
                                  : RecordTrouble::Failed,
                 at, errno);
            return -1;
        }
        const RecordTrouble::Kind kind = SafeFolderTrouble(fd);
        if (kind != RecordTrouble::None) {
            Note(&trouble, kind, at, kind == RecordTrouble::Failed ? errno : 0);
            ::close(fd);
            return -1;
        }
        return fd;
    }
    Note(&trouble, RecordTrouble::Failed, at, errno ? errno : ELOOP);
    return -1;
}

// The state folder, open, made first when `make`; -1 when there is none or
// a folder on the way from its base down may not be trusted (then nothing in
// it is used, nothing is made below the folder that may not be, and
// `trouble`, when given, says why).
int OpenStateFolder(bool make, RecordTrouble* trouble = nullptr) {
    RecordTrouble why;
    const int base = OpenStateBase(make, why);
    int saves = -1;
    if (base >= 0) {
        const int suite =
            OpenFolderIn(base, SaveStateFolder().parent_path(), make, SafeFolderTrouble, &why);
        ::close(base);
        if (suite >= 0) {
            saves = OpenFolderIn(suite, SaveStateFolder(), make, PrivateFolderTrouble, &why);
            ::close(suite);
        }
    }
    if (trouble) *trouble = saves >= 0 ? RecordTrouble{} : why;
    return saves;
}

// A folder in the state folder, made first when `make`; -1 when it is not
// there or not a private folder of this user's.
int OpenSubfolder(int state, const char* name, bool make) {
    return OpenFolderIn(state, name, make, PrivateFolderTrouble);
}

// The folder of the records of the file `key` names, locked by this process
// for as long as it is open: `wait` waits for another process's save of the
// file to end; without it, a folder that a running save holds gives -1 and
// sets `busy`. -1 also when there is none and `make` is false.
int LockRecordFolder(int state, const std::string& key, bool make, bool wait, bool* busy = nullptr) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = OpenSubfolder(state, key.c_str(), make);
        if (fd < 0) return -1;
        int locked;
        do {
            locked = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            if (errno == EWOULDBLOCK && busy) *busy = true;
            ::close(fd);
            return -1;
        }
        // The save that held it may have removed the folder meanwhile.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::fstatat(state, key.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    const int copy = ::dup(folder);
    if (copy < 0) return names;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// ----------------------------------------------------------------- records

// The record of one in-place save: a head of numbered lines, the name the
// save wrote through, the bytes before and after, then the SHA-256 of all
// that as "sum HEX\n". A record whose sum does not match was cut short (or
// garbled) before its save touched the file.
struct SaveRecord {
    long long user = -1;
    long long process = 0;
    long long time = 0;  // seconds since the epoch, when the save began
    FileIdentity file;
    // The file's modification time (nanoseconds) when the record was made,
    // unknown in a record of the first form.
    bool modifiedKnown = true;
    long long modified = 0;
    // The file's change time (nanoseconds) when the record was made, unknown
    // in the records of the first and second forms, and the one the mark
    // gave it, which the record's name holds once the file is marked
    // (unknown until then).
    bool changedKnown = true;
    long long changed = 0;
    bool markedKnown = false;
    long long marked = 0;
    std::string path;
    std::string before;
    std::string after;
};

// The first form lacks the modification time, the second the change time;
// records of them may be on disk from a save killed before an update, and
// are read still.
constexpr std::string_view kRecordHead1 = "QuarnLX interrupted save 1\n";
constexpr std::string_view kRecordHead2 = "QuarnLX interrupted save 2\n";
constexpr std::string_view kRecordHead = "QuarnLX interrupted save 3\n";
static_assert(kRecordHead1.size() == kRecordHead.size() &&
              kRecordHead2.size() == kRecordHead.size());
// What a record's name ends in once its file is marked, before the change
// time the mark gave the file.
constexpr std::string_view kMarkedTag = ".marked-";
constexpr std::string_view kSumField = "sum ";
constexpr size_t kSumLength = 64;

// The bytes of the record of `record`'s head, with the name and contents
// given apart (a save's are large, and copied once, here).
std::string RecordBytes(const SaveRecord& record, std::string_view path, std::string_view before,
                        std::string_view after) {
    std::string out(kRecordHead);
    auto field = [&out](const char* name, const std::string& value) {
        out += name;
        out += ' ';
        out += value;
        out += '\n';
    };
    field("user", std::to_string(record.user));
    field("process", std::to_string(record.process));
    field("time", std::to_string(record.time));
    field("device", std::to_string(record.file.device));
    field("inode", std::to_string(record.file.inode));
    field("born", std::to_string(record.file.born));
    field("modified", std::to_string(record.modified));
    field("changed", std::to_string(record.changed));
    field("path", std::to_string(path.size()));
    field("before", std::to_string(before.size()));
    field("after", std::to_string(after.size()));
    out += '\n';
    out.reserve(out.size() + path.size() + before.size() + after.size() + kSumField.size() + kSumLength + 1);
    out += path;
    out += before;
    out += after;
    const std::string sum = Sha256Hex(out);
    // Without a sum the record could never be told from one cut short.
    if (sum.empty()) return {};
    out += kSumField;
    out += sum;
    out += '\n';
    return out;
}

template <typename Number>
bool ReadField(std::string_view bytes, size_t& at, std::string_view name, Number& value) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(at, end - at);
    if (line.size() <= name.size() + 1 || line.substr(0, name.size()) != name || line[name.size()] != ' ') {
        return false;
    }
    const char* first = line.data() + name.size() + 1;
    const char* last = line.data() + line.size();
    const auto [stop, code] = std::from_chars(first, last, value);
    if (code != std::errc() || stop != last) return false;
    at = end + 1;
    return true;
}

enum class Parsed {
    Whole,
    CutShort,  // or garbled
    Unknown,   // its sum could not be computed now: neither used nor removed
};

Parsed ParseRecord(std::string_view bytes, SaveRecord& record) {
    const std::string_view head = bytes.substr(0, kRecordHead.size());
    const bool first = head == kRecordHead1;
    const bool second = head == kRecordHead2;
    if (!first && !second && head != kRecordHead) return Parsed::CutShort;
    size_t at = kRecordHead.size();
    unsigned long long lengths[3] = {};
    if (!ReadField(bytes, at, "user", record.user) ||
        !ReadField(bytes, at, "process", record.process) ||
        !ReadField(bytes, at, "time", record.time) ||
        !ReadField(bytes, at, "device", record.file.device) ||
        !ReadField(bytes, at, "inode", record.file.inode) ||
        !ReadField(bytes, at, "born", record.file.born) ||
        (!first && !ReadField(bytes, at, "modified", record.modified)) ||
        (!first && !second && !ReadField(bytes, at, "changed", record.changed)) ||
        !ReadField(bytes, at, "path", lengths[0]) || !ReadField(bytes, at, "before", lengths[1]) ||
        !ReadField(bytes, at, "after", lengths[2])) {
        return Parsed::CutShort;
    }
    if (at >= bytes.size() || bytes[at] != '\n') return Parsed::CutShort;
    ++at;
    record.modifiedKnown = !first;
    record.changedKnown = !first && !second;
    size_t end = at;
    for (const unsigned long long length : lengths) {
        if (length > bytes.size() - end) return Parsed::CutShort;
        end += static_cast<size_t>(length);
    }
    if (bytes.size() - end != kSumField.size() + kSumLength + 1 || bytes.substr(end, kSumField.size()) != kSumField ||
        bytes.back() != '\n') {
        return Parsed::CutShort;
    }
    const std::string sum = Sha256Hex(bytes.substr(0, end));
    if (sum.empty()) return Parsed::Unknown;
    if (bytes.substr(end + kSumField.size(), kSumLength) != sum) return Parsed::CutShort;
    record.path = bytes.substr(at, static_cast<size_t>(lengths[0]));
    record.before = bytes.substr(at + static_cast<size_t>(lengths[0]), static_cast<size_t>(lengths[1]));
    record.after = bytes.substr(at + static_cast<size_t>(lengths[0] + lengths[1]), static_cast<size_t>(lengths[2]));
    return Parsed::Whole;
}

// Keeps the new bytes of `record` as a file of their own in the state
// folder's "kept" folder, named after the time and process of the save and
// the file's name, so that the user can open them. The path, or empty when
// they could not be written.
fs::path KeepAside(int state, const SaveRecord& record) {
    const int kept = OpenSubfolder(state, kKeptFolder, true);
    if (kept < 0) return {};
    char stamp[32] = "";
    const time_t when = static_cast<time_t>(record.time);
    struct tm local {};
    if (::localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = fs::path(record.path).filename().string();
    if (base.empty()) base = "file";
    const size_t longest = LongestNameInOpenFolder(kept);
    fs::path result;
    for (int n = 1; n < 100 && result.empty(); ++n) {
        const std::string start = std::string(stamp) + "-" + std::to_string(record.process) +
                                  (n > 1 ? "-" + std::to_string(n) : std::string()) + "-";
        // A file's name may take all its folder allows: it is shortened to fit.
        const std::string name =
            start + FitFileName(base, longest > start.size() ? longest - start.size() : 0);
        const int fd = ::openat(kept, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno != EEXIST) break;
            // The same record kept before (its file could not be written then either).
            const int there = ::openat(kept, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            std::string bytes;
            if (there >= 0 && ReadWholeFile(there, bytes) && bytes == record.after) result = SaveStateFolder() / kKeptFolder / name;
            if (there >= 0) ::close(there);
            continue;
        }
        const bool written = WriteAllBytes(fd, record.after) && ::fsync(fd) == 0;
        if (::close(fd) == 0 && written) {
            ::fsync(kept);
            result = SaveStateFolder() / kKeptFolder / name;
        } else {
            ::unlinkat(kept, name.c_str(), 0);
            break;
        }
    }
    ::close(kept);
    return result;
}

enum class RecordsUse {
    Read,      // a read that tells no one: a record is only ever finished
    Open,      // an open that tells the user what was found
    Save,      // an in-place save of the file is about to write it
    Replaced,  // a save has replaced the file: no record of it can be finished
};

struct FoundRecord {
    std::string name;
    SaveRecord record;
};

// What the records in the locked record folder `folder` of the file open as
// `file` (identity `identity`, -1 when Replaced) come to, as `use` allows.
KilledSaveFound UseRecords(int state, int folder, int file, bool writable, const FileIdentity& identity,
                           RecordsUse use) {
    std::vector<FoundRecord> found;
    for (const std::string& name : NamesIn(folder)) {
        const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        std::string bytes;
        const bool own = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
        const bool read = own && ReadWholeFile(fd, bytes);
        ::close(fd);
        if (!read) continue;
        FoundRecord entry{name, {}};
        const Parsed parsed = ParseRecord(bytes, entry.record);
        if (parsed == Parsed::CutShort) {
            // Cut short while it was written: its save never touched the file.
            ::unlinkat(folder, name.c_str(), 0);
            continue;
        }
        if (parsed != Parsed::Whole) continue;
        if (entry.record.user != static_cast<long long>(::geteuid())) continue;
        const size_t tag = name.rfind(kMarkedTag);
        if (tag != std::string::npos) {
            const char* first = name.data() + tag + kMarkedTag.size();
            const char* last = name.data() + name.size();
            const auto [stop, code] = std::from_chars(first, last, entry.record.marked);
            entry.record.markedKnown = code == std::errc() && stop == last;
        }
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(), [](const FoundRecord& a, const FoundRecord& b) {
        return a.record.time != b.record.time ? a.record.time < b.record.time : a.name < b.name;
    });

    KilledSaveFound result;
    // A question (Kept) outweighs a notice (Changed), which outweighs Restored.
    auto note = [&result](SaveLeftover what, const fs::path& kept) {
        auto weight = [](SaveLeftover w) {
            return w == SaveLeftover::Kept ? 3 : w == SaveLeftover::Changed ? 2 : w == SaveLeftover::Restored ? 1 : 0;
        };
        if (weight(what) > weight(result.what)) result = KilledSaveFound{what, kept};
    };
    auto remove = [folder](const FoundRecord& entry) { ::unlinkat(folder, entry.name.c_str(), 0); };
    std::string now;
    bool nowRead = false;
    // Whether the file was written since `record` was made, when it holds
    // the bytes it held then. Its modification time tells a write that left
    // it as it was; its change time also a copy of the old file put back
    // with the old modification time: it is what the record found, or what
    // the save's mark made it, only while nothing else touched the file. (A
    // record of the first form can tell neither, and counts as not written;
    // one of the second form tells by the modification time alone.)
    auto writtenSince = [file](const SaveRecord& record) {
        long long modified = 0;
        long long changed = 0;
        if (!record.modifiedKnown) return false;
        if (!TimesOf(file, modified, changed)) return true;
        if (modified != record.modified) return true;
        return record.changedKnown && changed != record.changed &&
               !(record.markedKnown && changed == record.marked);
    };
    for (const FoundRecord& entry : found) {
        const SaveRecord& record = entry.record;
        if (use == RecordsUse::Replaced || !(record.file == identity)) {
            // The file the record was made for is gone (replaced, or its inode
            // now serves another file): its save's bytes stay, kept aside.
            if (use != RecordsUse::Read && !KeepAside(state, record).empty()) remove(entry);
            continue;
        }
        if (!nowRead && !ReadWholeFile(file, now)) break;
        nowRead = true;
        if (now == record.after) {
            remove(entry);
            UnmarkSaving(file);
            continue;
        }
        // The old bytes written back since (a copy restored, another save
        // through another name) are a later write, kept as one: only an
        // overwrite that had not begun leaves them untouched.
        if (LeftByInterruptedOverwrite(now, record.before, record.after) &&
            !(now == record.before && writtenSince(record))) {
            if (writable && OverwriteInPlace(file, record.after, now)) {
                now = record.after;
                remove(entry);
                UnmarkSaving(file);
                note(SaveLeftover::Restored, {});
            } else if (use == RecordsUse::Open) {
                // Kept for the open that can write the file.
                fs::path kept = KeepAside(state, record);
                note(SaveLeftover::Kept, kept.empty() ? SaveStateFolder() / KeyOf(identity) / entry.name : kept);
            }
            continue;
        }
        // Changed since: the file stays as it is. The open tells where the
        // save's bytes are kept; a read or a save leaves that to the open.
        // Whoever wrote it whole took the mark off, unless it was written
        // from elsewhere: this user's own mark goes (another's stays).
        if (use == RecordsUse::Open) {
            UnmarkIfOwn(file);
            fs::path kept = KeepAside(state, record);
            if (kept.empty()) {
                kept = SaveStateFolder() / KeyOf(identity) / entry.name;
            } else {
                remove(entry);
            }
            note(SaveLeftover::Changed, kept);
        }
    }
    return result;
}

// UseSaveLeftovers for a file whose record folder is there.
KilledSaveFound UseRecordsOf(const fs::path& path, const std::string& key, RecordsUse use, bool& busy) {
    KilledSaveFound result;
    const int state = OpenStateFolder(false);
    if (state < 0) return result;
    const int folder = LockRecordFolder(state, key, false, false, &busy);
    if (folder >= 0) {
        // Opened for writing only where it can be; through the descriptor
        // alone from here on, once it is known to be the file looked up.
        int file = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        const bool writable = file >= 0;
        if (!writable) file = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        FileIdentity identity;
        unsigned mode = 0;
        if (file >= 0 && IdentityOfOpenFile(file, identity, mode) && S_ISREG(mode) && KeyOf(identity) == key) {
            result = UseRecords(state, folder, file, writable, identity, use);
        }
        if (file >= 0) ::close(file);
        ::unlinkat(state, key.c_str(), AT_REMOVEDIR);  // goes once empty
        ::close(folder);
    }
    ::close(state);
    return result;
}

}  // namespace

fs::path SaveStateFolder() {
    const fs::path base = StateBase();
    return base.empty() ? base : base / "QuarnLX" / "saves";
}

RecordTrouble StateFolderTrouble() {
    RecordTrouble trouble;
    const int state = OpenStateFolder(false, &trouble);
    if (state >= 0) ::close(state);
    return trouble;
}

bool LeftByInterruptedOverwrite(std::string_view now, std::string_view before, std::string_view after) {
    if (now == before || now == after) return true;
    // Bytes at the start that the new content already has.
    const size_t common = static_cast<size_t>(
        std::mismatch(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(std::min(now.size(), after.size())),
                      after.begin())
            .first -
        now.begin());
    // Longer than the old file: the new content's start, up to where it stopped.
    if (now.size() > before.size()) return common == now.size();
    if (now.size() != before.size()) return false;
    // As long as the old file: the new content up to some point, the old from
    // there on; the old part starts after the last byte that differs from it.
    size_t oldFrom = now.size();
    while (oldFrom > 0 && now[oldFrom - 1] == before[oldFrom - 1]) --oldFrom;
    return oldFrom <= common;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadWholeFile(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
}

bool OverwriteInPlace(int fd, std::string_view bytes, std::string_view holding) {
    const size_t same = static_cast<size_t>(
        std::mismatch(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), holding.size())),
                      holding.begin())
            .first -
        bytes.begin());
    if (::lseek(fd, static_cast<off_t>(same), SEEK_SET) != static_cast<off_t>(same)) return false;
    if (!WriteAllBytes(fd, bytes.substr(same))) return false;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return false;
    return ::fsync(fd) == 0;
}

void MarkSaving(int fd) {
    const std::string user = std::to_string(::geteuid());
    ::fsetxattr(fd, kSavingMark, user.data(), user.size(), 0);
}

void UnmarkSaving(int fd) { ::fremovexattr(fd, kSavingMark); }

namespace {

void UnmarkIfOwn(int fd) {
    char value[32];
    const ssize_t n = ::fgetxattr(fd, kSavingMark, value, sizeof value);
    const std::string own = std::to_string(::geteuid());
    if (n >= 0 && std::string_view(value, static_cast<size_t>(n)) == own) UnmarkSaving(fd);
}

}  // namespace

// ------------------------------------------------------- in-place saves

InPlaceSaveRecord::InPlaceSaveRecord(int fd, const fs::path& target) : target_(target), file_(fd) {
    unsigned mode = 0;
    if (!IdentityOfOpenFile(fd, identity_, mode)) {
        trouble_ = RecordTrouble{RecordTrouble::Failed, target, errno};
        return;
    }
    key_ = KeyOf(identity_);
    state_ = OpenStateFolder(true, &trouble_);
    if (state_ < 0) {
        // Not there even once made: something refused without saying so.
        if (trouble_.kind == RecordTrouble::None)
            trouble_ = RecordTrouble{RecordTrouble::Failed, SaveStateFolder(), EIO};
        return;
    }
    folder_ = LockRecordFolder(state_, key_, true, true);
    if (folder_ < 0) {
        trouble_ =
            RecordTrouble{RecordTrouble::Failed, SaveStateFolder() / key_, errno ? errno : EIO};
        return;
    }
    UseRecords(state_, folder_, fd, true, identity_, RecordsUse::Save);
}

bool InPlaceSaveRecord::Write(std::string_view before, std::string_view after) {
    if (folder_ < 0) return false;
    const fs::path folder = SaveStateFolder() / key_;
    SaveRecord record;
    // The file's times as this save begins to write it: should the save be
    // killed, a later write of the very bytes it holds now (a copy of it put
    // back with its times) is told by them from an overwrite that had not
    // begun.
    if (!TimesOf(file_, record.modified, record.changed)) {
        trouble_ = RecordTrouble{RecordTrouble::Failed, target_, errno};
        return false;
    }
    record.user = ::geteuid();
    record.process = ::getpid();
    record.time = static_cast<long long>(::time(nullptr));
    record.file = identity_;
    const std::string bytes = RecordBytes(record, target_.string(), before, after);
    if (bytes.empty()) {
        // No sum can be made (the library refused): the record could never be
        // told from one cut short.
        trouble_ = RecordTrouble{RecordTrouble::Failed, folder, ENOTSUP};
        return false;
    }
    for (int n = 0; n < 100; ++n) {
        const std::string name = "save-" + std::to_string(record.process) + "-" + std::to_string(n);
        const int fd = ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        const bool written = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
        const int writeError = written ? 0 : errno;
        const bool closed = ::close(fd) == 0;
        const int closeError = closed ? 0 : errno;
        if (written && closed && ::fsync(folder_) == 0) {
            name_ = name;
            return true;
        }
        const int failed = writeError ? writeError : closeError ? closeError : errno;
        ::unlinkat(folder_, name.c_str(), 0);
        trouble_ = RecordTrouble{RecordTrouble::Failed, folder, failed ? failed : EIO};
        return false;
    }
    trouble_ = RecordTrouble{RecordTrouble::Failed, folder, errno ? errno : EEXIST};
    return false;
}

void InPlaceSaveRecord::Marked() {
    if (name_.empty()) return;
    long long modified = 0;
    long long changed = 0;
    if (!TimesOf(file_, modified, changed)) return;
    // Not flushed: should the rename not reach the disk, the file's change
    // time is the mark's and not the record's, and a file holding its old
    // bytes counts as written since (left as it is, the save's bytes kept
    // aside), which loses nothing.
    const std::string marked = name_ + std::string(kMarkedTag) + std::to_string(changed);
    if (::renameat(folder_, name_.c_str(), folder_, marked.c_str()) == 0) name_ = marked;
}

InPlaceSaveRecord::~InPlaceSaveRecord() {
    if (!keep_ && !name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    if (folder_ >= 0) {
        ::unlinkat(state_, key_.c_str(), AT_REMOVEDIR);
        ::close(folder_);
    }
    if (state_ >= 0) ::close(state_);
}

// ------------------------------------------------------ temporary files

TemporaryFileRecord::TemporaryFileRecord() {
    const int state = OpenStateFolder(true);
    if (state < 0) return;
    folder_ = OpenSubfolder(state, kTemporariesFolder, true);
    ::close(state);
    if (folder_ < 0) return;
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = "tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd_ = ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) {
            // Held until the save ends: a record nobody holds is a killed save's.
            ::flock(fd_, LOCK_EX);
            name_ = name;
            return;
        }
        if (errno != EEXIST) break;
    }
    ::close(folder_);
    folder_ = -1;
}

void TemporaryFileRecord::Name(const fs::path& temporary) {
    if (fd_ < 0) return;
    // Every name a save tries has the same length: each overwrites the last.
    const std::string line = temporary.string() + "\n";
    [[maybe_unused]] const ssize_t n = ::pwrite(fd_, line.data(), line.size(), 0);
}

TemporaryFileRecord::~TemporaryFileRecord() {
    if (fd_ >= 0) {
        ::unlinkat(folder_, name_.c_str(), 0);
        ::close(fd_);
    }
    if (folder_ >= 0) ::close(folder_);
}

void RemoveKilledSavesTemporaries() {
    const int state = OpenStateFolder(false);
    if (state < 0) return;
    const int folder = OpenSubfolder(state, kTemporariesFolder, false);
    ::close(state);
    if (folder < 0) return;
    for (const std::string& name : NamesIn(folder)) {
        if (name.rfind("tmp-", 0) != 0) continue;
        long pid = 0;
        const char* first = name.data() + 4;
        const auto [stop, code] = std::from_chars(first, name.data() + name.size(), pid);
        if (code != std::errc() || stop == first || *stop != '-' || ProcessIsAlive(pid)) continue;
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        std::string line;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ReadWholeFile(fd, line)) {
            // Its name may be another save's by now (a slot taken again):
            // only a file no save holds goes.
            RemoveKilledSaveTemporary(line.substr(0, line.find('\n')));
            ::unlinkat(folder, name.c_str(), 0);
        }
        ::close(fd);
    }
    ::close(folder);
}

// -------------------------------------------------------- replaced files

ReplacedFileRecords::ReplacedFileRecords(const fs::path& file) {
    unsigned mode = 0;
    const fs::path state = SaveStateFolder();
    if (state.empty() || !IdentityOf(AT_FDCWD, file.c_str(), 0, identity_, mode) || !S_ISREG(mode)) return;
    const int probe = ::open((state / KeyOf(identity_)).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    found_ = probe >= 0;
    if (found_) ::close(probe);
}

void ReplacedFileRecords::Replaced() {
    if (!found_) return;
    const int state = OpenStateFolder(false);
    if (state < 0) return;
    const std::string key = KeyOf(identity_);
    const int folder = LockRecordFolder(state, key, false, true);
    if (folder >= 0) {
        UseRecords(state, folder, -1, false, identity_, RecordsUse::Replaced);
        ::unlinkat(state, key.c_str(), AT_REMOVEDIR);
        ::close(folder);
    }
    ::close(state);
}

// ------------------------------------------------------------- lookups

KilledSaveFound UseSaveLeftovers(const fs::path& path, bool tell) {
    KilledSaveFound found;
    // What this user's killed saves that wrote a new file beside it left
    // (a save without a state folder has nowhere else to name it).
    if (tell) RemoveKilledSaveTemporariesOf(path);
    FileIdentity identity;
    unsigned mode = 0;
    if (path.empty() || !IdentityOf(AT_FDCWD, path.c_str(), 0, identity, mode) || !S_ISREG(mode)) return found;
    bool ownSaveRunning = false;
    const fs::path state = SaveStateFolder();
    if (!state.empty()) {
        // Nearly every file has no records: one failed open says so.
        const std::string key = KeyOf(identity);
        const int probe = ::open((state / key).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (probe >= 0) {
            ::close(probe);
            found = UseRecordsOf(path, key, tell ? RecordsUse::Open : RecordsUse::Read, ownSaveRunning);
        }
    }
    if (!tell || ownSaveRunning) return found;
    // Anyone who may write the file may have set its mark: it is told of,
    // and used for nothing else, whatever the records came to (another
    // user's save may have been killed after this user's). A record of this
    // user's that stays (the file cannot be written now) accounts for this
    // user's own mark.
    char value[32];
    const ssize_t n = ::getxattr(path.c_str(), kSavingMark, value, sizeof value);
    if (n >= 0 || errno == ERANGE) {
        long saver = -1;
        if (n > 0) {
            const auto [stop, code] = std::from_chars(value, value + n, saver);
            if (code != std::errc() || stop != value + n || saver < 0) saver = -1;
        }
        const bool own = saver == static_cast<long>(::geteuid());
        if (found.what != SaveLeftover::Kept || !own) {
            found.halfWritten = true;
            found.saver = saver;
            // This user's own save left no record that could be used: say why.
            if (own) found.ownRecord = StateFolderTrouble();
        }
    }
    return found;
}
