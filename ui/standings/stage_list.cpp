#include "ui/standings/stage_list.h"

#include <QScrollBar>

StageList::StageList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    // One line per stage: no need to measure every entry.
    setUniformItemSizes(true);
}

QItemSelectionModel::SelectionFlags StageList::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // A click beside the entries selects nothing, and a toggle would leave the list without a stage
    // while the board still shows one; the selected stage stays selected.
    if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect) ||
        command.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
