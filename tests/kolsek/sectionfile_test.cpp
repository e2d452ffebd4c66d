#include "kolsek/core/sectionfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>

#include "common/messagesink.h"
#include "common/savejournal.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionruler.h"
#include "kolsek/core/sectionsketch.h"
#include "logstore/logdocument.h"
#include "logstore/programpaths.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "tests/support/damagedtext.h"
#include "tests/support/endswithin.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/statehome.h"
#include "tests/support/stoppedsave.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) AppendLine(out, line);
    return out;
}

// One block: marker and 53 field lines from `fields` (1-based), the rest empty.
void AddBlock(std::vector<std::string>& lines, int row, const std::vector<std::string>& fields,
              int count = kBoringFieldCount) {
    lines.push_back("$$Z" + std::to_string(row));
    for (int f = 1; f <= count; ++f) {
        lines.push_back(f <= static_cast<int>(fields.size()) ? fields[f - 1] : std::string());
    }
}

std::vector<std::string> SketchTail() {
    std::vector<std::string> lines{"$$Z HY"};
    for (int n = 1; n <= 50; ++n) {
        lines.push_back(n == 1 ? "10.00,-5.50,\"A,B\",2" : "-9999.90,-9999.90,,");
    }
    lines.push_back("$$Z PO");
    for (int n = 1; n <= 200; ++n) {
        lines.push_back(n == 3 ? "12.00,-3.00,3" : "-9999.90,-9999.90," + std::to_string(n));
    }
    lines.push_back("$$Z SO");
    lines.push_back("1,0x00ff00,2,1,3,4,12,");
    return lines;
}

// A current section with a start dummy, one boring with an embedded log and a
// trailing dummy.
std::vector<std::string> CurrentSection() {
    std::vector<std::string> lines{"$$_ZKOLVZ100",
                                   "100,100,12,-8,1,-2,0,0,17.00,0,0,,0,0,2,1,0,  Ro5"};
    AddBlock(lines, 0, {"0"});
    AddBlock(lines, 1, {"10.00", "/logs/b1.kvw", "B-1", "1.0", "2.50", "T.P.", "12.30", "20.00",
                        "510", "柱状図", "グラフ１"});
    lines.insert(lines.end(), {"$$A", "1.00,表土,,,100.0,,,表土,,,", "$$V", "$$S", "$$C",
                               "1.15,5,30,30,,", "$$c", "$$E", "$$G", "$$O", "$$o", "$$P"});
    AddBlock(lines, 2, {"30.00"});
    lines.push_back("$$Z END");
    const std::vector<std::string> tail = SketchTail();
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

TEST(SectionFile, VersionFromHeader) {
    const struct {
        std::string header;
        int version;
    } cases[] = {{"$$_ZKOLVZ100", 73}, {"$$_ZSQR", 72}, {"xx$$_ZGQR", 71}, {"$$_ZJQR1", 70},
                 {"$$_ZABC", 0},       {"$$_", 0},
                 // The key at the end of a header of 127 bytes, and of 128.
                 {std::string(119, 'x') + "$$_ZKOLV", 73}, {std::string(120, 'x') + "$$_ZKOLV", 0}};
    for (const auto& c : cases) EXPECT_EQ(SectionVersionFromHeader(c.header), c.version) << c.header;
}

TEST(SectionFile, ConversionOfOldBlocksByArrangement) {
    const struct {
        int v;
        const char* f10;
        const char* f11;
    } cases[] = {{0, "柱状図", "グラフ１"}, {1, "グラフ１", "柱状図"}, {2, "柱状図", ""},
                 {3, "グラフ１", ""},       {4, "柱状図", "グラフ１"}, {5, "グラフ１", "柱状図"},
                 {6, "柱状図", ""}};
    for (const auto& c : cases) {
        BoringRecord old;
        old[1] = "5.00";
        old[2] = "c:\\logs\\b.JDW";
        old[8] = "20.00";
        old[9] = std::to_string(c.v);
        old[10] = "2";
        old[11] = "1";
        old[12] = "1";
        old[13] = "junk";
        old[14] = "dropped";
        const BoringRecord r = ConvertOldBoringRecord(70, old);
        SCOPED_TRACE(c.v);
        EXPECT_EQ(r[1], "5.00");
        EXPECT_EQ(r[8], "20.00");
        EXPECT_EQ(r[9], "500");
        EXPECT_EQ(r[10], c.f10);
        EXPECT_EQ(r[11], c.f11);
        EXPECT_EQ(r[14], "4");
        EXPECT_EQ(r[15], "1");
        EXPECT_EQ(r[16], "1");
        EXPECT_EQ(r[17], "0");
        EXPECT_EQ(r[18], "1");
        const bool nd = c.v == 4 || c.v == 5;
        EXPECT_EQ(r[19], nd ? "ミニラム" : "Ｎ値");
        EXPECT_EQ(r[32], nd ? "Nd値" : "Ｎ値");
        EXPECT_EQ(r[27], "20.0");
        EXPECT_EQ(r[35], "10");
    }
}

TEST(SectionFile, ConversionByKindAndVersion) {
    BoringRecord old;
    old[2] = "x.sdw";
    old[10] = "3";
    BoringRecord r = ConvertOldBoringRecord(72, old);
    EXPECT_EQ(r[9], "300");
    EXPECT_EQ(r[14], "5");
    EXPECT_EQ(r[20], "スウェーデン");
    EXPECT_EQ(r[24], "400");
    EXPECT_EQ(r[32], "WswNsw");
    EXPECT_EQ(r[33], "");
    EXPECT_EQ(r[34], "400");

    old[2] = "x.kvw";
    r = ConvertOldBoringRecord(70, old);
    EXPECT_EQ(r[9], "510");
    EXPECT_EQ(r[19], "");  // no graph defaults for other kinds

    old[2] = "x.sdw";
    old[30] = "kept";
    EXPECT_EQ(ConvertOldBoringRecord(73, old), old);
    EXPECT_EQ(ConvertOldBoringRecord(71, old), old);
    old[2] = "";  // no log: copied whatever the version
    EXPECT_EQ(ConvertOldBoringRecord(70, old), old);
}

TEST(SectionFile, SplitAndJoinRoundTripByteForByte) {
    const std::vector<std::string> lines = CurrentSection();
    SectionWorkTexts texts;
    ASSERT_EQ(SplitSectionFile(lines, texts), SectionReadResult::Ok);
    EXPECT_EQ(texts.Settings, lines[1] + "\r\n");
    EXPECT_EQ(texts.Sketch.substr(0, 8), "$$Z PO\r\n");
    EXPECT_EQ(texts.TitleNotes.substr(0, 8), "$$Z HY\r\n");

    SectionState state;
    ParseTitleNotes(SplitLines(texts.TitleNotes), state.Notes);
    EXPECT_EQ(state.Notes[1].text, "A,B");
    EXPECT_EQ(state.Notes[1].fontNo, "2");
    std::string bytes;
    ASSERT_TRUE(JoinSectionFile(SplitLines(texts.Main), lines[1], state.Notes,
                                SplitLines(texts.Sketch), bytes));
    EXPECT_EQ(bytes, Crlf(lines));
}

TEST(SectionFile, OldSectionIsConvertedAndLinesBeforeTheHeaderCarried) {
    std::vector<std::string> lines{"note before", "$$_ZJQR", "settings", "dropped line"};
    AddBlock(lines, 1, {"5.00", "b.jdw", "B", "", "", "", "", "", "1", "0"});
    lines.insert(lines.end(), {"$$A", "1.00,砂,,,", "$$Z END"});
    SectionWorkTexts texts;
    ASSERT_EQ(SplitSectionFile(lines, texts), SectionReadResult::Ok);
    const std::vector<std::string> main = SplitLines(texts.Main);
    EXPECT_EQ(main[0], "note before");
    EXPECT_EQ(main[1], "$$_ZJQR");
    EXPECT_EQ(main[2], "settings");
    EXPECT_EQ(main[3], "$$Z1");
    EXPECT_EQ(main[4 + 8], "500");      // field 9: the kind
    EXPECT_EQ(main[4 + 9], "グラフ１");  // field 10 of arrangement 1
    EXPECT_EQ(main[4 + 53], "$$A");
    BoringTable borings;
    FillBoringTableFromMain(main, borings);
    EXPECT_EQ(borings.At(1, 2), "b.jdw");
    EXPECT_EQ(borings.At(1, 11), "柱状図");
}

TEST(SectionFile, LongBlocksAndLongFieldsAreKept) {
    std::vector<std::string> lines{"$$_ZKOLVZ100", "s"};
    std::vector<std::string> fields(60);
    fields[0] = "1.00";
    fields[52] = "field53";
    fields[53] = "field54";
    fields[10] = std::string(5000, 'x');
    AddBlock(lines, 0, fields, 60);
    lines.push_back("$$Z END");
    SectionWorkTexts texts;
    ASSERT_EQ(SplitSectionFile(lines, texts), SectionReadResult::Ok);
    BoringTable borings;
    FillBoringTableFromMain(SplitLines(texts.Main), borings);
    EXPECT_EQ(borings.At(0, 53), "field53");
    EXPECT_EQ(borings.At(0, 11).size(), 5000u);
    EXPECT_EQ(texts.Main.find("field54"), std::string::npos);
}

TEST(SectionFile, RefusesUnknownVersionAndCutShortFiles) {
    SectionWorkTexts texts;
    texts.Main = "untouched";
    EXPECT_EQ(SplitSectionFile({"$$_ZXYZ", "s", "$$Z END"}, texts), SectionReadResult::UnknownVersion);
    EXPECT_EQ(SplitSectionFile({"no header", "$$Z END"}, texts), SectionReadResult::UnknownVersion);
    std::vector<std::string> cut = CurrentSection();
    cut.resize(40);
    EXPECT_EQ(SplitSectionFile(cut, texts), SectionReadResult::CutShort);
    EXPECT_EQ(texts.Main, "untouched");
}

// Nothing counts the lines of a block: each is read up to its marker, and the
// notes and points a file lacks are empty in the work files, which hold the
// whole 50 and 200 of them. Notes without their own marker are read all the
// same; a file that ends after its notes has no sketch, one that ends in its
// points no layers. A file holding a NUL byte, or without "$$Z END", was cut.
TEST(SectionFile, ReadFromItsBytesBlocksEndAtTheirMarkers) {
    const std::vector<std::string> whole = CurrentSection();
    const auto at = [&](const char* marker) {
        return static_cast<long>(std::find(whole.begin(), whole.end(), marker) - whole.begin());
    };
    const auto first = [&](long count) {
        return Crlf(std::vector<std::string>(whole.begin(), whole.begin() + count));
    };
    // The file without the lines [from, to).
    const auto without = [&](long from, long to) {
        std::vector<std::string> lines = whole;
        lines.erase(lines.begin() + from, lines.begin() + to);
        return Crlf(lines);
    };
    const auto noLineEnd = [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 2); };
    using R = SectionReadResult;
    const struct {
        const char* name;
        std::string bytes;
        SectionReadResult result;
        bool sketchMissing = false;
        bool layersMissing = false;
        bool notesMissing = false;
    } cases[] = {
        {"whole", Crlf(whole), R::Ok},
        {"3 notes", without(at("$$Z HY") + 4, at("$$Z PO")), R::Ok},
        {"12 points", without(at("$$Z PO") + 13, at("$$Z SO")), R::Ok},
        {"no points", without(at("$$Z PO") + 1, at("$$Z SO")), R::Ok},
        {"a block of 10 field lines", without(at("$$Z2") + 11, at("$$Z END")), R::Ok},
        {"layers without a line end", noLineEnd(Crlf(whole)), R::Ok},
        {"layers' marker without a line end", noLineEnd(first(at("$$Z SO") + 1)), R::Ok},
        {"without a sketch", first(at("$$Z PO")), R::Ok, true},
        {"3 notes without a sketch", noLineEnd(first(at("$$Z HY") + 4)), R::Ok, true},
        {"ends after the blocks", first(at("$$Z END") + 1), R::Ok, true, false, true},
        {"ends before the blocks end", first(at("$$Z END")), R::CutShort},
        {"notes without their marker", without(at("$$Z HY"), at("$$Z HY") + 1), R::Ok},
        {"points without the layers' marker", first(at("$$Z SO")), R::Ok, false, true},
        {"12 points without the layers' marker", first(at("$$Z PO") + 13), R::Ok, false, true},
        {"points without a line end or the layers' marker", noLineEnd(first(at("$$Z SO"))), R::Ok,
         false, true},
        {"a NUL byte", Crlf(whole).replace(20, 1, 1, '\0'), R::CutShort},
        {"unknown version", "$$_ZXYZ\r\ns\r\n$$Z END\r\n", R::UnknownVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionWorkTexts texts;
        texts.Main = "untouched";
        ASSERT_EQ(SplitSectionBytes(c.bytes, texts), c.result);
        EXPECT_EQ(texts.SketchMissing, c.sketchMissing);
        EXPECT_EQ(texts.LayersMissing, c.layersMissing);
        EXPECT_EQ(texts.NotesMissing, c.notesMissing);
        if (c.result != R::Ok) {
            EXPECT_EQ(texts.Main, "untouched");
            continue;
        }
        // Every block whole: 53 field lines, 50 notes, 200 points; those the
        // file lacks empty.
        const std::vector<std::string> main = SplitLines(texts.Main);
        const auto block = std::find(main.begin(), main.end(), "$$Z2");
        ASSERT_NE(block, main.end());
        EXPECT_EQ(main.end() - block, 1 + kBoringFieldCount + 1);
        EXPECT_EQ(main.back(), "$$Z END");
        const std::vector<std::string> notes = SplitLines(texts.TitleNotes);
        ASSERT_EQ(notes.size(), 1u + kTitleNoteCount);
        EXPECT_EQ(notes[1], c.notesMissing ? notes.back() : whole[at("$$Z HY") + 1]);
        EXPECT_EQ(notes.back(), "-9999.90,-9999.90,,");
        const std::vector<std::string> sketch = SplitLines(texts.Sketch);
        const auto layers = std::find(sketch.begin(), sketch.end(), "$$Z SO");
        ASSERT_NE(layers, sketch.end());
        EXPECT_EQ(layers - sketch.begin(), 1 + kSketchPointCount);
        EXPECT_EQ(*(layers - 1), "-9999.90,-9999.90,200");
    }
}

TEST(SectionFile, SketchLayersStopAtTheFirstEmptyRowAndQuoteFields) {
    SectionState state;
    state.Points[2] = {5.0, -1.25};
    state.Layers.At(1, 1) = "1";
    state.Layers.At(1, 2) = "0x0000ff";
    state.Layers.At(1, 4) = "a,b";
    state.Layers.At(1, 5) = "2,3,";
    state.Layers.At(3, 1) = "3";  // after an empty row: not written
    const std::string text = SketchText(state.Points, state.Layers);
    EXPECT_NE(text.find("\r\n5.00,-1.25,2\r\n"), std::string::npos);
    EXPECT_NE(text.find("$$Z SO\r\n1,0x0000ff,,\"a,b\",2,3,\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n3,"), std::string::npos);

    SectionState back;
    back.Layers.At(2, 1) = "stale";
    ParseSketch(SplitLines(text), back.Points, back.Layers);
    EXPECT_DOUBLE_EQ(back.Points[2].y, -1.25);
    EXPECT_TRUE(back.Points[1].IsEmpty());
    EXPECT_EQ(back.Layers.At(1, 4), "a,b");
    EXPECT_EQ(back.Layers.At(1, 5), "2,3,");
    EXPECT_EQ(back.Layers.At(2, 1), "");
}

// An outline is fields 5 to 104 of its layer line: its 100th point is kept,
// a 101st is not.
TEST(SectionFile, AnOutlineKeepsItsPointsUpToField104) {
    const auto numbers = [](int count) {
        std::string text;
        for (int n = 1; n <= count; ++n) text += std::to_string(n) + ",";
        return text;
    };
    const struct {
        int written;
        int read;
    } cases[] = {{100, 100}, {101, 100}};
    for (const auto& c : cases) {
        SectionState state;
        ParseSketch({"$$Z PO", "$$Z SO", "1,0x00ff00,0,1," + numbers(c.written)}, state.Points,
                    state.Layers);
        EXPECT_EQ(state.Layers.At(1, 5), numbers(c.read)) << c.written;
    }
}

class SectionDocument : public ::testing::Test {
protected:
    TempDir dir;
    SectionWorkFiles work = SectionWorkFiles::In(dir.Path() / "work");
    SectionState state;
    RecordingSink sink;

    void SetUp() override { std::filesystem::create_directories(dir.Path() / "work"); }
};

TEST_F(SectionDocument, OpenThenSaveGivesTheSameBytes) {
    const std::string original = Crlf(CurrentSection());
    const auto in = dir.Write("in.ksw", original);
    state.Modified = true;
    ASSERT_TRUE(OpenSectionFile(in, work, state, sink));
    EXPECT_FALSE(state.Modified);
    EXPECT_EQ(state.Borings.At(1, 3), "B-1");
    EXPECT_EQ(state.Borings.At(2, 1), "30.00");
    EXPECT_EQ(state.Line.RulerTop, 12);
    EXPECT_DOUBLE_EQ(state.Points[3].x, 12.0);
    EXPECT_EQ(state.Layers.At(1, 5), "3,4,12,");
    const auto out = dir.Path() / "out.ksw";
    ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
    EXPECT_EQ(ReadAll(out), original);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SectionDocument, FailedOpenKeepsTheOpenSection) {
    const auto good = dir.Write("good.ksw", Crlf(CurrentSection()));
    ASSERT_TRUE(OpenSectionFile(good, work, state, sink));
    const std::string mainBefore = ReadAll(work.Main);
    const std::string sketchBefore = ReadAll(work.Sketch);

    std::vector<std::string> cut = CurrentSection();
    cut.resize(30);
    std::vector<std::string> longNote = CurrentSection();
    longNote[longNote.size() - 3] = "1," + std::string(kLongestTextLine, 'x');
    const struct {
        std::filesystem::path path;
        int id;
    } cases[] = {{dir.Write("cut.ksw", Crlf(cut)), 62001},
                 {dir.Write("unknown.ksw", "$$_ZNEW\r\ns\r\n$$Z END\r\n"), 62000},
                 {dir.Path() / "missing.ksw", 62002},
                 {MakeFifo(dir.Path() / "fifo.ksw"), kMessageNotARegularFile},
                 {dir.Write("long.ksw", Crlf(longNote)), kMessageSectionLineTooLong},
                 {dir.Path(), kMessageFolderNotAFile}};
    for (const auto& c : cases) {
        sink.messages.clear();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(c.path, ec)) {
            ASSERT_TRUE(EndsWithin(20, [&] { OpenSectionFile(c.path, work, state, sink); }))
                << c.path;
        }
        EXPECT_FALSE(OpenSectionFile(c.path, work, state, sink));
        EXPECT_EQ(sink.Ids(), std::vector<int>{c.id});
        EXPECT_EQ(ReadAll(work.Main), mainBefore);
        EXPECT_EQ(ReadAll(work.Sketch), sketchBefore);
        EXPECT_EQ(state.Borings.At(1, 3), "B-1");
    }
}

// A section file that a save stopped between its write and its truncate left
// half written opens with that save's whole content, and says so, whichever
// of its names is opened: the one the save wrote through, a hard link beside
// it or in another folder, a symbolic link.
TEST_F(SectionDocument, AFileASaveWasStoppedInOpensWholeAndSaysSo) {
    std::vector<std::string> older = CurrentSection();
    for (std::string& line : older) {
        if (line == "B-1") line = "B-1 under its longer former name";
    }
    const std::string whole = Crlf(CurrentSection());
    int round = 0;
    for (const char* name : {"s.ksw", "link.ksw", "other/link.ksw", "other/symlink.ksw"}) {
        SCOPED_TRACE(name);
        const auto path = dir.Write("stopped-" + std::to_string(++round) + "/s.ksw", Crlf(older));
        std::filesystem::create_hard_link(path, path.parent_path() / "link.ksw");
        std::filesystem::create_directories(path.parent_path() / "other");
        std::filesystem::create_hard_link(path, path.parent_path() / "other/link.ksw");
        std::filesystem::create_symlink(path, path.parent_path() / "other/symlink.ksw");
        if (!KilledAtTruncate([&] { WriteFileAtomically(path, whole); })) {
            GTEST_SKIP() << "this system cannot stop a process at its truncate";
        }
        ASSERT_NE(ReadAll(path), whole);
        sink.messages.clear();
        ASSERT_TRUE(OpenSectionFile(path.parent_path() / name, work, state, sink));
        EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageSaveLeftoverRestored});
        EXPECT_EQ(sink.messages.at(0).argument, (path.parent_path() / name).string());
        EXPECT_EQ(state.Borings.At(1, 3), "B-1");
        EXPECT_EQ(ReadAll(path), whole);
    }
}

// A section file of this user's (mode 0666 in a shared folder) that a second
// user's save left half written: the open says that it may be half written
// and writes nothing; only that user can finish the save.
TEST_F(SectionDocument, AFileAnotherUsersSaveLeftHalfWrittenIsTold) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SecondUserFolder area;
    const auto shared = area.Path() / "shared";
    std::filesystem::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    std::vector<std::string> older = CurrentSection();
    for (std::string& line : older) {
        if (line == "B-1") line = "B-1 under its longer former name";
    }
    const auto path = shared / "s.ksw";
    ASSERT_TRUE(WriteFileAtomically(path, Crlf(older)));
    ::chmod(path.c_str(), 0666);
    OtherUser other{12345, 12345, area.Path() / "other-state"};
    std::filesystem::create_directories(other.stateHome);
    ASSERT_EQ(::chown(other.stateHome.c_str(), other.uid, other.gid), 0);
    if (!StoppedAt({__NR_ftruncate}, [&] { WriteFileAtomically(path, Crlf(CurrentSection())); }, &other)) {
        GTEST_SKIP() << "this system cannot stop a process at its truncate";
    }
    if (::getxattr(path.c_str(), "user.quarnlx.saving", nullptr, 0) < 0) {
        GTEST_SKIP() << "this file system keeps no marks on files";
    }
    const std::string half = ReadAll(path);
    OpenSectionFile(path, work, state, sink);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages[0].id, kMessageMaybeHalfWritten);
    EXPECT_EQ(sink.messages[0].argument.rfind("( " + path.string() + " )\n", 0), 0u);
    EXPECT_EQ(ReadAll(path), half);
}

// A section file with a second name, saved without a state folder that may
// be trusted: the save replaces the file rather than overwrite it where a
// kill would leave it half written, and says so; the other name keeps the
// older section.
TEST_F(SectionDocument, ALinkedFileSavedWithoutARecordSaysItWasReplaced) {
    ScopedStateHome home(dir.Path() / "state");
    std::filesystem::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    const std::string original = Crlf(CurrentSection());
    const auto path = dir.Write("linked.ksw", original);
    std::filesystem::create_hard_link(path, dir.Path() / "link.ksw");
    ASSERT_TRUE(OpenSectionFile(path, work, state, sink));
    state.Notes[1].text = "changed";
    sink.messages.clear();
    ASSERT_TRUE(SaveSectionFile(path, work, state, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSavedByReplacing});
    EXPECT_EQ(sink.messages[0].argument.rfind("( " + path.string() + " )\n", 0), 0u);
    EXPECT_NE(ReadAll(path), original);
    EXPECT_EQ(ReadAll(dir.Path() / "link.ksw"), original);
    ::chmod(SaveStateFolder().c_str(), 0700);
}

// A work file that cannot be written (here the notes, a folder in its place)
// fails the open after the main and settings work files took the other
// file's content: they get the open section's back, so that it saves whole.
TEST_F(SectionDocument, OpenThatCannotWriteItsWorkFilesKeepsTheOpenSection) {
    const std::string original = Crlf(CurrentSection());
    ASSERT_TRUE(OpenSectionFile(dir.Write("good.ksw", original), work, state, sink));
    std::vector<std::string> other = CurrentSection();
    for (std::string& line : other) {
        if (line == "B-1") line = "B-9";
        if (line.rfind("100,100,12,", 0) == 0) line.replace(0, 11, "100,100,20,");
    }
    const auto otherFile = dir.Write("other.ksw", Crlf(other));
    std::filesystem::remove(work.TitleNotes);
    std::filesystem::create_directory(work.TitleNotes);

    EXPECT_FALSE(OpenSectionFile(otherFile, work, state, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{4011});
    EXPECT_EQ(state.Borings.At(1, 3), "B-1");
    const auto out = dir.Path() / "out.ksw";
    ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
    EXPECT_EQ(ReadAll(out), original);
}

// A settings line value its field cannot hold is not used, and opening the
// section says which it was; the file's own line is saved back as it was.
TEST_F(SectionDocument, AValueTheSettingsLineCannotHoldIsToldOnOpen) {
    state.Line.RulerTop = 30;
    std::vector<std::string> lines = CurrentSection();
    for (std::string& line : lines) {
        if (line.rfind("100,100,12,", 0) == 0) line.replace(0, 11, "100,100,1e300,");
    }
    const std::string original = Crlf(lines);
    const fs::path path = dir.Write("absurd.ksw", original);
    ASSERT_TRUE(OpenSectionFile(path, work, state, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSettingsRefused});
    EXPECT_EQ(sink.messages[0].argument, "( " + PathText(path) + " )\n項目 3 「1e300」");
    EXPECT_EQ(state.Line.RulerTop, 30);
    EXPECT_EQ(state.Line.RulerBottom, -8);
    const auto out = dir.Path() / "out.ksw";
    ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
    EXPECT_EQ(ReadAll(out), original);
}

// Section files as a fault leaves them: refused as cut short or damaged
// (62001, the file named), or opened with what the section cannot use named
// with the file: numbers it cannot draw, rows of a log's copy that run
// backwards, a sketch the file does not hold. A refused file leaves the open
// section as it was.
struct SectionFaultCase {
    const char* name;  // the fixture folder
    bool opens;
    std::vector<int> ids;
    std::vector<std::string> told;  // after "( file )" of each message that is told, if anything
};

class SectionFileFault : public SectionDocument,
                         public testing::WithParamInterface<SectionFaultCase> {};

TEST_P(SectionFileFault, IsRefusedOrToldWithTheFileAndTheValue) {
    const SectionFaultCase& c = GetParam();
    const fs::path fixtures = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures";
    ASSERT_TRUE(OpenSectionFile(fixtures / "whole-section/section.ksw", work, state, sink));
    ASSERT_TRUE(sink.messages.empty());
    const std::string mainBefore = ReadAll(work.Main);
    const std::string sketchBefore = ReadAll(work.Sketch);

    const fs::path path = fixtures / c.name / "section.ksw";
    EXPECT_EQ(OpenSectionFile(path, work, state, sink), c.opens);
    ASSERT_EQ(sink.Ids(), c.ids);
    if (!c.opens) {
        EXPECT_EQ(sink.messages[0].argument, PathText(path));
        EXPECT_EQ(ReadAll(work.Main), mainBefore);
        EXPECT_EQ(ReadAll(work.Sketch), sketchBefore);
        return;
    }
    for (size_t i = 0; i < c.told.size(); ++i) {
        EXPECT_EQ(sink.messages[i].argument,
                  "( " + PathText(path) + " )" + (c.told[i].empty() ? "" : "\n" + c.told[i]));
    }
    // The figure's top is no number: the one in use stays, not 0.
    EXPECT_DOUBLE_EQ(state.Line.FigureTopElevation, 17.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionFileFault,
    testing::Values(
        // A last line without its line end is read as it stands, as an
        // editor may leave it, and told by its line: a cut that falls
        // inside the layers, which have no marker after them, leaves it so.
        SectionFaultCase{"cut-inside-sketch-layers", true, {kMessageLastLineWithoutItsEnd},
                         {"( 424 行目 )"}},
        // The points run to the end of the file: they are read, and the
        // layers, which every save writes after them, are missing.
        SectionFaultCase{"points-cut-at-a-line-end", true, {kMessageLayersMissing}, {""}},
        SectionFaultCase{"nul-bytes-for-commas", false, {62001}, {}},
        SectionFaultCase{"nan-and-inf-in-numbers", true,
                         {kMessageSettingsRefused, kMessageNumbersNotDrawable},
                         {"項目 9 「nan」",
                          "柱状図 1 行目 「INF-1」 項目 7 「inf」\n"
                          "柱状図 1 行目 「INF-1」 項目 23 「nan」\n"
                          "柱状図 1 行目 「INF-1」 地質 色調 2 行目 項目 1 「nan」\n"
                          "標題記事 1 X 「INF」\n作図点 4 Y 「-nan」\n作図層 1 「nan」"}},
        // The boring's copy of its log holds a third layer above the second
        // and a second N value above the first, as the editor tells them.
        SectionFaultCase{"depths-run-backwards-in-a-copy", true, {kMessageDepthsOutOfOrder},
                         {"柱状図 1 行目 「B-1」 地質 色調 3 行目 (2.00 < 3.50)\n"
                          "柱状図 1 行目 「B-1」 Ｎ値 2 行目 (0.50 < 1.15)"}},
        // The boring's copy holds 102 samples, two more than the section's
        // table: a file no save of this program writes, told as a placed
        // log's rows are.
        SectionFaultCase{"copy-over-a-bound", true, {kMessageRowsLeftOut},
                         {"柱状図 1 行目 「B-1」 室内試験 試料 2 行 ( 上限 100 行 )"}},
        // Every save writes the points and the layers; this file ends where
        // they begin.
        SectionFaultCase{"ends-before-its-points", true, {kMessageSketchMissing}, {""}}),
    [](const testing::TestParamInfo<SectionFaultCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == '-') ch = '_';
        }
        return name;
    });

// The bundled sample with one block shortened, or without the line end of
// its last line, opens as it is (the missing line end told): each block is
// read up to its marker, and what it lacks is empty, not left from the
// section open before. Saved, it is the sample again, every block whole.
class ShortBlock : public SectionDocument, public testing::WithParamInterface<const char*> {};

TEST_P(ShortBlock, OpensEmptyWhereItEndsAndSavesWhole) {
    const fs::path fixtures = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures";
    ASSERT_TRUE(OpenSectionFile(fixtures / "whole-section/section.ksw", work, state, sink));
    state.Notes[10] = TitleNote{50.0, -2.0, "NOTE", "2"};
    ASSERT_GT(CountSketchPoints(state.Points), 0);

    const std::string name = GetParam();
    ASSERT_TRUE(OpenSectionFile(fixtures / name / "section.ksw", work, state, sink));
    EXPECT_EQ(sink.Ids(), name == "last-line-without-its-line-end"
                              ? std::vector<int>{kMessageLastLineWithoutItsEnd}
                              : std::vector<int>{});
    EXPECT_EQ(state.Notes[10], TitleNote{});
    EXPECT_EQ(CountSketchPoints(state.Points), 0);
    EXPECT_EQ(state.Borings.At(4, 1), "70.00");
    const auto out = dir.Path() / "out.ksw";
    ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
    EXPECT_EQ(ReadAll(out), ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ShortBlock,
                         testing::Values("three-title-notes", "twelve-sketch-points",
                                         "last-line-without-its-line-end"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

// The bundled sample section given a title note and a sketch line, then
// changed in one place: notes written without their "$$Z HY" open as they
// are; points that run to the end of the file open, and the layer after
// them, which the file lost with its "$$Z SO", is told. Saved, each is
// whole: the notes with their marker, the points followed by theirs.
TEST_F(SectionDocument, NotesWithoutTheirMarkerAndPointsToTheFilesEndOpen) {
    const fs::path fixtures = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures";
    const std::string base = ReadAll(fixtures / "note-and-sketch-line/section.ksw");
    // A line after the 200 points is kept where it stands, as no point.
    const std::string toTheEnd = ReadAll(fixtures / "points-without-the-layers-marker/section.ksw");
    const struct {
        const char* name;
        std::vector<int> ids;
        int layers;
        std::string saved;
    } cases[] = {
        {"notes-without-their-marker", {}, 1, base},
        {"points-without-the-layers-marker", {kMessageLayersMissing}, 0, toTheEnd + "$$Z SO\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        const fs::path path = fixtures / c.name / "section.ksw";
        ASSERT_TRUE(OpenSectionFile(path, work, state, sink));
        ASSERT_EQ(sink.Ids(), c.ids);
        if (!c.ids.empty()) {
            EXPECT_EQ(sink.messages[0].argument, "( " + PathText(path) + " )");
        }
        EXPECT_EQ(state.Notes[1], (TitleNote{200.0, -514.0, "A-A’面", "1"}));
        EXPECT_EQ(CountSketchPoints(state.Points), 3);
        EXPECT_DOUBLE_EQ(state.Points[3].y, -508.90);
        EXPECT_EQ(PresentSketchLayers(state.Layers), c.layers);
        const auto out = dir.Path() / "out.ksw";
        ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
        EXPECT_EQ(ReadAll(out), c.saved);
    }
}

// The bundled sample with its ruler's top typed a thousand times too high:
// the ruler keeps its limit of 201 ticks, all far above the borings, and the
// file's messages say where they stop. The sample itself, whose ruler also
// runs past 201 ticks but below its borings, opens without a word.
TEST_F(SectionDocument, ARulerWhoseTicksStopAboveTheBoringsIsTold) {
    const fs::path fixtures = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures";
    ASSERT_TRUE(OpenSectionFile(fs::path(KOLV_SOURCE_DIR) / "samples/sample.ksw", work, state, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{});
    const fs::path path = fixtures / "ruler-top-512000/section.ksw";
    ASSERT_TRUE(OpenSectionFile(path, work, state, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRulerStopsAboveBorings});
    EXPECT_EQ(sink.messages[0].argument,
              "( " + PathText(path) +
                  " )\n標尺 512000 m から 0 m まで 1 m きざみ: 目盛りと標高線は 511800 m まで "
                  "(柱状図は 512.35 m から 479.80 m)");
    EXPECT_EQ(state.Line.RulerTop, 512000);
}

// A section opened without its sketch is saved with an empty one written
// whole, so that it opens again without a word.
TEST_F(SectionDocument, ASectionOpenedWithoutItsSketchIsSavedWhole) {
    const fs::path fixtures = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures";
    ASSERT_TRUE(OpenSectionFile(fixtures / "ends-before-its-points/section.ksw", work, state, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageSketchMissing});
    const auto out = dir.Path() / "out.ksw";
    ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
    sink.messages.clear();
    ASSERT_TRUE(OpenSectionFile(out, work, state, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(CountSketchPoints(state.Points), 0);
    EXPECT_EQ(state.Borings.At(1, 3), "B-1");
}

// A depth no boring reaches stands off every page of the section as one that
// is no number fails to stand anywhere: a water level and a core recovery row
// at 1e300 m are told with the file.
TEST_F(SectionDocument, AbsurdDepthsOfAnEmbeddedLogAreToldWithTheFile) {
    const fs::path path =
        fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures/absurd-depths-in-a-log/section.ksw";
    EXPECT_TRUE(OpenSectionFile(path, work, state, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageNumbersNotDrawable});
    EXPECT_EQ(sink.messages[0].argument,
              "( " + PathText(path) +
                  " )\n柱状図 1 行目 「B-1」 項目 5 「1e300」\n"
                  "柱状図 1 行目 「B-1」 コア 採取率 1 行目 項目 1 「1e300」");
}

// The depths of a section's borings and of the logs they embed are held to
// the depth rule, and so is a boring's elevation; an N value to the blows
// the editor writes (tests/kolsek/sectionnumbers_test.cpp has the other rules).
TEST(SectionNumbers, DepthsBeyondAnyBoringAreNamed) {
    struct Case {
        const char* name;
        const char* after;  // the line the changed line follows
        int offset;         // lines after it
        const char* line;
        const char* told;   // empty: nothing told
    };
    const Case cases[] = {
        {"DepthOfTheBoring", "$$Z1", 8, "20000.01", "柱状図 1 行目 「B-1」 項目 8 「20000.01」"},
        {"DeepestPlausibleDepth", "$$Z1", 8, "20000", ""},
        {"LevelHighAboveTheCollar", "$$Z1", 5, "-25000", "柱状図 1 行目 「B-1」 項目 5 「-25000」"},
        {"ElevationIsHeldToTheDepthRule", "$$Z1", 7, "25000",
         "柱状図 1 行目 「B-1」 項目 7 「25000」"},
        {"SampleBottom", "$$E", 1, "1.00,25000.00,1,,,",
         "柱状図 1 行目 「B-1」 室内試験 試料 1 行目 項目 2 「25000.00」"},
        {"AnNValueIsHeldToItsBlowsNotToTheDepthRule", "$$C", 1, "1.15,25000,30,30,,",
         "柱状図 1 行目 「B-1」 Ｎ値 1 行目 項目 2 「25000」"},
        {"CoreRecovery", "$$O", 1, "+inf,95,0,0",
         "柱状図 1 行目 「B-1」 コア 採取率 1 行目 項目 1 「+inf」"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = CurrentSection();
        const auto at = std::find(lines.begin(), lines.end(), c.after) - lines.begin() + c.offset;
        if (lines[at].rfind("$$", 0) == 0) {
            lines.insert(lines.begin() + at, c.line);  // a row of an empty section
        } else {
            lines[at] = c.line;
        }
        SectionWorkTexts texts;
        ASSERT_EQ(SplitSectionFile(lines, texts), SectionReadResult::Ok) << c.name;
        EXPECT_EQ(NumbersNotDrawable(texts), c.told) << c.name;
    }
}

// Opening reads an outline's points up to field 104 of its layer line, and
// tells the numbers among them that are none; a field after it is not read.
TEST(SectionNumbers, AnOutlineIsCheckedUpToField104) {
    std::string points;
    for (int n = 1; n <= 99; ++n) points += std::to_string(n) + ",";
    const struct {
        std::string outline;
        const char* told;
    } cases[] = {{points + "nan,", "作図層 1 「nan」"}, {points + "100,nan,", ""}};
    for (const auto& c : cases) {
        SectionWorkTexts texts;
        texts.Sketch = Crlf({"$$Z PO", "$$Z SO", "1,0x00ff00,0,1," + c.outline});
        EXPECT_EQ(NumbersNotDrawable(texts), c.told) << c.outline;
    }
}

// Only so many places are named; the count of the others follows.
TEST(SectionNumbers, ManyPlacesAreCountedAfterTheFirstTen) {
    std::vector<std::string> lines = CurrentSection();
    const size_t points = std::find(lines.begin(), lines.end(), "$$Z PO") - lines.begin();
    for (size_t n = 1; n <= 15; ++n) lines[points + n] = "nan,-1.00," + std::to_string(n);
    SectionWorkTexts texts;
    ASSERT_EQ(SplitSectionFile(lines, texts), SectionReadResult::Ok);
    const std::vector<std::string> told = SplitLines(NumbersNotDrawable(texts));
    ASSERT_EQ(told.size(), static_cast<size_t>(kListedNumbers + 1));
    EXPECT_EQ(told[0], "作図点 1 X 「nan」");
    EXPECT_EQ(told.back(), "ほか 5 件");
}

TEST_F(SectionDocument, SaveWithoutMainWorkFileKeepsTheOldFile) {
    const auto target = dir.Write("old.ksw", "old bytes");
    NewSection(work, state);
    EXPECT_FALSE(SaveSectionFile(target, work, state, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{4005});
    EXPECT_EQ(ReadAll(target), "old bytes");

    // A main work file without its end marker is refused the same way.
    dir.Write("work/Tmp1.tmp", "$$_ZKOLVZ100\r\n1\r\n$$Z0\r\n");
    sink.messages.clear();
    EXPECT_FALSE(SaveSectionFile(target, work, state, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{4005});
    EXPECT_EQ(ReadAll(target), "old bytes");
}

// A section that would hold a line its open refuses (a title note of more
// than a line may hold) is not written: the save names the line, and the
// file keeps what it held.
TEST_F(SectionDocument, SaveWritesNoLineItsOpenWouldRefuse) {
    ASSERT_TRUE(OpenSectionFile(dir.Write("good.ksw", Crlf(CurrentSection())), work, state, sink));
    const auto target = dir.Write("old.ksw", "old bytes");
    state.Notes[1].text = std::string(kLongestTextLine, 'x');
    EXPECT_FALSE(SaveSectionFile(target, work, state, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSaveFailedBecause});
    EXPECT_NE(sink.messages[0].argument.find("( " + target.string() + " )\n"), std::string::npos);
    EXPECT_NE(sink.messages[0].argument.find(" 行目が長すぎて"), std::string::npos);
    EXPECT_EQ(ReadAll(target), "old bytes");
}

// A change whose work file could not be written (a folder in its place while
// it was written; the older file is back by the time of the save, as a full
// disk leaves it) is told with 4011, yet it is what a Cancel or an update
// reads back and what Save writes: the section as the user left it. Another
// Open forgets it.
TEST_F(SectionDocument, AChangeWhoseWorkFileCannotBeWrittenIsStillSaved) {
    using Write = bool (*)(SectionState&, const SectionWorkFiles&, MessageSink&);
    using Read = void (*)(SectionState&, const SectionWorkFiles&);
    const struct {
        const char* name;
        fs::path SectionWorkFiles::*file;
        void (*change)(SectionState&);
        Write write;
        Read read;
        bool (*changed)(const SectionState&);
    } cases[] = {
        {"settings", &SectionWorkFiles::Settings,
         [](SectionState& s) { s.Line.PageStartDistance = 40; }, WriteSettingsWorkFile,
         ReadSettingsWorkFile,
         [](const SectionState& s) { return s.Line.PageStartDistance == 40; }},
        {"title notes", &SectionWorkFiles::TitleNotes,
         [](SectionState& s) { s.Notes[2] = TitleNote{20.0, -3.0, "NEW", "1"}; },
         WriteTitleNotes, ReadTitleNotes,
         [](const SectionState& s) { return s.Notes[2].text == "NEW"; }},
        {"sketch", &SectionWorkFiles::Sketch,
         [](SectionState& s) { s.Points[5] = SketchPoint{30.0, -4.0}; },
         WriteSketchPointsLayers, ReadSketchPointsLayers,
         [](const SectionState& s) { return s.Points[5].x == 30.0 && s.Points[5].y == -4.0; }},
    };
    const std::string original = Crlf(CurrentSection());
    const auto in = dir.Write("in.ksw", original);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState edited;
        RecordingSink told;
        ASSERT_TRUE(OpenSectionFile(in, work, edited, told));
        const fs::path file = work.*c.file;
        fs::path older = file;
        older += ".older";
        fs::rename(file, older);
        fs::create_directory(file);
        c.change(edited);
        EXPECT_FALSE(c.write(edited, work, told));
        ASSERT_EQ(told.Ids(), std::vector<int>{4011});
        EXPECT_EQ(told.messages[0].argument, PathText(file));
        fs::remove(file);
        fs::rename(older, file);

        c.read(edited, work);
        EXPECT_TRUE(c.changed(edited));
        const auto out = dir.Path() / "out.ksw";
        ASSERT_TRUE(SaveSectionFile(out, work, edited, told));
        SectionState reopened;
        const SectionWorkFiles otherWork = SectionWorkFiles::In(dir.Path());
        ASSERT_TRUE(OpenSectionFile(out, otherWork, reopened, told));
        EXPECT_TRUE(c.changed(reopened));

        ASSERT_TRUE(OpenSectionFile(in, work, edited, told));
        EXPECT_FALSE(c.changed(edited));
        ASSERT_TRUE(SaveSectionFile(out, work, edited, told));
        EXPECT_EQ(ReadAll(out), original);
        EXPECT_EQ(told.Ids(), std::vector<int>{4011});
    }
}

TEST(LogKind, FromHeaderAndExtension) {
    const struct {
        std::string header;
        int kind;
    } headers[] = {{"$$_KVQRN100", 510}, {"$$_JQUARN5", 500}, {"$$_BQUARN1x", 490},
                   {"$$_PGQUARN5", 480}, {"$$_SWJQUARN3", 300}, {"$$_SWCQUARN3", 302},
                   {"$$_PDCQUARN", 27},  {"$$_", 0},            {"hello world", 0},
                   // The key at the end of a first line of 127 bytes, and of 128.
                   {std::string(118, 'x') + "$$_KVQRN1", 510},
                   {std::string(119, 'x') + "$$_KVQRN1", 0}};
    for (const auto& c : headers) EXPECT_EQ(LogKindFromHeader(c.header), c.kind) << c.header;
    const struct {
        const char* path;
        int kind;
    } paths[] = {{"a.KVW", 510}, {"a.jdw", 500}, {"a.Bdw", 490}, {"a.gdw", 480},
                 {"a.sdw", 300}, {"a.pdw", 0},   {"ab", -1}};
    for (const auto& c : paths) EXPECT_EQ(LogKindFromExtension(c.path), c.kind) << c.path;
}

}  // namespace

namespace {

TEST_F(SectionDocument, TheSampleSectionOpensAndSavesByteForByte) {
    const fs::path sample = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw";
    ASSERT_TRUE(OpenSectionFile(sample, work, state, sink));
    EXPECT_EQ(state.Borings.At(3, 9), "300");
    EXPECT_EQ(state.Borings.At(4, 1), "70.00");
    const auto out = dir.Path() / "again.ksw";
    ASSERT_TRUE(SaveSectionFile(out, work, state, sink));
    EXPECT_EQ(ReadAll(out), ReadAll(sample));
}

}  // namespace

// The sample section saved again as UTF-8 opens as the sample does, told;
// cut inside its last line it opens, told by the line; cut inside a
// character it is refused by the line, the open section kept.
class DamagedSectionFile : public SectionDocument,
                           public testing::WithParamInterface<TextDamage> {};

TEST_P(DamagedSectionFile, IsToldByNameAndNeverReadGarbledOrShort) {
    const std::string whole = ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples/sample.ksw");
    ASSERT_TRUE(OpenSectionFile(dir.Write("whole.ksw", whole), work, state, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{});
    const std::string wholeMain = ReadAll(work.Main);

    const std::string bytes = Damaged(whole, GetParam());
    const fs::path path = dir.Write("damaged.ksw", bytes);
    const std::string fileAndLine = FileAndLastLine(PathText(path), bytes);
    const bool opened = OpenSectionFile(path, work, state, sink);
    EXPECT_EQ(ReadAll(work.Main), wholeMain);
    ASSERT_FALSE(sink.messages.empty());
    switch (GetParam()) {
        case TextDamage::SavedAsUtf8:
            EXPECT_TRUE(opened);
            EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageReadFromUtf8});
            EXPECT_EQ(sink.messages[0].argument, PathText(path));
            break;
        case TextDamage::CutInsideTheLastLine:
            EXPECT_TRUE(opened);
            EXPECT_EQ(sink.messages[0].id, kMessageLastLineWithoutItsEnd);
            EXPECT_EQ(sink.messages[0].argument, fileAndLine);
            break;
        case TextDamage::CutInsideACharacter:
            EXPECT_FALSE(opened);
            EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageCutInsideACharacter});
            EXPECT_EQ(sink.messages[0].argument, fileAndLine);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSectionFile,
                         testing::Values(TextDamage::SavedAsUtf8,
                                         TextDamage::CutInsideTheLastLine,
                                         TextDamage::CutInsideACharacter));
