#include "ui/standings/outlook_opener.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "outlook/outlook.h"
#include "report/board_rules.h"
#include "ui/outlook/outlook_window.h"

OutlookOpener::OutlookOpener(season::Season& season, QWidget& window)
    : QObject(&window), s_(season), window_(window)
{
    action_ = new QAction(QStringLiteral("Расклад борьбы…"), &window);
    action_->setObjectName(QStringLiteral("mnu_outlook"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // An action of the window itself, so the shortcut works whenever the
    // window is active, not only while the menu is open.
    window.addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { openOutlook(); });
}

void OutlookOpener::openOutlook()
{
    // Made on first use only, as the chart is.
    if (!outlook_) outlook_ = new outlook::OutlookWindow(&window_);
    // Brought up to date even when hidden: it missed the changes since.
    showCurrent();
    outlook_->open();
}

void OutlookOpener::updateOutlook()
{
    // A closed outlook is brought up to date when it opens again: the
    // search is not run for a window nobody sees.
    if (outlook_ && outlook_->isVisible()) showCurrent();
}

void OutlookOpener::showCurrent()
{
    const outlook::View view =
        board::showsPilots(s_) ? outlook::View::Pilots : outlook::View::Teams;
    outlook_->showOutlook(s_, outlook::outlookAfter(s_, s_.posle_etapa, view),
                          window_.windowTitle());
}
