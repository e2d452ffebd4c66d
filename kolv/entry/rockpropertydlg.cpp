/*
 * Builds the window for the rock and core properties of a depth. The constructor makes a depth
 * row, six text blocks in two bands of three, and the buttons that act in bulk, then starts the
 * dialog on the grid model, which receives the paths of the masters.
 */
#include "kolv/entry/rockpropertydlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/layerdialogtexts.h"

CRockPropertyDlg::CRockPropertyDlg(LogTables& tables, MessageSink& sink,
                                   const GridOptions& options,
                                   std::vector<std::filesystem::path> masterPaths, QWidget* parent)
    : RockPropertyModelHolder(tables, sink, std::move(masterPaths)), GridDialog(grid, parent) {
    using namespace rockid;
    const RockPropertyTexts& t = kRockPropertyTexts;
    setWindowTitle(ToQString(t.caption));

    auto* depth = new QHBoxLayout;
    depth->addWidget(MakeLabel(t.depthLabel));
    depth->addWidget(MakeEdit(kDepth));
    depth->addWidget(MakeCheck(kDepthUnderline, t.underline));
    depth->addWidget(MakeCheck(kDepthShown, t.show));
    // This edit is added to no layout, so it is hidden rather than left unplaced.
    MakeEdit(kOldField)->hide();  // a field of an older layout, carried along

    // Each text: its heading and underline check, the edit, the phrase list under it.
    const int edits[6] = {kHardness, kCoreShape, kCracks, kWeathering, kAlteration, kRockClass};
    auto* texts = new QGridLayout;
    // The index i selects the label, underline check, edit and phrase list together, so the four
    // arrays must keep the same order. Each block takes four grid rows: i = 4 gives column 1 and
    // row 4, with the heading in row 4, the check in 5, the edit in 6 and the list in 7.
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3;
        const int row = (i / 3) * 4;
        texts->addWidget(MakeLabel(t.textLabels[i]), row, column);
        texts->addWidget(MakeCheck(kTextUnderlines[i], t.underline), row + 1, column);
        texts->addWidget(MakeEdit(edits[i]), row + 2, column);
        QListWidget* list = MakeListBox(kPhraseLists[i]);
        list->setMaximumHeight(90);
        texts->addWidget(list, row + 3, column);
    }

    auto* bulk = new QGroupBox(ToQString(t.bulkGroup), this);
    auto* bulkRow = new QHBoxLayout(bulk);
    bulkRow->addWidget(MakeButton(kAuto, t.automatic));
    bulkRow->addWidget(MakeButton(kAllOn, t.allOn));
    bulkRow->addWidget(MakeButton(kAllOff, t.allOff));

    auto* side = new QVBoxLayout;
    side->addLayout(depth);
    side->addLayout(texts);
    side->addWidget(bulk);
    LayOutListAndSide(side);

    Start(options);
}
