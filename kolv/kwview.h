#pragma once
// The place of the log view in the main frame. The sheet drawing, paging and
// printing come with the view's own work; until then the view shows the empty
// paper and owns the two check-mark commands of the 表示 menu.

#include <QWidget>

struct AppState;
class MessageSink;

class CKwView : public QWidget {
public:
    CKwView(AppState& state, MessageSink& sink, QWidget* parent = nullptr);

    // 59394: switches drawing the sheet on screen off or on, says which, and
    // redraws. Printing is not affected.
    void OnToggleScreenDrawing();
    // 59395: switches the question before a log style is replaced. The
    // settings file is not written here; the next settings command saves it.
    void OnToggleLayoutConfirm();

    // 1012: the help box, then a redraw.
    void OnHelp();

    bool ScreenDrawingChecked() const;
    bool LayoutConfirmChecked() const;

private:
    AppState& state_;
    MessageSink& sink_;
};
