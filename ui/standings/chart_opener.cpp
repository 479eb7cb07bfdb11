#include "ui/standings/chart_opener.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "report/board_rules.h"
#include "report/season_series.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/season_chart.h"

ChartOpener::ChartOpener(season::Season& season, platform::Platform& platform, QWidget& window)
    : QObject(&window), s_(season), platform_(platform), window_(window)
{
    action_ = new QAction(QStringLiteral("График сезона…"), &window);
    action_->setObjectName(QStringLiteral("mnu_chart"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // An action of the window itself, so the shortcut works whenever the
    // window is active, not only while the menu is open.
    window.addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { openChart(); });
}

void ChartOpener::openChart(int highlight)
{
    // Made on first use only: most runs never open it, and start-up stays
    // as cheap as it was.
    if (!chart_) chart_ = new chart::ChartWindow(platform_, &window_);
    // Brought up to date even when hidden: it missed the changes since.
    chart_->showSeries(report::seasonSeries(s_, board::showsPilots(s_)), window_.windowTitle());
    if (highlight) chart_->highlight(highlight);
    chart_->open();
}

void ChartOpener::updateChart()
{
    // A closed chart is brought up to date when it opens again.
    if (chart_ && chart_->isVisible())
        chart_->showSeries(report::seasonSeries(s_, board::showsPilots(s_)), window_.windowTitle());
}
