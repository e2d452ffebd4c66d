#pragma once
// A fresh folder under the process's temporary root, removed with its content
// when the object goes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `bytes` to Path()/name (creating folders) and returns the full
    // path; throws when the file cannot be written whole.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// A fresh, empty current folder for as long as the object lives, standing for
// the user's working folder, which a program must never write into unasked.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The names of the files and folders in it now.
    std::vector<std::string> Entries() const;

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);
