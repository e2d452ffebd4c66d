#include "resources/readmessages.h"

#include <cerrno>

#include "common/cp932.h"
#include "common/messagesink.h"

namespace {

// The message for a read that failed with `error` when the file was refused
// for what it is; 0 for any other failure, which each caller words as it
// always has (not found, no permission, ...).
int FileRefusalMessage(const FileError& error, const FileRefusalWords& words) {
    if (error.code == EISDIR) return kMessageFolderNotAFile;
    if (error.code == kNotARegularFile) return kMessageNotARegularFile;
    if (error.code != EFBIG) return 0;
    return error.line > 0 ? words.lineTooLong : words.tooLarge;
}

}  // namespace

bool IsFileRefusalMessage(int id) {
    return id == kMessageFolderNotAFile || id == kMessageNotARegularFile ||
           id == kMessageFileTooLarge || id == kMessageLineTooLong ||
           id == kMessageSectionFileTooLarge || id == kMessageSectionLineTooLong;
}

bool ShowFileRefusal(MessageSink& sink, const FileError& error, const FileRefusalWords& words) {
    const int id = FileRefusalMessage(error, words);
    if (id == 0) return false;
    const std::string file = Utf8ToCp932(error.path);
    if (id == words.lineTooLong) {
        sink.Show(id, "( " + file + " )\n( " + std::to_string(error.line) + " 行目 )");
    } else {
        sink.Show(id, file);
    }
    return true;
}

bool ShowLineTooLong(MessageSink& sink, const std::filesystem::path& path, std::string_view bytes,
                     const FileRefusalWords& words) {
    const size_t line = FirstLineLongerThan(bytes, kLongestTextLine);
    if (line == 0) return false;
    return ShowFileRefusal(
        sink, FileError{path.string(), std::string(), EFBIG, std::string(), line}, words);
}
