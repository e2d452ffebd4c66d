#pragma once
// What a killed process leaves behind, found by the process id in its name.

#include <filesystem>

// Whether a process of that id runs (or exists but is not ours to signal).
bool ProcessIsAlive(long pid);

// Removes the temporary files of saves (WriteFileAtomically's
// ".NAME.qlx-PID-XXXXXX") whose process no longer runs, from `folder` and,
// when asked, from its sub-folders. The whole new content of a file that was
// being overwritten in place when its process died (".NAME.qlxnew-PID-XXXXXX")
// is left for the user.
void RemoveStaleSaveFiles(const std::filesystem::path& folder, bool subfolders);
