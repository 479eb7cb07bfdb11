#pragma once

// The outlook by brute force: every outcome of the remaining stages, one
// permutation of the field per stage, written into a copy of the season and
// ranked by the engine itself. Slow and plain, for small seasons only.

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/standings.h"
#include "season/season.h"

namespace reference_outlook {

struct Entry {
    int best = 1 << 20;
    int worst = 0;
    // Pilots only: clinches[q] for places 1..P at the next stage: champion
    // in every outcome with that place.
    std::vector<bool> clinches;
};

// Per system (index 0 new, 1 old), per entry (index number - 1).
using Result = std::array<std::vector<Entry>, 2>;

inline Result enumerate(const season::Season& s, int stage, bool pilots)
{
    const int P = s.pil_count;
    const int n = s.etap_count;
    season::Season work = s;
    for (int p = 1; p <= P; ++p) {
        season::Int team = 0;
        for (int e = stage; e >= 1 && team == 0; --e) team = s.com_tabl[p][e];
        for (int e = stage + 1; e <= n; ++e) work.com_tabl[p][e] = team;
    }
    for (int e = stage + 1; e <= n; ++e) work.etap_klass[e] = static_cast<season::Int>(P);
    work.posle_etapa = static_cast<season::Int>(n);

    const int entries = pilots ? P : s.com_count;
    Result out;
    for (auto& system : out) {
        system.assign(entries, Entry{});
        for (auto& e : system) e.clinches.assign(P + 1, true);
    }

    const int R = n - stage;
    std::vector<std::vector<int>> perms(R, std::vector<int>(P));
    for (auto& perm : perms) std::iota(perm.begin(), perm.end(), 1);
    for (;;) {
        for (int r = 0; r < R; ++r) {
            for (int p = 1; p <= P; ++p)
                work.rez_tabl[p][stage + 1 + r] = static_cast<season::Int>(perms[r][p - 1]);
        }
        if (pilots) {
            engine::summa_pil(work);
        } else {
            engine::Summa_com(work);
        }
        for (int v = 0; v < 2; ++v) {
            const season::Int vybor = static_cast<season::Int>(v + 1);
            if (pilots) {
                engine::sort_all(work, vybor);
            } else {
                engine::sort_com(work, vybor);
            }
            const auto& order = pilots ? (v == 0 ? work.pil_order_new : work.pil_order_old)
                                       : (v == 0 ? work.com_order_new : work.com_order_old);
            for (int i = 1; i <= entries; ++i) {
                Entry& e = out[v][order[i] - 1];
                e.best = std::min(e.best, i);
                e.worst = std::max(e.worst, i);
            }
            if (pilots && R >= 1) {
                for (int p = 1; p <= P; ++p) {
                    const int place = perms[0][p - 1];
                    if (order[1] != p) out[v][p - 1].clinches[place] = false;
                }
            }
        }
        int r = 0;
        while (r < R && !std::next_permutation(perms[r].begin(), perms[r].end())) ++r;
        if (r == R) break;
    }
    return out;
}

}  // namespace reference_outlook
