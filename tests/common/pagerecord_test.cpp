// The page record: every kind of record written as one line, read back to
// the same records, and two pages told apart by the records that differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pagerecord.h"
#include "common/recordingdevice.h"

namespace {

// This file's literals are CP932; a record's texts are UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A page with a record of every kind, the background changing on the way.
RecordingDevice EveryKind() {
    RecordingDevice dc(600, 600);
    const DevPen red{kPenSolid, 3, 0x0000ff};
    dc.Line(red, 10, 20, 110, 20);
    dc.DashedLine(DevPen{kPenSolid, 1, 0x123456}, DevPoint{0, 50}, DevPoint{1000, 50}, 12, 6);
    dc.Polyline(DevPen{kPenDot, 1, 0}, {{0, 0}, {5, 5}, {10, 0}});
    dc.Rectangle(red, DevBrush::Solid(0x00ff00), DevRect{1, 2, 3, 4});
    dc.Ellipse(DevPen{kPenNull, 1, 0}, DevBrush{false, kHatchCross, 0xff0000}, DevRect{0, 0, 40, 20});
    dc.Arc(red, DevRect{0, 0, 100, 100}, DevPoint{100, 50}, DevPoint{50, 0});
    dc.Polygon(red, DevBrush::None(), {{0, 0}, {10, 0}, {5, 8}});
    dc.StretchImage(DevRect{0, 0, 20, 20}, DevImage{2, 1, {0xffffff, 0x000000}}, DevRect{0, 0, 2, 1},
                    RasterOp::And);
    dc.SetTransparentBackground(true);
    dc.SelectFont(FontSpec{-40, 2700, "ＭＳ 明朝", true});
    dc.SetTextColor(0x0000ff);
    dc.SetTextAlign(kAlignCenter | kAlignBaseline);
    dc.TextOut(300, 400, "深度 \"1\\2\"\t");
    dc.IntersectClip(DevRect{0, 0, 500, 500});
    dc.DrawText(DevRect{0, 0, 200, 100}, "ab cd", kDtWordBreak | kDtCenter);
    dc.ResetClip();
    return dc;
}

TEST(PageRecord, ReadsBackWhatItWrote) {
    const RecordingDevice dc = EveryKind();
    const std::string text = WritePageRecord(PageRecordHeader{4961, 7016, 600}, dc.Records());
    PageRecordHeader header;
    std::vector<DrawRecord> records;
    std::string error;
    ASSERT_TRUE(ReadPageRecord(text, header, records, error)) << error;
    EXPECT_EQ(header.width, 4961);
    EXPECT_EQ(header.height, 7016);
    EXPECT_EQ(header.dpi, 600);
    ASSERT_EQ(records.size(), dc.Records().size());
    EXPECT_EQ(WritePageRecord(header, records), text);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].transparent, dc.Records()[i].transparent) << i;
        EXPECT_EQ(records[i].text, dc.Records()[i].text) << i;  // back in CP932
    }
    // The text is UTF-8 with its quote, backslash and tab escaped, after the
    // font, colour and alignment it is drawn with.
    EXPECT_NE(text.find(Utf8(u8"B 1\nf -40/2700/1 \"ＭＳ 明朝\"\nk 0000ff\na 30\n"
                             u8"T 300,400 \"深度 \\\"1\\\\2\\\"\\x09\"\n")),
              std::string::npos)
        << text;
    // A pen is written once for the records that draw with it.
    EXPECT_NE(text.find("p 0/3/0000ff\nL 10,20 110,20\np 0/1/123456\nD 0,50 1000,50 12,6\n"),
              std::string::npos)
        << text;
}

// A dashed line is one record however many dashes it has; its dashes follow
// from its ends, dash and gap.
TEST(PageRecord, ADashedLineIsOneRecord) {
    RecordingDevice dc(600, 600);
    dc.DashedLine(DevPen{kPenSolid, 1, 0}, DevPoint{0, 0}, DevPoint{10000, 0}, 3, 2);
    ASSERT_EQ(dc.Records().size(), 1u);
    const DrawRecord& line = dc.Records()[0];
    EXPECT_EQ(line.kind, RecordKind::DashedLine);
    EXPECT_EQ(PageRecordLine(line), "D 0,0 10000,0 3,2");
    const std::vector<DrawRecord> dashes = DashesOf(line);
    ASSERT_EQ(dashes.size(), 2000u);
    EXPECT_EQ(dashes[1].points, (std::vector<DevPoint>{{5, 0}, {8, 0}}));
    EXPECT_EQ(dashes.back().points, (std::vector<DevPoint>{{9995, 0}, {9998, 0}}));
}

TEST(PageRecord, RefusesLinesThatAreNoRecords) {
    const char* const pages[] = {
        "",
        "pages 1 2 3\n",
        "page 1 2\n",
        "page 1 2 3\nL 1,2\n",            // one point
        "page 1 2 3\np 0/1\n",            // pen without colour
        "page 1 2 3\nb x\n",              // no such brush
        "page 1 2 3\nf -4/0 \"F\"\n",     // font without underline
        "page 1 2 3\nT 1,2 \"open\n",      // unclosed text
        "page 1 2 3\nQ 1,2\n",
    };
    for (const char* page : pages) {
        PageRecordHeader header;
        std::vector<DrawRecord> records;
        std::string error;
        EXPECT_FALSE(ReadPageRecord(page, header, records, error)) << page;
        EXPECT_FALSE(error.empty()) << page;
    }
}

// A difference names the page, where the pages part and what the differing
// records draw on both sides; a record put in is told from one changed.
TEST(PageRecord, ComparisonNamesTheFirstDifferingRecords) {
    const std::string base =
        "page 10 10 600\np 0/1/000000\nL 0,0 5,0\nf -40/0/0 \"F\"\nk 000000\na 0\n"
        "T 1,2 \"N=12\"\nN\n";
    EXPECT_EQ(ComparePageRecords("p", base, base), "");

    struct Case {
        const char* name;
        std::string actual;
        std::vector<std::string> told;
    } cases[] = {
        {"moved",
         "page 10 10 600\np 0/1/000000\nL 0,0 5,0\nf -40/0/0 \"F\"\nk 000000\na 0\n"
         "T 1,3 \"N=12\"\nN\n",
         {"sheet-p01.rec: drawn differently from line 7", "lines 7 to 7 of the reference",
          "draws text \"N=12\" at (1,2), align 0, font -40/0 F, colour #000000",
          "draws text \"N=12\" at (1,3)"}},
        {"put in",
         "page 10 10 600\np 0/1/000000\nL 0,0 5,0\nb -\nE 0,0,4,4\nf -40/0/0 \"F\"\n"
         "k 000000\na 0\nT 1,2 \"N=12\"\nN\n",
         {"lines 4 to 3 of the reference stand for 4 to 5 of the drawing",
          "reference: nothing here", "draws brush from here on: no fill",
          "draws ellipse in (0,0)-(4,4), solid pen 1 px #000000, no fill"}},
        {"left out",
         "page 10 10 600\np 0/1/000000\nf -40/0/0 \"F\"\nk 000000\na 0\nT 1,2 \"N=12\"\nN\n",
         {"draws line from (0,0) to (5,0), solid pen 1 px #000000", "drawing  : nothing here"}},
    };
    for (const Case& c : cases) {
        const std::string report = ComparePageRecords("sheet-p01.rec", base, c.actual);
        for (const std::string& told : c.told) {
            EXPECT_NE(report.find(told), std::string::npos) << c.name << ": " << told << "\n" << report;
        }
    }
}

}  // namespace
