/*
 * Builds the window around the jar grid: heading, N-value tests, entry fields, options and move
 * buttons, laid out beside the list. Controls are made under ids, by which the grid's code can
 * address them, while the survey edit and the test table are kept as members. A click on a test
 * goes to the grid by its row number. The grid is prepared before the widgets are built, and Start
 * runs after them.
 */
#include "kolmark/jardatadlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/listtextmeasure.h"
#include "platform/qtext.h"
#include "resources/labeltexts.h"
#include "kolmark/surveyedit.h"

// JarDataModelHolder is the first base so that grid is already built when GridDialog receives it.
// With the bases in the other order, GridDialog would be given an object that does not exist yet.
CJarDataDlg::CJarDataDlg(LabelDocument& document, const JarDataOpening& opening,
                         MessageSink& sink, const GridOptions& options, QWidget* parent)
    : JarDataModelHolder(document, sink), GridDialog(grid, parent) {
    const JarDataDialogTexts& t = kJarDataTexts;
    setWindowTitle(ToQString(t.caption));
    // Comes before the widgets because the test table is sized and filled once from grid.Tests()
    // and is not filled again here.
    grid.Prepare(opening);

    survey_ = MakeSurveyEdit(this, opening.surveyName);

    auto* heading = new QFormLayout;
    heading->addRow(MakeLabel(t.surveyName), survey_);
    QLineEdit* boring = MakeEdit(jarid::kBoringName);
    boring->setMaxLength(kJarBoringNameLimit);
    heading->addRow(MakeLabel(t.boringName), boring);
    auto* counts = new QHBoxLayout;
    for (const auto& [label, id] : {std::pair{t.labelCount, jarid::kLabelCount},
                                    std::pair{t.pageCount, jarid::kPageCount}}) {
        counts->addWidget(MakeLabel(label));
        QLineEdit* edit = MakeEdit(id);
        edit->setReadOnly(true);
        counts->addWidget(edit);
    }
    heading->addRow(counts);

    tests_ = new QTableWidget(static_cast<int>(grid.Tests().size()), 2, this);
    tests_->setHorizontalHeaderLabels({ToQString(t.testDepth), ToQString(t.testN)});
    tests_->verticalHeader()->hide();
    // A test's depth and its N value, as wide as their widest values.
    ListControl testColumns;
    testColumns.InsertColumn(0, 50, t.testDepth, kWidestKeptDepth);  // as the log keeps it
    testColumns.InsertColumn(1, 50, t.testN, "999/29");
    // A widget receives its final style and font when polished, normally at first show. Measuring
    // before that could use the wrong font.
    tests_->ensurePolished();
    tests_->horizontalHeader()->ensurePolished();
    FitListColumns(testColumns, ViewTextMeasure(*tests_));
    // Room for the frame on both sides, the scroll bar and 4 pixels more. With a frame of 1, a
    // scroll bar of 16 and two columns of 60, this gives 22 + 120 = 142; a sum below 130 is raised
    // to 130 further down.
    int testsWidth = 2 * tests_->frameWidth() + tests_->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < 2; ++c) {
        tests_->setColumnWidth(c, testColumns.Column(c).widthPx);
        testsWidth += testColumns.Column(c).widthPx;
    }
    tests_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tests_->setSelectionMode(QAbstractItemView::SingleSelection);
    tests_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < tests_->rowCount(); ++r) {
        // The table takes ownership of the items, so they are not deleted here.
        tests_->setItem(r, 0, new QTableWidgetItem(ToQString(grid.Tests()[r].depth)));
        tests_->setItem(r, 1, new QTableWidgetItem(ToQString(grid.Tests()[r].nText)));
    }
    tests_->setFixedWidth(std::max(130, testsWidth));
    // The table row serves directly as the index of the test. That holds while the rows stay in
    // the order of grid.Tests(), so turning on sorting would send the wrong test.
    connect(tests_, &QTableWidget::cellClicked, this,
            [this](int row, int) { Run([this, row] { grid.OnNValueClick(row); }); });
    auto* testColumn = new QVBoxLayout;
    testColumn->addWidget(tests_, 1);
    testColumn->addWidget(MakeButton(jarid::kAddAll, t.addAll));

    auto* fields = new QFormLayout;
    QLineEdit* date = MakeEdit(jarid::kDate);
    date->setMaxLength(kJarDateLimit);
    fields->addRow(MakeLabel(t.date), date);
    fields->addRow(MakeLabel(t.samplingDepth), MakeEdit(jarid::kSamplingDepth));
    fields->addRow(MakeLabel(t.soilName), MakeEdit(jarid::kSoilName));
    fields->addRow(MakeLabel(t.nValue), MakeEdit(jarid::kNValue));
    fields->addRow(MakeLabel(t.layerRange), MakeEdit(jarid::kLayerRange));
    fields->addRow(MakeLabel(t.thickness), MakeEdit(jarid::kThickness));

    auto* optionBox = new QGroupBox(ToQString(t.optionGroup), this);
    auto* optionForm = new QVBoxLayout(optionBox);
    optionForm->addWidget(MakeCheck(jarid::kNInCm, t.nInCm));
    optionForm->addWidget(MakeCheck(jarid::kSamplingAsElevation, t.samplingAsElevation));
    optionForm->addWidget(MakeCheck(jarid::kLayerAsElevation, t.layerAsElevation));
    auto* elevationRow = new QHBoxLayout;
    elevationRow->addWidget(MakeLabel(t.elevation));
    QLineEdit* elevation = MakeEdit(jarid::kElevation);
    elevation->setReadOnly(true);
    elevationRow->addWidget(elevation);
    optionForm->addLayout(elevationRow);

    auto* moves = new QHBoxLayout;
    moves->addWidget(MakeButton(jarid::kUp, t.up));
    moves->addWidget(MakeButton(jarid::kDown, t.down));
    moves->addStretch();

    auto* entry = new QHBoxLayout;
    entry->addLayout(testColumn);
    // The stretch of 1 gives spare width to the fields; the test table has a fixed width.
    entry->addLayout(fields, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(heading);
    side->addLayout(entry);
    side->addWidget(optionBox);
    side->addLayout(moves);
    LayOutListAndSide(side);
    // The label dialogs caption their row buttons alike.
    SetButtonText(gridid::kAdd, kSheetSizeTexts.add);
    SetButtonText(gridid::kOverwrite, kSheetSizeTexts.overwrite);
    SetButtonText(gridid::kDelete, kSheetSizeTexts.remove);
    // Last, when the controls made above exist and have their limits and captions.
    Start(options);
}

std::string CJarDataDlg::SurveyName() const { return SurveyText(survey_); }

bool CJarDataDlg::eventFilter(QObject* watched, QEvent* event) {
    // False lets the key go on to the survey edit, where Enter starts a new line. Passed to
    // GridDialog, it would be treated like Enter in the single-line fields.
    if (IsEnterInSurvey(watched, event, survey_)) return false;
    return GridDialog::eventFilter(watched, event);
}
