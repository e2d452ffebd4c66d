/*
 * Drives the section's dialogs through a real main frame. The fixture gives every test a frame
 * with a new document and a recording message sink; the tests then type and click in the windows
 * and compare the widgets with the SectionState that the frame shares with them. Steps for a modal
 * dialog have to be queued with WhenModal before the call that opens it, because that call returns
 * only when the dialog closes. The other editors are fetched from the frame after they have been
 * shown.
 */
#include "kolsek/sketchdlgs.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/detaildlgs.h"
#include "kolsek/placementdlg.h"
#include "kolsek/sekmainframe.h"
#include "kolsek/sekview.h"
#include "kolsek/core/sectiontransform.h"
#include "platform/qtext.h"
#include "resources/sectiontexts.h"
#include "resources/sketchtexts.h"
#include "tests/platform/gridcolumnfit.h"
#include "tests/platform/windowsteps.h"

namespace fs = std::filesystem;

namespace {

class SketchWindows : public ::testing::Test {
protected:
    // Declared before the frame, which is given its address: members are destroyed in reverse
    // order, so the sink outlives the frame.
    RecordingSink sink{MessageAnswer::Yes};
    std::unique_ptr<CSekMainFrame> frame;

    void SetUp() override {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must not be locals of one SetUp call.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        // A process may hold one application object, and it must exist before the first widget.
        // The first test creates it and the later ones reuse it.
        if (!QApplication::instance()) new QApplication(argc, argv);
        frame = std::make_unique<CSekMainFrame>(fs::path(KOLSEK_SHIPPED_DATA_DIR),
                                                fs::path(KOLV_SHIPPED_DATA_DIR), &sink);
        ASSERT_TRUE(frame->OnFileNew());
        // Drops whatever the start and the new file reported, so that a test sees the messages of
        // its own steps.
        sink.messages.clear();
    }
    SectionState& State() { return frame->State(); }
};

// Takes the plain widget pointer that Control or findChild returns. A null or a widget that is no
// button fails the check here, but the assertion leaves this helper only and the calling test goes
// on.
void Click(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    ASSERT_NE(button, nullptr);
    button->click();
}

// The section's grids, the log placement list, the title notes and the
// layer sketch, show their headings and the widest values of their fields
// whole (a distance of 100 m once read "10...").
TEST_F(SketchWindows, EveryGridShowsItsHeadingsAndWidestValuesWhole) {
    // This dialog is built directly on the frame's state, while the other two grids are reached
    // through the frame.
    CLogPlacementDlg placement(State(), sink, GridOptions{}, frame.get());
    placement.show();
    EXPECT_EQ(TextsCutInList(placement), std::vector<std::string>{});
    frame->ShowTitleNoteDlg();
    ASSERT_NE(frame->TitleNoteDlg(), nullptr);
    EXPECT_EQ(TextsCutInList(*frame->TitleNoteDlg()), std::vector<std::string>{});
    frame->Action(sekcmd::kLayerSketch)->trigger();
    ASSERT_NE(frame->LayerDrawDlg(), nullptr);
    EXPECT_EQ(TextsCutInList(*frame->LayerDrawDlg()), std::vector<std::string>{});
}

TEST_F(SketchWindows, TheDetailButtonRunsTheDialogOfTheBoringsKind) {
    WhenModal<CLogPlacementDlg>([](CLogPlacementDlg& dialog) {
        const fs::path log = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw";
        // Answers the file choice with the sample log, so the open button needs no file window.
        dialog.Grid().SetLogChooser([log](const std::string&) { return log; });
        TypeInto(dialog, placeid::kDistance, QStringLiteral("10"));
        Press(dialog, placeid::kOpenLog);
        // An empty version field counts as 0 here because std::stoi throws on an empty text.
        ASSERT_EQ(DetailKindOf(dialog.Grid().Form().Text(placeid::kVersion).empty()
                                   ? 0
                                   : std::stoi(dialog.Grid().Form().Text(placeid::kVersion))),
                  DetailKind::Log);
        // The two dialogs show the water mark differently: 2.15 typed here appears as a distance
        // of 1.5 in the detail dialog, and 1.25 entered there after the example comes back as
        // 0.12.
        TypeInto(dialog, placeid::kWaterMark, QStringLiteral("2.15"));
        // Queued from within the outer steps, since pressing the detail button below runs a second
        // modal dialog on top of the first.
        WhenModal<CBoringDetailDlg>([](CBoringDetailDlg& detail) {
            EXPECT_EQ(detail.windowTitle(), ToQString(kDetailTexts.logCaption));
            auto* distance = qobject_cast<QLineEdit*>(detail.Control(detailid::kWaterDistance));
            ASSERT_NE(distance, nullptr);
            EXPECT_EQ(distance->text(), QStringLiteral("1.5"));
            Click(detail.Control(detailid::kExample));
            distance->setText(QStringLiteral("1.25"));
            Click(detail.findChild<QPushButton*>(QStringLiteral("ok")));
        });
        Press(dialog, placeid::kDetail);
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(placeid::kWaterMark))->text(),
                  QStringLiteral("0.12"));
        Press(dialog, gridid::kAdd);
        Press(dialog, gridid::kOk);
    });
    // Opens the placement dialog and so runs the steps queued above; when it returns, the row
    // added there can be read from Borings row 1.
    frame->OnLogFiles();
    EXPECT_EQ(State().Borings.At(1, 4), "0.12");
    EXPECT_EQ(State().Borings.At(1, 16), std::to_string(State().System.SampleMarkPosDefault));
    EXPECT_EQ(State().Borings.At(1, 23), "50");  // item 6, the first maximum
}

TEST_F(SketchWindows, EachDetailDialogShowsItsControls) {
    BoringDetailValues values;
    // Counted from zero, 400 is item 6 of the comma list; the Swedish dialog is expected to show
    // it in its curve 2 maximum.
    values.items = "0,,,,,,400,";
    for (const DetailKind kind : {DetailKind::Log, DetailKind::Swedish, DetailKind::Cone}) {
        CBoringDetailDlg dialog(kind, values, State().System, 0, nullptr);
        dialog.show();
        const bool log = kind == DetailKind::Log;
        // Control gives null for a control that the kind does not have, so comparing with null
        // tells which controls each dialog was built with.
        EXPECT_EQ(dialog.Control(detailid::kCurves2[0]) != nullptr, log);
        EXPECT_EQ(dialog.Control(detailid::kWaterDistance) != nullptr, log);
        EXPECT_EQ(dialog.Control(detailid::kOverMax) != nullptr, kind == DetailKind::Swedish);
        EXPECT_FALSE(dialog.grab().isNull());
        if (kind == DetailKind::Cone) {
            EXPECT_FALSE(dialog.Control(detailid::kCurves1[0])->isEnabled());
            EXPECT_FALSE(dialog.Control(detailid::kFrames[2])->isEnabled());
            EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(detailid::kCurves1[0]))->text(),
                      QStringLiteral("Nd"));
        }
        if (kind == DetailKind::Swedish) {
            auto* maximum = qobject_cast<QComboBox*>(dialog.Control(detailid::kCurve2Max));
            EXPECT_EQ(maximum->currentText(), QStringLiteral("400"));
            // isVisibleTo asks whether the radio would show together with the dialog, so the
            // answer does not depend on the dialog being on screen.
            EXPECT_FALSE(dialog.Control(detailid::kFlagRadios[2])->isVisibleTo(&dialog));
        }
    }
}

TEST_F(SketchWindows, TheLayerEditorStoresAnOutlineWithTheChosenColour) {
    // A disabled action ignores trigger, so without this check a failure would only show up as a
    // missing editor.
    ASSERT_TRUE(frame->Action(sekcmd::kLayerSketch)->isEnabled());
    frame->Action(sekcmd::kLayerSketch)->trigger();
    CLayerDrawDlg* editor = frame->LayerDrawDlg();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(State().MouseEditMode, editmode::kLayerEditor);
    EXPECT_FALSE(editor->grab().isNull());

    long offered = -1;
    // Replaces the colour window and accepts green. The value -1 in offered would remain if the
    // button never asked.
    editor->SetColourChooser([&offered](long initial, long& chosen, QWidget*) {
        offered = initial;
        chosen = 0x00ff00;
        return true;
    });
    TypeInto(*editor, layerid::kOutline, QStringLiteral("1,2,3"));
    // The decimal 255 typed here must reach the chooser as the number 255, while the chosen colour
    // is stored as the hexadecimal text 0x00ff00.
    TypeInto(*editor, layerid::kColour, QStringLiteral("255"));
    Click(editor->findChild<QPushButton*>(QStringLiteral("colourButton")));
    EXPECT_EQ(offered, 255);
    EXPECT_EQ(State().Layers.At(1, 2), "0x00ff00");  // the live update stored it
    EXPECT_EQ(editor->Grid().Cell(0, 1), "1,2,3");

    // OK hides the editor, ends the mouse mode set on opening and writes the sketch work file,
    // whose last line is then the new layer.
    Press(*editor, gridid::kOk);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(State().MouseEditMode, editmode::kNone);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(State().Work.Sketch, lines));
    EXPECT_NE(lines.back().find("0x00ff00"), std::string::npos);

    // Shown again, the same window lists the stored layer.
    frame->ShowLayerDrawDlg();
    // The frame keeps one editor and shows it again, so the pointer taken earlier is still the
    // right one.
    EXPECT_EQ(frame->LayerDrawDlg(), editor);
    EXPECT_EQ(editor->Grid().Cell(0, 1), "1,2,3");
}

TEST_F(SketchWindows, PointsClickedOnTheViewAreAddedToTheOutline) {
    ASSERT_TRUE(frame->OpenDocument(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw"));
    frame->show();
    // Lets the pending show and layout events run, so that the viewport has its real size before
    // positions are computed from it.
    QApplication::processEvents();
    auto* view = frame->findChild<CSekView*>(QStringLiteral("sectionView"));
    ASSERT_NE(view, nullptr);
    // repaint draws at once instead of waiting for the event loop, so the transform is read after
    // a paint.
    view->viewport()->repaint();
    const SectionTransform& st = view->ScreenTransform();
    // Point 3 where the view shows its upper left part.
    const double x = LinearMap(view->viewport()->width() / 3.0, st.XToDevice(0.0), st.XToDevice(100.0), 0.0, 100.0);
    // Inverts the transform by interpolating between two known depths. If 0 lay at pixel 50 and 10
    // at pixel 550, pixel 300 would give 5.
    const double y = LinearMap(view->viewport()->height() / 3.0, st.YToDevice(0.0), st.YToDevice(10.0), 0.0, 10.0);
    State().Points[3] = SketchPoint{x, y};

    frame->ShowLayerDrawDlg();
    CLayerDrawDlg* editor = frame->LayerDrawDlg();
    TypeInto(*editor, layerid::kOutline, QStringLiteral("1,2"));
    State().MouseEditMode = editmode::kPickOutline;  // the outline edit has the focus
    // The outline is put into the state as well as the edit, so the test does not depend on a
    // focus event to copy it there.
    State().LayerOutlineText = "1,2";
    // The transform gives positions on the whole drawing; taking off the scroll bar values turns
    // them into viewport positions.
    const QPoint at(st.XToDevice(x) - view->horizontalScrollBar()->value(),
                    st.YToDevice(y) - view->verticalScrollBar()->value());
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The last button argument is the state after the event, so the release carries NoButton where
    // the press carries LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The viewport is the widget that receives a scroll area's mouse events. sendEvent handles
    // them before it returns, so the outline can be compared right away.
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor->Control(layerid::kOutline))->text(),
              QStringLiteral("1,2,3"));
    Press(*editor, gridid::kCancel);
}

TEST_F(SketchWindows, ThePointEditorSetsTheModesAndCancelUndoesThePoints) {
    ASSERT_TRUE(frame->Action(sekcmd::kPointSketch)->isEnabled());
    frame->Action(sekcmd::kPointSketch)->trigger();
    CPointDrawDlg* editor = frame->PointDrawDlg();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->NumberEdit()->text(), QStringLiteral("1"));
    EXPECT_FALSE(editor->grab().isNull());

    editor->NumberEdit()->setText(QStringLiteral("201"));
    // The buttons are named "button" followed by their id. The number 201 is not taken over: the
    // insert mode starts, but the current point is still 1.
    Click(editor->findChild<QPushButton*>(QStringLiteral("button%1").arg(pointid::kInsert)));
    EXPECT_EQ(State().MouseEditMode, editmode::kInsertPoint);
    EXPECT_EQ(State().CurrentPointNo, 1);

    State().Points[1] = SketchPoint{10.0, -1.0};  // a click of the view meanwhile
    Click(editor->findChild<QPushButton*>(QStringLiteral("cancel")));
    EXPECT_FALSE(editor->isVisible());
    // Cancel must bring back the points as they were when the editor opened, and point 1 was empty
    // then.
    EXPECT_TRUE(State().Points[1].IsEmpty());
    EXPECT_EQ(State().MouseEditMode, editmode::kNone);

    // New closes an open point editor as its Cancel does.
    frame->ShowPointDrawDlg();
    EXPECT_EQ(frame->PointDrawDlg(), editor);
    // The new file has to hide the editor but not delete it, as the pointer is used once more
    // below.
    ASSERT_TRUE(frame->OnFileNew());
    EXPECT_FALSE(editor->isVisible());
}

}  // namespace
