#pragma once

// Real input on the season dialogs' lists: a cell renamed in place as the
// user does it (a double click, the text typed over, Enter) and a button
// found by its name and clicked.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Types `text` as key presses, one character each; QTest::keyClicks
// takes only Latin-1.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The open cell editor of `list`.
inline QLineEdit* cellEditor(QTableWidget* list)
{
    for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) return editor;
    return nullptr;
}

// Types into the cell editor that is open and closes it with Enter; the
// list takes the text once control is back in the event loop.
inline void typeInEditor(QTableWidget* list, const QString& text)
{
    QLineEdit* editor = cellEditor(list);
    ASSERT_NE(editor, nullptr) << "no cell editor open";
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Opens the cell's editor with a double click and types `text` over its
// text; `enter` closes it.
inline void typeInCell(QTableWidget* list, int row, int column, const QString& text,
                       bool enter = true)
{
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QLineEdit* editor = cellEditor(list);
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    if (enter) {
        typeInEditor(list, text);
        return;
    }
    typeText(editor, text);
}

inline void clickButton(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline QTableWidget* listOf(QWidget* dialog, const char* name)
{
    return dialog->findChild<QTableWidget*>(QString::fromLatin1(name));
}
