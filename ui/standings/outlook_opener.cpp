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
    // The search starts first and the window, made on first use only as
    // the chart is, is built meanwhile; it is brought up to date even when
    // hidden, as it missed the changes since.
    std::future<outlook::Outlook> pending = startOutlook();
    if (!outlook_) outlook_ = new outlook::OutlookWindow(&window_);
    outlook_->showOutlook(s_, pending.get(), window_.windowTitle());
    outlook_->open();
}

void OutlookOpener::updateOutlook()
{
    // A closed outlook is brought up to date when it opens again: the
    // search is not run for a window nobody sees.
    if (outlook_ && outlook_->isVisible())
        outlook_->showOutlook(s_, startOutlook().get(), window_.windowTitle());
}

std::future<outlook::Outlook> OutlookOpener::startOutlook() const
{
    const outlook::View view =
        board::showsPilots(s_) ? outlook::View::Pilots : outlook::View::Teams;
    return outlook::outlookAfterAsync(s_, s_.posle_etapa, view);
}
