// The fixture writer of the tests: a file it cannot write whole stops the
// test that asked for it, rather than leaving a short fixture behind.

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/filesizelimit.h"

namespace {

TEST(TempDirWrite, AFileThatCannotBeWrittenWholeThrows) {
    TempDir dir;
    EXPECT_EQ(ReadAll(dir.Write("sub/a.txt", "abc")), "abc");
    const bool threw = WithFileSizeLimit(4, [&] {
        try {
            dir.Write("long.txt", std::string(64, 'x'));
        } catch (const std::runtime_error&) {
            return true;
        }
        return false;
    });
    EXPECT_TRUE(threw);
}

}  // namespace
