/*
 * Lays out the window around a LugeonPqGrid: the P-Q list with its row buttons on the left, the
 * test's values and the graph on the right. The input goes into the model before Start. AfterPush
 * then creates the graph window the first time the model says the graph is shown, and asks for a
 * repaint when the model's graph revision has changed. The graph keeps no data of its own and
 * draws from the model at each paint.
 */
#include "kolv/entry/lugeonpqdlg.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/qpainterdevice.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/testdialogtexts.h"

namespace {

// The size of the frame, its border included; the graph inside is slightly smaller and plots to
// its own width and height.
constexpr int kGraphWidthPx = 260;
constexpr int kGraphHeightPx = 220;
constexpr int kGraphWindowId = 109;

}  // namespace

// The graph window: draws the grid's points and Lugeon line through the
// drawing device whenever it is painted, so covering it loses nothing.
class PqGraphWidget : public QWidget {
public:
    // Keeps a reference, so the grid must outlive the widget. It does: the dialog's model base is
    // destroyed after the GridDialog base, which deletes its child windows.
    PqGraphWidget(const LugeonPqGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setObjectName(QStringLiteral("P-Q Graph"));
        setProperty("controlId", kGraphWindowId);
    }

protected:
    // The rectangle is taken from the current size at each paint, so the plot follows the widget
    // if it is resized.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPainterDevice device(painter);
        grid_.PlotPq(device, DevRect{0, 0, width(), height()});
    }

private:
    const LugeonPqGrid& grid_;
};

CLugeonPqDlg::CLugeonPqDlg(MessageSink& sink, const GridOptions& options,
                           double definitionPressure, const PqInput& input, QWidget* parent)
    : LugeonPqModelHolder(sink, definitionPressure), GridDialog(grid, parent) {
    const LugeonPqTexts& t = kLugeonPqTexts;
    setWindowTitle(ToQString(t.caption));

    // Makes the edits that show values of the test without letting the user type in them.
    auto readOnly = [this](int id) {
        QLineEdit* edit = MakeEdit(id);
        edit->setReadOnly(true);
        return edit;
    };
    auto* test = new QGridLayout;
    test->addWidget(MakeLabel(t.topLabel), 0, 0);
    test->addWidget(readOnly(pqid::kTop), 0, 1);
    test->addWidget(MakeLabel(t.metre), 0, 2);
    test->addWidget(MakeLabel(t.bottomLabel), 1, 0);
    test->addWidget(readOnly(pqid::kBottom), 1, 1);
    test->addWidget(MakeLabel(t.metre), 1, 2);
    test->addWidget(MakeLabel(t.limitPressure), 2, 0);
    test->addWidget(readOnly(pqid::kLimitPressure), 2, 1);
    test->addWidget(MakeLabel(t.lugeonValue), 3, 0);
    test->addWidget(readOnly(pqid::kLugeonValue), 3, 1);
    test->addWidget(MakeLabel(t.startP), 4, 0);
    test->addWidget(readOnly(pqid::kStartP), 4, 1);
    test->addWidget(MakeLabel(t.startQ), 5, 0);
    test->addWidget(readOnly(pqid::kStartQ), 5, 1);

    // Starts empty but has an id, unlike the fixed labels. Word wrap lets a long text run over
    // several lines.
    QLabel* shown = MakeLabel("", pqid::kListShown);
    shown->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    shown->setWordWrap(true);
    // These edits exist under their ids but are hidden and join no layout.
    for (int id : {pqid::kP, pqid::kQ, pqid::kList}) MakeEdit(id)->setVisible(false);

    // The frame starts empty; AfterPush puts the graph into its layout, so both must exist before
    // Start. Zero margins let the graph fill the frame.
    frame_ = new QFrame(this);
    frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame_->setFixedSize(kGraphWidthPx, kGraphHeightPx);
    auto* frameBox = new QVBoxLayout(frame_);
    frameBox->setContentsMargins(0, 0, 0, 0);
    auto* graphArea = new QGridLayout;
    graphArea->addWidget(MakeLabel(t.pAxis), 0, 0, Qt::AlignTop);
    graphArea->addWidget(readOnly(pqid::kPMax), 0, 1, Qt::AlignLeft);
    graphArea->addWidget(frame_, 1, 1);
    graphArea->addWidget(MakeLabel(t.origin), 2, 0);
    QLineEdit* qMax = readOnly(pqid::kQMax);
    qMax->setAlignment(Qt::AlignRight);
    graphArea->addWidget(MakeLabel(t.qAxis), 2, 1, Qt::AlignHCenter);
    graphArea->addWidget(qMax, 3, 1, Qt::AlignRight);
    QLabel* unit = MakeLabel(t.pUnit);
    unit->setVisible(false);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(MakeButton(pqid::kInsert, t.insertRow));
    rowButtons->addWidget(MakeButton(gridid::kDelete, t.deleteRow));
    rowButtons->addWidget(MakeButton(pqid::kUp, t.up));
    rowButtons->addWidget(MakeButton(pqid::kDown, t.down));
    rowButtons->addWidget(MakeButton(pqid::kDraw, t.draw));

    auto* side = new QVBoxLayout;
    side->addLayout(test);
    side->addWidget(shown);
    side->addLayout(graphArea);
    side->addStretch();

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(ListView());
    left->addLayout(rowButtons);
    top->addLayout(left);
    top->addLayout(side);

    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(MakeButton(gridid::kOk, kTextOkButton));
    okCancel->addWidget(MakeButton(gridid::kCancel, kTextCancelButton));

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(okCancel);

    // The model must hold the test before Start.
    grid.SetInput(input);
    Start(options);
}

// Defined here because turning a PqGraphWidget pointer into a QWidget pointer needs the full
// class, which the header only declares.
QWidget* CLugeonPqDlg::GraphWindow() const { return graph_; }

void CLugeonPqDlg::AfterPush() {
    // Nothing is created before the graph is first shown. A graph window that already exists is
    // left as it is, not hidden.
    if (!grid.GraphShown()) return;
    if (graph_ == nullptr) {
        graph_ = new PqGraphWidget(grid, frame_);
        frame_->layout()->addWidget(graph_);
        graph_->show();
    }
    // Compares with the last revision seen, so a push that leaves the graph alone costs no
    // repaint: going from 0 to 1 calls update() once, and later pushes at 1 do nothing.
    if (graphRevision_ != grid.GraphRevision()) {
        graphRevision_ = grid.GraphRevision();
        graph_->update();
    }
}

// Reports mouse moves to the model through Run, then passes the event on, so the base class still
// handles it and decides whether it is consumed.
bool CLugeonPqDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) Run([this] { grid.OnMouseMoved(); });
    return GridDialog::eventFilter(watched, event);
}
