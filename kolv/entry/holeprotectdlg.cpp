/*
 * Lays out the window around a HoleProtectGrid: the list, and beside it the depth, the diameter
 * and three text fields, each with an underline check and a phrase list. One further field gets
 * its controls too, but they stay hidden. The master paths are moved into the model while the
 * bases are built, and Start runs once the controls exist.
 */
#include "kolv/entry/holeprotectdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/layerdialogtexts.h"

CHoleProtectDlg::CHoleProtectDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                                 std::vector<std::filesystem::path> masterPaths, QWidget* parent)
    : HoleProtectModelHolder(tables, sink, std::move(masterPaths)), GridDialog(grid, parent) {
    using namespace holeid;
    const HoleProtectTexts& t = kHoleProtectTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(t.depthLabel), 0, 0);
    fields->addWidget(MakeEdit(kDepth), 0, 1);
    fields->addWidget(MakeLabel(t.diameterLabel), 1, 0);
    fields->addWidget(MakeEdit(kDiameter), 1, 1);
    fields->addWidget(MakeCheck(kDiameterUnderline, t.underline), 1, 2);
    // Each picked text: the edit with its check, the phrase list under it.
    const struct {
        const char* label;
        int edit, check, list;
    } picked[3] = {{t.kindLabel, kKind, kKindUnderline, kKindList},
                   {t.reasonLabel, kReason, kReasonUnderline, kReasonList},
                   {t.tubeLabel, kTube, kTubeUnderline, kTubeList}};
    // Rows 0 and 1 hold depth and diameter. A picked text takes three rows (label, edit with
    // check, list), so the blocks start at rows 2, 5 and 8.
    int row = 2;
    for (const auto& p : picked) {
        fields->addWidget(MakeLabel(p.label), row, 0, 1, 3);
        fields->addWidget(MakeEdit(p.edit), row + 1, 1);
        fields->addWidget(MakeCheck(p.check, t.underline), row + 1, 2);
        QListWidget* list = MakeListBox(p.list);
        // The cap of 90 pixels keeps three stacked lists from stretching the dialog.
        list->setMaximumHeight(90);
        fields->addWidget(list, row + 2, 1, 1, 2);
        row += 3;
    }
    // The drilling water of older logs travels along unseen.
    MakeEdit(kWater)->hide();
    // The check and the list are created under their ids like the visible ones, but join no
    // layout.
    MakeCheck(kWaterUnderline, t.underline)->hide();
    MakeListBox(kWaterList)->hide();

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeLabel(t.kindNote));
    LayOutListAndSide(side);

    Start(options);
}
