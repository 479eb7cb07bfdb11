#pragma once

// The six-pilot season several window tests open.

#include "season/season.h"
#include "support/temp_season_dir.h"

// Six pilots in three teams, four stages, places entered for the first
// three: the standings after stage 3 split three pilots on 16 points and
// two on 10 by count-back, and the old system ranks rows 4 and 5 the other
// way round.
inline season::Season sixPilotsSeason()
{
    season::Season s = smallSeason(4, 3, 6);
    s.etap_klass[1] = 6;
    s.etap_klass[2] = 4;
    s.etap_klass[3] = 6;
    s.etap_klass[4] = 6;
    const int places[7][3] = {{}, {1, 5, 0}, {2, 2, 0}, {4, 1, 2}, {0, 3, 1}, {5, 6, 3}, {3, 4, 4}};
    for (int p = 1; p <= 6; ++p) {
        for (int e = 1; e <= 3; ++e) {
            s.rez_tabl[p][e] = static_cast<season::Int>(places[p][e - 1]);
            s.com_tabl[p][e] = static_cast<season::Int>(places[p][e - 1] ? (p + 1) / 2 : 0);
        }
    }
    return s;
}

// The same season with invented place names for its stages.
inline season::Season namedSixPilots()
{
    season::Season s = sixPilotsSeason();
    const char16_t* places[] = {u"", u"Ривьеры", u"Приморья", u"Долины", u"Озёр"};
    for (int e = 1; e <= 4; ++e) s.etap_name[e] = QString::fromUtf16(places[e]);
    return s;
}
