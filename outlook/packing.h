#pragma once

// The exact core of the outlook: whether a group of rivals can all end on
// one side of an entry at once, given the places of every remaining stage
// that the group shares among themselves.
//
// Only how many times each pilot takes each place matters, and any counts
// in which every pilot takes R places and every place is taken R times can
// be run stage by stage; so a group of pilots holding places first..last
// (R times each) is a packing of those R copies into the group, each pilot
// R of them. A rival's side is decided lexicographically: points, then the
// counts of places 1, 2, ... (the engine's count-back), then what the
// remaining stages cannot change. Points and the scoring places go into one
// wide integer with a digit per place, so a rival's condition is one sum
// against one threshold; the places that score nothing are pooled, and only
// a rival that ties through every scoring place looks at which of them it
// got, checked as a small flow once everything else is placed.

#include <array>
#include <chrono>
#include <vector>

#include "season/season.h"

namespace outlook {

// Thrown when an entry's time is up; its answer is then not computed.
struct TimedOut {};

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds limit)
        : end_(std::chrono::steady_clock::now() + limit)
    {
    }
    // Called once per search step; looks at the clock now and then.
    void tick()
    {
        if ((++ticks_ & 1023u) == 0 && std::chrono::steady_clock::now() > end_) throw TimedOut{};
    }

private:
    std::chrono::steady_clock::time_point end_;
    unsigned ticks_ = 0;
};

// How the search goes about a packing. The answers never depend on it;
// the tests change it to send every packing down each way.
struct SearchTuning {
    // Search steps after which a packing not settled yet is tried on the
    // linear relaxation (relaxation.h) and bounded by it from then on.
    long relaxationAfter = 1000;
    // Search steps a rival's first set of results gets before the search
    // turns to all of its sets in order.
    long probeSteps = 64;
    // Whether a packing is first looked for by giving out the results
    // greedily (a packing so found is a real outcome).
    bool greedyFirst = true;
};
inline SearchTuning searchTuning;

// GCC and Clang both have it; __extension__ says so to -Wpedantic.
__extension__ typedef __int128 Wide;

// A digit per place holds the difference of two counts, once a difference
// too large for the remaining stages to cancel is cut to this size (R is at
// most 30), plus up to R more.
inline constexpr int kDigitBits = 7;
inline constexpr int kDigitClamp = 31;

struct Scoring {
    int scoring = 0;                                  // places 1..scoring score (at most the field)
    std::array<int, season::kCapacity + 2> points{};  // by place
};

Scoring scoringOf(season::Int vybor, int places);

// One rival against the entry whose results are fixed, in the direction it
// is pushed: "on the side" means lexicographically positive after `sigma`.
struct Rival {
    int entry = 0;
    int pilots = 0;  // pilots scoring for it; it takes pilots * R places
    int points = 0;  // sigma * (its points - the entry's), before its own
    std::array<int, season::kCapacity + 1> digit{};  // sigma * count differences, by place
    int rest = 0;  // sign of what the remaining stages cannot change

    // Filled by prepare: the sum of its places' keys must exceed `tie`, or
    // equal it, which happens only with `pattern` at the scoring places,
    // and then the places that score nothing decide.
    Wide tie = 0;
    bool sensitive = false;
    std::array<int, 9> pattern{};
    // Points of its own it needs to be on its side (sigma +1), or may take
    // at most (sigma -1), as far as points and count-back can tell.
    int level = 0;
};

void prepare(std::vector<Rival>& rivals, const Scoring& scoring, int places, int remaining,
             int sigma);

// Whether `a` gets to its side with anything that gets `b` there.
bool easier(const Rival& a, const Rival& b);

// Whether every rival of `group` can be on its side at once when their
// pilots take places first..last of every remaining stage among themselves.
// Throws TimedOut.
bool feasible(const std::vector<const Rival*>& group, const Scoring& scoring, int places,
              int remaining, int sigma, int first, int last, Deadline& deadline);

}  // namespace outlook
