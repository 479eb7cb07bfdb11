#pragma once

#include <QListWidget>

// The stage selector's list: always exactly one stage selected while it
// has entries (Ctrl+click and Ctrl+Space cannot clear the selection), and
// no horizontal scroll bar: a long name is cut at the list's edge.
class StageList final : public QListWidget {
    Q_OBJECT

public:
    explicit StageList(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
