#pragma once
// The one way the suite reads and writes its files.
//
// Reading opens regular files only, without waiting, takes the whole file
// into memory and splits it into whole lines, removing a CR LF or LF line end
// and nothing else; text files, and the lines of documents, have a size limit
// far beyond what any file of the suite holds. Writing builds the whole file
// in memory and hands it to WriteFileAtomically, which writes a temporary
// file in the same folder and renames it over the target, so the old file
// survives any failure.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/savejournal.h"

struct stat;

struct FileError {
    std::string path;     // as given, UTF-8 (file names are UTF-8 on Linux)
    std::string reason;   // the system's reason, in English
    int code = 0;         // the errno value it stands for, or kNotARegularFile
    // The folder, UTF-8, when it is the folder that refused (no such folder,
    // no permission to make a file in it; with kNoSaveRecord, a folder that
    // takes no new file where the file could not be overwritten in place);
    // empty when the file itself did.
    std::string folder{};
    // The line (from 1) longer than kLongestTextLine that refused a text file
    // (code EFBIG); 0 for any other failure.
    size_t line = 0;
    // Code kNoSaveRecord: why no record of the save could be kept.
    RecordTrouble record{};
};

// FileError::code for a name that is there but is no regular file: a FIFO, a
// device, a socket. No read or save of the suite opens one: a FIFO would hold
// the program in its open until someone writes to it, and a device may feed
// it for ever. (A folder is EISDIR.)
inline constexpr int kNotARegularFile = -1;

// FileError::code for a file that a save must keep the same file (it has other
// names, or an owner or attributes this process cannot give a new file), that
// could not be replaced by a new file either (a folder where only a file's
// owner may replace it, or one that takes no new file: `folder` names it),
// and that is not overwritten in place, as no record could be kept from which
// a killed overwrite would be finished (`record` says why). The file keeps its
// content.
inline constexpr int kNoSaveRecord = -2;

// The largest text file the suite reads (logs of every kind, sections and
// their work files, styles, settings, masters): far beyond any log its
// tables can hold, so that a file that is none is refused (EFBIG) before it
// is read rather than taken into memory whole.
inline constexpr size_t kLargestTextFile = size_t{128} << 20;
// The longest line a document of the suite (a log of a line-based kind, a
// section, a style) may hold; its open refuses a longer one, and its save
// does not write one. A line is one row of a table (at most 21 fields), one
// title item or one line of a note; the longest row the editor's fields can
// make is some 720 KB (eleven text fields of 32,767 double-byte characters).
// A longer line is no row of any file, and laying it out alone would take
// the sheet many minutes.
inline constexpr size_t kLongestTextLine = size_t{1} << 20;
// No limit on the size of a file read (PDF pages, bitmaps, files copied).
inline constexpr size_t kAnyFileSize = static_cast<size_t>(-1);

// Opens `path` (through symbolic links) with `flags` (O_RDONLY, O_RDWR, ...)
// when it names a regular file, and gives its descriptor, whose state is
// put in `state` when given. The open does not wait: a FIFO without a
// writer, or a device, would otherwise hold it for ever. The type is asked
// of the descriptor opened, so nothing can take the file's place between a
// look and the open. -1 with `error` filled when it is no regular file
// (EISDIR for a folder, kNotARegularFile for anything else) or cannot be
// opened.
int OpenRegularFile(const std::filesystem::path& path, int flags, FileError* error = nullptr,
                    struct stat* state = nullptr);

// Whether a read first puts right what this user's save of the file that was
// killed while it overwrote the file in place left (UseSaveLeftovers), so that
// no reader takes the half-written file for the file.
enum class KilledSaves {
    UseFirst,     // every read, unless
    UsedAlready,  // its caller has just done so (the open of a document, which tells the user)
};

// The whole file. False (and `error` filled) when it cannot be opened or read,
// is no regular file (OpenRegularFile), or holds more than `largest` bytes
// (EFBIG; nothing is read when its size says so).
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes,
                   FileError* error = nullptr, KilledSaves killedSaves = KilledSaves::UseFirst,
                   size_t largest = kAnyFileSize);

// The whole file read once, straight into memory that `room(n)` gives (at
// least n bytes, n one more than the file's size when opened, so that a file
// still growing is noticed). Such a file is read again from its start into a
// larger room, which may drop what the earlier one held. `length` receives
// the bytes read. False (and `error` filled) as ReadFileBytes, or when `room`
// gives nothing.
bool ReadFileInto(const std::filesystem::path& path, const std::function<char*(size_t)>& room,
                  size_t& length, FileError* error = nullptr,
                  KilledSaves killedSaves = KilledSaves::UseFirst, size_t largest = kAnyFileSize);

// Splits text into lines: each ends at LF, a CR right before the LF is dropped
// too; a last line without a line end still counts; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The first line (from 1) of `text` longer than `longest` bytes, its line end
// not counted (as SplitLines counts it); 0 when there is none.
size_t FirstLineLongerThan(std::string_view text, size_t longest);

// ReadFileBytes + SplitLines, for a text file: a file larger than
// kLargestTextFile is refused (EFBIG).
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   FileError* error = nullptr);

// Whether a document of the suite (a log, a section) that is to hold `bytes`
// can be opened again: its open refuses a file larger than kLargestTextFile
// or with a line longer than kLongestTextLine. False with `error` filled
// otherwise (EFBIG, the line named), so that a save says why rather than
// writing a file that will not open.
bool FitsTextFileBounds(const std::filesystem::path& path, std::string_view bytes,
                        FileError* error);

// Appends `line` and the CR LF that ends every line the suite writes.
void AppendLine(std::string& buffer, std::string_view line);

// What a save did to a file that had to stay the same file (other names, an
// owner or attributes this process cannot give a new file) where no record
// could be kept from which a killed overwrite would be finished: it replaced
// the file by a new one after all, so that a kill leaves the old file or the
// new one whole. The caller tells the user what that changed.
struct ReplacedInstead {
    bool replaced = false;
    // The file's other names (hard links), which keep the old content.
    unsigned long otherNames = 0;
    // The user whose file it was and the user whose the new file is, where
    // they differ; -1 where they are the same.
    long formerOwner = -1;
    long owner = -1;
    // The file's group before and the new file's (this user's, or the
    // folder's where new files take it), where they differ; -1 where they
    // are the same.
    long formerGroup = -1;
    long group = -1;
    // The extended attributes of the file that the new file could not be
    // given (kAccessListAttribute among them where its access list was
    // lost: the users and groups it named lose what it gave them), by name.
    std::vector<std::string> lostAttributes{};
    // Why no record could be kept.
    RecordTrouble why{};
};

// The extended attribute that holds a file's access list: the users and
// groups other than its owner's that it lets read or write the file, with
// the mask that the group bits of its mode then stand for.
inline constexpr char kAccessListAttribute[] = "system.posix_acl_access";

// The mode a file of mode `mode` whose access list `accessList` (the value of
// kAccessListAttribute) is lost must have so that nobody gains a right: its
// group bits are the mask with that list, and become what the list gave the
// file's group (nothing where the list cannot be read).
unsigned ModeWithoutAccessList(unsigned mode, std::string_view accessList);

// Replaces the file at `path` with `bytes` atomically: a temporary file in the
// same folder is written, flushed to disk and renamed over the target, and the
// folder is flushed too, so that the rename survives a power cut. The old
// file's owner, group and permissions are kept: the new file is given them
// where it was made with others (by another user, or in a folder whose new
// files take the folder's group, set-group-id), and the old file's extended
// attributes, its access list among them (but for kSavingMark, which is no part
// of the file). A file whose attributes this process cannot give a new file
// (one only a privileged process may set) stays the same file as below, and
// where it is replaced after all `replaced` names those the new file lacks; a
// file whose access list is lost gives its group no more than the list did
// (ModeWithoutAccessList). A symbolic link is followed to the file it names
// (through a chain of links, to a file not yet there too), which is written
// beside itself, and the link stays a link. A file with other hard links, or
// whose owner, group or attributes this process cannot give a new file (another
// user's, a group this user is not in), or that its folder lets this process
// write but not replace (a folder that takes no new file: only its owner may
// write it), is overwritten in place, so that every name sees the new content
// and the file keeps its owner, group, mode and attributes, but only once its
// old and new content are on record in the user's state folder
// (savejournal.h), from which a save killed half way is finished. Where no
// record can be kept (no state folder this user may trust, a full or
// read-only one) it is not overwritten: it is replaced as any other file,
// keeping of its owner and group what this process may give, which
// `replaced` (when given) reports: its other names keep the old content, and
// the owner, group and attributes it could not keep, with the owner and group
// the new file has. Where not even that is allowed (a folder that takes
// no new file, or lets only a file's owner replace it) it is refused
// (kNoSaveRecord). A file that this process may not write (read-only to it) is
// refused as opening it for writing would be, though its folder would allow the
// rename. On any failure the old file keeps its content, the temporary file is
// removed and false is returned with `error` filled. The temporary file is
// named ".NAME.qlx-uUID-N" (".NAME.qlx-PID-XXXXXX" where that cannot be had;
// NAME shortened where the whole would be longer than the folder takes,
// FitFileName) and held locked until it has the file's name; where the user's
// state folder can be used, it names the file too. Should the save be killed,
// this user's next save of any file removes it where the state folder names it,
// and the next save or open of the file finds it by its name in any case
// (RemoveKilledSaveTemporariesOf); a file that a save still holds stays.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileError* error = nullptr, ReplacedInstead* replaced = nullptr);

// Whether WriteFileAtomically may write `path` now, as far as the file system
// tells before anything is written: the file's folder (through symbolic
// links) is there and lets this process make a file in it, and the file, when
// there, is a file this process may write; where the folder takes no new
// file, the file is there and the user's state folder may take the record of
// an overwrite in place. False with `error` filled as the writer would fill
// it. A dialog asks this before it accepts a name.
bool CanWriteFile(const std::filesystem::path& path, FileError* error = nullptr);

// `folder`/`name`, where `name` is matched against the folder's entries
// without regard to ASCII case ("sys.ndx" finds "Sys.ndx"). An exact match
// wins; with no match at all the path is built as given (for creating it).
// `name` may hold several components separated by "/", each matched in turn.
std::filesystem::path ResolveNoCase(const std::filesystem::path& folder, std::string_view name);
