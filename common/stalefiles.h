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

// The process id of the save that named its temporary file `name`
// (WriteFileAtomically's ".NAME.qlx-PID-XXXXXX", the name without its
// folder), or 0 when the name has another form.
long SaveTemporaryOwner(std::string_view name);

// Removes `temp` when it is a temporary file that a killed save of this
// user's left (WriteFileAtomically's): a regular file of this user's, named
// ".NAME.qlx-uUID-N" with this user's id and locked by no save, or
// ".NAME.qlx-PID-XXXXXX" with PID no longer running (and locked by none,
// where the file system keeps locks). True when it was removed.
bool RemoveKilledSaveTemporary(const std::filesystem::path& temp);

// Removes what this user's killed saves of `file` left beside the file its
// symbolic links end at, found by name (RemoveKilledSaveTemporary), without
// a look through the folder. A save or an open of the file asks it first.
void RemoveKilledSaveTemporariesOf(const std::filesystem::path& file);

// Removes the temporary files of killed saves (RemoveKilledSaveTemporary)
// from `folder` and, when asked, from its sub-folders, and those that this
// user's killed saves recorded wherever they lie
// (RemoveKilledSavesTemporaries). Nothing else is touched, whatever its name.
void RemoveStaleSaveFiles(const std::filesystem::path& folder, bool subfolders);
