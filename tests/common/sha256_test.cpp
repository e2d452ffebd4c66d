/*
 * Feeds each message of a fixed table to Sha256Hex as a test of its own and compares the text it
 * returns with a known digest, so a change to the hashing or to the hex form shows up under the
 * row's name.
 */
#include "common/sha256.h"

#include <gtest/gtest.h>

#include <string>

// The examples of FIPS 180-4 and the usual extra ones, over the padding's
// edges (55, 56 and 64 bytes): the digests that records on disk carry, in
// the form they carry them.
struct Sha256Case {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string message;
    // 64 lowercase hex digits; the comparison is exact, so uppercase output would fail.
    const char* digest;
};

class Sha256Test : public testing::TestWithParam<Sha256Case> {};

TEST_P(Sha256Test, MatchesTheStandardsDigest) {
    const Sha256Case& c = GetParam();
    EXPECT_EQ(Sha256Hex(c.message), c.digest);
}

// Padding adds at least 9 bytes, a marker byte and an 8-byte length, and fills up to a multiple of
// 64: 55 + 9 = 64 fits one block, 56 + 9 = 65 needs a second. The million bytes are exactly 15625
// blocks, so there the padding takes a whole block of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sha256Test,
    testing::Values(
        Sha256Case{"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        Sha256Case{"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        Sha256Case{"two_blocks_448_bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        Sha256Case{"896_bits",
                   "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
                   "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        Sha256Case{"55_bytes", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        Sha256Case{"56_bytes", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        Sha256Case{"64_bytes", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        Sha256Case{"a_million_a", std::string(1000000, 'a'),
                   "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const testing::TestParamInfo<Sha256Case>& info) { return std::string(info.param.name); });
