#pragma once

// «Новый сезон…»: the year, the calendar, the teams and the pilots of a
// new season, filled from the open one and edited in place. «Создать»
// checks the whole draft, writes the new file (never over another) and
// asks whether to open it; the opener starts the program on it.

#include <QDialog>

#include "season/new_season.h"
#include "season/season.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace seasons {
class NameList;
}

namespace platform {
class Platform;
}

class NewSeasonDialog final : public QDialog {
    Q_OBJECT

public:
    // `folder` is where the new season file goes.
    NewSeasonDialog(const season::Season& open, const QString& folder, platform::Platform& platform,
                    QWidget* parent = nullptr);

    // The season as the dialog shows it now.
    season::SeasonDraft draft() const;

    // The list's edit buttons, for each list in turn: «Добавить»,
    // «Удалить», «Вверх», «Вниз».
    enum class Edit { Add, Remove, Up, Down };

signals:
    // The user wants the new season open: `suffix` names its file.
    void openSeasonRequested(const QString& suffix);

private:
    QWidget* makeListBox(const QString& title, QTableWidget* list, const QString& buttonPrefix);
    void edit(QTableWidget* list, Edit what);
    void moveRow(QTableWidget* list, int from, int to);
    // Puts the team names into every pilot's chooser; `teamOf` gives each
    // pilot's team (1-based, 0 none) by row.
    void fillTeamChoosers(const std::vector<int>& teamOf);
    std::vector<int> pilotTeams() const;
    void addPilotRow(int row, const QString& name, int team);
    void create();

    QString folder_;
    platform::Platform& platform_;
    QLineEdit* year_ = nullptr;
    seasons::NameList* stages_ = nullptr;
    seasons::NameList* teams_ = nullptr;
    seasons::NameList* pilots_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<QGridLayout*> buttonRows_;
};
