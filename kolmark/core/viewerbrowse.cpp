/*
 * Lists the files of a folder that match a wildcard and reads enough of one file to describe it.
 * PatternOfFileType turns a chosen type entry into the pattern for MatchingFileNames, and
 * ReadViewerPreview yields the code that ViewerAccepts later judges. The functions keep no state
 * between calls and report failures in their results.
 */
#include "kolmark/core/viewerbrowse.h"

#include <fnmatch.h>

#include <algorithm>

#include "common/numtext.h"
#include "common/textfile.h"
#include "kolmark/core/labellog.h"
#include "resources/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMsgNoFile = 32794;
constexpr int kMsgNotALog = 32792;

constexpr int kSurveyItem = 1;
constexpr int kBoringItem = 5;
constexpr int kMemoItem = 33;

}  // namespace

const std::vector<std::string>& ViewerFileTypes() {
    // The blank after the pattern is needed, since PatternOfFileType cuts there.
    static const std::vector<std::string> types = {
        "*.kvw   (Kolvia柱状図形式)", "*.jdw   (JACIC版v7形式)", "*.gdw  (岩盤柱状図v7形式)",
        "*.*   (すべて)"};
    return types;
}

std::string PatternOfFileType(const std::string& entry) {
    const size_t blank = entry.find(' ');
    return blank == std::string::npos ? std::string() : entry.substr(0, blank);
}

std::string TrimmedFolder(const std::string& folder) {
    if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
    return folder;
}

std::vector<std::string> MatchingFileNames(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder means the current directory. With an error code given, a folder that cannot
    // be opened yields an empty list and no exception.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Has its own error code, so that one entry whose type cannot be read is skipped and does
        // not end the loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ViewerPreview ReadViewerPreview(const fs::path& path) {
    ViewerPreview preview;
    std::string bytes;
    if (!ReadFileBytes(path, bytes, nullptr, KilledSaves::UseFirst, kLargestTextFile)) {
        // On this and the next early return the survey name keeps its " -", and the memo carries
        // the reason.
        preview.code = -1;
        preview.memo = StringText(kMsgNoFile, Program::Kolmark);
        return preview;
    }
    preview.code = ClassifyLabelFile(bytes);
    if (!IsLabelReadableCode(preview.code)) {
        preview.memo = StringText(kMsgNotALog, Program::Kolmark);
        return preview;
    }
    preview.codeText = FormatInt(preview.code);
    std::vector<std::string> lines = SplitLines(bytes);
    if (lines.size() > static_cast<size_t>(kViewerPreviewLines)) lines.resize(kViewerPreviewLines);
    // A "$$Z" line sets 1, so the line after it is the survey name, the fifth the boring name and
    // the 33rd the memo. Empty lines count too, as they stand for items left blank.
    int item = 0;  // title line after the marker; 0 before it
    for (const std::string& line : lines) {
        if (line.rfind("$$", 0) == 0) {
            // Another section ends the title lines.
            item = line.rfind("$$Z", 0) == 0 ? 1 : 0;
            continue;
        }
        if (item == 0) continue;
        if (item == kSurveyItem) preview.surveyName = line;
        if (item == kBoringItem) preview.boringName = line;
        if (item == kMemoItem) preview.memo = line;
        ++item;
    }
    return preview;
}

bool ViewerAccepts(const std::string& path, int code) {
    return !path.empty() && IsLabelReadableCode(code);
}
