// The board's rules apart from any window: the red mark of a position made
// safe, the blue mark of a row the two systems give to different names,
// and the team suffix of a pilot's name. Expected marks are worked out by
// hand from the points, never taken from the code under test.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "report/board_rules.h"
#include "report/standings_table.h"
#include "support/case_names.h"
#include "support/qt_print.h"

namespace {

using report::View;
using season::Int;
using season::Season;

// `stages` stages, `teams` teams, `pilots` pilots, named "Этап N",
// "Команда N", "Пилот N"; every place up to 8 classified; no results.
Season plainSeason(int stages, int teams, int pilots)
{
    Season s;
    s.etap_count = static_cast<Int>(stages);
    for (int e = 1; e <= stages; ++e) {
        s.etap_name[e] = QStringLiteral("Этап %1").arg(e);
        s.etap_short[e] = QStringLiteral("Э%1").arg(e);
        s.etap_klass[e] = 8;
    }
    s.com_count = static_cast<Int>(teams);
    for (int t = 1; t <= teams; ++t) s.com_name[t] = QStringLiteral("Команда %1").arg(t);
    s.pil_count = static_cast<Int>(pilots);
    for (int p = 1; p <= pilots; ++p) s.pil_name[p] = QStringLiteral("Пилот %1").arg(p);
    return s;
}

// ---------------------------------------------------------------------------
// The red rule by itself.

struct SafeCase {
    const char* what;
    int row, rows;
    Int posle, etapCount, total, next, margin;
    bool red;
};

void PrintTo(const SafeCase& c, std::ostream* os)
{
    *os << c.what;
}

class PositionSafe : public ::testing::TestWithParam<SafeCase> {};

TEST_P(PositionSafe, MarksOnlyLeadsBeyondThePointsStillToWin)
{
    const SafeCase& c = GetParam();
    EXPECT_EQ(board::positionSafe(c.row, c.rows, c.posle, c.etapCount, c.total, c.next, c.margin),
              c.red)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, PositionSafe,
    ::testing::Values(
        SafeCase{"pilot, one stage left, lead of exactly 10", 1, 5, 3, 4, 30, 20, 10, false},
        SafeCase{"pilot, one stage left, lead of 11", 1, 5, 3, 4, 31, 20, 10, true},
        SafeCase{"pilot, three stages left, lead of 30", 2, 5, 1, 4, 40, 10, 10, false},
        SafeCase{"pilot, three stages left, lead of 31", 2, 5, 1, 4, 41, 10, 10, true},
        SafeCase{"team new, two left, lead of 37", 1, 4, 8, 10, 100, 63, 18, true},
        SafeCase{"team new, two left, lead of 36", 1, 4, 8, 10, 100, 64, 18, false},
        SafeCase{"team old, two left, lead of 33", 1, 4, 8, 10, 100, 67, 16, true},
        SafeCase{"team old, two left, lead of 32", 1, 4, 8, 10, 100, 68, 16, false},
        SafeCase{"last row, however far ahead", 5, 5, 1, 4, 90, 0, 10, false},
        SafeCase{"after the last stage", 1, 5, 4, 4, 90, 0, 10, false},
        SafeCase{"no stage chosen in a season without stages", 1, 5, 0, 0, 0, 0, 10, false}),
    ByPrintTo());

// ---------------------------------------------------------------------------
// The team suffix of a pilot's name.

struct SuffixCase {
    const char* what;
    Int teams[4];  // com_tabl of the pilot at stages 1..4
    Int posle;
    const char* caption;
};

void PrintTo(const SuffixCase& c, std::ostream* os)
{
    *os << c.what;
}

class TeamSuffix : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(TeamSuffix, NamesTheLatestTeamUpToTheChosenStage)
{
    const SuffixCase& c = GetParam();
    Season s = plainSeason(4, 3, 1);
    s.com_name[2] = QStringLiteral("Синие");
    s.com_name[3] = QStringLiteral("Зелёные");
    for (int e = 1; e <= 4; ++e) s.com_tabl[1][e] = c.teams[e - 1];
    s.posle_etapa = c.posle;
    EXPECT_EQ(board::nameCaption(s, true, 1), QString::fromUtf8(c.caption)) << c.what;
    EXPECT_EQ(board::nameCaption(s, false, 2), QStringLiteral(" Синие")) << "teams carry none";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamSuffix,
    ::testing::Values(
        SuffixCase{"team only at stage 1", {2, 0, 0, 3}, 3, " Пилот 1 / Синие"},
        SuffixCase{"no team up to the chosen stage", {0, 0, 0, 3}, 3, " Пилот 1"},
        SuffixCase{"moved: the latest team up to the stage", {1, 2, 3, 1}, 2, " Пилот 1 / Синие"},
        SuffixCase{"moved at the chosen stage itself", {1, 2, 3, 1}, 3, " Пилот 1 / Зелёные"},
        SuffixCase{"no stage chosen", {2, 2, 2, 2}, 0, " Пилот 1"},
        SuffixCase{"a number that names no team of the season", {2, 7, 0, 0}, 3, " Пилот 1"},
        SuffixCase{"a negative number", {2, -1, 0, 0}, 3, " Пилот 1"}),
    ByPrintTo());

// ---------------------------------------------------------------------------
// Marks in the standings table, from results through the engine.

// Five stages, results in the first four, so one is left and a pilot can
// still gain 10 points in either system. Pilot 1 wins stages 1 and 2;
// pilot 2 is second in both and third in stage 3; pilot 3 is third in
// stages 1 and 2 and wins 3 and 4; pilot 4 never scores.
//
//   pilot   new system           old system
//   1       10+10        = 20    10+10       = 20
//   2       8+8+6        = 22    6+6+4       = 16
//   3       6+6+10+10    = 32    4+4+10+10   = 28
//   4                    = 0                 = 0
//
// New column: 3, 2, 1, 4; old column: 3, 1, 2, 4. The rows below the top
// hold different pilots in the two columns, so each column's red mark
// depends on which column's next row it is measured against:
//   row 1, new: 32 - 10 = 22, not more than pilot 2's 22 (pilot 1's 20
//               would make it red); old: 28 - 10 = 18, not more than
//               pilot 1's 20 (pilot 2's 16 would make it red);
//   row 2, new: 22 - 10 = 12 against 20; old: 20 - 10 = 10 against 16;
//   row 3, new: 20 - 10 = 10 against 0, red; old: 16 - 10 = 6 against 0,
//               red;
//   row 4: the last row, never red.
Season crossedRows()
{
    Season s = plainSeason(5, 4, 4);
    const int places[5][4] = {{}, {1, 1, 0, 0}, {2, 2, 3, 0}, {3, 3, 1, 1}, {0, 0, 0, 0}};
    for (int p = 1; p <= 4; ++p) {
        for (int e = 1; e <= 4; ++e) {
            s.rez_tabl[p][e] = static_cast<Int>(places[p][e - 1]);
            s.com_tabl[p][e] = static_cast<Int>(places[p][e - 1] ? p : 0);
        }
    }
    return s;
}

struct ColumnRows {
    std::vector<int> entries;
    std::vector<Int> points;
    std::vector<int> red;
};

ColumnRows column(const report::StandingsTable& table, bool newSystem)
{
    ColumnRows out;
    for (const report::TableRow& row : table.rows) {
        const report::Standing& st = newSystem ? row.newSystem : row.oldSystem;
        out.entries.push_back(st.entry);
        out.points.push_back(st.points);
        if (st.safe) out.red.push_back(row.position);
    }
    return out;
}

TEST(RedMarks, EachColumnIsMeasuredAgainstItsOwnNextRow)
{
    const report::StandingsTable table =
        report::standingsTable(crossedRows(), QStringLiteral("Сезон"), 4, View::Pilots);
    ASSERT_EQ(table.rows.size(), 4u);

    const ColumnRows fresh = column(table, true);
    EXPECT_EQ(fresh.entries, (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(fresh.points, (std::vector<Int>{32, 22, 20, 0}));
    EXPECT_EQ(fresh.red, (std::vector<int>{3}));

    const ColumnRows old = column(table, false);
    EXPECT_EQ(old.entries, (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(old.points, (std::vector<Int>{28, 20, 16, 0}));
    EXPECT_EQ(old.red, (std::vector<int>{3}));
}

TEST(RedMarks, NothingIsRedAfterTheLastStageOrWhenEveryLeadCanStillBeCaught)
{
    Season s = crossedRows();
    s.etap_count = 4;  // the fourth stage was the last
    for (const report::TableRow& row : report::standingsTable(s, {}, 4, View::Pilots).rows) {
        EXPECT_FALSE(row.newSystem.safe) << "row " << row.position;
        EXPECT_FALSE(row.oldSystem.safe) << "row " << row.position;
    }
    // After stage 2 of 5, 30 points are still to win: no lead is that
    // large (pilot 1 has 20, pilot 4 none).
    for (const report::TableRow& row :
         report::standingsTable(crossedRows(), {}, 2, View::Pilots).rows) {
        EXPECT_FALSE(row.newSystem.safe) << "row " << row.position;
        EXPECT_FALSE(row.oldSystem.safe) << "row " << row.position;
    }
}

// Blue: rows 2 and 3 of crossedRows hold pilots 2 and 1 in the new column,
// 1 and 2 in the old one. Whether they are blue depends on their bare
// names alone: the team suffix, which differs, never counts.
struct BlueCase {
    const char* what;
    const char* name1;
    const char* name2;
    int team2;  // pilot 2's team; pilot 1 drives for team 1
    std::vector<int> blue;
};

void PrintTo(const BlueCase& c, std::ostream* os)
{
    *os << c.what;
}

class BlueMarks : public ::testing::TestWithParam<BlueCase> {};

TEST_P(BlueMarks, CompareTheBareNamesOfTheTwoColumns)
{
    const BlueCase& c = GetParam();
    Season s = crossedRows();
    s.pil_name[1] = QString::fromUtf8(c.name1);
    s.pil_name[2] = QString::fromUtf8(c.name2);
    for (int e = 1; e <= 4; ++e) {
        if (s.com_tabl[2][e]) s.com_tabl[2][e] = static_cast<Int>(c.team2);
    }
    const report::StandingsTable table = report::standingsTable(s, {}, 4, View::Pilots);
    ASSERT_EQ(table.rows.size(), 4u);
    std::vector<int> blue;
    for (const report::TableRow& row : table.rows) {
        if (row.differs) blue.push_back(row.position);
    }
    EXPECT_EQ(blue, c.blue);
    // The rows do show different pilots, with their own teams.
    EXPECT_EQ(table.rows[1].newSystem.entry, 2);
    EXPECT_EQ(table.rows[1].oldSystem.entry, 1);
    EXPECT_EQ(table.rows[1].newSystem.name,
              QString::fromUtf8(c.name2) + QStringLiteral(" / Команда %1").arg(c.team2));
    EXPECT_EQ(table.rows[1].oldSystem.name, QString::fromUtf8(c.name1) + " / Команда 1");
}

INSTANTIATE_TEST_SUITE_P(
    Names, BlueMarks,
    ::testing::Values(
        BlueCase{"different names", "Лев Гусев", "Пётр Щукин", 2, {2, 3}},
        BlueCase{"one name in two teams", "Лев Гусев", "Лев Гусев", 2, {}},
        BlueCase{"one name in one team", "Лев Гусев", "Лев Гусев", 1, {}},
        BlueCase{"names that differ in letter case", "Лев Гусев", "лев гусев", 2, {2, 3}},
        BlueCase{"names that differ in a trailing blank", "Лев Гусев", "Лев Гусев ", 1, {2, 3}}),
    ByPrintTo());

}  // namespace
