// The editor's file commands on the offscreen platform: the question before a
// command replaces a changed log, open with its dialog and FileV.ndx, save and
// save as, a failed save, exchange files on every way in, and the
// paper-defaults dialog and command.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolv/kolvapp.h"
#include "kolv/kwdoc.h"
#include "kolv/kwview.h"
#include "kolv/mainframe.h"
#include "kolv/paperdefaultdlg.h"
#include "logstore/filekind.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "logstore/startupfiles.h"
#include "logstore/stylefile.h"
#include "platform/filefilters.h"
#include "platform/messagebox.h"
#include "platform/qtext.h"
#include "resources/filecmdtexts.h"
#include "resources/menus.h"
#include "resources/plaintexts.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "tests/platform/headlessrun.h"
#include "tests/platform/qtapp.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/logstyle.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/ordinaryuser.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShippedData = KOLV_SHIPPED_DATA_DIR;
const fs::path kFixtures = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures";
const fs::path kFullLog = kFixtures / "full-log/log.kvw";
const fs::path kEmptyLog = kFixtures / "empty-log/log.kvw";
const fs::path kUnknownVersionXml = kFixtures / "exchange-versions/vunknown.xml";

const fs::path kRealExchange = kFixtures / "exchange-real/KKRDB_BEDKK038670540400060001.xml";

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

StyleContent ShippedStyle(const char* name) {
    StyleContent style;
    RecordingSink sink;
    EXPECT_EQ(OpenStyleFile(kShippedData / name, {}, style, sink), StyleOpenResult::Opened);
    return style;
}

// A log of no data that carries the shipped rock style (style 1).
fs::path RockStyledLog(const TempDir& dir) {
    LogTables tables;
    ShippedStyle("Style01.kvs").CommitTo(tables);
    return dir.Write("rock-style.kvw", SerializeLogFile(tables));
}

// The first heading line (UTF-8) of the style's display item `code`.
std::string HeadingOf(const StyleContent& style, const std::string& code) {
    for (int row = 1; row <= kStyleItemRows; ++row) {
        if (style.items.At(row, 1).rfind(code + " ", 0) == 0)
            return Cp932ToUtf8(style.items.At(row, 3));
    }
    ADD_FAILURE() << "no item " << code;
    return std::string();
}

class FileCommands : public testing::Test {
public:
    void SetUp() override {
        TestApp();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QuarnLX"),
                  QStringLiteral("Kolv"))
            .clear();
    }

    void TearDown() override {
        // The data folder lives as long as the test program: leave it as found.
        if (app_) {
            std::error_code ec;
            fs::remove(Paths().OpenFolderPath, ec);
            if (!sysNdx_.empty()) {
                fs::remove_all(Paths().SystemSettingsPath, ec);
                WriteFileAtomically(Paths().SystemSettingsPath, sysNdx_);
            }
        }
    }

    // A started editor whose questions get `answer`.
    CKolvApp& Start(MessageAnswer answer = MessageAnswer::Cancel) {
        sink_ = std::make_unique<RecordingSink>(answer);
        app_ = std::make_unique<CKolvApp>(sink_.get(), kShippedData);
        EXPECT_TRUE(app_->InitInstance(QStringList()));
        std::error_code ec;
        fs::remove(Paths().OpenFolderPath, ec);
        sysNdx_ = ReadAll(Paths().SystemSettingsPath);
        return *app_;
    }

    CMainFrame& Frame() { return *app_->MainFrame(); }
    CKwDoc& Doc() { return *app_->Document(); }
    AppState& State() { return app_->State(); }
    const ProgramPaths& Paths() { return app_->State().setup.Paths(); }

    // Every file dialog answers `chosen`; the dialogs seen are kept.
    void ChooseFile(const QString& chosen) {
        Doc().SetFileChooser([this, chosen](QFileDialog& dialog) {
            filters_.push_back(dialog.nameFilters());
            folders_.push_back(dialog.directory().absolutePath());
            proposed_.push_back(dialog.selectedFiles().value(0));
            return chosen;
        });
    }

    std::unique_ptr<RecordingSink> sink_;
    std::unique_ptr<CKolvApp> app_;
    std::string sysNdx_;
    std::vector<QStringList> filters_;
    std::vector<QString> folders_;
    std::vector<QString> proposed_;
};

// ------------------------------------------------- replacing a changed log

enum class Way { New, OpenCommand, Recent, Drop };

struct ReplaceCase {
    const char* name;
    Way way;
    MessageAnswer answer;
};

class ReplaceChangedLog : public FileCommands, public testing::WithParamInterface<ReplaceCase> {
protected:
    // Replaces the open log with the empty log (or a new one) the given way.
    void Replace(Way way) {
        switch (way) {
            case Way::New:
                Doc().OnFileNew();
                return;
            case Way::OpenCommand:
                ChooseFile(Q(kEmptyLog));
                Doc().OnFileOpen();
                return;
            case Way::Recent:
                for (QAction* action : Frame().FileMenu()->actions()) {
                    if (action->text().endsWith(Q(kEmptyLog))) return action->trigger();
                }
                ADD_FAILURE() << "no recent entry";
                return;
            case Way::Drop: {
                QMimeData mime;
                mime.setUrls({QUrl::fromLocalFile(Q(kEmptyLog))});
                Frame().OnDropFiles(&mime);
                return;
            }
        }
    }
};

TEST_P(ReplaceChangedLog, OnlyYesReplacesIt) {
    const ReplaceCase& c = GetParam();
    Start(c.answer);
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kEmptyLog)));  // enters the recent list
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    const int layers = State().tables.CountLayers();
    ASSERT_GT(layers, 0);
    State().DataChangedFlag = 1;

    Replace(c.way);

    const int question = c.way == Way::New ? 61800 : 61100;
    ASSERT_FALSE(sink_->messages.empty());
    EXPECT_EQ(sink_->messages[0].id, question);
    EXPECT_EQ(sink_->messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(DefaultAnswerFor(sink_->messages[0]), MessageAnswer::Cancel);
    if (c.answer == MessageAnswer::Yes) {
        EXPECT_EQ(sink_->Ids(), std::vector<int>{question});
        EXPECT_EQ(State().tables.CountLayers(), 0);
        EXPECT_EQ(State().DataChangedFlag, 0);
        EXPECT_EQ(Doc().PathName(), c.way == Way::New ? fs::path() : kEmptyLog);
    } else {
        // No tells how to save; neither answer loses the changed log.
        if (c.answer == MessageAnswer::No) {
            ASSERT_EQ(sink_->messages.size(), 2u);
            EXPECT_EQ(sink_->messages[1].text, kTextSaveWithSaveCommands);
        } else {
            EXPECT_EQ(sink_->messages.size(), 1u);
        }
        EXPECT_EQ(State().tables.CountLayers(), layers);
        EXPECT_EQ(State().DataChangedFlag, 1);
        EXPECT_EQ(Doc().PathName(), kFullLog);
        // The open command asks before its dialog: it never showed.
        EXPECT_TRUE(filters_.empty());
        EXPECT_TRUE(app_->RecentFiles().Files().contains(Q(kEmptyLog)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceChangedLog,
    testing::Values(ReplaceCase{"NewYes", Way::New, MessageAnswer::Yes},
                    ReplaceCase{"NewNo", Way::New, MessageAnswer::No},
                    ReplaceCase{"NewCancel", Way::New, MessageAnswer::Cancel},
                    ReplaceCase{"OpenYes", Way::OpenCommand, MessageAnswer::Yes},
                    ReplaceCase{"OpenNo", Way::OpenCommand, MessageAnswer::No},
                    ReplaceCase{"OpenCancel", Way::OpenCommand, MessageAnswer::Cancel},
                    ReplaceCase{"RecentYes", Way::Recent, MessageAnswer::Yes},
                    ReplaceCase{"RecentNo", Way::Recent, MessageAnswer::No},
                    ReplaceCase{"RecentCancel", Way::Recent, MessageAnswer::Cancel},
                    ReplaceCase{"DropYes", Way::Drop, MessageAnswer::Yes},
                    ReplaceCase{"DropNo", Way::Drop, MessageAnswer::No},
                    ReplaceCase{"DropCancel", Way::Drop, MessageAnswer::Cancel}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST_F(FileCommands, NewEmptiesTheLogAndItsTitle) {
    Start();
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("log.kvw - ") + ToQString(MainWindowTitle()));
    ASSERT_TRUE(Doc().OnFileNew());
    EXPECT_TRUE(sink_->messages.empty());  // nothing was changed: no question
    EXPECT_EQ(State().tables.CountLayers(), 0);
    EXPECT_EQ(State().tables.CountNValues(), 0);
    EXPECT_TRUE(State().tables.TitleItems[5].empty());
    EXPECT_TRUE(Doc().PathName().empty());
    EXPECT_EQ(Frame().windowTitle(), ToQString(MainWindowTitle()));

    // The empty log takes the title-form defaults and the initial style of
    // the data folder, not what the old log had.
    LogTables defaults;
    RecordingSink sink;
    ASSERT_TRUE(ReadFormDefaults(Paths().FormDefaultsPath, defaults, sink));
    ASSERT_TRUE(InitialStyleReader().Read(Paths().InitialStylePath, defaults, sink));
    for (const int item : {88, 89, 90, 91, 93, 94, 95, 96, 81, 82, 83, 84, 85, 87, 86}) {
        EXPECT_EQ(State().tables.TitleItems[item], defaults.TitleItems[item]) << item;
    }
    ASSERT_GT(defaults.CountDisplayItems(), 0);
    for (int row = 0; row <= 50; ++row) {
        for (int field = 1; field <= 21; ++field) {
            EXPECT_EQ(State().tables.DisplayItemTable.At(row, field),
                      defaults.DisplayItemTable.At(row, field))
                << row << " " << field;
        }
    }
}

// A log of every kind but the log file carries no style of its own: it is
// opened into the style in use. The first file of a fresh start takes the
// initial style, as a new log does; a log file brings its own.
TEST_F(FileCommands, EveryKindButTheLogFileOpensIntoTheStyleInUse) {
    Start();
    LogTables initial;
    RecordingSink sink;
    ASSERT_TRUE(InitialStyleReader().Read(Paths().InitialStylePath, initial, sink));
    ASSERT_GT(initial.CountDisplayItems(), 0);
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kRealExchange)));
    EXPECT_EQ(StyleLines(State().tables), StyleLines(initial));

    TempDir dir;
    const fs::path rockLog = RockStyledLog(dir);
    LogTables rock;
    ASSERT_TRUE(
        LoadLogDocument(rockLog, rock, MakeLogLoadServices(State().dictionary), sink).loaded);
    ASSERT_NE(StyleLines(rock), StyleLines(initial));
    for (const fs::path& file :
         {kFixtures / "exchange-versions/v400.xml", kFixtures / "older-rock-log/log.gdw",
          kFixtures / "older-landslide-log-level-gap/log.bdw", kFixtures / "block-log/log.txt",
          kFixtures / "coded-log/log.txt"}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(Frame().OpenDocumentFile(Q(rockLog)));
        ASSERT_TRUE(Frame().OpenDocumentFile(Q(file)));
        EXPECT_EQ(Doc().PathName(), file);
        EXPECT_EQ(StyleLines(State().tables), StyleLines(rock));
    }
    // A log file brings its own style, also into a styled log.
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    EXPECT_NE(StyleLines(State().tables), StyleLines(rock));
}

// An engineer chooses a rock style and opens an exchange file into it: the
// window prints the boring in that style.
TEST_F(FileCommands, AnExchangeFileOpenedIntoAStyledLogPrintsInThatStyle) {
    Start();
    TempDir dir;
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(RockStyledLog(dir))));
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kRealExchange)));
    const fs::path pdf = dir.Path() / "page.pdf";
    // The program's own printer, on the paper of its settings.
    QPrinter& printer = app_->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(pdf));
    ASSERT_TRUE(Frame().View()->PrintPages(printer, 1, 1));
    const std::string text = PdfText(pdf);
    // The rock style's title and its Lugeon test, none of the initial
    // style's title, in-situ tests and samples.
    const StyleContent rock = ShippedStyle("Style01.kvs");
    const StyleContent initial = ShippedStyle("SyInit.kvs");
    for (const std::string& own :
         {Cp932ToUtf8(rock.items.At(0, 1)), HeadingOf(rock, "3400"), HeadingOf(rock, "3401")}) {
        EXPECT_NE(text.find(own), std::string::npos) << own;
    }
    for (const std::string& other : {Cp932ToUtf8(initial.items.At(0, 1)),
                                     HeadingOf(initial, "3200"), HeadingOf(initial, "3300")}) {
        EXPECT_EQ(text.find(other), std::string::npos) << other;
    }
    // The boring is the exchange file's.
    EXPECT_NE(text.find(Cp932ToUtf8(State().tables.TitleItems[5])), std::string::npos);
}

// ------------------------------------------------------------------- open

TEST_F(FileCommands, OpenStartsInTheLastFolderAndRecordsIt) {
    Start();
    TempDir dir;
    const fs::path copy = dir.Write("site.old/bh-1.kvw", ReadAll(kFullLog));
    // FileV.ndx names a folder; the dialog starts there.
    std::string fileV;
    AppendLine(fileV, dir.Path().string());
    AppendLine(fileV, "other.kvw");
    ASSERT_TRUE(WriteFileAtomically(Paths().OpenFolderPath, fileV));

    ChooseFile(Q(copy));
    ASSERT_TRUE(Doc().OnFileOpen());
    ASSERT_EQ(folders_.size(), 1u);
    EXPECT_EQ(folders_[0], Q(dir.Path()));
    EXPECT_EQ(filters_[0], NameFiltersOf(kOpenLogFilter));
    ASSERT_EQ(filters_[0].size(), 3);
    EXPECT_TRUE(filters_[0][0].endsWith(QStringLiteral("(*.kvw *.xml)")));
    EXPECT_TRUE(filters_[0][2].endsWith(QStringLiteral(" (*)")));  // every file

    EXPECT_GT(State().tables.CountLayers(), 0);
    EXPECT_EQ(Doc().PathName(), copy);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("bh-1.kvw - ") + ToQString(MainWindowTitle()));
    EXPECT_EQ(app_->RecentFiles().Files(), QStringList{Q(copy)});
    EXPECT_EQ(ReadAll(Paths().OpenFolderPath),
              (dir.Path() / "site.old").string() + "\r\nbh-1.kvw\r\n");

    // The next open starts in the folder just used.
    ChooseFile(QString());
    EXPECT_FALSE(Doc().OnFileOpen());
    EXPECT_EQ(folders_.back(), Q(dir.Path() / "site.old"));
    EXPECT_EQ(Doc().PathName(), copy);
    EXPECT_TRUE(sink_->messages.empty());
}

TEST_F(FileCommands, OpenThatFailsKeepsLogPathAndLastFolder) {
    Start();
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    const int layers = State().tables.CountLayers();
    TempDir dir;
    for (const fs::path& path : {dir.Path() / "missing.kvw", dir.Write("x.txt", "plain\r\n")}) {
        ChooseFile(Q(path));
        EXPECT_FALSE(Doc().OnFileOpen());
    }
    EXPECT_EQ(sink_->Ids(), (std::vector<int>{32790, 32793}));
    EXPECT_EQ(State().tables.CountLayers(), layers);
    EXPECT_EQ(Doc().PathName(), kFullLog);
    EXPECT_FALSE(fs::exists(Paths().OpenFolderPath));
}

TEST_F(FileCommands, OpenThroughTheFileDialogItself) {
    Start();
    TempDir dir;
    const fs::path copy = dir.Write("picked.kvw", ReadAll(kFullLog));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(Q(copy));
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(Doc().OnFileOpen());
    EXPECT_EQ(Doc().PathName(), copy);
    EXPECT_EQ(ReadAll(Paths().OpenFolderPath), dir.Path().string() + "\r\npicked.kvw\r\n");
}

// An exchange file of unknown version warns 4010 and opens, whichever way it comes.
TEST_F(FileCommands, UnknownExchangeVersionWarnsOnEveryWayIn) {
    const std::vector<std::function<bool(FileCommands&)>> ways = {
        [](FileCommands& t) {
            t.ChooseFile(Q(kUnknownVersionXml));
            return t.Doc().OnFileOpen();
        },
        [](FileCommands& t) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(Q(kUnknownVersionXml))});
            return t.Frame().OnDropFiles(&mime);
        },
        [](FileCommands& t) { return t.Frame().OpenDocumentFile(Q(kUnknownVersionXml)); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        Start();
        EXPECT_TRUE(ways[i](*this)) << i;
        EXPECT_EQ(sink_->Ids(), std::vector<int>{4010}) << i;
        EXPECT_EQ(Doc().PathName(), kUnknownVersionXml) << i;
    }
    RecordingSink sink;
    CKolvApp app(&sink, kShippedData);
    EXPECT_TRUE(app.InitInstance(QStringList{Q(kUnknownVersionXml)}));
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

// A name that is no file (a FIFO nobody writes to would hold the window in
// its open for ever, a device could feed it for ever) is refused at once
// on every way in, the message box naming it, and the open log stays.
TEST_F(FileCommands, ANameThatIsNoFileIsRefusedByNameOnEveryWayIn) {
    TempDir dir;
    const fs::path fifo = MakeFifo(dir.Path() / "x.kvw");
    const std::vector<std::function<bool(FileCommands&, const fs::path&)>> ways = {
        [](FileCommands& t, const fs::path& path) {
            t.ChooseFile(Q(path));
            return t.Doc().OnFileOpen();
        },
        [](FileCommands& t, const fs::path& path) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(Q(path))});
            return t.Frame().OnDropFiles(&mime);
        },
        [](FileCommands& t, const fs::path& path) { return t.Frame().OpenDocumentFile(Q(path)); },
    };
    Start();
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    const int layers = State().tables.CountLayers();
    for (const fs::path& path : {fifo, fs::path("/dev/zero")}) {
        for (size_t i = 0; i < ways.size(); ++i) {
            sink_->messages.clear();
            EXPECT_FALSE(ways[i](*this, path)) << path << " " << i;
            ASSERT_EQ(sink_->Ids(), std::vector<int>{kMessageNotARegularFile}) << path << " " << i;
            EXPECT_EQ(sink_->messages[0].argument, path.string());
            EXPECT_EQ(State().tables.CountLayers(), layers);
            EXPECT_EQ(Doc().PathName(), kFullLog);
        }
    }
}

// ------------------------------------------------------------------- save

struct SaveCase {
    const char* name;
    const char* documentName;  // under the test folder; empty: a new log
    bool writesInPlace;
    std::vector<int> ids;
};

class SaveCommand : public FileCommands, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCommand, WritesInPlaceOrAsksForAName) {
    const SaveCase& c = GetParam();
    Start();
    TempDir dir;
    fs::path document;
    if (*c.documentName != '\0') {
        document = dir.Write(c.documentName, ReadAll(kFullLog));
        ASSERT_TRUE(Frame().OpenDocumentFile(Q(document)));
        fs::remove(document);
    }
    State().DataChangedFlag = 1;
    const fs::path asked = dir.Path() / "asked.kvw";
    ChooseFile(Q(asked));

    EXPECT_TRUE(Doc().OnFileSave());
    EXPECT_EQ(sink_->Ids(), c.ids);
    const fs::path written = c.writesInPlace ? document : asked;
    EXPECT_EQ(proposed_.empty(), c.writesInPlace);
    EXPECT_TRUE(fs::exists(written));
    EXPECT_EQ(Doc().PathName(), written);
    EXPECT_EQ(State().DataChangedFlag, 0);
    EXPECT_EQ(State().tables.DisplayItemTable.At(0, 2), written.string());
    EXPECT_EQ(app_->RecentFiles().Files().value(0), Q(written));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCommand,
                         testing::Values(SaveCase{"LogFile", "log.kvw", true, {}},
                                         SaveCase{"UpperCaseExtension", "LOG.KVW", true, {}},
                                         // Only the file name's own suffix counts.
                                         SaveCase{"FolderWithADot", "data.old/log.kvw", true, {}},
                                         SaveCase{"TwoDotsInTheName", "a.b.kvw", true, {}},
                                         SaveCase{"NewLog", "", false, {}},
                                         SaveCase{"OlderKind", "log.jdw", false, {4007}},
                                         SaveCase{"OneLetterExtension", "log.k", false, {}}),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileCommands, ExchangeFileProposesTheLogName) {
    Start();
    TempDir dir;
    const fs::path xml = dir.Write("a.XML", ReadAll(kFixtures / "exchange-versions/v400.xml"));
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(xml)));
    EXPECT_FALSE(State().tables.TitleItems[102].empty());
    ChooseFile(QString());  // cancelled
    EXPECT_FALSE(Doc().OnFileSave());
    EXPECT_EQ(sink_->Ids(), std::vector<int>{4007});
    ASSERT_EQ(proposed_.size(), 1u);
    EXPECT_EQ(proposed_[0], Q(dir.Path() / "a.kvw"));
    EXPECT_EQ(folders_[0], Q(dir.Path()));
    EXPECT_EQ(filters_[0], NameFiltersOf(kSaveLogFilter));
    // Cancelling still drops the exchange version tag; nothing was written.
    EXPECT_TRUE(State().tables.TitleItems[102].empty());
    EXPECT_FALSE(fs::exists(dir.Path() / "a.kvw"));
    EXPECT_EQ(Doc().PathName(), xml);
}

struct SaveAsCase {
    const char* name;
    const char* typed;
    const char* written;  // empty: nothing written
    std::vector<int> ids;
};

class SaveAsCommand : public FileCommands, public testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsCommand, NameRules) {
    const SaveAsCase& c = GetParam();
    Start();
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    State().DataChangedFlag = 1;
    State().tables.TitleItems[102] = "tag";
    TempDir dir;
    ChooseFile(Q(dir.Path() / c.typed));
    const bool writes = *c.written != '\0';
    EXPECT_EQ(Doc().OnFileSaveAs(), writes);
    EXPECT_EQ(sink_->Ids(), c.ids);
    EXPECT_TRUE(State().tables.TitleItems[102].empty());
    if (writes) {
        const fs::path written = dir.Path() / c.written;
        EXPECT_EQ(ReadAll(written).substr(0, 11), "$$_KVQRN100");
        EXPECT_EQ(Doc().PathName(), written);
        EXPECT_EQ(State().DataChangedFlag, 0);
        EXPECT_EQ(Frame().windowTitle(),
                  Q(written.filename()) + QStringLiteral(" - ") + ToQString(MainWindowTitle()));
    } else {
        EXPECT_TRUE(fs::is_empty(dir.Path()));
        EXPECT_EQ(Doc().PathName(), kFullLog);
        EXPECT_EQ(State().DataChangedFlag, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAsCommand,
    testing::Values(SaveAsCase{"LogExtension", "b.kvw", "b.kvw", {}},
                    SaveAsCase{"NoExtensionGetsOne", "log", "log.kvw", {}},
                    SaveAsCase{"FinalDotDropped", "log.", "log.kvw", {}},
                    SaveAsCase{"OtherExtensionRefused", "log.txt", "", {4007}}),
    [](const testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.name); });

TEST_F(FileCommands, SaveAsDialogAddsTheExtensionBeforeItAsksAboutOverwriting) {
    Start();
    const std::unique_ptr<QFileDialog> dialog = Doc().CreateSaveAsDialog();
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("kvw"));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

// Another window (or program) saved the file after this one opened it: the
// save asks before it overwrites that work; the editor's own saves do not.
struct ChangedOnDiskCase {
    const char* name;
    MessageAnswer answer;
    bool overwritten;
};

class ChangedOnDisk : public FileCommands, public testing::WithParamInterface<ChangedOnDiskCase> {};

TEST_P(ChangedOnDisk, SaveAsksBeforeOverwriting) {
    const ChangedOnDiskCase& c = GetParam();
    Start(c.answer);
    TempDir dir;
    const fs::path path = dir.Write("log.kvw", ReadAll(kFullLog));
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(path)));
    // Our own saves never ask.
    ASSERT_TRUE(Doc().OnFileSave());
    ASSERT_TRUE(Doc().OnFileSave());
    ASSERT_TRUE(sink_->Ids().empty());

    const std::string theirs = ReadAll(kEmptyLog);
    ASSERT_TRUE(WriteFileAtomically(path, theirs));
    State().tables.TitleItems[5] = "ours";
    State().DataChangedFlag = 1;
    EXPECT_EQ(Doc().OnFileSave(), c.overwritten);
    ASSERT_EQ(sink_->Ids(), std::vector<int>{61922});
    EXPECT_EQ(sink_->messages[0].argument, path.string());
    EXPECT_EQ(sink_->messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadAll(path) == theirs, !c.overwritten);
    EXPECT_EQ(State().DataChangedFlag, c.overwritten ? 0 : 1);
    // Once overwritten, the file is ours again; kept, it still asks.
    sink_->messages.clear();
    Doc().OnFileSave();
    EXPECT_EQ(sink_->Ids().size(), c.overwritten ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDisk,
                         testing::Values(ChangedOnDiskCase{"yes", MessageAnswer::Yes, true},
                                         ChangedOnDiskCase{"no", MessageAnswer::No, false}),
                         [](const testing::TestParamInfo<ChangedOnDiskCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileCommands, FailedSaveKeepsTheOldFileAndTheChangedFlag) {
    Start();
    TempDir dir;
    const std::string old = ReadAll(kEmptyLog);
    const fs::path path = dir.Write("a.kvw", old);
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(path)));
    State().tables.TitleItems[5] = "changed";
    State().DataChangedFlag = 1;
    // The process may write no file longer than a few bytes: the write
    // fails, also for root.
    EXPECT_FALSE(WithFileSizeLimit(16, [&] { return Doc().OnFileSave(); }));
    EXPECT_EQ(sink_->Ids(), std::vector<int>{61921});
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(State().DataChangedFlag, 1);
    EXPECT_EQ(Doc().PathName(), path);
    EXPECT_TRUE(proposed_.empty());  // no dialog instead
}

// ------------------------------------------ a log longer than its tables

// The full log with 201 more layer rows than the layer table takes.
std::string LongLog() {
    std::string bytes = ReadAll(kFullLog);
    std::string layers;
    for (int i = 0; i < 201; ++i) layers += "300.00,sand,,,,,,,,,\r\n";
    bytes.insert(bytes.find("$$C_\r\n"), layers);
    return bytes;
}

// A plain save over a log file that held more rows than the tables take would
// write it back shorter: it asks first, naming the file and the tables. Yes
// writes it (the file then holds the log, so the next save asks nothing), No
// saves under another name and keeps the file, Cancel writes nothing and the
// next save asks again.
struct LongLogCase {
    const char* name;
    MessageAnswer answer;
    const char* savedAs;  // the name written instead; empty: none
    bool asksAgain;
};

class SaveOfALongLog : public FileCommands, public testing::WithParamInterface<LongLogCase> {};

TEST_P(SaveOfALongLog, AsksBeforeTheFileLosesRows) {
    const LongLogCase& c = GetParam();
    Start(c.answer);
    TempDir dir;
    const std::string longLog = LongLog();
    const fs::path path = dir.Write("long.kvw", longLog);
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(path)));
    ASSERT_EQ(sink_->Ids(), std::vector<int>{kMessageRowsLeftOut});
    const std::string tables = sink_->messages[0].argument;
    sink_->messages.clear();
    ChooseFile(Q(dir.Path() / "copy.kvw"));

    EXPECT_EQ(Doc().OnFileSave(), c.answer != MessageAnswer::Cancel);
    ASSERT_EQ(sink_->Ids(), std::vector<int>{kMessageSaveLosesRows});
    EXPECT_EQ(sink_->messages[0].argument, "( " + path.string() + " )\n" + tables);
    EXPECT_EQ(sink_->messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(DefaultAnswerFor(sink_->messages[0]), MessageAnswer::Cancel);
    EXPECT_EQ(ReadAll(path) == longLog, c.answer != MessageAnswer::Yes);
    const bool savedAs = *c.savedAs != '\0';
    EXPECT_EQ(fs::exists(dir.Path() / "copy.kvw"), savedAs);
    EXPECT_EQ(Doc().PathName(), savedAs ? dir.Path() / c.savedAs : path);

    sink_->messages.clear();
    Doc().OnFileSave();
    EXPECT_EQ(sink_->Ids(), c.asksAgain ? std::vector<int>{kMessageSaveLosesRows} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveOfALongLog,
                         testing::Values(LongLogCase{"yes", MessageAnswer::Yes, "", false},
                                         LongLogCase{"no", MessageAnswer::No, "copy.kvw", false},
                                         LongLogCase{"cancel", MessageAnswer::Cancel, "", true}),
                         [](const testing::TestParamInfo<LongLogCase>& info) {
                             return std::string(info.param.name);
                         });

// Save as onto the file read asks as the save command does; No shows the
// dialog again for another name. A copy saved elsewhere leaves the file read
// as long as it was, so saving onto it later still asks.
TEST_F(FileCommands, SaveAsOntoALongLogAsksAndNoChoosesAgain) {
    Start(MessageAnswer::No);
    TempDir dir;
    const std::string longLog = LongLog();
    const fs::path path = dir.Write("long.kvw", longLog);
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(path)));
    sink_->messages.clear();
    // The names typed in the dialog, one a time; then it is cancelled.
    std::vector<QString> names{Q(path), Q(dir.Path() / "copy.kvw"), Q(path)};
    Doc().SetFileChooser([&names](QFileDialog&) {
        if (names.empty()) return QString();
        const QString next = names.front();
        names.erase(names.begin());
        return next;
    });
    EXPECT_TRUE(Doc().OnFileSaveAs());
    EXPECT_EQ(sink_->Ids(), std::vector<int>{kMessageSaveLosesRows});
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(ReadAll(path), longLog);
    EXPECT_EQ(Doc().PathName(), dir.Path() / "copy.kvw");

    EXPECT_FALSE(Doc().OnFileSaveAs());
    EXPECT_EQ(sink_->Ids(), (std::vector<int>{kMessageSaveLosesRows, kMessageSaveLosesRows}));
    EXPECT_EQ(ReadAll(path), longLog);
}

// A save that the folder refuses names the folder and why, as a print to a
// file there does, not only the file.
TEST_F(FileCommands, SaveIntoAFolderWithoutPermissionNamesTheFolder) {
    Start();
    ASSERT_TRUE(Frame().OpenDocumentFile(Q(kFullLog)));
    TempDir dir;
    const fs::path locked = dir.Path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    ChooseFile(Q(locked / "a.kvw"));
    const bool saved = AsOrdinaryUser([this] { return Doc().OnFileSaveAs(); });
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(saved);
    ASSERT_EQ(sink_->Ids(), std::vector<int>{kMessageSaveFailedBecause});
    EXPECT_EQ(sink_->messages[0].argument,
              SaveFailureText(FileError{(locked / "a.kvw").string(), "", EACCES, locked.string()}));
    EXPECT_EQ(Doc().PathName(), kFullLog);
}

// --------------------------------------------------------- paper defaults

struct EnableCase {
    const char* name;
    int apply;
    int size;
    int orientation;
};

class PaperDialog : public FileCommands, public testing::WithParamInterface<EnableCase> {};

TEST_P(PaperDialog, RadiosFollowTheCheckAndOnlyOkStores) {
    const EnableCase& c = GetParam();
    TestApp();
    for (const bool ok : {false, true}) {
        CPaperDefaultDlg dialog;
        dialog.applyAtStart = c.apply;
        dialog.paperSize = c.size;
        dialog.orientation = c.orientation;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.ApplyCheck()->isChecked(), c.apply == 1);
        for (int v : {0, 1}) {
            EXPECT_EQ(dialog.SizeRadio(v)->isEnabled(), c.apply == 1);
            EXPECT_EQ(dialog.OrientationRadio(v)->isEnabled(), c.apply == 1);
            EXPECT_EQ(dialog.SizeRadio(v)->isChecked(), c.size == v);
            EXPECT_EQ(dialog.OrientationRadio(v)->isChecked(), c.orientation == v);
        }
        // A click on the check turns the radios on or off with it.
        dialog.ApplyCheck()->click();
        for (int v : {0, 1}) {
            EXPECT_EQ(dialog.SizeRadio(v)->isEnabled(), c.apply != 1);
            EXPECT_EQ(dialog.OrientationRadio(v)->isEnabled(), c.apply != 1);
        }
        dialog.SizeRadio(1)->setChecked(true);
        if (ok) {
            dialog.accept();
            EXPECT_EQ(dialog.applyAtStart, c.apply == 1 ? 0 : 1);
            EXPECT_EQ(dialog.paperSize, 1);
            EXPECT_EQ(dialog.orientation, c.orientation);  // -1 when none is checked
        } else {
            dialog.reject();
            EXPECT_EQ(dialog.applyAtStart, c.apply);
            EXPECT_EQ(dialog.paperSize, c.size);
            EXPECT_EQ(dialog.orientation, c.orientation);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperDialog,
                         testing::Values(EnableCase{"AppliedA3Portrait", 1, 0, 0},
                                         EnableCase{"NotAppliedA4Landscape", 0, 1, 1},
                                         EnableCase{"NeverChosen", 0, -1, -1}),
                         [](const testing::TestParamInfo<EnableCase>& info) {
                             return std::string(info.param.name);
                         });

std::vector<std::string> SettingsLines(const fs::path& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(path, lines));
    return lines;
}

TEST_F(FileCommands, PaperDefaultsOkWritesSysNdxAndThePrinter) {
    Start();
    SystemSettings& settings = State().setup.Settings;
    settings.ApplyPaperAtStart = 0;
    settings.PaperSizeSetting = 0;
    settings.PaperOrientationSetting = 0;
    Doc().SetPaperDialogRunner([](CPaperDefaultDlg& dialog) {
        dialog.OnInitDialog();
        EXPECT_FALSE(dialog.SizeRadio(1)->isEnabled());
        dialog.ApplyCheck()->click();
        dialog.SizeRadio(1)->click();
        dialog.OrientationRadio(1)->click();
        dialog.accept();
        return true;
    });
    Doc().OnPaperDefaults();
    EXPECT_TRUE(sink_->messages.empty());
    const std::vector<std::string> lines = SettingsLines(Paths().SystemSettingsPath);
    // The file's first line is its version; setting line n is element n.
    ASSERT_GT(lines.size(), 33u);
    EXPECT_EQ(lines[31], "1");
    EXPECT_EQ(lines[32], "1");
    EXPECT_EQ(lines[33], "1");
    const QPageLayout layout = app_->Printer().pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
}

TEST_F(FileCommands, PaperDefaultsCancelChangesNothing) {
    Start();
    const SystemSettings before = State().setup.Settings;
    Doc().SetPaperDialogRunner([](CPaperDefaultDlg& dialog) {
        dialog.OnInitDialog();
        dialog.ApplyCheck()->click();
        dialog.SizeRadio(0)->click();
        dialog.reject();
        return false;
    });
    Doc().OnPaperDefaults();
    EXPECT_EQ(ReadAll(Paths().SystemSettingsPath), sysNdx_);
    EXPECT_EQ(State().setup.Settings.ApplyPaperAtStart, before.ApplyPaperAtStart);
    EXPECT_EQ(State().setup.Settings.PaperSizeSetting, before.PaperSizeSetting);
    EXPECT_TRUE(sink_->messages.empty());
}

TEST_F(FileCommands, PaperDefaultsThatCannotBeSavedSayWhy) {
    Start();
    // A folder where Sys.ndx should be: the file cannot be replaced.
    fs::remove(Paths().SystemSettingsPath);
    fs::create_directory(Paths().SystemSettingsPath);
    Doc().SetPaperDialogRunner([](CPaperDefaultDlg& dialog) {
        dialog.OnInitDialog();
        dialog.accept();
        return true;
    });
    Doc().OnPaperDefaults();
    ASSERT_EQ(sink_->Ids(), std::vector<int>{61921});
    EXPECT_EQ(sink_->messages[0].argument,
              SaveFailureText(FileError{Paths().SystemSettingsPath.string(), "", EISDIR}));
}

TEST_F(FileCommands, FileCommandsAreEnabled) {
    Start();
    Frame().UpdateCommandStates();
    for (const int id : {57600, 57601, 57603, 57604, 57610}) {
        // No action at all would pass the loop below: the menu must hold each.
        const auto actions = Frame().CommandActions(id);
        ASSERT_FALSE(actions.empty()) << id;
        for (QAction* action : actions) EXPECT_TRUE(action->isEnabled()) << id;
    }
}

}  // namespace
