#pragma once
// What an open says of a file that is refused for what it is rather than
// for being missing or locked: a folder, no regular file (a FIFO, a device,
// a socket), a file larger than any file of the suite, or one with a line
// longer than any row. Each names the file, in the same words in every
// program; the last two name the kind of file the program was to read.

#include <filesystem>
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

// Whether `id` is one of those messages.
bool IsFileRefusalMessage(int id);

// Shows that message with its argument; false (nothing shown) when there is
// none.
bool ShowFileRefusal(MessageSink& sink, const FileError& error, const FileRefusalWords& words = {});

// For a file read whole whose kind is read line by line: when `bytes`, read
// from `path`, hold a line longer than kLongestTextLine, shows
// the message of a line too long naming the file and the line, and is true.
bool ShowLineTooLong(MessageSink& sink, const std::filesystem::path& path, std::string_view bytes,
                     const FileRefusalWords& words = {});
