#pragma once
// The rules of the viewer-open dialog without a window: the file types and
// their patterns, the folder as typed, the file list of a folder, and the
// preview of one file (its format code from its first line, and the survey
// name, boring name and memo of its title section).

#include <filesystem>
#include <string>
#include <vector>

// The file-type entries (CP932), "*.kvw   (...)" and so on.
const std::vector<std::string>& ViewerFileTypes();
// The pattern of a file-type entry: its text up to the first blank; empty
// when it has none.
std::string PatternOfFileType(const std::string& entry);
// A folder longer than one character loses a trailing "/"; "/" stays.
std::string TrimmedFolder(const std::string& folder);
// The names of the files (not folders) in `folder` that match the wildcard
// pattern (* and ?, any case), sorted; none when the folder cannot be read.
std::vector<std::string> MatchingFileNames(const std::string& folder, const std::string& pattern);

// How many lines of a file the preview reads, and the title items it shows.
inline constexpr int kViewerPreviewLines = 200;

struct ViewerPreview {
    int code = 0;                   // ClassifyLabelFirstLine; -1 when the file cannot be read
    std::string codeText;           // "%d" of a readable code (400..799), else empty
    std::string surveyName = " -";  // title item 1
    std::string boringName;         // title item 5
    std::string memo;               // title item 33, or why the file cannot be opened
};
ViewerPreview ReadViewerPreview(const std::filesystem::path& path);
// Whether the dialog may close with this file: a path and a code of 400 to
// 799.
bool ViewerAccepts(const std::string& path, int code);
