#pragma once
// The three detail dialogs of a boring (log, Swedish sounding, cone): the
// windows of BoringDetailForm. Each runs modally from the placement dialog's
// "詳細設定" and gives its values back only on OK.

#include <QDialog>
#include <functional>

#include "kolsek/core/boringdetail.h"
#include "platform/formbinding.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CBoringDetailDlg : public QDialog {
public:
    // `enterKeyMode`: the Enter-key option of the settings.
    CBoringDetailDlg(DetailKind kind, const BoringDetailValues& values,
                     const SectionSystemSettings& system, int enterKeyMode, QWidget* parent);

    // The values after OK.
    BoringDetailValues Values() const { return form_.Take(); }
    BoringDetailForm& Form() { return form_; }
    QWidget* Control(int id) const { return binding_.Control(id); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(const std::function<void()>& operation);
    QLineEdit* Edit(int id, int width = 40);
    QComboBox* Combo(int id);
    QCheckBox* Check(int id, const char* text);
    QRadioButton* Radio(int id, const char* text, QButtonGroup* group);
    QPushButton* Button(int id, const char* text);
    QWidget* FrameGroup();
    QWidget* PositionGroup(const char* title, const int* ids, int count, const char* last,
                           QButtonGroup** groupOut = nullptr);
    QWidget* GraphGroup(int graph);
    QWidget* SwedishOptions();
    QWidget* ConeOptions();

    BoringDetailForm form_;
    FormBinding binding_;
};

class CLogDetailDlg : public CBoringDetailDlg {
public:
    CLogDetailDlg(const BoringDetailValues& values, const SectionSystemSettings& system,
                  int enterKeyMode, QWidget* parent = nullptr)
        : CBoringDetailDlg(DetailKind::Log, values, system, enterKeyMode, parent) {}
};

class CSwedishDetailDlg : public CBoringDetailDlg {
public:
    CSwedishDetailDlg(const BoringDetailValues& values, const SectionSystemSettings& system,
                      int enterKeyMode, QWidget* parent = nullptr)
        : CBoringDetailDlg(DetailKind::Swedish, values, system, enterKeyMode, parent) {}
};

class CConeDetailDlg : public CBoringDetailDlg {
public:
    CConeDetailDlg(const BoringDetailValues& values, const SectionSystemSettings& system,
                   int enterKeyMode, QWidget* parent = nullptr)
        : CBoringDetailDlg(DetailKind::Cone, values, system, enterKeyMode, parent) {}
};

// Runs the dialog of `kind` on `values`; true on OK, with its values in `values`.
bool RunBoringDetailDialog(DetailKind kind, BoringDetailValues& values,
                           const SectionSystemSettings& system, int enterKeyMode, QWidget* parent);
