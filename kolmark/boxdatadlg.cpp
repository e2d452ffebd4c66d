/*
 * Builds the window around a BoxDataGrid, which holds the texts and the list while the window
 * supplies the controls. The constructor fills the grid from the opening values, makes the
 * controls under the grid's ids, and calls Start last. The survey name is the exception: its edit
 * is kept in survey_ and read straight from there.
 */
#include "kolmark/boxdatadlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kolmark/surveyedit.h"
#include "platform/qtext.h"
#include "resources/labeltexts.h"

// BoxDataModelHolder stands first among the bases because bases are built in the order of
// declaration: the grid must exist before GridDialog is given a reference to it.
CBoxDataDlg::CBoxDataDlg(LabelDocument& document, const BoxDataOpening& opening,
                         MessageSink& sink, const GridOptions& options, QWidget* parent)
    : BoxDataModelHolder(document, sink), GridDialog(grid, parent) {
    const BoxDataDialogTexts& t = kBoxDataTexts;
    setWindowTitle(ToQString(t.caption));
    grid.Prepare(opening);

    auto* form = new QFormLayout;
    QLineEdit* date = MakeEdit(boxid::kDate);
    date->setMaxLength(kBoxDateLimit);
    form->addRow(MakeLabel(t.date), date);
    survey_ = MakeSurveyEdit(this, opening.surveyName);
    form->addRow(MakeLabel(t.surveyName), survey_);
    auto* entryRow = new QHBoxLayout;
    QLineEdit* entry = MakeEdit(boxid::kEntry);
    entry->setMaxLength(kBoxEntryLimit);
    entryRow->addWidget(entry, 1);
    // The grid's add button, captioned as this list's.
    entryRow->addWidget(MakeButton(gridid::kAdd, t.addButton));
    form->addRow(MakeLabel(opening.entryCaption.c_str(), boxid::kEntryCaption), entryRow);
    QLineEdit* company = MakeEdit(boxid::kCompanyName);
    company->setMaxLength(kCompanyNameLimit);
    form->addRow(MakeLabel(t.companyName), company);
    QLineEdit* count = MakeEdit(boxid::kLabelCount);
    // Read-only because the figure is the grid's own, written by its RefreshCount.
    count->setReadOnly(true);
    form->addRow(MakeLabel(t.labelCount), count);

    auto* moves = new QHBoxLayout;
    moves->addWidget(MakeButton(boxid::kUp, kJarDataTexts.up));
    moves->addWidget(MakeButton(boxid::kDown, kJarDataTexts.down));
    moves->addStretch();

    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addLayout(moves);
    LayOutListAndSide(side, false);
    SetButtonText(gridid::kDelete, kSheetSizeTexts.remove);
    Start(options);
}

std::string CBoxDataDlg::SurveyName() const { return SurveyText(survey_); }

bool CBoxDataDlg::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the key go on to the survey edit, past the handling in GridDialog, so
    // Enter makes a new line there.
    if (IsEnterInSurvey(watched, event, survey_)) return false;
    return GridDialog::eventFilter(watched, event);
}
