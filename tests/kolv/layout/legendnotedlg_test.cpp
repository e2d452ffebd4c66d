// The legend notes dialog under the offscreen platform, alone and run from
// the log style editor's "凡例記事" button.

#include "kolv/layout/legendnotedlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/layout/logstyledlg.h"
#include "kolv/layoutcommands.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/recordtable.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

TEST(LegendNoteDlg, EditsACopyAndOkWritesItWithTheMarker) {
    TestApp();
    RecordingSink sink(MessageAnswer::No);
    TempDir dir;
    const fs::path help = dir.Write("HelpH.txt", "@A@3 line one\r\nline two\r\n");
    // The table is addressed as At(record, line), while the dialog's cell handlers take (row,
    // record), both counted from 1. Cell (2, 1) below is therefore legend.At(1, 2).
    RecordTable legend('t', 12, 10);
    legend.At(1, 1) = "a1";
    CLegendNoteDlg dialog(legend, dir.Path() / "ClmObh.mst", help, 0, sink);
    EXPECT_EQ(legend.At(1, 10), "@1");  // line counts are filled at opening
    EXPECT_FALSE(dialog.HelpCombo()->isVisibleTo(&dialog));
    dialog.ShowLegendHelp();
    EXPECT_TRUE(dialog.HelpCombo()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.HelpCombo()->count(), 3);  // the title and the two help lines

    dialog.OnCellDoubleClicked(2, 1);
    EXPECT_TRUE(dialog.CellEdit()->isVisibleTo(&dialog));
    dialog.CellEdit()->setText(QStringLiteral("a2"));
    // Return stores the typed text in the dialog's copy and opens the cell below, so row 2 leads
    // to row 3. Escape then closes the edit line without losing "a2".
    EXPECT_TRUE(dialog.OnEditKey(Qt::Key_Return));  // down to row 3
    EXPECT_EQ(dialog.Grid().EditRow(), 3);
    EXPECT_TRUE(dialog.OnEditKey(Qt::Key_Escape));
    EXPECT_FALSE(dialog.CellEdit()->isVisibleTo(&dialog));
    // The Qt table counts from 0, so item(1, 0) is row 2 of record 1, the cell just typed.
    EXPECT_EQ(dialog.Table()->item(1, 0)->text(), QStringLiteral("a2"));
    EXPECT_EQ(legend.At(1, 2), "");  // nothing written before OK
    dialog.OnCellClicked(10, 1);
    // The marker joins the record's name "@A" and its count cell "@1".
    EXPECT_EQ(dialog.MarkerEdit()->text(), QStringLiteral("@A@1"));
    EXPECT_EQ(dialog.Table()->item(0, 0)->background().color(), QColor(0x90, 0xC0, 0xFF));

    // The count row says 1 line; change it to 0 and OK asks (No closes anyway).
    dialog.OnCellDoubleClicked(10, 1);
    dialog.CellEdit()->setText(QStringLiteral("@0"));
    dialog.OnEditKey(Qt::Key_Tab);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // One question is expected because record 1 is current, has text and now counts 0 lines. The
    // assertion also guards the index used next.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialog.Result(), "@A@0");
    EXPECT_EQ(legend.At(1, 2), "a2");
    EXPECT_EQ(legend.At(1, 10), "@0");
}

TEST(LegendNoteDlg, MissingFilesAreNamedAndCancelKeepsTheTable) {
    TestApp();
    RecordingSink sink(MessageAnswer::No);
    TempDir dir;
    RecordTable legend('t', 12, 10);
    legend.At(3, 1) = "c1";
    CLegendNoteDlg dialog(legend, dir.Path() / "ClmObh.mst", dir.Path() / "HelpH.txt", 0, sink);
    dialog.LoadStandardLegend();
    // Both missing files have been reported by now, the help file before the standard legend.
    ASSERT_EQ(sink.Ids(), (std::vector<int>{32790, 32790}));
    EXPECT_NE(sink.messages[0].argument.find("HelpH.txt"), std::string::npos);
    EXPECT_NE(sink.messages[1].argument.find("ClmObh.mst"), std::string::npos);

    // The dialog has to be shown first, otherwise isVisible() after reject() could not tell
    // staying open from closing.
    dialog.show();
    dialog.OnCellDoubleClicked(1, 3);
    dialog.CellEdit()->setText(QStringLiteral("changed"));
    dialog.OnEditKey(Qt::Key_Tab);
    dialog.reject();  // 131 answered No: the dialog stays
    EXPECT_EQ(sink.messages.back().id, 131);
    EXPECT_TRUE(dialog.isVisible());
    dialog.hide();
    // The answer is fixed per sink, so the Yes case needs a second sink and a second dialog over
    // the same, still unchanged table.
    RecordingSink yes(MessageAnswer::Yes);
    CLegendNoteDlg second(legend, dir.Path() / "ClmObh.mst", dir.Path() / "HelpH.txt", 0, yes);
    second.OnCellDoubleClicked(1, 3);
    second.CellEdit()->setText(QStringLiteral("changed"));
    second.OnEditKey(Qt::Key_Tab);
    second.reject();
    EXPECT_EQ(second.Result(), "");
    EXPECT_EQ(legend.At(3, 1), "c1");
}

// "凡例記事" in the style editor: the marker comes back, "←1" puts it into
// heading text 1, and the legend reaches the log only with the style's OK.
TEST(LegendNoteDlg, RunFromTheStyleEditorAndCommittedOnlyWithIt) {
    TestApp();
    RecordingSink sink(MessageAnswer::No);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.DisplayItemTable.At(1, 1) = "1001 a";
    state.tables.DisplayItemTable.At(1, 2) = "10";
    // Cancel runs first and must leave both tables as they were, so the OK run starts from the
    // same state. The blank count is filled again from the last line with text, giving "@2".
    for (const bool ok : {false, true}) {
        state.tables.LegendNoteTable.At(2, 1) = "b1";
        state.tables.LegendNoteTable.At(2, 2) = "b2";
        state.tables.LegendNoteTable.At(2, 10) = "";
        // OnLogStyle blocks in the dialog's own event loop, so the steps are queued beforehand and
        // run once the dialog is the active modal widget. The inner timer does the same for
        // OnLegendNotes.
        QTimer::singleShot(0, [ok] {
            auto* style = dynamic_cast<CLogStyleDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(style, nullptr);
            QTimer::singleShot(0, [] {
                auto* legend = dynamic_cast<CLegendNoteDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(legend, nullptr);
                legend->OnCellDoubleClicked(3, 2);
                legend->CellEdit()->setText(QStringLiteral("b3"));
                legend->OnEditKey(Qt::Key_Tab);
                legend->accept();
            });
            style->OnLegendNotes();
            // The count stays at 2 although "b3" was added as a third line: it was filled when the
            // legend dialog opened and typing does not recount it.
            EXPECT_EQ(style->Grid().Form().Text(styleid::kLegendMarker), "@B@2");
            // Row 0 of the list holds item record 1, which is why the inserted marker is looked
            // for in DisplayItemTable.At(1, 3) at the end.
            style->Grid().List().SetSelected(0, true);
            style->Grid().OnGridClick();
            style->Grid().OnControlClicked(styleid::kInsert1);
            EXPECT_EQ(style->Grid().Form().Text(styleid::kHeading1), "@B@2");
            const int button = ok ? gridid::kOk : gridid::kCancel;
            qobject_cast<QAbstractButton*>(style->Control(button))->click();
        });
        PaperPage paper;
        paper.WidthMm = 297;
        EXPECT_EQ(OnLogStyle(state, sink, paper, nullptr), ok);
        // Accepting the legend dialog is not enough: after the style's Cancel, "b3" must be
        // missing from the log's table.
        EXPECT_EQ(state.tables.LegendNoteTable.At(2, 3), ok ? "b3" : "") << ok;
        EXPECT_EQ(state.tables.DisplayItemTable.At(1, 3), ok ? "@B@2" : "") << ok;
    }
}
