#pragma once
// The folder that holds one running program's section work files.
//
// Each window takes the first free work folder Work/<n> below the data folder
// and holds a lock on it for the whole run, so two running programs never
// share a work file, while a lone window gets Work/1 again after a restart and
// finds the section that was open. Headless jobs use a private temporary
// folder that goes away with them (and, if the job was killed, with the next
// start of the program).

#include <filesystem>
#include <memory>
#include <string_view>

#include "common/scratchfolder.h"

// The program name in the private folders of the section program's jobs.
inline constexpr std::string_view kSectionScratchName = "kolsek";

class WorkFolder {
public:
    // The first free Work/<n> (n from 1) below `dataFolder`, created and
    // locked; nullptr when none can be created.
    static std::unique_ptr<WorkFolder> AcquireFirstFree(const std::filesystem::path& dataFolder);
    // A fresh ScratchFolder of the section program, removed with this object.
    static std::unique_ptr<WorkFolder> CreatePrivate();

    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    WorkFolder(std::filesystem::path path, int lockFd);
    std::filesystem::path path_;
    int lockFd_;
    std::unique_ptr<ScratchFolder> scratch_;
};
