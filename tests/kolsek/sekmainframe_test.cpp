#include "kolsek/sekmainframe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "common/savejournal.h"
#include "common/textfile.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionplacement.h"
#include "kolsek/core/sectionruler.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/placementdlg.h"
#include "kolsek/sectionprinting.h"
#include "kolsek/seklayoutsheet.h"
#include "kolsek/sekoptiondlgs.h"
#include "kolsek/sekprintjob.h"
#include "kolsek/sekview.h"
#include "kolsek/titlenotedlg.h"
#include "platform/programprinter.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/plaintexts.h"
#include "resources/savemessages.h"
#include "resources/readmessages.h"
#include "resources/sectiontexts.h"
#include "resources/strings.h"
#include "resources/testdialogtexts.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/platform/gridcolumnfit.h"
#include "tests/platform/headlessrun.h"
#include "tests/platform/pdfpages.h"
#include "tests/platform/windowsteps.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/statehome.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw";
// "Kolvia断面図 v1": the window's title and the message boxes' title.
const QString kSectionTitle = QString::fromUtf16(u"Kolvia\u65ad\u9762\u56f3 v1");

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

std::unique_ptr<CSekMainFrame> MakeFrame(MessageSink& sink) {
    EnsureApplication();
    return std::make_unique<CSekMainFrame>(fs::path(KOLSEK_SHIPPED_DATA_DIR),
                                           fs::path(KOLV_SHIPPED_DATA_DIR), &sink);
}

// Each test's window starts as on a first start, in data folders of its own:
// what a test before it placed, opened or set stays with that test.
class SectionWindow : public ::testing::Test {
protected:
    ScopedXdgFolders folders;
    TempDir files;
    RecordingSink sink{MessageAnswer::Cancel};
    std::unique_ptr<CSekMainFrame> frame;
    QString nextChoice;

    void SetUp() override {
        frame = MakeFrame(sink);
        frame->SetFileChooser([this](QFileDialog&) { return nextChoice; });
        sink.messages.clear();
    }

    // Our two sample logs placed at 0, 35, 70 and 100 m, each twice (or the
    // logs given), as the window's log-files command places them, on a new
    // section: the work folder the frame took may hold what a test before
    // left there, whose title notes and sketch the pages would reach.
    void PlaceFourSampleLogs(const std::array<const char*, 4>& logs = {
                                 "sample.kvw", "sample2.kvw", "sample.kvw", "sample2.kvw"}) {
        PlaceSampleLogs({{logs[0], 0}, {logs[1], 35}, {logs[2], 70}, {logs[3], 100}});
    }
    // Sample logs placed at the distances given, in that order.
    void PlaceSampleLogs(const std::vector<std::pair<const char*, double>>& logs) {
        SectionState& state = frame->State();
        NewSection(state.Work, state);
        std::vector<PlacedRow> rows;
        for (const auto& [log, distance] : logs) {
            rows.push_back(PlaceLog(fs::path(KOLV_SOURCE_DIR) / "samples" / log, distance,
                                    state.System, state.Line, sink));
        }
        StoreBoringRows(rows, state.Borings);
        ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    }

    // The open section printed by the window into a PDF file (what its print
    // command does once the dialog is accepted) and by the built program's
    // print form from `section`, which writes without the print system: the
    // same pages, each on the same paper with the same drawing and text in
    // the same order, colours and fonts. The window prints twice, as one who
    // prints again does: its printer keeps what the first print left in it.
    void ExpectTheFormPrintsTheWindowsPages(const fs::path& section, int pages) {
        const fs::path window = files.Path() / "window.pdf";
        QPrinter& printer = frame->View()->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        EXPECT_EQ(frame->View()->PageCount(), pages);
        for (const char* name : {"first.pdf", "window.pdf"}) {
            printer.setOutputFileName(QString::fromStdString((files.Path() / name).string()));
            ASSERT_TRUE(frame->View()->PrintPages(printer, 1, frame->View()->PageCount()));
        }

        const fs::path form = files.Path() / "form.pdf";
        const ProgramRun run = RunHeadless(
            QStringLiteral(KOLV_BINARY_DIR "/bin/kolsek"),
            {QStringLiteral("--pdf"), QString::fromStdString(form.string()),
             QString::fromStdString(section.string())});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(PdfPages(form), pages);
        EXPECT_EQ(ComparePdfPages(window, form), "");
    }
};

TEST(SectionFrameSize, IsTheScreensShareTruncated) {
    EXPECT_EQ(SectionFrameSize(QSize(1280, 1024)), QSize(1100, 819));
    EXPECT_EQ(SectionFrameSize(QSize(1920, 1080)), QSize(1651, 864));
}

TEST_F(SectionWindow, IsCentredOnTheWorkArea) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(frame->geometry().size(), SectionFrameSize(screen->size()));
    EXPECT_LE((frame->geometry().center() - screen->availableGeometry().center()).manhattanLength(), 1);
}

TEST_F(SectionWindow, MenusToolBarAndStatusFollowTheTables) {
    // The window's start, which also pages the section on the paper of the
    // settings, leaves the print system alone.
    EXPECT_FALSE(frame->PrinterSettings().Made());
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(SectionMenus().size()));
    EXPECT_EQ(menus[1]->text(), ToQString(SectionMenus()[1].title));
    // Every command is in place with its text; only those with code are enabled.
    for (const int id : {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs,
                         cmd::kFilePrintSetup, cmd::kAppAbout, cmd::kAppExit}) {
        ASSERT_NE(frame->Action(id), nullptr) << id;
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    }
    ASSERT_NE(frame->Action(sekcmd::kSetup), nullptr);
    EXPECT_EQ(frame->Action(sekcmd::kSetup)->text(), ToQString(SectionMenuText(sekcmd::kSetup)));
    EXPECT_TRUE(frame->Action(sekcmd::kSetup)->isEnabled());
    EXPECT_TRUE(frame->Action(sekcmd::kLayoutSheet)->isEnabled());
    EXPECT_EQ(frame->Action(sekcmd::kLogFiles)->statusTip(),
              ToQString(StringText(sekcmd::kLogFiles, Program::Kolsek)));
    ASSERT_NE(frame->Action(sekcmd::kNextPage), nullptr);  // tool bar only
    EXPECT_EQ(frame->Action(sekcmd::kNextPage)->toolTip(),
              ToQString(StringText(sekcmd::kNextPage, Program::Kolsek)));
    EXPECT_EQ(frame->Action(cmd::kFileSave)->shortcut(), QKeySequence(QKeySequence::Save));

    const auto* idle = frame->statusBar()->findChild<QLabel*>(QStringLiteral("messagePane"));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), ToQString(StringText(57345, Program::Kolsek)));
    // Beside it the editor's indicator panes (kana, caps, num, scroll lock).
    for (const int pane : {59142, 59137, 59138, 59139}) {
        EXPECT_NE(frame->statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane)), nullptr)
            << pane;
    }
    EXPECT_EQ(frame->windowTitle(), kSectionTitle);
}

TEST_F(SectionWindow, OpenThenSaveAsWritesTheSameSection) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("sample.ksw - ") + kSectionTitle);
    EXPECT_EQ(frame->State().Borings.At(1, 1), "10.00");
    nextChoice = QString::fromStdString((files.Path() / "copy").string());
    ASSERT_TRUE(frame->OnFileSaveAs());
    EXPECT_EQ(frame->PathName(), files.Path() / "copy.ksw");
    EXPECT_EQ(ReadAll(files.Path() / "copy.ksw"), ReadAll(kSample));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("copy.ksw - ") + kSectionTitle);
    const QString copy = QString::fromStdString((files.Path() / "copy.ksw").string());
    EXPECT_EQ(frame->RecentFiles().Files().value(0), copy);
    // Save goes to the same file without asking.
    nextChoice.clear();
    ASSERT_TRUE(frame->OnFileSave());
    EXPECT_EQ(ReadAll(files.Path() / "copy.ksw"), ReadAll(kSample));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SectionWindow, SaveOverASectionChangedOnDiskAsksFirst) {
    const fs::path path = files.Write("two.ksw", ReadAll(kSample));
    ASSERT_TRUE(frame->OpenDocument(path));
    // Another window saves the same file; this one's save asks, and No keeps it.
    ASSERT_TRUE(WriteFileAtomically(path, "theirs"));
    EXPECT_FALSE(frame->OnFileSave());
    ASSERT_EQ(sink.Ids(), std::vector<int>{61922});
    EXPECT_EQ(ReadAll(path), "theirs");
    // In a window whose questions get Yes the save overwrites; its next save
    // is over its own file again and asks nothing.
    RecordingSink yes{MessageAnswer::Yes};
    auto second = MakeFrame(yes);
    const fs::path other = files.Write("three.ksw", ReadAll(kSample));
    ASSERT_TRUE(second->OpenDocument(other));
    ASSERT_TRUE(WriteFileAtomically(other, "theirs"));
    EXPECT_TRUE(second->OnFileSave());
    EXPECT_EQ(yes.Ids(), std::vector<int>{61922});
    EXPECT_EQ(ReadAll(other), ReadAll(kSample));
    EXPECT_TRUE(second->OnFileSave());
    EXPECT_EQ(yes.Ids().size(), 1u);
}

TEST_F(SectionWindow, OpenThroughTheDialogRemembersTheFolderEvenWhenTheFileIsRefused) {
    const fs::path broken = files.Write("broken.ksw", "no header\r\n");
    nextChoice = QString::fromStdString(broken.string());
    EXPECT_FALSE(frame->OnFileOpen());
    EXPECT_EQ(sink.Ids(), std::vector<int>{62000});
    EXPECT_EQ(ReadAll(frame->State().Paths.OpenFolderPath).substr(0, files.Path().string().size()),
              files.Path().string());
    EXPECT_TRUE(frame->PathName().empty());
}

// A name that is no file (a FIFO nobody writes to would hold the window in
// its open for ever) is refused at once on every way in, the message naming
// it, and the section on the screen stays.
TEST_F(SectionWindow, ANameThatIsNoFileIsRefusedByName) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    const fs::path fifo = MakeFifo(files.Path() / "x.ksw");
    const QString name = QString::fromStdString(fifo.string());
    nextChoice = name;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(name)});
    sink.messages.clear();
    EXPECT_FALSE(frame->OnFileOpen());
    EXPECT_FALSE(frame->OnDropFiles(&mime));
    EXPECT_FALSE(frame->OpenDocument(fifo));
    EXPECT_EQ(sink.Ids(), std::vector<int>(3, kMessageNotARegularFile));
    for (const Message& message : sink.messages) EXPECT_EQ(message.argument, fifo.string());
    EXPECT_EQ(frame->PathName(), kSample);
    EXPECT_EQ(frame->State().Borings.At(1, 1), "10.00");
}

TEST_F(SectionWindow, UnsavedChangesAreAskedAboutBeforeNewOpenAndClose) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    frame->State().Modified = true;
    EXPECT_FALSE(frame->OnFileNew());  // Cancel
    EXPECT_FALSE(frame->OnFileOpen());
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(sink.Ids(), (std::vector<int>{62003, 62003, 62003}));
    EXPECT_EQ(frame->PathName(), kSample);
    EXPECT_TRUE(fs::exists(frame->State().Work.Main));

    // A second window takes a work folder of its own; No drops the changes.
    RecordingSink no(MessageAnswer::No);
    auto other = MakeFrame(no);
    ASSERT_TRUE(other->OpenDocument(kSample));
    EXPECT_NE(other->State().Work.Main, frame->State().Work.Main);
    other->State().Modified = true;
    EXPECT_TRUE(other->OnFileNew());
    EXPECT_FALSE(fs::exists(other->State().Work.Main));
    EXPECT_TRUE(fs::exists(frame->State().Work.Main));
    EXPECT_EQ(other->State().Borings.At(1, 1), "");
    EXPECT_EQ(other->windowTitle(), ToQString(SectionUntitledName()) + QStringLiteral(" - ") + kSectionTitle);

    // Yes saves first; a section without a path goes to save as.
    RecordingSink yes(MessageAnswer::Yes);
    auto third = MakeFrame(yes);
    ASSERT_TRUE(third->OpenDocument(kSample));
    third->State().Modified = true;
    third->SetFileChooser([&](QFileDialog&) { return QString::fromStdString((files.Path() / "kept").string()); });
    third->OnFileSaveAs();
    third->State().Modified = true;
    EXPECT_TRUE(third->close());
    EXPECT_EQ(ReadAll(files.Path() / "kept.ksw"), ReadAll(kSample));
}

// The entry of the file menu that lists `path` among the recent files.
QAction* RecentEntry(CSekMainFrame& frame, const QString& path) {
    for (QAction* action : frame.menuBar()->actions()[0]->menu()->actions()) {
        if (action->text().endsWith(QLatin1Char(' ') + path)) return action;
    }
    return nullptr;
}

TEST_F(SectionWindow, ARecentSectionThatNoLongerOpensSaysSoAndLeavesTheList) {
    const fs::path gone = files.Write("gone.ksw", ReadAll(kSample));
    const QString entry = QString::fromStdString(gone.string());
    ASSERT_TRUE(frame->OpenDocument(kSample));
    ASSERT_TRUE(frame->OpenDocument(gone));
    // Listed in the file menu itself, newest first, as in the editor.
    ASSERT_NE(RecentEntry(*frame, entry), nullptr);
    EXPECT_TRUE(RecentEntry(*frame, entry)->text().startsWith(QStringLiteral("&1 ")));
    fs::remove(gone);

    // Unsaved changes and Cancel: nothing is opened and the entry stays.
    frame->State().Modified = true;
    EXPECT_FALSE(frame->OpenRecentFile(entry));
    EXPECT_EQ(sink.Ids(), std::vector<int>{62003});
    EXPECT_TRUE(frame->RecentFiles().Files().contains(entry));

    // The file is gone: a message, the entry leaves the list, the section
    // on the screen stays as it was.
    frame->State().Modified = false;
    sink.messages.clear();
    EXPECT_FALSE(frame->OpenRecentFile(entry));
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(frame->RecentFiles().Files().contains(entry));
    EXPECT_EQ(RecentEntry(*frame, entry), nullptr);
    ASSERT_NE(RecentEntry(*frame, QString::fromStdString(kSample.string())), nullptr);
    EXPECT_EQ(frame->State().Borings.At(1, 1), "10.00");
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("gone.ksw - ") + kSectionTitle);
}

TEST_F(SectionWindow, ADroppedSectionOpensAfterTheQuestionOnChanges) {
    EXPECT_TRUE(frame->acceptDrops());
    const fs::path dropped = files.Write("dropped.ksw", ReadAll(kSample));
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("https://example.invalid/x.ksw")),
                  QUrl::fromLocalFile(QString::fromStdString(dropped.string()))});
    // Unsaved changes and Cancel keep the section.
    frame->State().Modified = true;
    EXPECT_FALSE(frame->OnDropFiles(&mime));
    EXPECT_EQ(sink.Ids(), std::vector<int>{62003});
    EXPECT_TRUE(frame->PathName().empty());
    frame->State().Modified = false;
    EXPECT_TRUE(frame->OnDropFiles(&mime));
    EXPECT_EQ(frame->PathName(), dropped);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("dropped.ksw - ") + kSectionTitle);

    QMimeData remoteOnly;
    remoteOnly.setUrls({QUrl(QStringLiteral("https://example.invalid/x.ksw"))});
    EXPECT_FALSE(frame->OnDropFiles(&remoteOnly));
    EXPECT_EQ(frame->PathName(), dropped);
}

TEST_F(SectionWindow, TheViewMenuChecksFollowTheBars) {
    auto* toolBar = frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(toolBar, nullptr);
    QMenu* viewMenu = frame->menuBar()->actions()[2]->menu();
    ASSERT_NE(viewMenu, nullptr);
    ASSERT_TRUE(viewMenu->actions().contains(frame->Action(cmd::kViewToolBar)));
    // Hidden from the bar's own context menu, not from the command.
    toolBar->hide();
    Q_EMIT viewMenu->aboutToShow();
    EXPECT_FALSE(frame->Action(cmd::kViewToolBar)->isChecked());
    frame->Action(cmd::kViewToolBar)->trigger();
    EXPECT_FALSE(toolBar->isHidden());
    EXPECT_TRUE(frame->Action(cmd::kViewToolBar)->isChecked());
    frame->Action(cmd::kViewStatusBar)->trigger();
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_FALSE(frame->Action(cmd::kViewStatusBar)->isChecked());
}

TEST_F(SectionWindow, ASectionLeftOpenComesBackAfterARestart) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    frame.reset();
    RecordingSink quiet;
    auto again = MakeFrame(quiet);
    EXPECT_EQ(again->State().Borings.At(1, 1), "10.00");
    EXPECT_TRUE(again->PathName().empty());
}

TEST_F(SectionWindow, SaveOfANewSectionGoesToSaveAsAndFailsWithoutPlacedLogs) {
    ASSERT_TRUE(frame->OnFileNew());
    nextChoice.clear();
    EXPECT_FALSE(frame->OnFileSave());  // no name chosen
    nextChoice = QString::fromStdString((files.Path() / "new.ksw").string());
    EXPECT_FALSE(frame->OnFileSave());  // nothing placed yet: no main work file
    EXPECT_EQ(sink.Ids(), std::vector<int>{4005});
    EXPECT_FALSE(fs::exists(files.Path() / "new.ksw"));
}

}  // namespace

namespace {

TEST_F(SectionWindow, PlacingLogsRebuildsTheSectionAndMarksItChanged) {
    ASSERT_TRUE(frame->OnFileNew());
    const QString log = QString::fromStdString((fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw").string());
    WhenModal<CLogPlacementDlg>([log](CLogPlacementDlg& dialog) {
        dialog.Grid().SetLogChooser([log](const std::string&) { return fs::path(log.toStdString()); });
        auto* remove = qobject_cast<QAbstractButton*>(dialog.Control(gridid::kDelete));
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->text(), ToQString(kTextDeleteButton));
        TypeInto(dialog, placeid::kDistance, QStringLiteral("20"));
        Press(dialog, placeid::kOpenLog);
        Press(dialog, gridid::kAdd);
        Press(dialog, gridid::kOk);
    });
    frame->OnLogFiles();
    EXPECT_TRUE(frame->State().Modified);
    EXPECT_EQ(frame->State().Borings.At(1, 1), "20.00");
    EXPECT_EQ(frame->State().Borings.At(2, 1), "30.00");  // the trailing dummy: 10 mm at 1:100
    EXPECT_NE(ReadAll(frame->State().Work.Main).find("$$Z END"), std::string::npos);

    // The section now saves, and opens again as it was.
    nextChoice = QString::fromStdString((files.Path() / "placed.ksw").string());
    ASSERT_TRUE(frame->OnFileSave());
    EXPECT_FALSE(frame->State().Modified);
    ASSERT_TRUE(frame->OpenDocument(files.Path() / "placed.ksw"));
    EXPECT_EQ(frame->State().Borings.At(1, 2), log.toStdString());
}

// A log placed through the window that is no file (a FIFO nobody writes to
// would hold the window for ever, at the placement and at the rebuild) is
// refused by name, and the section goes on without it.
TEST_F(SectionWindow, PlacingALogThatIsNoFileNamesIt) {
    ASSERT_TRUE(frame->OnFileNew());
    const fs::path fifo = MakeFifo(files.Path() / "x.kvw");
    WhenModal<CLogPlacementDlg>([fifo](CLogPlacementDlg& dialog) {
        dialog.Grid().SetLogChooser([fifo](const std::string&) { return fifo; });
        TypeInto(dialog, placeid::kDistance, QStringLiteral("35"));
        Press(dialog, placeid::kOpenLog);
        Press(dialog, gridid::kAdd);
        Press(dialog, gridid::kOk);
    });
    frame->OnLogFiles();
    // (What the dialog itself says of its rows is not this test's concern.)
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().id, kMessageNotARegularFile);
    EXPECT_EQ(sink.messages.back().argument, fifo.string());
    EXPECT_EQ(frame->State().Borings.At(1, 2), fifo.string());
    EXPECT_EQ(frame->State().Logs.Layers.CountPresent(), 0);
}

// Every heading of the placement list shows whole in its column.
TEST_F(SectionWindow, PlacementListHeadingsFitTheirColumns) {
    CLogPlacementDlg dialog(frame->State(), sink, GridOptions{}, frame.get());
    dialog.show();
    QTableView* list = dialog.ListView();
    QHeaderView* header = list->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const QString heading = list->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(list->columnWidth(c), metrics.horizontalAdvance(heading) + 6)
            << c << " " << heading.toStdString();
    }
}

// A boring's name typed into the list's name column shows whole at once: the
// column widens to it while the dialog is open.
TEST_F(SectionWindow, ANameTypedIntoThePlacementListShowsWhole) {
    constexpr int kNameColumn = 2;
    CLogPlacementDlg dialog(frame->State(), sink, GridOptions{}, frame.get());
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    QTableView* list = dialog.ListView();
    const QString name = QStringLiteral("B-1234567890");
    ASSERT_LT(list->columnWidth(kNameColumn), list->fontMetrics().horizontalAdvance(name));

    const QPoint at = list->visualRect(list->model()->index(0, kNameColumn)).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &twice);
    QLineEdit* cell = dialog.CellEditWidget();
    ASSERT_TRUE(cell->isVisible());
    cell->setText(name);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(cell, &enter);

    ASSERT_EQ(dialog.Grid().Cell(0, kNameColumn), "B-1234567890");
    EXPECT_GE(list->columnWidth(kNameColumn),
              static_cast<QAbstractItemView*>(list)->sizeHintForColumn(kNameColumn));
    // The edit Enter opened next stands in the next column, not over the name.
    const QRect nameCell = list->visualRect(list->model()->index(0, kNameColumn));
    EXPECT_TRUE(!cell->isVisible() || cell->geometry().left() > nameCell.right());
    EXPECT_EQ(TextsCutInList(dialog), std::vector<std::string>{});
}

TEST_F(SectionWindow, ThePlacementListScrollsWhereTheDialogWouldLeaveTheScreen) {
    // The test's screen is narrower than the list's columns alone.
    CLogPlacementDlg dialog(frame->State(), sink, GridOptions{}, frame.get());
    ASSERT_NE(dialog.screen(), nullptr);
    QTableView* list = dialog.ListView();
    int columns = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c) columns += list->columnWidth(c);
    ASSERT_GT(columns, dialog.screen()->availableGeometry().width());
    EXPECT_LT(list->minimumWidth(), columns);
    dialog.show();
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->columnWidth(1), 240);  // the columns keep their widths
}

TEST_F(SectionWindow, CancelledPlacementLeavesTheSection) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    const std::string before = ReadAll(frame->State().Work.Main);
    WhenModal<CLogPlacementDlg>([](CLogPlacementDlg& dialog) { Press(dialog, gridid::kCancel); });
    frame->OnLogFiles();
    EXPECT_FALSE(frame->State().Modified);
    EXPECT_EQ(ReadAll(frame->State().Work.Main), before);
    EXPECT_TRUE(sink.messages.empty());
}

// A boring's depth typed 5000.00 for 30.00 in the placement list is told at
// the dialog's OK with its row, field and value, and the boring is drawn as
// far as its log reaches: the window prints the sample's eight pages. One
// typed 5.00 is drawn as typed, its log running on below its frames, and told
// in the same words as short of its log.
TEST_F(SectionWindow, ADepthBeyondItsLogIsToldAtThePlacementsOk) {
    const struct {
        const char* typed;
        int told;
    } cases[] = {{"5000.00", kMessageDepthsNotDrawn}, {"5.00", kMessageDepthsShortOfLogs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(frame->OpenDocument(kSample));
        sink.messages.clear();
        WhenModal<CLogPlacementDlg>([&](CLogPlacementDlg& dialog) {
            // A click on B-1's row shows it in the fields.
            QTableView* list = dialog.ListView();
            const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent click(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(list->viewport(), &click);
            }
            ASSERT_EQ(dialog.Grid().Form().Text(placeid::kDepth), "30.00");
            TypeInto(dialog, placeid::kDepth, QString::fromLatin1(c.typed));
            Press(dialog, gridid::kOverwrite);
            Press(dialog, gridid::kOk);
        });
        frame->OnLogFiles();
        EXPECT_EQ(frame->State().Borings.At(1, 8), c.typed);
        ASSERT_EQ(sink.Ids(), std::vector<int>{c.told});
        // "柱状図 1 行目 「B-1」 項目 8 「TYPED」 データの最深 30.00 m"
        EXPECT_EQ(ToQString(sink.messages[0].argument),
                  QStringLiteral("\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d "
                                 "\u9805\u76ee 8 \u300c") +
                      QString::fromLatin1(c.typed) +
                      QStringLiteral("\u300d \u30c7\u30fc\u30bf\u306e\u6700\u6df1 30.00 m"));
        EXPECT_EQ(frame->View()->PageCount(), 8);
    }
}

// The sample names its logs beside it: placed again with the program started
// in another folder, every log is read and the copies are those it holds.
TEST_F(SectionWindow, TheSampleSectionPlacesItsLogsWhereverTheProgramWasStarted) {
    WorkingFolder started;
    ASSERT_TRUE(frame->OpenDocument(kSample));
    const std::string before = ReadAll(frame->State().Work.Main);
    sink.messages.clear();
    WhenModal<CLogPlacementDlg>([](CLogPlacementDlg& dialog) { Press(dialog, gridid::kOk); });
    frame->OnLogFiles();
    EXPECT_EQ(sink.Ids(), std::vector<int>{});
    // The borings and their copies, after the line the section file keeps
    // its settings in.
    const auto borings = [](const std::string& main) { return main.substr(main.find("$$Z0")); };
    EXPECT_EQ(borings(ReadAll(frame->State().Work.Main)), borings(before));
}

TEST_F(SectionWindow, ScaleStandardSettingsAndACorrectedPass) {
    frame->State().SectionMaxElevation = 12.3;
    frame->State().SectionMaxBottom = 7.7;
    int passes = 0;
    std::function<void()> answer = [&] {
        auto* dialog = dynamic_cast<CSectionScaleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ++passes;
        if (passes == 1) {
            EXPECT_EQ(LabelsWithoutBuddy(*dialog), QStringList());
            dialog->findChild<QPushButton*>(QStringLiteral("standard"))->click();
            // A depth per page beyond the paper: corrected, shown again.
            dialog->Edit(sectionscaleid::kDepthPerPage)->setText(QStringLiteral("500"));
            QTimer::singleShot(0, answer);
        }
        QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
        QAbstractButton* ok = nullptr;
        QStringList texts;
        for (QAbstractButton* button : box->buttons()) {
            texts << button->text();
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) ok = button;
        }
        EXPECT_TRUE(texts.contains(ToQString(kTextOkButton)) && texts.contains(ToQString(kTextCancelButton)))
            << texts.join(QLatin1Char(' ')).toStdString();
        ASSERT_NE(ok, nullptr);
        ok->click();
    };
    QTimer::singleShot(0, answer);
    frame->OnScale();
    EXPECT_EQ(passes, 2);
    const SectionSettingsLine& line = frame->State().Line;
    EXPECT_EQ(line.RulerTop, 12);
    EXPECT_EQ(line.RulerBottom, -8);
    EXPECT_EQ(line.DepthPerPage, SpanPerPage(line.DepthScale, frame->State().SectionPaperHeightMm,
                                             frame->State().System.TopMarginMm));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text.rfind(kTextDepthPerPageLimit, 0), std::string::npos);  // filled in
    EXPECT_EQ(sink.messages[0].text.substr(0, 10), std::string(kTextDepthPerPageLimit).substr(0, 10));
    EXPECT_TRUE(frame->State().Modified);
}

TEST_F(SectionWindow, TheHelpListShowsOurHelpText) {
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(frame->State().Paths.HelpPath, lines));
    WhenModal<CSectionHelpDlg>([&lines](CSectionHelpDlg& dialog) {
        EXPECT_GT(dialog.List()->count(), 40);
        EXPECT_EQ(dialog.List()->itemText(0), ToQString(lines.front()));  // as the file has it
        dialog.accept();
    });
    frame->OnHelpList();
    EXPECT_TRUE(sink.messages.empty());

    // The offscreen platform has no viewer for documents: "開いて印刷" says so.
    WhenModal<CSectionHelpDlg>([](CSectionHelpDlg& dialog) {
        auto* open = dialog.findChild<QPushButton*>(QStringLiteral("open"));
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->text(), ToQString(kSectionHelpTexts.openButton));
        open->click();
        dialog.accept();
    });
    frame->OnHelpList();
    EXPECT_EQ(sink.Ids(), std::vector<int>{4032});
}

TEST_F(SectionWindow, TheTitleNoteEditorIsMadeOnceAndClosedBeforeNewAndQuit) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    frame->ShowTitleNoteDlg();
    CTitleNoteDlg* editor = frame->TitleNoteDlg();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    auto* remove = qobject_cast<QAbstractButton*>(editor->Control(gridid::kDelete));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), ToQString(kTextDeleteButton));
    frame->ShowTitleNoteDlg();
    EXPECT_EQ(frame->TitleNoteDlg(), editor);

    // A change in the editor: New asks its Cancel question first; No keeps
    // the editor and the section.
    editor->Grid().State().modified = 1;
    EXPECT_FALSE(frame->OnFileNew());  // the sink answers Cancel, which is no Yes
    EXPECT_EQ(sink.Ids(), std::vector<int>{132});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(frame->PathName(), kSample);
    // Closing the window asks the same, and No keeps both open.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(sink.Ids(), (std::vector<int>{132, 132}));
    EXPECT_TRUE(editor->isVisible());

    RecordingSink yes(MessageAnswer::Yes);
    auto other = MakeFrame(yes);
    ASSERT_TRUE(other->OpenDocument(kSample));
    other->ShowTitleNoteDlg();
    other->TitleNoteDlg()->Grid().State().modified = 1;
    EXPECT_TRUE(other->OnFileNew());
    EXPECT_FALSE(other->TitleNoteDlg()->isVisible());
    // Shown again, it lists the new section's notes: none.
    other->ShowTitleNoteDlg();
    EXPECT_EQ(other->TitleNoteDlg()->Grid().Cell(0, 0), "");
}

TEST_F(SectionWindow, TheLayoutSheetFitsAScreenOf1280By1024) {
    CSekLayoutSheet sheet(frame->State().System, frame->State().System.EnterKeyMode, sink,
                          frame.get());
    const QSize size = sheet.sizeHint();
    EXPECT_LT(size.width(), 1280) << size.width();
    EXPECT_LT(size.height(), 1024 - 60) << size.height();  // with its title bar and a panel
}

TEST_F(SectionWindow, KeyAndPaperOptionsAreSavedOnOk) {
    frame->State().System.EnterKeyMode = 5;  // shown as "next field"
    WhenModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
    frame->OnKeyOptions();
    EXPECT_EQ(frame->State().System.EnterKeyMode, 1);
    SectionSystemSettings saved;
    ASSERT_TRUE(LoadSectionSystemSettings(saved, frame->State().Paths.SectionSettingsPath));
    EXPECT_EQ(saved.EnterKeyMode, 1);

    WhenModal<CSectionPaperDlg>([](CSectionPaperDlg& dialog) {
        auto checks = dialog.findChildren<QCheckBox*>();
        ASSERT_EQ(checks.size(), 1);
        checks[0]->setChecked(true);
        dialog.findChildren<QRadioButton*>()[1]->setChecked(true);  // A4
        dialog.accept();
    });
    frame->OnPaperDefaults();
    ASSERT_TRUE(LoadSectionSystemSettings(saved, frame->State().Paths.SectionSettingsPath));
    EXPECT_EQ(saved.ApplyPaperAtStart, 1);
    EXPECT_EQ(saved.PaperSize, 1);
    EXPECT_TRUE(sink.messages.empty());
}

// The paper defaults show, greyed while they do not apply, the paper that
// prints go to; an OK without a change leaves the stored defaults as they
// were. Set, they show the stored defaults, and OK puts them on the printer.
TEST_F(SectionWindow, ThePaperDefaultsShowThePaperThatPrints) {
    SectionSystemSettings& system = frame->State().System;
    system.ApplyPaperAtStart = 0;
    system.PaperSize = 0;  // A3 portrait, stored but not applied
    system.PaperOrientation = 0;
    const fs::path settings = frame->State().Paths.SectionSettingsPath;
    ASSERT_TRUE(SaveSectionSystemSettings(system, settings, sink));
    const std::string before = ReadAll(settings);
    QPrinter& printer = frame->View()->Printer();
    // Checked radios in the order A3, A4, portrait, landscape, and whether
    // they can be chosen.
    const auto shown = [](CSectionPaperDlg& dialog) {
        QString marks;
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
            marks += radio->isChecked() ? QLatin1Char('x') : QLatin1Char('-');
            if (!radio->isEnabled()) marks += QLatin1Char('.');
        }
        return marks.toStdString();
    };

    // Without defaults that apply, a paper chosen for this run (here A3
    // landscape) is shown and stays.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
    WhenModal<CSectionPaperDlg>([&](CSectionPaperDlg& dialog) {
        EXPECT_EQ(shown(dialog), "x.-.-.x.");
        dialog.accept();
    });
    frame->OnPaperDefaults();
    EXPECT_EQ(ReadAll(settings), before);
    EXPECT_EQ(PrinterPaperMm(printer).width, 420);

    // Switched on, the stored defaults show; OK puts them on the printer.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    WhenModal<CSectionPaperDlg>([&](CSectionPaperDlg& dialog) {
        EXPECT_EQ(shown(dialog), "-.x.x.-.");
        dialog.findChild<QCheckBox*>()->setChecked(true);
        EXPECT_EQ(shown(dialog), "x-x-");
        dialog.findChildren<QRadioButton*>()[3]->setChecked(true);  // landscape
        dialog.accept();
    });
    frame->OnPaperDefaults();
    SectionSystemSettings saved;
    ASSERT_TRUE(LoadSectionSystemSettings(saved, settings));
    EXPECT_EQ(saved.ApplyPaperAtStart, 1);
    EXPECT_EQ(saved.PaperSize, 0);
    EXPECT_EQ(saved.PaperOrientation, 1);
    EXPECT_EQ(PrinterPaperMm(printer).width, 420);
    EXPECT_EQ(PrinterPaperMm(printer).height, 297);
}

// The scale dialog takes every value as it is typed. OK refuses one outside
// its field's limits or that is no number (27000 for 270, letters, a minus
// sign before an overlap) with the limit message, and the dialog stays open
// with that field in focus; values at their limits are taken.
TEST_F(SectionWindow, TheScaleDialogRefusesAValueOutsideItsLimitsAndStaysOpen) {
    namespace id = sectionscaleid;
    const auto pressOk = [](QDialog& dialog) {
        QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
        }
    };
    const struct {
        int control;
        const char* typed;
        int message;
        const char* low;
        const char* high;
    } refused[] = {
        {id::kDistanceScale, "27000", 61714, "20", "2000"},
        {id::kDepthScale, "abc", 61714, "20", "2000"},
        {id::kRulerTop, "512000", 61714, "-1000", "4000"},
        {id::kRulerStep, "101", 61714, "1", "100"},
        {id::kFigureTop, "4000.5", 61715, "-2000", "4000"},
        {id::kDistanceOverlap, "-5", 61714, "0", "1000"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        sink.messages.clear();
        bool open = false;
        QWidget* focused = nullptr;
        WhenModal<CSectionScaleDlg>([&](CSectionScaleDlg& dialog) {
            dialog.Edit(c.control)->setText(QString::fromLatin1(c.typed));
            pressOk(dialog);
            open = dialog.isVisible();
            focused = dialog.focusWidget();
            EXPECT_EQ(focused, dialog.Edit(c.control));
            dialog.reject();
        });
        frame->OnScale();
        EXPECT_TRUE(open);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, FormatMessage(c.message, c.low, c.high, Program::Kolsek));
    }

    sink.messages.clear();
    WhenModal<CSectionScaleDlg>([&](CSectionScaleDlg& dialog) {
        dialog.Edit(id::kDistanceScale)->setText(QStringLiteral("2000"));
        dialog.Edit(id::kRulerStep)->setText(QStringLiteral("100"));
        pressOk(dialog);
    });
    frame->OnScale();
    EXPECT_EQ(sink.Ids(), std::vector<int>{});
    EXPECT_EQ(frame->State().Line.DistanceScale, 2000);
    EXPECT_EQ(frame->State().Line.RulerStep, 100);
}

// The scale dialog says how a print pages the figure: across and down, and
// from before the left end when the figure begins there.
TEST_F(SectionWindow, TheScaleDialogSaysHowPrintsArePaged) {
    QStringList texts;
    WhenModal<CSectionScaleDlg>([&](CSectionScaleDlg& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        dialog.reject();
    });
    frame->OnScale();
    for (const char* note : {kScaleTexts.notePages, kScaleTexts.noteBands, kScaleTexts.noteLeftEnd}) {
        EXPECT_TRUE(texts.contains(ToQString(note))) << note;
    }
}

TEST_F(SectionWindow, SettingsThatCannotBeWrittenKeepTheOldFile) {
    const fs::path settings = frame->State().Paths.SectionSettingsPath;
    const std::string before = ReadAll(settings);
    ASSERT_FALSE(before.empty());
    frame->State().System.EnterKeyMode = 0;
    WhenModal<QDialog>([](QDialog& dialog) {
        dialog.findChildren<QRadioButton*>()[2]->setChecked(true);
        dialog.accept();
    });
    WithFileSizeLimit(4, [&] {
        frame->OnKeyOptions();
        return true;
    });
    EXPECT_EQ(sink.Ids(), std::vector<int>{4005});
    EXPECT_EQ(ReadAll(settings), before);
    EXPECT_EQ(frame->State().System.EnterKeyMode, 2);  // kept for this run
}

TEST_F(SectionWindow, PatternOptionsWarnWithoutTheEditorsBitmaps) {
    WhenModal<CPatternFileDlg>([](CPatternFileDlg& dialog) {
        dialog.findChildren<QRadioButton*>()[3]->setChecked(true);  // bitmaps only
        dialog.accept();
    });
    frame->OnPatternOptions();
    EXPECT_EQ(frame->State().System.PatternSource, 3);
    SectionSystemSettings saved;
    ASSERT_TRUE(LoadSectionSystemSettings(saved, frame->State().Paths.SectionSettingsPath));
    EXPECT_EQ(saved.PatternSource, 3);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4030});  // no editor data folder in the test
}

// The settings file with a second name (the data folder's linked from
// elsewhere), written at the pattern options' OK where no record of the
// save can be kept: replaced rather than overwritten, and told as every
// other save the user asks for tells it (61923); the other name keeps the
// old settings.
TEST_F(SectionWindow, PatternOptionsSavedByReplacingTheSettingsFileSaySo) {
    ScopedStateHome home(files.Path() / "state");
    fs::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    const fs::path settings = frame->State().Paths.SectionSettingsPath;
    const std::string before = ReadAll(settings);
    fs::create_hard_link(settings, files.Path() / "linked.ndx");
    WhenModal<CPatternFileDlg>([](CPatternFileDlg& dialog) {
        dialog.findChildren<QRadioButton*>()[2]->setChecked(true);  // bitmaps preferred
        dialog.accept();
    });
    frame->OnPatternOptions();
    const std::vector<int> ids = sink.Ids();
    const auto told = std::find(ids.begin(), ids.end(), kMessageSavedByReplacing);
    ASSERT_NE(told, ids.end());
    EXPECT_EQ(sink.messages[static_cast<size_t>(told - ids.begin())].argument.rfind(
                  "( " + settings.string() + " )\n", 0),
              0u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageSavedByReplacing), 1);
    SectionSystemSettings saved;
    ASSERT_TRUE(LoadSectionSystemSettings(saved, settings));
    EXPECT_EQ(saved.PatternSource, 2);
    EXPECT_EQ(ReadAll(files.Path() / "linked.ndx"), before);
    ::chmod(SaveStateFolder().c_str(), 0700);
}

// Printed pages drawn on recording devices, for the paper and resolution
// of a printer's settings.
class RecordingPages : public SectionPageTarget {
public:
    explicit RecordingPages(const QPrinter& printer)
        : paper_(PrinterPaperMm(printer)), dpi_(printer.resolution()) {}
    PaperMm Paper() const override { return paper_; }
    int Dpi() const override { return dpi_; }
    bool Begin(MessageSink&) override { return true; }
    void DrawPage(const std::function<void(DrawDevice&)>& draw) override {
        RecordingDevice device(dpi_, dpi_);
        draw(device);
        pages.push_back(device.Records());
    }
    bool End(MessageSink&) override { return true; }
    std::vector<std::vector<DrawRecord>> pages;

private:
    PaperMm paper_;
    int dpi_;
};

// The outline of a frame of every boring (5-point polylines in the frame
// pen), as device rectangles.
std::vector<DevRect> FrameOutlines(const std::vector<DrawRecord>& page, int frameWidth) {
    std::vector<DevRect> out;
    for (const DrawRecord& r : page) {
        if (r.kind != RecordKind::Polyline || r.points.size() != 5 || r.pen.color != 0 ||
            r.pen.width != frameWidth) {
            continue;
        }
        out.push_back(DevRect{std::min(r.points[0].x, r.points[2].x), std::min(r.points[0].y, r.points[2].y),
                              std::max(r.points[0].x, r.points[2].x), std::max(r.points[0].y, r.points[2].y)});
    }
    return out;
}

// The window's print of the sample section and the print form's. The
// program runs for the same user as the window, so both read the same
// settings, whatever the tests before changed in them.
TEST_F(SectionWindow, ThePrintFormWritesTheWindowsPages) {
    ASSERT_TRUE(frame->OpenDocument(kSample));
    ExpectTheFormPrintsTheWindowsPages(kSample, 8);
}

// A title note placed more than a page from the figure, where only the page
// start (at -40 m) or the figure top (at 60 m) shows it, is printed by the
// window and by the print form alike on a page of its own after the
// figure's two, and told; the pages between, which would carry nothing, are
// not printed.
TEST_F(SectionWindow, ANoteFarFromTheFigureIsOnTheWindowsAndTheFormsLastPage) {
    for (const char* name : {"note-before-the-page-start", "note-above-the-figure-top"}) {
        SCOPED_TRACE(name);
        const fs::path section = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures" / name / "section.ksw";
        ASSERT_TRUE(frame->OpenDocument(section));
        sink.messages.clear();
        ExpectTheFormPrintsTheWindowsPages(section, 3);
        EXPECT_EQ(sink.Ids(), (std::vector<int>{kMessageFarFromFigure, kMessageFarFromFigure}));
        const std::string last =
            ToolOutput(QStringLiteral("pdftotext"),
                       {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("3"),
                        QString::fromStdString((files.Path() / "form.pdf").string()),
                        QStringLiteral("-")});
        EXPECT_NE(last.find("A-A'"), std::string::npos);
    }
}

// The bundled sample with one value mistyped, printed by the window and by
// the print form: the same pages (the sample's eight and those of what
// stands far from the figure), the value told once a print.
TEST_F(SectionWindow, AMistypedValueIsPrintedAlikeByTheWindowAndTheForm) {
    const struct {
        const char* name;
        int pages;
        int told;  // the message of the open or of the print
    } cases[] = {
        {"water-level-far-above-the-collar", 9, kMessageFarFromFigure},
        {"n-value-row-far-above-the-ground", 8, kMessageRowsOnNoPage},
        {"note-five-km-along-and-above", 9, kMessageFarFromFigure},
        {"depth-of-25-km", 8, kMessageNumbersNotDrawable},
        {"distance-of-1e8-m", 8, kMessageNumbersNotDrawable},
        {"n-value-of-1e300", 8, kMessageNumbersNotDrawable},
        {"distance-a-word", 8, kMessageNumbersNotDrawable},
        {"elevation-of-5123.5-m", 10, kMessageFarFromFigure},
        {"water-mark-code-0.999999", 9, kMessageFarFromFigure},
        {"note-without-a-height", 9, kMessageFarFromFigure},
        {"ruler-top-512000", 8, kMessageRulerStopsAboveBorings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path section = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures" / c.name / "section.ksw";
        sink.messages.clear();
        ASSERT_TRUE(frame->OpenDocument(section));
        ExpectTheFormPrintsTheWindowsPages(section, c.pages);
        const std::vector<int> ids = sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.told),
                  c.told == kMessageFarFromFigure ? 2 : 1);
    }
}

// B-2 moved 30 km along in the window, as the placement takes it: the
// window prints the figure's eight pages, then B-2 and the ruler that closes
// the section after it on pages of their own (not a thousand pages along
// the top band), tells them, and the print form prints the saved section alike.
TEST_F(SectionWindow, ABoringPlacedThirtyKmAlongIsPrintedOnPagesOfItsOwn) {
    SectionState& state = frame->State();
    PlaceSampleLogs({{"sample.kvw", 10}, {"sample2.kvw", 30000}, {"sample.sdw", 60}});
    frame->View()->OnUpdate();
    const fs::path section = files.Path() / "apart.ksw";
    ASSERT_TRUE(SaveSectionFile(section, state.Work, state, sink));
    sink.messages.clear();
    ExpectTheFormPrintsTheWindowsPages(section, 10);
    ASSERT_EQ(sink.Ids(), (std::vector<int>{kMessageFarFromFigure, kMessageFarFromFigure}));
    const QString told = ToQString(sink.messages[0].argument);
    EXPECT_TRUE(
        told.contains(QStringLiteral("\u300cB-2\u300d \u9805\u76ee 1 \u300c30000.00\u300d")))
        << told.toStdString();
}

// The bundled sample with its page spans 0, to be taken from the paper: the
// window, whose first update fills them from its paper before a section is
// opened, and the print form print the same pages, the file's own figure top
// kept, and these are the pages of the sample, whose spans are those A4
// portrait holds.
TEST_F(SectionWindow, PageSpansOf0ArePrintedAlikeByTheWindowAndTheForm) {
    const fs::path section =
        fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures/page-spans-of-0/section.ksw";
    ASSERT_TRUE(frame->OpenDocument(section));
    EXPECT_EQ(sink.Ids(), std::vector<int>{});
    ExpectTheFormPrintsTheWindowsPages(section, 8);

    const fs::path sample = files.Path() / "sample.pdf";
    const ProgramRun run = RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/kolsek"),
                                       {QStringLiteral("--pdf"), QString::fromStdString(sample.string()),
                                        QString::fromStdString(kSample.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ComparePdfPages(files.Path() / "form.pdf", sample), "");
}

// Four logs at 0, 35, 70 and 100 m on A3 landscape at 1:300, 120 m a page,
// printed by the window's print command into a PDF file and by the print
// form: one path, the same pages, ruler labels and all, and every page of
// the section.
TEST_F(SectionWindow, OnA3LandscapeTheWindowAndTheFormPrintTheSamePages) {
    struct Case {
        const char* name;
        int pageStart;
        int nValueTextPos;  // where the N values are written; 0: nowhere
    };
    const Case cases[] = {
        // From -10 m: the ruler that closes the section 30 m after the last
        // boring, at 130 m, stands alone on the second page.
        {"ATrailingRulerOnAPageOfItsOwn", -10, 0},
        // From -15 m: the first page's edge at 105 m runs through the last
        // boring's frames and its flag's texts, which both pages carry.
        {"ABoringAcrossTwoPages", -15, 0},
        // The N values written outside the graphs, right of them.
        {"NValuesOutsideTheGraphs", -10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState& state = frame->State();
        state.System.ApplyPaperAtStart = 1;
        state.System.PaperSize = 0;
        state.System.PaperOrientation = 1;
        state.System.NValueTextPos = c.nValueTextPos;
        ASSERT_TRUE(SaveSectionSystemSettings(state.System, state.Paths.SectionSettingsPath, sink));
        SetUpSectionPrinter(frame->View()->Printer(), state.System);
        state.Line.DistanceScale = 300;
        state.Line.DepthScale = 300;
        // The last log alone stands 509.80 m high.
        PlaceFourSampleLogs({"sample.kvw", "sample.kvw", "sample.kvw", "sample2.kvw"});
        state.Line.PageStartDistance = c.pageStart;
        state.Line.DistancePerPage = 120;
        state.Line.DepthPerPage = 83;
        state.Line.RulerStep = 5;
        ASSERT_TRUE(WriteSettingsWorkFile(state, state.Work, sink));
        frame->View()->OnUpdate();
        EXPECT_EQ(state.Borings.At(5, 1), "130.00");
        const fs::path section = files.Path() / (std::string(c.name) + ".ksw");
        ASSERT_TRUE(SaveSectionFile(section, state.Work, state, sink));

        ExpectTheFormPrintsTheWindowsPages(section, 2);
        const fs::path form = files.Path() / "form.pdf";
        const auto carries = [&](int page, const char* text) {
            const std::string stored =
                ToolOutput(QStringLiteral("pdftotext"),
                           {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                            QStringLiteral("-l"), QString::number(page),
                            QString::fromStdString(form.string()), QStringLiteral("-")});
            return stored.find(text) != std::string::npos;
        };
        const bool split = c.pageStart == -15;
        for (const char* flag : {"509.80m", "30.00m"}) {
            EXPECT_TRUE(carries(1, flag)) << flag;
            EXPECT_EQ(carries(2, flag), split) << flag;
        }
    }
}

// The print dialog and the preview count the section's pages on the paper
// the printer has as they open; the dialog's properties, or the preview's
// orientation button and page set-up, may then give it a paper on which the
// section needs more pages. Each of those pages prints, and the preview
// shows as many.
TEST_F(SectionWindow, APaperChangedInThePrintDialogOrPreviewPrintsEveryPageOfIt) {
    PlaceFourSampleLogs();
    CSekView& view = *frame->View();
    view.OnUpdate();
    QPrinter& printer = view.Printer();
    const QPageLayout opened = printer.pageLayout();
    // A5 landscape holds less of the section's spans than the paper it was
    // laid out on.
    const auto toA5Landscape = [&printer] {
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    toA5Landscape();
    const int onA5 = view.PageCount();
    printer.setPageLayout(opened);
    ASSERT_LT(view.PageCount(), onA5);
    printer.setOutputFormat(QPrinter::PdfFormat);

    const fs::path fromDialog = files.Path() / "dialog.pdf";
    printer.setOutputFileName(QString::fromStdString(fromDialog.string()));
    view.SetPrintDialogRunner([&](QPrintDialog&) {
        toA5Landscape();  // the dialog's properties
        return true;
    });
    view.OnFilePrint();
    EXPECT_EQ(PdfPages(fromDialog), onA5);

    printer.setPageLayout(opened);
    const fs::path fromPreview = files.Path() / "preview.pdf";
    printer.setOutputFileName(QString::fromStdString(fromPreview.string()));
    int shown = 0;
    view.SetPreviewRunner([&](QPrintPreviewDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->setLandscapeOrientation();
        toA5Landscape();  // the page set-up
        preview->updatePreview();
        shown = preview->pageCount();
        preview->print();
    });
    view.OnFilePrintPreview();
    EXPECT_EQ(shown, onA5);
    EXPECT_EQ(PdfPages(fromPreview), onA5);
    EXPECT_TRUE(sink.messages.empty());
}

// A preview draws its pages again whenever its page set-up changes: what
// stands far from the figure is told once in it, and once more by the next
// print command.
TEST_F(SectionWindow, APreviewDrawnAgainTellsWhatStandsFarFromTheFigureOnce) {
    const fs::path section =
        fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures/note-before-the-page-start/section.ksw";
    ASSERT_TRUE(frame->OpenDocument(section));
    CSekView& view = *frame->View();
    QPrinter& printer = view.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((files.Path() / "out.pdf").string()));
    sink.messages.clear();
    view.SetPreviewRunner([](QPrintPreviewDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        preview->updatePreview();
    });
    view.OnFilePrintPreview();
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageFarFromFigure});
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    view.OnFilePrint();
    EXPECT_EQ(sink.Ids(), (std::vector<int>{kMessageFarFromFigure, kMessageFarFromFigure}));
}

// A section of four logs at 0, 35, 70 and 100 m placed as the window's
// log-files command places them, then printed from the window and by the
// headless job: the same pages, and every boring on the paper whole.
TEST_F(SectionWindow, TheWindowAndTheJobPrintTheSamePages) {
    SectionState& state = frame->State();
    PlaceFourSampleLogs();
    frame->View()->OnUpdate();
    const fs::path section = files.Path() / "four.ksw";
    ASSERT_TRUE(SaveSectionFile(section, state.Work, state, sink));

    RecordingPages window(frame->View()->Printer());
    ASSERT_TRUE(frame->View()->PrintPages(window, 1, frame->View()->PageCount()));

    RecordingSink jobSink;
    SectionSetup setup(fs::path(KOLSEK_SHIPPED_DATA_DIR), fs::path(KOLV_SHIPPED_DATA_DIR), jobSink);
    ProgramPrinter printer;
    SectionJobDocument job(setup, printer, jobSink);
    ASSERT_TRUE(job.Open(QString::fromStdString(section.string())));
    RecordingPages headless(printer.Printer());
    ASSERT_TRUE(job.View().PrintPages(headless, 1, job.View().PageCount()));

    ASSERT_EQ(window.pages.size(), headless.pages.size());
    for (size_t page = 0; page < window.pages.size(); ++page) {
        const std::vector<DrawRecord>& a = window.pages[page];
        const std::vector<DrawRecord>& b = headless.pages[page];
        ASSERT_EQ(a.size(), b.size()) << "page " << page + 1;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(static_cast<int>(a[i].kind), static_cast<int>(b[i].kind));
            EXPECT_EQ(a[i].points.size(), b[i].points.size());
            for (size_t p = 0; p < a[i].points.size() && p < b[i].points.size(); ++p) {
                EXPECT_EQ(a[i].points[p].x, b[i].points[p].x);
                EXPECT_EQ(a[i].points[p].y, b[i].points[p].y);
            }
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(a[i].pen.width, b[i].pen.width);
            EXPECT_EQ(a[i].pen.color, b[i].pen.color);
            EXPECT_EQ(a[i].font.height, b[i].font.height);
            if (::testing::Test::HasFailure()) FAIL() << "page " << page + 1 << " record " << i;
        }
    }

    // A4 portrait at 600 dpi; each boring's pattern column lies whole on a
    // page across the paper, and its top and its bottom on pages too.
    const int paperWidthPx = 210 * 600 * 10 / 254;
    const int paperHeightPx = 297 * 600 * 10 / 254;
    const std::vector<DevRect> outlines = [&] {
        std::vector<DevRect> all;
        for (const auto& page : window.pages) {
            for (const DevRect& r : FrameOutlines(page, state.System.FrameLineWidth)) all.push_back(r);
        }
        return all;
    }();
    int within = 0;
    int topsOnPaper = 0;
    int bottomsOnPaper = 0;
    for (const DevRect& r : outlines) {
        if (r.left < 0 || r.right > paperWidthPx) continue;
        ++within;
        if (r.top >= 0 && r.top <= paperHeightPx) ++topsOnPaper;
        if (r.bottom >= 0 && r.bottom <= paperHeightPx) ++bottomsOnPaper;
    }
    // Four borings of two frames each (column and graph).
    EXPECT_GE(within, 8);
    EXPECT_GE(topsOnPaper, 8);
    EXPECT_GE(bottomsOnPaper, 8);
}

// Counts the pages it is given without drawing them.
class CountedPages : public RecordingPages {
public:
    using RecordingPages::RecordingPages;
    void DrawPage(const std::function<void(DrawDevice&)>&) override { ++count; }
    int count = 0;
};

// A figure of 30 km prints its first 1,000 pages after the editor's warning,
// and names what the pages left out carry, the ruler at 30 km; page spans
// larger than the paper holds are printed as the paper holds them.
TEST_F(SectionWindow, PrintsAreCappedAndFitThePaper) {
    ASSERT_TRUE(frame->OnFileNew());
    SectionState& state = frame->State();
    state.Borings.At(0, 1) = "0";
    state.Borings.At(1, 1) = "30000";
    state.Line.PageStartDistance = -2;
    state.Line.DistancePerPage = 18;
    state.Line.DistanceOverlap = 0;
    CSekView& view = *frame->View();
    EXPECT_EQ(view.PageCount(), 1667);
    CountedPages pages(view.Printer());
    sink.messages.clear();
    ASSERT_TRUE(view.PrintPages(pages, 1, view.PageCount()));
    EXPECT_EQ(pages.count, 1000);
    // The two rulers 30 km apart are told as well, the thousand pages
    // between them holding nothing but elevation lines.
    ASSERT_EQ(sink.Ids(), (std::vector<int>{kMessageFigureGaps, 61702, kMessageLeftOffByPageCap}));
    EXPECT_EQ(sink.messages[1].argument, "1000");
    EXPECT_EQ(ToQString(sink.messages[2].argument),
              QStringLiteral("\u67f1\u72b6\u56f3 1 \u884c\u76ee"));

    // 99,999 m a page at 1:100 on A4 portrait: 19 m a page, as the paper
    // holds with the 10 mm margins.
    state.Line.DistanceScale = 100;
    state.Line.DistancePerPage = 99999;
    EXPECT_EQ(view.PageCount(), 1580);
    EXPECT_EQ(state.Line.DistancePerPage, 99999) << "the section keeps its own value";
}

}  // namespace

