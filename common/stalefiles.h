#pragma once
// What a killed process leaves behind, found by the process id in its name.

#include <filesystem>
#include <string_view>

// The process id of the end "PID-XXXXXX" of a name that a process of the suite
// made for itself (XXXXXX: the six characters of mkstemp or mkdtemp), or 0
// when the end has another form.
long ProcessOfNameEnd(std::string_view end);

// Whether a process of that id runs (or exists but is not ours to signal).
bool ProcessIsAlive(long pid);

// Removes the temporary files of saves (WriteFileAtomically's
// ".NAME.qlx-PID-XXXXXX") whose process no longer runs, from `folder` and,
// when asked, from its sub-folders. The whole new content of a file that was
// being overwritten in place when its process died (".NAME.qlxnew-PID-XXXXXX")
// is first written over NAME, in place, when NAME holds anything else (part
// of it), and then removed too; it stays only when NAME cannot be written.
void RemoveStaleSaveFiles(const std::filesystem::path& folder, bool subfolders);

// What a save of one file that was killed while it overwrote the file in
// place had left for that file, once UseSaveLeftovers has dealt with it.
enum class SaveLeftover {
    None,      // nothing: no such save, or the file already held its content
    Restored,  // the file held part of the save's new content; now it holds all of it
    Kept,      // the file could not be given the whole new content, which stays beside it
};

// Before `path` is read: when it names a file that a save overwrites in
// place (one with other hard links, or whose owner this process cannot give
// a new file), what killed saves left in the folder of the file (at the end
// of `path`'s symbolic links) goes as RemoveStaleSaveFiles removes it, and
// the return says what that meant for this file, whichever of its names the
// save wrote it through. Any other file, which no save leaves half written,
// costs no look through its folder: None. `kept` receives the path of the
// whole new content when it is Kept.
SaveLeftover UseSaveLeftovers(const std::filesystem::path& path,
                              std::filesystem::path* kept = nullptr);
