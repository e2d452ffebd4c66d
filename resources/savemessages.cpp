/*
 * Turns the outcome of a save into CP932 text and shows it through a MessageSink. A failure passes
 * from SaveFailureText to SaveFailureReason, which hands it to FolderFailureReason when the error
 * names a folder; both turn to RecordTroubleText when no save record could be kept.
 * WriteFileAndTell reports a successful save that replaced the file through TellReplacedInstead.
 * ConfirmSaveOverChangedFile belongs ahead of a save, UseSaveLeftoversBeforeOpening ahead of a
 * read. Nothing here keeps state between calls.
 */
#include "resources/savemessages.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/savejournal.h"

namespace {

// A path as messages name it, in brackets.
std::string Bracketed(const std::string& utf8) { return "( " + Utf8ToCp932(utf8) + " )"; }

// The error_code overload makes a path that cannot be examined give false instead of throwing
// while another failure is being reported.
bool IsFolder(const std::string& utf8) {
    std::error_code failed;
    return std::filesystem::is_directory(utf8, failed);
}

// Why a folder refused to take a file, naming it.
std::string FolderFailureReason(const FileError& error) {
    const std::string folder = Bracketed(error.folder);
    switch (error.code) {
        case kNoSaveRecord:
            // The file could have been overwritten in place, but not
            // without a record.
            return "フォルダ " + folder +
                   " に書き込む権限がなく、途中で止まったときに続きを書き戻すための記録も残せないた"
                   "め、書き換えませんでした. 別のフォルダに保存してください: " +
                   RecordTroubleText(error.record);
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
            // IsFolder is also false for a folder that could not be examined, so that case ends
            // here too.
            return "保存先のフォルダ " + folder + " がありません";
        case EROFS:
            return "フォルダ " + folder + " は読み取り専用の場所にあります";
        default:
            return "フォルダ " + folder + " に書き込めません: " + Utf8ToCp932(error.reason);
    }
}

}  // namespace

// An error that names a folder is settled first, so the switch is reached only with an empty
// folder. kNoSaveRecord and kNotARegularFile share it with errno values and must differ from those
// listed, or the case labels clash.
std::string SaveFailureReason(const FileError& error) {
    if (!error.folder.empty()) return FolderFailureReason(error);
    switch (error.code) {
        case kNoSaveRecord:
            return "ほかのユーザーのファイルで置き換えられず、途中で止まったときに続きを書き戻すた"
                   "めの記録も残せないため、"
                   "書き換えませんでした. 別の名前で保存してください: " +
                   RecordTroubleText(error.record);
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空き容量が足りません";
        case EFBIG:
            // Also a file its open would refuse (FitsTextFileBounds).
            if (error.line == 0) return "ファイルが大きすぎます";
            // A nonzero line is the one that is too long: 120 begins the text with "120 行目".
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
    // Only Yes lets the save go on; another answer from the sink counts as a refusal.
    return sink.Show(kMessageChangedOnDisk, Utf8ToCp932(path.string()), MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

namespace {

// "NAME (ユーザーID N)", or the id alone for a user the database does not know.
std::string UserText(long user) {
    std::string name;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 with found left null for an unknown id, so both are tested. The strings
    // of entry lie in buffer, so the name is converted while buffer still lives. A failed lookup,
    // also one whose data outgrows the buffer, leaves name empty: id 0 gives "root (ユーザーID 0)"
    // when root is found, else "(ユーザーID 0)".
    if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found && found->pw_name) {
        name = Utf8ToCp932(found->pw_name) + " ";
    }
    return name + "(ユーザーID " + std::to_string(user) + ")";
}

// Works as UserText does. The group's member list shares the buffer, so a very large group can
// fail the lookup and show its id alone.
std::string GroupText(long group) {
    std::string name;
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getgrgid_r(static_cast<gid_t>(group), &entry, buffer.data(), buffer.size(), &found) ==
            0 &&
        found && found->gr_name) {
        name = Utf8ToCp932(found->gr_name) + " ";
    }
    return name + "(グループID " + std::to_string(group) + ")";
}

// A negative id means the saver is not known. It is caught before UserText casts it to uid_t,
// where -1 would turn into a huge id.
std::string SaverText(long saver) {
    if (saver < 0) return "保存した人: 不明";
    return "保存した人: " + UserText(saver);
}

}  // namespace

std::string RecordTroubleText(const RecordTrouble& trouble) {
    const std::string folder = Bracketed(trouble.folder.string());
    switch (trouble.kind) {
        case RecordTrouble::None:
            // Callers test for this empty text: TellReplacedInstead then adds no reason, and
            // UseSaveLeftoversBeforeOpening says that no record was found.
            return {};
        case RecordTrouble::NoStateFolder:
            return "保存の記録を置くフォルダが決まりません (XDG_STATE_HOME も HOME もありません)";
        case RecordTrouble::OthersMayWrite:
            return "保存の記録を置くフォルダ " + folder + " は、ほかの人も書き込めます";
        case RecordTrouble::OthersMayEnter:
            return "保存の記録を置くフォルダ " + folder + " は、ほかの人も開けます";
        case RecordTrouble::NotOwn:
            return "保存の記録を置くフォルダ " + folder + " は、ほかのユーザーのものです";
        case RecordTrouble::Link:
            return "保存の記録を置くフォルダ " + folder + " は、フォルダではなくリンクです";
        case RecordTrouble::NotAFolder:
            return "保存の記録を置く場所 " + folder + " は、フォルダではありません";
        // Only this kind is explained by trouble.code, so it goes on to the errno switch below;
        // the kinds above have returned.
        case RecordTrouble::Failed:
            break;
    }
    switch (trouble.code) {
        case ENOSPC:
        case EDQUOT:
            return "保存の記録を置くフォルダ " + folder + " のディスクの空き容量が足りません";
        case EROFS:
            return "保存の記録を置くフォルダ " + folder + " は読み取り専用の場所にあります";
        case EACCES:
        case EPERM:
            return "保存の記録を置くフォルダ " + folder + " に書き込む権限がありません";
        default:
            return "保存の記録を置くフォルダ " + folder +
                   " に書き込めません: " + Utf8ToCp932(std::strerror(trouble.code));
    }
}

void TellReplacedInstead(MessageSink& sink, const std::filesystem::path& path,
                         const ReplacedInstead& replaced) {
    if (!replaced.replaced) return;
    std::string text = Bracketed(path.string());
    if (replaced.otherNames > 0) {
        text += "\nこのファイルのほかの名前 (ハードリンク " + std::to_string(replaced.otherNames) +
                " 個) は前の内容のままです";
    }
    // The new file's owner and group as they are: a folder whose new files
    // take its group gives the folder's, not this user's.
    if (replaced.formerOwner >= 0) {
        // A negative former id means there is no change to tell; 0 is root and counts as an owner.
        text += "\nファイルの持ち主が " + UserText(replaced.formerOwner) + " から " +
                UserText(replaced.owner) + " に変わりました";
    }
    if (replaced.formerGroup >= 0) {
        text += "\nファイルのグループが " + GroupText(replaced.formerGroup) + " から " +
                GroupText(replaced.group) + " に変わりました";
    }
    // The access list by what it did; any other attribute by its name.
    std::string others;
    for (const std::string& name : replaced.lostAttributes) {
        if (name == kAccessListAttribute) {
            text +=
                "\nファイルのアクセス制御リストを新しいファイルに引き継げませんでした: "
                "リストで読み書きを許されていたユーザーとグループは、もう読み書きできません";
        } else {
            // Names after the first get a comma, so user.a and user.b share one line as "user.a,
            // user.b".
            others += (others.empty() ? "" : ", ") + Utf8ToCp932(name);
        }
    }
    if (!others.empty())
        text += "\nファイルの拡張属性 ( " + others + " ) を新しいファイルに引き継げませんでした";
    const std::string why = RecordTroubleText(replaced.why);
    if (!why.empty()) text += "\n" + why;
    sink.Show(kMessageSavedByReplacing, text);
}

bool WriteFileAndTell(const std::filesystem::path& path, std::string_view bytes,
                      MessageSink& sink, FileError* error) {
    ReplacedInstead replaced;
    // A failed write returns before anything is shown, so the caller has to report the error, for
    // example with ShowSaveFailure.
    if (!WriteFileAtomically(path, bytes, error, &replaced)) return false;
    TellReplacedInstead(sink, path, replaced);
    return true;
}

bool UseSaveLeftoversBeforeOpening(const std::filesystem::path& path, MessageSink& sink) {
    // This has to come before the file is read, since it may rewrite the file's content.
    const KilledSaveFound found = UseSaveLeftovers(path, true);
    const std::string both = Bracketed(path.string()) + "\n" + Bracketed(found.kept.string());
    // What this user's killed saves came to, then the mark no record of this
    // user's accounts for; a question comes last, once everything is told.
    if (found.what == SaveLeftover::Restored) sink.Show(kMessageSaveLeftoverRestored, Utf8ToCp932(path.string()));
    if (found.what == SaveLeftover::Changed) sink.Show(kMessageSaveLeftoverChanged, both);
    // The saver's id picks the message: the effective user's own gives 61039 with the reason,
    // another one, also a negative unknown id, gives 61038. The test stands apart from found.what,
    // so this message can follow one of those above.
    if (found.halfWritten && found.saver == static_cast<long>(::geteuid())) {
        const std::string why = RecordTroubleText(found.ownRecord);
        sink.Show(
            kMessageOwnSaveHalfWritten,
            Bracketed(path.string()) + "\n" + (why.empty() ? "保存の記録が見つかりません" : why));
    } else if (found.halfWritten) {
        sink.Show(kMessageMaybeHalfWritten, Bracketed(path.string()) + "\n" + SaverText(found.saver));
    }
    if (found.what != SaveLeftover::Kept) return true;
    return sink.Show(kMessageSaveLeftoverKept, both, MessageButtons::YesNo) == MessageAnswer::Yes;
}
