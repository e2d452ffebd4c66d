#pragma once
// What a save says to the user: a save that failed names the file and why
// (disk full, no permission, ...) in message 61921 of every program, a print
// to a file in 61704; a save over a file that changed on disk since it was
// opened or last saved asks first (61922). A file that a killed save left
// half written is told of when it is opened (61035 to 61038).

#include <filesystem>
#include <string>
#include <string_view>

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

// "保存の途中で止まっていたファイルを、保存しようとした内容で書き直しました
// \n( %1 )": the file was given the whole content of a save that was killed
// while it overwrote the file.
inline constexpr int kMessageSaveLeftoverRestored = 61035;

// "... このまま開きますか?\n%1", Yes and No, %1 the file and, on the next line,
// the file that keeps the whole content of the killed save, each in
// brackets: the file could not be given that content and may hold the old
// file's tail.
inline constexpr int kMessageSaveLeftoverKept = 61036;

// "...そのままにしました. ...\n%1", %1 as in 61036: the file was changed
// after this user's save of it was killed; it is left as it is, and the
// killed save's content is kept in the second file.
inline constexpr int kMessageSaveLeftoverChanged = 61037;

// "...書きかけかもしれません. ...\n%1", %1 the file in brackets and, on the
// next line, the user whose save the file's mark names: a save began to
// overwrite the file and did not end, and only its own user can finish it.
// Told, the file is opened as it is.
inline constexpr int kMessageMaybeHalfWritten = 61038;

// "このファイルはあなたの保存が途中で止まったままで、...\n%1", %1 the file in
// brackets and, on the next line, why the record of that save cannot be
// used (none found, or what is wrong with the state folder): this user's
// own save began to overwrite the file and did not end. Told, the file is
// opened as it is.
inline constexpr int kMessageOwnSaveHalfWritten = 61039;

// "保存しましたが、...新しいファイルで置き換えました\n%1", %1 the file in
// brackets and, one a line, what that changed (its other names keep the
// old content; the owner and group it could not keep, and those it has
// now; its access list and the other extended attributes the new file
// lacks) and why no record could be kept: a file that had to stay the same
// file was replaced (ReplacedInstead).
inline constexpr int kMessageSavedByReplacing = 61923;

// Why a write failed, in the user's words, from its errno value; a value with
// no text of its own gives the system's reason. When the folder refused, the
// reason names it: as missing only where it is not there, since a folder that
// is there may answer a new file with "no such file" too (/proc).
std::string SaveFailureReason(const FileError& error);

// The argument of 61921 for `error` (whose path names the file).
std::string SaveFailureText(const FileError& error);

// Shows message 61921 for `error`.
void ShowSaveFailure(MessageSink& sink, const FileError& error);

// Why no record of a save can be kept (or used), in the user's words,
// naming the folder concerned; empty for RecordTrouble::None.
std::string RecordTroubleText(const RecordTrouble& trouble);

// After a save to `path` that replaced a file that had to stay the same
// file: message 61923, saying what that changed; nothing when the save did
// not.
void TellReplacedInstead(MessageSink& sink, const std::filesystem::path& path,
                         const ReplacedInstead& replaced);

// WriteFileAtomically for a save the user asked for, which tells the user
// what a replace changed (TellReplacedInstead) once the file is written.
// False (and `error` filled) when it was not; the caller says so.
bool WriteFileAndTell(const std::filesystem::path& path, std::string_view bytes,
                      MessageSink& sink, FileError* error = nullptr);

// The argument of 61704 for pages that could not be written whole into the
// temporary folder `folder` before they were to replace `target` (UTF-8).
std::string PagesCutShortText(const std::string& target, const std::filesystem::path& folder);

// Before a save to `path` of the document opened or last saved as `known`:
// true when the file is still as it was then or is no longer there, else the
// question 61922 and whether the user answered Yes.
bool ConfirmSaveOverChangedFile(const std::filesystem::path& path, const FileStamp& known,
                                MessageSink& sink);

// Before a file that the user opens is read: what a killed save of it left is
// used (UseSaveLeftovers). A file given the save's whole content says so
// (61035); one that could not be given it asks whether to open it as it is
// (61036); one changed since says where the save's content is kept (61037);
// one whose mark says that a save did not end says so, whatever else was
// told: another user's (61038, naming that user), or this user's own whose
// record cannot be used (61039, saying why). False when the user chose not
// to open it.
bool UseSaveLeftoversBeforeOpening(const std::filesystem::path& path, MessageSink& sink);
