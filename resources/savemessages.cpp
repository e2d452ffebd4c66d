#include "resources/savemessages.h"

#include <pwd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/savejournal.h"

namespace {

// A path as messages name it, in brackets.
std::string Bracketed(const std::string& utf8) { return "( " + Utf8ToCp932(utf8) + " )"; }

bool IsFolder(const std::string& utf8) {
    std::error_code failed;
    return std::filesystem::is_directory(utf8, failed);
}

// Why a folder refused to take a file, naming it.
std::string FolderFailureReason(const FileError& error) {
    const std::string folder = Bracketed(error.folder);
    switch (error.code) {
        case EACCES:
        case EPERM:
            return "フォルダ " + folder + " に書き込む権限がありません";
        case ENOENT:
        case ENOTDIR:
            // A folder that is there may still take no file: the system's
            // own folders (/proc) answer root's new file with "no such file".
            if (IsFolder(error.folder)) {
                return "フォルダ " + folder + " に書き込めません: この場所にはファイルを作れません";
            }
            return "保存先のフォルダ " + folder + " がありません";
        case EROFS:
            return "フォルダ " + folder + " は読み取り専用の場所にあります";
        default:
            return "フォルダ " + folder + " に書き込めません: " + Utf8ToCp932(error.reason);
    }
}

}  // namespace

std::string SaveFailureReason(const FileError& error) {
    if (!error.folder.empty()) return FolderFailureReason(error);
    switch (error.code) {
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空き容量が足りません";
        case EFBIG:
            // Also a file its open would refuse (FitsTextFileBounds).
            if (error.line == 0) return "ファイルが大きすぎます";
            return std::to_string(error.line) + " 行目が長すぎて、保存すると開けないファイルになります";
        case EACCES:
        case EPERM:
            return "書き込む権限がありません";
        case EROFS:
            return "読み取り専用の場所には書き込めません";
        case ENOENT:
        case ENOTDIR:
            return "保存先のフォルダがありません";
        case EISDIR:
            return "同じ名前のフォルダがあります";
        case kNotARegularFile:
            return "名前付きパイプやデバイスなど、普通のファイルではありません";
        case ELOOP:
            return "リンクが循環しています";
        case EIO:
            return "ディスクの読み書きに失敗しました";
        default:
            return Utf8ToCp932(error.reason);
    }
}

std::string SaveFailureText(const FileError& error) {
    return Bracketed(error.path) + "\n" + SaveFailureReason(error);
}

void ShowSaveFailure(MessageSink& sink, const FileError& error) {
    sink.Show(kMessageSaveFailedBecause, SaveFailureText(error));
}

std::string PagesCutShortText(const std::string& target, const std::filesystem::path& folder) {
    return "( " + Utf8ToCp932(target) + " )\n一時フォルダ ( " + Utf8ToCp932(folder.string()) +
           " ) に書き込めませんでした";
}

bool ConfirmSaveOverChangedFile(const std::filesystem::path& path, const FileStamp& known,
                                MessageSink& sink) {
    // A file that is gone holds no one's work: the save only makes it again.
    const FileStamp now = StampOf(path);
    if (!now.exists || now == known) return true;
    return sink.Show(kMessageChangedOnDisk, Utf8ToCp932(path.string()), MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

std::string SaverText(long saver) {
    if (saver < 0) return "保存した人: 不明";
    std::string name;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(static_cast<uid_t>(saver), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name) {
        name = Utf8ToCp932(found->pw_name) + " ";
    }
    return "保存した人: " + name + "(ユーザーID " + std::to_string(saver) + ")";
}

bool UseSaveLeftoversBeforeOpening(const std::filesystem::path& path, MessageSink& sink) {
    const KilledSaveFound found = UseSaveLeftovers(path, true);
    const std::string both = Bracketed(path.string()) + "\n" + Bracketed(found.kept.string());
    // What this user's killed saves came to, then the mark no record of this
    // user's accounts for; a question comes last, once everything is told.
    if (found.what == SaveLeftover::Restored) sink.Show(kMessageSaveLeftoverRestored, Utf8ToCp932(path.string()));
    if (found.what == SaveLeftover::Changed) sink.Show(kMessageSaveLeftoverChanged, both);
    if (found.halfWritten) {
        sink.Show(kMessageMaybeHalfWritten, Bracketed(path.string()) + "\n" + SaverText(found.saver));
    }
    if (found.what != SaveLeftover::Kept) return true;
    return sink.Show(kMessageSaveLeftoverKept, both, MessageButtons::YesNo) == MessageAnswer::Yes;
}
