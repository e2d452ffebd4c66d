#pragma once
// What a file was on disk at one moment (through symbolic links), so that a
// document can tell whether another window or program wrote its file since it
// was opened or saved: two stamps differ when the file was written, replaced,
// made or removed in between.

#include <filesystem>

struct FileStamp {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& path);
