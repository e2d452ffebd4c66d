#include "kolv/kolvapp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

#include "kolv/kwdoc.h"
#include "kolv/kwview.h"
#include "kolv/mainframe.h"
#include "kolv/paperdefaults.h"
#include "logstore/programfolder.h"
#include "platform/aboutdlg.h"
#include "platform/messagebox.h"
#include "platform/programprinter.h"
#include "platform/qtext.h"
#include "resources/menus.h"

namespace {

std::filesystem::path ShippedDataBesideProgram() {
    return ShippedDataFolder(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
}

}  // namespace

CKolvApp::CKolvApp(MessageSink* sink, const std::filesystem::path& shippedData)
    : ownSink_(sink == nullptr ? std::make_unique<QtMessageSink>() : nullptr),
      sink_(sink == nullptr ? ownSink_.get() : sink),
      state_(std::make_unique<AppState>(
          shippedData.empty() ? ShippedDataBesideProgram() : shippedData, *sink_)),
      printer_(std::make_unique<ProgramPrinter>()) {}

CKolvApp::~CKolvApp() = default;

bool CKolvApp::InitInstance(const QStringList& arguments) {
    QApplication::setOrganizationName(QStringLiteral("QuarnLX"));
    QApplication::setApplicationName(QStringLiteral("Kolv"));
    // No application display name: Qt would append it to every window title,
    // and the titles are exactly the program's own. The desktop knows the
    // program by its desktop entry instead.
    QGuiApplication::setDesktopFileName(QStringLiteral("kolv"));
    recent_.Load();

    frame_ = std::make_unique<CMainFrame>(*state_, *sink_, recent_);
    doc_ = std::make_unique<CKwDoc>(*state_, *sink_, *frame_, *printer_);
    frame_->SetDocumentLoader(
        [this](const std::filesystem::path& path) { return doc_->LoadDocument(path); });
    if (ownSink_) ownSink_->SetParent(frame_.get());
    frame_->SetCommandHandler(cmd::kAppAbout, [this] { OnAppAbout(); });
    frame_->SetCommandHandler(cmd::kFilePrintSetup, [this] { OnFilePrintSetup(); });
    // The view prints, previews and pages with the program's printer settings.
    CKwView* view = frame_->View();
    view->SetPrinter(printer_.get());
    frame_->SetCommandHandler(cmd::kFilePrint, [view] { view->OnFilePrint(); });
    frame_->SetCommandHandler(cmd::kFilePrintPreview, [view] { view->OnFilePrintPreview(); });
    frame_->SetCommandHandler(cmd::kPreviousPage, [view] { view->OnPreviousPage(); });
    frame_->SetCommandHandler(cmd::kNextPage, [view] { view->OnNextPage(); });

    // The frame takes its size from the screen and remembers the width for the view.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        state_->ScreenWidthPx = screen->geometry().width();
        frame_->setGeometry(
            MainFrameGeometry(screen->geometry().size(), screen->availableGeometry()));
    }

    // The settings give the paper before the view's first update derives the
    // depth per page from it, as the print forms of the command line do.
    state_->setup.LoadSystemSetup(0);
    SetUpProgramPrinter(*printer_, state_->setup.Settings);
    frame_->View()->OnUpdate();
    // A log named on the command line that cannot be opened has said why;
    // the window still opens, with the empty log.
    if (!arguments.isEmpty()) frame_->OpenDocumentFile(arguments.first());

    doc_->UpdateTitle();
    frame_->show();
    frame_->setAcceptDrops(true);
    return true;
}

QPrinter& CKolvApp::Printer() { return printer_->Printer(); }

void CKolvApp::OnAppAbout() {
    CAboutDlg dialog(ProductLine(), frame_.get());
    dialog.exec();
}

void CKolvApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&printer_->Printer(), frame_.get());
    dialog.exec();
}
