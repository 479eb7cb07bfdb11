#pragma once

// The championship outlook after a stage: for every pilot or team and each
// points system, the points still possible, the best and the worst final
// position over every way the remaining stages can run, the title question,
// and for a pilot the places at the next stage that settle the title.
//
// The model: every remaining stage is run in full, every pilot of the season
// classified in a different place 1..pil_count, each driving for the team of
// his latest stage with a team number (none if he never had one). Results
// the file already holds for those stages are left out. The final order is
// the engine's own. Qt Core only.

#include <QString>
#include <chrono>
#include <future>
#include <optional>
#include <vector>

#include "season/season.h"

namespace outlook {

enum class View { Pilots, Teams };

enum class Title {
    Champion,  // worst final position 1
    Possible,  // best 1, worst below it
    Out,       // best below 1
};

struct Row {
    int entry = 0;     // pilot or team number in the file
    int position = 0;  // now, in the board's order
    int points = 0;    // now
    int maxPoints = 0;
    // Empty where the answer took longer than the time limit (не вычислено).
    std::optional<int> best;
    std::optional<int> worst;
    std::optional<Title> title;
    // A pilot whose title is still open: the lowest place at the next stage
    // with which he is champion whatever else happens (places 1..that one
    // all do); empty when no place there decides it.
    bool clinchOpen = false;
    std::optional<int> clinchPlace;
};

struct Outlook {
    int stage = 0;  // the stage the standings are after, 0..etap_count
    int stageCount = 0;
    int remaining = 0;  // stages still to run
    View view = View::Pilots;
    std::vector<Row> newSystem;  // each in that system's board order
    std::vector<Row> oldSystem;
};

// How long one entry's answer may take before it is left not computed.
inline constexpr std::chrono::milliseconds kTimeLimit{1000};

// The outlook after `stage` (held to 0..etap_count) for `view`; `s` is not
// changed.
Outlook outlookAfter(const season::Season& s, int stage, View view,
                     std::chrono::milliseconds limit = kTimeLimit);

// The same, worked out away from the caller on threads kept for it, the
// rows shared among them: for a window that has its own building to do
// meanwhile. What it needs of `s` is taken before this returns, so the
// caller may change it at once.
std::future<Outlook> outlookAfterAsync(const season::Season& s, int stage, View view,
                                       std::chrono::milliseconds limit = kTimeLimit);

// "3-е место".
QString placeText(int place);

// The clinch sentence of a row with clinchOpen, the pilot named plainly:
// «Егор Ясенев станет чемпионом на Гран-при Юга, если займёт 3-е место или
// выше», or «Егор Ясенев не может решить исход на Гран-при Юга»; empty for
// any other row.
QString clinchSentence(const season::Season& s, const Outlook& outlook, const Row& row);

// The model in one plain sentence, as the README and the outlook say it.
QString modelText();

}  // namespace outlook
