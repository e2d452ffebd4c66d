/*
 * Builds the window for notes that belong to a depth range. The constructor makes the controls by
 * id, places them in a side column and starts the dialog, with the grid model behind it holding
 * the rows.
 */
#include "kolv/entry/observationnotedlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/descriptivetexts.h"

CObservationNoteDlg::CObservationNoteDlg(LogTables& tables, MessageSink& sink,
                                         const GridOptions& options,
                                         std::filesystem::path kijMasterPath, QWidget* parent)
    : ObservationNoteModelHolder(tables, sink, std::move(kijMasterPath)),
      GridDialog(grid, parent) {
    const ObservationNoteTexts& t = kObservationNoteTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.topLabel), MakeEdit(observationid::kTop));
    fields->addRow(MakeLabel(t.bottomLabel), MakeEdit(observationid::kBottom));
    fields->addRow(MakeLabel(t.noteLabel), MakeTextEdit(observationid::kNote));
    fields->addRow(MakeLabel(t.phraseLabel), MakeCombo(observationid::kPhrases));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeCheck(observationid::kUnderline, t.underline));
    // Read-only blocks typing but not setText, so the program can still fill this field, and the
    // user can select and copy its text.
    QLineEdit* carried = MakeEdit(observationid::kCarried);
    carried->setReadOnly(true);
    side->addWidget(carried);
    side->addWidget(MakeButton(observationid::kFullWidthCheck, t.fullWidthCheck));
    side->addWidget(MakeLabel(t.depthHint));
    LayOutListAndSide(side);

    // Start stays last, after every control above has been made and laid out.
    Start(options);
}
