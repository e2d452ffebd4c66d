#pragma once
// The point sketch editor: a small window whose buttons choose what a left
// click on the section view does to the numbered sketch points (add after the
// last, insert at a number, drag, delete). It edits no data itself; the view
// acts on the clicks by the edit mode. OK writes the sketch work file; Cancel
// reads it again, undoing every point change since the last OK of a sketch
// editor.

#include <functional>
#include <string>

#include "kolsek/core/sectiontables.h"

class MessageSink;

namespace pointid {
inline constexpr int kAdd = 1030;
inline constexpr int kNumber = 1032;  // edit: where the next insert goes
inline constexpr int kInsert = 1039;
inline constexpr int kMove = 1033;
inline constexpr int kDelete = 1031;
}  // namespace pointid

// The insert number an edit text gives: its integer, or 1 when that lies
// outside 1..200 (an empty text included).
int InsertPointNumber(const std::string& text);

class PointSketchEditor {
public:
    PointSketchEditor(SectionState& state, MessageSink& sink) : state_(state), sink_(sink) {}

    // Called after every mode change, OK and Cancel (the view repaints).
    void SetChangedNotice(std::function<void()> notice) { changed_ = std::move(notice); }

    // The text the number edit shows when the window opens.
    std::string OpenText() const;
    // A mode button; `numberText` is the number edit's text.
    void OnClicked(int id, const std::string& numberText);
    void OnOk();
    void OnCancel();
    // The pointer over the window: an idle view repaints everything once.
    void OnPointerOverWindow();

private:
    void Changed() {
        if (changed_) changed_();
    }

    SectionState& state_;
    MessageSink& sink_;
    std::function<void()> changed_;
};
