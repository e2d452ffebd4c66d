#pragma once
// The soil-name and pattern editor's window (template 184): it mirrors
// SoilNamePatternEditor into widgets and draws the two previews. Line
// patterns are drawn by their painters on the window's own device; bitmap
// files are read as the sheet reads them, so a file that the sheet could not
// draw (short, cut off, of a kind it does not know) shows nothing here either.

#include <QDialog>
#include <QImage>
#include <filesystem>
#include <functional>
#include <map>

#include "kolv/layout/model/soilnamepattern.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QWidget;

class CSoilNamePatternDlg : public QDialog {
public:
    CSoilNamePatternDlg(const std::filesystem::path& masterPath,
                        const std::filesystem::path& patternTablePath,
                        const SoilNamePatternOptions& options, MessageSink& sink,
                        QWidget* parent = nullptr);

    SoilNamePatternEditor& Editor() { return editor_; }
    QWidget* Control(int id) const;
    QTableWidget* SoilTable() const { return soilTable_; }
    QTableWidget* PatternTable() const { return patternTable_; }

    // What the preview frame (1009 or 1010) shows, drawn into an image of
    // `width` x `height` pixels: white, with the pattern or bitmap on it.
    QImage RenderPreview(int frameId, int width, int height) const;

    // Runs a model operation between reading and writing the widgets.
    void Run(const std::function<void()>& operation);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* MakeEdit(int id, bool readOnly = false);
    QAbstractButton* MakeCheck(int id, const char* text, bool radio);
    QAbstractButton* MakeButton(int id, const char* text);
    QListWidget* MakeListBox(int id);
    QWidget* MakePreview(int frameId);
    void ChooseColor();
    void Pull();
    void Push();
    void PushTable(QTableWidget* table, const ListControl& list, unsigned& revision);

    SoilNamePatternEditor editor_;
    std::map<int, QWidget*> controls_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QAbstractButton*> checks_;
    std::map<int, QListWidget*> lists_;
    QTableWidget* soilTable_ = nullptr;
    QTableWidget* patternTable_ = nullptr;
    QComboBox* penWidth_ = nullptr;
    unsigned soilRevision_ = ~0u;
    unsigned patternRevision_ = ~0u;
    bool syncing_ = false;
};
