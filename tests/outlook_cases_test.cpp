// Named cases of the outlook, each small enough to be checked against
// enumerating every outcome as well as by the facts it is named for.

#include <gtest/gtest.h>

#include <QStringList>
#include <future>
#include <ostream>
#include <vector>

#include "outlook/outlook.h"
#include "outlook_reference.h"

namespace {

using outlook::Row;
using outlook::Title;
using outlook::View;

// A season from the places of every pilot at each stage (0 = did not race)
// and, optionally, his team per stage; every stage classifies the field.
season::Season seasonOf(int stages, const std::vector<std::vector<int>>& places,
                        const std::vector<std::vector<int>>& teams = {}, int teamCount = 1)
{
    season::Season s;
    s.etap_count = static_cast<season::Int>(stages);
    s.pil_count = static_cast<season::Int>(places.size());
    s.com_count = static_cast<season::Int>(teamCount);
    const QStringList names{QStringLiteral("Юга"),    QStringLiteral("Севера"),
                            QStringLiteral("Запада"), QStringLiteral("Востока"),
                            QStringLiteral("Долины"), QStringLiteral("Степей")};
    for (int e = 1; e <= stages; ++e) {
        s.etap_name[e] = names[(e - 1) % names.size()];
        s.etap_klass[e] = s.pil_count;
    }
    for (int t = 1; t <= teamCount; ++t) s.com_name[t] = QStringLiteral("Команда %1").arg(t);
    const QStringList pilots{QStringLiteral("Егор Ясенев"), QStringLiteral("Тимур Калинов"),
                             QStringLiteral("Илья Верещагин"), QStringLiteral("Олег Дубравин"),
                             QStringLiteral("Пётр Ольхов")};
    for (int p = 1; p <= s.pil_count; ++p) {
        s.pil_name[p] = pilots[(p - 1) % pilots.size()];
        for (std::size_t e = 0; e < places[p - 1].size(); ++e) {
            s.rez_tabl[p][e + 1] = static_cast<season::Int>(places[p - 1][e]);
            s.com_tabl[p][e + 1] = static_cast<season::Int>(
                teams.empty() ? (places[p - 1][e] ? 1 : 0) : teams[p - 1][e]);
        }
    }
    return s;
}

const Row& rowOf(const std::vector<Row>& rows, int entry)
{
    for (const Row& row : rows) {
        if (row.entry == entry) return row;
    }
    ADD_FAILURE() << "no entry " << entry;
    return rows.front();
}

// Every entry as enumeration has it.
void expectAgreesWithEnumeration(const season::Season& s, int stage, View view)
{
    const auto expected = reference_outlook::enumerate(s, stage, view == View::Pilots);
    const outlook::Outlook got = outlook::outlookAfter(s, stage, view);
    for (int v = 0; v < 2; ++v) {
        for (const Row& row : v == 0 ? got.newSystem : got.oldSystem) {
            SCOPED_TRACE(::testing::Message()
                         << (v == 0 ? "new" : "old") << " entry " << row.entry);
            EXPECT_EQ(row.best, expected[v][row.entry - 1].best);
            EXPECT_EQ(row.worst, expected[v][row.entry - 1].worst);
        }
    }
}

TEST(OutlookCases, LeaderClinchesWithThirdPlace)
{
    // After three stages: 30, 21, 17 and 19 points; two stages to go.
    const season::Season s = seasonOf(5, {{1, 1, 1}, {2, 4, 2}, {3, 3, 4}, {4, 2, 3}});
    const outlook::Outlook o = outlook::outlookAfter(s, 3, View::Pilots);
    const Row& leader = o.newSystem.front();
    EXPECT_EQ(leader.entry, 1);
    EXPECT_EQ(leader.title, Title::Possible);
    EXPECT_EQ(leader.maxPoints, 50);
    ASSERT_TRUE(leader.clinchOpen);
    // Third, then last: 41 points, level with a rival winning both, and
    // ahead on first places; fourth is a point short.
    EXPECT_EQ(leader.clinchPlace, 3);
    EXPECT_EQ(outlook::clinchSentence(s, o, leader),
              QStringLiteral("Егор Ясенев станет чемпионом на Гран-при Востока, если займёт "
                             "3-е место или выше"));
    // A rival still in it cannot settle it at the next stage.
    const Row& second = rowOf(o.newSystem, 2);
    EXPECT_EQ(second.title, Title::Possible);
    ASSERT_TRUE(second.clinchOpen);
    EXPECT_FALSE(second.clinchPlace);
    EXPECT_EQ(outlook::clinchSentence(s, o, second),
              QStringLiteral("Тимур Калинов не может решить исход на Гран-при Востока"));
    expectAgreesWithEnumeration(s, 3, View::Pilots);
}

TEST(OutlookCases, TitleSettledOnlyByCountBack)
{
    // One stage left, new system: 16, 14, 11, 15 and 10 points. A win for
    // pilot 2 and a second place for pilot 1 leave both on 24, and pilot 2
    // has two wins to none.
    const season::Season s = seasonOf(3, {{2, 2}, {1, 5}, {3, 4}, {4, 1}, {5, 3}});
    const outlook::Outlook o = outlook::outlookAfter(s, 2, View::Pilots);
    const Row& leader = rowOf(o.newSystem, 1);
    EXPECT_EQ(leader.position, 1);
    EXPECT_EQ(leader.clinchPlace, 1);  // second is not enough: count-back
    const Row& chaser = rowOf(o.newSystem, 2);
    EXPECT_EQ(chaser.maxPoints, 24);
    EXPECT_EQ(chaser.best, 1);
    EXPECT_EQ(chaser.title, Title::Possible);
    expectAgreesWithEnumeration(s, 2, View::Pilots);
}

TEST(OutlookCases, FinishedSeasonTiedOnPointsGoesByCountBack)
{
    // Level on points after the last stage: more first places decide.
    const season::Season s = seasonOf(2, {{1, 3}, {2, 2}, {3, 1}});
    const outlook::Outlook o = outlook::outlookAfter(s, 2, View::Pilots);
    ASSERT_EQ(o.remaining, 0);
    // Old system: 14, 12, 14 points; pilots 1 and 3 both have one win and
    // one third, so the file's number decides: pilot 3 first.
    EXPECT_EQ(o.oldSystem[0].entry, 3);
    EXPECT_EQ(o.oldSystem[0].title, Title::Champion);
    EXPECT_EQ(rowOf(o.oldSystem, 1).best, 2);
    EXPECT_EQ(rowOf(o.oldSystem, 1).title, Title::Out);
    // New system: 16, 16, 16: the same count-back, pilot 2 with two
    // seconds behind both.
    EXPECT_EQ(o.newSystem[0].entry, 3);
    EXPECT_EQ(o.newSystem[1].entry, 1);
    EXPECT_EQ(o.newSystem[2].entry, 2);
    for (const Row& row : o.newSystem) {
        EXPECT_EQ(row.best, row.position);
        EXPECT_EQ(row.worst, row.position);
        EXPECT_FALSE(row.clinchOpen);
    }
}

TEST(OutlookCases, TieOnEverythingGoesByFileNumber)
{
    // Two pilots with the same results: the higher number stands first,
    // and after the last stage he is champion for it.
    const season::Season finished = seasonOf(1, {{0}, {0}});
    const outlook::Outlook after = outlook::outlookAfter(finished, 1, View::Pilots);
    EXPECT_EQ(after.newSystem[0].entry, 2);
    EXPECT_EQ(after.newSystem[0].title, Title::Champion);
    EXPECT_EQ(rowOf(after.newSystem, 1).best, 2);
    EXPECT_EQ(rowOf(after.newSystem, 1).title, Title::Out);

    // With one stage left whoever is ahead there is champion.
    const season::Season open = seasonOf(2, {{0}, {0}});
    const outlook::Outlook before = outlook::outlookAfter(open, 1, View::Pilots);
    for (const Row& row : before.newSystem) {
        EXPECT_EQ(row.best, 1);
        EXPECT_EQ(row.worst, 2);
        EXPECT_EQ(row.clinchPlace, 1);
    }
    expectAgreesWithEnumeration(open, 1, View::Pilots);
}

TEST(OutlookCases, TeamWithTwoPilotsCanStillCatchTheLeaders)
{
    // Team 1 (one pilot) leads team 2 (two pilots who have not raced yet)
    // by 10 with one stage left: only both of them, first and second, can
    // make that up.
    const season::Season t = seasonOf(2, {{1}, {0}, {0}, {2}}, {{1}, {2}, {2}, {3}}, 3);
    const outlook::Outlook o = outlook::outlookAfter(t, 1, View::Teams);
    const Row& two = rowOf(o.newSystem, 2);
    EXPECT_EQ(two.points, 0);
    EXPECT_EQ(two.maxPoints, 18);
    EXPECT_EQ(two.best, 1);
    EXPECT_FALSE(two.clinchOpen);  // teams have no clinch sentence
    EXPECT_EQ(rowOf(o.newSystem, 1).title, Title::Possible);
    expectAgreesWithEnumeration(t, 1, View::Teams);
}

TEST(OutlookCases, NothingLeftToRun)
{
    const season::Season s = seasonOf(2, {{1, 2}, {2, 1}, {3, 3}});
    const outlook::Outlook o = outlook::outlookAfter(s, 2, View::Pilots);
    EXPECT_EQ(o.remaining, 0);
    for (const auto* rows : {&o.newSystem, &o.oldSystem}) {
        for (const Row& row : *rows) {
            EXPECT_EQ(row.best, row.position);
            EXPECT_EQ(row.worst, row.position);
            EXPECT_EQ(row.maxPoints, row.points);
            EXPECT_EQ(row.title, row.position == 1 ? Title::Champion : Title::Out);
            EXPECT_FALSE(row.clinchOpen);
        }
    }
}

TEST(OutlookCases, NoResultsAtAll)
{
    const season::Season s = seasonOf(1, {{}, {}, {}});
    const outlook::Outlook o = outlook::outlookAfter(s, 0, View::Pilots);
    EXPECT_EQ(o.remaining, 1);
    for (const Row& row : o.newSystem) {
        EXPECT_EQ(row.points, 0);
        EXPECT_EQ(row.maxPoints, 10);
        EXPECT_EQ(row.best, 1);
        EXPECT_EQ(row.worst, 3);
        EXPECT_EQ(row.title, Title::Possible);
        EXPECT_EQ(row.clinchPlace, 1);  // winning the only stage is enough
    }
    EXPECT_EQ(outlook::clinchSentence(s, o, o.newSystem.front()),
              QStringLiteral("Илья Верещагин станет чемпионом на Гран-при Юга, если займёт "
                             "1-е место"));
    expectAgreesWithEnumeration(s, 0, View::Pilots);
    expectAgreesWithEnumeration(s, 0, View::Teams);
}

TEST(OutlookCases, OnePilot)
{
    const season::Season s = seasonOf(3, {{2}});
    const outlook::Outlook o = outlook::outlookAfter(s, 1, View::Pilots);
    ASSERT_EQ(o.newSystem.size(), 1u);
    EXPECT_EQ(o.newSystem[0].best, 1);
    EXPECT_EQ(o.newSystem[0].worst, 1);
    EXPECT_EQ(o.newSystem[0].title, Title::Champion);
    EXPECT_FALSE(o.newSystem[0].clinchOpen);
}

TEST(OutlookCases, MoreTeamsThanPilots)
{
    // Two pilots, four teams: teams 2 and 4 have no pilot to score for
    // them any more; team 4 keeps the points it has.
    const season::Season s = seasonOf(3, {{1, 0}, {2, 1}}, {{4, 1}, {3, 3}}, 4);
    const outlook::Outlook o = outlook::outlookAfter(s, 2, View::Teams);
    ASSERT_EQ(o.newSystem.size(), 4u);
    const Row& empty = rowOf(o.newSystem, 2);
    EXPECT_EQ(empty.points, 0);
    EXPECT_EQ(empty.maxPoints, 0);
    EXPECT_EQ(empty.title, Title::Out);
    const Row& former = rowOf(o.newSystem, 4);
    EXPECT_EQ(former.points, 10);
    EXPECT_EQ(former.maxPoints, 10);
    expectAgreesWithEnumeration(s, 2, View::Teams);
}

// Worked out away from the caller: the same rows as at once, for the
// season as it was when asked, whatever the caller does to it meanwhile.
TEST(OutlookAway, GivesTheSameRowsForTheSeasonAsAsked)
{
    season::Season s =
        seasonOf(4, {{1, 2}, {2, 1}, {3, 3}, {4, 4}}, {{1, 1}, {2, 2}, {1, 1}, {2, 2}}, 2);
    for (View view : {View::Pilots, View::Teams}) {
        const outlook::Outlook now = outlook::outlookAfter(s, 2, view);
        const season::Season before = s;
        std::future<outlook::Outlook> away = outlook::outlookAfterAsync(s, 2, view);
        s.rez_tabl[4][1] = 1;  // the caller goes on with its season
        s.rez_tabl[1][1] = 4;
        const outlook::Outlook got = away.get();
        s = before;
        EXPECT_EQ(got.stage, now.stage);
        EXPECT_EQ(got.remaining, now.remaining);
        EXPECT_EQ(got.view, now.view);
        for (int v = 0; v < 2; ++v) {
            const std::vector<Row>& a = v == 0 ? got.newSystem : got.oldSystem;
            const std::vector<Row>& b = v == 0 ? now.newSystem : now.oldSystem;
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].entry, b[i].entry);
                EXPECT_EQ(a[i].points, b[i].points);
                EXPECT_EQ(a[i].best, b[i].best);
                EXPECT_EQ(a[i].worst, b[i].worst);
                EXPECT_EQ(a[i].title, b[i].title);
                EXPECT_EQ(a[i].clinchPlace, b[i].clinchPlace);
            }
        }
    }
}

// Several asked for at once share the threads kept for them: each comes
// back whole and as if alone, even those whose helpers found the pool busy.
TEST(OutlookAway, SeveralAtOnceEachComeBackWhole)
{
    const season::Season s = seasonOf(5, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 5}},
                                      {{1, 1}, {2, 2}, {1, 1}, {2, 2}, {3, 3}}, 3);
    std::vector<outlook::Outlook> alone;
    std::vector<std::future<outlook::Outlook>> away;
    for (int stage = 0; stage <= 4; ++stage) {
        for (View view : {View::Pilots, View::Teams}) {
            alone.push_back(outlook::outlookAfter(s, stage, view));
            away.push_back(outlook::outlookAfterAsync(s, stage, view));
        }
    }
    for (std::size_t i = 0; i < away.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "outlook " << i);
        const outlook::Outlook got = away[i].get();
        ASSERT_EQ(got.newSystem.size(), alone[i].newSystem.size());
        ASSERT_EQ(got.oldSystem.size(), alone[i].oldSystem.size());
        for (int v = 0; v < 2; ++v) {
            const std::vector<Row>& a = v == 0 ? got.newSystem : got.oldSystem;
            const std::vector<Row>& b = v == 0 ? alone[i].newSystem : alone[i].oldSystem;
            for (std::size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(a[k].entry, b[k].entry);
                EXPECT_EQ(a[k].best, b[k].best);
                EXPECT_EQ(a[k].worst, b[k].worst);
                EXPECT_EQ(a[k].clinchPlace, b[k].clinchPlace);
            }
        }
    }
}

}  // namespace
