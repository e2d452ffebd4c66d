/*
 * Builds the controls of the log style editor and carries out its file and legend commands.
 * Controls are made by id, and the commands reach their texts through grid.Form(). The loading
 * commands read into a StyleContent taken from ListAsStyle and hand it back with TakeStyle only
 * after the file was read, so an early return leaves the list as it was. The saving commands need
 * PrepareStyleForFile to succeed before they serialise grid.Staged(). Every command does its work
 * inside Run and reports through the message sink.
 */
#include "kolv/layout/logstyledlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kolv/layout/legendnotedlg.h"
#include "kolv/layout/model/logstylerules.h"
#include "logstore/programpaths.h"
#include "logstore/stylefile.h"
#include "logstore/systemsettings.h"
#include "platform/qtext.h"
#include "resources/layouttexts.h"
#include "resources/savemessages.h"

namespace {

constexpr int kMessageBadValue = 903;
constexpr int kMessageNoData = 912;
constexpr int kMessageClearLayout = 1110;
constexpr int kMessageSaveAsDefaults = 1204;
constexpr int kMessageNotSaved = 4005;
constexpr int kMessageNotStandardExtension = 4007;
constexpr int kMessageDataFolderUnknown = 61040;

}  // namespace

// LogStyleModelHolder is the first base, so `grid` is fully built before GridDialog receives it
// and is destroyed after GridDialog. The tables, paths, settings and sink are kept as references
// and must outlive the dialog.
CLogStyleDlg::CLogStyleDlg(StyleContent& staged, const LogTables& tables,
                           const ColumnItemDefs& master, const ProgramPaths& paths,
                           SystemSettings& settings, int paperWidthMm, double areaWidthMm,
                           MessageSink& sink, const GridOptions& options, QWidget* parent)
    : LogStyleModelHolder(staged, master, areaWidthMm, sink),
      GridDialog(grid, parent),
      tables_(tables),
      paths_(paths),
      settings_(settings),
      sink_(sink),
      enterKeyMode_(options.enterKeyMode) {
    const LogStyleTexts& t = kLogStyleTexts;
    setObjectName(QStringLiteral("CLogStyleDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* side = new QVBoxLayout;
    auto* top = new QFormLayout;
    top->addRow(MakeLabel(t.titleLabel), MakeCombo(styleid::kTitle));
    top->addRow(MakeLabel(kLogStyleHeaders[0]), MakeCombo(styleid::kItemList));
    side->addLayout(top);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeEdit(styleid::kItem), 0, 0, 1, 3);
    fields->addWidget(MakeLabel(kLogStyleHeaders[1]), 1, 0);
    fields->addWidget(MakeEdit(styleid::kWidth), 1, 1);
    fields->addWidget(MakeLabel(t.groupCount), 1, 2);
    fields->addWidget(MakeEdit(styleid::kGroupCount), 1, 3);
    // The ids of the four heading lines are consecutive, so h is added to the first id of each
    // kind. Lines h = 0..3 take layout rows 2..5; for h = 3 the third edit has id 1128 + 3 = 1131.
    for (int h = 0; h < 4; ++h) {
        const int row = 2 + h;
        fields->addWidget(MakeEdit(styleid::kHeading1 + h), row, 0);
        fields->addWidget(MakeCombo(styleid::kAlign1 + h), row, 1);
        fields->addWidget(MakeEdit(1128 + h), row, 2);
        fields->addWidget(MakeEdit(styleid::kEnd1 + h), row, 3);
        fields->addWidget(MakeButton(styleid::kInsert1 + h, t.insert[h]), row, 4);
    }
    // Row 6 is the first one free below the heading lines, the last of which sits in row 2 + 3 =
    // 5.
    fields->addWidget(MakeLabel(kLogStyleHeaders[19]), 6, 0);
    fields->addWidget(MakeCombo(styleid::kPlacement), 6, 1);
    QWidget* fixed = MakeCombo(styleid::kFixedText);
    // This combo is created with its id but put in no layout. The explicit hide keeps it out of
    // sight when the dialog is shown, since Qt shows only those children that were not hidden by
    // call.
    fixed->hide();
    side->addLayout(fields);

    auto* widths = new QHBoxLayout;
    widths->addWidget(MakeButton(styleid::kSumWidths, t.widthTotal));
    widths->addWidget(MakeEdit(styleid::kWidthTotal));
    widths->addWidget(MakeButton(styleid::kDistribute, t.distribute));
    widths->addWidget(MakeLabel(t.areaWidth));
    // The label shows the area width without decimals, while the model was given the unrounded
    // value.
    widths->addWidget(new QLabel(ToQString(FormatFixed(areaWidthMm, 0)), this));
    widths->addWidget(MakeLabel(t.paperWidth));
    widths->addWidget(new QLabel(QString::number(paperWidthMm), this));
    side->addLayout(widths);

    auto* movers = new QHBoxLayout;
    movers->addWidget(MakeButton(styleid::kUp, t.up));
    movers->addWidget(MakeButton(styleid::kDown, t.down));
    side->addLayout(movers);

    auto* files = new QHBoxLayout;
    const std::pair<const char*, void (CLogStyleDlg::*)()> fileButtons[] = {
        {t.open, &CLogStyleDlg::OpenStyleFile},
        {t.save, &CLogStyleDlg::SaveStyleFileAs},
        {t.option, &CLogStyleDlg::SaveInitialStyle},
    };
    for (const auto& [text, action] : fileButtons) {
        auto* button = new QPushButton(ToQString(text), this);
        // A push button in a QDialog is an auto-default button unless told otherwise, and Enter
        // could then trigger a file command.
        button->setAutoDefault(false);
        // The member pointer is copied into the lambda, because fileButtons is a local array that
        // is gone when the button is clicked.
        connect(button, &QPushButton::clicked, this, [this, action = action] { (this->*action)(); });
        files->addWidget(button);
    }
    // The chosen example stands in its box by its whole name: cut to the
    // room beside the file buttons, two examples read alike.
    QComboBox* examples = MakeCombo(styleid::kExamples);
    examples->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& name : ExampleStyleNames()) {
        examples->addItem(ToQString(name));
    }
    // The hint is taken after the loop, since it can only allow for names already in the list.
    examples->setMinimumWidth(examples->sizeHint().width());
    files->addWidget(examples);
    QPushButton* example = MakeButton(styleid::kOpenExample, t.openExample);
    connect(example, &QPushButton::clicked, this, [this] { LoadExampleStyle(); });
    files->addWidget(example);
    side->addLayout(files);
    side->addWidget(MakeEdit(styleid::kPath));

    auto* legend = new QHBoxLayout;
    auto* legendNotes = new QPushButton(ToQString(t.legendNotes), this);
    legendNotes->setAutoDefault(false);
    connect(legendNotes, &QPushButton::clicked, this, [this] { OnLegendNotes(); });
    legend->addWidget(legendNotes);
    QLineEdit* marker = MakeEdit(styleid::kLegendMarker);
    // Read-only stops typing only; OnLegendNotes still sets the marker from code.
    marker->setReadOnly(true);
    legend->addWidget(marker);
    side->addLayout(legend);

    // File names are UTF-8 on this system; the texts the style keeps are CP932.
    askOpenPath = [this] {
        const std::string folder = ReadLastStyleFolder(paths_.LastStyleFolderPath);
        const QString chosen = QFileDialog::getOpenFileName(this, QString(), ToQString(folder),
                                                            ToQString(kLogStyleTexts.openFilter));
        // A cancelled file dialog returns a null string, which becomes the empty path that
        // OpenStyleFile takes as cancel.
        return std::filesystem::path(chosen.toStdString());
    };
    askSavePath = [this](const std::filesystem::path& proposed) {
        // The proposal was already turned into UTF-8 by SaveStyleFileAs, so it is converted
        // directly and not with ToQString like the filter text.
        const QString chosen = QFileDialog::getSaveFileName(
            this, QString(), QString::fromStdString(proposed.string()),
            ToQString(kLogStyleTexts.saveFilter));
        return std::filesystem::path(chosen.toStdString());
    };
    LayOutListAndSide(side);
    // Start comes last, when the controls exist, the layout stands and both path callbacks are
    // set.
    Start(options);
}

void CLogStyleDlg::OpenStyleFile() {
    // The file is asked for before Run, so a cancel never enters it.
    const std::filesystem::path chosen = askOpenPath();
    if (chosen.empty()) return;
    Run([this, chosen] {
        StyleContent content = grid.ListAsStyle();
        // The leading :: is needed: inside this class the plain name finds the member function,
        // not the free function that reads the file. On any result but Opened the local content is
        // dropped and the grid stays unchanged.
        if (::OpenStyleFile(chosen, paths_.MasterPath("ClmObh"), content, sink_) !=
            StyleOpenResult::Opened)
            return;
        // Item (0, 2) records where the style came from: the path here, "* " and the name for an
        // example. It has to be set before TakeStyle hands the content over.
        content.items.At(0, 2) = PathText(chosen);
        grid.TakeStyle(content);
        // The last folder is remembered in the data folder only; with none
        // known it would land in the user's working folder.
        if (paths_.Known()) {
            WriteLastStyleFile(paths_.LastStyleFolderPath, chosen);
        } else {
            sink_.Show(kMessageDataFolderUnknown);
        }
    });
}

void CLogStyleDlg::SaveStyleFileAs() {
    Run([this] {
        const std::string proposed = ProposedStyleFileName(grid.Form().Text(styleid::kPath));
        // The style is checked before a file name is asked for, so one that cannot be saved never
        // opens the file dialog.
        if (!grid.PrepareStyleForFile(proposed)) return;
        const std::filesystem::path chosen = askSavePath(Cp932ToUtf8(proposed));
        if (chosen.empty()) return;
        const std::filesystem::path path = StyleSavePath(chosen);
        if (path.empty()) {
            sink_.Show(kMessageNotStandardExtension);
            return;
        }
        // The path goes into the staged style before that style is serialised.
        grid.Staged().items.At(0, 2) = PathText(path);
        if (!WriteFileAndTell(path, SerializeStyleFile(grid.Staged()), sink_)) {
            sink_.Show(kMessageNotSaved);
            return;
        }
        // The path edit changes only after a successful write; a failed one leaves the former text
        // standing.
        grid.Form().SetText(styleid::kPath, PathText(path));
    });
}

void CLogStyleDlg::LoadExampleStyle() {
    Run([this] {
        if (settings_.ConfirmLayoutChange == 1) {
            // The setting is cleared before the other conditions are tested, so later calls skip
            // the question whatever was answered, and also when it was not shown. The question
            // itself needs both a filled row in the list and data in the log.
            settings_.ConfirmLayoutChange = 0;
            if (grid.CountFilledRows() >= 1 && LogHasData(tables_) &&
                sink_.Show(kMessageClearLayout, std::string(), MessageButtons::YesNo) !=
                    MessageAnswer::Yes)
                return;
        }
        const std::string name = grid.Form().Text(styleid::kExamples);
        const std::filesystem::path path = ExampleStylePath(paths_.ProgramFolder, name);
        // An empty path means that the name in the combo leads to no example file.
        if (path.empty()) {
            sink_.Show(kMessageBadValue);
            return;
        }
        std::vector<std::string> lines;
        if (!ReadTextLines(path, lines)) {
            sink_.Show(kMessageNoData, kLogStyleTexts.exampleWord);
            return;
        }
        StyleContent content = grid.ListAsStyle();
        // What the parser found is only reported; the style is taken over in either case.
        ParseStyleLines(lines, content).Tell(sink_, PathText(path));
        content.items.At(0, 2) = "* " + name;
        // The legend comes from the ClmObh master, the same file that OpenStyleFile and
        // OnLegendNotes pass on. It must be loaded before TakeStyle so that the grid receives it
        // with the columns.
        LoadLegendDefaults(paths_.MasterPath("ClmObh"), content.legend);
        grid.TakeStyle(content);
    });
}

void CLogStyleDlg::SaveInitialStyle() {
    Run([this] {
        if (sink_.Show(kMessageSaveAsDefaults, kLogStyleTexts.initialWhat, MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return;
        if (!grid.PrepareStyleForFile(grid.Form().Text(styleid::kPath))) return;
        // The target is the fixed initial style path, so no file dialog appears, and the path edit
        // is left alone.
        if (!WriteFileAndTell(paths_.InitialStylePath, SerializeStyleFile(grid.Staged()), sink_))
            sink_.Show(kMessageNotSaved);
    });
}

void CLogStyleDlg::OnLegendNotes() {
    Run([this] {
        // The dialog works on the staged legend by reference: empty line counts are filled in at
        // once and stay after Cancel, while the records and the marker edit change only on OK.
        CLegendNoteDlg dialog(grid.Staged().legend, paths_.MasterPath("ClmObh"),
                              paths_.LegendHelpPath, enterKeyMode_, sink_, this);
        if (dialog.exec() == QDialog::Accepted)
            grid.Form().SetText(styleid::kLegendMarker, dialog.Result());
    });
}
