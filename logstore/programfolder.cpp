/*
 * Finds the folder the program keeps its data in and fills the default one from the shipped files.
 * The location file is asked first; when its line is usable that folder is returned as it stands,
 * and nothing is copied into it. Otherwise the default folder is cleared of stale save files,
 * given the files it lacks and returned. The variants without a names argument pass on the
 * editor's names.
 */
#include "logstore/programfolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "common/stalefiles.h"
#include "common/textfile.h"

namespace fs = std::filesystem;

namespace {

// Tries HOME, then the user database, then the root folder, so that there is a base to append to
// even for a user without an entry. The text from getpwuid lies in static storage and is copied
// into the path on return.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::path("/");
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default below the home folder.
fs::path XdgFolder(const char* variable, const char* defaultBelowHome) {
    const char* value = std::getenv(variable);
    if (value && *value) {
        fs::path path(value);
        // A relative value is passed over, as it would make the folder depend on where the program
        // was started.
        if (path.is_absolute()) return path;
    }
    return HomeFolder() / defaultBelowHome;
}

}  // namespace

const ProgramFolderNames kEditorFolderNames{"Vlmkolv1.whr", "Kolvia1", "data"};

fs::path PathPointerFile() { return PathPointerFile(kEditorFolderNames); }

fs::path PathPointerFile(const ProgramFolderNames& names) {
    return ResolveNoCase(XdgFolder("XDG_CONFIG_HOME", ".config"),
                         "QuarnLX/" + std::string(names.locationFile));
}

fs::path DefaultInstallFolder() { return DefaultInstallFolder(kEditorFolderNames); }

fs::path DefaultInstallFolder(const ProgramFolderNames& names) {
    return ResolveNoCase(XdgFolder("XDG_DATA_HOME", ".local/share"),
                         "QuarnLX/" + std::string(names.defaultFolder));
}

fs::path ShippedDataFolder(const fs::path& executableFolder) {
    return ShippedDataFolder(executableFolder, kEditorFolderNames);
}

fs::path ShippedDataFolder(const fs::path& executableFolder, const ProgramFolderNames& names) {
    // The ".." is removed by text alone, without looking at the disk: "/opt/x/bin" gives
    // "/opt/x/share/quarnlx/data".
    return (executableFolder / ".." / "share" / "quarnlx" / fs::path(std::string(names.shippedFolder)))
        .lexically_normal();
}

std::string ReadPathPointer(const fs::path& path) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines) || lines.empty()) return std::string();
    return lines.front();
}

bool WritePathPointer(const fs::path& path, const fs::path& folder, FileError* error) {
    std::error_code ec;
    // The error code is not looked at here, since without the folder the write below fails and
    // reports it.
    fs::create_directories(path.parent_path(), ec);
    std::string text;
    AppendLine(text, folder.string());
    return WriteFileAtomically(path, text, error);
}

bool CopyMissingFiles(const fs::path& from, const fs::path& to, FileError* error) {
    bool ok = true;
    auto fail = [&](const fs::path& path, const std::string& reason) {
        // `ok` is still true only at the first failure, so later ones do not replace its path and
        // reason.
        if (ok && error) *error = FileError{path.string(), reason};
        ok = false;
    };
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        fail(to, ec.message());
        return false;
    }
    fs::recursive_directory_iterator it(from, ec), end;
    if (ec) return true;  // nothing shipped: nothing to copy
    for (; it != end; it.increment(ec)) {
        if (ec) {
            fail(from, ec.message());
            break;
        }
        // Folders are skipped here and made only when a file needs them, so an empty shipped
        // folder is not created.
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = it->path().lexically_relative(from).generic_string();
        // Every start asks this of every shipped file, and nearly always the
        // file is there under its own name: one look settles that.
        if (fs::exists(to / relative, ec)) continue;
        // Only a file not found under its own spelling gets here; this second look finds one kept
        // in another case, so that "Mst/Col.mst" is not put beside an existing "mst/COL.MST".
        const fs::path target = ResolveNoCase(to, relative);
        if (fs::exists(target, ec)) continue;
        fs::create_directories(target.parent_path(), ec);
        std::string bytes;
        FileError fileError;
        if (!ReadFileBytes(it->path(), bytes, &fileError) ||
            !WriteFileAtomically(target, bytes, &fileError)) {
            // The loop goes on after a failed file, so one bad file does not keep the rest from
            // being copied.
            fail(fileError.path, fileError.reason);
        }
    }
    return ok;
}

fs::path LocateProgramFolder(const fs::path& shippedData) {
    return LocateProgramFolder(shippedData, kEditorFolderNames);
}

fs::path LocateProgramFolder(const fs::path& shippedData, const ProgramFolderNames& names) {
    // The root folder itself is no data folder, as a bare drive root never was.
    const fs::path named(ReadPathPointer(PathPointerFile(names)));
    if (named.is_absolute() && !named.relative_path().empty()) {
        RemoveStaleSaveFiles(named, true);
        return named;
    }
    const fs::path folder = DefaultInstallFolder(names);
    // What a start or a save killed half-way left comes away first.
    RemoveStaleSaveFiles(folder, true);
    // The result is ignored: the folder is returned even when some files could not be copied.
    CopyMissingFiles(shippedData, folder);
    return folder;
}
