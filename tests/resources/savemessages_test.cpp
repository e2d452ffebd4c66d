// What a failed save says: the file, then why; when it was the folder that
// refused, the reason names the folder, so that the user knows where to look.

#include "resources/savemessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/cp932.h"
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

}  // namespace
