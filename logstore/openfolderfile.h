#pragma once
// FileV.ndx in the data folder: where the open command's file dialog starts.
// Line 1 is the folder of the last log opened with the open command (no
// trailing "/"), line 2 its file name; CP932 with CR LF, as every text file of
// the data folder. The lines are whole, whatever their length.

#include <filesystem>

struct LastOpenedFile {
    std::filesystem::path folder;  // empty when none is known
    std::filesystem::path name;
};

// A missing or unreadable file is no error: both paths are then empty.
LastOpenedFile ReadOpenFolderFile(const std::filesystem::path& file);

// Rewrites the file for the log just opened at `opened`, through the atomic
// writer. False when it could not be written; the old file then stays.
bool WriteOpenFolderFile(const std::filesystem::path& file, const std::filesystem::path& opened);
