#include "kolv/kwview.h"

#include <QPalette>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/helpdlg.h"
#include "resources/plaintexts.h"

CKwView::CKwView(AppState& state, MessageSink& sink, QWidget* parent)
    : QWidget(parent), state_(state), sink_(sink) {
    setObjectName(QStringLiteral("CKwView"));
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
}

void CKwView::OnToggleScreenDrawing() {
    if (state_.setup.ScreenDrawingOn != 0) {
        state_.setup.ScreenDrawingOn = 0;
        sink_.ShowText(kTextScreenDrawingOff);
    } else {
        state_.setup.ScreenDrawingOn = 1;
        sink_.ShowText(kTextScreenDrawingOn);
    }
    update();
}

void CKwView::OnToggleLayoutConfirm() {
    int& confirm = state_.setup.Settings.ConfirmLayoutChange;
    confirm = confirm == 0 ? 1 : 0;
    update();
}

void CKwView::OnHelp() {
    CHelpDlg dialog(state_.setup.Paths().HelpPath, sink_, this);
    dialog.exec();
    update();
}

void CKwView::OnUpdate() {
    state_.setup.LoadSystemSetup(0);
    update();
}

bool CKwView::ScreenDrawingChecked() const { return state_.setup.ScreenDrawingOn != 0; }

bool CKwView::LayoutConfirmChecked() const {
    return state_.setup.Settings.ConfirmLayoutChange != 0;
}
