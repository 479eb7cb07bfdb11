// The standings window's menu bar, driven with real clicks and keys: every
// item runs its command and shows its shortcut, Alt and the mnemonics
// reach the items, the view pair follows the window's switch both ways,
// and nothing of it answers while the results editor is open.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "support/editor_probe.h"
#include "support/in_editor.h"
#include "ui/chart/chart_window.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/standings_menu_bar.h"
#include "ui/ui_setup.h"
#include "ui_standings_fixture.h"

namespace {

class MenuTest : public StandingsWindowTest {
protected:
    StandingsWindow& openWindow()
    {
        StandingsWindow& form = open(sixPilotsSeason());
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    QMenuBar* bar() const { return probe(*form_).menuBar(); }

    // A real click on a menu's title in the bar.
    void clickTitle(QMenu* menu)
    {
        QTest::mouseClick(bar(), Qt::LeftButton, {},
                          bar()->actionGeometry(menu->menuAction()).center());
    }

    // A real click on an item of an open menu.
    void clickItem(QMenu* menu, QAction* item)
    {
        ASSERT_TRUE(menu->isVisible()) << "the menu is not open";
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }

    // A key with the Russian letter it types, as a keyboard sends it.
    static void typeLetter(QWidget* target, QChar letter, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()),
                            QString(letter.toLower()), modifiers);
    }
};

struct ItemCase {
    const char* name;
    QMenu* (StandingsWindowProbe::*menu)() const;
    QAction* (StandingsWindowProbe::*item)() const;
    const char* text;  // as the menu shows it, without the mnemonic's mark
    QKeySequence shortcut;
    QChar titleLetter;  // Alt and this opens the menu
    QChar itemLetter;   // then this runs the item
};

const ItemCase kItems[] = {
    {"NewSeason", &StandingsWindowProbe::seasonMenu, &StandingsWindowProbe::newSeasonItem,
     "Новый сезон…", QKeySequence(Qt::CTRL | Qt::Key_N), u'С', u'Н'},
    {"OpenSeason", &StandingsWindowProbe::seasonMenu, &StandingsWindowProbe::openSeasonItem,
     "Открыть сезон…", QKeySequence(Qt::CTRL | Qt::Key_O), u'С', u'О'},
    {"Calendar", &StandingsWindowProbe::seasonMenu, &StandingsWindowProbe::calendarItem,
     "Календарь и команды…", QKeySequence(), u'С', u'К'},
    {"Exit", &StandingsWindowProbe::seasonMenu, &StandingsWindowProbe::exitItem, "Выход",
     QKeySequence(), u'С', u'В'},
    {"Copy", &StandingsWindowProbe::tableMenu, &StandingsWindowProbe::mnu_copy,
     "Копировать таблицу", QKeySequence(Qt::CTRL | Qt::Key_C), u'Т', u'К'},
    {"Save", &StandingsWindowProbe::tableMenu, &StandingsWindowProbe::mnu_save,
     "Сохранить таблицу…", QKeySequence(Qt::CTRL | Qt::Key_S), u'Т', u'С'},
    {"Print", &StandingsWindowProbe::tableMenu, &StandingsWindowProbe::mnu_print, "Печать…",
     QKeySequence(Qt::CTRL | Qt::Key_P), u'Т', u'П'},
    {"Pilots", &StandingsWindowProbe::viewMenu, &StandingsWindowProbe::pilotsItem, "Пилоты",
     QKeySequence(), u'В', u'П'},
    {"Teams", &StandingsWindowProbe::viewMenu, &StandingsWindowProbe::teamsItem, "Команды",
     QKeySequence(), u'В', u'К'},
    {"Chart", &StandingsWindowProbe::viewMenu, &StandingsWindowProbe::mnu_chart, "График сезона…",
     QKeySequence(Qt::CTRL | Qt::Key_G), u'В', u'Г'},
    {"About", &StandingsWindowProbe::helpMenu, &StandingsWindowProbe::aboutItem, "О программе",
     QKeySequence(), u'П', u'О'},
};

class MenuItem : public MenuTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    void SetUp() override
    {
        platform_.fileNames.push_back({QString(), QString()});  // the save is cancelled
        platform_.printAnswers.push_back([](QPrinter&) { return false; });
    }

    // Whether the item's command ran, told by what it leaves behind; the
    // board opens with the pilots shown.
    bool ran(const ItemCase& c, const QSignalSpy& newSeason, const QSignalSpy& calendar)
    {
        const std::string name = c.name;
        if (name == "NewSeason") return newSeason.count() == 1 && waitForDialog("NewSeason");
        if (name == "Calendar") return calendar.count() == 1 && waitForDialog("Calendar");
        if (name == "OpenSeason") return opened_.contains(QStringLiteral("OpenSeason"));
        if (name == "Exit") return platform_.ended == std::vector<int>{0};
        if (name == "Copy") return QGuiApplication::clipboard()->text().contains(u'\t');
        if (name == "Save") return platform_.fileDialogs.size() == 1;
        if (name == "Print") return platform_.printDialogs == 1;
        if (name == "Pilots") return probe(*form_).Option1()->isChecked();
        if (name == "Teams")
            return probe(*form_).Option2()->isChecked() &&
                   live_.board_mode == season::BoardMode::Teams;
        if (name == "Chart")
            return probe(*form_).chartWindow() && probe(*form_).chartWindow()->isVisible();
        if (name == "About")
            return platform_.boxes.size() == 1 &&
                   platform_.boxes[0].title == QStringLiteral("О программе");
        return false;
    }

    // The season dialogs, closed as soon as they are seen.
    void closeTheDialogsWhenTheyOpen()
    {
        watch_.setInterval(5);
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The season dialogs the commands open, noted and closed.
            if (!modal) return;
            const QString name = modal->objectName();
            if (name != QStringLiteral("OpenSeason") && name != QStringLiteral("NewSeason") &&
                name != QStringLiteral("Calendar"))
                return;
            opened_ << name;
            modal->close();
        });
        watch_.start();
    }

    void TearDown() override
    {
        if (form_ && probe(*form_).chartWindow()) probe(*form_).chartWindow()->close();
        QGuiApplication::clipboard()->clear();
        MenuTest::TearDown();
    }

    bool waitForDialog(const char* name)
    {
        return QTest::qWaitFor([&] { return opened_.contains(QLatin1String(name)); }, 2000);
    }

    QStringList opened_;
    QTimer watch_;
};

TEST_P(MenuItem, ShowsItsTextAndShortcutInItsMenu)
{
    const ItemCase& c = GetParam();
    StandingsWindow& form = openWindow();
    QMenu* menu = (probe(form).*c.menu)();
    QAction* item = (probe(form).*c.item)();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(menu->actions().contains(item));
    EXPECT_EQ(QString(item->text()).remove(u'&'), QString::fromUtf8(c.text));
    EXPECT_EQ(item->shortcut(), c.shortcut);
    EXPECT_TRUE(item->isEnabled());
}

TEST_P(MenuItem, AClickOnItRunsItsCommand)
{
    const ItemCase& c = GetParam();
    StandingsWindow& form = openWindow();
    QSignalSpy newSeason(probe(form).menuBarComponent(), &StandingsMenuBar::newSeasonRequested);
    QSignalSpy calendar(probe(form).menuBarComponent(), &StandingsMenuBar::calendarRequested);
    if (std::string(c.name) == "Pilots") QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    closeTheDialogsWhenTheyOpen();
    QMenu* menu = (probe(form).*c.menu)();
    clickTitle(menu);
    clickItem(menu, (probe(form).*c.item)());
    QTest::qWait(0);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(ran(c, newSeason, calendar));
}

TEST_P(MenuItem, AltAndTheMnemonicsRunIt)
{
    const ItemCase& c = GetParam();
    StandingsWindow& form = openWindow();
    QSignalSpy newSeason(probe(form).menuBarComponent(), &StandingsMenuBar::newSeasonRequested);
    QSignalSpy calendar(probe(form).menuBarComponent(), &StandingsMenuBar::calendarRequested);
    if (std::string(c.name) == "Pilots") QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    closeTheDialogsWhenTheyOpen();
    QMenu* menu = (probe(form).*c.menu)();
    typeLetter(QApplication::focusWidget() ? QApplication::focusWidget() : &form, c.titleLetter,
               Qt::AltModifier);
    ASSERT_TRUE(menu->isVisible()) << "Alt+" << QString(c.titleLetter).toStdString();
    typeLetter(menu, c.itemLetter);
    QTest::qWait(0);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(ran(c, newSeason, calendar));
}

TEST_P(MenuItem, ItsShortcutRunsIt)
{
    const ItemCase& c = GetParam();
    if (c.shortcut.isEmpty()) GTEST_SKIP() << "no shortcut";
    StandingsWindow& form = openWindow();
    QSignalSpy newSeason(probe(form).menuBarComponent(), &StandingsMenuBar::newSeasonRequested);
    QSignalSpy calendar(probe(form).menuBarComponent(), &StandingsMenuBar::calendarRequested);
    closeTheDialogsWhenTheyOpen();
    QTest::keySequence(probe(form).List1(), c.shortcut);
    QTest::qWait(0);
    EXPECT_TRUE(ran(c, newSeason, calendar));
}

INSTANTIATE_TEST_SUITE_P(Items, MenuItem, ::testing::ValuesIn(kItems),
                         [](const auto& param) { return std::string(param.param.name); });

// Not set on the bar, but taken from the application as the window's
// other controls take it.
TEST_F(MenuTest, TheBarIsInTheWindowsOwnFont)
{
    openWindow();
    EXPECT_EQ(bar()->font().toString(), ui::sansSerif(false).toString());
}

TEST_F(MenuTest, TheMenusStandInTheirOrderWithTheirMnemonics)
{
    openWindow();
    QStringList titles;
    for (QAction* action : bar()->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Сезон"), QStringLiteral("&Таблица"),
                                   QStringLiteral("&Вид"), QStringLiteral("С&правка")}));
    EXPECT_FALSE(bar()->isNativeMenuBar()) << "the bar stays in the window";
    const QList<QAction*> season = probe(*form_).seasonMenu()->actions();
    ASSERT_EQ(season.size(), 5);
    EXPECT_TRUE(season[3]->isSeparator());
    EXPECT_EQ(probe(*form_).tableMenu()->actions(),
              (QList<QAction*>{probe(*form_).mnu_copy(), probe(*form_).mnu_save(),
                               probe(*form_).mnu_print()}));
}

// The board's menu keeps its items; the bar shows the very same actions.
TEST_F(MenuTest, TheBoardsMenuKeepsItsItemsAndSharesTheActions)
{
    StandingsWindow& form = openWindow();
    QMenu* popup = probe(form).popupMenu();
    QStringList texts;
    for (QAction* action : popup->actions())
        texts << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Изменить имя пилота"),
                                  QStringLiteral("Изменить название команды"), QStringLiteral("-"),
                                  QStringLiteral("Копировать таблицу"),
                                  QStringLiteral("Сохранить таблицу…"), QStringLiteral("Печать…"),
                                  QStringLiteral("-"), QStringLiteral("График сезона…"),
                                  QStringLiteral("Расклад борьбы…")}));
    EXPECT_TRUE(probe(form).viewMenu()->actions().contains(probe(form).mnu_chart()));
}

TEST_F(MenuTest, TheViewPairFollowsTheSwitchBothWays)
{
    StandingsWindow& form = openWindow();
    EXPECT_TRUE(probe(form).pilotsItem()->isChecked());
    EXPECT_FALSE(probe(form).teamsItem()->isChecked());

    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    EXPECT_TRUE(probe(form).teamsItem()->isChecked());
    EXPECT_FALSE(probe(form).pilotsItem()->isChecked());

    clickTitle(probe(form).viewMenu());
    clickItem(probe(form).viewMenu(), probe(form).pilotsItem());
    EXPECT_TRUE(probe(form).Option1()->isChecked());
    EXPECT_EQ(live_.board_mode, season::BoardMode::Pilots);
    EXPECT_TRUE(probe(form).pilotsItem()->isChecked());

    // The item already on changes nothing.
    QSignalSpy shown(&form, &StandingsWindow::standingsShown);
    clickTitle(probe(form).viewMenu());
    clickItem(probe(form).viewMenu(), probe(form).pilotsItem());
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(probe(form).pilotsItem()->isChecked());
}

// The bar only adds a strip on top: below it the window is drawn pixel
// for pixel as it is without the bar.
TEST_F(MenuTest, TheClientAreaIsDrawnAsWithoutTheBar)
{
    StandingsWindow& form = openWindow();
    const int bar = probe(form).menuBar()->height();
    EXPECT_EQ(form.size(), QSize(794, 575 + bar));
    // Each pictured while it is the active window, as the list's
    // selection is drawn in the active colours then.
    QApplication::processEvents();
    const QImage with = form.grab().toImage();

    season::Season other;
    StandingsWindow without(other, platform_, nullptr, StandingsWindow::MenuBar::Left);
    ASSERT_TRUE(without.start(QString()));
    EXPECT_EQ(probe(without).menuBar(), nullptr);
    EXPECT_EQ(without.size(), QSize(794, 575));
    without.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &without; }));
    QApplication::processEvents();
    const QImage plain = without.grab().toImage();
    EXPECT_EQ(with.copy(0, bar, 794, 575), plain.copy(0, 0, 794, 575));
}

TEST_F(MenuTest, AViewActionAddedLaterJoinsTheViewMenuAtItsEnd)
{
    StandingsWindow& form = openWindow();
    auto* later = new QAction(QStringLiteral("Расклад борьбы…"), &form);
    form.menuBar()->addViewAction(later);
    EXPECT_EQ(probe(form).viewMenu()->actions().back(), later);
}

// While the editor is open the standings window takes no input, its bar
// included: no menu opens and no shortcut runs. Clicks and Alt go in as
// the desktop delivers them, to the window, where modality applies.
TEST_F(MenuTest, NothingAnswersWhileTheEditorIsOpen)
{
    StandingsWindow& form = openWindow();
    QSignalSpy newSeason(probe(form).menuBarComponent(), &StandingsMenuBar::newSeasonRequested);
    QWindow* window = form.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint title =
        bar()->mapTo(&form, bar()->actionGeometry(probe(form).seasonMenu()->menuAction()).center());
    auto anyMenuOpen = [&] { return QApplication::activePopupWidget() != nullptr; };
    inEditor(form, [&](ResultsEditor& editor) {
        QTest::mouseClick(window, Qt::LeftButton, {}, title);
        EXPECT_FALSE(anyMenuOpen()) << "a click on the bar";
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key(0x0421), QStringLiteral("с"),
                            Qt::AltModifier);  // Alt+С
        EXPECT_FALSE(anyMenuOpen()) << "Alt+С";
        QTest::keyClick(window, Qt::Key_Alt);
        QTest::keyClick(window, Qt::Key_Down);
        EXPECT_FALSE(anyMenuOpen()) << "Alt, then Down";
        QTest::keyClick(probe(form).List1(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(newSeason.count(), 0) << "Ctrl+N";
        QTest::mouseClick(probe(editor).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_EQ(newSeason.count(), 0);
    // Once it is closed the same input reaches the bar again (the
    // offscreen desktop gives the window back its activation only when
    // asked).
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
    QTest::mouseClick(window, Qt::LeftButton, {}, title);
    EXPECT_TRUE(probe(form).seasonMenu()->isVisible()) << "a click on the bar";
    probe(form).seasonMenu()->close();
    // Ctrl+N opens the new-season dialog: it is closed as soon as it shows.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    closer.start();
    QTest::keyClick(probe(form).List1(), Qt::Key_N, Qt::ControlModifier);
    closer.stop();
    EXPECT_EQ(newSeason.count(), 1) << "Ctrl+N";
}

}  // namespace
