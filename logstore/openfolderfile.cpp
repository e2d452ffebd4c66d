/*
 * Turns a two-line text file into a folder and a file name and back, with CP932 in the file and
 * UTF-8 in the paths.
 */
#include "logstore/openfolderfile.h"

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"

LastOpenedFile ReadOpenFolderFile(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    LastOpenedFile last;
    if (!ReadTextLines(file, lines)) return last;
    if (lines.size() >= 1) last.folder = Cp932ToUtf8(lines[0]);
    // Each line is tested for by itself, so a file of one line still gives the folder and leaves
    // the name empty.
    if (lines.size() >= 2) last.name = Cp932ToUtf8(lines[1]);
    return last;
}

bool WriteOpenFolderFile(const std::filesystem::path& file, const std::filesystem::path& opened) {
    std::string bytes;
    AppendLine(bytes, PathText(opened.parent_path()));
    AppendLine(bytes, PathText(opened.filename()));
    return WriteFileAtomically(file, bytes);
}
