/*
 * Builds a Season in memory, with no file involved, filling the tables from index 1 as their
 * readers expect. Names come first, then each stage deals out a shuffled permutation of places, so
 * no two pilots share one. The fixed seed makes repeated runs of one build time the same data.
 */
#pragma once

// The largest season the file holds: 30 stages, 30 teams, 30 pilots, every
// pilot placed at every stage (a shuffled, seeded order), long names.

#include <QString>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "season/season.h"

inline season::Season fullSeason()
{
    season::Season s;
    std::mt19937 random(2003);
    s.etap_count = s.com_count = s.pil_count = season::kCapacity;
    for (int e = 1; e <= season::kCapacity; ++e) {
        s.etap_name[e] = QStringLiteral("Долины %1").arg(e);
        s.etap_short[e] = QStringLiteral("Д%1").arg(e);
        s.etap_klass[e] = 20;
    }
    for (int t = 1; t <= season::kCapacity; ++t)
        s.com_name[t] = QStringLiteral("Команда номер %1").arg(t);
    for (int p = 1; p <= season::kCapacity; ++p)
        s.pil_name[p] = QStringLiteral("Пилот с фамилией %1").arg(p);
    std::vector<season::Int> places(season::kCapacity);
    for (int e = 1; e <= season::kCapacity; ++e) {
        std::iota(places.begin(), places.end(), season::Int{1});
        std::shuffle(places.begin(), places.end(), random);
        for (int p = 1; p <= season::kCapacity; ++p) {
            s.rez_tabl[p][e] = places[p - 1];
            // Spreads pilots one to a team and shifts them every tenth stage: with 30 teams, pilot
            // 1 is in team 2 at stages 1 to 9 and team 3 from stage 10, while pilot 30 wraps to
            // team 1 at first.
            s.com_tabl[p][e] = static_cast<season::Int>((p + e / 10) % season::kCapacity + 1);
        }
    }
    return s;
}
