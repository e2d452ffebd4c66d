#include "kolv/kolvapp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

#include "kolv/aboutdlg.h"
#include "kolv/mainframe.h"
#include "kolv/paperdefaults.h"
#include "platform/messagebox.h"
#include "platform/qtext.h"
#include "resources/menus.h"

CKolvApp::CKolvApp(MessageSink* sink)
    : ownSink_(sink == nullptr ? std::make_unique<QtMessageSink>() : nullptr),
      sink_(sink == nullptr ? ownSink_.get() : sink),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CKolvApp::~CKolvApp() = default;

bool CKolvApp::InitInstance(const QStringList& arguments) {
    QApplication::setOrganizationName(QStringLiteral("QuarnLX"));
    QApplication::setApplicationName(QStringLiteral("Kolv"));
    QApplication::setApplicationDisplayName(StringQ(kAppTitleStringId));
    recent_.Load();

    frame_ = std::make_unique<CMainFrame>(state_, *sink_, recent_);
    if (ownSink_) ownSink_->SetParent(frame_.get());
    frame_->SetCommandHandler(cmd::kAppAbout, [this] { OnAppAbout(); });
    frame_->SetCommandHandler(cmd::kFilePrintSetup, [this] { OnFilePrintSetup(); });

    // The frame takes its size from the screen and remembers the width for the view.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        state_.ScreenWidthPx = screen->geometry().width();
        frame_->setGeometry(
            MainFrameGeometry(screen->geometry().size(), screen->availableGeometry()));
    }

    if (!arguments.isEmpty() && !frame_->OpenDocumentFile(arguments.first())) return false;

    frame_->setWindowTitle(ToQString(MainWindowTitle()));
    frame_->show();
    frame_->setAcceptDrops(true);

    ApplyPaperDefaults(*printer_, state_.settings.ApplyPaperAtStart,
                       state_.settings.PaperSizeSetting, state_.settings.PaperOrientationSetting);
    return true;
}

void CKolvApp::OnAppAbout() {
    CAboutDlg dialog(frame_.get());
    dialog.exec();
}

void CKolvApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(printer_.get(), frame_.get());
    dialog.exec();
}
