#pragma once
// The heading data dialog: the title items of the survey, site, client,
// boring, dates, persons, machines, coordinates, contractor and memos, with
// pick lists from the phrase masters, the reference mesh code and the
// elevation options.

#include <QDialog>
#include <functional>
#include <map>

#include "kolv/layout/model/heading.h"

class CElevationOptionDlg;
class MessageSink;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct ProgramPaths;

class CHeadingDlg : public QDialog {
public:
    // `tables` is the open log: only the elevation options are written into
    // it before OK (their own dialog's OK sets them at once).
    CHeadingDlg(const HeadingData& data, LogTables& tables, const ProgramPaths& paths,
                int enterKeyMode, MessageSink& sink, QWidget* parent = nullptr);

    // The edited items after OK.
    const HeadingData& Data() const { return data_; }

    // OK: warnings on the collar elevation, then the items are taken and the
    // dialog closes whatever the warning.
    void accept() override;
    void OnPersonChosen(int index);
    void OnMachineChosen(int index);
    void UpdateMeshCode();
    void OnElevationOptions();
    void OnTwoLineSurvey();
    void OnQualificationShown(bool shown);
    // The person and machine slots (1..4) follow the focus of their edits.
    int PersonSlot() const { return personSlot_; }
    int MachineSlot() const { return machineSlot_; }

    // The control of an id of the table of edited fields (or a list, the
    // reference mesh code, the depth shown).
    QWidget* Control(int id) const;
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);
    QListWidget* PersonList() const { return persons_; }
    QListWidget* MachineList() const { return machines_; }

    // Opens the elevation options dialog; tests answer it.
    std::function<bool(CElevationOptionDlg&)> runElevationOptions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Edit(int id, int limit = 0);
    QComboBox* Combo(int id);
    QWidget* MultiLine(int id);
    template <size_t N>
    QComboBox* PresetCombo(int id, const char* const (&presets)[N]);
    void FocusAfterChoice(QComboBox* combo, int target);
    void FillLists(const ProgramPaths& paths);
    void ReadControls();

    HeadingData data_;
    LogTables& tables_;
    MessageSink& sink_;
    std::map<int, QWidget*> controls_;
    QListWidget* persons_ = nullptr;
    QListWidget* machines_ = nullptr;
    QCheckBox* qualificationShown_ = nullptr;
    QLabel* secondLineLabel_ = nullptr;
    int personSlot_ = 1;
    int machineSlot_ = 1;
};
