#pragma once

// The season stage by stage: every entry's totals and positions after each
// stage up to the one the standings window shows, as the chart draws them.

#include <QString>
#include <vector>

#include "season/season.h"

namespace report {

// One pilot or team through the season, under one points system.
struct EntrySeries {
    season::Int number = 0;  // pilot or team number
    QString name;            // the bare name, without a team suffix
    // Index k = 0..stages: the total after stage k (0 before the first) and
    // the position (1-based) in the standings after stage k, in the
    // board's order.
    std::vector<season::Int> totals;
    std::vector<season::Int> positions;
};

struct SystemSeries {
    // entries[i] is entry number i + 1.
    std::vector<EntrySeries> entries;
    // Entry numbers from first to last in the standings after the last
    // stage shown: the board's column for this system.
    std::vector<season::Int> order;

    const EntrySeries& entry(int number) const { return entries[number - 1]; }
};

struct SeasonSeries {
    bool pilots = true;
    // Stages 1..stages are shown: posle_etapa held to 0..etap_count.
    int stages = 0;
    // Index k = 1..stages (index 0 empty): the stage's short heading and
    // its name as the season file holds it.
    std::vector<QString> stageShort;
    std::vector<QString> stageName;
    SystemSeries newSystem;
    SystemSeries oldSystem;

    int entryCount() const { return static_cast<int>(newSystem.entries.size()); }
    const SystemSeries& system(bool newOne) const { return newOne ? newSystem : oldSystem; }
};

// The series of pilots (`pilots` true, by pil_new / pil_old) or of teams
// (by com_new / com_old) for stages 0..posle_etapa of `s`, under both
// systems. Totals and positions after stage k are exactly what the engine
// gives with posle_etapa = k; `s` itself is not changed. Counts above the
// capacity are held to it, counts below 1 give no entries.
SeasonSeries seasonSeries(const season::Season& s, bool pilots);

}  // namespace report
