#pragma once

// Word-for-word version of the standings rules, kept slow and plain so it
// can be checked by eye: selection of the highest total, then bubble passes
// that count results back place by place for every comparison. The tests
// hold the engine to it and the benchmark times it beside the engine.

#include <initializer_list>

#include "season/season.h"

namespace reference {

using season::Int;
using season::List;
using season::Season;

// Loop bound: a count above the capacity cannot occur, but never index
// past it; a count below 1 already makes the loops run no times.
inline int upto(Int n)
{
    return n > season::kCapacity ? season::kCapacity : n;
}

inline Int points_new(Int place)
{
    switch (place) {
        case 1:
            return 10;
        case 2:
            return 8;
        case 3:
            return 6;
        case 4:
            return 5;
        case 5:
            return 4;
        case 6:
            return 3;
        case 7:
            return 2;
        case 8:
            return 1;
        default:
            return 0;
    }
}

inline Int points_old(Int place)
{
    switch (place) {
        case 1:
            return 10;
        case 2:
            return 6;
        case 3:
            return 4;
        case 4:
            return 3;
        case 5:
            return 2;
        case 6:
            return 1;
        default:
            return 0;
    }
}

inline bool scores(Int place, Int klass)
{
    return place >= 1 && place <= 8 && place <= klass;
}

inline void summa_pil(Season& s)
{
    for (int p = 1; p <= upto(s.pil_count); ++p) {
        s.pil_new[p] = 0;
        s.pil_old[p] = 0;
        for (int e = 1; e <= upto(s.posle_etapa); ++e) {
            const Int place = s.rez_tabl[p][e];
            if (scores(place, s.etap_klass[e])) {
                s.pil_new[p] = static_cast<Int>(s.pil_new[p] + points_new(place));
                s.pil_old[p] = static_cast<Int>(s.pil_old[p] + points_old(place));
            }
        }
    }
}

inline void Summa_com(Season& s)
{
    for (int t = 1; t <= upto(s.com_count); ++t) {
        s.com_new[t] = 0;
        s.com_old[t] = 0;
        for (int p = 1; p <= upto(s.pil_count); ++p) {
            for (int e = 1; e <= upto(s.posle_etapa); ++e) {
                const Int place = s.rez_tabl[p][e];
                if (s.com_tabl[p][e] == t && scores(place, s.etap_klass[e])) {
                    s.com_new[t] = static_cast<Int>(s.com_new[t] + points_new(place));
                    s.com_old[t] = static_cast<Int>(s.com_old[t] + points_old(place));
                }
            }
        }
    }
}

// Results of pilot `who` at place L over stages 1..posle_etapa, either the
// classified ones (L <= etap_klass) or the others.
inline int pilot_results(const Season& s, int who, int L, bool classified)
{
    int n = 0;
    for (int e = 1; e <= upto(s.posle_etapa); ++e) {
        if (s.rez_tabl[who][e] == L && (L <= s.etap_klass[e]) == classified) ++n;
    }
    return n;
}

// The same for team `who`: every pilot racing for it at a stage gives one
// result.
inline int team_results(const Season& s, int who, int L, bool classified)
{
    int n = 0;
    for (int e = 1; e <= upto(s.posle_etapa); ++e) {
        for (int p = 1; p <= upto(s.pil_count); ++p) {
            if (s.com_tabl[p][e] == who && s.rez_tabl[p][e] == L &&
                (L <= s.etap_klass[e]) == classified)
                ++n;
        }
    }
    return n;
}

// Count-back of upper entry a against lower entry b: true when b wins.
template <typename Results>
bool lower_wins(const Season& s, int a, int b, Results results)
{
    for (const bool classified : {true, false}) {
        for (int L = 1; L <= upto(s.pil_count); ++L) {
            const int ra = results(s, a, L, classified);
            const int rb = results(s, b, L, classified);
            if (ra > rb) return false;
            if (rb > ra) return true;
        }
    }
    return false;
}

template <typename Results>
void order_by(const Season& s, Int count, const List<Int>& totals, List<Int>& out, Results results)
{
    const int n = upto(count);
    List<Int> w{};
    for (int i = 1; i <= n; ++i) w[i] = totals[i];

    List<Int> order{};
    for (int k = 1; k <= n; ++k) {
        Int best = 0;
        Int chosen = 0;
        for (int i = 1; i <= n; ++i) {
            bool placed = false;
            for (int j = 1; j <= n; ++j) {
                if (order[j] == i) placed = true;
            }
            if (w[i] >= best && !placed) {
                chosen = static_cast<Int>(i);
                best = w[i];
            }
        }
        order[k] = chosen;
    }

    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int k = 1; k <= n - 1; ++k) {
            const Int a = order[k];
            const Int b = order[k + 1];
            if (w[a] != w[b]) continue;
            if (lower_wins(s, a, b, results)) {
                order[k] = b;
                order[k + 1] = a;
                swapped = true;
            }
        }
    }

    for (int k = 1; k <= n; ++k) out[k] = order[k];
}

inline void sort_all(Season& s, Int vybor)
{
    if (vybor == 1)
        order_by(s, s.pil_count, s.pil_new, s.pil_order_new, pilot_results);
    else if (vybor == 2)
        order_by(s, s.pil_count, s.pil_old, s.pil_order_old, pilot_results);
}

inline void sort_com(Season& s, Int vybor)
{
    if (vybor == 1)
        order_by(s, s.com_count, s.com_new, s.com_order_new, team_results);
    else if (vybor == 2)
        order_by(s, s.com_count, s.com_old, s.com_order_old, team_results);
}

}  // namespace reference
