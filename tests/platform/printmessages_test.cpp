// What the print forms of the three programs say when they cannot do all
// that was asked: a PDF that cannot be put where the user asked names the file
// and why, as a save does; a log with more rows than its tables take prints
// and says which table lost how many.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "common/cp932.h"
#include "common/textfile.h"
#include "logstore/logdocument.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "resources/strings.h"
#include "tests/platform/headlessrun.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The first line of a message's text as the programs print it (UTF-8).
std::string FirstLine(int id, Program program = Program::Kolv) {
    const std::string text = Cp932ToUtf8(StringText(id, program));
    return text.substr(0, text.find('\n'));
}

struct FailureCase {
    const char* name;
    const char* program;
    const char* input;  // within the sources
    const char* target;  // within the test's folder
    bool folderInPlace;  // a folder stands where the file would go
    int code;            // the reason's errno
};

class PrintFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrintFailure, SaysWhyTheFileCouldNotBeWritten) {
    const FailureCase& c = GetParam();
    TempDir dir;
    const fs::path target = dir.Path() / c.target;
    if (c.folderInPlace) fs::create_directories(target);
    const ProgramRun run =
        RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(c.program),
                    {QStringLiteral("--pdf"), Q(target), Q(fs::path(KOLV_SOURCE_DIR) / c.input)},
                    dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string folder = c.folderInPlace ? std::string() : target.parent_path().string();
    const std::string why = Cp932ToUtf8(SaveFailureText(FileError{target.string(), "", c.code, folder}));
    EXPECT_NE(run.errors.find(why), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, PrintFailure,
    ::testing::Values(
        FailureCase{"kolv_missing_folder", "kolv", "samples/sample.kvw", "missing/out.pdf", false, ENOENT},
        FailureCase{"kolv_folder_in_place", "kolv", "samples/sample.kvw", "out.pdf", true, EISDIR},
        FailureCase{"kolsek_missing_folder", "kolsek", "samples/sample.ksw", "missing/out.pdf", false, ENOENT},
        FailureCase{"kolmark_folder_in_place", "kolmark", "samples/sample.kvw", "out.pdf", true, EISDIR}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A PDF asked for in place of a FIFO is not written into it (a write to a
// FIFO nobody reads would wait for ever), and the job says why.
TEST(PrintFailure, AFifoIsNoPlaceForThePages) {
    for (const char* program : {"kolv", "kolsek", "kolmark"}) {
        TempDir dir;
        const fs::path target = MakeFifo(dir.Path() / "out.pdf");
        const char* input =
            std::string(program) == "kolsek" ? "samples/sample.ksw" : "samples/sample.kvw";
        const ProgramRun run = RunHeadless(
            QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(program),
            {QStringLiteral("--pdf"), Q(target), Q(fs::path(KOLV_SOURCE_DIR) / input)}, dir.Path());
        EXPECT_EQ(run.exitCode, 1) << program;
        const std::string why =
            Cp932ToUtf8(SaveFailureText(FileError{target.string(), "", kNotARegularFile}));
        EXPECT_NE(run.errors.find(why), std::string::npos) << program << ": " << run.errors;
    }
}

// A file named on the command line that is refused for what it is (a
// folder, no regular file, a line no row fills, larger than any log or
// section) ends the job at once with the message that names it, in the same
// words in every program; the section program names a section file as one.
struct RefusedInputCase {
    const char* name;
    const char* program;
    std::function<fs::path(const TempDir&)> make;  // in the test's folder
    int message;
};

std::string WithLongSecondLine(const char* sample) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(fs::path(KOLV_SOURCE_DIR) / sample, bytes));
    bytes.insert(bytes.find("\r\n") + 2, std::string(kLongestTextLine + 1, 'x') + "\r\n");
    return bytes;
}

class RefusedInput : public ::testing::TestWithParam<RefusedInputCase> {};

TEST_P(RefusedInput, IsNamedAndEndsTheJob) {
    const RefusedInputCase& c = GetParam();
    TempDir dir;
    const fs::path input = c.make(dir);
    const ProgramRun run =
        RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(c.program),
                    {QStringLiteral("--pdf"), Q(dir.Path() / "out.pdf"), Q(input)}, dir.Path());
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const Program program = std::string(c.program) == "kolsek"    ? Program::Kolsek
                            : std::string(c.program) == "kolmark" ? Program::Kolmark
                                                                  : Program::Kolv;
    const std::string told = FirstLine(c.message, program);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(run.errors.find(told), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("( " + input.string() + " )"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(dir.Path() / "out.pdf"));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RefusedInput,
    ::testing::Values(
        RefusedInputCase{"kolv_folder", "kolv",
                         [](const TempDir& d) { return d.Path(); }, kMessageFolderNotAFile},
        RefusedInputCase{"kolsek_folder", "kolsek",
                         [](const TempDir& d) { return d.Path(); }, kMessageFolderNotAFile},
        RefusedInputCase{"kolmark_folder", "kolmark",
                         [](const TempDir& d) { return d.Path(); }, kMessageFolderNotAFile},
        RefusedInputCase{"kolv_fifo", "kolv",
                         [](const TempDir& d) { return MakeFifo(d.Path() / "x.kvw"); },
                         kMessageNotARegularFile},
        RefusedInputCase{"kolsek_fifo", "kolsek",
                         [](const TempDir& d) { return MakeFifo(d.Path() / "x.ksw"); },
                         kMessageNotARegularFile},
        RefusedInputCase{"kolmark_fifo", "kolmark",
                         [](const TempDir& d) { return MakeFifo(d.Path() / "x.kvw"); },
                         kMessageNotARegularFile},
        RefusedInputCase{"kolv_device", "kolv",
                         [](const TempDir&) { return fs::path("/dev/zero"); },
                         kMessageNotARegularFile},
        RefusedInputCase{"kolsek_socket", "kolsek",
                         [](const TempDir& d) { return MakeSocket(d.Path() / "x.ksw"); },
                         kMessageNotARegularFile},
        RefusedInputCase{"kolmark_device", "kolmark",
                         [](const TempDir&) { return fs::path("/dev/null"); },
                         kMessageNotARegularFile},
        RefusedInputCase{"kolv_long_line", "kolv",
                         [](const TempDir& d) {
                             return d.Write("long.kvw", WithLongSecondLine("samples/sample.kvw"));
                         },
                         kMessageLineTooLong},
        RefusedInputCase{"kolsek_long_line", "kolsek",
                         [](const TempDir& d) {
                             return d.Write("long.ksw", WithLongSecondLine("samples/sample.ksw"));
                         },
                         kMessageSectionLineTooLong},
        RefusedInputCase{"kolsek_larger_than_any_section", "kolsek",
                         [](const TempDir& d) {
                             const fs::path huge = d.Write("huge.ksw", "$$_ZKOLVZ100\r\n");
                             fs::resize_file(huge, kLargestTextFile + 1);
                             return huge;
                         },
                         kMessageSectionFileTooLarge},
        RefusedInputCase{"kolmark_long_line", "kolmark",
                         [](const TempDir& d) {
                             return d.Write("long.kvw", WithLongSecondLine("samples/sample.kvw"));
                         },
                         kMessageLineTooLong},
        RefusedInputCase{"kolmark_larger_than_any_log", "kolmark",
                         [](const TempDir& d) {
                             const fs::path huge = d.Write("huge.kvw", "$$_KVQRN100\r\n");
                             fs::resize_file(huge, kLargestTextFile + 1);
                             return huge;
                         },
                         kMessageFileTooLarge}),
    [](const ::testing::TestParamInfo<RefusedInputCase>& info) {
        return std::string(info.param.name);
    });

// What the system says when this process makes a new file in `folder`.
int WhyAFileCannotBeMadeIn(const fs::path& folder) {
    const int fd = ::open((folder / "quarnlx-probe.pdf").c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink((folder / "quarnlx-probe.pdf").c_str());
        return 0;
    }
    return errno;
}

// /proc is there, and takes no new file from anyone, root included (whose
// new file it answers with "no such file"): each program's print form tells
// the folder as one it cannot write, with the reason, never as missing.
class FolderThatTakesNoFile : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(FolderThatTakesNoFile, IsToldAsOneThatCannotBeWritten) {
    const auto& [program, input] = GetParam();
    const fs::path folder = "/proc";
    const int code = WhyAFileCannotBeMadeIn(folder);
    ASSERT_NE(code, 0);
    TempDir dir;
    const fs::path target = folder / "out.pdf";
    const ProgramRun run =
        RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(program),
                    {QStringLiteral("--pdf"), Q(target), Q(fs::path(KOLV_SOURCE_DIR) / input)},
                    dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string why =
        Cp932ToUtf8(SaveFailureText(FileError{target.string(), "", code, folder.string()}));
    EXPECT_NE(run.errors.find(why), std::string::npos) << run.errors;
    // The words of a missing folder, as a folder that is not there is told.
    const fs::path gone = dir.Path() / "gone";
    const std::string missing = Cp932ToUtf8(SaveFailureReason(FileError{"", "", ENOENT, gone.string()}));
    EXPECT_EQ(run.errors.find(missing.substr(0, missing.find(" ( "))), std::string::npos)
        << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Programs, FolderThatTakesNoFile,
                         ::testing::Values(std::make_pair("kolv", "samples/sample.kvw"),
                                           std::make_pair("kolsek", "samples/sample.ksw"),
                                           std::make_pair("kolmark", "samples/sample.kvw")),
                         [](const auto& info) { return std::string(info.param.first); });

// A log of 401 layer rows: the table takes 200, the pages are printed and
// the rest is named on the command line.
TEST(LongLog, PrintsAndSaysWhichTableLostHowManyRows) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(fs::path(KOLV_SOURCE_DIR) / "samples/sample.kvw", bytes));
    const size_t layers = bytes.find("$$A_\r\n") + 6;
    const std::string row = bytes.substr(layers, bytes.find("\r\n", layers) + 2 - layers);
    std::string rows;
    for (int i = 0; i < 401; ++i) rows += row;
    bytes.replace(layers, bytes.find("$$", layers) - layers, rows);
    TempDir dir;
    const fs::path log = dir.Write("long.kvw", bytes);
    const fs::path pdf = dir.Path() / "long.pdf";
    const ProgramRun run = RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/kolv"),
                                       {QStringLiteral("--pdf"), Q(pdf), Q(log)}, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_NE(run.errors.find(FirstLine(kMessageRowsLeftOut)), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(" 201 "), std::string::npos) << run.errors;
}

}  // namespace
