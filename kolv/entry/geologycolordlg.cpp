/*
 * Builds the window for the layers: a grid of fields with their flag checks, five word and colour
 * lists side by side, and two options for the whole table. The controls carry geologyid numbers,
 * by which the GeologyColorGrid is tied to them. The two options are put into the model just
 * before Start.
 */
#include "kolv/entry/geologycolordlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/layerdialogtexts.h"

namespace {

// A name or colour list with its heading above it.
QVBoxLayout* Titled(QLabel* label, QListWidget* list) {
    // Has no parent yet; the caller's addLayout takes ownership.
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(list);
    list->setMinimumWidth(110);
    return column;
}

}  // namespace

CGeologyColorDlg::CGeologyColorDlg(LogTables& tables, const GeoNameDictionary& dictionary,
                                   MessageSink& sink, const GridOptions& options,
                                   std::filesystem::path colMasterPath, int splitTopsoil,
                                   int alternationLines, QWidget* parent)
    : GeologyColorModelHolder(tables, dictionary, sink, std::move(colMasterPath)),
      GridDialog(grid, parent) {
    using namespace geologyid;
    const GeologyColorTexts& t = kGeologyColorTexts;
    setWindowTitle(ToQString(t.caption));

    // Each text with the checks of its flag bits beside it.
    auto* fields = new QGridLayout;
    // Shared by reference with addRow, which moves it on by one per call, so the order of the
    // calls is the order on screen.
    int row = 0;
    // A check id of 0 means no check in that column, and its text may then be null. The symbol row
    // passes 0 and gets only a label and a field; the pattern rows get one check, the depth row
    // two.
    auto addRow = [&](const char* label, QWidget* field, int check1, const char* text1,
                      int check2 = 0, const char* text2 = nullptr) {
        fields->addWidget(MakeLabel(label), row, 0);
        fields->addWidget(field, row, 1);
        if (check1) fields->addWidget(MakeCheck(check1, text1), row, 2);
        if (check2) fields->addWidget(MakeCheck(check2, text2), row, 3);
        ++row;
    };
    // Flag checks 0 to 5 are the underlines of depth, name, first pattern, auxiliary name, second
    // pattern and colour; 6 to 8 show depth, name and auxiliary name. The indexes follow the
    // flags, not the rows, so moving a row must not renumber them.
    addRow(t.depthLabel, MakeEdit(kDepth), kFlagChecks[0], t.underline, kFlagChecks[6], t.show);
    addRow(t.nameLabel, MakeEdit(kName), kFlagChecks[1], t.underline, kFlagChecks[7], t.show);
    addRow(t.pattern1Label, MakeEdit(kPattern1), kFlagChecks[2], t.underline);
    addRow(t.symbolLabel, MakeEdit(kSymbol), 0, nullptr);
    addRow(t.ratioLabel, MakeEdit(kRatio), 0, nullptr);
    addRow(t.prefixLabel, MakeCombo(kPrefix), 0, nullptr);
    addRow(t.auxNameLabel, MakeEdit(kAuxName), kFlagChecks[3], t.underline, kFlagChecks[8],
           t.show);
    addRow(t.pattern2Label, MakeEdit(kPattern2), kFlagChecks[4], t.underline);
    addRow(t.suffixLabel, MakeCombo(kSuffix), 0, nullptr);
    addRow(t.colorLabel, MakeEdit(kColor), kFlagChecks[5], t.underline);
    addRow(t.classLabel, MakeCombo(kClassOverride), 0, nullptr);
    // After eleven addRow calls row is 11, so this edit stands on a line of its own in the field
    // column, without a label.
    fields->addWidget(MakeEdit(kAuxSymbol), row, 1);

    auto* lists = new QHBoxLayout;
    lists->addLayout(Titled(MakeLabel(t.mixtureWordsLabel), MakeListBox(kMixtureWords)));
    lists->addLayout(Titled(MakeLabel(t.qualityWordsLabel), MakeListBox(kQualityWords)));
    lists->addLayout(Titled(MakeLabel(t.mainNamesLabel), MakeListBox(kMainNames)));
    lists->addLayout(Titled(MakeLabel(t.specialNamesLabel), MakeListBox(kSpecialNames)));
    lists->addLayout(Titled(MakeLabel(t.colorListLabel), MakeListBox(kColorList)));

    auto* options1 = new QHBoxLayout;
    options1->addWidget(MakeCheck(kSplitTopsoil, t.splitTopsoil));
    options1->addWidget(MakeCheck(kAlternationLines, t.alternationLines));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(lists);
    side->addLayout(options1);
    LayOutListAndSide(side);

    grid.SetOptions(splitTopsoil, alternationLines);
    Start(options);
}
