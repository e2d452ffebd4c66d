#pragma once
// The controls of a dialog bound to their control ids and mirrored to and
// from a FormState (listgrid/gridcontrols.h): the texts of edits,
// combo boxes and multi-line edits, the entries of combo and list boxes, the
// checks of checks and radios, and which are disabled or hidden. The rules of
// a dialog work on the FormState without a window; its window pulls the
// widgets into the form before a rule runs and pushes the form back after.

#include <map>
#include <set>

#include "listgrid/gridcontrols.h"

class QButtonGroup;
class QObject;
class QWidget;

class FormBinding {
public:
    void Bind(int id, QWidget* widget);
    // A radio of an exclusive group: pushing a check state sets it alone.
    void BindRadio(int id, QWidget* radio, QButtonGroup* group);
    QWidget* Control(int id) const;
    // The id of a bound widget; 0 for any other object.
    int IdOf(const QObject* object) const;
    const std::map<int, QWidget*>& Controls() const { return controls_; }

    // The widgets' texts and checks into `form`; the ids in `leftAlone` are not read.
    void Pull(FormState& form, const std::set<int>& leftAlone = {}) const;
    // `form` into the widgets, their signals blocked; the ids in `leftAlone`
    // are not touched.
    void Push(const FormState& form, const std::set<int>& leftAlone = {}) const;

private:
    std::map<int, QWidget*> controls_;
    std::map<const QObject*, int> ids_;
    std::map<int, QButtonGroup*> radioGroups_;
};
