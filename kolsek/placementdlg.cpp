/*
 * Lays out the window in which logs are placed on a section and connects it to the grid model
 * behind it. Each control is created under a placeid number, by which it can be looked up again.
 * The model gets two callbacks for what needs a window: one asks for a log file, the other runs
 * the detail dialog of a boring. The section's options are loaded after that, and the dialog is
 * started last.
 */
#include "kolsek/placementdlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "kolsek/detaildlgs.h"
#include "platform/filefilters.h"
#include "platform/qtext.h"
#include "resources/sectiontexts.h"
#include "resources/testdialogtexts.h"

namespace {
constexpr int kFileEditMinWidthPx = 160;
}  // namespace

// GridDialog is constructed with `grid`, which the model holder supplies. Bases are built in the
// order the class declares them, not the order written here, so the holder has to stay ahead of
// GridDialog there.
CLogPlacementDlg::CLogPlacementDlg(SectionState& state, MessageSink& sink,
                                   const GridOptions& options, QWidget* parent)
    : PlacementModelHolder(state, sink), GridDialog(grid, parent) {
    const PlacementDialogTexts& t = kPlacementTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.distance), MakeEdit(placeid::kDistance));
    auto* fileRow = new QHBoxLayout;
    // Wide enough to show a log file's name beside the open button.
    MakeEdit(placeid::kFile)->setMinimumWidth(kFileEditMinWidthPx);
    // Control finds the edit made just above by its id, so MakeEdit has to come first.
    fileRow->addWidget(Control(placeid::kFile), 1);
    fileRow->addWidget(MakeButton(placeid::kOpenLog, t.openButton));
    fields->addRow(MakeLabel(t.file), fileRow);
    auto* survey = MakeEdit(placeid::kSurveyName);
    survey->setReadOnly(true);
    fields->addRow(MakeLabel(t.surveyName), survey);
    fields->addRow(MakeLabel(t.no), MakeEdit(placeid::kNo));
    fields->addRow(MakeLabel(t.waterMark), MakeEdit(placeid::kWaterMark));
    fields->addRow(MakeLabel(t.waterLevel), MakeCombo(placeid::kWaterLevel));
    fields->addRow(MakeLabel(t.elevationKind), MakeEdit(placeid::kElevationKind));
    fields->addRow(MakeLabel(t.elevation), MakeEdit(placeid::kElevation));
    fields->addRow(MakeLabel(t.depth), MakeEdit(placeid::kDepth));
    fields->addRow(MakeLabel(t.version), MakeEdit(placeid::kVersion));

    auto* frames = new QGroupBox(ToQString(t.frameGroup), this);
    auto* frameRow = new QHBoxLayout(frames);
    for (const int id : {placeid::kFrame1, placeid::kFrame2, placeid::kFrame3, placeid::kFrame4}) {
        frameRow->addWidget(MakeEdit(id));
    }
    auto* layout = new QGroupBox(ToQString(t.layoutGroup), this);
    auto* layoutForm = new QFormLayout(layout);
    auto* flagRow = new QHBoxLayout;
    flagRow->addWidget(MakeEdit(placeid::kFlagPos));
    flagRow->addWidget(MakeCheck(placeid::kFlagReversed, t.flagReversed));
    layoutForm->addRow(MakeLabel(t.flagPos), flagRow);
    layoutForm->addRow(MakeLabel(t.samplePos), MakeEdit(placeid::kSamplePos));
    layoutForm->addRow(MakeLabel(t.insituPos), MakeEdit(placeid::kInsituPos));
    auto* details = MakeEdit(placeid::kDetailItems);
    details->setReadOnly(true);
    layoutForm->addRow(MakeLabel(t.detailItems), details);
    layoutForm->addRow(MakeButton(placeid::kDetail, t.detailButton));
    // The values that only the detail dialogs and the store read.
    for (const int id : {placeid::kFlagReversedText, placeid::kSwedishOverMax,
                         placeid::kPlotPosition, placeid::kSwedishInvalid}) {
        // They are put in no layout and never shown, but exist as edits so that these ids have a
        // control like the visible fields.
        MakeEdit(id)->hide();
    }

    auto* section = new QFormLayout;
    auto* ruler = MakeEdit(placeid::kRulerTitle);
    // Qt counts this limit in UTF-16 units and also cuts longer text that is set from code.
    ruler->setMaxLength(kRulerTitleLimit);
    section->addRow(MakeLabel(t.rulerTitle), ruler);
    section->addRow(MakeCheck(placeid::kSplitTopsoil, t.splitTopsoil));
    section->addRow(MakeCheck(placeid::kAlternationLines, t.alternationLines));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(frames);
    side->addWidget(layout);
    side->addLayout(section);
    LayOutListAndSide(side);
    SetButtonText(gridid::kDelete, kTextDeleteButton);

    // Returns the chosen file, or an empty path when the user cancels. An empty `folder` leaves
    // the start directory to Qt.
    grid.SetLogChooser([this](const std::string& folder) {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Completes a name typed without an extension: "a" becomes "a.kvw".
        dialog.setDefaultSuffix(QStringLiteral("kvw"));
        SetFileFilters(dialog, kPlacementTexts.openLogFilter);
        if (!folder.empty()) dialog.setDirectory(ToQString(folder));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::filesystem::path();
        }
        return std::filesystem::path(dialog.selectedFiles().first().toStdString());
    });
    // The capture refers to the caller's SectionState, which must therefore outlive this dialog.
    // The settings are read at each call, so the detail dialog gets the ones in force at that
    // moment. The result is true only on OK, and only then has `values` changed.
    grid.SetDetailRunner([this, &state](DetailKind kind, BoringDetailValues& values) {
        return RunBoringDetailDialog(kind, values, state.System, state.System.EnterKeyMode, this);
    });
    grid.LoadSectionOptions(state.Line);
    // Comes last, when the controls, both callbacks and the section options are in place.
    Start(options);
}
