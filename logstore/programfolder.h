#pragma once
// Where the editor's data folder is.
//
// A one-line location file, $XDG_CONFIG_HOME/QuarnLX/Vlmkolv1.whr, may name
// the data folder: its first line is an absolute folder path, in the file
// system's own bytes. Without a usable location file the default data folder
// $XDG_DATA_HOME/QuarnLX/Kolvia1 is used; it is filled from the data folder
// shipped with the program, copying only the files it lacks, so a user's own
// settings and masters are never overwritten. Nothing here shows a message.

#include <filesystem>
#include <string>
#include <string_view>

struct FileError;

// The names that make one program's data folder: its location file in
// $XDG_CONFIG_HOME/QuarnLX, its default folder in $XDG_DATA_HOME/QuarnLX and
// the folder of data shipped for it in <executable folder>/../share/quarnlx.
struct ProgramFolderNames {
    std::string_view locationFile;
    std::string_view defaultFolder;
    std::string_view shippedFolder;
};

// The editor's: Vlmkolv1.whr, Kolvia1, data.
extern const ProgramFolderNames kEditorFolderNames;

// $XDG_CONFIG_HOME/QuarnLX/Vlmkolv1.whr ($HOME/.config when the variable is
// unset, empty or relative), the existing file's spelling whatever its case.
std::filesystem::path PathPointerFile();
std::filesystem::path PathPointerFile(const ProgramFolderNames& names);

// $XDG_DATA_HOME/QuarnLX/Kolvia1 ($HOME/.local/share as the default).
std::filesystem::path DefaultInstallFolder();
std::filesystem::path DefaultInstallFolder(const ProgramFolderNames& names);

// The data folder shipped beside the program: <executable folder>/../share/quarnlx/data,
// which holds in the build tree (bin/ beside share/) and after installing.
std::filesystem::path ShippedDataFolder(const std::filesystem::path& executableFolder);
// The same for another program: <executable folder>/../share/quarnlx/<shippedFolder>.
std::filesystem::path ShippedDataFolder(const std::filesystem::path& executableFolder,
                                        const ProgramFolderNames& names);

// The first line of the location file (its line end removed), or empty when
// the file cannot be read or is empty.
std::string ReadPathPointer(const std::filesystem::path& path);

// Writes `folder` as the location file's one line (CR LF), atomically.
bool WritePathPointer(const std::filesystem::path& path, const std::filesystem::path& folder,
                      FileError* error = nullptr);

// Copies every file of `from` (with its sub-folders) to the same place below
// `to` unless a file of that name already exists there in any case. False
// when a file could not be copied (the first failure is in `error`); the
// other files are still copied.
bool CopyMissingFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                      FileError* error = nullptr);

// The data folder: the location file's folder when its line is an absolute
// path below the root folder; otherwise DefaultInstallFolder(), created and filled from
// `shippedData` as told above. A missing or unusable location file is not an
// error.
std::filesystem::path LocateProgramFolder(const std::filesystem::path& shippedData);
// The same with another program's location file and default folder.
std::filesystem::path LocateProgramFolder(const std::filesystem::path& shippedData,
                                          const ProgramFolderNames& names);
