/*
 * Turns the outcome of reading a file into a message that names the file, and converts documents
 * saved as UTF-8 to CP932. A failed read enters through ShowFileRefusal; bytes already read go
 * through TakeDocumentText, which tests the line lengths first and the coding second. Nothing is
 * kept between calls, so the result lies in the return value and the converted text.
 */
#include "resources/readmessages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/text.h"

namespace {

// The message for a read that failed with `error` when the file was refused
// for what it is; 0 for any other failure, which each caller words as it
// always has (not found, no permission, ...).
int FileRefusalMessage(const FileError& error, const FileRefusalWords& words) {
    if (error.code == EISDIR) return kMessageFolderNotAFile;
    if (error.code == kNotARegularFile) return kMessageNotARegularFile;
    if (error.code != EFBIG) return 0;
    // EFBIG stands for both limits. Lines count from 1, so a line above 0 marks a long line and 0
    // a file too large.
    return error.line > 0 ? words.lineTooLong : words.tooLarge;
}

}  // namespace

bool IsFileRefusalMessage(int id) {
    // Nothing ties this list to the functions that show the messages, so a new refusal id has to
    // be added here too.
    return id == kMessageFolderNotAFile || id == kMessageNotARegularFile ||
           id == kMessageFileTooLarge || id == kMessageLineTooLong ||
           id == kMessageSectionFileTooLarge || id == kMessageSectionLineTooLong ||
           id == kMessageUtf8WithoutCp932Form || id == kMessageCutInsideACharacter;
}

bool IsDocumentTextNotice(int id) {
    return id == kMessageReadFromUtf8 || id == kMessageLastLineWithoutItsEnd;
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
    // EFBIG with a nonzero line makes FileRefusalMessage choose words.lineTooLong, so a long line
    // found here reads the same as one reported by a failed read.
    return ShowFileRefusal(
        sink, FileError{path.string(), std::string(), EFBIG, std::string(), line}, words);
}

namespace {

// The line (from 1) that holds the byte at `offset` of `bytes`.
size_t LineOfOffset(std::string_view bytes, size_t offset) {
    return static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n')) + 1;
}

// "( file )\n( n 行目 )", with `more` after the line number.
std::string FileAndLine(const std::filesystem::path& path, size_t line,
                        std::string_view more = {}) {
    std::string text = "( " + Utf8ToCp932(path.string()) + " )\n( " + std::to_string(line) + " 行目";
    if (!more.empty()) text.append(" ").append(more);
    return text + " )";
}

// "U+XXXX" for the UTF-8 character at the start of `utf8`.
std::string CodePointText(std::string_view utf8) {
    const auto c = static_cast<unsigned char>(utf8[0]);
    // The first byte tells the length n, and 0x7F >> n masks off its length bits. For E3 81 82, n
    // is 3 and E3 leaves 3; the next two bytes make it 0xC1 and then 0x3042, shown as "U+3042".
    // `utf8` must not be empty.
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    unsigned long point = n == 1 ? c : c & (0x7Fu >> n);
    for (size_t k = 1; k < n && k < utf8.size(); ++k) {
        point = point << 6 | (static_cast<unsigned char>(utf8[k]) & 0x3Fu);
    }
    char text[16];
    std::snprintf(text, sizeof text, "U+%04lX", point);
    return text;
}

}  // namespace

bool TakeDocumentText(MessageSink& sink, const std::filesystem::path& path,
                      std::string_view bytes, std::optional<std::string>& converted,
                      const FileRefusalWords& words) {
    converted.reset();
    // Tested before the coding, so a file that also fails there still gets a single message.
    if (ShowLineTooLong(sink, path, bytes, words)) return false;
    // Counted only when told: most files are whole.
    auto lastLine = [&] { return LineOfOffset(bytes, bytes.size()); };
    switch (TextCodingOf(bytes)) {
        case TextCoding::Utf8CutShort:
            sink.Show(kMessageCutInsideACharacter, FileAndLine(path, lastLine()));
            return false;
        case TextCoding::Utf8: {
            size_t at = 0;
            if (!Utf8TextToCp932(bytes, converted.emplace(), &at)) {
                // emplace left a string in the optional; without the reset a refused text would
                // look converted.
                converted.reset();
                sink.Show(kMessageUtf8WithoutCp932Form,
                          FileAndLine(path, LineOfOffset(bytes, at), CodePointText(bytes.substr(at))));
                return false;
            }
            sink.Show(kMessageReadFromUtf8, Utf8ToCp932(path.string()));
            break;
        }
        case TextCoding::Cp932:
            if (EndsInsideACharacter(bytes)) {
                sink.Show(kMessageCutInsideACharacter, FileAndLine(path, lastLine()));
                return false;
            }
            break;
    }
    return true;
}

void TellLastLineWithoutItsEnd(MessageSink& sink, const std::filesystem::path& path,
                               std::string_view bytes) {
    // An empty file has no last line to tell of, and back() needs at least one byte.
    if (bytes.empty() || bytes.back() == '\n') return;
    sink.Show(kMessageLastLineWithoutItsEnd, FileAndLine(path, LineOfOffset(bytes, bytes.size())));
}

bool TakeDocumentText(MessageSink& sink, const std::filesystem::path& path, std::string& bytes,
                      const FileRefusalWords& words) {
    std::optional<std::string> converted;
    if (!TakeDocumentText(sink, path, std::string_view(bytes), converted, words))
        return false;
    // Replaced only after the inner call has returned, since its view looks into `bytes`. After a
    // refusal, or for CP932 text, `bytes` stays as it was.
    if (converted) bytes = std::move(*converted);
    return true;
}
