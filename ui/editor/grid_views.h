#pragma once

// The places/teams switch below the editor's grid, and the team legend
// that its "Команды" button shows as a tip.

#include <QObject>
#include <QString>

#include "season/season.h"

class QGroupBox;
class QRadioButton;
class QWidget;

class GridViews : public QObject {
    Q_OBJECT

public:
    // Places the switch on `window`; it starts on the places view.
    GridViews(season::Season& season, QWidget& window);

    void showPlaces();
    void showTeams();
    // Words the legend for the screen the switch is on.
    void updateTeamLegend();

signals:
    // Before the view changes: what was typed in the view left is to reach
    // the season data instead of being refilled away.
    void leavingView();
    // The season's grid mode is now the chosen view's, titled `caption`.
    void viewShown(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showView(season::GridMode mode, const QString& caption);

    season::Season& s_;
    QGroupBox* frame_ = nullptr;
    QRadioButton* places_ = nullptr;
    QRadioButton* teams_ = nullptr;
};
