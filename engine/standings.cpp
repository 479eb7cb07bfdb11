#include "engine/standings.h"

#include <algorithm>
#include <array>
#include <cstdint>

// Nothing here hands control back to the event loop: a full rebuild of
// totals and orders takes microseconds, so no command can run in the
// middle of one and no re-entry guard is needed.

namespace engine {

namespace {

using season::Int;
using season::kCapacity;
using season::List;
using season::Season;

// Loop bound for a count or stage number: below 1 runs no times, and the
// lists never hold more than kCapacity entries.
int bound(int n)
{
    return std::clamp(n, 0, kCapacity);
}

// Points by place, row 0 standing for every result that scores nothing.
constexpr std::array<Int, 9> kPointsNew{0, 10, 8, 6, 5, 4, 3, 2, 1};
constexpr std::array<Int, 9> kPointsOld{0, 10, 6, 4, 3, 2, 1, 0, 0};

// Per stage, the last place that scores: etap_klass clamped to 0..8.
using ScoringCuts = std::array<unsigned, kCapacity + 1>;

ScoringCuts scoring_cuts(const Season& s, int stages)
{
    ScoringCuts cut{};
    for (int e = 1; e <= stages; ++e)
        cut[e] = static_cast<unsigned>(std::clamp<int>(s.etap_klass[e], 0, 8));
    return cut;
}

// Row of the points tables for a place at a stage with the given cut.
// Results are shuffled from stage to stage, so this stays free of branches:
// place 0 and negative places wrap to huge unsigned values and fail the
// one comparison.
int scoring_row(Int place, unsigned cut)
{
    const unsigned shifted = static_cast<unsigned>(place) - 1u;
    return shifted < cut ? place : 0;
}

// Totals of pilots 1..pil_count over stages 1..stages; entries beyond the
// count are not written.
void pilot_totals(const Season& s, int stages, List<Int>& total_new, List<Int>& total_old)
{
    const int pilots = bound(s.pil_count);
    const ScoringCuts cut = scoring_cuts(s, stages);
    for (int p = 1; p <= pilots; ++p) {
        Int sum_new = 0;
        Int sum_old = 0;
        for (int e = 1; e <= stages; ++e) {
            const int row = scoring_row(s.rez_tabl[p][e], cut[e]);
            sum_new = static_cast<Int>(sum_new + kPointsNew[row]);
            sum_old = static_cast<Int>(sum_old + kPointsOld[row]);
        }
        total_new[p] = sum_new;
        total_old[p] = sum_old;
    }
}

// Totals of teams 1..com_count over stages 1..stages; entries beyond the
// count are not written.
void team_totals(const Season& s, int stages, List<Int>& total_new, List<Int>& total_old)
{
    const int teams = bound(s.com_count);
    const int pilots = bound(s.pil_count);
    const ScoringCuts cut = scoring_cuts(s, stages);
    for (int t = 1; t <= teams; ++t) {
        total_new[t] = 0;
        total_old[t] = 0;
    }
    for (int p = 1; p <= pilots; ++p) {
        for (int e = 1; e <= stages; ++e) {
            const Int team = s.com_tabl[p][e];
            if (team < 1 || team > teams) continue;
            const int row = scoring_row(s.rez_tabl[p][e], cut[e]);
            total_new[team] = static_cast<Int>(total_new[team] + kPointsNew[row]);
            total_old[team] = static_cast<Int>(total_old[team] + kPointsOld[row]);
        }
    }
}

// Each entry's place counts (PlaceCounts): comparing two of these
// lexicographically is the whole count-back, so each entry's results are
// counted once per call instead of once per comparison; both systems share
// them.

// Entry number i + 1 at index i.
using Entries = std::array<PlaceCounts, kCapacity>;

void count_result(PlaceCounts& entry, Int place, Int klass, int places)
{
    // No result, or a place beyond the field: never compared.
    if (static_cast<unsigned>(place) - 1u >= static_cast<unsigned>(places)) return;
    // Whether a place is classified changes from stage to stage; keep that
    // out of the branches.
    const int slot = place - 1 + places * static_cast<int>(place > klass);
    ++entry[slot];
}

Entries pilot_counts(const Season& s, int stages)
{
    const int pilots = bound(s.pil_count);
    Entries entries{};
    for (int p = 1; p <= pilots; ++p) {
        for (int e = 1; e <= stages; ++e)
            count_result(entries[p - 1], s.rez_tabl[p][e], s.etap_klass[e], pilots);
    }
    return entries;
}

// A team's results are those of every pilot racing for it at each stage.
Entries team_counts(const Season& s, int stages)
{
    const int teams = bound(s.com_count);
    const int pilots = bound(s.pil_count);
    Entries entries{};
    for (int p = 1; p <= pilots; ++p) {
        for (int e = 1; e <= stages; ++e) {
            const Int team = s.com_tabl[p][e];
            if (team >= 1 && team <= teams)
                count_result(entries[team - 1], s.rez_tabl[p][e], s.etap_klass[e], pilots);
        }
    }
    return entries;
}

// Orders entries 1..n by `totals` and writes their numbers to order(1..n).
//
// Equal totals are split by count-back, and entries equal on that keep the
// higher number first, the order picking the highest total one at a time
// leaves them in. That is a total order, so the result does not depend on
// how the sort gets there.
void rank(const Entries& entries, const List<Int>& totals, int n, int places, List<Int>& order)
{
    std::array<std::uint8_t, kCapacity> idx{};
    for (int i = 0; i < n; ++i) idx[i] = static_cast<std::uint8_t>(i);

    auto ahead = [&](std::uint8_t x, std::uint8_t y) {
        return ranks_ahead(totals[x + 1], entries[x], x, totals[y + 1], entries[y], y, places);
    };
    std::sort(idx.begin(), idx.begin() + n, ahead);

    for (int k = 0; k < n; ++k) order[k + 1] = static_cast<Int>(idx[k] + 1);
}

}  // namespace

Int points_new(Int place)
{
    return place >= 1 && place <= 8 ? kPointsNew[place] : Int{0};
}

Int points_old(Int place)
{
    return place >= 1 && place <= 8 ? kPointsOld[place] : Int{0};
}

Standings standingsAfter(const Season& s, int stage, View view)
{
    Standings out;
    out.view = view;
    out.stage = stage;
    const int stages = bound(stage);
    const bool pilots = view == View::Pilots;
    out.count = bound(pilots ? s.pil_count : s.com_count);
    if (pilots)
        pilot_totals(s, stages, out.totalNew, out.totalOld);
    else
        team_totals(s, stages, out.totalNew, out.totalOld);
    const Entries entries = pilots ? pilot_counts(s, stages) : team_counts(s, stages);
    const int places = bound(s.pil_count);
    rank(entries, out.totalNew, out.count, places, out.orderNew);
    rank(entries, out.totalOld, out.count, places, out.orderOld);
    return out;
}

Standings storedStandings(const Season& s, View view)
{
    const bool pilots = view == View::Pilots;
    Standings out;
    out.view = view;
    out.stage = s.posle_etapa;
    out.count = bound(pilots ? s.pil_count : s.com_count);
    out.totalNew = pilots ? s.pil_new : s.com_new;
    out.totalOld = pilots ? s.pil_old : s.com_old;
    out.orderNew = pilots ? s.pil_order_new : s.com_order_new;
    out.orderOld = pilots ? s.pil_order_old : s.com_order_old;
    return out;
}

void storeStandings(Season& s, const Standings& standings)
{
    const bool pilots = standings.view == View::Pilots;
    List<Int>& total_new = pilots ? s.pil_new : s.com_new;
    List<Int>& total_old = pilots ? s.pil_old : s.com_old;
    List<Int>& order_new = pilots ? s.pil_order_new : s.com_order_new;
    List<Int>& order_old = pilots ? s.pil_order_old : s.com_order_old;
    for (int i = 1; i <= bound(standings.count); ++i) {
        total_new[i] = standings.totalNew[i];
        total_old[i] = standings.totalOld[i];
        order_new[i] = standings.orderNew[i];
        order_old[i] = standings.orderOld[i];
    }
}

void summa_pil(Season& s)
{
    pilot_totals(s, bound(s.posle_etapa), s.pil_new, s.pil_old);
}

void Summa_com(Season& s)
{
    team_totals(s, bound(s.posle_etapa), s.com_new, s.com_old);
}

void sort_all(Season& s, Int vybor)
{
    if (vybor != 1 && vybor != 2) return;
    rank(pilot_counts(s, bound(s.posle_etapa)), vybor == 1 ? s.pil_new : s.pil_old,
         bound(s.pil_count), bound(s.pil_count), vybor == 1 ? s.pil_order_new : s.pil_order_old);
}

void sort_com(Season& s, Int vybor)
{
    if (vybor != 1 && vybor != 2) return;
    rank(team_counts(s, bound(s.posle_etapa)), vybor == 1 ? s.com_new : s.com_old,
         bound(s.com_count), bound(s.pil_count), vybor == 1 ? s.com_order_new : s.com_order_old);
}

namespace {

std::vector<CountBack> records(const Entries& counts, const List<Int>& totals, int n)
{
    std::vector<CountBack> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[i].total = totals[i + 1];
        out[i].number = static_cast<Int>(i + 1);
        out[i].counts = counts[i];
    }
    return out;
}

}  // namespace

std::vector<CountBack> pilot_records(const Season& s, Int vybor)
{
    return records(pilot_counts(s, bound(s.posle_etapa)), vybor == 2 ? s.pil_old : s.pil_new,
                   bound(s.pil_count));
}

std::vector<CountBack> team_records(const Season& s, Int vybor)
{
    return records(team_counts(s, bound(s.posle_etapa)), vybor == 2 ? s.com_old : s.com_new,
                   bound(s.com_count));
}

}  // namespace engine
