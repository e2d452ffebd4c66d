#pragma once
// Editing the section with the mouse and the keys, apart from the window:
// device positions to section coordinates, the hit tests of points and title
// notes, snapping points onto the section's ends, the operations on the point
// table, what a press, move and release do in each edit mode, and the keys,
// page buttons and move commands that shift the page window or the figure.
//
// Section coordinates: x is ten times the distance in m, y the negated
// elevation in m.

#include <string>

#include "kolsek/core/sectiontables.h"

class MessageSink;

// The edit modes that the sketch editors set (SectionState::MouseEditMode).
namespace editmode {
inline constexpr int kNone = 0;
inline constexpr int kPlaceNote = 1;
inline constexpr int kMoveNote = 3;
inline constexpr int kRewriteNote = 4;
inline constexpr int kDeleteNote = 8;
inline constexpr int kAddPoint = 11;
inline constexpr int kInsertPoint = 12;
inline constexpr int kMovePoint = 13;
inline constexpr int kDeletePoint = 18;
inline constexpr int kPickOutline = 21;
inline constexpr int kLayerEditor = 25;
inline constexpr int kRepaintAll = 99;
}  // namespace editmode

// What a drag position holds when nothing is dragged.
inline constexpr double kNoDragPosition = -9999.99;

// One device coordinate (client px) to a section coordinate: the inverse of
// the drawing's mapping with the scroll position, the page margin, the
// device's pixels per mm, the scale factor and the origin of the last
// drawing. 0 when the factor is 0.001 or less.
double DeviceToSection(double pixel, double scroll, double marginMm, double pixelsPerMm,
                       double factor, double origin);

// The placed point (1..200) or note (1..50) nearest to (x, y) within 0.8 mm of
// the paper each way, scored dx + 10 dy; the lowest number on equal scores;
// 0 for none.
int HitTestSketchPoint(const std::array<SketchPoint, kSketchPointCount + 1>& points, double x,
                       double y, int distanceScale, int depthScale);
int HitTestTitleNote(const std::array<TitleNote, kTitleNoteCount + 1>& notes, double x, double y,
                     int distanceScale, int depthScale);

// x moved onto the distance of a row without a log (the section's start and
// end) when within 1.2 x units of it; else x.
double SnapToBoringDistance(const BoringTable& borings, double x);

// The highest number of a placed point; 0 when there is none.
int CountSketchPoints(const std::array<SketchPoint, kSketchPointCount + 1>& points);
// Puts a point at number n: an empty point n is filled; otherwise points n to
// the last move one number up first. 0 done, 1 refused (the table is full,
// or n lies outside 1..200).
int InsertSketchPoint(std::array<SketchPoint, kSketchPointCount + 1>& points, int n, double x,
                      double y);
// Empties point n; the later points keep their numbers.
void DeleteSketchPoint(std::array<SketchPoint, kSketchPointCount + 1>& points, int n);

// Adds point number n to a layer outline text: "%d" after nothing or a
// comma, ",%d" otherwise.
void AppendOutlinePoint(std::string& outline, int n);

// What the window is to do after a pointer message.
struct PointerEffects {
    enum class Repaint { None, Plain, Erase };
    enum class Cursor { Unchanged, Cross, Arrow };
    bool capture = false;
    bool release = false;
    Repaint repaint = Repaint::None;
    Cursor cursor = Cursor::Unchanged;
    bool outlineChanged = false;  // the layer editor is to show the outline again
};

// The mouse editing of the view. Positions are in section coordinates.
class SectionMouseEditor {
public:
    SectionMouseEditor(SectionState& state, MessageSink& sink) : state_(state), sink_(sink) {}

    PointerEffects Press(double x, double y);
    PointerEffects Move(double x, double y);
    PointerEffects Release(double x, double y);
    // The cursor message over the view: mode 99 ends with a full repaint.
    PointerEffects CursorOverView();
    // A resize of the view: from the eighth size message on, the mode becomes 99.
    void SizeMessage();

    bool ButtonHeld() const { return held_; }
    double DragX() const { return dragX_; }
    double DragY() const { return dragY_; }
    // True while a drag shows only the frame and the cross.
    bool Dragging() const {
        return held_ && (state_.MouseEditMode == editmode::kMoveNote ||
                         state_.MouseEditMode == editmode::kMovePoint);
    }

private:
    void ClearDrag() { dragX_ = dragY_ = kNoDragPosition; }

    SectionState& state_;
    MessageSink& sink_;
    bool held_ = false;
    double dragX_ = kNoDragPosition;
    double dragY_ = kNoDragPosition;
    int sizeMessages_ = 0;
};

// The part of the section the screen shows: the distance at the page's left
// edge and the section y of its top. The keys move only these; the move
// commands also change the settings.
struct SectionPageWindow {
    double ScreenPageStart = 0.0;
    double ScreenTopY = 0.0;
    // From the settings line, whenever it is read or changed.
    void ResetFrom(const SectionSettingsLine& line);
    // Where the screen starts when a section is opened, placed or scaled:
    // on the first page a print takes, which is the stored page start and
    // figure top unless they would leave a part of the figure (a boring's
    // flag or captions, the elevation ruler beside it) off the page.
    void ShowFigureStart(SectionState& state, const SectionSettingsLine& line);
};

// The figure's extent at the last drawing.
struct FigureExtent {
    double FirstDistance = 0.0;
    double LastDistance = 0.0;
    double RulerTop = 0.0;
    double RulerBottom = 0.0;
    double LastDistanceForPaging = 0.0;  // the last boring's distance
    // The highest elevation the figure reaches (the borings' flags or a
    // title note, as a rule), when a boring or the sketch is placed.
    bool HasTop = false;
    double Top = 0.0;
};

enum class SectionKey { Up, PageUp, Down, PageDown, Left, Right, Other };

// A key on the view; true when the page window moved (the view repaints).
bool OnSectionKey(SectionKey key, SectionPageWindow& page, const SectionSettingsLine& line,
                  const FigureExtent& figure);
// The page buttons' enabling.
bool PreviousPageEnabled(const SectionPageWindow& page);
bool NextPageEnabled(const SectionPageWindow& page, const SectionSettingsLine& line,
                     const FigureExtent& figure);

enum class FigureMove { Left, Right, Up, Down };
inline constexpr int kMoveStep = 4;  // metres

// Shifts the figure by `step` m and stores the new page start or figure top
// in the settings line; near the figure's end message 4031 and nothing
// changes. True when the settings changed.
bool MoveFigure(FigureMove move, SectionPageWindow& page, SectionSettingsLine& line,
                const FigureExtent& figure, int step, MessageSink& sink);
