#pragma once

// Standings engine: points totals and standings order for the stage
// posle_etapa, computed from the season's results into its derived lists.
//
// Two points systems are kept side by side: the new one (10-8-6-5-4-3-2-1)
// and the old one (10-6-4-3-2-1). Wherever a function takes `vybor`,
// 1 selects the new system and 2 the old one.
//
// Every function reads counts and posle_etapa as they are: a value below 1
// makes the loops over it run no times, and no list is indexed outside
// 1..kCapacity whatever the counts hold.

#include <array>
#include <cstdint>
#include <vector>

#include "season/season.h"

namespace engine {

// Count-back record of one entry after posle_etapa: its total, its number,
// and how many results it has at each place, classified places 1..P at
// counts[0..P) and non-classified places 1..P at counts[P..2P), where P is
// pil_count. The standings order compares these and nothing else.
struct CountBack {
    season::Int total = 0;
    season::Int number = 0;
    std::array<std::uint16_t, 2 * season::kCapacity> counts{};
};

// The order of the standings: whether `a` stands ahead of `b`. Higher
// total first, then more results at the first place where the counts
// differ, then the higher number. `places` is pil_count.
inline bool ranks_ahead(const CountBack& a, const CountBack& b, int places)
{
    if (a.total != b.total) return a.total > b.total;
    for (int i = 0; i < 2 * places; ++i) {
        if (a.counts[i] != b.counts[i]) return a.counts[i] > b.counts[i];
    }
    return a.number > b.number;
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
