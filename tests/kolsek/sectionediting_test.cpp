#include "kolsek/core/sectionediting.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"

namespace {

using Points = std::array<SketchPoint, kSketchPointCount + 1>;

void Place(Points& points, int n, double x, double y) { points[n] = SketchPoint{x, y}; }

TEST(SectionCoordinates, DeviceToSectionInvertsTheDrawingsMapping) {
    // 20 mm margin at 4 px/mm, factor 2 px per x unit, origin 10, scrolled 100 px.
    EXPECT_DOUBLE_EQ(DeviceToSection(180, 100, 20, 4, 2, 10), (180 - 80) / 2.0 - 10 + 50);
    EXPECT_DOUBLE_EQ(DeviceToSection(180, 100, 20, 4, 0.001, 10), 0.0);
}

TEST(SectionHitTest, PicksWithinPointEightMillimetresAndTheLowestNumberOnTies) {
    Points points;
    Place(points, 5, 10.0, -10.0);
    struct Case {
        double x, y;
        int found;
    };
    // At 1:100 both ways, 0.8 mm is 0.8 x units and 0.08 m of elevation:
    // 0.07 m of distance is 0.7 x units.
    const Case cases[] = {{10.7, -10.07, 5}, {10.8, -10.0, 0}, {10.0, -10.08, 0},
                          {9.3, -9.93, 5},   {500.0, 0.0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestSketchPoint(points, c.x, c.y, 100, 100), c.found) << c.x << " " << c.y;
    }
    // Equal scores: the lower number wins; a smaller score wins whatever its number.
    Place(points, 2, 10.25, -10.0);
    Place(points, 7, 9.75, -10.0);
    EXPECT_EQ(HitTestSketchPoint(points, 10.0, -10.0, 100, 100), 5);
    points[5] = SketchPoint{};
    EXPECT_EQ(HitTestSketchPoint(points, 10.0, -10.0, 100, 100), 2);
    EXPECT_EQ(HitTestSketchPoint(points, 9.875, -10.0, 100, 100), 7);
    // A larger scale widens the reach.
    EXPECT_EQ(HitTestSketchPoint(points, 11.5, -10.0, 200, 100), 2);

    std::array<TitleNote, kTitleNoteCount + 1> notes;
    notes[3].x = 50.0;
    notes[3].y = -2.0;
    EXPECT_EQ(HitTestTitleNote(notes, 50.5, -2.05, 100, 100), 3);
    EXPECT_EQ(HitTestTitleNote(notes, 51.0, -2.0, 100, 100), 0);
}

// A tenth of a metre of elevation weighs as a metre of distance: beside a
// point 0.5 m of distance away, one 0.048 m of elevation away is nearer and
// one 0.052 m away is farther, whichever number each has.
TEST(SectionHitTest, ElevationWeighsTenTimesTheDistance) {
    struct Case {
        double dy;
        int besideNo, aboveNo, found;
    };
    const Case cases[] = {{0.048, 2, 6, 6}, {0.048, 6, 2, 2}, {0.052, 2, 6, 2}, {0.052, 6, 2, 6}};
    for (const Case& c : cases) {
        Points points;
        Place(points, c.besideNo, 10.5, -10.0);
        Place(points, c.aboveNo, 10.0, -10.0 - c.dy);
        EXPECT_EQ(HitTestSketchPoint(points, 10.0, -10.0, 100, 100), c.found)
            << c.dy << " " << c.besideNo << " " << c.aboveNo;
        std::array<TitleNote, kTitleNoteCount + 1> notes;
        notes[c.besideNo].x = 10.5;
        notes[c.besideNo].y = -10.0;
        notes[c.aboveNo].x = 10.0;
        notes[c.aboveNo].y = -10.0 - c.dy;
        EXPECT_EQ(HitTestTitleNote(notes, 10.0, -10.0, 100, 100), c.found);
    }
}

TEST(SectionSnapping, PointsLandOnTheSectionEndsOnly) {
    BoringTable borings;
    borings.At(0, 1) = "0";
    borings.At(1, 1) = "10.00";
    borings.At(1, 2) = "log.kvw";  // a boring: no snapping onto it
    borings.At(2, 1) = "30.00";
    struct Case {
        double x, snapped;
    };
    const Case cases[] = {{1.0, 0.0},   {1.5, 1.5},     {-1.1, 0.0},   {100.5, 100.5},
                          {299.0, 300.0}, {301.19, 300.0}, {301.25, 301.25}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SnapToBoringDistance(borings, c.x), c.snapped) << c.x;
}

TEST(SketchPointTable, InsertMovesTheLaterPointsUpAndFillsAGap) {
    Points points;
    for (int n = 1; n <= 8; ++n) Place(points, n, n, -n);
    EXPECT_EQ(CountSketchPoints(points), 8);
    EXPECT_EQ(InsertSketchPoint(points, 5, 55, -55), 0);
    EXPECT_DOUBLE_EQ(points[5].x, 55);
    EXPECT_DOUBLE_EQ(points[6].x, 5);
    EXPECT_DOUBLE_EQ(points[9].x, 8);
    EXPECT_EQ(CountSketchPoints(points), 9);

    DeleteSketchPoint(points, 3);
    EXPECT_TRUE(points[3].IsEmpty());
    EXPECT_DOUBLE_EQ(points[4].x, 4);
    EXPECT_EQ(CountSketchPoints(points), 9);
    EXPECT_EQ(InsertSketchPoint(points, 3, 33, -33), 0);  // fills the gap, nothing moves
    EXPECT_DOUBLE_EQ(points[3].x, 33);
    EXPECT_DOUBLE_EQ(points[4].x, 4);

    // Past the last number, or into a full table: refused, nothing changes.
    EXPECT_EQ(InsertSketchPoint(points, 201, 1, 1), 1);
    EXPECT_EQ(InsertSketchPoint(points, 0, 1, 1), 1);
    Place(points, kSketchPointCount, 1, 1);
    EXPECT_EQ(InsertSketchPoint(points, 1, 7, 7), 1);
    EXPECT_DOUBLE_EQ(points[1].x, 1);
}

TEST(LayerOutline, ClickedPointsAreAppended) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"1,2", "1,2,4"}, {"1,2,", "1,2,4"}, {"", "4"}};
    for (const Case& c : cases) {
        std::string outline = c.before;
        AppendOutlinePoint(outline, 4);
        EXPECT_EQ(outline, c.after);
    }
}

class MouseEditing : public ::testing::Test {
protected:
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    SectionMouseEditor editor{state, sink};
    void SetUp() override {
        state.Borings.At(0, 1) = "0";
        state.Line.DistanceScale = 100;
        state.Line.DepthScale = 100;
    }
};

TEST_F(MouseEditing, AddDeleteAndAddAgainNumbersAfterTheHighest) {
    state.MouseEditMode = editmode::kAddPoint;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(editor.Press(10.0 * i, -1.0).capture);
        EXPECT_EQ(editor.Release(10.0 * i, -1.0).repaint, PointerEffects::Repaint::Erase);
    }
    EXPECT_EQ(state.CurrentPointNo, 6);
    EXPECT_TRUE(state.Modified);

    state.MouseEditMode = editmode::kDeletePoint;
    const PointerEffects down = editor.Press(30.1, -1.0);
    EXPECT_EQ(down.cursor, PointerEffects::Cursor::Cross);
    const PointerEffects up = editor.Release(30.1, -1.0);
    EXPECT_EQ(sink.Ids(), std::vector<int>{130});
    EXPECT_EQ(up.cursor, PointerEffects::Cursor::Arrow);
    EXPECT_TRUE(state.Points[3].IsEmpty());

    state.MouseEditMode = editmode::kAddPoint;
    editor.Press(0.5, -2.0);  // beside the start: snapped onto it
    EXPECT_DOUBLE_EQ(state.Points[6].x, 0.0);
    EXPECT_DOUBLE_EQ(state.Points[4].x, 40.0);
}

TEST_F(MouseEditing, TheCurrentPointNumberStaysAPointsNumber) {
    for (int n = 1; n < kSketchPointCount; ++n) state.Points[n] = SketchPoint{1.0 * n, -1.0};
    state.MouseEditMode = editmode::kAddPoint;
    editor.Press(500.0, -1.0);
    editor.Release(500.0, -1.0);
    EXPECT_FALSE(state.Points[kSketchPointCount].IsEmpty());
    EXPECT_EQ(state.CurrentPointNo, kSketchPointCount);
    // The table is full: an insert changes nothing and says nothing.
    state.MouseEditMode = editmode::kInsertPoint;
    editor.Press(600.0, -1.0);
    EXPECT_DOUBLE_EQ(state.Points[kSketchPointCount].x, 500.0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(MouseEditing, ADragMovesThePickedPointOrNoteToTheRelease) {
    state.Points[2] = SketchPoint{20.0, -3.0};
    state.MouseEditMode = editmode::kMovePoint;
    EXPECT_EQ(editor.Press(20.1, -3.0).cursor, PointerEffects::Cursor::Cross);
    EXPECT_TRUE(editor.Dragging());
    EXPECT_EQ(editor.Move(40.0, -5.0).repaint, PointerEffects::Repaint::Plain);
    EXPECT_DOUBLE_EQ(editor.DragX(), 40.0);
    editor.Release(45.0, -6.0);
    EXPECT_DOUBLE_EQ(state.Points[2].x, 45.0);
    EXPECT_DOUBLE_EQ(state.Points[2].y, -6.0);
    EXPECT_DOUBLE_EQ(editor.DragX(), kNoDragPosition);

    // A press beside everything captures but moves nothing.
    const PointerEffects miss = editor.Press(300.0, -30.0);
    EXPECT_TRUE(miss.capture);
    EXPECT_FALSE(editor.ButtonHeld());
    EXPECT_EQ(editor.Move(310.0, -30.0).repaint, PointerEffects::Repaint::None);
    EXPECT_TRUE(editor.Release(310.0, -30.0).release);
    EXPECT_DOUBLE_EQ(state.Points[2].x, 45.0);

    state.Notes[4].x = 70.0;
    state.Notes[4].y = -1.0;
    state.MouseEditMode = editmode::kMoveNote;
    editor.Press(70.0, -1.0);
    editor.Release(12.3, -4.5);  // notes are not snapped
    EXPECT_EQ(state.CurrentNoteNo, 4);
    EXPECT_DOUBLE_EQ(state.Notes[4].x, 12.3);
}

TEST_F(MouseEditing, PlacingANoteAndPickingAnOutline) {
    state.MouseEditMode = editmode::kPlaceNote;
    state.CurrentNoteNo = 2;
    state.CurrentNoteText = "note";
    state.CurrentNoteFont = "1";
    editor.Press(0.5, -7.0);
    EXPECT_DOUBLE_EQ(state.Notes[2].x, 0.5);
    EXPECT_EQ(state.Notes[2].text, "note");
    EXPECT_EQ(state.Notes[2].fontNo, "1");

    state.Points[4] = SketchPoint{30.0, -2.0};
    state.MouseEditMode = editmode::kPickOutline;
    state.LayerOutlineText = "1,2";
    editor.Press(30.0, -2.0);
    EXPECT_TRUE(editor.Release(30.0, -2.0).outlineChanged);
    EXPECT_EQ(state.LayerOutlineText, "1,2,4");
}

TEST_F(MouseEditing, ModeNinetyNineOnlyRepaintsAndTheEighthSizeMessageSetsIt) {
    for (int i = 0; i < 7; ++i) editor.SizeMessage();
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
    editor.SizeMessage();
    EXPECT_EQ(state.MouseEditMode, editmode::kRepaintAll);
    const PointerEffects press = editor.Press(0.0, 0.0);
    EXPECT_EQ(press.repaint, PointerEffects::Repaint::Plain);
    EXPECT_FALSE(press.capture);
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
    EXPECT_EQ(CountSketchPoints(state.Points), 0);

    state.MouseEditMode = editmode::kRepaintAll;
    EXPECT_EQ(editor.CursorOverView().repaint, PointerEffects::Repaint::Erase);
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
    EXPECT_EQ(editor.CursorOverView().repaint, PointerEffects::Repaint::None);
}

class Paging : public ::testing::Test {
protected:
    SectionSettingsLine line;
    SectionPageWindow page;
    FigureExtent figure;
    RecordingSink sink;
    void SetUp() override {
        line.PageStartDistance = -2;
        line.DistancePerPage = 40;
        line.DistanceOverlap = 5;
        line.FigureTopElevation = 15.0;
        line.DepthPerPage = 30;
        line.RulerTop = 12;
        line.RulerBottom = -8;
        page.ResetFrom(line);
        figure.LastDistanceForPaging = 50.0;
        figure.FirstDistance = 0.0;
        figure.LastDistance = 50.0;
        figure.RulerTop = 12.0;
        figure.RulerBottom = -8.0;
    }
};

TEST_F(Paging, LeftAndRightArrowsAndThePageButtons) {
    EXPECT_FALSE(PreviousPageEnabled(page));
    EXPECT_FALSE(OnSectionKey(SectionKey::Left, page, line, figure));  // the first page
    EXPECT_TRUE(NextPageEnabled(page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Right, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenPageStart, 33.0);
    EXPECT_TRUE(PreviousPageEnabled(page));
    EXPECT_FALSE(NextPageEnabled(page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Left, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenPageStart, -2.0);

    figure.LastDistanceForPaging = 30.0;
    EXPECT_FALSE(OnSectionKey(SectionKey::Right, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenPageStart, -2.0);

    // A screen that starts before the page start, where a figure that
    // begins there is printed from, stays there.
    page.ScreenPageStart = -5.0;
    EXPECT_FALSE(OnSectionKey(SectionKey::Left, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenPageStart, -5.0);
}

// The next page is there while the last boring lies no more than 1 m before
// the next page's left edge: with pages of 40 m from -2 m, up to a last
// boring at 37 m; the previous page while the screen starts after 0 m.
TEST_F(Paging, ThePageButtonsAndTheRightArrowStopAtTheirBounds) {
    struct Case {
        double last;
        bool next;
    };
    for (const Case c :
         {Case{37.0, true}, Case{36.99, false}, Case{38.0, true}, Case{0.0, false}}) {
        page.ResetFrom(line);
        figure.LastDistanceForPaging = c.last;
        EXPECT_EQ(NextPageEnabled(page, line, figure), c.next) << c.last;
        EXPECT_EQ(OnSectionKey(SectionKey::Right, page, line, figure), c.next) << c.last;
        EXPECT_DOUBLE_EQ(page.ScreenPageStart, c.next ? 33.0 : -2.0) << c.last;
    }
    struct Start {
        double at;
        bool previous;
    };
    for (const Start c :
         {Start{0.0, false}, Start{1e-6, true}, Start{-1e-6, false}, Start{33.0, true}}) {
        page.ScreenPageStart = c.at;
        EXPECT_EQ(PreviousPageEnabled(page), c.previous) << c.at;
    }
}

TEST_F(Paging, UpAndDownStayBetweenTheStoredTopAndTheRulersEnd) {
    EXPECT_FALSE(OnSectionKey(SectionKey::Up, page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Down, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenTopY, 5.0);
    EXPECT_TRUE(OnSectionKey(SectionKey::PageUp, page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Up, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenTopY, -15.0);
    EXPECT_FALSE(OnSectionKey(SectionKey::Up, page, line, figure));
    // Down: 15 -> -5 -> -25 (below the ruler's end at -8), then no further.
    EXPECT_TRUE(OnSectionKey(SectionKey::PageDown, page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Down, page, line, figure));
    EXPECT_FALSE(OnSectionKey(SectionKey::Down, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenTopY, 25.0);
    EXPECT_FALSE(OnSectionKey(SectionKey::Other, page, line, figure));
}

// A figure whose flags reach above the stored top (to 18.3 m) is shown as it
// prints, from the whole metre above them: the Up key comes back there and
// goes no higher, and the figure does not move up so far that its flags
// leave the page.
TEST_F(Paging, FlagsAboveTheStoredTopStayInSight) {
    figure.HasTop = true;
    figure.Top = 18.3;
    page.ScreenTopY = -19.0;
    EXPECT_FALSE(OnSectionKey(SectionKey::Up, page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Down, page, line, figure));
    EXPECT_TRUE(OnSectionKey(SectionKey::Up, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenTopY, -9.0);
    EXPECT_TRUE(OnSectionKey(SectionKey::PageUp, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenTopY, -19.0);
    EXPECT_FALSE(OnSectionKey(SectionKey::Up, page, line, figure));
    // A screen above that (placed while the figure reached higher) stays.
    page.ScreenTopY = -25.0;
    EXPECT_FALSE(OnSectionKey(SectionKey::Up, page, line, figure));
    EXPECT_DOUBLE_EQ(page.ScreenTopY, -25.0);
    page.ScreenTopY = -19.0;

    EXPECT_FALSE(MoveFigure(FigureMove::Up, page, line, figure, kMoveStep, sink));
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 15.0);
    EXPECT_TRUE(MoveFigure(FigureMove::Down, page, line, figure, kMoveStep, sink));
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 23.0);
    EXPECT_TRUE(MoveFigure(FigureMove::Up, page, line, figure, kMoveStep, sink));
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 19.0);
    EXPECT_FALSE(MoveFigure(FigureMove::Up, page, line, figure, kMoveStep, sink));
    EXPECT_EQ(sink.Ids(), (std::vector<int>{4031, 4031}));
}

// The screen starts on the first page a print takes: at 1:300 the flag of a
// boring whose ground lies at 12 m reaches 21.15 m, above the figure top of
// 17 m, which holds it at 1:100.
TEST(SectionPageStart, IsTheFirstPrintedPage) {
    SectionState state;
    state.Borings.At(0, 1) = "0";
    state.Borings.At(1, 1) = "10";
    state.Borings.At(1, 2) = "log.kvw";
    state.Borings.At(1, 7) = "12.00";
    state.Borings.At(1, 8) = "30.00";
    state.Borings.At(2, 1) = "40";
    for (const auto& [scale, top] : {std::pair{100, -17.0}, std::pair{300, -22.0}}) {
        SectionSettingsLine line;
        line.DistanceScale = scale;
        line.DepthScale = scale;
        line.PageStartDistance = -2;
        line.DistancePerPage = 40;
        line.FigureTopElevation = 17;
        line.DepthPerPage = 50;
        SectionPageWindow page;
        page.ShowFigureStart(state, line);
        EXPECT_DOUBLE_EQ(page.ScreenTopY, top) << scale;
        EXPECT_DOUBLE_EQ(page.ScreenPageStart, -2.0) << scale;
    }
}

TEST_F(Paging, MoveCommandsShiftTheStoredFigureOrRefuseNearItsEnd) {
    EXPECT_TRUE(MoveFigure(FigureMove::Left, page, line, figure, kMoveStep, sink));
    EXPECT_EQ(line.PageStartDistance, 2);
    EXPECT_DOUBLE_EQ(page.ScreenPageStart, 2.0);
    EXPECT_TRUE(MoveFigure(FigureMove::Right, page, line, figure, kMoveStep, sink));
    EXPECT_EQ(line.PageStartDistance, -2);
    EXPECT_TRUE(MoveFigure(FigureMove::Up, page, line, figure, kMoveStep, sink));
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 11.0);
    EXPECT_DOUBLE_EQ(page.ScreenTopY, -11.0);
    EXPECT_TRUE(MoveFigure(FigureMove::Down, page, line, figure, kMoveStep, sink));
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 15.0);
    EXPECT_TRUE(sink.messages.empty());

    figure.LastDistance = 2.0;
    EXPECT_FALSE(MoveFigure(FigureMove::Left, page, line, figure, kMoveStep, sink));
    EXPECT_EQ(line.PageStartDistance, -2);
    figure.RulerBottom = 12.0;
    EXPECT_FALSE(MoveFigure(FigureMove::Up, page, line, figure, kMoveStep, sink));
    EXPECT_EQ(sink.Ids(), (std::vector<int>{4031, 4031}));
}

// The figure moves left while the screen starts more than 5 m before the
// last row: from -2 m, up to a last row at 3 m; else message 4031.
TEST_F(Paging, MovingLeftStopsFiveMetresBeforeTheLastRow) {
    struct Case {
        double last;
        bool moves;
    };
    for (const Case c : {Case{3.01, true}, Case{3.0, false}, Case{2.99, false}}) {
        SCOPED_TRACE(c.last);
        line.PageStartDistance = -2;
        page.ResetFrom(line);
        sink.messages.clear();
        figure.LastDistance = c.last;
        EXPECT_EQ(MoveFigure(FigureMove::Left, page, line, figure, kMoveStep, sink), c.moves);
        EXPECT_EQ(line.PageStartDistance, c.moves ? 2 : -2);
        EXPECT_EQ(sink.Ids(), c.moves ? std::vector<int>{} : std::vector<int>{4031});
    }
}

// The figure moves right while its first row lies more than 5 m before the
// screen's right edge (pages of 40 m from -2 m: a first row before 33 m),
// and down while the ruler's top stands more than 5 m above the page's
// bottom (30 m below the top at 15 m: a ruler top above -10 m); else
// message 4031 and nothing moves.
TEST_F(Paging, MovingRightAndDownStopFiveMetresBeforeTheFiguresEnd) {
    struct Case {
        FigureMove move;
        double bound;  // the first row's distance, or the ruler's top
        bool moves;
    };
    for (const Case c : {Case{FigureMove::Right, 32.99, true}, Case{FigureMove::Right, 33.0, false},
                         Case{FigureMove::Right, 33.01, false}, Case{FigureMove::Down, -9.99, true},
                         Case{FigureMove::Down, -10.0, false}, Case{FigureMove::Down, -10.01, false}}) {
        SCOPED_TRACE(testing::Message() << (c.move == FigureMove::Right ? "right " : "down ")
                                        << c.bound);
        line.PageStartDistance = -2;
        line.FigureTopElevation = 15.0;
        page.ResetFrom(line);
        sink.messages.clear();
        (c.move == FigureMove::Right ? figure.FirstDistance : figure.RulerTop) = c.bound;
        EXPECT_EQ(MoveFigure(c.move, page, line, figure, kMoveStep, sink), c.moves);
        if (c.move == FigureMove::Right) {
            EXPECT_EQ(line.PageStartDistance, c.moves ? -6 : -2);
            EXPECT_DOUBLE_EQ(page.ScreenPageStart, c.moves ? -6.0 : -2.0);
        } else {
            EXPECT_DOUBLE_EQ(line.FigureTopElevation, c.moves ? 19.0 : 15.0);
            EXPECT_DOUBLE_EQ(page.ScreenTopY, c.moves ? -19.0 : -15.0);
        }
        EXPECT_EQ(sink.Ids(), c.moves ? std::vector<int>{} : std::vector<int>{4031});
    }
}

}  // namespace
