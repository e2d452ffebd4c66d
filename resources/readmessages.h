#pragma once
// What an open says of a file that is refused for what it is rather than
// for being missing or locked: a folder, no regular file (a FIFO, a device,
// a socket), a file larger than any file of the suite, or one with a line
// longer than any row. Each names the file, in the same words in every
// program; the last two name the kind of file the program was to read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/textfile.h"

class MessageSink;

// "フォルダは開けません. ファイルを選んでください\n( %1 )".
inline constexpr int kMessageFolderNotAFile = 61030;
// "...普通のファイルではないため開けません\n( %1 )".
inline constexpr int kMessageNotARegularFile = 61033;
// "ファイルが大きすぎます. ...\n( %1 )".
inline constexpr int kMessageFileTooLarge = 61310;
// "長すぎる行があります. ...\n%1", %1 the file and, on the next line, the
// line, each in brackets.
inline constexpr int kMessageLineTooLong = 61311;

// A document saved as UTF-8 (as Linux text editors save), read converted to
// CP932: "UTF-8 で保存されたファイルでした. Shift-JIS に変換して読み込みました
// ...\n( %1 )".
inline constexpr int kMessageReadFromUtf8 = 61312;
// A document saved as UTF-8 holding a character that CP932 has no form for:
// "...Shift-JIS にない文字があります. 読み込みませんでした\n%1", %1 the file
// and, on the next line, the line and the character ("n 行目 U+XXXX"), each
// in brackets.
inline constexpr int kMessageUtf8WithoutCp932Form = 61313;
// A file that ends inside a character: "ファイルが文字の途中で切れています
// ...\n%1", %1 the file and, on the next line, its last line, in brackets.
inline constexpr int kMessageCutInsideACharacter = 61314;
// A file whose last line has no line end: "ファイルの最後の行が改行で終わって
// いません ...\n%1" as above; the file is read, that line as it stands.
inline constexpr int kMessageLastLineWithoutItsEnd = 61315;

// The section program's for its section files ("...断面図ファイルではないため
// 開きませんでした"), which it reads besides logs and settings.
inline constexpr int kMessageSectionFileTooLarge = 62004;
inline constexpr int kMessageSectionLineTooLong = 62005;

// The messages of a file too large and of a line too long for the kind of
// file read: logs and settings files unless told.
struct FileRefusalWords {
    int tooLarge = kMessageFileTooLarge;
    int lineTooLong = kMessageLineTooLong;
};
inline constexpr FileRefusalWords kSectionFileWords{kMessageSectionFileTooLarge,
                                                    kMessageSectionLineTooLong};

// Whether `id` is one of those messages, or a refusal of TakeDocumentText.
bool IsFileRefusalMessage(int id);

// Whether `id` tells of a document that was read all the same: converted
// from UTF-8 (TakeDocumentText), or a last line without its line end
// (TellLastLineWithoutItsEnd).
bool IsDocumentTextNotice(int id);

// Shows that message with its argument; false (nothing shown) when there is
// none.
bool ShowFileRefusal(MessageSink& sink, const FileError& error, const FileRefusalWords& words = {});

// For a file read whole whose kind is read line by line: when `bytes`, read
// from `path`, hold a line longer than kLongestTextLine, shows
// the message of a line too long naming the file and the line, and is true.
bool ShowLineTooLong(MessageSink& sink, const std::filesystem::path& path, std::string_view bytes,
                     const FileRefusalWords& words = {});

// The bytes of a document that is read as CP932 text lines (a log of a
// line-based kind, a section, a style), read from `path`, taken as its text.
// Refused, with one message naming the file (false):
// - a line longer than kLongestTextLine, as ShowLineTooLong refuses it;
// - a file that ends inside a character, in CP932 or in UTF-8: a file cut
//   short (kMessageCutInsideACharacter, the line named);
// - a text saved as UTF-8 that holds a character CP932 has no form for
//   (kMessageUtf8WithoutCp932Form, the line and the character named).
// A text saved as UTF-8 whose every character has a CP932 form is converted
// into `converted` and told (kMessageReadFromUtf8); `converted` holds
// nothing for a text in CP932 or plain ASCII, which is read as it stands.
bool TakeDocumentText(MessageSink& sink, const std::filesystem::path& path,
                      std::string_view bytes, std::optional<std::string>& converted,
                      const FileRefusalWords& words = {});
// The same with the converted text put in the place of `bytes`.
bool TakeDocumentText(MessageSink& sink, const std::filesystem::path& path, std::string& bytes,
                      const FileRefusalWords& words = {});

// A document read from `path` whose last line has no line end, which a cut
// leaves and some editors too: told (kMessageLastLineWithoutItsEnd, the line
// named) once its reader has taken the file, that line as it stands.
void TellLastLineWithoutItsEnd(MessageSink& sink, const std::filesystem::path& path,
                               std::string_view bytes);
