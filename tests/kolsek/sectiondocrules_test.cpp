/*
 * Checks how a section's save path is chosen, from plain saving through Save As to the remembered
 * folder. Routing either writes to the current path or falls back to Save As, where one function
 * proposes a name and another turns the chosen name into the target or refuses it. The last test
 * writes the folder file, reads it back and builds the untitled section's path from the result.
 */
#include "kolsek/core/sectiondocrules.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/textfile.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

TEST(SectionSaveRules, SaveRoutesByTheExtensionAfterTheLastDot) {
    struct Case {
        const char* path;
        SectionSaveRoute route;
        bool warns;  // 4017
    };
    // Case is ignored and only the last extension counts, so "/a/b.ksw.jsw" is not written. An
    // empty or one-character extension goes to Save As silently; a longer foreign one also reports
    // 4017.
    const Case cases[] = {
        {"/a/b.KSW", SectionSaveRoute::Write, false},
        {"/a/b.v1.ksw", SectionSaveRoute::Write, false},
        {"/a/b", SectionSaveRoute::SaveAs, false},
        {"/a/b.", SectionSaveRoute::SaveAs, false},
        {"/a/b.k", SectionSaveRoute::SaveAs, false},
        {"", SectionSaveRoute::SaveAs, false},
        {"/a/b.ksw.jsw", SectionSaveRoute::SaveAs, true},
        {"/a/b.txt", SectionSaveRoute::SaveAs, true},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(RouteSectionSave(c.path, sink), c.route) << c.path;
        EXPECT_EQ(sink.Ids(), c.warns ? std::vector<int>{4017} : std::vector<int>{}) << c.path;
    }
}

TEST(SectionSaveRules, SaveAsProposesAndCompletesTheName) {
    EXPECT_EQ(ProposeSectionSaveAsPath("/a/b.JSW"), fs::path("/a/b.ksw"));
    EXPECT_EQ(ProposeSectionSaveAsPath("/a/b.xml"), fs::path("/a/b.ksw"));
    EXPECT_EQ(ProposeSectionSaveAsPath("/a/b.Ssw"), fs::path("/a/b.ksw"));
    // An unrecognised extension survives the proposal, though SectionSaveAsTarget refuses the same
    // path below.
    EXPECT_EQ(ProposeSectionSaveAsPath("/a/b.txt"), fs::path("/a/b.txt"));
    EXPECT_EQ(ProposeSectionSaveAsPath(".gsw"), fs::path(".gsw"));  // 4 characters only

    // One sink serves all four calls, so the final list also proves the order: 4017 first, then
    // 4005.
    RecordingSink sink;
    EXPECT_EQ(SectionSaveAsTarget("/a/b.", sink), fs::path("/a/b.ksw"));
    EXPECT_EQ(SectionSaveAsTarget("/a/b", sink), fs::path("/a/b.ksw"));
    EXPECT_EQ(SectionSaveAsTarget("/a/b.Ksw", sink), fs::path("/a/b.Ksw"));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(SectionSaveAsTarget("/a/b.txt", sink));
    EXPECT_EQ(sink.Ids(), (std::vector<int>{4017, 4005}));
}

TEST(SectionLastFolder, RoundTripsAndNamesTheUntitledSection) {
    TempDir dir;
    const fs::path file = dir.Path() / "FileSko.ndx";
    // Nothing has been written yet, so a missing file must yield the bare untitled name.
    EXPECT_EQ(UntitledSectionPath(ReadLastSectionFolder(file)), fs::path(Cp932ToUtf8("無題")));
    ASSERT_TRUE(WriteLastSectionFolder(file, {"/data/断面", "carried"}));
    // The folder's bytes are stored unchanged, one CRLF-ended line per field; conversion from
    // CP932 shows only in the built path.
    EXPECT_EQ(ReadAll(file), "/data/断面\r\ncarried\r\n");
    const LastSectionFolder last = ReadLastSectionFolder(file);
    EXPECT_EQ(last.carried, "carried");
    EXPECT_EQ(UntitledSectionPath(last), fs::path(Cp932ToUtf8("/data/断面/無題")));
    // A folder of one character or less counts as none.
    EXPECT_EQ(UntitledSectionPath({"/", ""}), fs::path(Cp932ToUtf8("無題")));
}

}  // namespace
