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

// Removes the temporary files of killed saves (WriteFileAtomically's
// ".NAME.qlx-PID-XXXXXX", PID no longer running) that are this user's own,
// from `folder` and, when asked, from its sub-folders, and those that this
// user's killed saves recorded wherever they lie
// (RemoveKilledSavesTemporaries). Nothing else is touched, whatever its name.
void RemoveStaleSaveFiles(const std::filesystem::path& folder, bool subfolders);

// What a save of one file that was killed while it overwrote the file in
// place had left for that file, once UseSaveLeftovers has dealt with it.
enum class SaveLeftover {
    None,              // nothing: no such save, or the file already held its content
    Restored,          // this user's save had left part of its content; now the file holds all of it
    Kept,              // the same, but the file cannot be written: the content is kept aside
    Changed,           // the file changed since this user's save was killed: left as it is,
                       // the save's content kept aside
    MaybeHalfWritten,  // the file's mark says that a save began to overwrite it and did not end
                       // (another user's, or one of this user's that left no record here)
};

struct KilledSaveFound {
    SaveLeftover what = SaveLeftover::None;
    // Kept, Changed: the file that holds the killed save's content.
    std::filesystem::path kept{};
    // MaybeHalfWritten: the user id the mark names; -1 when it names none.
    long saver = -1;
};

// Before `path` is read: this user's records of saves of the file that
// were killed while they overwrote it in place (savejournal.h) are found by
// the file's identity, whichever of its names `path` is, without a look
// through any folder, and each is finished when the file still holds what
// the interrupted overwrite left. `tell` is true when the caller tells the
// user what was found (an open): only then is a record whose file changed
// since kept aside and cleared, and the file's mark of an unfinished save
// looked at. Nothing that another user can write makes this write a file.
KilledSaveFound UseSaveLeftovers(const std::filesystem::path& path, bool tell);
