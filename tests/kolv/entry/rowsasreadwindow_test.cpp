// The windows of the grid dialogs and a row the grid cannot read: the layer
// dialog shows it as written and OK keeps it through a save; a grid that
// cannot show a row does not open and names the table and the row.

#include <gtest/gtest.h>

#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolv/appstate.h"
#include "kolv/datacommands.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "tests/kolv/entry/gridwindowtesting.h"
#include "tests/platform/qtapp.h"
#include "tests/support/logsections.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Runs grid dialogs as real windows over a row the grid cannot read or has no room for. One test
// spoils a depth in the full log, loads it, runs the layer command on the shared state and
// compares the saved section with the spoilt bytes. The other hands a small grid a row past its
// limit and expects exec to return without a window.
class RowsAsReadWindows : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        state.setup.LoadSystemSetup(0);
    }
    // Declared before state, which is given it on construction: members are built in the order of
    // declaration.
    RecordingSink sink{MessageAnswer::Yes};
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
};

TEST_F(RowsAsReadWindows, TheLayerDialogShowsTheRowAsWrittenAndOkKeepsIt) {
    std::string bytes = ReadAll(fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures/full-log/log.kvw");
    const std::string third = "\r\n3.00,";
    const size_t at = bytes.find(third, bytes.find("$$A_"));
    ASSERT_NE(at, std::string::npos);
    // The match starts at the line break, so at + 2 is the depth itself: the four characters of
    // "3.00" become "abc" and the comma after them stays.
    bytes.replace(at + 2, 4, "abc");
    TempDir dir;
    const fs::path path = dir.Write("bad.kvw", bytes);
    ASSERT_TRUE(LoadLogDocument(path, state.tables, MakeLogLoadServices(state.dictionary), sink).loaded);
    sink.messages.clear();

    std::string shown;
    // Set up before the command, because OK has to be clicked while RunDataCommand is still
    // running the dialog. Index 2 is the third row.
    WhenShown([&shown](GridDialog& dialog) {
        const QAbstractItemModel* model = dialog.ListView()->model();
        shown = FromQString(model->data(model->index(2, 0)).toString());
        ClickControl(dialog, gridid::kOk);
    });
    EXPECT_TRUE(RunDataCommand(datacmd::kGeologyColor, state, sink, nullptr));
    EXPECT_EQ(shown, "abc");
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_TRUE(SaveLogDocument(path, state.tables, state.dictionary, sink));
    EXPECT_EQ(SectionLines(ReadAll(path), "$$A_"), SectionLines(bytes, "$$A_"));
}

TEST_F(RowsAsReadWindows, AGridThatCannotShowARowDoesNotOpen) {
    RecordTable table('A', 5, 2);
    table.At(1, 1) = "1.00";
    // Row 4 lies past maxRows = 3, while row 1 would fit. The message below names the row by its
    // table number, counted from 1.
    table.At(4, 2) = "beyond the grid's rows";
    GridSpec grid;
    grid.maxRows = 3;
    grid.columns = {{"depth", 50}, {"name", 80}};
    grid.fields = {{1, 1018}, {1, 1019}};
    grid.keyCols = grid.nFields = grid.storeFields = 2;
    MemoryPointerCounter pointer;
    ListGridEditor model(grid, table, sink, pointer);
    GridDialog dialog(model, nullptr);
    dialog.setWindowTitle(QStringLiteral("Layers"));
    dialog.Start({});
    bool shown = false;
    // The timer fires only if exec runs an event loop. It then closes the dialog, so a failure
    // ends instead of hanging; as that also gives Rejected, shown is what tells the two apart.
    QTimer::singleShot(0, &dialog, [&] {
        shown = true;
        dialog.done(QDialog::Rejected);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(shown);
    ASSERT_EQ(sink.Ids(), std::vector<int>{61601});
    EXPECT_EQ(sink.messages[0].argument, "Layers 4");
}

}  // namespace
