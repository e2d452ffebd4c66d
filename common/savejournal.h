#pragma once
// The user's own record of the saves in progress, in the user's private
// state folder ($XDG_STATE_HOME/QuarnLX/saves, else
// ~/.local/state/QuarnLX/saves). Its base ($XDG_STATE_HOME, or
// ~/.local/state) is where the user chose to keep the state, as a home is:
// the folders above it do not count, and a symbolic link there is followed
// when it is this user's or root's (nobody else could point it elsewhere).
// The folder the base names and every folder below it must be a folder, not
// a link, of this user's or root's that nobody else may write, and "saves"
// one of this user's that nobody else may enter: whoever may write a folder
// on the way could move the records away and back. A group that only this
// user is in (this user's own private group: no other member, no other
// account's primary group, no access list naming anyone else) counts as
// this user; any other group that may write counts as somebody else.
//
// A save that must keep a file the same file (WriteFileAtomically: a file
// with other hard links, or whose owner this process cannot give a new
// file) overwrites it in place only once a record is there under the file's
// identity (device and inode): the file's birth, modification and change
// times, the name the save wrote through, the bytes the file held and the
// bytes the save gives it, and a SHA-256 of all of it, so that a record cut
// short is known. Only then is the file marked (the extended attribute
// kSavingMark, naming the saving user), the record renamed to hold the
// change time the mark gave the file, and the file overwritten from the
// first byte that differs; the mark and the record go when the file holds
// the new bytes. Where no record can be kept, such a save does not
// overwrite the file at all (textfile.h says what it does instead).
//
// A save killed on the way is finished from its record by the same user
// only, for that file only, and only while the file holds what the
// interrupted overwrite left (the old bytes, not written since, a prefix of
// the new and the rest of the old, or the new): the next open or save of the
// file through any of its names finds the record by the file's identity,
// with no look through any folder. The old bytes count as not written since
// only while the file's modification time and change time are the record's:
// a copy of the old file put back (cp -p, rsync -a, tar -x set the
// modification time back, but nobody can set the change time back) is a
// later write. A file changed since is left as it is, and its record's new
// bytes are kept as a file of their own in the state folder's "kept"
// folder. Nothing outside the state folder, and no file's name, ever makes a
// save be finished.
//
// The mark is for everyone else: whoever opens a file whose mark is still
// there, and no record of theirs accounts for it, is told that an
// interrupted save may have left it half written, and whose save it was
// (this user's own, whose record is missing or cannot be used now, or
// another user's). It is read for that notice alone, as anyone who may
// write the file may set it.
//
// The temporary files of the other saves (written beside the file and
// renamed over it) are recorded there too while they exist, so that the
// next save removes those of killed saves without reading the folders they
// lie in. (Where no state folder can be used, the next save or open of the
// file finds its own by their names: textfile.h.)

#include <filesystem>
#include <string>
#include <string_view>

// The extended attribute that marks a file as being overwritten in place;
// its value is the saving user's id in decimal.
inline constexpr char kSavingMark[] = "user.quarnlx.saving";

// The state folder's path, whether or not it is there; empty when neither
// XDG_STATE_HOME nor HOME names an absolute folder.
std::filesystem::path SaveStateFolder();

// Why no record of a save can be kept in the state folder, or why the
// records there cannot be used now.
struct RecordTrouble {
    enum Kind {
        None,            // nothing in the way
        NoStateFolder,   // neither XDG_STATE_HOME nor HOME names an absolute folder
        OthersMayWrite,  // `folder` may be written by another user (or a group not only this
                         // user's)
        OthersMayEnter,  // `folder` (the record folder itself) may be entered by another user
        NotOwn,          // `folder` (or the link that names it) is another user's
        Link,            // `folder` is a symbolic link where a folder must be
        NotAFolder,      // `folder` is no folder
        Failed,  // the system refused: `code` is the errno value (ENOSPC, EROFS, EACCES, ...)
    };
    Kind kind = None;
    std::filesystem::path folder{};
    int code = 0;
};

// Why the state folder cannot be used now (None when it can, or when it is
// not there yet and nothing in the way would keep it from being made).
RecordTrouble StateFolderTrouble();

// Whether `now` is what an overwrite of a file that held `before` with
// `after` leaves when it is stopped at any point: `before` itself (not yet
// begun), the first bytes of `after` over the rest of `before`, or `after`
// whole (with or without the tail of a longer `before`, which the last step
// cuts off).
bool LeftByInterruptedOverwrite(std::string_view now, std::string_view before, std::string_view after);

// What a file is, whatever its name: device, inode and, where the file
// system tells it, the time the inode was made (0 where it does not), so
// that a record never meets a later file that reuses the inode.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long born = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What this user's saves of one file that were killed while they overwrote
// the file in place had left for that file, once UseSaveLeftovers has dealt
// with them.
enum class SaveLeftover {
    None,      // nothing: no such save, or the file already held its content
    Restored,  // this user's save had left part of its content; now the file holds all of it
    Kept,      // the same, but the file cannot be written: the content is kept aside
    Changed,   // the file changed since this user's save was killed (written again, even
               // with the bytes it held before): left as it is, the save's content kept aside
};

struct KilledSaveFound {
    SaveLeftover what = SaveLeftover::None;
    // Kept, Changed: the file that holds the killed save's content.
    std::filesystem::path kept{};
    // The file's mark says that a save began to overwrite it and did not
    // end, and no record of this user's accounts for it (another user's
    // save, or one of this user's whose record is missing or cannot be used
    // now), whatever `what` says; `saver` is the user id the mark names, -1
    // when it names none.
    bool halfWritten = false;
    long saver = -1;
    // halfWritten by this user's own save: why its record could not be used
    // (None when the state folder is sound and holds no record of it).
    RecordTrouble ownRecord{};
};

// Before `path` is read: this user's records of saves of the file that
// were killed while they overwrote it in place are found by the file's
// identity, whichever of its names `path` is, without a look
// through any folder, and each is finished when the file still holds what
// the interrupted overwrite left. `tell` is true when the caller tells the
// user what was found (an open): only then is a record whose file changed
// since kept aside and cleared, the file's mark of an unfinished save
// looked at (after the records, which may account for it), and the new
// files that this user's killed saves of the file left beside it removed
// (RemoveKilledSaveTemporariesOf). Nothing that another user can write
// makes this write a file.
KilledSaveFound UseSaveLeftovers(const std::filesystem::path& path, bool tell);

// One in-place save of an open file, recorded for as long as the object
// lives. Making it waits for this user's other save of the same file to end,
// then finishes (or keeps aside) what this user's killed saves of the file
// left.
class InPlaceSaveRecord {
public:
    InPlaceSaveRecord(int fd, const std::filesystem::path& target);
    ~InPlaceSaveRecord();
    InPlaceSaveRecord(const InPlaceSaveRecord&) = delete;
    InPlaceSaveRecord& operator=(const InPlaceSaveRecord&) = delete;

    // Puts the record whole on disk before the file is touched: the file
    // holds `before` and is to hold `after`. False where it cannot be (no
    // state folder this user may trust, a full or read-only disk): Trouble()
    // says why, and the file must not be overwritten.
    bool Write(std::string_view before, std::string_view after);
    // Once the file is marked: the record's name takes the change time the
    // mark gave the file, so that a kill before the first byte is written
    // still finds the file untouched.
    void Marked();
    // Leaves the record (and the file's mark) for the next open: the file
    // could be given neither its new bytes nor its old ones back.
    void Keep() { keep_ = true; }
    const RecordTrouble& Trouble() const { return trouble_; }

private:
    std::filesystem::path target_;
    int file_ = -1;
    int state_ = -1;
    int folder_ = -1;
    FileIdentity identity_;
    std::string key_;
    std::string name_;
    bool keep_ = false;
    RecordTrouble trouble_{};
};

// Writes all of `bytes` to the open file at its offset (again after a short
// write or a signal). False with errno set when it fails.
bool WriteAllBytes(int fd, std::string_view bytes);

// The whole content of the open file, read from its start.
bool ReadWholeFile(int fd, std::string& bytes);

// Overwrites the open file with `bytes`, cuts it to their length and
// flushes it to disk. `holding` is what the file holds now, when known: the
// bytes at the start that it shares with `bytes` are not written again, so
// that an overwrite stopped on the way never leaves the file as it was with
// only its modification time changed (which would read as a write by someone
// else).
bool OverwriteInPlace(int fd, std::string_view bytes, std::string_view holding = {});

// Marks the open file as being overwritten in place by this user, and takes
// the mark off; both do nothing where the file system keeps no such marks
// (other users are then not told).
void MarkSaving(int fd);
void UnmarkSaving(int fd);

// The temporary file of one save, recorded for as long as the object lives,
// so that RemoveKilledSavesTemporaries can remove it should the save be
// killed. Name() is called with each name tried before the file is made.
class TemporaryFileRecord {
public:
    TemporaryFileRecord();
    ~TemporaryFileRecord();
    TemporaryFileRecord(const TemporaryFileRecord&) = delete;
    TemporaryFileRecord& operator=(const TemporaryFileRecord&) = delete;

    void Name(const std::filesystem::path& temporary);

private:
    int folder_ = -1;
    int fd_ = -1;
    std::string name_;
};

// Removes the temporary files that this user's killed saves recorded, each
// only while it is still this user's own file of that name.
void RemoveKilledSavesTemporaries();

// A save about to replace the file at `file` (a save that renames its
// temporary file over it) notes the file's identity; once the file is
// replaced, the records of this user's killed saves of that file can never
// be finished: their new bytes are kept aside and the records go.
class ReplacedFileRecords {
public:
    explicit ReplacedFileRecords(const std::filesystem::path& file);
    void Replaced();

private:
    FileIdentity identity_;
    bool found_ = false;
};
