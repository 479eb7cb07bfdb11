// Tooltips as the user sees them: the tip window that appears over a
// board label or the editor's switches shows the text exactly as typed,
// on one line, blanks kept, markup in a name shown as characters; the
// team legend takes more lines where the screen is too narrow for one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <functional>
#include <memory>

#include "editing/grid_rules.h"
#include "season/season_file.h"
#include "support/editor_probe.h"
#include "support/qt_print.h"
#include "support/scripted_platform.h"
#include "support/temp_season_dir.h"
#include "support/window_fixture.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/board_view.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

// The tip window Qt opens, if one is showing.
QLabel* shownTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

// The characters a tip label puts on screen.
QString shownText(const QLabel* tip)
{
    const bool rich = tip->textFormat() == Qt::RichText ||
                      (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
    if (!rich) return tip->text();
    QTextDocument document;
    document.setHtml(tip->text());
    return document.toPlainText();
}

// A place that has a tooltip: a whole widget, or a cell of the board
// (a rectangle of the board's widget), with the tip it carries.
struct Spot {
    QWidget* widget = nullptr;
    QRect rect;
    QString toolTip;
};

Spot spotOf(QWidget* widget)
{
    return {widget, widget->rect(), widget->toolTip()};
}

Spot spotOf(const BoardCellProbe& cell)
{
    return {cell.widget(), cell.geometry(), cell.toolTip()};
}

// Asks for the spot's tooltip the way the pointer resting on it does.
void hover(const Spot& spot)
{
    const QPoint at = spot.rect.center();
    QHelpEvent help(QEvent::ToolTip, at, spot.widget->mapToGlobal(at));
    QApplication::sendEvent(spot.widget, &help);
}

season::Season tenTeams()
{
    season::Season s = smallSeason(16, 10, 12);
    s.com_name[3] = QStringLiteral("<b>Заря</b> & Co");
    s.com_name[7] = QStringLiteral("Ветер  &&  Дождь");
    return s;
}

struct TipCase {
    const char* what;
    std::function<Spot(StandingsWindow&, ResultsEditor&)> spot;
};

void PrintTo(const TipCase& c, std::ostream* os)
{
    *os << c.what;
}

class ToolTips : public WindowFixture, public ::testing::WithParamInterface<TipCase> {
protected:
    void SetUp() override
    {
        dir_.write(season::kDefaultSuffix, tenTeams());
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        ASSERT_TRUE(form_->start(QString()));
        editor_ = new ResultsEditor(live_, platform_, *form_);
        editor_->buildGrid();
        editor_->show();
        editor_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor_));
        // The legend is made when the pointer crosses the switch's frame
        // (its own test moves the pointer there).
        editor_->updateTeamLegend();
    }

    void TearDown() override
    {
        // The tip window would fade out late; gone at once, it leaves
        // nothing for the next test to find.
        QToolTip::hideText();
        delete shownTip();
        WindowFixture::TearDown();
    }

    ResultsEditor* editor_ = nullptr;  // owned by form_
};

TEST_P(ToolTips, ShowTheTextAsTypedOnOneLine)
{
    const Spot spot = GetParam().spot(*form_, *editor_);
    ASSERT_NE(spot.widget, nullptr);
    const QString expected = spot.toolTip;
    ASSERT_FALSE(expected.isEmpty());

    hover(spot);
    const QLabel* tip = shownTip();
    ASSERT_NE(tip, nullptr) << "no tip window";
    EXPECT_EQ(shownText(tip), expected);
    // One line: the tip is no taller than one line of its font and its
    // margins, and as wide as the whole line.
    const QFontMetrics metrics(tip->font());
    EXPECT_LT(tip->height(), 2 * metrics.lineSpacing()) << "the tip wraps";
    EXPECT_GE(tip->width(), metrics.horizontalAdvance(expected));
}

INSTANTIATE_TEST_SUITE_P(Tips, ToolTips,
                         ::testing::Values(TipCase{"RedPositionsOnTheBoard",
                                                   [](StandingsWindow& f, ResultsEditor&) {
                                                       return spotOf(
                                                           probe(f).Label_position_new()[1]);
                                                   }},
                                           TipCase{"RenameHintOnTheNewNames",
                                                   [](StandingsWindow& f, ResultsEditor&) {
                                                       return spotOf(probe(f).Label_names_new()[2]);
                                                   }},
                                           TipCase{"BlueNamesOnTheOldNames",
                                                   [](StandingsWindow& f, ResultsEditor&) {
                                                       return spotOf(probe(f).Label_names_old()[3]);
                                                   }},
                                           TipCase{"PlacesHintInTheEditor",
                                                   [](StandingsWindow&, ResultsEditor& e) {
                                                       return spotOf(probe(e).Option1());
                                                   }}),
                         [](const ::testing::TestParamInfo<TipCase>& param) {
                             return param.param.what;
                         });

// The board's tip is the cell's under the pointer: none on the points, and
// none below the last row, even after a tip of a name was showing.
TEST_F(ToolTips, NoneOnThePointsOrBelowTheRows)
{
    const BoardCellProbe name = probe(*form_).Label_names_new()[1];
    hover(spotOf(name));
    ASSERT_NE(shownTip(), nullptr);
    QToolTip::hideText();
    delete shownTip();

    hover(spotOf(probe(*form_).Label_points_new()[1]));
    EXPECT_EQ(shownTip(), nullptr) << "a tip on the points";
    hover(spotOf(probe(*form_).Label_points_old()[2]));
    EXPECT_EQ(shownTip(), nullptr) << "a tip on the points";
    const int rows = probe(*form_).board()->rowCount();
    const BoardCellProbe below(probe(*form_).board(), BoardView::NamesNew, rows + 1);
    hover({below.widget(), below.geometry(), QString()});
    EXPECT_EQ(shownTip(), nullptr) << "a tip below the rows";
}

struct LegendTipCase {
    const char* what;
    std::function<season::Season()> make;
    bool breaksBetweenEntries = true;  // names short enough for a line
};

void PrintTo(const LegendTipCase& c, std::ostream* os)
{
    *os << c.what;
}

season::Season sample2003()
{
    QFile file(QStringLiteral(VARNEK_SOURCE_DIR "/data/2003.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString path = QDir::temp().filePath(QStringLiteral("varnek_tooltip_2003.txt"));
    {
        QFile copy(path);
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(file.readAll());
    }
    season::Season s;
    EXPECT_TRUE(season::readSeasonFile(s, path).ok());
    QFile::remove(path);
    return s;
}

season::Season teams(int count, const std::function<QString(int)>& name)
{
    season::Season s = smallSeason(16, count, 4);
    for (int t = 1; t <= count; ++t) s.com_name[t] = name(t);
    return s;
}

class TeamLegendTip : public WindowFixture, public ::testing::WithParamInterface<LegendTipCase> {
protected:
    void TearDown() override
    {
        QToolTip::hideText();
        delete shownTip();
        WindowFixture::TearDown();
    }
};

// The legend shows every team in full: on one line where the screen is
// wide enough, else on as many lines as it needs, the tip growing
// downwards and staying within the screen.
TEST_P(TeamLegendTip, ShowsEveryTeamWithinTheScreen)
{
    dir_.write(season::kDefaultSuffix, GetParam().make());
    form_ = std::make_unique<StandingsWindow>(live_, platform_);
    ASSERT_TRUE(form_->start(QString()));
    auto* results = new ResultsEditor(live_, platform_, *form_);
    results->buildGrid();
    results->show();
    results->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(results));
    // The pointer crossing the switch's frame makes the legend (its own
    // test moves the pointer there).
    results->updateTeamLegend();
    const QString legend = editor::teamLegend(live_);
    ASSERT_EQ(QString(probe(*results).Option2()->toolTip()).remove(u'\n'), legend);

    hover(spotOf(probe(*results).Option2()));
    const QLabel* tip = shownTip();
    ASSERT_NE(tip, nullptr) << "no tip window";
    QString shown = shownText(tip);
    const QStringList lines = shown.split(u'\n');
    EXPECT_EQ(shown.remove(u'\n'), legend) << "every team, as typed";

    const QRect screen = tip->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(tip->frameGeometry()))
        << "a tip " << tip->width() << " wide at " << tip->x() << " on a screen " << screen.width()
        << " wide";
    const QFontMetrics metrics(tip->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), tip->contentsRect().width())
            << line.toStdString();
    EXPECT_GE(tip->height(), static_cast<int>(lines.size()) * metrics.lineSpacing())
        << "as high as its lines";
    if (metrics.horizontalAdvance(legend) + 40 <= screen.width())
        EXPECT_EQ(lines.size(), 1) << "one line where it fits";
    else
        EXPECT_GT(lines.size(), 1);
    if (GetParam().breaksBetweenEntries) {
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(QStringLiteral(", "))) << lines[i].toStdString();
    }
}

// The runs on a screen of another size really get it.
TEST(Screen, IsAsWideAsTheRunAsksFor)
{
    const QString wanted = qEnvironmentVariable("VARNEK_SCREEN_WIDTH");
    if (wanted.isEmpty()) GTEST_SKIP() << "the platform's default screen";
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().width(), wanted.toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, TeamLegendTip,
    ::testing::Values(
        LegendTipCase{"TwoTeams",
                      [] {
                          return teams(2, [](int tc) {
                              return tc == 1 ? QStringLiteral("Заря") : QStringLiteral("Кедр");
                          });
                      }},
        LegendTipCase{"TenTeamsWithMarkupInNames", [] { return tenTeams(); }},
        LegendTipCase{"Sample2003", [] { return sample2003(); }},
        LegendTipCase{"ThirtyTeams",
                      [] {
                          return teams(30, [](int tc) {
                              return QStringLiteral("Команда %1 из Верхнеудинска").arg(tc);
                          });
                      }},
        LegendTipCase{"LongNamesWithBlanks",
                      [] {
                          return teams(3, [](int tc) {
                              QString name;
                              while (name.size() < 240)
                                  name += QStringLiteral("Северный ветер %1 ").arg(tc);
                              return name;
                          });
                      },
                      false},
        LegendTipCase{"LongNameWithoutBlanks",
                      [] { return teams(2, [](int) { return QString(255, u'Ж'); }); }, false}),
    [](const ::testing::TestParamInfo<LegendTipCase>& param) { return param.param.what; });

}  // namespace
