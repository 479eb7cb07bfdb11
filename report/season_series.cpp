#include "report/season_series.h"

#include <algorithm>

#include "engine/standings.h"

namespace report {

namespace {

using season::Int;

// Positions from an order: position of entry order[k] is k.
void record(const season::List<Int>& totals, const season::List<Int>& order, int count,
            SystemSeries& out)
{
    for (int k = 1; k <= count; ++k) {
        const int number = order[k];
        // The engine writes every number 1..count once; anything else
        // would be a broken order, better skipped than indexed with.
        if (number < 1 || number > count) continue;
        EntrySeries& entry = out.entries[number - 1];
        entry.totals.push_back(totals[number]);
        entry.positions.push_back(static_cast<Int>(k));
    }
}

}  // namespace

SeasonSeries seasonSeries(const season::Season& s, bool pilots)
{
    SeasonSeries out;
    out.pilots = pilots;
    const int stageCount = std::clamp<int>(s.etap_count, 0, season::kCapacity);
    out.stages = std::clamp<int>(s.posle_etapa, 0, stageCount);
    out.stageShort.assign(1, QString());
    out.stageName.assign(1, QString());
    for (int e = 1; e <= out.stages; ++e) {
        out.stageShort.push_back(s.etap_short[e]);
        out.stageName.push_back(s.etap_name[e]);
    }

    const int count = std::clamp<int>(pilots ? s.pil_count : s.com_count, 0, season::kCapacity);
    for (SystemSeries* system : {&out.newSystem, &out.oldSystem}) {
        system->entries.resize(count);
        for (int i = 1; i <= count; ++i) {
            EntrySeries& entry = system->entries[i - 1];
            entry.number = static_cast<Int>(i);
            entry.name = pilots ? s.pil_name[i] : s.com_name[i];
            entry.totals.reserve(out.stages + 1);
            entry.positions.reserve(out.stages + 1);
        }
    }

    // The engine itself, one stage at a time: the chart then agrees with
    // the board by construction. Thirty stages of thirty entries cost well
    // under a millisecond.
    const engine::View view = pilots ? engine::View::Pilots : engine::View::Teams;
    engine::Standings last;
    for (int k = 0; k <= out.stages; ++k) {
        last = engine::standingsAfter(s, k, view);
        record(last.totalNew, last.orderNew, count, out.newSystem);
        record(last.totalOld, last.orderOld, count, out.oldSystem);
    }
    out.newSystem.order.assign(last.orderNew.begin() + 1, last.orderNew.begin() + 1 + count);
    out.oldSystem.order.assign(last.orderOld.begin() + 1, last.orderOld.begin() + 1 + count);
    return out;
}

}  // namespace report
