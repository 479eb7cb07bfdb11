#pragma once

// The stage selector at the top of the standings window: the list of
// stages and the pilots/teams switch, inside their frame. It reports what
// the user picks; the window decides what the board shows.

#include <QList>
#include <QObject>

#include "season/season.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

class StandingsWindowProbe;

class StageSelector final : public QObject {
    Q_OBJECT

public:
    StageSelector(season::Season& season, QWidget& window);

    // Fills the list with the season's stages and selects the newest one
    // with results, which shows it; with no stages, shows the season
    // before its first stage.
    void fillStages();

    // Empties the list without choosing a stage.
    void clearStages();

    // The list and the two options, in the window's Tab order.
    QList<QWidget*> tabStops() const;

    // Touch panning on the list; off while the window is being built.
    void setPanGestures(bool on);

    // Switches the view as a click on its option does.
    void chooseView(bool pilots);

signals:
    // `stage` is 1-based; 0 when the season has no stages.
    void stageChosen(season::Int stage);
    void pilotsChosen();
    void teamsChosen();
    // The switch has turned, by any means.
    void viewShown(bool pilots);

private:
    friend class StandingsWindowProbe;

    season::Season& s_;
    QGroupBox* frame_ = nullptr;
    QLabel* caption_ = nullptr;
    QRadioButton* pilots_ = nullptr;
    QRadioButton* teams_ = nullptr;
    QListWidget* list_ = nullptr;
};
