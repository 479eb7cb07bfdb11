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
int bound(Int n)
{
    return std::clamp<int>(n, 0, kCapacity);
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

// Count-back record of one entry: how many results it has at each place,
// classified places 1..P first, then non-classified places 1..P, where P is
// the number of pilots. Comparing two of these lexicographically is the
// whole count-back, so each entry's results are counted once per call
// instead of once per comparison.
using Entry = CountBack;
using Entries = std::array<Entry, kCapacity>;

void count_result(Entry& entry, Int place, Int klass, int places)
{
    // No result, or a place beyond the field: never compared.
    if (static_cast<unsigned>(place) - 1u >= static_cast<unsigned>(places))
        return;
    // Whether a place is classified changes from stage to stage; keep that
    // out of the branches.
    const int slot = place - 1 + places * static_cast<int>(place > klass);
    ++entry.counts[slot];
}

// Orders entries 0..n-1 and writes their numbers to order(1..n).
//
// Equal totals are split by count-back, and entries equal on that keep the
// higher number first, the order picking the highest total one at a time
// leaves them in. That is a total order, so the result does not depend on
// how the sort gets there.
void rank(const Entries& entries, int n, int places, List<Int>& order)
{
    std::array<std::uint8_t, kCapacity> idx{};
    for (int i = 0; i < n; ++i)
        idx[i] = static_cast<std::uint8_t>(i);

    auto ahead = [&](std::uint8_t x, std::uint8_t y) {
        return ranks_ahead(entries[x], entries[y], places);
    };
    std::sort(idx.begin(), idx.begin() + n, ahead);

    for (int k = 0; k < n; ++k)
        order[k + 1] = entries[idx[k]].number;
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

void summa_pil(Season& s)
{
    const int pilots = bound(s.pil_count);
    const int stages = bound(s.posle_etapa);
    const ScoringCuts cut = scoring_cuts(s, stages);
    for (int p = 1; p <= pilots; ++p) {
        Int sum_new = 0;
        Int sum_old = 0;
        for (int e = 1; e <= stages; ++e) {
            const int row = scoring_row(s.rez_tabl[p][e], cut[e]);
            sum_new = static_cast<Int>(sum_new + kPointsNew[row]);
            sum_old = static_cast<Int>(sum_old + kPointsOld[row]);
        }
        s.pil_new[p] = sum_new;
        s.pil_old[p] = sum_old;
    }
}

void Summa_com(Season& s)
{
    const int teams = bound(s.com_count);
    const int pilots = bound(s.pil_count);
    const int stages = bound(s.posle_etapa);
    const ScoringCuts cut = scoring_cuts(s, stages);
    for (int t = 1; t <= teams; ++t) {
        s.com_new[t] = 0;
        s.com_old[t] = 0;
    }
    for (int p = 1; p <= pilots; ++p) {
        for (int e = 1; e <= stages; ++e) {
            const Int team = s.com_tabl[p][e];
            if (team < 1 || team > teams)
                continue;
            const int row = scoring_row(s.rez_tabl[p][e], cut[e]);
            s.com_new[team] = static_cast<Int>(s.com_new[team] + kPointsNew[row]);
            s.com_old[team] = static_cast<Int>(s.com_old[team] + kPointsOld[row]);
        }
    }
}

namespace {

void pilot_entries(const Season& s, Int vybor, Entries& entries)
{
    const List<Int>& totals = vybor == 1 ? s.pil_new : s.pil_old;
    const int pilots = bound(s.pil_count);
    const int stages = bound(s.posle_etapa);
    for (int p = 1; p <= pilots; ++p) {
        Entry& entry = entries[p - 1];
        entry.total = totals[p];
        entry.number = static_cast<Int>(p);
        for (int e = 1; e <= stages; ++e)
            count_result(entry, s.rez_tabl[p][e], s.etap_klass[e], pilots);
    }
}

void team_entries(const Season& s, Int vybor, Entries& entries)
{
    const List<Int>& totals = vybor == 1 ? s.com_new : s.com_old;
    const int teams = bound(s.com_count);
    const int pilots = bound(s.pil_count);
    const int stages = bound(s.posle_etapa);
    for (int t = 1; t <= teams; ++t) {
        entries[t - 1].total = totals[t];
        entries[t - 1].number = static_cast<Int>(t);
    }
    for (int p = 1; p <= pilots; ++p) {
        for (int e = 1; e <= stages; ++e) {
            const Int team = s.com_tabl[p][e];
            if (team >= 1 && team <= teams)
                count_result(entries[team - 1], s.rez_tabl[p][e], s.etap_klass[e], pilots);
        }
    }
}

}  // namespace

void sort_all(Season& s, Int vybor)
{
    if (vybor != 1 && vybor != 2)
        return;
    Entries entries;
    pilot_entries(s, vybor, entries);
    rank(entries, bound(s.pil_count), bound(s.pil_count),
         vybor == 1 ? s.pil_order_new : s.pil_order_old);
}

void sort_com(Season& s, Int vybor)
{
    if (vybor != 1 && vybor != 2)
        return;
    Entries entries;
    team_entries(s, vybor, entries);
    rank(entries, bound(s.com_count), bound(s.pil_count),
         vybor == 1 ? s.com_order_new : s.com_order_old);
}

std::vector<CountBack> pilot_records(const Season& s, Int vybor)
{
    Entries entries;
    pilot_entries(s, vybor == 2 ? Int{2} : Int{1}, entries);
    return {entries.begin(), entries.begin() + bound(s.pil_count)};
}

std::vector<CountBack> team_records(const Season& s, Int vybor)
{
    Entries entries;
    team_entries(s, vybor == 2 ? Int{2} : Int{1}, entries);
    return {entries.begin(), entries.begin() + bound(s.com_count)};
}

}  // namespace engine
