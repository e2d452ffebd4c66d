#pragma once
// The one way the suite reads and writes its files.
//
// Reading takes the whole file into memory and splits it into whole lines of
// any length, removing a CR LF or LF line end and nothing else. Writing builds
// the whole file in memory and hands it to WriteFileAtomically, which writes a
// temporary file in the same folder and renames it over the target, so the old
// file survives any failure.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FileError {
    std::string path;     // as given, UTF-8 (file names are UTF-8 on Linux)
    std::string reason;   // the system's reason, in English
    int code = 0;         // the errno value it stands for
    // The folder, UTF-8, when it is the folder that refused (no such folder,
    // no permission to make a file in it); empty when the file itself did.
    std::string folder{};
};

// Whether a read first puts right what this user's save of the file that was
// killed while it overwrote the file in place left (UseSaveLeftovers), so that
// no reader takes the half-written file for the file.
enum class KilledSaves {
    UseFirst,     // every read, unless
    UsedAlready,  // its caller has just done so (the open of a document, which tells the user)
};

// The whole file. False (and `error` filled) when it cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, FileError* error = nullptr,
                   KilledSaves killedSaves = KilledSaves::UseFirst);

// The whole file read once, straight into memory that `room(n)` gives (at
// least n bytes, n one more than the file's size when opened, so that a file
// still growing is noticed). Such a file is read again from its start into a
// larger room, which may drop what the earlier one held. `length` receives
// the bytes read. False (and `error` filled) when it cannot be opened or read,
// or when `room` gives nothing.
bool ReadFileInto(const std::filesystem::path& path, const std::function<char*(size_t)>& room,
                  size_t& length, FileError* error = nullptr,
                  KilledSaves killedSaves = KilledSaves::UseFirst);

// Splits text into lines: each ends at LF, a CR right before the LF is dropped
// too; a last line without a line end still counts; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// ReadFileBytes + SplitLines.
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   FileError* error = nullptr);

// Appends `line` and the CR LF that ends every line the suite writes.
void AppendLine(std::string& buffer, std::string_view line);

// Replaces the file at `path` with `bytes` atomically: a temporary file in the
// same folder is written, flushed to disk and renamed over the target, and the
// folder is flushed too, so that the rename survives a power cut. The old
// file's owner, group and permissions are kept. A symbolic link is followed
// to the file it names (through a chain of links, to a file not yet there
// too), which is written beside itself, and the link stays a link. A file with
// other hard links, or whose owner this process cannot give a new file, is
// overwritten in place, so that every name sees the new content, but only
// once its old and new content are on record in the user's state folder
// (savejournal.h), from which a save killed half way is finished. A file that
// this process may not write (read-only to it) is refused as opening it for
// writing would be, though its folder would allow the rename. On any failure
// the old file keeps its content, the temporary file is removed and false is
// returned with `error` filled. The temporary files are named
// ".NAME.qlx-PID-XXXXXX"; while one exists the state folder names it, so that
// the next save removes it should this one be killed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileError* error = nullptr);

// Whether WriteFileAtomically may write `path` now, as far as the file system
// tells before anything is written: the file's folder (through symbolic
// links) is there and lets this process make a file in it, and the file, when
// there, is a file this process may write. False with `error` filled as the
// writer would fill it. A dialog asks this before it accepts a name.
bool CanWriteFile(const std::filesystem::path& path, FileError* error = nullptr);

// `folder`/`name`, where `name` is matched against the folder's entries
// without regard to ASCII case ("sys.ndx" finds "Sys.ndx"). An exact match
// wins; with no match at all the path is built as given (for creating it).
// `name` may hold several components separated by "/", each matched in turn.
std::filesystem::path ResolveNoCase(const std::filesystem::path& folder, std::string_view name);
