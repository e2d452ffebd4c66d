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
