// The standings window at start-up: which season it opens, its captions,
// its layout, and the three commands of the bottom row that leave it or
// tell about it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/start_window.h"
#include "season/season_file.h"
#include "support/case_names.h"
#include "support/qt_print.h"
#include "support/sample_file.h"
#include "support/scripted_platform.h"
#include "support/season_bytes.h"
#include "support/temp_season_dir.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

using platform::Buttons;
using platform::Icon;
using season::Season;

namespace {

// Converts to UTF-8 so that Cyrillic text can be streamed into gtest failure messages, which take
// a std::string.
std::string str(const QString& s)
{
    return s.toStdString();
}

// A season whose stage count tells the files apart, with results up to
// stage `played`.
std::unique_ptr<Season> seasonWith(int stages, int played)
{
    // Two teams and four pilots, both counted from 1, so the loops below cover every pilot. Stages
    // after `played` keep what smallSeason gave them.
    auto s = std::make_unique<Season>(smallSeason(stages, 2, 4));
    for (int e = 1; e <= played; ++e) {
        for (int p = 1; p <= 4; ++p) {
            // The sum runs through four consecutive values, so each stage hands out 1 to 4 once
            // each, shifted by one from stage to stage. In stage 1 pilots 1, 2, 3, 4 get 3, 4, 1,
            // 2; in stage 2 they get 4, 1, 2, 3.
            s->rez_tabl[p][e] = static_cast<season::Int>((p + e) % 4 + 1);
            // Integer division pairs the pilots: 1 and 2 get 1, 3 and 4 get 2, which stays within
            // the two teams asked for above.
            s->com_tabl[p][e] = static_cast<season::Int>((p - 1) / 2 + 1);
        }
    }
    // Callers dereference the result within the same full expression, so the temporary season
    // lives until the file has been written.
    return s;
}

// Builds the directory, the season and the window but does not start it: each test calls start()
// itself, after it has changed the files or the state it wants to begin from. What the window asks
// of the outside world (boxes, program starts, program end) is recorded in platform_, so a test
// can go on after the program has "ended".
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::make_unique<TempSeasonDir>();
        // The two files differ in stage count, 16 against 17, so etap_count alone tells which one
        // was read. They also differ in progress: 5 stages played here, all 17 in the other.
        dir_->write(QStringLiteral("\\2003.txt"), *seasonWith(16, 5));
        dir_->write(QStringLiteral("\\2002.txt"), *seasonWith(17, 17));
        season_ = std::make_unique<Season>();
        form_ = std::make_unique<StandingsWindow>(*season_, platform_);
    }

    void TearDown() override
    {
        // The window works on *season_ and platform_, so it goes first. Only then does the loop
        // below look for windows, and whatever is still visible was left behind by something else.
        form_.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open: " << str(w->objectName());
        dir_.reset();
    }

    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Members are destroyed from the last to the first, so even without TearDown the window would
    // go before the season and the platform it uses.
    std::unique_ptr<TempSeasonDir> dir_;
    ScriptedPlatform platform_;
    std::unique_ptr<Season> season_;
    std::unique_ptr<StandingsWindow> form_;
};

// --- Which season, which captions, which season next ---------------------

struct StartCase {
    // Passed to start() as it stands, leading backslash included. An empty one asks for the
    // default season.
    const char* argument;
    const char* file;  // the file the argument names, relative to the directory
    // The test writes a file only when it is missing, so for 2003.txt and 2002.txt this must equal
    // the 16 and 17 stages SetUp gave them.
    int stages;        // written to that file, so the test sees it was read
    const char* title;
    const char* seasonButton;
    // The one argument the season button must hand to the newly started program.
    const char* otherSuffix;
};

// gtest finds this by the argument's type and uses it in its reports; without it a case would be
// printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << '"' << c.argument << '"';
}

class StartupArgument : public StartupTest, public ::testing::WithParamInterface<StartCase> {};

// Runs a whole life of the window in one go: start on the argument, check the season, captions and
// modes, then press the season button and check that the other season is launched and this program
// ends.
TEST_P(StartupArgument, OpensTheNamedFileWithItsCaptionsAndRelaunchesTheOther)
{
    const StartCase& c = GetParam();
    const QString argument = QString::fromUtf8(c.argument);
    const QString file = QString::fromUtf8(c.file);
    // The check needs a plain path with a slash, while the directory helper takes the backslash
    // form that the arguments use.
    if (!QFileInfo::exists(dir_->dir() + u'/' + file))
        dir_->write(u'\\' + file, *seasonWith(c.stages, 2));
    // State from before must not survive start-up.
    season_->board_mode = season::BoardMode::Teams;
    // Teams is the opposite of what start() must set in both modes, so the checks for Pilots and
    // Places below cannot pass on values that were simply left alone.
    season_->grid_mode = season::GridMode::Teams;
    season_->board_empty = false;

    ASSERT_TRUE(form_->start(argument));
    EXPECT_TRUE(platform_.boxes.empty()) << str(platform_.boxTexts().join(u'\n'));
    EXPECT_TRUE(form_->isVisible());
    // The season remembers the argument exactly as given, letter case and backslash included; only
    // an empty one is replaced by the default name.
    EXPECT_EQ(season_->sezon_file, argument.isEmpty() ? QStringLiteral("\\2003.txt") : argument);
    EXPECT_EQ(season_->etap_count, c.stages);
    EXPECT_EQ(form_->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(probe(*form_).Comm_sezon()->text(), QString::fromUtf8(c.seasonButton));
    EXPECT_TRUE(probe(*form_).Option1()->isChecked());
    EXPECT_FALSE(probe(*form_).Option2()->isChecked());
    EXPECT_EQ(season_->board_mode, season::BoardMode::Pilots);
    EXPECT_EQ(season_->grid_mode, season::GridMode::Places);
    EXPECT_FALSE(season_->board_empty) << "the first build has cleared the flag";
    EXPECT_EQ(probe(*form_).List1()->count(), c.stages);

    // The button is a restart, not a reload: a second program is started with the other file's
    // name, and this one then ends with code 0.
    click(probe(*form_).Comm_sezon());
    ASSERT_EQ(platform_.started.size(), 1u);
    EXPECT_EQ(platform_.started[0].program, dir_->dir() + QStringLiteral("/varnek"));
    // Comparing the whole list also rules out extra arguments. Starting on 2003.txt must pass on
    // 2002.txt, and starting on any other file here must pass on 2003.txt.
    EXPECT_EQ(platform_.started[0].arguments, QStringList{QString::fromUtf8(c.otherSuffix)});
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
    EXPECT_TRUE(platform_.boxes.empty());
}

// Only the default name, given or implied, yields the 2003 title and a button to 2002. Each other
// name is titled 2002 and leads back to 2003, even other.txt with its 3 stages. The last case
// takes a blank and Cyrillic letters through the path. The stage counts 18, 3 and 2 belong to
// files the test writes itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupArgument,
    ::testing::Values(
        StartCase{"", "2003.txt", 16, "Чемпионат 2003 г.", "Сезон 2002", "\\2002.txt"},
        StartCase{"\\2003.txt", "2003.txt", 16, "Чемпионат 2003 г.", "Сезон 2002", "\\2002.txt"},
        StartCase{"\\2002.txt", "2002.txt", 17, "Чемпионат 2002 г.", "Сезон 2003", "\\2003.txt"},
        // Compared as it stands: other letter case is another season.
        StartCase{"\\2003.TXT", "2003.TXT", 18, "Чемпионат 2002 г.", "Сезон 2003", "\\2003.txt"},
        StartCase{"\\other.txt", "other.txt", 3, "Чемпионат 2002 г.", "Сезон 2003", "\\2003.txt"},
        StartCase{"\\архив 2001.txt", "архив 2001.txt", 2, "Чемпионат 2002 г.", "Сезон 2003",
                  "\\2003.txt"}),
    [](const auto& param) { return "Argument" + textName(param.param.argument); });

// The program may end only after its successor has started; otherwise a failed start would leave
// the user with no window at all.
TEST_F(StartupTest, FailedRelaunchWarnsAndKeepsTheProgramRunning)
{
    ASSERT_TRUE(form_->start(QString()));
    platform_.startSucceeds = false;
    platform_.startError = QStringLiteral("Не найдена программа /нет/varnek.");
    click(probe(*form_).Comm_sezon());

    ASSERT_EQ(platform_.boxes.size(), 1u);
    const BoxCall& box = platform_.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(box.icon, Icon::Warning);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // The platform's own reason has to appear somewhere in the text; the words around it are left
    // open.
    EXPECT_NE(box.text.indexOf(platform_.startError), -1) << str(box.text);
    EXPECT_TRUE(platform_.ended.empty());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(season_->etap_count, 16);

    // Still fully working: the next attempt can succeed.
    platform_.startSucceeds = true;
    click(probe(*form_).Comm_sezon());
    // The failed attempt was recorded too, hence two entries, while `ended` holds one entry
    // because only the second attempt ended the program.
    EXPECT_EQ(platform_.started.size(), 2u);
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
}

TEST_F(StartupTest, ExitEndsAtOnceWithoutStartingAnything)
{
    ASSERT_TRUE(form_->start(QStringLiteral("\\2002.txt")));
    // Taken after start(), so the comparison covers just what the exit does to the file.
    const QByteArray before = dir_->bytes(QStringLiteral("\\2002.txt"));
    click(probe(*form_).Exit());
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
    EXPECT_TRUE(platform_.started.empty());
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_EQ(dir_->bytes(QStringLiteral("\\2002.txt")), before) << "nothing saved at the end";
}

TEST_F(StartupTest, AboutShowsTheInformationBoxWithTwoLines)
{
    ASSERT_TRUE(form_->start(QString()));
    click(probe(*form_).Comm_about());
    ASSERT_EQ(platform_.boxes.size(), 1u);
    const BoxCall& box = platform_.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("О программе"));
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // Splitting on the line feed makes the count strict: a trailing line break would give a third,
    // empty line and fail.
    const QStringList lines = box.text.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << str(box.text);
    EXPECT_NE(lines[0].indexOf(QStringLiteral("Varnek")), -1) << str(lines[0]);
    EXPECT_NE(lines[0].indexOf(QStringLiteral("Авторы")), -1) << str(lines[0]);
    // Points somewhere real: the program's own folder.
    EXPECT_NE(lines[1].indexOf(QDir::toNativeSeparators(dir_->dir())), -1) << str(lines[1]);
    // The box must not send the user to a web page; the folder checked above is the only place it
    // points to.
    EXPECT_EQ(box.text.indexOf(QStringLiteral("http")), -1);
    EXPECT_EQ(box.text.indexOf(QStringLiteral("www")), -1);
    EXPECT_TRUE(platform_.ended.empty());
}

// --- A season file that cannot be read -----------------------------------

TEST_F(StartupTest, UnreadableSeasonShowsTheReadersReportAndFails)
{
    // Announces 2 stages in its first line and stops long before their data is complete, so the
    // reader runs out of lines.
    const QByteArray broken = seasonFileBytes({"2", "Гран-при Юга", "Юг", "31"});
    // The first line is the stage count, and 31 is one more than the reader accepts.
    const QByteArray overfull = seasonFileBytes({"31"});
    struct Case {
        const char* what;
        const char* argument;
        QByteArray content;  // empty: no file at all
    };
    // Three different causes of failure must look alike to the user: one warning box, an empty
    // season and no board. For the missing file the content is empty, so nothing is written and
    // the name leads nowhere.
    for (const Case& c :
         {Case{"missing", "\\нет.txt", {}}, Case{"ends early", "\\2003.txt", broken},
          Case{"count above 30", "\\2002.txt", overfull}}) {
        SCOPED_TRACE(c.what);
        const QString argument = QString::fromUtf8(c.argument);
        if (!c.content.isEmpty()) dir_->writeBytes(argument, c.content);
        // The report the reader itself gives for this file.
        auto readBack = std::make_unique<Season>();
        // The expected wording comes from the reader itself, so the test holds when messages are
        // reworded. This call has to follow the write above, since it reads the very file the
        // window will read.
        const season::FileResult expected = season::Read_from_file(*readBack, argument);
        ASSERT_FALSE(expected.ok());

        // The platform outlives the loop's windows, so boxes of the previous case would otherwise
        // be counted again.
        platform_.boxes.clear();
        // The old window is dropped before the season it works on is replaced. A fresh season also
        // ensures that the zero counts checked below are not affected by an earlier case.
        form_.reset();
        season_ = std::make_unique<Season>();
        form_ = std::make_unique<StandingsWindow>(*season_, platform_);
        // The window is on screen, where it opens, before the box comes
        // over it.
        bool shownUnder = false;
        // Runs at the moment the box is requested, the only time the order can be observed: once
        // start() has returned, the window would look the same whether it was shown before or
        // after the box.
        platform_.onBox = [&](const BoxCall&) {
            const QRect screen = form_->screen()->availableGeometry();
            shownUnder = form_->isVisible() && form_->frameGeometry().center() == screen.center();
        };
        EXPECT_FALSE(form_->start(argument));
        // The hook refers to `shownUnder`, which ends with this pass of the loop, so it must not
        // stay installed.
        platform_.onBox = nullptr;
        EXPECT_TRUE(shownUnder);
        ASSERT_EQ(platform_.boxes.size(), 1u);
        EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
        EXPECT_EQ(platform_.boxes[0].icon, Icon::Warning);
        EXPECT_EQ(platform_.boxes[0].buttons, Buttons::Ok);
        EXPECT_EQ(platform_.boxes[0].text, expected.message());
        // A failed read leaves nothing half loaded: the broken file announces 2 stages, yet the
        // count must be 0.
        EXPECT_EQ(season_->etap_count, 0);
        EXPECT_EQ(season_->pil_count, 0);
        EXPECT_EQ(probe(*form_).List1()->count(), 0);
        EXPECT_TRUE(season_->board_empty) << "no board was built";
        if (!c.content.isEmpty()) {
            EXPECT_EQ(dir_->bytes(argument), c.content) << "the file is left as it was";
        }
    }
    EXPECT_TRUE(platform_.started.empty());
}

// --- Layout ----------------------------------------------------------------

struct ControlCase {
    const char* name;
    const char* parent;
    // Option1 at 416 inside Frame1, for example, stands at 72 + 416 = 488 in the client area.
    QRect geometry;  // relative to the parent
    // nullptr skips the caption check, as for the list, which has no caption. An empty string is
    // checked, so Frame1 must have no title.
    const char* caption;
    bool bold;
};

TEST_F(StartupTest, EveryControlHasItsPlaceCaptionAndFont)
{
    ASSERT_TRUE(form_->start(QString()));
    const ControlCase controls[] = {
        {"Frame1", "ClientArea", QRect(72, 3, 641, 48), "", false},
        {"Label4", "Frame1", QRect(32, 20, 153, 17), "Положение после этапа", true},
        {"List1", "ClientArea", QRect(264, 15, 177, 30), nullptr, true},
        {"Option1", "Frame1", QRect(416, 20, 81, 17), "Пилоты", true},
        {"Option2", "Frame1", QRect(528, 20, 97, 17), "Команды", true},
        {"Label1", "ClientArea", QRect(72, 57, 281, 17), "По новой системе:", true},
        {"Label2", "ClientArea", QRect(416, 57, 297, 17), "По старой системе:", true},
        {"Rezults", "ClientArea", QRect(72, 536, 137, 25), "Результаты гонок", false},
        {"Comm_sezon", "ClientArea", QRect(240, 536, 137, 25), "Сезон 2002", false},
        {"Comm_about", "ClientArea", QRect(408, 536, 137, 25), "О программе", false},
        {"Exit", "ClientArea", QRect(576, 536, 137, 25), "Выход", false},
    };
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        // Controls are looked up by object name, so renaming an object in the window breaks this
        // test even when nothing changes on screen.
        auto* w = form_->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        EXPECT_EQ(w->geometry(), c.geometry);
        EXPECT_TRUE(w->isVisible());
        if (c.caption) {
            // Stays empty for a widget that is none of the three kinds below, so such a widget
            // fails against a non-empty caption.
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(w))
                text = frame->title();
            EXPECT_EQ(text, QString::fromUtf8(c.caption));
        }
        if (qstrcmp(c.name, "Frame1") != 0) {
            // This is the family that was asked for, which Qt may replace with another when it is
            // not installed. The width check below therefore measures with the widget's font
            // metrics.
            EXPECT_EQ(w->font().family(), QStringLiteral("MS Sans Serif"));
            EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);
            EXPECT_EQ(w->font().bold(), c.bold);
        }
        // Every caption fits its control in the font actually used.
        if (c.caption && *c.caption && !qobject_cast<QGroupBox*>(w)) {
            // A radio button gives up 20 pixels to its mark and the gap after it: Option1 is 81
            // wide, so its caption has 61.
            const int room = qobject_cast<QRadioButton*>(w) ? w->width() - 20 : w->width();
            EXPECT_LE(w->fontMetrics().horizontalAdvance(QString::fromUtf8(c.caption)), room);
            EXPECT_LE(w->fontMetrics().height(), w->height());
        }
    }
    // The mask drops the vertical flags, so only the horizontal alignment is fixed here.
    EXPECT_EQ(qobject_cast<QLabel*>(probe(*form_).Label1())->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(qobject_cast<QLabel*>(probe(*form_).Label2())->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // The list lies over the frame, not under it.
    const QPoint listMiddle = probe(*form_).List1()->geometry().center();
    // The list and the frame are both children of the client area and overlap, so their stacking
    // order decides which one gets the mouse. The list's middle, (352, 29), lies inside the frame
    // as well.
    QWidget* top = probe(*form_).clientArea()->childAt(listMiddle);
    ASSERT_NE(top, nullptr);
    // childAt returns the deepest widget, which for a list is usually its viewport, so a
    // descendant counts too.
    EXPECT_TRUE(top == probe(*form_).List1() || probe(*form_).List1()->isAncestorOf(top));

    // The popup menu is not shown, and offers the two renames first.
    QMenu* menu = probe(*form_).popupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    // Further items may follow; just the first two are fixed.
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Изменить имя пилота"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Изменить название команды"));
}

TEST_F(StartupTest, WindowIsFixedCentredYellowAndHasItsIcon)
{
    ASSERT_TRUE(form_->start(QString()));
    // The client area keeps its size; the window is taller by the menu bar.
    QWidget* client = probe(*form_).clientArea();
    ASSERT_NE(probe(*form_).menuBar(), nullptr);
    // Measured, not assumed, because the bar's height depends on style and font. The other sizes
    // build on it: with a bar of 22 the window would be 597 high.
    const int bar = probe(*form_).menuBar()->height();
    EXPECT_GE(bar, 19);
    EXPECT_EQ(probe(*form_).menuBar()->geometry(), QRect(0, 0, 794, bar));
    EXPECT_EQ(client->geometry(), QRect(0, bar, 794, 575));
    EXPECT_EQ(form_->size(), QSize(794, 575 + bar));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form_->minimumSize(), QSize(794, 575 + bar));
    EXPECT_EQ(form_->maximumSize(), QSize(794, 575 + bar));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(form_->windowIcon().isNull());
    // An icon can be non-null and still have no picture to draw, so a real pixmap is asked for as
    // well.
    EXPECT_FALSE(form_->windowIcon().pixmap(32, 32).isNull());

    const QRect screen = form_->screen()->availableGeometry();
    const QPoint offset = form_->frameGeometry().center() - screen.center();
    // Whole-pixel centres are rounded, so a distance of up to 2, across and down together, still
    // counts as centred.
    EXPECT_LE(offset.manhattanLength(), 2)
        << "window at " << form_->frameGeometry().x() << "," << form_->frameGeometry().y();

    // Colours as painted, not only as set.
    const QColor yellow(255, 255, 192);
    const QImage shot = form_->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), yellow) << "window";
    EXPECT_EQ(shot.pixelColor(72 + 300, 3 + 3), yellow) << "frame, above the list";
    EXPECT_EQ(shot.pixelColor(72 + 10, 3 + 40), yellow) << "frame, left of the label";
    EXPECT_EQ(shot.pixelColor(72 + 416 + 75, 3 + 20 + 8), yellow) << "Option1";
    EXPECT_EQ(shot.pixelColor(72 + 528 + 92, 3 + 20 + 8), yellow) << "Option2";
    EXPECT_EQ(shot.pixelColor(72 + 32 + 150, 3 + 20 + 1), yellow) << "Label4 is transparent";
    for (QWidget* w : {static_cast<QWidget*>(probe(*form_).Frame1()),
                       static_cast<QWidget*>(probe(*form_).Option1()),
                       static_cast<QWidget*>(probe(*form_).Option2())}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), yellow) << str(w->objectName());
    }
    EXPECT_FALSE(probe(*form_).Label4()->autoFillBackground());
}

// Pressing Escape or asking the window to close is not a way out that
// skips the program's end: it ends as Exit does.
TEST_F(StartupTest, CloseRequestEndsTheProgramLikeExit)
{
    ASSERT_TRUE(form_->start(QString()));
    // close() goes through the window's close event, the same path a request from the desktop
    // takes. Exactly one end must be recorded, so ending twice would fail as well.
    form_->close();
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
    EXPECT_TRUE(platform_.started.empty());
}

// --- The sample seasons ----------------------------------------------------

class SampleStartup : public StartupTest,
                      public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {};

// The samples cover a season in progress and a finished one: 2003 has 16 stages and opens after
// stage 12, 2002 opens after its last, 17.
TEST_P(SampleStartup, OpensAfterTheLastStageWithResults)
{
    const auto [name, stages, after] = GetParam();
    const QString file = QString::fromUtf8(name);
    // QFile::copy refuses to overwrite, and SetUp has already written a file of this name.
    QFile::remove(dir_->path(u'\\' + file));
    ASSERT_TRUE(QFile::copy(sampleFile(file), dir_->path(u'\\' + file)));

    ASSERT_TRUE(form_->start(u'\\' + file));
    EXPECT_TRUE(platform_.boxes.empty()) << str(platform_.boxTexts().join(u'\n'));
    EXPECT_EQ(season_->etap_count, stages);
    EXPECT_EQ(probe(*form_).List1()->count(), stages);
    EXPECT_EQ(season_->posle_etapa, after);
    // Stages count from 1 and list rows from 0, so stage 12 is row 11. The names below are indexed
    // by stage, without that shift.
    EXPECT_EQ(probe(*form_).List1()->currentRow(), after - 1);
    EXPECT_EQ(probe(*form_).List1()->currentItem()->text(), season_->etap_name[after]);
}

INSTANTIATE_TEST_SUITE_P(Data, SampleStartup,
                         ::testing::Values(std::tuple{"2003.txt", 16, 12},
                                           std::tuple{"2002.txt", 17, 17}),
                         [](const auto& param) {
                             return "Sample" + textName(std::get<0>(param.param));
                         });

// Counts from index 1, where the board's rows begin, and skips hidden cells, since a colour left
// on an unused row is not something the user sees.
int countColoured(const std::vector<BoardCellProbe>& family, const QColor& colour)
{
    int n = 0;
    for (std::size_t i = 1; i < family.size(); ++i) {
        if (family[i]->isVisible() && family[i]->palette().color(QPalette::WindowText) == colour)
            ++n;
    }
    return n;
}

// What the 2003 sample is made to show when it opens: a leader already
// safe and rows where the two systems disagree, for pilots and for teams.
TEST_F(StartupTest, Sample2003OpensWithRedAndBlueMarks)
{
    QFile::remove(dir_->path(QStringLiteral("\\2003.txt")));
    ASSERT_TRUE(QFile::copy(sampleFile(QStringLiteral("2003.txt")),
                            dir_->path(QStringLiteral("\\2003.txt"))));
    ASSERT_TRUE(form_->start(QString()));
    const QColor red(255, 0, 0), blue(66, 39, 184);

    for (QRadioButton* view : {probe(*form_).Option1(), probe(*form_).Option2()}) {
        SCOPED_TRACE(str(view->text()));
        click(view);
        ASSERT_TRUE(view->isChecked());
        // The sample has 21 pilots and 10 teams. Index 0 is not a row, so the column needs at
        // least 22 or 11 entries.
        const int rows = view == probe(*form_).Option1() ? 21 : 10;
        ASSERT_GE(probe(*form_).Label_position_new().size(), static_cast<std::size_t>(rows + 1));
        // Red may stand in either system's column, so the two counts are added and one mark is
        // enough.
        EXPECT_GE(countColoured(probe(*form_).Label_position_new(), red) +
                      countColoured(probe(*form_).Label_position_old(), red),
                  1);
        // Row 1 is the leader. The count above could be met by a red mark further down, so this
        // one is checked by itself, again in either system.
        const bool leaderSafe =
            probe(*form_).Label_position_new()[1]->palette().color(QPalette::WindowText) == red ||
            probe(*form_).Label_position_old()[1]->palette().color(QPalette::WindowText) == red;
        EXPECT_TRUE(leaderSafe);
        // Blue marks rows where the systems disagree and is looked for in the names of the old
        // system.
        EXPECT_GE(countColoured(probe(*form_).Label_names_old(), blue), 1);
    }
}

// --- The program's start-up as main runs it -----------------------------------

struct MainCase {
    // Also serves as the test's name, so it must be unique and hold only letters and digits.
    const char* what;
    // nullptr means that the program is run with no argument at all.
    const char* argument;
    QStringList fileLines;  // the default season file; empty: none
    bool loopEntered;
};

void PrintTo(const MainCase& c, std::ostream* out)
{
    *out << c.what;
}

// Has no window of its own: runStandingsWindow creates it, and the fixture checks only that none
// stays visible afterwards.
class MainStartup : public ::testing::TestWithParam<MainCase> {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open: " << str(w->objectName());
    }
};

TEST_P(MainStartup, EntersTheEventLoopOnlyWithTheSeasonRead)
{
    const MainCase& c = GetParam();
    TempSeasonDir dir;
    // Always present, so a failure to read the default season also shows that the program does not
    // fall back on the other file.
    dir.write(QStringLiteral("\\2002.txt"), *seasonWith(17, 17));
    if (!c.fileLines.empty()) dir.writeBytes(season::kDefaultSuffix, seasonFileBytes(c.fileLines));
    ScriptedPlatform platform;
    int loops = 0;
    QString shownTitle;
    const QStringList arguments =
        c.argument ? QStringList{QString::fromUtf8(c.argument)} : QStringList{};
    // The lambda takes the place of the event loop, so the test can look at the window at the
    // moment the loop would begin and then let the program finish.
    const int code = runStandingsWindow(arguments, platform, [&] {
        ++loops;
        // What the loop would show: the window, up and filled in.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) shownTitle = w->windowTitle();
        }
        // Differs from both 0 and the failure code 1, so it can reach the result only by being
        // passed through.
        return 7;
    });
    if (c.loopEntered) {
        EXPECT_EQ(loops, 1);
        EXPECT_EQ(code, 7) << "the loop's code is the program's";
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_TRUE(shownTitle.startsWith(QStringLiteral("Чемпионат 200")));
    } else {
        // After a failed read the box is the last thing that happens: the loop is not entered and
        // the code is 1.
        EXPECT_EQ(loops, 0) << "the program ran on after a failed read";
        EXPECT_EQ(code, 1);
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].title, QStringLiteral("Ошибка!"));
    }
}

// The last case keeps a readable default file and still expects failure: a named season that is
// missing is reported, not replaced by the default.
INSTANTIATE_TEST_SUITE_P(
    Files, MainStartup,
    ::testing::Values(
        MainCase{"DefaultSeasonReadable", nullptr, {"1", "Приморья", "ПРМ", "0", "0", "0"}, true},
        MainCase{"OtherSeasonByItsArgument", "\\2002.txt", {}, true},
        MainCase{"DefaultSeasonMissing", nullptr, {}, false},
        MainCase{"DefaultSeasonEndsEarly", nullptr, {"3", "Приморья"}, false},
        MainCase{
            "NamedSeasonMissing", "\\2001.txt", {"1", "Приморья", "ПРМ", "0", "0", "0"}, false}),
    [](const ::testing::TestParamInfo<MainCase>& param) { return param.param.what; });

// Either season, first start or a start by the season button: the
// keyboard is on the stage list once the window is up, so the arrows pick
// stages and leave the view alone.
class FocusAtStart : public MainStartup {};

// Has to look from inside the loop callback, because focus exists only while the window is up and
// active. Each key press goes to the widget that really has the focus, so its effect on the season
// shows what a user would get.
TEST_P(FocusAtStart, IsOnTheStageList)
{
    TempSeasonDir dir;
    dir.write(QStringLiteral("\\2003.txt"), *seasonWith(16, 5));
    dir.write(QStringLiteral("\\2002.txt"), *seasonWith(17, 17));
    ScriptedPlatform platform;
    const QString argument = QString::fromUtf8(GetParam().argument);
    // Matches the seasons written above: 5 played stages in the default file, 17 in the other.
    const int played = argument.isEmpty() ? 5 : 17;
    QStringList arguments;
    // An empty parameter becomes an empty list, as in a plain first start, not a list with one
    // empty string.
    if (!argument.isEmpty()) arguments << argument;
    bool looked = false;
    runStandingsWindow(arguments, platform, [&] {
        StandingsWindow* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && qobject_cast<StandingsWindow*>(w))
                form = static_cast<StandingsWindow*>(w);
        }
        if (!form) {
            // ASSERT macros return without a value, which a callback returning int cannot do, so
            // the failure is added by hand before leaving.
            ADD_FAILURE() << "no standings window";
            return 0;
        }
        looked = true;
        form->activateWindow();
        // Qt reports a focus widget only for the active window, so asking earlier could yield
        // null.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, probe(*form).List1()) << (focus ? str(focus->objectName()) : "no focus");
        EXPECT_EQ(form->season().posle_etapa, played);
        // Up comes first because the 17-stage season opens on its last stage, where Down would
        // have nowhere to go. The stage drops from 17 to 16, or from 5 to 4.
        QTest::keyClick(focus, Qt::Key_Up);
        EXPECT_EQ(form->season().posle_etapa, played - 1);
        // On a radio button this arrow would move the choice to the other view; with the focus on
        // the list the board must stay on Pilots.
        QTest::keyClick(focus, Qt::Key_Right);
        EXPECT_EQ(form->season().board_mode, season::BoardMode::Pilots);
        QTest::keyClick(focus, Qt::Key_Down);
        EXPECT_EQ(form->season().posle_etapa, played);
        form->hide();
        return 0;
    });
    // Guards against a pass without any check: if the start had failed, the callback would not
    // have run and none of its expectations would have been tested.
    EXPECT_TRUE(looked);
    EXPECT_TRUE(platform.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, FocusAtStart,
    ::testing::Values(MainCase{"FirstStart", "", {}, true},
                      MainCase{"RestartedOnTheOtherSeason", "\\2002.txt", {}, true}),
    [](const ::testing::TestParamInfo<MainCase>& param) { return param.param.what; });

}  // namespace
