/*
 * Gives tests typed access to the editor's widgets, looking each one up again at every call
 * instead of caching it. Named controls go through find(), which fails the test when one is
 * absent; the arrays come straight from the grid. The probe holds just a reference, so the editor
 * must outlive it.
 */
#pragma once

// The results editor's controls as a test reaches them: the fixed ones by
// their objectName, the grid's control arrays (template first) through the
// grid's own const accessors.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <vector>

#include "ui/editor/results_editor.h"
#include "ui/editor/results_grid.h"

class EditorProbe {
public:
    explicit EditorProbe(const ResultsEditor& editor) : editor_(editor) {}

    QLabel* Label1() const { return find<QLabel>("Label1"); }
    QScrollArea* grid_area() const { return find<QScrollArea>("grid_area"); }
    QGroupBox* Frame1() const { return find<QGroupBox>("Frame1"); }
    QRadioButton* Option1() const { return find<QRadioButton>("Option1"); }
    QRadioButton* Option2() const { return find<QRadioButton>("Option2"); }
    QPushButton* Comm_add_pilot() const { return find<QPushButton>("Comm_add_pilot"); }
    QPushButton* Comm_remove_pil() const { return find<QPushButton>("Comm_remove_pil"); }
    QPushButton* Comm_save() const { return find<QPushButton>("Comm_save"); }
    QPushButton* Comm_zakr() const { return find<QPushButton>("Comm_zakr"); }

    const std::vector<QLabel*>& Label_etap() const { return editor_.grid().stageHeaders(); }
    const std::vector<QLabel*>& Label_pilot_names() const { return editor_.grid().rowNames(); }
    const std::vector<QLineEdit*>& Text(int k) const { return editor_.grid().column(k); }

private:
    // Searches the whole child tree, matching both type and objectName. ADD_FAILURE does not stop
    // the test, so a missing control still comes back as null and the caller must not dereference
    // it.
    template <class Widget>
    Widget* find(const char* name) const
    {
        auto* widget = editor_.findChild<Widget*>(QLatin1String(name));
        if (!widget) ADD_FAILURE() << "the editor has no " << name;
        return widget;
    }

    const ResultsEditor& editor_;
};

// The standings window is probed through a function of the same name; the argument's type picks
// the overload.
inline EditorProbe probe(const ResultsEditor& editor)
{
    return EditorProbe(editor);
}
