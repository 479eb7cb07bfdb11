#pragma once

// «Открыть сезон…»: every season file of the program's folder, newest year
// first, with its stages run and its leader; a file that cannot be read is
// listed with the reason, and cannot be chosen. The dialog only picks a
// season; whoever opened it starts the program on it.

#include <QDialog>
#include <QString>
#include <vector>

#include "catalog/season_catalog.h"

class QPushButton;
class QTreeWidget;

class OpenSeasonDialog final : public QDialog {
    Q_OBJECT

public:
    OpenSeasonDialog(std::vector<catalog::SeasonEntry> seasons, QWidget* parent);

    // The suffix ("\2004.txt") of the season chosen; empty until one is.
    QString chosenSuffix() const { return chosen_; }

    QTreeWidget* list() const { return list_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void openCurrent();

    std::vector<catalog::SeasonEntry> seasons_;
    QTreeWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QString chosen_;
};
