/*
 * Checks the standings engine in two ways: against totals and orders worked out by hand, and
 * against the plain reference rules on thousands of generated seasons. A case builds a Season,
 * lets the engine add up the points and then rank by them, in that order because ranking reads the
 * totals, and compares whole derived lists. These lists start out filled with a marker or with
 * random values, so an entry written outside the counted range shows up as well as a wrong one.
 * The last part holds the single call standingsAfter, and the storing and reading back of its
 * result, to the same sequence of separate steps.
 */
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/standings.h"
#include "engine_reference.h"
#include "season/season_file.h"
#include "support/case_names.h"

namespace {

using season::Int;
using season::List;
using season::Season;

// Marks derived entries the engine must not write.
constexpr Int kUntouched = -99;

// A list whose positions 1.. hold `first` and every other entry kUntouched.
List<Int> with(std::initializer_list<int> first)
{
    // Position 0 keeps the marker too, since entries count from 1. An empty argument therefore
    // describes a list the engine never wrote to.
    List<Int> list;
    list.fill(kUntouched);
    int i = 1;
    for (const int v : first) list[i++] = static_cast<Int>(v);
    return list;
}

// A season with `klass` giving the classified places of each stage, shown
// after its last stage, nothing raced yet and every derived entry marked.
Season blank(std::initializer_list<int> klass, int pilots, int teams)
{
    // Stages count from 1, so the index is raised before each write. The number of stages becomes
    // both etap_count and posle_etapa, which means that every stage counts until a case lowers
    // posle_etapa.
    Season s;
    int e = 0;
    for (const int k : klass) s.etap_klass[++e] = static_cast<Int>(k);
    s.etap_count = static_cast<Int>(e);
    s.posle_etapa = static_cast<Int>(e);
    s.pil_count = static_cast<Int>(pilots);
    s.com_count = static_cast<Int>(teams);
    // Without the marker an engine that wrote zeros past the counts could not be told from one
    // that left those entries alone.
    for (List<Int>* list : {&s.pil_new, &s.pil_old, &s.com_new, &s.com_old, &s.pil_order_new,
                            &s.pil_order_old, &s.com_order_new, &s.com_order_old})
        list->fill(kUntouched);
    return s;
}

// Places of `pilot` at stages 1, 2, ..., all scored for `team`.
void race(Season& s, int pilot, std::initializer_list<int> places, int team = 0)
{
    // Stages past the end of the list keep what they held. Team 0 stands for no team.
    int e = 0;
    for (const int place : places) {
        ++e;
        s.rez_tabl[pilot][e] = static_cast<Int>(place);
        // A pilot who was absent (place 0) gets no team for that stage, whatever team was passed.
        s.com_tabl[pilot][e] = static_cast<Int>(place == 0 ? 0 : team);
    }
}

// Has to run before order_all, which ranks by the totals left here.
void tally(Season& s)
{
    engine::summa_pil(s);
    engine::Summa_com(s);
}

// Choice 1 ranks by the new points and choice 2 by the old; each fills its own order list, so both
// can be checked after one call.
void order_all(Season& s)
{
    for (const Int vybor : {Int{1}, Int{2}}) {
        engine::sort_all(s, vybor);
        engine::sort_com(s, vybor);
    }
}

// --- Points for a place ----------------------------------------------------

struct PointsCase {
    int place;
    int new_points;
    int old_points;
};

class Points : public testing::TestWithParam<PointsCase> {};

TEST_P(Points, ForPlace)
{
    const PointsCase& c = GetParam();
    EXPECT_EQ(engine::points_new(static_cast<Int>(c.place)), c.new_points);
    EXPECT_EQ(engine::points_old(static_cast<Int>(c.place)), c.old_points);
}

// Places 7 and 8 are where the systems part: they score only in the new one. The values below 1
// and above 8 make sure that a place outside the table gives 0. The place goes through textName
// because a test name may not contain the minus sign of -1.
INSTANTIATE_TEST_SUITE_P(
    Table, Points,
    testing::Values(PointsCase{-1, 0, 0}, PointsCase{0, 0, 0}, PointsCase{1, 10, 10},
                    PointsCase{2, 8, 6}, PointsCase{3, 6, 4}, PointsCase{4, 5, 3},
                    PointsCase{5, 4, 2}, PointsCase{6, 3, 1}, PointsCase{7, 2, 0},
                    PointsCase{8, 1, 0}, PointsCase{9, 0, 0}, PointsCase{30, 0, 0}),
    [](const auto& param) { return "Place" + textName(std::to_string(param.param.place)); });

// --- Worked example --------------------------------------------------------

// Six pilots over three stages; stage 2 classifies only four, so the 5th
// and 6th places there score nothing and count only in the second level.
Season six_pilots()
{
    // Pilot 5 shows the effect of the four classified places: 5th gives 4 new points, 6th at stage
    // 2 gives none and 3rd gives 6, so the total is 10 and not 13.
    Season s = blank({6, 4, 6}, 6, 0);
    race(s, 1, {1, 5, 0});
    race(s, 2, {2, 2, 0});
    race(s, 3, {4, 1, 2});
    race(s, 4, {0, 3, 1});
    race(s, 5, {5, 6, 3});
    race(s, 6, {3, 4, 4});
    return s;
}

TEST(WorkedExample, TotalsAndOrderBothSystems)
{
    Season s = six_pilots();
    tally(s);
    order_all(s);
    EXPECT_EQ(s.pil_new, with({10, 16, 23, 16, 10, 16}));
    EXPECT_EQ(s.pil_old, with({10, 12, 19, 14, 6, 10}));
    // Pilots 4, 2 and 6 share 16 points and are split by counting back: pilot 4 has a win, pilot 2
    // has two 2nd places and pilot 6 has a 3rd at best. Pilots 1 and 5 share 10, and the win puts
    // pilot 1 ahead.
    EXPECT_EQ(s.pil_order_new, with({3, 4, 2, 6, 1, 5}));
    // With old points only pilots 1 and 6 are level, on 10, and the win decides again.
    EXPECT_EQ(s.pil_order_old, with({3, 4, 2, 1, 6, 5}));
}

// --- Tally -----------------------------------------------------------------

struct TallyCase {
    std::string name;
    std::function<void(Season&)> setup;  // on blank({8, 8, 8}, 1 pilot, 1 team)
    // Expected lists in full, with the marker wherever the tally must not write.
    List<Int> pil_new, pil_old, com_new, com_old;
};

class Tally : public testing::TestWithParam<TallyCase> {};

TEST_P(Tally, Totals)
{
    const TallyCase& c = GetParam();
    Season s = blank({8, 8, 8}, 1, 1);
    // The setup may change counts and classifications as well as results, so it has to come before
    // the tally.
    c.setup(s);
    tally(s);
    EXPECT_EQ(s.pil_new, c.pil_new);
    EXPECT_EQ(s.pil_old, c.pil_old);
    EXPECT_EQ(s.com_new, c.com_new);
    EXPECT_EQ(s.com_old, c.com_old);
}

// Each case starts with one pilot, one team and three stages that classify eight, and changes only
// what it is about. The four lists are the new and old totals of the pilots, then those of the
// teams.
const TallyCase kTallyCases[] = {
    {"EighthWithKlass8ScoresNewOnly", [](Season& s) { race(s, 1, {8}, 1); }, with({1}), with({0}),
     with({1}), with({0})},
    {"EighthWithKlass7ScoresNothing",
     [](Season& s) {
         // One place fewer than the pilot's 8th, so the point for 8th is lost although the place
         // is in the table.
         s.etap_klass[1] = 7;
         race(s, 1, {8}, 1);
     },
     with({0}), with({0}), with({0}), with({0})},
    {"SeventhWithKlass7",
     [](Season& s) {
         s.etap_klass[1] = 7;
         race(s, 1, {7}, 1);
     },
     with({2}), with({0}), with({2}), with({0})},
    {"PlaceEqualToKlassScores",
     [](Season& s) {
         s.etap_klass[1] = 3;
         race(s, 1, {3}, 1);
     },
     with({6}), with({4}), with({6}), with({4})},
    {"PlaceOneBeyondKlassScoresNothing",
     [](Season& s) {
         s.etap_klass[1] = 3;
         race(s, 1, {4}, 1);
     },
     with({0}), with({0}), with({0}), with({0})},
    {"Klass0ScoresNothing",
     [](Season& s) {
         s.etap_klass[1] = 0;
         race(s, 1, {1}, 1);
     },
     with({0}), with({0}), with({0}), with({0})},
    {"Place0NinthAndBeyondScoreNothing",
     [](Season& s) {
         // All 30 places are classified here, so the zeros can only come from the points table and
         // not from the classification.
         s.etap_klass[1] = s.etap_klass[2] = s.etap_klass[3] = 30;
         race(s, 1, {0, 9, 12}, 1);
     },
     with({0}), with({0}), with({0}), with({0})},
    {"SumsOverStages",
     [](Season& s) {
         race(s, 1, {1, 2, 3}, 1);
     },
     with({24}), with({20}), with({24}), with({20})},
    {"PosleEtapa0LeavesAllZero",
     [](Season& s) {
         race(s, 1, {1, 1, 1}, 1);
         // The totals must become 0 and not stay marked: with no stage counted an entry is still
         // reset.
         s.posle_etapa = 0;
     },
     with({0}), with({0}), with({0}), with({0})},
    {"ResultsAfterPosleEtapaIgnored",
     [](Season& s) {
         race(s, 1, {1, 2, 1}, 1);
         // The win at stage 3 is left out: 10 + 8 gives 18 new points instead of 28.
         s.posle_etapa = 2;
     },
     with({18}), with({16}), with({18}), with({16})},
    {"Team0CountsForPilotOnly", [](Season& s) { race(s, 1, {1}, 0); }, with({10}), with({10}),
     with({0}), with({0})},
    {"TeamFirstAndSecondAtOneStage",
     [](Season& s) {
         // The blank season has one pilot; without the higher count the second result would be
         // ignored.
         s.pil_count = 2;
         race(s, 1, {1}, 1);
         race(s, 2, {2}, 1);
     },
     with({10, 8}), with({10, 6}), with({18}), with({16})},
    {"PilotChangingTeamsScoresForEach",
     [](Season& s) {
         s.com_count = 2;
         race(s, 1, {1, 2}, 1);
         // race put both results down to team 1. Moving stage 2 to team 2 splits the points into
         // 10 and 8, while the pilot keeps all 18.
         s.com_tabl[1][2] = 2;
     },
     with({18}), with({16}), with({10, 8}), with({10, 6})},
    {"TeamBeyondComCountCountsForNone", [](Season& s) { race(s, 1, {1}, 2); }, with({10}),
     with({10}), with({0}), with({0})},
    {"EntriesBeyondCountsKeepEarlierTotals",
     [](Season& s) {
         s.pil_count = 2;
         s.com_count = 2;
         race(s, 1, {1}, 1);
         race(s, 2, {2}, 1);
         s.com_tabl[2][1] = 2;
         // This first tally fills entries 1 and 2. The test then tallies again with the lower
         // counts, and entry 2 must still hold the earlier total, neither cleared nor updated.
         tally(s);
         // Pilot 2 and team 2 drop out; their results stay in the grid.
         s.pil_count = 1;
         s.com_count = 1;
         // Pilot 2's result now names team 1, but the pilot is beyond pil_count, so team 1 must
         // stay on 10 and not rise to 18.
         s.com_tabl[2][1] = 1;
     },
     with({10, 8}), with({10, 6}), with({10, 8}), with({10, 6})},
    {"NegativeCountsTouchNothing",
     [](Season& s) {
         race(s, 1, {1}, 1);
         // A negative count works like 0: no entry is reset, so all four lists keep the marker.
         s.pil_count = -1;
         s.com_count = -1;
     },
     with({}), with({}), with({}), with({})},
    {"NegativePosleEtapaLeavesAllZero",
     [](Season& s) {
         race(s, 1, {1}, 1);
         // Unlike a negative pilot or team count this still resets the entries, because only the
         // loop over the stages is empty.
         s.posle_etapa = -3;
     },
     with({0}), with({0}), with({0}), with({0})},
};

// The names serve directly as test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cases, Tally, testing::ValuesIn(kTallyCases),
                         [](const auto& param) { return param.param.name; });

// --- Order -----------------------------------------------------------------

struct OrderCase {
    std::string name;
    // A function, so that the season is built when its test runs and each test gets a fresh one.
    std::function<Season()> season;
    List<Int> pil_order_new, pil_order_old, com_order_new, com_order_old;
};

class Order : public testing::TestWithParam<OrderCase> {};

TEST_P(Order, AfterTally)
{
    const OrderCase& c = GetParam();
    Season s = c.season();
    // The order matters: ranking first would read marker values as totals.
    tally(s);
    order_all(s);
    EXPECT_EQ(s.pil_order_new, c.pil_order_new);
    EXPECT_EQ(s.pil_order_old, c.pil_order_old);
    EXPECT_EQ(s.com_order_new, c.com_order_new);
    EXPECT_EQ(s.com_order_old, c.com_order_old);
}

// Two pilots on 8 new (6 old) points, each with one classified 2nd; in the
// last stage, classifying four, one of them was 5th and the other 7th.
Season second_level(int fifth, int seventh)
{
    // The places are written straight into the grid because no team is involved. 5th and 7th both
    // lie beyond the four classified in stage 3, so they add no points, and they differ only when
    // the results outside the classification are counted back. The pilots left without results
    // follow in falling order of number.
    Season s = blank({8, 8, 4}, 7, 0);
    s.rez_tabl[1][1] = 2;
    s.rez_tabl[2][2] = 2;
    s.rez_tabl[fifth][3] = 5;
    s.rez_tabl[seventh][3] = 7;
    return s;
}

// Entries with equal totals start out with the higher number first, and counting back then moves
// the better results up. It compares the number of 1st places, 2nd places and so on up to
// pil_count, first among classified results and then among the others. An expected order that
// falls in number therefore means that nothing separated the entries.
const OrderCase kOrderCases[] = {
    {"PosleEtapa0GivesReverseNumbers",
     [] {
         Season s = blank({8, 8, 8}, 4, 2);
         race(s, 1, {1, 2, 3}, 1);
         race(s, 2, {2, 1, 2}, 1);
         race(s, 3, {3, 3, 1}, 2);
         // The results stay in the grid, yet with no stage counted they may affect neither the
         // totals nor the counting back.
         s.posle_etapa = 0;
         return s;
     },
     with({4, 3, 2, 1}), with({4, 3, 2, 1}), with({2, 1}), with({2, 1})},
    {"IdenticalResultsHigherNumberFirst",
     [] {
         // One win each, at different stages: the stage of a result does not matter, only how
         // often each place was reached.
         Season s = blank({8, 8, 8}, 3, 3);
         race(s, 1, {1, 0, 0}, 1);
         race(s, 2, {0, 1, 0}, 2);
         race(s, 3, {0, 0, 1}, 3);
         return s;
     },
     with({3, 2, 1}), with({3, 2, 1}), with({3, 2, 1}), with({3, 2, 1})},
    {"TieGroupFullyReversed",
     [] {
         // 10 new points each: a 1st, a 2nd and a 7th, a 3rd and a 5th.
         Season s = blank({8, 8}, 3, 0);
         // The tie starts as 3, 2, 1 and counting back has to turn it right round, which takes
         // more than one exchange of neighbours. On old points pilot 1 leads with 10, while pilots
         // 2 and 3 are level on 6 and the 2nd place decides.
         race(s, 1, {1, 0});
         race(s, 2, {2, 7});
         race(s, 3, {3, 5});
         return s;
     },
     with({1, 2, 3}), with({1, 2, 3}), with({}), with({})},
    {"SecondLevelNonClassifiedFifthAhead", [] { return second_level(1, 2); },
     with({1, 2, 7, 6, 5, 4, 3}), with({1, 2, 7, 6, 5, 4, 3}), with({}), with({})},
    {"SecondLevelNonClassifiedFifthAheadSwapped", [] { return second_level(2, 1); },
     with({2, 1, 7, 6, 5, 4, 3}), with({2, 1, 7, 6, 5, 4, 3}), with({}), with({})},
    {"OneSecondBeatsMoreThirds",
     [] {
         // 24 new points each; old points put the thirds ahead (16 to 14).
         Season s = blank({8, 8, 8, 8, 8}, 8, 0);
         // New points are 8 + 5 + 5 + 4 + 2 against 6 + 6 + 6 + 6. At 2nd place it is one against
         // none, and the comparison ends there, so four 3rd places do not help. Old points are not
         // level, so nothing is counted back for them.
         race(s, 1, {2, 4, 4, 5, 7});
         race(s, 2, {3, 3, 3, 3, 0});
         return s;
     },
     with({1, 2, 8, 7, 6, 5, 4, 3}), with({2, 1, 8, 7, 6, 5, 4, 3}), with({}), with({})},
    {"ClassifiedNinthBeatsNonClassifiedWin",
     [] {
         // Neither scores: the 9th is classified, the win (klass 0) is not.
         Season s = blank({9, 0}, 9, 0);
         // All nine places of the classified level are compared before the other level begins, so
         // the 9th is found before the win. Nine pilots are needed for place 9 to be compared.
         race(s, 1, {9, 0});
         race(s, 2, {0, 1});
         return s;
     },
     with({1, 2, 9, 8, 7, 6, 5, 4, 3}), with({1, 2, 9, 8, 7, 6, 5, 4, 3}), with({}), with({})},
    {"ClassifiedPlaceBeyondPilCountNotCompared",
     [] {
         // With eight pilots the comparison ends at place 8. The classified 9th is never seen and
         // pilot 1 stays last among equals.
         Season s = blank({9}, 8, 0);
         race(s, 1, {9});
         return s;
     },
     with({8, 7, 6, 5, 4, 3, 2, 1}), with({8, 7, 6, 5, 4, 3, 2, 1}), with({}), with({})},
    {"NonClassifiedPlaceBeyondPilCountNotCompared",
     [] {
         // The same limit in the second level: 5th is outside the four classified and also beyond
         // the four pilots.
         Season s = blank({4}, 4, 0);
         race(s, 1, {5});
         return s;
     },
     with({4, 3, 2, 1}), with({4, 3, 2, 1}), with({}), with({})},
    {"TeamCountsEveryPilotsResultUpToPilCount",
     [] {
         // Teams on 16 new points: 1st + 3rd at one stage against 1st,
         // 5th, 7th. The 3rd decides, a level beyond the number of teams.
         Season s = blank({8, 8}, 8, 2);
         // The new points are 10 + 6 against 4 + 10 + 2. Both teams have one win and no 2nd place,
         // so the comparison must reach place 3 although there are only two teams. On old points
         // team 1 leads outright, 14 to 12.
         race(s, 1, {1, 0}, 1);
         race(s, 2, {3, 0}, 1);
         race(s, 3, {5, 1}, 2);
         race(s, 4, {7, 0}, 2);
         return s;
     },
     with({3, 1, 2, 4, 8, 7, 6, 5}), with({3, 1, 2, 4, 8, 7, 6, 5}), with({1, 2}), with({1, 2})},
    {"TeamTieSplitByPilotsOfOtherTeamsIgnored",
     [] {
         // Pilot 3 races for no team and pilot 4 for a team beyond the
         // count: neither result may count for teams 1 and 2.
         Season s = blank({8, 8}, 4, 2);
         // Each team has a single 2nd place, so they must stay in reverse order. If either win
         // were credited to one of them, that team would come out first.
         race(s, 1, {2, 0}, 1);
         race(s, 2, {0, 2}, 2);
         race(s, 3, {1, 0}, 0);
         race(s, 4, {0, 1}, 3);
         return s;
     },
     with({4, 3, 2, 1}), with({4, 3, 2, 1}), with({2, 1}), with({2, 1})},
    {"SingleEntry",
     [] {
         Season s = blank({8}, 1, 1);
         race(s, 1, {3}, 1);
         return s;
     },
     with({1}), with({1}), with({1}), with({1})},
    {"NoEntriesWriteNothing",
     [] {
         // The grid holds a result, but with both counts at 0 nobody is there to be ranked.
         Season s = blank({8}, 0, 0);
         race(s, 1, {3}, 1);
         return s;
     },
     with({}), with({}), with({}), with({})},
    {"NegativeCountsWriteNothing",
     [] {
         Season s = blank({8}, -2, -1);
         race(s, 1, {3}, 1);
         return s;
     },
     with({}), with({}), with({}), with({})},
};

INSTANTIATE_TEST_SUITE_P(Cases, Order, testing::ValuesIn(kOrderCases),
                         [](const auto& param) { return param.param.name; });

TEST(OrderChoice, UnknownSystemChangesNothing)
{
    // The season is tallied first so that there are real totals to sort. A choice other than 1 or
    // 2 must then leave the marked pilot orders alone instead of falling back on one of the
    // systems.
    Season s = six_pilots();
    tally(s);
    engine::sort_all(s, 0);
    engine::sort_com(s, 3);
    EXPECT_EQ(s.pil_order_new, with({}));
    EXPECT_EQ(s.pil_order_old, with({}));
}

// --- Against the word-for-word version -------------------------------------

// A random season built to tie often: few distinct places, many absences,
// stage classifications from none to beyond the field, team numbers past
// com_count, places past pil_count, and the odd negative value.
Season random_season(std::uint32_t seed)
{
    // The C++ standard fixes the number sequence of mt19937, so a seed reported by a failing run
    // gives the same season again. Adding, removing or moving a draw below changes every season
    // that follows from a seed.
    std::mt19937 rng(seed);
    // Both ends are included, and hi must not be below lo. The remainder is used because the
    // standard leaves the results of its distributions to each library.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };

    Season s;
    s.etap_count = static_cast<Int>(pick(0, 30));
    s.posle_etapa = static_cast<Int>(pick(0, s.etap_count));
    s.pil_count = static_cast<Int>(chance(3) ? -pick(1, 5) : pick(0, 30));
    s.com_count = static_cast<Int>(chance(3) ? -pick(1, 5) : pick(0, 30));

    // Keeps the range below valid when the pilot count is 0 or negative.
    const int field = std::max<int>(s.pil_count, 1);
    // Drawn once for the whole season: a low limit crowds all results into a few places, which
    // makes equal totals and long counting back common.
    const int top_place = pick(1, 12);
    const int absent = pick(0, 90);
    // All 30 stages are filled whatever etap_count says, and below all 30 pilots too, so an engine
    // that reads past a count meets data that changes its result.
    for (int e = 1; e <= 30; ++e) {
        switch (pick(0, 4)) {
            case 0:
                s.etap_klass[e] = 0;
                break;
            case 1:
                s.etap_klass[e] = static_cast<Int>(pick(1, field + 2));
                break;
            case 2:
                s.etap_klass[e] = static_cast<Int>(pick(31, 60));
                break;
            default:
                s.etap_klass[e] = static_cast<Int>(pick(1, 10));
                break;
        }
    }
    for (int p = 1; p <= 30; ++p) {
        for (int e = 1; e <= 30; ++e) {
            if (chance(absent))
                s.rez_tabl[p][e] = 0;
            else if (chance(2))
                s.rez_tabl[p][e] = static_cast<Int>(chance(50) ? -1 : pick(31, 40));
            else
                s.rez_tabl[p][e] = static_cast<Int>(pick(1, top_place));
            // Team numbers run to one past com_count, so some results belong to a team that is not
            // counted. A negative com_count is taken as 0 first, which leaves 1 as the only number
            // to draw.
            s.com_tabl[p][e] =
                static_cast<Int>(chance(15) ? 0 : pick(1, std::max<int>(s.com_count, 0) + 1));
        }
    }
    // Random leftovers instead of zeros: a total that is added to without being reset, or an entry
    // that is wrongly written, then differs from the reference.
    for (List<Int>* list : {&s.pil_new, &s.pil_old, &s.com_new, &s.com_old, &s.pil_order_new,
                            &s.pil_order_old, &s.com_order_new, &s.com_order_old}) {
        for (Int& v : *list) v = static_cast<Int>(pick(-50, 50));
    }
    return s;
}

TEST(AgainstReference, RandomSeasons)
{
    constexpr std::uint32_t kFirstSeed = 20030;
    constexpr int kSeasons = 5000;
    for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kSeasons; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Season fast = random_season(seed);
        // Copied before either side runs, so both begin with the same leftovers and even the
        // entries beyond the counts must match at the end.
        Season slow = fast;

        // Totals are compared before the orders, so a wrong sum is reported as such and not as a
        // wrong ranking. An ASSERT ends the test at the first season that differs.
        tally(fast);
        reference::summa_pil(slow);
        reference::Summa_com(slow);
        ASSERT_EQ(fast.pil_new, slow.pil_new);
        ASSERT_EQ(fast.pil_old, slow.pil_old);
        ASSERT_EQ(fast.com_new, slow.com_new);
        ASSERT_EQ(fast.com_old, slow.com_old);

        order_all(fast);
        for (const Int vybor : {Int{1}, Int{2}}) {
            reference::sort_all(slow, vybor);
            reference::sort_com(slow, vybor);
        }
        ASSERT_EQ(fast.pil_order_new, slow.pil_order_new);
        ASSERT_EQ(fast.pil_order_old, slow.pil_order_old);
        ASSERT_EQ(fast.com_order_new, slow.com_order_new);
        ASSERT_EQ(fast.com_order_old, slow.com_order_old);
    }
}

// --- One standings call ----------------------------------------------------

using engine::Standings;
using engine::View;

// A list whose positions 1.. hold `first` and every other entry 0, as
// standingsAfter leaves its lists.
List<Int> exactly(std::initializer_list<int> first)
{
    // The braces set every entry to 0, position 0 included; with() uses the marker there instead.
    List<Int> list{};
    int i = 1;
    for (const int v : first) list[i++] = static_cast<Int>(v);
    return list;
}

// six_pilots with pilots 1-2, 3-4 and 5-6 in teams 1, 2 and 3.
Season six_pilots_in_teams()
{
    // (p + 1) / 2 in whole numbers gives 1, 1, 2, 2, 3, 3. On new points the teams end with 10 +
    // 16 = 26, 23 + 16 = 39 and 10 + 16 = 26.
    Season s = six_pilots();
    s.com_count = 3;
    for (int p = 1; p <= 6; ++p) {
        for (int e = 1; e <= 3; ++e)
            s.com_tabl[p][e] = static_cast<Int>(s.rez_tabl[p][e] == 0 ? 0 : (p + 1) / 2);
    }
    return s;
}

struct AfterCase {
    std::string name;
    // Plain int, so that stages outside the season such as -2 and 99 can be asked for.
    int stage;
    View view;
    int count;
    List<Int> total_new, total_old, order_new, order_old;
};

void PrintTo(const AfterCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandingsAfter : public testing::TestWithParam<AfterCase> {};

// Worked out by hand. The record is shown before the first stage with
// every derived entry marked: the stage asked for is the one counted, and
// nothing is written into the record.
TEST_P(StandingsAfter, WorkedExample)
{
    const AfterCase& c = GetParam();
    Season s = six_pilots_in_teams();
    // If the engine used the record's own stage instead of the argument, all totals would come out
    // as 0.
    s.posle_etapa = 0;
    const Standings got = engine::standingsAfter(s, c.stage, c.view);
    EXPECT_EQ(got.view, c.view);
    // The stage comes back as it was asked for, even where it lies outside the range that can be
    // counted.
    EXPECT_EQ(got.stage, c.stage);
    EXPECT_EQ(got.count, c.count);
    EXPECT_EQ(got.totalNew, c.total_new);
    EXPECT_EQ(got.totalOld, c.total_old);
    EXPECT_EQ(got.orderNew, c.order_new);
    EXPECT_EQ(got.orderOld, c.order_old);
    // Comparing addresses shows that the accessors refer to the lists inside the value and do not
    // copy them. True selects the new system and false the old.
    EXPECT_EQ(&got.totals(true), &got.totalNew);
    EXPECT_EQ(&got.order(false), &got.orderOld);

    EXPECT_EQ(s.posle_etapa, 0);
    for (const List<Int>* list : {&s.pil_new, &s.pil_old, &s.com_new, &s.com_old, &s.pil_order_new,
                                  &s.pil_order_old, &s.com_order_new, &s.com_order_old})
        EXPECT_EQ(*list, with({}));
}

// The list after stage 1 can be read off the points table: places 1, 2 and 4 give 10, 8 and 5 new
// points. Its teams get 10 + 8, 5 + 0 and 4 + 6. Stage 99 gives the same as stage 3, since the
// stages after the third hold no results.
const AfterCase kAfterCases[] = {
    {"PilotsAfterLastStage", 3, View::Pilots, 6, exactly({10, 16, 23, 16, 10, 16}),
     exactly({10, 12, 19, 14, 6, 10}), exactly({3, 4, 2, 6, 1, 5}), exactly({3, 4, 2, 1, 6, 5})},
    // Stage 1 alone: places 1, 2, 4, -, 5, 3.
    {"PilotsAfterFirstStage", 1, View::Pilots, 6, exactly({10, 8, 5, 0, 4, 6}),
     exactly({10, 6, 3, 0, 2, 4}), exactly({1, 2, 6, 3, 5, 4}), exactly({1, 2, 6, 3, 5, 4})},
    // Teams 1 and 3 tie on 26 new points; team 1's win decides.
    {"TeamsAfterLastStage", 3, View::Teams, 3, exactly({26, 39, 26}), exactly({22, 33, 16}),
     exactly({2, 1, 3}), exactly({2, 1, 3})},
    {"TeamsAfterFirstStage", 1, View::Teams, 3, exactly({18, 5, 10}), exactly({16, 3, 6}),
     exactly({1, 3, 2}), exactly({1, 3, 2})},
    {"BeforeFirstStageReverseNumbers", 0, View::Pilots, 6, exactly({0, 0, 0, 0, 0, 0}),
     exactly({0, 0, 0, 0, 0, 0}), exactly({6, 5, 4, 3, 2, 1}), exactly({6, 5, 4, 3, 2, 1})},
    {"NegativeStageCountsNone", -2, View::Teams, 3, exactly({0, 0, 0}), exactly({0, 0, 0}),
     exactly({3, 2, 1}), exactly({3, 2, 1})},
    {"StageBeyondCapacityCountsAll", 99, View::Pilots, 6, exactly({10, 16, 23, 16, 10, 16}),
     exactly({10, 12, 19, 14, 6, 10}), exactly({3, 4, 2, 6, 1, 5}), exactly({3, 4, 2, 1, 6, 5})},
};

INSTANTIATE_TEST_SUITE_P(Cases, StandingsAfter, testing::ValuesIn(kAfterCases),
                         [](const auto& param) { return param.param.name; });

// The four lists of one view in a record.
struct ViewLists {
    List<Int> total_new, total_old, order_new, order_old;
    // Compares the four lists over their full length, so position 0 and the entries beyond the
    // count have to agree as well.
    bool operator==(const ViewLists&) const = default;
};

ViewLists lists_of(const Season& s, View view)
{
    // The values are assigned by position, so they must stay in the order in which ViewLists
    // declares its lists.
    if (view == View::Pilots) return {s.pil_new, s.pil_old, s.pil_order_new, s.pil_order_old};
    return {s.com_new, s.com_old, s.com_order_new, s.com_order_old};
}

View other(View view)
{
    return view == View::Pilots ? View::Teams : View::Pilots;
}

// What the windows ran before the one call: the totals and both orders of
// one view with posle_etapa = stage, word for word.
void historical_sequence(Season& s, int stage, View view)
{
    // The stage must be set first and the totals added up before sorting, as each step reads what
    // the one before it left in the record.
    s.posle_etapa = static_cast<Int>(stage);
    if (view == View::Pilots) {
        reference::summa_pil(s);
        reference::sort_all(s, 1);
        reference::sort_all(s, 2);
    } else {
        reference::Summa_com(s);
        reference::sort_com(s, 1);
        reference::sort_com(s, 2);
    }
}

Season sample(const char* name)
{
    Season s;
    // The path starts at the source directory fixed at compile time, so the test does not depend
    // on the directory it is run from.
    const season::FileResult read = season::readSeasonFile(
        s, QStringLiteral(VARNEK_SOURCE_DIR "/data/") + QString::fromLatin1(name));
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(read.ok()) << read.message().toStdString();
    return s;
}

struct SequenceCase {
    std::string name;
    // Called inside the test, so files are read and seasons generated only when the case runs.
    std::function<std::vector<Season>()> seasons;
};

void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AgainstSequence : public testing::TestWithParam<SequenceCase> {};

// For both views and every stage from before the first to beyond the
// last: the value equals what the sequence leaves in the record, holds 0
// beyond the count, and stored into a copy of the record gives exactly
// the record the sequence leaves, the other view's lists untouched.
TEST_P(AgainstSequence, SameStandingsForEveryStage)
{
    int index = 0;
    for (const Season& s : GetParam().seasons()) {
        SCOPED_TRACE("season " + std::to_string(index++));
        for (const View view : {View::Pilots, View::Teams}) {
            SCOPED_TRACE(view == View::Pilots ? "pilots" : "teams");
            // Random seasons may have a negative count, for which the engine must report 0.
            const int count = std::clamp<int>(view == View::Pilots ? s.pil_count : s.com_count, 0,
                                              season::kCapacity);
            for (int stage = -1; stage <= season::kCapacity + 1; ++stage) {
                SCOPED_TRACE("after stage " + std::to_string(stage));
                Season slow = s;
                // Run on a copy, so that s keeps the leftovers every stage and view starts from.
                historical_sequence(slow, stage, view);
                const ViewLists want = lists_of(slow, view);

                const Standings got = engine::standingsAfter(s, stage, view);
                ASSERT_EQ(got.count, count);
                for (int i = 1; i <= season::kCapacity; ++i) {
                    // Beyond the count the two sides differ on purpose: the sequence leaves old
                    // values in the record, while the returned value holds 0.
                    const bool ranked = i <= count;
                    ASSERT_EQ(got.totalNew[i], ranked ? want.total_new[i] : 0) << i;
                    ASSERT_EQ(got.totalOld[i], ranked ? want.total_old[i] : 0) << i;
                    ASSERT_EQ(got.orderNew[i], ranked ? want.order_new[i] : 0) << i;
                    ASSERT_EQ(got.orderOld[i], ranked ? want.order_old[i] : 0) << i;
                }

                Season stored = s;
                // Storing may write only the ranked entries. If it also copied the zeros beyond
                // the count, it would wipe values that the sequence leaves in place and the next
                // comparison would fail.
                engine::storeStandings(stored, got);
                ASSERT_TRUE(lists_of(stored, view) == want);
                ASSERT_TRUE(lists_of(stored, other(view)) == lists_of(s, other(view)));
                // The record's own stage must not follow the stage that was asked for.
                ASSERT_EQ(stored.posle_etapa, s.posle_etapa);

                // Reads the record left by the sequence, whose posle_etapa is the stage of this
                // round. Here the lists must come back in full, old values beyond the count
                // included, unlike those of standingsAfter.
                const Standings read = engine::storedStandings(slow, view);
                ASSERT_EQ(read.stage, stage);
                ASSERT_EQ(read.count, count);
                ASSERT_TRUE(lists_of(stored, view) == (ViewLists{read.totalNew, read.totalOld,
                                                                 read.orderNew, read.orderOld}));
            }
        }
    }
}

std::vector<Season> random_seasons(std::uint32_t first, int n)
{
    // Uses the seeds first to first + n - 1. The 200 seasons from 15000 stay clear of the range of
    // RandomSeasons above, which starts at 20030.
    std::vector<Season> out;
    for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(n); ++seed)
        out.push_back(random_season(seed));
    return out;
}

const SequenceCase kSequenceCases[] = {
    {"Sample2003", [] { return std::vector<Season>{sample("2003.txt")}; }},
    {"Sample2002", [] { return std::vector<Season>{sample("2002.txt")}; }},
    {"SamplesWithMarkedLists",
     [] {
         // Derived lists from another stage, as a live record holds them.
         std::vector<Season> out{sample("2003.txt"), sample("2002.txt")};
         // The samples are given a stage and marked lists unlike those the test will ask for, so a
         // result taken from the record instead of being worked out anew would show.
         for (Season& s : out) {
             s.posle_etapa = 2;
             for (List<Int>* list :
                  {&s.pil_new, &s.pil_old, &s.com_new, &s.com_old, &s.pil_order_new,
                   &s.pil_order_old, &s.com_order_new, &s.com_order_old})
                 list->fill(kUntouched);
         }
         return out;
     }},
    {"SixPilotsInTeams", [] { return std::vector<Season>{six_pilots_in_teams()}; }},
    {"RandomSeasons", [] { return random_seasons(15000, 200); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, AgainstSequence, testing::ValuesIn(kSequenceCases),
                         [](const auto& param) { return param.param.name; });

}  // namespace
