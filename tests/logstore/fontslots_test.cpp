#include "logstore/fontslots.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Writes every font file with a usable content, so a case only changes its own slot.
void WriteGoodFonts(const TempDir& dir) {
    for (int i = 1; i <= 8; ++i) {
        dir.Write(StrPrintf("Font%d.ndx", i), CrLfText({"12.0", "ＭＳ 明朝", "0", "0"}));
    }
}

}  // namespace

struct FontCase {
    const char* name;
    int slot;
    std::optional<std::string> file;  // nullopt: the file is missing
    double size;
    const char* face;
    std::vector<int> messages;
};

class FontFiles : public testing::TestWithParam<FontCase> {};

TEST_P(FontFiles, AreCheckedWhenRead) {
    const FontCase& c = GetParam();
    TempDir dir;
    WriteGoodFonts(dir);
    const fs::path file = dir.Path() / StrPrintf("Font%d.ndx", c.slot);
    if (c.file)
        dir.Write(file.filename().string(), *c.file);
    else
        fs::remove(file);
    FontSlots fonts;
    RecordingSink sink;
    fonts.Read(ProgramPaths::Build(dir.Path()), sink);
    EXPECT_DOUBLE_EQ(fonts[c.slot].Size, c.size);
    EXPECT_EQ(fonts[c.slot].Face, c.face);
    EXPECT_EQ(sink.Ids(), c.messages);
    if (!c.messages.empty()) {
        EXPECT_EQ(sink.messages[0].argument, PathText(file));
    }
}

INSTANTIATE_TEST_SUITE_P(
    FontSlots, FontFiles,
    testing::Values(
        FontCase{"slot3_size_half_point",
                 3,
                 CrLfText({"0.5", "ＭＳ 明朝", "0", "0"}),
                 7.0,
                 "ＭＳ 明朝",
                 {}},
        FontCase{
            "slot1_size_500", 1, CrLfText({"500", "ＭＳ 明朝", "0", "0"}), 10.0, "ＭＳ 明朝", {}},
        FontCase{"slot1_size_400_kept",
                 1,
                 CrLfText({"400", "ＭＳ 明朝", "0", "0"}),
                 400.0,
                 "ＭＳ 明朝",
                 {}},
        FontCase{
            "slot2_size_101", 2, CrLfText({"101", "ＭＳ 明朝", "0", "0"}), 8.0, "ＭＳ 明朝", {}},
        FontCase{"slot7_size_1", 7, CrLfText({"1.0", "ＭＳ 明朝", "0", "0"}), 9.0, "ＭＳ 明朝", {}},
        FontCase{
            "one_character_face", 4, CrLfText({"8.0", "明", "0", "0"}), 8.0, "ＭＳ Ｐ明朝", {}},
        FontCase{"two_character_face_kept", 4, CrLfText({"8.0", "AB", "0", "0"}), 8.0, "AB", {}},
        FontCase{"missing_font1_reported", 1, std::nullopt, 10.0, "ＭＳ Ｐ明朝", {32790}},
        FontCase{"missing_font2_silent", 2, std::nullopt, 8.0, "ＭＳ Ｐ明朝", {}},
        FontCase{"size_line_only", 5, CrLfText({"11.5"}), 11.5, "ＭＳ Ｐ明朝", {}},
        FontCase{"size_not_a_number",
                 3,
                 CrLfText({"nan", "ＭＳ 明朝", "0", "0"}),
                 7.0,
                 "ＭＳ 明朝",
                 {}}),
    [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// A slot written and read again is the same, and the file it gives is the same
// bytes as the one it was read from.
TEST(FontSlots, RoundTrip) {
    TempDir dir;
    const std::string font6 = CrLfText({"9.5", "ＭＳ Ｐゴシック", "16711680", "1"});
    WriteGoodFonts(dir);
    dir.Write("Font6.ndx", font6);
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    RecordingSink sink;
    FontSlots fonts;
    fonts.Read(paths, sink);
    EXPECT_EQ(fonts[6], (FontSlot{9.5, "ＭＳ Ｐゴシック", 16711680, 1}));

    TempDir other;
    const ProgramPaths otherPaths = ProgramPaths::Build(other.Path());
    ASSERT_TRUE(fonts.Save(otherPaths, sink));
    EXPECT_EQ(ReadAll(other.Path() / "Font6.ndx"), font6);
    FontSlots again;
    again.Read(otherPaths, sink);
    EXPECT_EQ(again.Slots, fonts.Slots);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FontSlots, FailedSaveIsReported) {
    TempDir dir;
    RecordingSink sink;
    FontSlots fonts;
    EXPECT_FALSE(fonts.Save(ProgramPaths::Build(dir.Path() / "missing"), sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>(8, 61910));
}

// A font file that cannot be replaced is named; the other seven are written.
TEST(FontSetDlg, UnwritableFontFileIsReportedAndTheOthersWritten) {
    TempDir dir;
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    // A folder where Font3.ndx should be: the file cannot be replaced.
    fs::create_directories(paths.FontPaths[3] / "blocked");
    FontSlots fonts;
    for (int slot = 1; slot <= 8; ++slot) {
        fonts[slot].Size = 9.0 + slot;
        fonts[slot].Face = "IPAGothic";
    }
    RecordingSink sink;
    EXPECT_FALSE(fonts.Save(paths, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{61910});
    EXPECT_EQ(sink.messages[0].argument, PathText(paths.FontPaths[3]));
    for (int slot : {1, 2, 4, 8})
        EXPECT_EQ(ReadAll(paths.FontPaths[slot]), FontSettingFileText(fonts[slot])) << slot;
}

TEST(DrawingFaceName, SubstitutesTheWindowsJapaneseFaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"IPAexGothic", "IPAexGothic"}, {"ＭＳ明朝", "ＭＳ明朝"},
    };
    for (const auto& [stored, drawn] : cases) EXPECT_EQ(DrawingFaceName(stored), drawn) << stored;
}

// The font dialog starts on DrawingFaceName of the slot and hands back the
// family the user left it on; the file keeps the Windows names.
TEST(StoredFaceName, AFaceTheUserKeptIsWrittenBackAsTheFileHadIt) {
    struct Case {
        const char* stored;
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {"ＭＳ 明朝", "IPAMincho", "ＭＳ 明朝"},           // kept: unchanged
        {"ＭＳ Ｐゴシック", "IPAPGothic", "ＭＳ Ｐゴシック"},  // kept
        {"ＭＳ 明朝", "IPAGothic", "ＭＳ ゴシック"},        // another stand-in: its Windows face
        {"ＭＳ 明朝", "DejaVu Serif", "DejaVu Serif"},      // a face of its own
        {"IPAexGothic", "IPAexGothic", "IPAexGothic"},      // a face without a stand-in, kept
        {"IPAMincho", "IPAMincho", "IPAMincho"},            // as the file had it, even so
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredFaceName(c.chosen, c.stored), c.written) << c.stored << " / " << c.chosen;
        // Opened and closed without a change, every slot writes what it read.
        EXPECT_EQ(StoredFaceName(DrawingFaceName(c.stored), c.stored), c.stored);
    }
}

// A font dialog closed with OK and the height as it was preset leaves the
// stored size as the file had it; any other height is the user's size.
TEST(KeptPointSize, TheStoredSizeStaysWhileTheHeightIsThePresetOne) {
    struct Case {
        double stored;
        int preset;
        int chosen;
        double chosenPoints;
        double kept;
    };
    const Case cases[] = {
        {7.0, 9, 9, 6.75, 7.0},   // 9 px at 96 dpi read back would be 6.75
        {7.0, 9, -9, 6.75, 7.0},  // a height given as a character height
        {10.5, 14, 14, 10.5, 10.5}, {7.0, 9, 10, 7.5, 7.5},  // changed: the chosen size
        {7.0, 9, 8, 6.0, 6.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(KeptPointSize(c.stored, c.preset, c.chosen, c.chosenPoints), c.kept)
            << c.stored << " " << c.chosen;
    }
}
