// What a failed save says: the file, then why; when it was the folder that
// refused, the reason names the folder, so that the user knows where to look.

#include "resources/savemessages.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "tests/support/groupshare.h"
#include "tests/support/tempdir.h"

namespace {

struct FailureCase {
    const char* name;
    int code;
    const char* folder;  // "" when the file itself refused
    const char8_t* expected;
};

class SaveFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailure, NamesTheFileAndWhy) {
    const FailureCase& c = GetParam();
    const FileError error{"/data/logs/a.kvw", "Some system reason", c.code, c.folder};
    EXPECT_EQ(Cp932ToUtf8(SaveFailureText(error)), reinterpret_cast<const char*>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, SaveFailure,
    testing::Values(
        FailureCase{"folder_without_permission", EACCES, "/data/logs",
                    u8"( /data/logs/a.kvw )\nフォルダ ( /data/logs ) に書き込む権限がありません"},
        FailureCase{"missing_folder", ENOENT, "/data/logs",
                    u8"( /data/logs/a.kvw )\n保存先のフォルダ ( /data/logs ) がありません"},
        FailureCase{"read_only_place", EROFS, "/data/logs",
                    u8"( /data/logs/a.kvw )\nフォルダ ( /data/logs ) は読み取り専用の場所にあります"},
        FailureCase{"other_folder_reason", EMLINK, "/data/logs",
                    u8"( /data/logs/a.kvw )\nフォルダ ( /data/logs ) に書き込めません: Some system reason"},
        FailureCase{"read_only_file", EACCES, "", u8"( /data/logs/a.kvw )\n書き込む権限がありません"},
        FailureCase{"disk_full", ENOSPC, "", u8"( /data/logs/a.kvw )\nディスクの空き容量が足りません"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A folder that is there but takes no new file (the system's own folders,
// such as /proc, answer root's with "no such file") is told as one that
// cannot be written, not as one that is missing; once it is gone, it is
// missing.
TEST(SaveFailure, AFolderThatIsThereIsNotToldMissing) {
    TempDir dir;
    const std::string folder = (dir.Path() / "logs").string();
    std::filesystem::create_directory(folder);
    const FileError error{folder + "/a.kvw", "No such file or directory", ENOENT, folder};
    EXPECT_EQ(Cp932ToUtf8(SaveFailureReason(error)),
              reinterpret_cast<const char*>(u8"フォルダ ( ") + folder +
                  reinterpret_cast<const char*>(u8" ) に書き込めません: この場所にはファイルを作れません"));
    std::filesystem::remove(folder);
    EXPECT_EQ(Cp932ToUtf8(SaveFailureReason(error)),
              reinterpret_cast<const char*>(u8"保存先のフォルダ ( ") + folder +
                  reinterpret_cast<const char*>(u8" ) がありません"));
}

// A save in a group share (GroupShare) that had to replace the log, with
// no record possible (kenji's state folder is one others may write), and
// told of it through WriteFileAndTell: 61923 names the owner and group the
// log had and those the new log has. The share gives it the share's group
// where kenji cannot give it the log's, not his own.
struct ReplacedCase {
    const char* name;
    uid_t owner;  // the log's, mode 0666
    gid_t group;
    const char8_t* changed;  // the lines of 61923 between the file and why
    // An attribute of the log's that only a privileged process may set (put
    // there by root), which kenji cannot give the new log.
    const char* privileged = nullptr;
};

class SavedByReplacing : public testing::TestWithParam<ReplacedCase> {};

TEST_P(SavedByReplacing, NamesWhatTheNewFileHas) {
    const ReplacedCase& c = GetParam();
    if (!CanUseGroupShare()) GTEST_SKIP() << "needs root to mount and change user";
    GroupShare s;
    const std::filesystem::path file = s.File("f.kvw", "old\r\n", c.owner, c.group, 0666);
    if (c.privileged && ::setxattr(file.c_str(), c.privileged, "x", 1, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no attributes of security modules";
    }
    ::chmod(s.kenjiState.c_str(), 0777);
    ASSERT_EQ(s.AsKenji([&] {
        RecordingSink sink;
        if (!WriteFileAndTell(file, "new\r\n", sink)) return 1;
        if (sink.Ids() != std::vector<int>{kMessageSavedByReplacing}) return 2;
        s.Leave("message", Cp932ToUtf8(sink.messages[0].argument));
        return 0;
    }),
              0);
    EXPECT_EQ(s.Left("message"), "( " + file.string() + " )\n" + reinterpret_cast<const char*>(c.changed) +
                                     "\n" + reinterpret_cast<const char*>(u8"保存の記録を置くフォルダ ( ") +
                                     s.kenjiState.string() +
                                     reinterpret_cast<const char*>(u8" ) は、ほかの人も書き込めます"));
}

INSTANTIATE_TEST_SUITE_P(
    Shares, SavedByReplacing,
    testing::Values(
        ReplacedCase{
            "his_own_log_of_a_group_he_is_not_in", GroupShare::kKenji, GroupShare::kMikaGroup,
            u8"ファイルのグループが mika (グループID 12346) から kolvshare (グループID 12400) "
            u8"に変わりました"},
        ReplacedCase{
            "another_users_log", GroupShare::kMika, GroupShare::kMikaGroup,
            u8"ファイルの持ち主が mika (ユーザーID 12346) から kenji (ユーザーID 12345) "
            u8"に変わりました\nファイルのグループが mika (グループID 12346) から kolvshare "
            u8"(グループID 12400) に変わりました"},
        ReplacedCase{
            "his_own_log_with_an_attribute_he_cannot_give", GroupShare::kKenji,
            GroupShare::kKenjiGroup,
            u8"ファイルの拡張属性 ( security.kolvtest ) を新しいファイルに引き継げませんでした",
            "security.kolvtest"}),
    [](const testing::TestParamInfo<ReplacedCase>& info) { return std::string(info.param.name); });

// A log replaced without its access list (the system refused the new file
// one) is told by what the list did, any other attribute lost by its name.
TEST(TellReplacedInstead, SaysWhatTheNewFileNoLongerHas) {
    RecordingSink sink;
    ReplacedInstead replaced;
    replaced.replaced = true;
    replaced.lostAttributes = {"security.selinux", kAccessListAttribute, "user.xdg.origin.url"};
    TellReplacedInstead(sink, "/data/logs/a.kvw", replaced);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSavedByReplacing});
    EXPECT_EQ(Cp932ToUtf8(sink.messages[0].argument),
              reinterpret_cast<const char*>(
                  u8"( /data/logs/a.kvw "
                  u8")\nファイルのアクセス制御リストを新しいファイルに引き継げませんでした: "
                  u8"リストで読み書きを許されていたユーザーとグループは、もう読み書きできません\n"
                  u8"ファイルの拡張属性 ( security.selinux, user.xdg.origin.url ) "
                  u8"を新しいファイルに引き継げませんでした"));
}

}  // namespace
