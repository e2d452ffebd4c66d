#pragma once
// The place of the log view in the main frame. The sheet drawing, paging and
// printing come with the view's own work; until then the view shows the empty
// paper, loads the settings on every document update, and owns the two
// check-mark commands of the 表示 menu and the help command.

#include <QWidget>

struct AppState;
class MessageSink;

class CKwView : public QWidget {
public:
    CKwView(AppState& state, MessageSink& sink, QWidget* parent = nullptr);

    // A document was created or loaded: the settings are loaded (the data
    // folder is found and Sys.ndx read on the first call only), then the
    // view is drawn again.
    void OnUpdate();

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
