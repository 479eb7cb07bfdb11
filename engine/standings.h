#pragma once

// Standings engine: points totals and standings order after a stage,
// computed from the season's results.
//
// Two points systems are kept side by side: the new one (10-8-6-5-4-3-2-1)
// and the old one (10-6-4-3-2-1). Wherever a function takes `vybor`,
// 1 selects the new system and 2 the old one.
//
// standingsAfter is the call to use: it returns one view's totals and both
// orders as a value and leaves the record alone. The procedures below it
// are the same rules working on the record's own lists for posle_etapa;
// storeStandings puts a value there when the record is to hold it.
//
// Every function reads counts and stages as they are: a value below 1
// makes the loops over it run no times, and no list is indexed outside
// 1..kCapacity whatever the counts hold.

#include <array>
#include <cstdint>
#include <vector>

#include "season/season.h"

namespace engine {

// Pilots (by pil_new / pil_old) or teams (by com_new / com_old).
enum class View { Pilots, Teams };

// One view's standings after one stage, under both systems.
struct Standings {
    View view = View::Pilots;
    // The stage asked for; stages 1..stage are counted, held to kCapacity.
    int stage = 0;
    // Entries ranked: pil_count or com_count held to 0..kCapacity.
    int count = 0;
    // By entry number 1..count, as pil_new / pil_old or com_new / com_old.
    season::List<season::Int> totalNew{};
    season::List<season::Int> totalOld{};
    // By position 1..count: the entry number there, first to last.
    season::List<season::Int> orderNew{};
    season::List<season::Int> orderOld{};
    // Entries beyond count and index 0 carry no meaning.

    const season::List<season::Int>& totals(bool newSystem) const
    {
        return newSystem ? totalNew : totalOld;
    }
    const season::List<season::Int>& order(bool newSystem) const
    {
        return newSystem ? orderNew : orderOld;
    }
};

// The standings of `view` after `stage`: exactly what summa_pil, sort_all(1)
// and sort_all(2) (or Summa_com, sort_com(1) and sort_com(2)) leave in the
// record's lists for entries 1..count with posle_etapa = stage, without
// writing anything. Beyond count the lists hold 0.
Standings standingsAfter(const season::Season& s, int stage, View view);

// The standings the record holds now for `view`: its lists as the engine
// last wrote them, for the stage posle_etapa.
Standings storedStandings(const season::Season& s, View view);

// Writes `standings` into the record's lists of its view, entries
// 1..count, as the procedures below would; the entries beyond count and
// posle_etapa stay as they are.
void storeStandings(season::Season& s, const Standings& standings);

// Count-back record of one entry after posle_etapa: its total, its number,
// and how many results it has at each place, classified places 1..P at
// counts[0..P) and non-classified places 1..P at counts[P..2P), where P is
// pil_count. The standings order compares these and nothing else.
// How many results an entry has at each place: classified places 1..P at
// [0..P), non-classified places 1..P at [P..2P), where P is pil_count.
using PlaceCounts = std::array<std::uint16_t, 2 * season::kCapacity>;

// Count-back record of one entry after posle_etapa: its total, its number,
// and its place counts. The standings order compares these and nothing else.
struct CountBack {
    season::Int total = 0;
    season::Int number = 0;
    PlaceCounts counts{};
};

// The order of the standings, the one comparison every order uses: whether
// entry a stands ahead of entry b. Higher total first, then more results at
// the first place where the counts differ, then the higher number.
// `places` is pil_count.
inline bool ranks_ahead(season::Int total_a, const PlaceCounts& a, int number_a,
                        season::Int total_b, const PlaceCounts& b, int number_b, int places)
{
    if (total_a != total_b) return total_a > total_b;
    for (int i = 0; i < 2 * places; ++i) {
        if (a[i] != b[i]) return a[i] > b[i];
    }
    return number_a > number_b;
}

inline bool ranks_ahead(const CountBack& a, const CountBack& b, int places)
{
    return ranks_ahead(a.total, a.counts, a.number, b.total, b.counts, b.number, places);
}

// The records sort_all (pilots 1..pil_count, entry p at index p - 1) and
// sort_com (teams 1..com_count) compare, with the totals of `vybor` as
// the tally last wrote them.
std::vector<CountBack> pilot_records(const season::Season& s, season::Int vybor);
std::vector<CountBack> team_records(const season::Season& s, season::Int vybor);

// Points for a place under the new system: 10, 8, 6, 5, 4, 3, 2, 1 for
// places 1..8, 0 for any other value.
season::Int points_new(season::Int place);

// Points for a place under the old system: 10, 6, 4, 3, 2, 1 for places
// 1..6, 0 for any other value.
season::Int points_old(season::Int place);

// Pilot totals: pil_new(p) and pil_old(p) for p = 1..pil_count become the
// points of rez_tabl(p, e) over stages 1..posle_etapa. The pilot's team
// plays no part. Entries above pil_count are left as they are.
void summa_pil(season::Season& s);

// Team totals: com_new(t) and com_old(t) for t = 1..com_count become the
// points of every result rez_tabl(p, e), p = 1..pil_count,
// e = 1..posle_etapa, that was scored for team t (com_tabl(p, e) == t).
// Results with no team, or a team outside 1..com_count, count for none.
// Entries above com_count are left as they are.
void Summa_com(season::Season& s);

// Pilot standings: pil_order_new (vybor 1, by pil_new) or pil_order_old
// (vybor 2, by pil_old), positions 1..pil_count, become pilot numbers from
// first to last.
//
// Higher total first. Equal totals are split by count-back over stages
// 1..posle_etapa: more classified results (place <= etap_klass) at place 1,
// then at place 2, ... up to place pil_count; if those all agree, the same
// for non-classified results. Entries still equal keep the higher pilot
// number first.
//
// Expects totals as summa_pil leaves them (never negative). Positions
// above pil_count are left as they are; any other vybor changes nothing.
void sort_all(season::Season& s, season::Int vybor);

// Team standings: as sort_all, for teams 1..com_count by com_new / com_old
// into com_order_new / com_order_old. A team's results are those of every
// pilot racing for it at each stage, each one counted; count-back still
// runs over places 1..pil_count (a field of pil_count pilots has that many
// places, whatever the number of teams).
void sort_com(season::Season& s, season::Int vybor);

}  // namespace engine
