#include "resources/readmessages.h"

#include <cerrno>

#include "common/cp932.h"
#include "common/messagesink.h"

namespace {

// The message for a read that failed with `error` when the file was refused
// for what it is; 0 for any other failure, which each caller words as it
// always has (not found, no permission, ...).
int FileRefusalMessage(const FileError& error) {
    if (error.code == kNotARegularFile) return kMessageNotARegularFile;
    if (error.code != EFBIG) return 0;
    return error.line > 0 ? kMessageLineTooLong : kMessageFileTooLarge;
}

}  // namespace

bool IsFileRefusalMessage(int id) {
    return id == kMessageNotARegularFile || id == kMessageFileTooLarge || id == kMessageLineTooLong;
}

bool ShowFileRefusal(MessageSink& sink, const FileError& error) {
    const int id = FileRefusalMessage(error);
    if (id == 0) return false;
    const std::string file = Utf8ToCp932(error.path);
    if (id == kMessageLineTooLong) {
        sink.Show(id, "( " + file + " )\n( " + std::to_string(error.line) + " 行目 )");
    } else {
        sink.Show(id, file);
    }
    return true;
}

bool ShowLineTooLong(MessageSink& sink, const std::filesystem::path& path, std::string_view bytes) {
    const size_t line = FirstLineLongerThan(bytes, kLongestTextLine);
    if (line == 0) return false;
    return ShowFileRefusal(sink,
                           FileError{path.string(), std::string(), EFBIG, std::string(), line});
}
