/*
 * Checks how a boring's detail settings travel between their stored texts, the dialog for its kind
 * of log, and the placement grid. A water mark code is split into position, distance and width on
 * opening and joined again on OK. BoringDetailForm is opened with a BoringDetailValues, changed
 * through clicks and focus events, and read back with Take. The last tests put the same form
 * behind the grid's detail button and look at what reaches the grid's fields and the section's
 * borings.
 */
#include "kolsek/core/boringdetail.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "common/text.h"
#include "kolsek/core/placementgrid.h"
#include "kolsek/core/sectionsettings.h"

using namespace detailid;

namespace {

// Fields count from 1: for "0,N値,RQD," item 2 is "N値". An item past the end comes back empty,
// which the tests use to show where a list stops.
std::string Item(const std::string& items, int n) {
    std::string item;
    GetCsvField(item, items, n);
    return item;
}

TEST(WaterMark, OpensAndComesBackThroughTheLogDialogFields) {
    struct Case {
        const char* code;
        int position;
        const char* distance;
        const char* width;
        const char* written;  // after OK with the same fields
    };
    // What follows the point depends on the position. For 4 and 5 it is the width, so "4.12" means
    // width 12; for 1 and 2 it is the distance in tenths, so "2.15" means 1.5. The part a code
    // does not carry opens with its default, 0.9 or 5. An empty code opens at position 0 with both
    // defaults and is written as "0.9".
    const Case cases[] = {
        {"", 0, "0.9", "5", "0.9"},
        {"4.12", 4, "0.9", "12", "4.12"},
        {"2.15", 2, "1.5", "5", "2.15"},
        {"1.9", 1, "0.9", "5", "1.9"},
        {"5.", 5, "0.9", "0", "5.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const WaterMarkFields fields = WaterMarkForDialog(c.code);
        EXPECT_EQ(fields.position, c.position);
        EXPECT_EQ(fields.distance, c.distance);
        EXPECT_EQ(fields.width, c.width);
        // The fields go back unchanged, yet the code need not be the same text: "" becomes "0.9"
        // and "5." becomes "5.0".
        EXPECT_EQ(WaterMarkFromDialog(fields.position, fields.distance, fields.width), c.written);
    }
}

TEST(WaterMark, ADistanceIsWrittenInWholeTenthsOfAMillimetre) {
    // 1.25 is 12.5 tenths, and the half tenth is cut off rather than rounded up.
    EXPECT_EQ(WaterMarkFromDialog(2, "1.25", "5"), "2.12");
    // Reading the code back gives 1.2, so a distance loses its second decimal on the first trip
    // and is stable from then on.
    EXPECT_EQ(WaterMarkForDialog("2.12").distance, "1.2");
    // 0.3 x 10 is 2.9999... in binary; the small lift keeps it 3.
    EXPECT_EQ(WaterMarkFromDialog(0, "0.3", "5"), "0.3");
    // At position 4 the width is written and the distance of 0.9 is ignored.
    EXPECT_EQ(WaterMarkFromDialog(4, "0.9", "20"), "4.20");
}

TEST(WaterMark, ADistanceBeyondAnyOffsetIsHeldToWholeTenthsThatIntHolds) {
    struct Case {
        const char* distance;
        const char* written;
    };
    // Converting a double that an int cannot hold is undefined in C++, so the tenths are held to
    // the int's limits first, and what is not a number counts as 0. The sign of a negative
    // distance ends up behind the point, as in "2.-2147483648".
    const Case cases[] = {
        {"1e300", "2.2147483647"},
        {"inf", "2.2147483647"},
        {"-1e300", "2.-2147483648"},
        {"nan", "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(WaterMarkFromDialog(2, c.distance, "5"), c.written);
    }
    // A code of a file whose offset is beyond any paper goes through the dialog.
    const WaterMarkFields fields = WaterMarkForDialog("2.1e300");
    // Opening and closing such a code without touching it already brings it into range.
    EXPECT_EQ(WaterMarkFromDialog(fields.position, fields.distance, fields.width), "2.2147483647");
}

TEST(DetailKinds, TheLogKindChoosesTheDialog) {
    EXPECT_EQ(DetailKindOf(480), DetailKind::Log);
    EXPECT_EQ(DetailKindOf(510), DetailKind::Log);
    EXPECT_EQ(DetailKindOf(302), DetailKind::Swedish);
    EXPECT_EQ(DetailKindOf(27), DetailKind::Cone);
    // None is a regular answer: a log of this kind has no detail dialog.
    EXPECT_EQ(DetailKindOf(470), DetailKind::None);
}

class DetailForms : public ::testing::Test {
protected:
    SectionSystemSettings system;
    BoringDetailValues values;
    void SetUp() override {
        // There are 36 items in two groups of 18, one for each graph. Item 1 is the reversal,
        // items 2 to 5 the curve names, items 6 to 9 their maxima, and the scale lines start at
        // items 11 and 15. The second group repeats this from item 19, so its first curve "Nd" is
        // item 20.
        values.items = "1,N値,RQD,,,50,100,100,50,20,RQD,0,100,20,N値,0,50,10,"
                       "1,Nd,,,,50,100,100,50,20,,,,,,,,,";
        values.frames = {"柱状図", "岩級", "グラフ１", ""};
        values.flagPos = 1;
        values.samplePos = 2;
        values.insituPos = 8;
        values.waterPos = 4;
        values.waterDistance = "0.9";
        values.waterWidth = "12";
    }
};

TEST_F(DetailForms, TheLogDialogGivesBackWhatItWasOpenedWith) {
    BoringDetailForm form(DetailKind::Log, system);
    form.Open(values);
    EXPECT_EQ(form.Form().Checked(kReversed1), 1);
    // This field shows item 11, the name on the first scale line of graph 1.
    EXPECT_EQ(form.Form().Text(1040), "RQD");
    // The radio arrays are indexed by the stored position itself, so position 8 checks element 8.
    EXPECT_EQ(form.Form().Checked(kInsituRadios[8]), 1);
    EXPECT_EQ(form.Form().Checked(kWaterRadios[4]), 1);
    const BoringDetailValues back = form.Take();
    EXPECT_EQ(back.items, values.items);
    EXPECT_EQ(back.frames, values.frames);
    EXPECT_EQ(back.insituPos, 8);
    EXPECT_EQ(back.waterPos, 4);
    EXPECT_EQ(back.waterWidth, "12");
}

TEST_F(DetailForms, FrameAndCurveRadiosWriteTheirWordIntoTheFocusedSlot) {
    BoringDetailForm form(DetailKind::Log, system);
    form.Open(values);
    // The radios have no slot of their own: they write into the frame or curve field that last had
    // the focus, so the focus event has to come before the click.
    form.OnSetFocus(kFrames[2]);
    // The end choice writes an empty text, which is how a slot is cleared.
    form.OnClicked(kFrameEnd);
    EXPECT_EQ(form.Form().Text(kFrames[2]), "");
    form.OnClicked(kFrameGraph2);
    EXPECT_EQ(form.Form().Text(kFrames[2]), "グラフ２");
    form.OnSetFocus(kCurves1[3]);
    form.OnClicked(kCurveRadios1[3]);
    EXPECT_EQ(form.Form().Text(kCurves1[3]), "ルジオン値");
    form.OnSetFocus(kCurves2[1]);
    // The last curve radio of graph 2 clears its slot in the same way.
    form.OnClicked(kCurveRadios2[5]);
    EXPECT_EQ(form.Form().Text(kCurves2[1]), "");

    // The Swedish dialog has no rock-class frame.
    BoringDetailForm swedish(DetailKind::Swedish, system);
    swedish.Open(values);
    // The click is passed on all the same and has to leave the first frame alone.
    swedish.OnClicked(kFrameRockClass);
    EXPECT_EQ(swedish.Form().Text(kFrames[0]), "柱状図");
}

TEST_F(DetailForms, TheLogExamples) {
    // Set to 3 and 5 so that the positions taken by the example can be traced to the system
    // settings and not to fixed numbers.
    system.SampleMarkPosDefault = 3;
    system.InsituMarkPosDefault = 5;
    BoringDetailForm form(DetailKind::Log, system);
    form.Open(BoringDetailValues());
    form.OnClicked(kExample);
    BoringDetailValues v = form.Take();
    EXPECT_EQ(v.frames, (std::array<std::string, 4>{"柱状図", "岩級", "グラフ１", ""}));
    // The example fills graph 1 completely, while graph 2 gets its maxima and interval but no
    // curve names.
    EXPECT_EQ(v.items, "0,N値,RQD,,,50,100,100,50,20,RQD,0,100,20,N値,0,50,10,"
                       "0,,,,,50,100,100,50,20,,,,,,,,,");
    EXPECT_EQ(v.flagPos, 1);
    EXPECT_EQ(v.samplePos, 3);
    EXPECT_EQ(v.insituPos, 5);
    EXPECT_EQ(v.waterPos, 0);
    EXPECT_EQ(v.waterDistance, "1.0");
    EXPECT_EQ(form.Form().Checked(kFramePattern), 1);

    // The second example is clicked on top of the first, so it has to take away what it does not
    // use: the rock-class frame, the RQD curve (item 3) and its scale line (item 11). The graph
    // moves up to frame 2.
    form.OnClicked(kExample2);
    v = form.Take();
    EXPECT_EQ(v.frames, (std::array<std::string, 4>{"柱状図", "グラフ１", "", ""}));
    EXPECT_EQ(Item(v.items, 3), "");
    EXPECT_EQ(Item(v.items, 11), "");
    EXPECT_EQ(Item(v.items, 15), "N値");
    EXPECT_EQ(v.samplePos, 3);
}

TEST_F(DetailForms, TheSwedishDialogShowsAMaximumAbove100AndCopiesTheCombo) {
    // Of the three, 400 alone appears in the combo; 100 and 900 leave it empty. The maximum is
    // item 7, that of curve 2.
    for (const auto& [maximum, shown] : {std::pair{"100", ""}, {"400", "400"}, {"900", ""}}) {
        values.items = std::string("0,N値,スウェーデン,,,50,") + maximum + ",";
        BoringDetailForm form(DetailKind::Swedish, system);
        form.Open(values);
        EXPECT_EQ(form.Form().Text(kCurve2Max), shown) << maximum;
        EXPECT_EQ(form.Form().Checked(kReversed1), 0);
    }
    // values still holds the 900 of the last pass, so the combo opens empty before 800 is put in.
    BoringDetailForm form(DetailKind::Swedish, system);
    form.Open(values);
    form.Form().SetText(kCurve2Max, "800");
    // The copy into the three maximum fields is made when the combo loses the focus, so a test
    // that sets the text has to send this event too.
    form.OnKillFocus(kCurve2Max);
    for (const int id : {1050, 1061, 1068}) EXPECT_EQ(form.Form().Text(id), "800");
    EXPECT_EQ(form.Take().items.size(), form.ItemsText().size());
    EXPECT_EQ(Item(form.Take().items, 19), "");  // 18 items only
}

TEST_F(DetailForms, TheSwedishExamplesAndSectionOptions) {
    // These three are section options that the Swedish dialog edits along with the boring's own
    // items.
    values.overMax = "1";
    values.invalidMode = "0";
    values.plotPosition = "1";
    BoringDetailForm form(DetailKind::Swedish, system);
    form.Open(values);
    // Opened with the bare digit, the combo shows the whole entry that begins with it.
    EXPECT_EQ(form.Form().Text(kOverMax), "1 最大値で止める");
    EXPECT_EQ(form.Form().Checked(kUseNextValid), 1);
    EXPECT_EQ(form.Form().Checked(kMidway), 1);

    form.OnClicked(kExample);
    const BoringDetailValues v = form.Take();
    EXPECT_EQ(Item(v.items, 2), "N値");
    EXPECT_EQ(Item(v.items, 3), "スウェーデン");
    EXPECT_EQ(Item(v.items, 11), "N値");   // converted N on scale line 1
    EXPECT_EQ(Item(v.items, 15), "WswNsw");
    EXPECT_EQ(Item(v.items, 16), "");
    EXPECT_EQ(Item(v.items, 7), "400");
    // Take hands back the entry's full text and not its digit, so whoever stores it must expect
    // words after the number.
    EXPECT_EQ(v.overMax, "2 最大値で止め >表示");
    EXPECT_EQ(v.invalidMode, "1");
    EXPECT_EQ(v.plotPosition, "0");

    form.OnClicked(kSwedishExample2);  // cleared, converted N on scale line 2
    const BoringDetailValues v2 = form.Take();
    EXPECT_EQ(Item(v2.items, 3), "");
    EXPECT_EQ(Item(v2.items, 11), "");
    EXPECT_EQ(Item(v2.items, 15), "N値");
    EXPECT_EQ(Item(v2.items, 17), "50");
    EXPECT_EQ(v2.overMax, "");
}

TEST_F(DetailForms, TheConeDialogKeepsItsCurveAndExamples) {
    BoringDetailForm form(DetailKind::Cone, system);
    form.Open(values);
    // Item 2 of the values is "N値", yet the field shows "Nd": the cone dialog has its own curve
    // there.
    EXPECT_EQ(form.Form().Text(kCurves1[0]), "Nd");
    EXPECT_EQ(form.Form().Checked(kReversed1), 0);
    // Graph 2's check is taken from item 19, whereas graph 1's stays off although item 1 is "1".
    EXPECT_EQ(form.Form().Checked(kReversed2), 1);
    form.OnClicked(kConeExample);
    const BoringDetailValues v = form.Take();
    EXPECT_EQ(v.items, "0,Nd,,,,50,,,,20,,,,,Nd,0,50,10,1,");
    form.OnClicked(kExample);
    EXPECT_EQ(Item(form.Take().items, 19), "0");
}

TEST(PlacementDetail, TheConeDialogsNineteenItemsLeaveTheRestEmpty) {
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    MemoryPointerCounter pointer;
    PlacementGrid grid(state, sink, pointer);
    grid.Load(GridOptions{});
    DetailKind ran = DetailKind::None;
    // The runner takes the place of the modal dialog: it opens the form on the values, puts the
    // result back into them, and returns true for OK.
    grid.SetDetailRunner([&](DetailKind kind, BoringDetailValues& v) {
        ran = kind;
        BoringDetailForm form(kind, state.System);
        form.Open(v);
        v = form.Take();
        return true;
    });
    std::string items;
    // Every item starts as "7", so any old item that survives the shorter cone list would show up
    // as a 7 below.
    for (int n = 1; n <= kDetailItemCount; ++n) items += "7,";
    grid.Form().SetText(placeid::kDistance, "10");
    grid.Form().SetText(placeid::kVersion, "27");
    grid.Form().SetText(placeid::kWaterMark, "1.9");
    grid.Form().SetText(placeid::kFlagPos, "3");
    grid.Form().SetText(placeid::kDetailItems, items);
    grid.OnControlClicked(placeid::kDetail);
    EXPECT_EQ(ran, DetailKind::Cone);
    // The mark "1.9" that was there before is emptied on return from the cone dialog.
    EXPECT_EQ(grid.Form().Text(placeid::kWaterMark), "");
    grid.OnControlClicked(gridid::kAdd);
    grid.OnControlClicked(gridid::kOk);
    ASSERT_EQ(grid.CloseResult(), GridClose::Ok);
    // Item n is stored in field 17 + n of the boring, so items 1 to 36 fill fields 18 to 53.
    EXPECT_EQ(state.Borings.At(1, 18), "0");       // item 1: the cone never reverses
    EXPECT_EQ(state.Borings.At(1, 19), "Nd");      // item 2
    EXPECT_EQ(state.Borings.At(1, 36), "1");       // item 19
    EXPECT_EQ(state.Borings.At(1, 37), "");        // item 20
    EXPECT_EQ(state.Borings.At(1, 53), "");

    // A kind without a dialog runs nothing.
    ran = DetailKind::None;
    grid.Form().SetText(placeid::kVersion, "600");
    grid.OnControlClicked(placeid::kDetail);
    EXPECT_EQ(ran, DetailKind::None);
}

TEST(PlacementDetail, TheLogDialogsMarkIsWrittenBack) {
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    MemoryPointerCounter pointer;
    PlacementGrid grid(state, sink, pointer);
    grid.Load(GridOptions{});
    grid.SetDetailRunner([&](DetailKind kind, BoringDetailValues& v) {
        // The grid splits "2.15" before the runner is called, so the dialog sees position 2 and
        // distance 1.5 and not the code.
        EXPECT_EQ(v.waterDistance, "1.5");
        EXPECT_EQ(v.samplePos, 8);
        EXPECT_EQ(v.insituPos, 2);
        BoringDetailForm form(kind, state.System);
        form.Open(v);
        form.Form().SetText(kWaterDistance, "1.25");
        v = form.Take();
        return true;
    });
    grid.Form().SetText(placeid::kVersion, "500");
    grid.Form().SetText(placeid::kWaterMark, "2.15");
    grid.Form().SetText(placeid::kSamplePos, "8");
    grid.Form().SetText(placeid::kInsituPos, "2");
    grid.OnControlClicked(placeid::kDetail);
    // 1.25 is cut to 12 tenths when the grid joins the mark again, which gives "2.12" for position
    // 2.
    EXPECT_EQ(grid.Form().Text(placeid::kWaterMark), "2.12");
    EXPECT_EQ(grid.Form().Text(placeid::kSamplePos), "8");
}

}  // namespace
