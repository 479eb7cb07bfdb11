/*
 * Builds the editable tables and buttons of the season dialogs, and sizes a dialog to its screen.
 * A new table has no rows, and a cell has no item until one is set, so the text helpers cope with
 * a missing item. Call takeOpenEdit() before reading a table that may still have an open editor,
 * and fitToScreen() once the dialog has its layout, because it measures that layout.
 */
#include "ui/seasons/season_lists.h"

#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "ui/ui_setup.h"

namespace seasons {

void NameList::takeOpenEdit()
{
    if (state() != QAbstractItemView::EditingState) return;
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
        // A closed editor is hidden first and deleted later, so it may still be among the
        // children; only the visible one holds text to take. commitData() writes the text and
        // leaves the editor open.
        if (editor->isVisible()) commitData(editor);
    }
}

NameList* makeNameList(QWidget* parent, const QString& objectName, const QStringList& headings)
{
    auto* list = new NameList(0, static_cast<int>(headings.size()), parent);
    list->setObjectName(objectName);
    list->setHorizontalHeaderLabels(headings);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 takes the spare width; the others are as wide as their contents.
    for (int c = 1; c < headings.size(); ++c)
        list->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    // Tab leaves the list for the next widget instead of walking through the cells.
    list->setTabKeyNavigation(false);
    return list;
}

QString cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* list, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = list->item(row, column)) {
        item->setText(text);
        return;
    }
    // The table takes ownership of the new item.
    list->setItem(row, column, new QTableWidgetItem(text));
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // A push button in a dialog is auto-default unless told otherwise, and Enter elsewhere could
    // then press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    ui::pressOnEnter(button);
    return button;
}

namespace {

// The frame a desktop puts round a dialog, not known before it is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

void arrangeButtons(QGridLayout* row, int perRow)
{
    // Collected before any is removed, since removal shifts the layout's indexes. With two per
    // row, the button at index 3 lands in row 1, column 1.
    QList<QWidget*> buttons;
    for (int i = 0; i < row->count(); ++i) buttons << row->itemAt(i)->widget();
    for (QWidget* button : buttons) row->removeWidget(button);
    for (int i = 0; i < buttons.size(); ++i) row->addWidget(buttons[i], i / perRow, i % perRow);
}

}  // namespace

QGridLayout* makeButtonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QGridLayout;
    for (int i = 0; i < buttons.size(); ++i) row->addWidget(buttons[i], 0, i);
    return row;
}

void fitToScreen(QDialog& dialog, const QList<QGridLayout*>& buttonRows, QSize wanted)
{
    const QScreen* screen = dialog.screen();
    if (!screen) {
        dialog.resize(wanted);
        return;
    }
    // A free area of 1024 by 768 leaves 1008 by 728 for the dialog.
    const QSize room = screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    dialog.layout()->activate();
    if (dialog.minimumSizeHint().width() > room.width()) {
        for (QGridLayout* row : buttonRows) {
            arrangeButtons(row, 2);
            // Now, not when the posted layout request comes: the dialog's
            // size below is read from these.
            if (QWidget* box = row->parentWidget()) box->layout()->activate();
        }
        // Drops the sizes the outer layout remembers from before the fold, so the hint below is
        // the narrower one.
        dialog.layout()->invalidate();
        dialog.layout()->activate();
    }
    // The minimum has the last word: 560 wanted in a room of 500 gives 500, but a minimum of 520
    // makes it 520.
    dialog.resize(wanted.boundedTo(room).expandedTo(dialog.minimumSizeHint()));
}

}  // namespace seasons
