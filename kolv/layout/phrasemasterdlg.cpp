/*
 * Builds the phrase master window around the inherited grid model: the constructor makes the
 * controls under their ids and then opens the grid through Run. The model sits in the first base
 * class, so it is complete before GridDialog is given it. The full-width check reads the phrases
 * back from the grid and sends its report to the message sink.
 */
#include "kolv/layout/phrasemasterdlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "kolv/layout/model/fullwidthcheck.h"
#include "logstore/programpaths.h"
#include "platform/qtext.h"
#include "resources/phrasemastertexts.h"

namespace {
constexpr int kFullWidthCheckButton = 1182;
}  // namespace

// Entry i takes its file stem from kPhraseCategories[i], so the order of that table decides which
// file serves which category. The table needs at least 26 entries, because the index runs over the
// array's size.
std::array<std::filesystem::path, 26> CPhraseMasterDlg::MasterPaths(const ProgramPaths& paths) {
    std::array<std::filesystem::path, 26> masters;
    for (size_t i = 0; i < masters.size(); ++i) {
        masters[i] = paths.MasterPath(kPhraseCategories[i].stem);
    }
    return masters;
}

// MasterPaths is static, so it can be called here while neither base exists yet.
CPhraseMasterDlg::CPhraseMasterDlg(const ProgramPaths& paths, MessageSink& sink,
                                   const GridOptions& options, QWidget* parent)
    : PhraseMasterModelHolder(MasterPaths(paths), sink), GridDialog(grid, parent), sink_(sink) {
    const PhraseMasterTexts& t = kPhraseMasterTexts;
    setObjectName(QStringLiteral("CPhraseMasterDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* masters = new QGroupBox(ToQString(t.masterGroup), this);
    auto* radios = new QGridLayout(masters);
    auto* group = new QButtonGroup(masters);
    for (size_t i = 0; i < kPhraseCategories.size(); ++i) {
        QRadioButton* radio = MakeRadio(kPhraseCategories[i].radioId, t.radios[i], group);
        // Three radios to a row: index 4 lands in row 1, column 1.
        radios->addWidget(radio, static_cast<int>(i / 3), static_cast<int>(i % 3));
    }

    QLineEdit* path = MakeEdit(phraseid::kPath);
    path->setReadOnly(true);
    path->setMinimumWidth(320);
    // The grid's field controls: a clicked row shows nowhere outside the grid.
    for (int id : {1018, 1019}) MakeEdit(id)->setVisible(false);

    auto* moves = new QHBoxLayout;
    moves->addWidget(MakeButton(phraseid::kInsert, t.insertRow));
    moves->addWidget(MakeButton(phraseid::kMoveUp, t.moveUp));
    moves->addWidget(MakeButton(phraseid::kMoveDown, t.moveDown));

    auto* check = new QPushButton(ToQString(t.fullWidthCheck), this);
    check->setObjectName(QStringLiteral("fullWidthCheck"));
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press the check.
    check->setAutoDefault(false);
    connect(check, &QPushButton::clicked, this, [this] { OnCheckFullWidth(); });

    auto* side = new QVBoxLayout;
    side->addWidget(masters);
    side->addWidget(path);
    side->addWidget(MakeLabel(" ", phraseid::kStatus));
    side->addWidget(MakeButton(phraseid::kSave, t.save));
    side->addLayout(moves);
    side->addWidget(check);
    side->addWidget(MakeLabel(t.note1518, phraseid::kNote1518));
    side->addWidget(MakeLabel(t.note26, phraseid::kNote26));
    LayOutListAndSide(side, false);
    // The cast result is used untested, so a QPushButton must be registered under kDelete by this
    // point.
    qobject_cast<QPushButton*>(Control(gridid::kDelete))->setText(ToQString(t.deleteRow));

    Start(options);
    // The options are captured by reference, so this lambda must not be kept beyond the
    // constructor.
    Run([this, &options] { grid.Open(options); });
}

// The count is used as a range from row 0, reading column 0 of each. With no filled rows the
// report is still made, from an empty list.
void CPhraseMasterDlg::OnCheckFullWidth() {
    std::vector<std::string> phrases;
    const int n = grid.CountFilledRows();
    for (int row = 0; row < n; ++row) phrases.push_back(grid.Cell(row, 0));
    sink_.ShowText(PhraseFullWidthReport(phrases));
}
