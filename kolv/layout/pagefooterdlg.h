#pragma once
// The page footer dialog: the page number printed on every page, the texts
// around it and where it stands.

#include <QDialog>

#include "kolv/layout/model/pagefooter.h"

class MessageSink;
class QButtonGroup;
class QComboBox;
class QLineEdit;

class CPageFooterDlg : public QDialog {
public:
    // `paperWidthMm` and `paperHeightMm` are the printer's page; `enterKeyMode`
    // the user's Enter-key option.
    CPageFooterDlg(const PageFooter& footer, int paperWidthMm, int paperHeightMm,
                   int enterKeyMode, MessageSink& sink, QWidget* parent = nullptr);

    // The values after OK.
    const PageFooter& Footer() const { return footer_; }

    // OK: the controls go into the footer; a top margin off the paper is warned about.
    void accept() override;

    // Controls, for the tests.
    QComboBox* PrefixCombo() const { return prefix_; }
    QComboBox* SuffixCombo() const { return suffix_; }
    QLineEdit* TopMarginEdit() const { return topMargin_; }
    QLineEdit* BelowLogEdit() const { return belowLog_; }
    QLineEdit* LeftMarginEdit() const { return leftMargin_; }
    QLineEdit* FirstPageEdit() const { return firstPage_; }
    QLineEdit* PreviewEdit() const { return preview_; }
    QLineEdit* HalfWidthEdit() const { return halfWidth_; }
    QButtonGroup* VerticalGroup() const { return vertical_; }
    QButtonGroup* HorizontalGroup() const { return horizontal_; }
    // "標準の設定" and leaving the prefix combo.
    void OnStandard();
    void OnPrefixDone();

private:
    void ShowFooter();
    void ReadControls();
    void EnableEdits();
    void UpdatePreview();

    PageFooter footer_;
    int paperWidthMm_;
    int paperHeightMm_;
    MessageSink& sink_;
    QComboBox* prefix_ = nullptr;
    QComboBox* suffix_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* preview_ = nullptr;
    QLineEdit* topMargin_ = nullptr;
    QLineEdit* belowLog_ = nullptr;
    QLineEdit* leftMargin_ = nullptr;
    QLineEdit* halfWidth_ = nullptr;
    QButtonGroup* vertical_ = nullptr;
    QButtonGroup* horizontal_ = nullptr;
};
