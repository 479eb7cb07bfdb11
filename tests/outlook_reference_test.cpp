// The outlook against brute force: on many random small seasons, every
// entry's best and worst final position, title and clinch place, both
// views and both systems, must be what enumerating every outcome gives.

#include "outlook_reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <ostream>
#include <random>

#include "outlook/outlook.h"
#include "outlook/packing.h"
#include "support/kept_tuning.h"

namespace {

using outlook::Row;
using outlook::Title;

struct Shape {
    const char* name;
    int seasons;
    int minPilots, maxPilots;
    int maxTeams;
    int maxRemaining;
    unsigned seed;
    bool relaxationFirst = false;  // every packing through the relaxation
    bool probesCutShort = false;   // every first try of a set cut short
};

void PrintTo(const Shape& shape, std::ostream* os)
{
    *os << shape.name;
}

// Results before the stage: some pilots miss stages, classified counts
// vary (so some places score nothing and count back as non-classified),
// teams change, and few stages keep totals close, so that count-back and
// the file's numbers decide many ties.
season::Season randomSeason(std::mt19937& random, const Shape& shape, int& stage)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    season::Season s;
    s.pil_count = static_cast<season::Int>(pick(shape.minPilots, shape.maxPilots));
    s.com_count = static_cast<season::Int>(pick(1, shape.maxTeams));
    const int played = pick(0, 3);
    const int remaining = pick(shape.maxRemaining > 1 ? 0 : 1, shape.maxRemaining);
    s.etap_count = static_cast<season::Int>(played + remaining);
    stage = played;
    for (int e = 1; e <= s.etap_count; ++e) {
        s.etap_name[e] = QStringLiteral("Этап %1").arg(e);
        s.etap_klass[e] = static_cast<season::Int>(pick(0, s.pil_count));
        std::vector<season::Int> places(s.pil_count);
        std::iota(places.begin(), places.end(), season::Int{1});
        std::shuffle(places.begin(), places.end(), random);
        for (int p = 1; p <= s.pil_count; ++p) {
            const bool races = pick(0, 4) != 0;
            s.rez_tabl[p][e] = races ? places[p - 1] : season::Int{0};
            // Stored results after the stage must be left out.
            s.com_tabl[p][e] = static_cast<season::Int>(pick(0, s.com_count));
        }
    }
    for (int p = 1; p <= s.pil_count; ++p) s.pil_name[p] = QStringLiteral("Пилот %1").arg(p);
    for (int t = 1; t <= s.com_count; ++t) s.com_name[t] = QStringLiteral("Команда %1").arg(t);
    return s;
}

class AgainstEnumeration : public ::testing::TestWithParam<Shape> {};

TEST_P(AgainstEnumeration, AgreesOnEveryEntry)
{
    const Shape& shape = GetParam();
    const KeptTuning kept;
    // Those ways are the search's: none of it is left to the greedy try.
    if (shape.relaxationFirst || shape.probesCutShort) outlook::searchTuning.greedyFirst = false;
    if (shape.relaxationFirst) outlook::searchTuning.relaxationAfter = 1;
    if (shape.probesCutShort) outlook::searchTuning.probeSteps = 1;
    std::mt19937 random(shape.seed);
    long entries = 0, clinchChecks = 0;
    for (int i = 0; i < shape.seasons; ++i) {
        int stage = 0;
        const season::Season s = randomSeason(random, shape, stage);
        for (bool pilots : {true, false}) {
            const auto expected = reference_outlook::enumerate(s, stage, pilots);
            const outlook::Outlook got = outlook::outlookAfter(
                s, stage, pilots ? outlook::View::Pilots : outlook::View::Teams);
            ASSERT_EQ(got.remaining, s.etap_count - stage);
            for (int v = 0; v < 2; ++v) {
                const std::vector<Row>& rows = v == 0 ? got.newSystem : got.oldSystem;
                ASSERT_EQ(rows.size(), expected[v].size());
                for (const Row& row : rows) {
                    SCOPED_TRACE(::testing::Message()
                                 << shape.name << " season " << i << (pilots ? " pilots" : " teams")
                                 << (v == 0 ? " new" : " old") << " entry " << row.entry);
                    const auto& e = expected[v][row.entry - 1];
                    ASSERT_TRUE(row.best && row.worst);
                    EXPECT_EQ(*row.best, e.best);
                    EXPECT_EQ(*row.worst, e.worst);
                    const Title title = e.worst == 1  ? Title::Champion
                                        : e.best == 1 ? Title::Possible
                                                      : Title::Out;
                    EXPECT_EQ(row.title, title);
                    ++entries;
                    const bool open = pilots && title == Title::Possible;
                    EXPECT_EQ(row.clinchOpen, open);
                    if (!open) {
                        EXPECT_FALSE(row.clinchPlace);
                        continue;
                    }
                    // The places that clinch are 1..q.
                    int q = 0;
                    while (q < s.pil_count && e.clinches[q + 1]) ++q;
                    for (int place = q + 1; place <= s.pil_count; ++place)
                        EXPECT_FALSE(e.clinches[place]) << "place " << place;
                    EXPECT_EQ(row.clinchPlace.value_or(0), q);
                    ++clinchChecks;
                }
            }
        }
    }
    std::printf("%s: %d seasons, %ld entries, %ld clinch places checked\n", shape.name,
                shape.seasons, entries, clinchChecks);
}

INSTANTIATE_TEST_SUITE_P(RandomSmallSeasons, AgainstEnumeration,
                         ::testing::Values(
                             // The sizes: up to 5 pilots and 3 teams, 1 or 2 stages left.
                             Shape{"UpToFivePilots", 1500, 1, 5, 3, 2, 2003},
                             Shape{"FivePilotsTwoLeft", 300, 5, 5, 3, 2, 16},
                             // Wider fields with one stage left, so that places scoring nothing
                             // (7th and on in the old system, 9th and on in the new) decide ties.
                             Shape{"SevenPilotsOneLeft", 60, 7, 7, 4, 1, 7},
                             Shape{"NinePilotsOneLeft", 3, 9, 9, 4, 1, 9}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             return std::string(param.param.name);
                         });

// The same kinds of season with every packing decided by the search after
// the linear relaxation and under its bounds, which otherwise only the
// hardest packings of large seasons reach.
INSTANTIATE_TEST_SUITE_P(ThroughTheRelaxation, AgainstEnumeration,
                         ::testing::Values(Shape{"UpToFivePilots", 1500, 1, 5, 3, 2, 2003, true},
                                           Shape{"FivePilotsTwoLeft", 300, 5, 5, 3, 2, 16, true},
                                           Shape{"SevenPilotsOneLeft", 60, 7, 7, 4, 1, 7, true},
                                           Shape{"NinePilotsOneLeft", 3, 9, 9, 4, 1, 9, true}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             return std::string(param.param.name);
                         });

// And with every first try of a rival's set cut short at once, so that the
// search always goes on to all of its sets.
INSTANTIATE_TEST_SUITE_P(
    FirstTriesCutShort, AgainstEnumeration,
    ::testing::Values(Shape{"UpToFivePilots", 1500, 1, 5, 3, 2, 2003, false, true},
                      Shape{"FivePilotsTwoLeft", 300, 5, 5, 3, 2, 16, false, true},
                      Shape{"SevenPilotsOneLeft", 60, 7, 7, 4, 1, 7, false, true},
                      Shape{"NinePilotsOneLeft", 3, 9, 9, 4, 1, 9, false, true}),
    [](const ::testing::TestParamInfo<Shape>& param) { return std::string(param.param.name); });

}  // namespace
