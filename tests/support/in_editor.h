#pragma once

// Drives the results editor from a test: opened with a real click on the
// standings window's button, the test body run inside its modal loop.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/editor/results_editor.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

// Opens the editor from `form` and runs `body` inside its modal loop;
// `body` has to close it.
inline void inEditor(StandingsWindow& form, const std::function<void(ResultsEditor&)>& body)
{
    bool ran = false;
    QTimer::singleShot(0, &form, [&] {
        ResultsEditor* editor = probe(form).editor();
        if (!editor || !editor->isVisible()) {
            ADD_FAILURE() << "the editor is not open";
            return;
        }
        ran = true;
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        body(*editor);
        if (editor->isVisible()) {
            ADD_FAILURE() << "the editor was left open";
            editor->hide();
        }
    });
    QTest::mouseClick(probe(form).Rezults(), Qt::LeftButton);
    EXPECT_TRUE(ran) << "the editor did not open";
}

// Replaces a cell's text by typing, as a user does after clicking it.
inline void typeInto(QLineEdit* cell, const QString& text)
{
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton);
    cell->selectAll();
    QTest::keyClicks(cell, text);
}
