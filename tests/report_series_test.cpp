// The per-stage series behind the season chart: every entry's totals and
// positions after each stage, held against the plain reference tally run
// stage by stage, for the shipped seasons and for small hand-made ones.

#include <gtest/gtest.h>

#include <QDir>
#include <memory>
#include <ostream>
#include <string>

#include "engine_reference.h"
#include "report/season_series.h"
#include "season/season_file.h"
#include "support/sample_file.h"

namespace {

using report::SeasonSeries;
using report::SystemSeries;
using season::Int;
using season::Season;

// The caller owns the season. A read error fails the test but doesn't end it, as EXPECT_ goes on.
std::unique_ptr<Season> sample(const char* name)
{
    auto s = std::make_unique<Season>();
    const QString file = sampleFile(QString::fromLatin1(name));
    const season::FileResult read = season::readSeasonFile(*s, file);
    EXPECT_TRUE(read.ok()) << read.message().toStdString();
    return s;
}

// Checks one view of `series` against the reference tally and order run
// with posle_etapa = k, for every k.
void expectMatchesReference(const Season& s, const SeasonSeries& series)
{
    const bool pilots = series.pilots;
    // Holds the season's count to what the arrays can take, so a count of 31 is checked as
    // season::kCapacity entries.
    const int count = reference::upto(pilots ? s.pil_count : s.com_count);
    // Leaves just this helper when it fails; the calling test runs on.
    ASSERT_EQ(series.entryCount(), count);
    // A copy to tally in: the reference writes totals and orders into the season it is given, and
    // s has to stay as it is.
    auto work = std::make_unique<Season>(s);
    for (int k = 0; k <= series.stages; ++k) {
        SCOPED_TRACE("after stage " + std::to_string(k));
        // The reference counts results up to posle_etapa, so raising it step by step gives the
        // series one stage at a time; 0 is the state before the first stage.
        work->posle_etapa = static_cast<Int>(k);
        if (pilots) {
            // Totals first, since the two sorts, one for each system, put the entries in order by
            // them.
            reference::summa_pil(*work);
            reference::sort_all(*work, 1);
            reference::sort_all(*work, 2);
        } else {
            reference::Summa_com(*work);
            reference::sort_com(*work, 1);
            reference::sort_com(*work, 2);
        }
        for (const bool newOne : {true, false}) {
            SCOPED_TRACE(newOne ? "new system" : "old system");
            const SystemSeries& system = series.system(newOne);
            // totals is indexed by entry number, order below by position; both count from 1.
            const auto& totals = pilots ? (newOne ? work->pil_new : work->pil_old)
                                        : (newOne ? work->com_new : work->com_old);
            const auto& order = pilots ? (newOne ? work->pil_order_new : work->pil_order_old)
                                       : (newOne ? work->com_order_new : work->com_order_old);
            for (int position = 1; position <= count; ++position) {
                const int number = order[position];
                const report::EntrySeries& entry = system.entry(number);
                ASSERT_EQ(entry.number, number);
                // Sizes are asserted before the [k] accesses: stages + 1 values, as slot 0 stands
                // for the time before the first stage.
                ASSERT_EQ(entry.totals.size(), static_cast<size_t>(series.stages + 1));
                ASSERT_EQ(entry.positions.size(), static_cast<size_t>(series.stages + 1));
                EXPECT_EQ(entry.totals[k], totals[number]) << "entry " << number;
                EXPECT_EQ(entry.positions[k], position) << "entry " << number;
                if (k == series.stages) {
                    // The series keeps a single order for each system, that of its last stage, and
                    // counts it from 0 where the reference counts from 1.
                    EXPECT_EQ(system.order[position - 1], number) << "position " << position;
                }
            }
        }
    }
}

struct SampleCase {
    const char* file;
    bool pilots;
    int posle;  // -1: the last stage of the season
};

void PrintTo(const SampleCase& c, std::ostream* os)
{
    *os << c.file << (c.pilots ? " pilots" : " teams") << " after " << c.posle;
}

class SampleSeries : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleSeries, AgreesWithTheTallyRunStageByStage)
{
    const SampleCase& c = GetParam();
    auto s = sample(c.file);
    // posle_etapa decides where the series ends: 12 stays 12, and -1 becomes the season's own
    // stage count.
    s->posle_etapa = static_cast<Int>(c.posle < 0 ? s->etap_count : c.posle);
    // Taken after posle_etapa is set, so that the comparisons below show just what seasonSeries()
    // changed.
    const Season before = *s;
    const SeasonSeries series = report::seasonSeries(*s, c.pilots);
    EXPECT_EQ(series.stages, s->posle_etapa);
    EXPECT_EQ(series.pilots, c.pilots);
    expectMatchesReference(*s, series);

    // The season itself is left as it was, derived lists included.
    EXPECT_EQ(s->posle_etapa, before.posle_etapa);
    EXPECT_EQ(s->pil_new, before.pil_new);
    EXPECT_EQ(s->com_order_old, before.com_order_old);

    // Slot 0 is there to let stage k sit at index k; the loop leaves it out.
    ASSERT_EQ(series.stageShort.size(), static_cast<size_t>(series.stages + 1));
    for (int k = 1; k <= series.stages; ++k) {
        EXPECT_EQ(series.stageShort[k], s->etap_short[k]);
        EXPECT_EQ(series.stageName[k], s->etap_name[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleSeries,
    ::testing::Values(SampleCase{"2003.txt", true, 12}, SampleCase{"2003.txt", false, 12},
                      SampleCase{"2003.txt", true, -1}, SampleCase{"2002.txt", true, -1},
                      SampleCase{"2002.txt", false, -1}, SampleCase{"2002.txt", false, 5}),
    [](const ::testing::TestParamInfo<SampleCase>& param) {
        const SampleCase& c = param.param;
        // Takes the year from the first four characters of the file name, giving 2003PilotsAfter12
        // or 2002TeamsAtTheEnd.
        return std::string(c.file, 4) + (c.pilots ? "Pilots" : "Teams") +
               (c.posle < 0 ? std::string("AtTheEnd") : "After" + std::to_string(c.posle));
    });

// Six pilots in three teams with the results worked out by hand: stage 2
// leaves only four classified.
std::unique_ptr<Season> sixPilots()
{
    auto s = std::make_unique<Season>();
    s->etap_count = 4;
    for (int e = 1; e <= 4; ++e) {
        s->etap_name[e] = QStringLiteral("Этап %1").arg(e);
        s->etap_short[e] = QStringLiteral("Э%1").arg(e);
        s->etap_klass[e] = 6;
    }
    // Fewer classified places than the 6 elsewhere, so the 5th and 6th places of stage 2 bring
    // nothing.
    s->etap_klass[2] = 4;
    s->com_count = 3;
    for (int t = 1; t <= 3; ++t) s->com_name[t] = QStringLiteral("Команда %1").arg(t);
    s->pil_count = 6;
    // One row per pilot, row 0 being padding, and one column for each of stages 1 to 3; 0 is no
    // result. Pilot 4, {0, 3, 1}, has none at stage 1, is third at stage 2 and wins stage 3.
    const int places[7][3] = {{}, {1, 5, 0}, {2, 2, 0}, {4, 1, 2}, {0, 3, 1}, {5, 6, 3}, {3, 4, 4}};
    for (int p = 1; p <= 6; ++p) {
        s->pil_name[p] = QStringLiteral("Пилот %1").arg(p);
        for (int e = 1; e <= 3; ++e) {
            s->rez_tabl[p][e] = static_cast<Int>(places[p][e - 1]);
            // (p + 1) / 2 pairs the pilots: 1 and 2 in team 1, 3 and 4 in team 2, 5 and 6 in team
            // 3. No result means no team for that stage either.
            s->com_tabl[p][e] = static_cast<Int>(places[p][e - 1] ? (p + 1) / 2 : 0);
        }
    }
    // Stage 4 exists but isn't counted, so the series must end at 3.
    s->posle_etapa = 3;
    return s;
}

TEST(HandMadeSeries, PilotTotalsAndPositionsStageByStage)
{
    const auto s = sixPilots();
    const SeasonSeries series = report::seasonSeries(*s, true);
    ASSERT_EQ(series.stages, 3);
    // Pilot 3: 4th (5), then 1st (10), then 2nd (8); the old system gives
    // 3, 10 and 6.
    const auto& p3new = series.newSystem.entry(3);
    const auto& p3old = series.oldSystem.entry(3);
    EXPECT_EQ(p3new.name, QStringLiteral("Пилот 3"));
    EXPECT_EQ(p3new.totals, (std::vector<Int>{0, 5, 15, 23}));
    EXPECT_EQ(p3old.totals, (std::vector<Int>{0, 3, 13, 19}));
    // With nothing scored the higher number stands first: pilot 3 of six
    // is fourth; then 4th, 2nd behind pilot 2's 16, and 1st.
    EXPECT_EQ(p3new.positions, (std::vector<Int>{4, 4, 2, 1}));
    // Pilot 1's 5th place at stage 2 is not classified: no points.
    EXPECT_EQ(series.newSystem.entry(1).totals, (std::vector<Int>{0, 10, 10, 10}));
    // Pilots 4, 2 and 6 all have 16 points. The expected order has pilot 4 first, with a win, then
    // pilot 2 with two second places, then pilot 6, whose best is a third.
    EXPECT_EQ(series.newSystem.order, (std::vector<Int>{3, 4, 2, 6, 1, 5}));
    EXPECT_EQ(series.oldSystem.order, (std::vector<Int>{3, 4, 2, 1, 6, 5}));
}

TEST(HandMadeSeries, TeamsCollectEveryPilotDrivingForThem)
{
    const auto s = sixPilots();
    const SeasonSeries series = report::seasonSeries(*s, false);
    ASSERT_EQ(series.entryCount(), 3);
    // Team 2 is pilots 3 and 4: 5 + 0, then 10 + 6, then 8 + 10.
    EXPECT_EQ(series.newSystem.entry(2).name, QStringLiteral("Команда 2"));
    EXPECT_EQ(series.newSystem.entry(2).totals, (std::vector<Int>{0, 5, 21, 39}));
    // 39 is ahead of team 1, whose pilots bring 10 and 16.
    EXPECT_EQ(series.newSystem.entry(2).positions.back(), 1);
    expectMatchesReference(*s, series);
}

struct EdgeCase {
    const char* what;
    // A plain function pointer, so the cases' lambdas can't capture; each changes a fresh season
    // from sixPilots().
    void (*change)(Season&);
    int stages;   // stages in the series
    int entries;  // pilots in the series
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.what;
}

class EdgeSeries : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeSeries, KeepsToTheSeasonsBounds)
{
    const EdgeCase& c = GetParam();
    auto s = sixPilots();
    c.change(*s);
    const SeasonSeries series = report::seasonSeries(*s, true);
    EXPECT_EQ(series.stages, c.stages);
    EXPECT_EQ(series.entryCount(), c.entries);
    EXPECT_EQ(static_cast<int>(series.newSystem.order.size()), c.entries);
    EXPECT_EQ(series.stageName.size(), static_cast<size_t>(c.stages + 1));
    for (const auto& entry : series.oldSystem.entries) {
        EXPECT_EQ(entry.totals.size(), static_cast<size_t>(c.stages + 1));
        // front() needs a value, and there is one for a season of no stages too, since the size is
        // stages + 1.
        EXPECT_EQ(entry.totals.front(), 0) << "nobody has points before the first stage";
    }
    expectMatchesReference(*s, series);
}

// The season starts with 4 stages and posle_etapa 3. Asking for 9 gives 4, the last there is;
// asking for 2 must leave out the win given to pilot 5 at stage 4. Counts of 31 come down to
// season::kCapacity, and with no pilots the stages remain while the entries go.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeSeries,
    ::testing::Values(EdgeCase{"BeforeTheFirstStage", [](Season& s) { s.posle_etapa = 0; }, 0, 6},
                      EdgeCase{"NoStagesAtAll",
                               [](Season& s) {
                                   s.etap_count = 0;
                                   s.posle_etapa = 0;
                               },
                               0, 6},
                      EdgeCase{"StageBeyondTheSeasonHeldToItsEnd",
                               [](Season& s) { s.posle_etapa = 9; }, 4, 6},
                      EdgeCase{"LaterResultsLeftOut",
                               [](Season& s) {
                                   s.rez_tabl[5][4] = 1;
                                   s.posle_etapa = 2;
                               },
                               2, 6},
                      EdgeCase{"OnePilot", [](Season& s) { s.pil_count = 1; }, 3, 1},
                      EdgeCase{"NoPilots", [](Season& s) { s.pil_count = 0; }, 3, 0},
                      EdgeCase{"CountAboveCapacityHeldToIt",
                               [](Season& s) {
                                   s.pil_count = 31;
                                   s.etap_count = 31;
                                   s.posle_etapa = 31;
                               },
                               season::kCapacity, season::kCapacity}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return param.param.what; });

}  // namespace
