// The standings board: what each row shows, the red and blue marks, the
// row layout and rows beyond what the window has room for. The rules
// themselves are checked without a window in report_board_rules_test.

#include <QAccessible>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <ostream>

#include "report/board_rules.h"
#include "ui/standings/board_view.h"
#include "ui_standings_fixture.h"

namespace {

using season::Int;
using season::Season;

QString pilotRow(int pilot, int team)
{
    return QStringLiteral(" Пилот %1 / Команда %2").arg(pilot).arg(team);
}

// ---------------------------------------------------------------------------
// The board on the window.

class BoardTest : public StandingsWindowTest {};

TEST_F(BoardTest, SixPilotsAfterStageThreeShowTheirStandingsWithoutRedAndTwoBlueNames)
{
    StandingsWindow& form = open(sixPilotsSeason());
    ASSERT_EQ(live_.posle_etapa, 3);

    const QStringList positions{" 1.", " 2.", " 3.", " 4.", " 5.", " 6."};
    EXPECT_EQ(captions(probe(form).Label_position_new()), positions);
    EXPECT_EQ(captions(probe(form).Label_position_old()), positions);
    EXPECT_EQ(captions(probe(form).Label_names_new()),
              (QStringList{pilotRow(3, 2), pilotRow(4, 2), pilotRow(2, 1), pilotRow(6, 3),
                           pilotRow(1, 1), pilotRow(5, 3)}));
    EXPECT_EQ(captions(probe(form).Label_points_new()),
              (QStringList{"23 ", "16 ", "16 ", "16 ", "10 ", "10 "}));
    EXPECT_EQ(captions(probe(form).Label_names_old()),
              (QStringList{pilotRow(3, 2), pilotRow(4, 2), pilotRow(2, 1), pilotRow(1, 1),
                           pilotRow(6, 3), pilotRow(5, 3)}));
    EXPECT_EQ(captions(probe(form).Label_points_old()),
              (QStringList{"19 ", "14 ", "12 ", "10 ", "10 ", "6 "}));

    EXPECT_TRUE(rowsIn(probe(form).Label_position_new(), kRed).empty());
    EXPECT_TRUE(rowsIn(probe(form).Label_position_old(), kRed).empty());
    EXPECT_EQ(rowsIn(probe(form).Label_names_old(), kBlue), (std::vector<int>{4, 5}));
    EXPECT_TRUE(rowsIn(probe(form).Label_names_new(), kBlue).empty());
    for (size_t i = 1; i < probe(form).Label_names_old().size(); ++i) {
        if (i != 4 && i != 5) {
            EXPECT_EQ(textColour(probe(form).Label_names_old()[i]),
                      textColour(probe(form).Label_names_old()[0]))
                << "row " << i;
        }
    }
}

struct FamilyLook {
    std::vector<BoardCellProbe> (StandingsWindowProbe::*family)() const;
    const char* name;
    int left, width;
    QColor background;
    Qt::Alignment horizontal;
    const char* toolTip;
};

void PrintTo(const FamilyLook& c, std::ostream* os)
{
    *os << c.name;
}

const char kRedTip[] =
    " Красным цветом выделяются позиции, которые гонщики или команды обеспечили себе в "
    "чемпионате. ";

class BoardLook : public StandingsWindowTest, public ::testing::WithParamInterface<FamilyLook> {};

TEST_P(BoardLook, EveryRowSitsWhereItsTemplateSaysAndLooksLikeIt)
{
    const FamilyLook& look = GetParam();
    StandingsWindow& form = open(sixPilotsSeason());
    const std::vector<BoardCellProbe> family = (probe(form).*look.family)();
    ASSERT_EQ(family.size(), 7u);

    // Element 0 is no row on screen.
    const BoardCellProbe& tmpl = family[0];
    EXPECT_EQ(tmpl->objectName(), look.name);
    EXPECT_FALSE(tmpl->isVisible());
    EXPECT_EQ(tmpl->geometry(), QRect(look.left, 57, look.width, 15));

    for (int i = 0; i <= 6; ++i) {
        const BoardCellProbe& label = family[i];
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_TRUE(label->isVisible());
            // Client-area coordinates, whatever the labels are placed on.
            EXPECT_EQ(QRect(label->mapTo(probe(form).clientArea(), QPoint(0, 0)), label->size()),
                      QRect(look.left, 18 * i + 57, look.width, 15));
            EXPECT_EQ(label->geometry(), QRect(look.left, 18 * i + 57, look.width, 15));
        }
        EXPECT_EQ(label->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::Window), look.background);
        if (i > 0) {
            // The background is drawn over the whole cell: its corners on
            // the left (on the right the next column overlaps by a pixel).
            const QImage image = label->grab().toImage();
            EXPECT_EQ(image.pixelColor(0, 0), look.background);
            EXPECT_EQ(image.pixelColor(0, image.height() - 1), look.background);
        }
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, look.horizontal);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->toolTip(), QString::fromUtf8(look.toolTip));
    }
}

// Screen readers and other accessibility tools read the board cell by
// cell: each row's text, at the place on screen where it is drawn.
TEST_P(BoardLook, EveryRowIsReadByAccessibilityToolsWithItsTextAndPlace)
{
    const FamilyLook& look = GetParam();
    StandingsWindow& form = open(sixPilotsSeason());
    const std::vector<BoardCellProbe> family = (probe(form).*look.family)();
    ASSERT_EQ(family.size(), 7u);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(probe(form).board());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->childCount(), 6 * 6);
    for (int i = 1; i <= 6; ++i) {
        const BoardCellProbe& label = family[i];
        SCOPED_TRACE(i);
        QAccessibleInterface* cell = label->accessible();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::StaticText);
        EXPECT_FALSE(label->text().trimmed().isEmpty());
        EXPECT_EQ(cell->text(QAccessible::Name), label->text());
        EXPECT_FALSE(cell->state().invisible);
        EXPECT_EQ(cell->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
        EXPECT_EQ(cell->rect().topLeft(),
                  probe(form).clientArea()->mapToGlobal(QPoint(look.left, 18 * i + 57)));
        // Navigation both ways, and the cell found again under its place.
        EXPECT_EQ(cell->parent(), board);
        EXPECT_EQ(board->child(board->indexOfChild(cell)), cell);
        EXPECT_EQ(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, BoardLook,
    ::testing::Values(
        FamilyLook{&StandingsWindowProbe::Label_position_new, "Label_position_new", 72, 33,
                   QColor(255, 255, 128), Qt::AlignLeft, kRedTip},
        FamilyLook{&StandingsWindowProbe::Label_names_new, "Label_names_new", 104, 225,
                   QColor(192, 255, 192), Qt::AlignLeft,
                   " Для изменения имени пилота или названия команды воспользуйтесь правой "
                   "кнопкой мыши. "},
        FamilyLook{&StandingsWindowProbe::Label_points_new, "Label_points_new", 328, 41,
                   QColor(255, 224, 192), Qt::AlignRight, ""},
        FamilyLook{&StandingsWindowProbe::Label_position_old, "Label_position_old", 416, 33,
                   QColor(192, 192, 255), Qt::AlignLeft, kRedTip},
        FamilyLook{&StandingsWindowProbe::Label_names_old, "Label_names_old", 448, 225,
                   QColor(192, 255, 255), Qt::AlignLeft,
                   " Синим цветом выделяются отличия в турнирной таблице по старой и новой "
                   "системе начисления очков. "},
        FamilyLook{&StandingsWindowProbe::Label_points_old, "Label_points_old", 672, 41,
                   QColor(192, 255, 192), Qt::AlignRight, ""}),
    ByPrintTo());

TEST_F(BoardTest, HeadingsStayCentredAboveTheColumns)
{
    StandingsWindow& form = open(sixPilotsSeason());
    EXPECT_EQ(probe(form).Label1()->text(), QStringLiteral("По новой системе:"));
    EXPECT_EQ(probe(form).Label1()->geometry(), QRect(72, 57, 281, 17));
    EXPECT_EQ(probe(form).Label2()->text(), QStringLiteral("По старой системе:"));
    EXPECT_EQ(probe(form).Label2()->geometry(), QRect(416, 57, 297, 17));
    EXPECT_TRUE(probe(form).Label1()->isVisible());
    EXPECT_TRUE(probe(form).Label2()->isVisible());
}

// Red marks through the window: each column with its own totals and the
// margin of its system and view. Totals and orders are set directly and
// the board rebuilt, as every caller does after the engine has run.
struct RedCase {
    const char* what;
    bool pilots;
    Int stagesLeft;
    Int leadNew, leadOld;
    bool redNew, redOld;
};

void PrintTo(const RedCase& c, std::ostream* os)
{
    *os << c.what;
}

class RedMarks : public StandingsWindowTest, public ::testing::WithParamInterface<RedCase> {};

// What a label puts on screen: the colour of its corner (its background)
// and whether any of its text is drawn in red.
struct Drawn {
    QColor background;
    bool redText = false;
};

Drawn drawn(const BoardCellProbe& label)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Drawn out;
    // Bottom left: the next column overlaps the right edge by a pixel.
    out.background = image.pixelColor(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Glyph edges blend into the background; the core is red.
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) out.redText = true;
        }
    }
    return out;
}

TEST_P(RedMarks, FollowEachColumnsMarginAndLead)
{
    const RedCase& c = GetParam();
    StandingsWindow& form = open(smallSeason(10, 3, 3));
    live_.board_mode = c.pilots ? season::BoardMode::Pilots : season::BoardMode::Teams;
    live_.posle_etapa = static_cast<Int>(10 - c.stagesLeft);
    auto& totalNew = c.pilots ? live_.pil_new : live_.com_new;
    auto& totalOld = c.pilots ? live_.pil_old : live_.com_old;
    auto& orderNew = c.pilots ? live_.pil_order_new : live_.com_order_new;
    auto& orderOld = c.pilots ? live_.pil_order_old : live_.com_order_old;
    // Rows: entry 2, entry 1, entry 3; the last row far ahead of nobody.
    orderNew = {0, 2, 1, 3};
    orderOld = {0, 2, 1, 3};
    totalNew[2] = 200;
    totalNew[1] = static_cast<Int>(200 - c.leadNew);
    totalNew[3] = 50;
    totalOld[2] = 200;
    totalOld[1] = static_cast<Int>(200 - c.leadOld);
    totalOld[3] = 50;
    probe(form).rebuildBoard();

    ASSERT_EQ(probe(form).Label_position_new().size(), 4u);
    EXPECT_EQ(textColour(probe(form).Label_position_new()[1]) == kRed, c.redNew) << c.what;
    EXPECT_EQ(textColour(probe(form).Label_position_old()[1]) == kRed, c.redOld) << c.what;
    EXPECT_EQ(probe(form).Label_points_new()[1]->text(), QStringLiteral("200 "));
    // The last row is never red, whatever it holds.
    EXPECT_NE(textColour(probe(form).Label_position_new()[3]), kRed);
    EXPECT_NE(textColour(probe(form).Label_position_old()[3]), kRed);

    // As drawn: red digits on the column's own background.
    const Drawn newCell = drawn(probe(form).Label_position_new()[1]);
    const Drawn oldCell = drawn(probe(form).Label_position_old()[1]);
    EXPECT_EQ(newCell.background, QColor(255, 255, 128));
    EXPECT_EQ(oldCell.background, QColor(192, 192, 255)) << "the old column keeps its colour";
    EXPECT_EQ(newCell.redText, c.redNew);
    EXPECT_EQ(oldCell.redText, c.redOld);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, RedMarks,
    ::testing::Values(RedCase{"pilots, one left, exactly 10", true, 1, 10, 10, false, false},
                      RedCase{"pilots, one left, 11", true, 1, 11, 11, true, true},
                      RedCase{"pilots, two left, 21 and 20", true, 2, 21, 20, true, false},
                      RedCase{"teams, two left, 37 and 32", false, 2, 37, 32, true, false},
                      RedCase{"teams, two left, 36 and 33", false, 2, 36, 33, false, true},
                      RedCase{"after the last stage", false, 0, 150, 150, false, false}),
    ByPrintTo());

// One stage left (10 points for a pilot); the rows below the top hold
// different pilots in the two columns:
//   new: pilot 3 32, pilot 2 22, pilot 1 20, pilot 4 0;
//   old: pilot 3 28, pilot 1 20, pilot 2 16, pilot 4 0.
// Only row 3 leads its own next row by more than 10 in either column
// (row 1 would be red against the other column's next row); rows 2 and 3
// name different pilots, so they are blue.
TEST_F(BoardTest, EachColumnsMarksFollowItsOwnRows)
{
    Season s = smallSeason(5, 4, 4);
    const int places[5][4] = {{}, {1, 1, 0, 0}, {2, 2, 3, 0}, {3, 3, 1, 1}, {0, 0, 0, 0}};
    for (int p = 1; p <= 4; ++p) {
        for (int e = 1; e <= 4; ++e) {
            s.rez_tabl[p][e] = static_cast<Int>(places[p][e - 1]);
            s.com_tabl[p][e] = static_cast<Int>(places[p][e - 1] ? p : 0);
        }
    }
    StandingsWindow& form = open(s);
    ASSERT_EQ(live_.posle_etapa, 4);
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"32 ", "22 ", "20 ", "0 "}));
    EXPECT_EQ(captions(probe(form).Label_points_old()), (QStringList{"28 ", "20 ", "16 ", "0 "}));
    EXPECT_EQ(probe(form).Label_names_new()[2]->text(), pilotRow(2, 2));
    EXPECT_EQ(probe(form).Label_names_old()[2]->text(), pilotRow(1, 1));
    EXPECT_EQ(rowsIn(probe(form).Label_position_new(), kRed), (std::vector<int>{3}));
    EXPECT_EQ(rowsIn(probe(form).Label_position_old(), kRed), (std::vector<int>{3}));
    EXPECT_EQ(rowsIn(probe(form).Label_names_old(), kBlue), (std::vector<int>{2, 3}));
    EXPECT_TRUE(rowsIn(probe(form).Label_names_new(), kBlue).empty());
}

TEST_F(BoardTest, TheLastRowIsNotRedThoughItsPointsExceedWhatIsStillToWin)
{
    // After stage 2 of 3: 20 and 16 points (old system 20 and 12).
    Season s = smallSeason(3, 1, 2);
    for (int p = 1; p <= 2; ++p) {
        s.rez_tabl[p][1] = s.rez_tabl[p][2] = static_cast<Int>(p);
        s.com_tabl[p][1] = s.com_tabl[p][2] = 1;
    }
    StandingsWindow& form = open(s);
    ASSERT_EQ(captions(probe(form).Label_points_new()), (QStringList{"20 ", "16 "}));
    ASSERT_EQ(captions(probe(form).Label_points_old()), (QStringList{"20 ", "12 "}));
    EXPECT_TRUE(rowsIn(probe(form).Label_position_new(), kRed).empty());
    EXPECT_TRUE(rowsIn(probe(form).Label_position_old(), kRed).empty());
}

TEST_F(BoardTest, MarksOfAnEarlierStageDoNotCarryOver)
{
    // Three stages; pilot 1 wins the first two, nobody else scores. After
    // stage 2 his lead of 20 beats the 10 still to win: red. After stage 1
    // his 10 cannot beat the 20 still to win.
    Season s = smallSeason(3, 2, 3);
    s.rez_tabl[1][1] = s.rez_tabl[1][2] = 1;
    s.com_tabl[1][1] = 1;
    s.com_tabl[1][2] = 2;
    StandingsWindow& form = open(s);
    ASSERT_EQ(live_.posle_etapa, 2);
    EXPECT_EQ(rowsIn(probe(form).Label_position_new(), kRed), (std::vector<int>{1}));
    EXPECT_EQ(rowsIn(probe(form).Label_position_old(), kRed), (std::vector<int>{1}));
    EXPECT_EQ(probe(form).Label_names_new()[1]->text(), QStringLiteral(" Пилот 1 / Команда 2"));

    probe(form).List1()->setCurrentRow(0);
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"10 ", "0 ", "0 "}));
    EXPECT_TRUE(rowsIn(probe(form).Label_position_new(), kRed).empty());
    EXPECT_TRUE(rowsIn(probe(form).Label_position_old(), kRed).empty());
    EXPECT_EQ(probe(form).Label_names_new()[1]->text(), QStringLiteral(" Пилот 1 / Команда 1"));
}

TEST_F(BoardTest, IdenticalNamesOfDifferentEntriesOnARowAreNotBlue)
{
    // Teams 1 and 2 share a name. Team 1: a win and a fifth place (14 new,
    // 12 old); team 2: two second places (16 new, 12 old). The new system
    // puts team 2 first, the old one team 1 on count-back.
    Season s = smallSeason(3, 3, 2);
    for (int e = 1; e <= 3; ++e) s.etap_klass[e] = 8;
    s.com_name[2] = s.com_name[1];
    s.rez_tabl[1][1] = 1;
    s.rez_tabl[1][2] = 5;
    s.rez_tabl[2][1] = 2;
    s.rez_tabl[2][2] = 2;
    s.com_tabl[1][1] = s.com_tabl[1][2] = 1;
    s.com_tabl[2][1] = s.com_tabl[2][2] = 2;
    StandingsWindow& form = open(s);
    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    ASSERT_EQ(live_.board_mode, season::BoardMode::Teams);
    ASSERT_EQ(live_.com_order_new[1], 2);
    ASSERT_EQ(live_.com_order_old[1], 1);
    EXPECT_TRUE(rowsIn(probe(form).Label_names_old(), kBlue).empty());
}

TEST_F(BoardTest, SwitchingToTeamsReplacesEveryPilotRowWithATeamRow)
{
    StandingsWindow& form = open(sixPilotsSeason());
    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    for (const auto& family : {probe(form).Label_position_new(), probe(form).Label_names_new(),
                               probe(form).Label_points_new(), probe(form).Label_position_old(),
                               probe(form).Label_names_old(), probe(form).Label_points_old()})
        EXPECT_EQ(family.size(), 4u);
    // Teams 1 and 3 tie on 26; team 1 has the only win.
    EXPECT_EQ(captions(probe(form).Label_names_new()),
              (QStringList{" Команда 2", " Команда 1", " Команда 3"}));
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"39 ", "26 ", "26 "}));
    EXPECT_EQ(captions(probe(form).Label_points_old()), (QStringList{"33 ", "22 ", "16 "}));
    // The pilot board had blue rows 4 and 5; both team orders agree.
    EXPECT_TRUE(rowsIn(probe(form).Label_names_old(), kBlue).empty());
    // Rows 4 to 6 of the pilot board are gone from the window.
    EXPECT_EQ(probe(form).board()->rowCount(), 3);
    for (int column = 0; column < BoardView::kColumns; ++column) {
        for (int row = 4; row <= 6; ++row) {
            const BoardCellProbe cell(probe(form).board(), column, row);
            EXPECT_FALSE(cell.isVisible()) << row;
            EXPECT_TRUE(cell.text().isEmpty()) << row;
        }
    }
    // Nothing is drawn there either: the window's own background.
    const QImage below =
        probe(form).clientArea()->grab(QRect(72, board::rowTop(4), 641, 15)).toImage();
    for (int x = 0; x < below.width(); ++x)
        EXPECT_EQ(below.pixelColor(x, 7), form.palette().color(QPalette::Window)) << x;
}

// ---------------------------------------------------------------------------
// More rows than the window has room for.

class ManyRows : public StandingsWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ManyRows, EveryRowStaysReachableAndNoneCoversTheControls)
{
    const int pilots = GetParam();
    StandingsWindow& form = open(smallSeason(2, 2, pilots));
    ASSERT_EQ(probe(form).Label_names_new().size(), static_cast<size_t>(pilots + 1));

    // The board region lies between the headings and the command buttons.
    auto* area = form.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QRect board(area->mapTo(probe(form).clientArea(), QPoint(0, 0)), area->size());
    EXPECT_GE(board.top(), probe(form).Label1()->geometry().bottom() + 1);
    EXPECT_LE(board.bottom(), 535);
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), pilots > 25);

    auto windowRect = [&](const BoardCellProbe& label) {
        return QRect(label->mapTo(probe(form).clientArea(), QPoint(0, 0)), label->size());
    };
    // Neighbours overlap by one pixel, so a label may lose one column to
    // the next one; what matters is that no row is cut off.
    auto fullyShown = [&](const BoardCellProbe& label) {
        const QRect shown = label->visibleRegion().boundingRect();
        return shown.top() == 0 && shown.height() == label->height() &&
               shown.width() >= label->width() - 1 && board.contains(windowRect(label));
    };
    for (int i = 1; i <= std::min(pilots, 25); ++i) {
        EXPECT_EQ(windowRect(probe(form).Label_names_old()[i]), QRect(448, 18 * i + 57, 225, 15));
        EXPECT_TRUE(fullyShown(probe(form).Label_points_old()[i])) << "row " << i;
    }

    // Every scroll step moves whole rows: each row is shown whole or not
    // at all, never cut at the top or above the buttons.
    QScrollBar* bar = area->verticalScrollBar();
    auto hidden = [&](const BoardCellProbe& label) { return label->visibleRegion().isEmpty(); };
    for (int step = 0; step <= pilots; ++step) {
        for (int i = 1; i <= pilots; ++i) {
            for (const auto& family :
                 {probe(form).Label_names_new(), probe(form).Label_points_old()}) {
                const BoardCellProbe& label = family[i];
                EXPECT_TRUE(fullyShown(label) || hidden(label))
                    << "row " << i << " cut after " << step << " steps down";
            }
        }
        QTest::keyClick(bar, Qt::Key_Down);
    }
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_TRUE(fullyShown(probe(form).Label_names_new()[1]));

    // Scrolled to the end, the last row is on screen and can be renamed.
    QTest::keyClick(bar, Qt::Key_End);
    const BoardCellProbe last = probe(form).Label_names_new()[pilots];
    EXPECT_TRUE(fullyShown(last));
    EXPECT_TRUE(fullyShown(probe(form).Label_position_new()[pilots]));
    EXPECT_TRUE(fullyShown(probe(form).Label_points_old()[pilots]));
    pressCell(probe(form).Label_names_new()[pilots], Qt::RightButton);
    EXPECT_TRUE(probe(form).mnu_pop()->isVisible());
    EXPECT_EQ(live_.rename_index, live_.pil_order_new[pilots]);
    probe(form).mnu_pop()->close();

    // Rows never spill onto the buttons or the top row.
    for (int i = 1; i <= pilots; ++i) {
        const QRegion shown = probe(form).Label_names_new()[i]->visibleRegion().translated(
            probe(form).Label_names_new()[i]->mapTo(probe(form).clientArea(), QPoint(0, 0)));
        EXPECT_FALSE(shown.intersects(probe(form).Rezults()->geometry())) << "row " << i;
        EXPECT_FALSE(shown.intersects(probe(form).Frame1()->geometry())) << "row " << i;
        EXPECT_FALSE(shown.intersects(probe(form).Label1()->geometry())) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyRows, ::testing::Values(25, 26, 30),
                         [](const auto& param) { return std::to_string(param.param) + "Pilots"; });

TEST_F(BoardTest, FewerRowsAfterManyNeedNoScrolling)
{
    StandingsWindow& form = open(smallSeason(2, 3, 30));
    auto* area = form.findChild<QScrollArea*>();
    QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    ASSERT_EQ(probe(form).Label_names_new().size(), 4u);
    EXPECT_EQ(QRect(probe(form).Label_names_new()[1]->mapTo(probe(form).clientArea(), QPoint(0, 0)),
                    probe(form).Label_names_new()[1]->size()),
              QRect(104, 75, 225, 15));
    EXPECT_EQ(probe(form).Label_names_new()[1]->visibleRegion().boundingRect().height(), 15);

    // And back: all thirty rows again, each with its own caption.
    QTest::mouseClick(probe(form).Option1(), Qt::LeftButton);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    ASSERT_EQ(probe(form).Label_position_old().size(), 31u);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_TRUE(probe(form).Label_position_old()[i]->isVisibleTo(&form));
        EXPECT_EQ(probe(form).Label_position_old()[i]->text(), board::positionCaption(i));
    }
}

}  // namespace
