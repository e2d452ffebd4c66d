#pragma once
// What an open says of a file that is refused for what it is rather than
// for being missing or locked: no regular file (a FIFO, a device, a socket),
// a file larger than any file of the suite, or one with a line longer than
// any row. Each names the file, in every program.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/textfile.h"

class MessageSink;

// "...普通のファイルではないため開けません\n( %1 )".
inline constexpr int kMessageNotARegularFile = 61033;
// "ファイルが大きすぎます. ...\n( %1 )".
inline constexpr int kMessageFileTooLarge = 61310;
// "長すぎる行があります. ...\n%1", %1 the file and, on the next line, the
// line, each in brackets.
inline constexpr int kMessageLineTooLong = 61311;

// Whether `id` is one of those messages.
bool IsFileRefusalMessage(int id);

// Shows that message with its argument; false (nothing shown) when there is
// none.
bool ShowFileRefusal(MessageSink& sink, const FileError& error);

// For a file read whole whose kind is read line by line: when `bytes`, read
// from `path`, hold a line longer than kLongestTextLine, shows
// kMessageLineTooLong naming the file and the line, and is true.
bool ShowLineTooLong(MessageSink& sink, const std::filesystem::path& path, std::string_view bytes);
