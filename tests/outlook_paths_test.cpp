// The outlook on full-size seasons, too large to enumerate: whichever way
// the search goes (as usual; without the greedy try; the relaxation first;
// every first try cut short), every entry gets the same answer, and none is
// left not computed.

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "outlook/outlook.h"
#include "outlook/packing.h"
#include "support/kept_tuning.h"

namespace {

using outlook::Row;

// 30 pilots, 30 teams, 30 stages with random places, some missed stages,
// classified counts and team changes; and a random stage to look from.
season::Season fullRandomSeason(std::mt19937& random, int& stage)
{
    season::Season s;
    s.etap_count = s.com_count = s.pil_count = season::kCapacity;
    for (int e = 1; e <= season::kCapacity; ++e) {
        s.etap_name[e] = QStringLiteral("Этап %1").arg(e);
        // The remainder runs from 0 to 30, so a stage may classify nobody, the whole field or any
        // number between.
        s.etap_klass[e] = static_cast<season::Int>(random() % 31);
    }
    for (int t = 1; t <= season::kCapacity; ++t)
        s.com_name[t] = QStringLiteral("Команда %1").arg(t);
    std::vector<season::Int> places(season::kCapacity);
    for (int p = 1; p <= season::kCapacity; ++p) s.pil_name[p] = QStringLiteral("Пилот %1").arg(p);
    for (int e = 1; e <= season::kCapacity; ++e) {
        // Refilled with 1 to 30 and shuffled for each stage, so no two pilots can share a place in
        // it.
        std::iota(places.begin(), places.end(), season::Int{1});
        std::shuffle(places.begin(), places.end(), random);
        for (int p = 1; p <= season::kCapacity; ++p) {
            // About one start in ten becomes 0, a missed stage. The place drawn for that pilot
            // goes to nobody else, so a stage can have a winner missing or gaps further down.
            s.rez_tabl[p][e] = random() % 10 == 0 ? season::Int{0} : places[p - 1];
            // Stage 1 has no earlier team to carry over, so it must draw one. Later stages draw
            // again about one time in eight, possibly the same team, and otherwise repeat the
            // previous column, so teams must be filled in stage order.
            s.com_tabl[p][e] = e == 1 || random() % 8 == 0
                                   ? static_cast<season::Int>(random() % season::kCapacity + 1)
                                   : s.com_tabl[p][e - 1];
        }
    }
    // Both ends can come up: 0 looks from before the first stage, 30 from after the last.
    stage = static_cast<int>(random() % (season::kCapacity + 1));
    return s;
}

outlook::Outlook outlookBy(const outlook::SearchTuning& way, const season::Season& s, int stage,
                           outlook::View view)
{
    // The tuning is global and stays set after the return, so each call sets its own way before
    // asking.
    outlook::searchTuning = way;
    // Time enough for the slowest way in the slowest build.
    return outlook::outlookAfter(s, stage, view, std::chrono::minutes(1));
}

TEST(OutlookOnFullSeasons, EveryWayOfTheSearchGivesTheSameAnswers)
{
    const KeptTuning kept;
    // Copied before the first outlookBy overwrites the global; read later, it could be one of the
    // altered ways.
    const outlook::SearchTuning usual = outlook::searchTuning;
    std::vector<outlook::SearchTuning> others(3, usual);
    // All three skip the greedy try: the first changes nothing else, the other two each alter one
    // more setting.
    for (outlook::SearchTuning& way : others) way.greedyFirst = false;
    others[1].relaxationAfter = 1;
    others[2].probeSteps = 1;
    // A fixed seed repeats the same seasons from run to run, so a failure can be reproduced.
    std::mt19937 random(1812);
    long entries = 0;
    for (int i = 0; i < 8; ++i) {
        int stage = 0;
        const season::Season s = fullRandomSeason(random, stage);
        for (outlook::View view : {outlook::View::Pilots, outlook::View::Teams}) {
            const outlook::Outlook expected = outlookBy(usual, s, stage, view);
            for (const outlook::SearchTuning& way : others) {
                const outlook::Outlook got = outlookBy(way, s, stage, view);
                for (int v = 0; v < 2; ++v) {
                    const std::vector<Row>& a = v == 0 ? got.newSystem : got.oldSystem;
                    const std::vector<Row>& b = v == 0 ? expected.newSystem : expected.oldSystem;
                    ASSERT_EQ(a.size(), b.size());
                    for (std::size_t k = 0; k < a.size(); ++k) {
                        SCOPED_TRACE(::testing::Message()
                                     << "season " << i << " stage " << stage << " view "
                                     << static_cast<int>(view) << " system " << v << " entry "
                                     << a[k].entry << " way " << way.relaxationAfter << "/"
                                     << way.probeSteps << "/" << way.greedyFirst);
                        // Two answers both left empty would compare equal below, so the expected
                        // ones must hold values first.
                        ASSERT_TRUE(b[k].best && b[k].worst);
                        EXPECT_EQ(a[k].entry, b[k].entry);
                        EXPECT_EQ(a[k].best, b[k].best);
                        EXPECT_EQ(a[k].worst, b[k].worst);
                        EXPECT_EQ(a[k].clinchPlace, b[k].clinchPlace);
                        ++entries;
                    }
                }
            }
        }
    }
    // Empty row lists would pass every loop unnoticed. With 30 rows a list, 8 seasons, 2 views, 3
    // ways and 2 systems make 2880 entries, well over the bound.
    EXPECT_GT(entries, 1000);
}

}  // namespace
