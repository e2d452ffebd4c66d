// Editing the section on its view under the offscreen platform: clicks and
// drags of the sketch editors, the page keys and buttons, the move commands,
// the font dialog and the layout sheet.

#include "kolsek/sekview.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kolsek/core/placementgrid.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/titlenotegrid.h"
#include "kolsek/placementdlg.h"
#include "kolsek/sekfontdlg.h"
#include "kolsek/seklayoutsheet.h"
#include "kolsek/sekmainframe.h"
#include "kolsek/titlenotedlg.h"
#include "resources/sectiontexts.h"
#include "resources/strings.h"
#include "tests/platform/plainpage.h"
#include "tests/platform/qtapp.h"
#include "tests/platform/windowsteps.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw";

class SectionEditing : public ::testing::Test {
protected:
    TempDir files;
    RecordingSink sink{MessageAnswer::Yes};
    std::unique_ptr<CSekMainFrame> frame;
    CSekView* view = nullptr;

    void SetUp() override {
        TestApp();
        frame = std::make_unique<CSekMainFrame>(fs::path(KOLSEK_SHIPPED_DATA_DIR),
                                                fs::path(KOLV_SHIPPED_DATA_DIR), &sink);
        ASSERT_TRUE(frame->OpenDocument(kSample));
        view = frame->View();
        frame->show();
        view->viewport()->grab();  // a drawing: its transform for the clicks, the figure for the keys
        sink.messages.clear();
    }

    SectionState& State() { return frame->State(); }

    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(pos), view->viewport()->mapToGlobal(QPointF(pos)),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void Press(QPoint pos) { Mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton); }
    void MoveHeld(QPoint pos) { Mouse(QEvent::MouseMove, pos, Qt::LeftButton); }
    void Release(QPoint pos) { Mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton); }
    void Click(QPoint pos) {
        Press(pos);
        Release(pos);
    }

    // Where the view puts a point of the viewport in the section.
    double SectionX(QPoint pos) {
        const SectionTransform& st = view->ScreenTransform();
        return DeviceToSection(pos.x(), view->horizontalScrollBar()->value(), st.LeftMarginMm,
                               st.PixelsPerMmX, st.HorizontalFactor, st.XOrigin);
    }
    double SectionY(QPoint pos) {
        const SectionTransform& st = view->ScreenTransform();
        return DeviceToSection(pos.y(), view->verticalScrollBar()->value(), st.TopMarginMm,
                               st.PixelsPerMmY, st.VerticalFactor, st.YOrigin);
    }
};

TEST_F(SectionEditing, ANotePlacedAndAPointDraggedByClicksAreSavedWhereTheyWereLeft) {
    // The title-notes editor's "追加" with a text, then a click on the figure.
    frame->ShowTitleNoteDlg();
    CTitleNoteDlg* notes = frame->TitleNoteDlg();
    auto* text = qobject_cast<QComboBox*>(notes->Control(noteid::kText));
    ASSERT_NE(text, nullptr);
    text->setEditText(QStringLiteral("NOTE"));
    qobject_cast<QAbstractButton*>(notes->Control(noteid::kAdd))->click();
    ASSERT_EQ(State().MouseEditMode, editmode::kPlaceNote);
    const QPoint notePos(120, 90);
    Click(notePos);
    const double noteX = SectionX(notePos);
    const double noteY = SectionY(notePos);
    qobject_cast<QAbstractButton*>(notes->Control(gridid::kOk))->click();

    // The point editor's "追加", then its "修正" with a drag.
    const int before = CountSketchPoints(State().Points);
    State().MouseEditMode = editmode::kAddPoint;
    const QPoint pointPos(200, 140);
    Click(pointPos);
    const int added = CountSketchPoints(State().Points);
    ASSERT_EQ(added, before + 1);
    State().MouseEditMode = editmode::kMovePoint;
    Press(pointPos);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::CrossCursor);
    const QPoint dropPos(260, 170);
    MoveHeld(QPoint(230, 150));
    MoveHeld(dropPos);
    // While the button is held only the cross moves; the point stays.
    EXPECT_NEAR(State().Points[added].x, SectionX(pointPos), 1e-9);
    EXPECT_NEAR(view->MouseEditor().DragX(), SectionX(dropPos), 1e-9);
    // The figure stays on the window; a grey cross marks the pointer.
    QApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(dropPos), QColor(0x80, 0x80, 0x80));
    const QPoint marker(view->ScreenTransform().XToDevice(State().Points[added].x) -
                            view->horizontalScrollBar()->value(),
                        view->ScreenTransform().YToDevice(State().Points[added].y) -
                            view->verticalScrollBar()->value());
    EXPECT_NE(shown.pixelColor(marker), QColor(Qt::white));
    Release(dropPos);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(view->MouseEditor().DragX(), kNoDragPosition);
    ASSERT_TRUE(WriteSketchPointsLayers(State(), State().Work, sink));  // the point editor's OK

    const fs::path saved = files.Path() / "edited.ksw";
    frame->SetFileChooser([&](QFileDialog&) { return QString::fromStdString(saved.string()); });
    ASSERT_TRUE(frame->OnFileSaveAs());
    ASSERT_TRUE(frame->OpenDocument(kSample));
    ASSERT_TRUE(frame->OpenDocument(saved));
    const TitleNote& note = State().Notes[1 + [&] {
        int n = 0;
        while (n < kTitleNoteCount && State().Notes[n + 1].text != "NOTE") ++n;
        return n;
    }()];
    EXPECT_EQ(note.text, "NOTE");
    EXPECT_NEAR(note.x, noteX, 0.006);
    EXPECT_NEAR(note.y, noteY, 0.006);
    EXPECT_NEAR(State().Points[added].x, SnapToBoringDistance(State().Borings, SectionX(dropPos)), 0.006);
    EXPECT_NEAR(State().Points[added].y, SectionY(dropPos), 0.006);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SectionEditing, TheArrowKeysAndPageButtonsMoveOnlyTheScreensPage) {
    State().Line.PageStartDistance = -2;
    State().Line.DistancePerPage = 40;
    State().Line.DistanceOverlap = 5;
    view->PageWindow().ResetFrom(State().Line);
    view->viewport()->grab();
    // The sample's last boring lies at 60 m: one page further on the right.
    QAction* previous = frame->Action(sekcmd::kPreviousPage);
    QAction* next = frame->Action(sekcmd::kNextPage);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->trigger();
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenPageStart, 33.0);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(view, &left);
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenPageStart, -2.0);
    EXPECT_EQ(State().Line.PageStartDistance, -2);  // the settings stay

    // Printing: the keys do nothing.
    State().PrintingFlag = 1;
    EXPECT_FALSE(view->OnKey(SectionKey::Right));
    State().PrintingFlag = 0;
}

TEST_F(SectionEditing, AMoveCommandKeepsTheFiguresPlaceThroughSaveAndOpen) {
    const int start = State().Line.PageStartDistance;
    frame->Action(sekcmd::kMoveLeft)->trigger();
    EXPECT_EQ(State().Line.PageStartDistance, start + kMoveStep);
    EXPECT_TRUE(State().Modified);
    // The next update reads the work file's line: the move is in it.
    view->OnUpdate();
    EXPECT_EQ(State().Line.PageStartDistance, start + kMoveStep);
    const fs::path saved = files.Path() / "moved.ksw";
    frame->SetFileChooser([&](QFileDialog&) { return QString::fromStdString(saved.string()); });
    ASSERT_TRUE(frame->OnFileSaveAs());
    ASSERT_TRUE(frame->OpenDocument(kSample));
    ASSERT_TRUE(frame->OpenDocument(saved));
    EXPECT_EQ(State().Line.PageStartDistance, start + kMoveStep);

    // Far beyond the figure: refused with 4031, nothing changes.
    State().Line.FigureTopElevation = -5000;
    view->PageWindow().ResetFrom(State().Line);
    frame->Action(sekcmd::kMoveUp)->trigger();
    EXPECT_EQ(sink.Ids(), std::vector<int>{4031});
    EXPECT_DOUBLE_EQ(State().Line.FigureTopElevation, -5000);
}

// A move whose settings work file cannot be written (a folder in its place
// for the while) is told, and the section file still gets the placement that
// the window shows, although the older work file is readable again.
TEST_F(SectionEditing, AMoveWhoseWorkFileCannotBeWrittenIsStillSaved) {
    const int start = State().Line.PageStartDistance;
    const fs::path settings = State().Work.Settings;
    fs::path older = settings;
    older += ".older";
    fs::rename(settings, older);
    fs::create_directory(settings);
    frame->Action(sekcmd::kMoveLeft)->trigger();
    EXPECT_EQ(sink.Ids(), std::vector<int>{4011});
    EXPECT_TRUE(State().Modified);
    fs::remove(settings);
    fs::rename(older, settings);

    view->OnUpdate();
    EXPECT_EQ(State().Line.PageStartDistance, start + kMoveStep);
    const fs::path saved = files.Path() / "moved.ksw";
    frame->SetFileChooser([&](QFileDialog&) { return QString::fromStdString(saved.string()); });
    ASSERT_TRUE(frame->OnFileSaveAs());
    ASSERT_TRUE(frame->OpenDocument(saved));
    EXPECT_EQ(State().Line.PageStartDistance, start + kMoveStep);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4011});
}

// Dark pixels of the view as it is drawn now: the figure, not the page frame.
int DarkPixels(CSekView& view) {
    const QImage image = view.viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    }
    return dark;
}

TEST_F(SectionEditing, NewAndOpenShowTheStoredPageOfTheSection) {
    frame->resize(1376, 800);
    // The sample lies some 500 m above sea level; its page is shown from there.
    EXPECT_DOUBLE_EQ(State().Line.FigureTopElevation, 517.0);
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenTopY, -517.0);
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenPageStart, State().Line.PageStartDistance);
    EXPECT_GT(DarkPixels(*view), 5000);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenTopY, -497.0);
    ASSERT_TRUE(frame->OpenDocument(kSample));
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenTopY, -517.0);

    QApplication::sendEvent(view, &down);
    ASSERT_TRUE(frame->OnFileNew());
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenTopY, -State().Line.FigureTopElevation);
    EXPECT_DOUBLE_EQ(view->PageWindow().ScreenPageStart, State().Line.PageStartDistance);
}

// The section window shows the ink of the same page drawn without the
// screen's short cuts (tests/platform/plainpage.h): its ruler figures and
// graph scales are written under clips away from the window's left edge.
TEST_F(SectionEditing, TheScreenShowsTheInkOfThePageDrawnWithoutItsShortCuts) {
    frame->resize(1376, 800);
    const ScreenAndPlainInk ink =
        InkOnScreenAndPlain(QSize(1337, 1100), [this](DrawDevice& dc) { view->OnDraw(dc); });
    EXPECT_TRUE(ScreenCarriesThePlainInk(ink));
}

// Where a section x and y lie on the viewport as the view drew them last.
QPoint OnViewport(CSekView& view, double x, double y) {
    const SectionTransform& st = view.ScreenTransform();
    return QPoint(st.XToDevice(x) - view.horizontalScrollBar()->value(),
                  st.YToDevice(y) - view.verticalScrollBar()->value());
}

// After a placement the screen shows where the figure begins: the elevation
// ruler and the top of the first boring, also when the page start and the
// figure top that the section kept lie past them (here moved right by the
// move commands before a new section was placed, and a scroll left open).
TEST_F(SectionEditing, APlacedSectionIsShownFromItsRulerAndTop) {
    frame->resize(1100, 820);
    const fs::path start = files.Path() / "start.ksw";
    fs::copy_file(kSample, start);
    ASSERT_TRUE(frame->OpenDocument(start));
    frame->Action(sekcmd::kMoveLeft)->trigger();
    frame->Action(sekcmd::kMoveLeft)->trigger();
    ASSERT_EQ(State().Line.PageStartDistance, 6);
    ASSERT_TRUE(frame->OnFileNew());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const char* logs[] = {"sample.kvw", "sample2.kvw", "sample.kvw", "sample2.kvw"};
    const char* distances[] = {"0", "35", "70", "100"};
    WhenModal<CLogPlacementDlg>([&](CLogPlacementDlg& dialog) {
        for (int i = 0; i < 4; ++i) {
            const fs::path log = fs::path(KOLV_SOURCE_DIR) / "samples" / logs[i];
            dialog.Grid().SetLogChooser([log](const std::string&) { return log; });
            TypeInto(dialog, placeid::kDistance, QString::fromLatin1(distances[i]));
            ::Press(dialog, placeid::kOpenLog);
            ::Press(dialog, gridid::kAdd);
        }
        ::Press(dialog, gridid::kOk);
    });
    frame->OnLogFiles();
    ASSERT_EQ(State().Borings.At(4, 1), "100.00");
    view->viewport()->grab();

    const QRect shown = view->viewport()->rect();
    const double groundY = -AtoF(State().Borings.At(1, 7));
    EXPECT_TRUE(shown.contains(OnViewport(*view, 0, groundY)));
    // The ruler's labels stand left of it, the first boring's column too.
    EXPECT_GT(OnViewport(*view, -15, groundY).x(), 0);

    // A section opened with the page start and figure top past its start.
    const fs::path moved = files.Path() / "moved.ksw";
    frame->SetFileChooser([&](QFileDialog&) { return QString::fromStdString(moved.string()); });
    State().Line.PageStartDistance = 30;
    State().Line.FigureTopElevation = 480;
    ASSERT_TRUE(WriteSectionSettingsLine(State().Line, State().Work.Settings));
    ASSERT_TRUE(frame->OnFileSaveAs());
    ASSERT_TRUE(frame->OpenDocument(kSample));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    ASSERT_TRUE(frame->OpenDocument(moved));
    EXPECT_EQ(State().Line.PageStartDistance, 30) << "the section keeps its own values";
    view->viewport()->grab();
    EXPECT_TRUE(shown.contains(OnViewport(*view, 0, groundY)));
    EXPECT_GT(OnViewport(*view, -15, groundY).x(), 0);
}

TEST_F(SectionEditing, TheEditorsCloseBeforeOpenAsTheirCancelDoes) {
    frame->ShowTitleNoteDlg();
    frame->TitleNoteDlg()->Grid().State().modified = 1;
    const fs::path other = files.Path() / "other.ksw";
    fs::copy_file(kSample, other);
    frame->SetFileChooser([&](QFileDialog&) { return QString::fromStdString(other.string()); });

    RecordingSink no(MessageAnswer::No);
    auto keeping = std::make_unique<CSekMainFrame>(fs::path(KOLSEK_SHIPPED_DATA_DIR),
                                                   fs::path(KOLV_SHIPPED_DATA_DIR), &no);
    ASSERT_TRUE(keeping->OpenDocument(kSample));
    keeping->ShowTitleNoteDlg();
    keeping->TitleNoteDlg()->Grid().State().modified = 1;
    keeping->SetFileChooser([&](QFileDialog&) { return QString::fromStdString(other.string()); });
    EXPECT_FALSE(keeping->OnFileOpen());  // No keeps the editor and the section
    EXPECT_EQ(no.Ids(), std::vector<int>{132});
    EXPECT_TRUE(keeping->TitleNoteDlg()->isVisible());
    EXPECT_EQ(keeping->PathName(), kSample);

    // Yes: the editor's changes are dropped, then the other section opens.
    ASSERT_TRUE(frame->OnFileOpen());
    EXPECT_EQ(sink.Ids(), std::vector<int>{132});
    EXPECT_FALSE(frame->TitleNoteDlg()->isVisible());
    EXPECT_EQ(frame->PathName(), other);
}

TEST_F(SectionEditing, FontsOfTheSecondRowGoToSlotSixAtTheLastDrawingsResolution) {
    // A 9-point font as the view last drew on a 600-dpi printer.
    State().Fonts[6] = FontSlot{9.0, "IPAGothic", 0, 0};
    int preset = 0;
    CSekFontSetDlg dialog(State().Fonts, State().Paths, 600, sink);
    dialog.SetFontChooser([&](QFont& font, QColor& color, QWidget*) {
        preset = font.pixelSize();
        font.setPixelSize(100);  // 12 pt at 600 dpi
        color = QColor(255, 0, 0);
        return true;
    });
    dialog.ChooseSlotFont(6);
    EXPECT_EQ(preset, 75);
    EXPECT_EQ(dialog.SizeEdit(6)->text(), QStringLiteral(" 12     (12.0)"));
    dialog.accept();
    EXPECT_DOUBLE_EQ(State().Fonts[6].Size, 12.0);
    const std::string file = ReadAll(State().Paths.FontPaths[6]);
    EXPECT_EQ(file.substr(0, 6), "12.0\r\n");
    EXPECT_NE(file.find("\r\n255\r\n0\r\n"), std::string::npos);
    EXPECT_TRUE(sink.messages.empty());
    // The view's resolution before anything was printed is the screen's.
    EXPECT_EQ(view->LastDrawingDpiY(), view->viewport()->logicalDpiY());
}

TEST_F(SectionEditing, FontCancelAsksOnlyAfterAChange) {
    const auto before = State().Fonts;
    RecordingSink no(MessageAnswer::No);
    CSekFontSetDlg dialog(State().Fonts, State().Paths, 96, no);
    dialog.open();
    dialog.SetFontChooser([](QFont&, QColor&, QWidget*) { return true; });
    dialog.ChooseSlotFont(1);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(no.Ids(), std::vector<int>{132});
    dialog.done(QDialog::Rejected);
    EXPECT_TRUE(State().Fonts == before);
}

TEST_F(SectionEditing, TheLayoutSheetStoresItsPagesAndLowersThePageRanges) {
    State().Line.DepthScale = 100;
    State().Line.DepthPerPage = 24;
    State().SectionPaperWidthMm = 210;
    State().SectionPaperHeightMm = 297;
    State().System.TopMarginMm = 10;
    QTimer::singleShot(0, [this] {
        auto* sheet = dynamic_cast<CSekLayoutSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        auto* angle = qobject_cast<QLineEdit*>(sheet->Control(1, 1018));
        angle->setText(QStringLiteral("360"));
        sheet->accept();  // refused: the sheet stays
        EXPECT_TRUE(sheet->isVisible());
        angle->setText(QStringLiteral("0"));
        qobject_cast<QLineEdit*>(sheet->Control(2, 1119))->setText(QStringLiteral("60"));
        // A colour edit holding 255 shows red and opens the colour dialog on red.
        auto* elevationColor = qobject_cast<QLineEdit*>(sheet->Control(2, 1032));
        elevationColor->setText(QStringLiteral("255"));
        EXPECT_EQ(elevationColor->palette().color(QPalette::Text), QColor(255, 0, 0));
        QColor offered;
        sheet->SetColorChooser([&](QColor& color, QWidget*) {
            offered = color;
            color = QColor(0, 0, 255);
            return true;
        });
        qobject_cast<QAbstractButton*>(sheet->Control(2, 1041))->click();
        EXPECT_EQ(offered, QColor(255, 0, 0));
        EXPECT_EQ(elevationColor->text(), QStringLiteral("0xff0000"));
        sheet->accept();
    });
    frame->OnLayoutSheet();
    EXPECT_EQ(sink.Ids(), std::vector<int>{0});
    EXPECT_EQ(sink.messages[0].text, FormatMessage(61714, "0", "359", Program::Kolsek));
    EXPECT_EQ(State().System.FlagAngle, 0);
    EXPECT_EQ(State().System.ElevLineColor, "0xff0000");
    EXPECT_EQ(State().Line.DepthPerPage, 22);
    SectionSystemSettings saved;
    ASSERT_TRUE(LoadSectionSystemSettings(saved, State().Paths.SectionSettingsPath));
    EXPECT_EQ(saved.TopMarginMm, 60);
    SectionSettingsLine line;
    ASSERT_TRUE(ReadSectionSettingsLine(line, State().Work.Settings));
    EXPECT_EQ(line.DepthPerPage, 22);
}

}  // namespace
