#include "ui/standings/standings_menu_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "ui/ui_setup.h"

namespace {

QAction* commandAction(QMenu* menu, const QString& text, const char* name,
                       const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // Of the window, so the keys work while no menu is open.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

}  // namespace

StandingsMenuBar::StandingsMenuBar(QWidget& window, const QList<QAction*>& tableActions,
                                   QAction* chartAction)
    : QObject(&window)
{
    bar_ = new QMenuBar(&window);
    bar_->setObjectName(QStringLiteral("MenuBar"));
    // Always in the window: a desktop's global menu would take the bar
    // away and leave the strip the window grew by empty.
    bar_->setNativeMenuBar(false);
    // Its font is the application's, which is the windows' own: set
    // again here, it would only be resolved and propagated once more.
    // Painted in the window's yellow, as the rest of it.
    bar_->setAutoFillBackground(true);

    seasonMenu_ = bar_->addMenu(QStringLiteral("&Сезон"));
    seasonMenu_->setObjectName(QStringLiteral("mnu_season"));
    newSeason_ = commandAction(seasonMenu_, QStringLiteral("&Новый сезон…"), "mnu_new_season",
                               QKeySequence(Qt::CTRL | Qt::Key_N));
    openSeason_ = commandAction(seasonMenu_, QStringLiteral("&Открыть сезон…"), "mnu_open_season",
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    calendar_ = commandAction(seasonMenu_, QStringLiteral("&Календарь и команды…"), "mnu_calendar");
    seasonMenu_->addSeparator();
    exit_ = commandAction(seasonMenu_, QStringLiteral("&Выход"), "mnu_exit");

    tableMenu_ = bar_->addMenu(QStringLiteral("&Таблица"));
    tableMenu_->setObjectName(QStringLiteral("mnu_table"));
    // The board's own actions, whose texts carry no mnemonic (the board's
    // menu shows them as they are): here their first letters reach them.
    tableMenu_->addActions(tableActions);

    viewMenu_ = bar_->addMenu(QStringLiteral("&Вид"));
    viewMenu_->setObjectName(QStringLiteral("mnu_view"));
    viewGroup_ = new QActionGroup(this);
    viewGroup_->setExclusive(true);
    pilots_ = commandAction(viewMenu_, QStringLiteral("&Пилоты"), "mnu_view_pilots");
    teams_ = commandAction(viewMenu_, QStringLiteral("&Команды"), "mnu_view_teams");
    for (QAction* option : {pilots_, teams_}) {
        option->setCheckable(true);
        viewGroup_->addAction(option);
    }
    pilots_->setChecked(true);
    viewMenu_->addSeparator();
    addViewAction(chartAction);
    for (QMenu* menu : {tableMenu_, viewMenu_}) menu->installEventFilter(this);

    helpMenu_ = bar_->addMenu(QStringLiteral("С&правка"));
    helpMenu_->setObjectName(QStringLiteral("mnu_help"));
    about_ = commandAction(helpMenu_, QStringLiteral("&О программе"), "mnu_about");

    connect(newSeason_, &QAction::triggered, this, &StandingsMenuBar::newSeasonRequested);
    connect(openSeason_, &QAction::triggered, this, &StandingsMenuBar::openSeasonRequested);
    connect(calendar_, &QAction::triggered, this, &StandingsMenuBar::calendarRequested);
    connect(exit_, &QAction::triggered, this, &StandingsMenuBar::exitRequested);
    connect(pilots_, &QAction::triggered, this, &StandingsMenuBar::pilotsRequested);
    connect(teams_, &QAction::triggered, this, &StandingsMenuBar::teamsRequested);
    connect(about_, &QAction::triggered, this, &StandingsMenuBar::aboutRequested);

    // The height of a classic Windows menu bar; taller only where the
    // font needs it. Fixed, so the window's height does not hang on which
    // stand-in font a desktop picks by a pixel.
    bar_->setFixedHeight(std::max(bar_->sizeHint().height(), 19));
    bar_->setGeometry(0, 0, window.width(), bar_->height());
}

bool StandingsMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier) || key->text().size() != 1)
        return false;
    const QString letter = key->text().toUpper();
    for (QAction* action : menu->actions()) {
        if (!action->isEnabled() || action->text().contains(u'&') ||
            !action->text().startsWith(letter, Qt::CaseInsensitive))
            continue;
        // Closed first, as a mnemonic closes it, so a box the command
        // opens is not covered by the menu.
        menu->hide();
        action->trigger();
        return true;
    }
    return false;
}

int StandingsMenuBar::height() const
{
    return bar_->height();
}

void StandingsMenuBar::addViewAction(QAction* action)
{
    viewMenu_->addAction(action);
}

void StandingsMenuBar::showView(bool pilots)
{
    (pilots ? pilots_ : teams_)->setChecked(true);
}
