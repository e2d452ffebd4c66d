#pragma once
// What a save says to the user: a save that failed names the file and why
// (disk full, no permission, ...) in message 61921 of every program, a print
// to a file in 61704; a save over a file that changed on disk since it was
// opened or last saved asks first (61922).

#include <filesystem>
#include <string>

#include "common/filestamp.h"
#include "common/textfile.h"

class MessageSink;

// "保存できませんでした\n%1", %1 the file in brackets and, on the next line,
// the reason.
inline constexpr int kMessageSaveFailedBecause = 61921;

// "... 上書きしてよいのですか?\n( %1 )", Yes and No.
inline constexpr int kMessageChangedOnDisk = 61922;

// "印刷できませんでした\n%1": a print to a file that could not be put in
// place, %1 as in 61921.
inline constexpr int kMessagePrintFailedBecause = 61704;

// Why a write failed, in the user's words, from its errno value; a value with
// no text of its own gives the system's reason. When the folder refused, the
// reason names it.
std::string SaveFailureReason(const FileError& error);

// The argument of 61921 for `error` (whose path names the file).
std::string SaveFailureText(const FileError& error);

// Shows message 61921 for `error`.
void ShowSaveFailure(MessageSink& sink, const FileError& error);

// The argument of 61704 for pages that could not be written whole into the
// temporary folder `folder` before they were to replace `target` (UTF-8).
std::string PagesCutShortText(const std::string& target, const std::filesystem::path& folder);

// Before a save to `path` of the document opened or last saved as `known`:
// true when the file is still as it was then or is no longer there, else the
// question 61922 and whether the user answered Yes.
bool ConfirmSaveOverChangedFile(const std::filesystem::path& path, const FileStamp& known,
                                MessageSink& sink);
