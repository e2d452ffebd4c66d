/*
 * Lets the user pick a viewer file by folder, pattern and file type, with a preview of the
 * selected one. Changes to the folder, pattern or type lead to Refresh, which lists the matching
 * names; selecting a name reads its preview and keeps its path and code. Those two values decide
 * in accept whether the dialog may close with OK.
 */
#include "kolmark/viewerdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "kolmark/core/viewerbrowse.h"
#include "platform/enterfocus.h"
#include "platform/qtext.h"
#include "resources/labeltexts.h"

namespace {

constexpr const char* kFirstPattern = "*.kvw";

QLineEdit* ReadOnly(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CViewerOpenDlg::CViewerOpenDlg(const std::string& folder, const std::string& pattern,
                               int enterKeyMode, QWidget* parent)
    : QDialog(parent),
      folder_(new QLineEdit(QString::fromStdString(folder), this)),
      pattern_(new QLineEdit(QString::fromLatin1(kFirstPattern), this)),
      types_(new QComboBox(this)),
      files_(new QListWidget(this)),
      survey_(ReadOnly(this)),
      boring_(ReadOnly(this)),
      memo_(ReadOnly(this)),
      path_(ReadOnly(this)),
      code_text_(ReadOnly(this)),
      folderInUse_(folder),
      patternInUse_(pattern) {
    const ViewerOpenDialogTexts& t = kViewerOpenTexts;
    setWindowTitle(ToQString(t.caption));
    for (const std::string& type : ViewerFileTypes()) types_->addItem(ToQString(type));
    // No type shows as chosen at the start, because the pattern field and not the type box decides
    // what is listed.
    types_->setCurrentIndex(-1);
    files_->setMinimumSize(260, 240);

    auto* left = new QFormLayout;
    left->addRow(ToQString(t.folder), folder_);
    left->addRow(ToQString(t.pattern), pattern_);
    left->addRow(ToQString(t.fileType), types_);
    left->addRow(files_);
    auto* right = new QFormLayout;
    right->addRow(ToQString(t.surveyName), survey_);
    right->addRow(ToQString(t.boringName), boring_);
    right->addRow(ToQString(t.memo), memo_);
    right->addRow(ToQString(t.path), path_);
    right->addRow(ToQString(t.version), code_text_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(ToQString(t.open), QDialogButtonBox::AcceptRole);
    open->setDefault(true);
    buttons->addButton(ToQString(t.cancel), QDialogButtonBox::RejectRole);
    // The Open button goes through this class's accept, as a double click does, so neither way can
    // skip the file check.
    connect(buttons, &QDialogButtonBox::accepted, this, &CViewerOpenDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    right->addRow(buttons);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right, 1);

    // The activated and textEdited signals come from the user's own actions, not from values set
    // in code. Writing a pattern into the field therefore lists nothing by itself, and
    // OnFileTypeChosen has to call Refresh.
    connect(types_, &QComboBox::activated, this, [this](int index) { OnFileTypeChosen(index); });
    connect(folder_, &QLineEdit::editingFinished, this, [this] { OnFolderEdited(); });
    connect(pattern_, &QLineEdit::textEdited, this, [this] { Refresh(); });
    connect(files_, &QListWidget::currentRowChanged, this, [this] { OnFileSelected(); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    InstallEnterMovesFocus(*this, enterKeyMode);

    // The first list uses the pattern passed in, not the one the field shows; an empty pattern
    // lists with "*".
    const std::string shown = patternInUse_;
    patternInUse_.clear();
    for (const std::string& name : MatchingFileNames(folderInUse_, shown.empty() ? "*" : shown)) {
        files_->addItem(QString::fromStdString(name));
    }
}

std::string CViewerOpenDlg::Folder() const { return folder_->text().toStdString(); }
std::string CViewerOpenDlg::Pattern() const { return pattern_->text().toStdString(); }

// Finds a preview field by its control number; any other number gives nullptr, which the caller
// has to expect.
QLineEdit* CViewerOpenDlg::Preview(int id) const {
    switch (id) {
        case 1018: return survey_;
        case 1019: return boring_;
        case 1020: return memo_;
        case 1021: return path_;
        case 1022: return code_text_;
        default: return nullptr;
    }
}

void CViewerOpenDlg::OnFileTypeChosen(int index) {
    // A negative index means no entry is chosen and is passed on as an empty type text.
    const std::string entry = index >= 0 ? FromQString(types_->itemText(index)) : std::string();
    pattern_->setText(QString::fromStdString(PatternOfFileType(entry)));
    pattern_->setFocus();
    Refresh();
}

// The folder in use changes here, when editing is finished, and not with each key. Until then a
// new pattern still searches the previous folder, never a half-typed one.
void CViewerOpenDlg::OnFolderEdited() {
    const std::string folder = TrimmedFolder(folder_->text().toStdString());
    folder_->setText(QString::fromStdString(folder));
    folderInUse_ = folder;
    pattern_->setFocus();
    Refresh();
}

void CViewerOpenDlg::Refresh() {
    patternInUse_ = pattern_->text().toStdString();
    // Emptying the list can report a row change with no current item, which OnFileSelected
    // ignores; the path and preview of the last selected file stay.
    files_->clear();
    for (const std::string& name : MatchingFileNames(folderInUse_, patternInUse_)) {
        files_->addItem(QString::fromStdString(name));
    }
}

void CViewerOpenDlg::OnFileSelected() {
    QListWidgetItem* item = files_->currentItem();
    if (item == nullptr) return;
    // The path is built from the folder the list was filled from, since the text in the folder
    // field may already be different.
    const std::filesystem::path path =
        std::filesystem::path(folderInUse_) / item->text().toStdString();
    chosenPath_ = path.string();
    path_->setText(QString::fromStdString(chosenPath_));
    const ViewerPreview preview = ReadViewerPreview(path);
    code_ = preview.code;
    survey_->setText(ToQString(preview.surveyName));
    boring_->setText(ToQString(preview.boringName));
    memo_->setText(ToQString(preview.memo));
    code_text_->setText(ToQString(preview.codeText));
}

void CViewerOpenDlg::accept() {
    // When the path and code are not accepted, nothing happens and the dialog stays open for
    // another choice.
    if (ViewerAccepts(chosenPath_, code_)) QDialog::accept();
}
