#include "ui/seasons/season_lists.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/ui_setup.h"

namespace seasons {

void NameList::takeOpenEdit()
{
    if (state() != QAbstractItemView::EditingState) return;
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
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
    for (int c = 1; c < headings.size(); ++c)
        list->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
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
    list->setItem(row, column, new QTableWidgetItem(text));
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    ui::pressOnEnter(button);
    return button;
}

}  // namespace seasons
