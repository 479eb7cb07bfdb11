#pragma once

// The season chart's window: the chart, the switch between the two points
// systems, the command that saves the chart as a picture and the one that
// closes it. Modeless; the standings window feeds it and keeps it current,
// it knows nothing of that window beyond where its parent stands on screen.

#include <QWidget>

#include "report/season_series.h"

class QPushButton;
class QRadioButton;

namespace platform {
class Platform;
}

namespace chart {

class SeasonChart;

class ChartWindow : public QWidget {
    Q_OBJECT

public:
    ChartWindow(platform::Platform& platform, QWidget* parent = nullptr);

    // New data and the standings window's caption ("Чемпионат 2003 г."),
    // which gives the title.
    void showSeries(report::SeasonSeries series, const QString& standingsCaption);

    // Shows the window, or brings it to the front when it is open. The
    // first time, it opens beside its parent window where the screen has
    // room.
    void open();

    // «Сохранить изображение…»: asks for a file and writes the chart as PNG.
    void saveImage();

    // The bytes of the PNG file the command writes.
    QByteArray pngBytes() const;

    // Brings out entry `entry`'s line, as a click on its name does; 0
    // brings out none.
    void highlight(int entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class ChartWindowProbe;

    SeasonChart* chart = nullptr;
    QRadioButton* newSystem = nullptr;
    QRadioButton* oldSystem = nullptr;
    QPushButton* save = nullptr;
    QPushButton* closeButton = nullptr;

    platform::Platform& platform_;
    QString caption_;
    // False when there is no shown parent to stand beside.
    bool placed_ = false;
};

// Puts `window`, not yet shown, beside the window of its parent where the
// screen has room (chartPlacement), with the parent's frame. False when the
// parent is not on a screen yet, so the caller can try again next time.
bool placeBesideOpener(QWidget& window);

}  // namespace chart
