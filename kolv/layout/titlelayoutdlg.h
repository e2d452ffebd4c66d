#pragma once
// The title block layout dialog: the heights of the five bands of the title
// block and the text format of its upper part and frame, with the defaults
// of new logs (SyForm.ndx).

#include <QDialog>
#include <array>
#include <filesystem>

#include "kolv/layout/model/titlelayout.h"

class MessageSink;
class QButtonGroup;
class QComboBox;
class QLineEdit;

class CTitleLayoutDlg : public QDialog {
public:
    CTitleLayoutDlg(const TitleLayout& layout, std::filesystem::path formDefaultsPath,
                    int enterKeyMode, MessageSink& sink, QWidget* parent = nullptr);

    const TitleLayout& Layout() const { return layout_; }

    // OK: the heights become positions (warning 1111 for thin bands).
    void accept() override;
    // "書式例 1", "書式例 2", "配置例 1", "配置例 2", "オプション".
    void OnFormatExample(int example);
    void OnLayoutExample(int example);
    void SaveFormDefaults();
    // Leaving height edit `band` (0..4): a height out of range is refused (903)
    // and replaced by its reference height.
    void CheckHeight(int band);

    QLineEdit* HeightEdit(int band) const { return heights_[band]; }
    QLineEdit* OffsetEdit(int index) const { return offsets_[index]; }
    QComboBox* AlignmentCombo(int index) const { return alignments_[index]; }
    QButtonGroup* UnderlineGroup() const { return underline_; }

private:
    void ShowLayout();
    void ReadControls();
    // Reads the heights into positions and warns about thin bands.
    void ApplyHeights();

    TitleLayout layout_;
    std::filesystem::path formDefaultsPath_;
    MessageSink& sink_;
    std::array<QLineEdit*, 4> offsets_{};  // 88, 89, 90, 87
    std::array<QComboBox*, 5> alignments_{};
    std::array<QLineEdit*, 5> heights_{};
    QButtonGroup* underline_ = nullptr;
};
