#pragma once
// The section's option dialogs: scales and page ranges, and the help list.
// Their rules live in kolsek/core/sectionoptions.h; these windows only show
// and take the values.

#include <QDialog>
#include <map>

#include "kolsek/core/sectionoptions.h"

class QComboBox;
class QLineEdit;

class CSectionScaleDlg : public QDialog {
public:
    // `maxElevation` and `maxBottom`: the maxima of the last drawing, which
    // the standard settings start from.
    CSectionScaleDlg(const ScaleValues& values, const SectionSystemSettings& system, PaperMm paper,
                     double maxElevation, double maxBottom, MessageSink& sink,
                     QWidget* parent = nullptr);

    // The values as typed (CheckScaleLimits tells a text that is no number).
    ScaleValues Values() const;
    // "標準の設定": only the dialog's fields change.
    void OnStandard();
    // A value outside its field's limits, or no number, keeps the dialog open
    // with the limit message and the focus in that field.
    void accept() override;
    // The edit of a control id (sectionscaleid).
    QLineEdit* Edit(int id) const { return edits_.at(id); }

private:
    void Show(const ScaleValues& values);
    void RefreshSpans();

    const SectionSystemSettings& system_;
    PaperMm paper_;
    double maxElevation_;
    double maxBottom_;
    MessageSink& sink_;
    std::map<int, QLineEdit*> edits_;
    QLineEdit* distanceSpan_;
    QLineEdit* bottomElevation_;
};

// Runs the scale dialog once per pass of the scale command.
class QtScaleDialogRunner : public ScaleDialogRunner {
public:
    QtScaleDialogRunner(const SectionState& state, PaperMm paper, MessageSink& sink,
                        QWidget* parent)
        : state_(state), paper_(paper), sink_(sink), parent_(parent) {}
    bool Run(ScaleValues& values) override;

private:
    const SectionState& state_;
    PaperMm paper_;
    MessageSink& sink_;
    QWidget* parent_;
};

// The help list: the lines of Helpsk.txt; "開いて印刷" opens the file with the
// desktop's viewer for text (4032 when none starts).
class CSectionHelpDlg : public QDialog {
public:
    CSectionHelpDlg(const std::filesystem::path& helpPath, MessageSink& sink,
                    QWidget* parent = nullptr);
    QComboBox* List() const { return list_; }

private:
    QComboBox* list_;
};

class QButtonGroup;
class QCheckBox;

// The pattern options: source, colour, line width and mixture marks.
class CPatternFileDlg : public QDialog {
public:
    // Warns 4030 when the editor's pattern bitmaps are not in their folder.
    CPatternFileDlg(const SectionSystemSettings& system, const SectionPaths& paths,
                    MessageSink& sink, QWidget* parent = nullptr);
    // The four values after OK.
    void StoreInto(SectionSystemSettings& system) const;
    void OnStandard();

private:
    QButtonGroup* source_;
    QButtonGroup* colour_;
    QComboBox* lineWidth_;
    QCheckBox* mixMarks_;
};

// The set-up: the data folder.
class CSectionSetupDlg : public QDialog {
public:
    CSectionSetupDlg(const std::filesystem::path& folder, int enterKeyMode, MessageSink& sink,
                     QWidget* parent = nullptr);
    std::string Folder() const;
    void OnStandard();

private:
    QLineEdit* folder_;
};

// The paper defaults used at the next start. While they do not apply, the
// greyed choices show `printing`, the paper prints go to now; set, they show
// the stored defaults, which OK keeps unless the choices were changed.
class CSectionPaperDlg : public QDialog {
public:
    CSectionPaperDlg(const SectionSystemSettings& system, PaperMm printing,
                     QWidget* parent = nullptr);
    // The three settings after OK; the paper and orientation only while the
    // defaults apply, so that an OK without a change leaves them as stored.
    void StoreInto(SectionSystemSettings& system) const;
    void UpdateEnabling();

private:
    // Checks the size and orientation radios (-1: none).
    void ShowChoice(int size, int orientation);

    QButtonGroup* size_;
    QButtonGroup* orientation_;
    QCheckBox* apply_;
    // The paper prints go to now, as radio indexes, and the choice kept
    // while the defaults are switched off.
    int printingSize_ = -1;
    int printingOrientation_ = -1;
    int chosenSize_ = -1;
    int chosenOrientation_ = -1;
};
