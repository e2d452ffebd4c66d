#pragma once
// The folder that holds one running program's section work files.
//
// Each window takes the first free work folder Work/<n> below the data folder
// and holds a lock on it for the whole run, so two running programs never
// share a work file, while a lone window gets Work/1 again after a restart and
// finds the section that was open. Headless jobs use a private temporary
// folder that goes away with them.

#include <filesystem>
#include <memory>

class WorkFolder {
public:
    // The first free Work/<n> (n from 1) below `dataFolder`, created and
    // locked; nullptr when none can be created.
    static std::unique_ptr<WorkFolder> AcquireFirstFree(const std::filesystem::path& dataFolder);
    // A fresh folder under the system's temporary folder, removed with this object.
    static std::unique_ptr<WorkFolder> CreatePrivate();

    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    WorkFolder(std::filesystem::path path, int lockFd, bool removeAtEnd);
    std::filesystem::path path_;
    int lockFd_;
    bool removeAtEnd_;
};
