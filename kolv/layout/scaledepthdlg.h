#pragma once
// The scale and depth-per-page dialog (template 134): both scales, the
// depth-part-only flag, the print start depth, the depth per page and the
// page overlap, with the paper length, the free-note height and the largest
// depth per page shown for reference.

#include <QDialog>
#include <map>

#include "kolv/sheet/depthperpage.h"

class MessageSink;
class QCheckBox;
class QLineEdit;

// What the largest depth per page is worked out from, besides the dialog's
// depth scale and paper length.
struct ScaleDepthContext {
    double titleHeight = 11.0;  // TitleBlockGeometry's first value
    int titleHeightUnit = 0;    // the stored setting, not the dialog's check
    int topMarginMm = 5;
    int freeNoteAreaHeightMm = 0;
};

class CScaleDepthDlg : public QDialog {
public:
    CScaleDepthDlg(const ScaleDepthContext& context, int enterKeyMode, MessageSink& sink,
                   QWidget* parent = nullptr);

    // Set before the dialog runs, read back after OK.
    ScaleDepthValues values;

    // Puts the values into the controls; exec() does this first.
    void OnInitDialog();
    int exec() override;
    // Takes the controls; a value outside its range keeps the dialog open
    // with the range message and the focus in its field.
    void accept() override;
    // When the depth scale edit loses the focus: the largest depth per page
    // for its scale, shown in the read-only field ("no drawing length" and 0
    // when nothing fits).
    void RecalcMaxDepth();

    QLineEdit* Edit(int id) const { return edits_.at(id); }
    QCheckBox* DepthPartOnlyCheck() const { return depthPartOnly_; }

private:
    ScaleDepthContext context_;
    MessageSink& sink_;
    std::map<int, QLineEdit*> edits_;
    QCheckBox* depthPartOnly_ = nullptr;
};
