#include "outlook/packing.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/standings.h"
#include "outlook/relaxation.h"

namespace outlook {

namespace {

using season::kCapacity;

// More points than any pool of one packing holds (30 stages, the eight
// scoring places): pools beyond it are not checked by points.
constexpr int kMaxPoints = 1200;

Wide digitWeight(int scoring, int place)
{
    return Wide{1} << (kDigitBits * (scoring - place));
}

// The key of one result at a scoring place, in the direction `sigma`.
Wide placeKey(const Scoring& scoring, int place, int sigma)
{
    const Wide value = Wide{scoring.points[place]} * digitWeight(scoring.scoring, 0) +
                       digitWeight(scoring.scoring, place);
    return sigma > 0 ? value : -value;
}

// What a tied rival may hold of the places that score nothing: bounds per
// place, indexed by place.
struct Bounds {
    std::array<int, kCapacity + 1> lo{};
    std::array<int, kCapacity + 1> hi{};
};

// A tiny max-flow for the one check that needs it: can the tied rivals get
// the places that score nothing they need, each such place R times at most?
class Transport {
public:
    explicit Transport(int nodes) : n_(nodes), cap_(nodes * nodes, 0) {}
    void add(int from, int to, int c) { cap_[from * n_ + to] += c; }
    int maxFlow(int source, int sink)
    {
        int flow = 0;
        std::vector<int> parent(n_);
        for (;;) {
            std::fill(parent.begin(), parent.end(), -1);
            parent[source] = source;
            std::vector<int> queue{source};
            for (std::size_t i = 0; i < queue.size() && parent[sink] < 0; ++i) {
                const int u = queue[i];
                for (int v = 0; v < n_; ++v) {
                    if (parent[v] < 0 && cap_[u * n_ + v] > 0) {
                        parent[v] = u;
                        queue.push_back(v);
                    }
                }
            }
            if (parent[sink] < 0) return flow;
            int push = 1 << 30;
            for (int v = sink; v != source; v = parent[v])
                push = std::min(push, cap_[parent[v] * n_ + v]);
            for (int v = sink; v != source; v = parent[v]) {
                cap_[parent[v] * n_ + v] -= push;
                cap_[v * n_ + parent[v]] += push;
            }
            flow += push;
        }
    }

private:
    int n_;
    std::vector<int> cap_;
};

class Search {
public:
    Search(const std::vector<const Rival*>& group, const Scoring& scoring, int places,
           int remaining, int sigma, int first, int last, Deadline& deadline)
        : scoring_(scoring),
          places_(places),
          remaining_(remaining),
          sigma_(sigma),
          first_(first),
          last_(last),
          deadline_(deadline),
          agents_(group)
    {
        int fillers = 0;
        for (int l = first; l <= last; ++l) {
            if (l <= scoring.scoring) {
                classes_[count_] = {placeKey(scoring, l, sigma), remaining, l};
                ++count_;
            } else {
                fillers += remaining;
                fillerPlaces_.push_back(l);
            }
        }
        if (fillers > 0) {
            classes_[count_] = {0, fillers, 0};
            ++count_;
        }
        std::sort(classes_.begin(), classes_.begin() + count_,
                  [](const Class& a, const Class& b) { return a.key > b.key; });
        // A rival on its side even with the worst results left takes them:
        // were some result of its better than one of another rival's, the
        // two could swap and both stay on their sides. So it leaves the
        // search with its share of the worst results.
        std::vector<const Rival*> open;
        int worst = 0;  // results given to such rivals, from the worst class up
        for (const Rival* r : agents_) {
            if (worstFrom(worst, r->pilots * remaining) > r->tie) {
                worst += r->pilots * remaining;
            } else {
                open.push_back(r);
            }
        }
        for (int t = count_ - 1; t >= 0 && worst > 0; --t) {
            const int take = std::min(worst, classes_[t].count);
            classes_[t].count -= take;
            worst -= take;
        }
        // A rival level at every scoring place is on its side only by the
        // places that score nothing; where those cannot do it, level is not
        // enough, and every bound may ask for more.
        own_.reserve(open.size());
        agents_.clear();
        for (const Rival* r : open) {
            own_.push_back(*r);
            Rival& mine = own_.back();
            if (mine.sensitive) {
                int items = 0;
                for (int l = 1; l <= scoring_.scoring; ++l) items += mine.pattern[l];
                const int pooled = mine.pilots * remaining - items;
                if (pooled < 0 || (fillerPlaces_.empty() && pooled > 0) ||
                    fillerOptions(mine, pooled).empty())
                    mine.sensitive = false;
            }
            agents_.push_back(&mine);
        }
        // Hardest first: the others then fit around them.
        std::sort(agents_.begin(), agents_.end(),
                  [](const Rival* a, const Rival* b) { return a->tie < b->tie; });
    }

    bool run()
    {
        if (searchTuning.greedyFirst && greedyFits()) return true;
        // Most packings are settled by the search at once; one that is not
        // soon is tried on the relaxation, which may show it impossible.
        try {
            return place(0);
        } catch (const Escalate&) {
            probeLeft_ = 0;
        }
        if (!relaxationFits()) return false;
        return place(0);
    }

private:
    // A packing found without searching, where one is easy to find: the
    // results from the best down, each to the rival furthest from its
    // need that still has room. Only a rival strictly past its threshold
    // counts as content, so the places that score nothing need no check.
    bool greedyFits() const
    {
        const std::size_t n = agents_.size();
        std::vector<Wide> got(n, 0);
        std::vector<int> room(n);
        for (std::size_t i = 0; i < n; ++i) room[i] = agents_[i]->pilots * remaining_;
        for (int t = 0; t < count_; ++t) {
            for (int copies = pool_(t); copies > 0; --copies) {
                std::size_t pick = n;
                Wide furthest = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    if (room[i] == 0) continue;
                    const Wide short_ = agents_[i]->tie - got[i];
                    if (pick == n || short_ > furthest) {
                        pick = i;
                        furthest = short_;
                    }
                }
                if (pick == n) return false;
                got[pick] += classes_[t].key;
                --room[pick];
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            if (room[i] != 0 || got[i] <= agents_[i]->tie) return false;
        return true;
    }

    // The linear relaxation over every rival's minimal sets of results,
    // counted by leading runs of classes (a rival content with a set is
    // content with any better one, so the runs are what a set spends).
    bool relaxationFits()
    {
        if (count_ < 2) return true;
        Menus menus;
        menus.runs = count_ - 1;
        std::vector<std::vector<Candidate>> lists(agents_.size());
        for (std::size_t j = 0; j < agents_.size(); ++j) {
            std::vector<Candidate>& list = lists[j];
            std::array<int, 10> take{};
            choose(static_cast<int>(j), 0, agents_[j]->pilots * remaining_, 0, take, nullptr, list);
            std::vector<int> flat;
            flat.reserve(list.size() * menus.runs);
            for (const Candidate& c : list) {
                int run = 0;
                for (int q = 0; q < menus.runs; ++q) {
                    run += c.take[q];
                    flat.push_back(run);
                }
            }
            menus.agents.push_back(std::move(flat));
        }
        std::vector<int> supply;
        int run = 0;
        for (int q = 0; q < menus.runs; ++q) {
            run += pool_(q);
            supply.push_back(run);
        }
        std::vector<int> choice;
        if (!mixFits(menus, supply, &choice)) return false;
        // The relaxation's choices are tried first: most agents' mixes are
        // whole sets, and where a packing exists it is often near them.
        guide_.assign(agents_.size(), std::nullopt);
        for (std::size_t j = 0; j < agents_.size(); ++j)
            if (choice[j] >= 0) guide_[j] = lists[j][choice[j]].take;
        makeDirections(menus);
        return true;
    }

    // Weights on the runs under which every rival's cheapest set, summed
    // over the rivals still to place, must fit in what is left: the points
    // of a result, plus a premium on the best runs. Any rival's set at a
    // later point dominates one of its sets now, so the sums stay bounds.
    void makeDirections(const Menus& menus)
    {
        const int runs = menus.runs;
        const int shift = kDigitBits * scoring_.scoring;
        std::vector<long> points(count_);
        for (int t = 0; t < count_; ++t) points[t] = static_cast<long>(classes_[t].key >> shift);
        std::vector<long> base(runs);
        for (int q = 0; q < runs; ++q) base[q] = 12 * (points[q] - points[q + 1]);
        directions_.clear();
        for (int q = 0; q < runs; ++q) {
            std::vector<long> unit(runs, 0);
            unit[q] = 1;
            directions_.push_back(unit);
            for (long premium : {3, 4, 6, 8, 12, 18, 24}) {
                std::vector<long> w = base;
                w[q] += premium;
                directions_.push_back(w);
            }
        }
        directions_.push_back(base);
        const std::size_t D = directions_.size(), A = agents_.size();
        suffixCost_.assign((A + 1) * D, 0);
        for (std::size_t j = A; j-- > 0;) {
            const std::vector<int>& list = menus.agents[j];
            const std::size_t count = list.size() / runs;
            for (std::size_t d = 0; d < D; ++d) {
                long cheapest = -1;
                for (std::size_t k = 0; k < count; ++k) {
                    long cost = 0;
                    for (int q = 0; q < runs; ++q) cost += directions_[d][q] * list[k * runs + q];
                    if (cheapest < 0 || cost < cheapest) cheapest = cost;
                }
                suffixCost_[j * D + d] = suffixCost_[(j + 1) * D + d] + cheapest;
            }
        }
    }

    // Necessary once the directions are made: rivals j.. fit under each.
    bool directionsFit(int j) const
    {
        if (directions_.empty()) return true;
        const std::size_t D = directions_.size();
        const int runs = count_ - 1;
        std::array<long, 10> supply{};
        long run = 0;
        for (int q = 0; q < runs; ++q) {
            run += pool_(q);
            supply[q] = run;
        }
        for (std::size_t d = 0; d < D; ++d) {
            long room = 0;
            for (int q = 0; q < runs; ++q) room += directions_[d][q] * supply[q];
            if (suffixCost_[j * D + d] > room) return false;
        }
        return true;
    }

    std::unordered_map<std::string, bool> fillerAnswers_;
    std::vector<std::optional<std::array<int, 10>>> guide_;  // per rival
    std::vector<std::vector<long>> directions_;
    std::vector<long> suffixCost_;  // per rival j and direction: sum over j..

    bool firstOnly_ = false;  // choose stops at its first set
    long probeLeft_ = 0;      // steps left to the first set tried, 0 for none
    struct ProbeOver {};
    struct Escalate {};
    long untilRelaxation_ = searchTuning.relaxationAfter;

    struct Candidate {
        std::array<int, 10> take;
        Wide total;
    };

    struct Class {
        Wide key = 0;
        int count = 0;
        int place = 0;  // 0: the pooled places that score nothing
    };

    // The sum of the `items` worst results after skipping the `skip` worst.
    Wide worstFrom(int skip, int items) const
    {
        Wide sum = 0;
        for (int t = count_ - 1; t >= 0 && items > 0; --t) {
            int here = classes_[t].count;
            const int skipped = std::min(skip, here);
            skip -= skipped;
            here -= skipped;
            const int take = std::min(items, here);
            sum += Wide{take} * classes_[t].key;
            items -= take;
        }
        return sum;
    }

    Wide needOf(const Rival& r) const { return r.sensitive ? r.tie : r.tie + 1; }

    // The most that `items` results from classes from.. can sum to.
    Wide bestSum(int from, int items) const
    {
        Wide sum = 0;
        for (int t = from; t < count_ && items > 0; ++t) {
            const int take = std::min(items, pool_(t));
            sum += Wide{take} * classes_[t].key;
            items -= take;
        }
        return sum;
    }

    int pool_(int t) const { return classes_[t].count - used_[t]; }

    // Necessary: every leading group of the rivals still to place (hardest
    // first) can reach its thresholds with the best results left.
    bool promising(int j) const
    {
        Wide need = 0, best = 0;
        int t = 0, takenInClass = 0;
        for (std::size_t i = j; i < agents_.size(); ++i) {
            need += needOf(*agents_[i]);
            int items = agents_[i]->pilots * remaining_;
            while (items > 0 && t < count_) {
                const int take = std::min(items, pool_(t) - takenInClass);
                best += Wide{take} * classes_[t].key;
                items -= take;
                takenInClass += take;
                if (takenInClass == pool_(t)) {
                    ++t;
                    takenInClass = 0;
                }
            }
            if (need > best) return false;
        }
        return true;
    }

    // Necessary, on points alone: every rival still to place gets a sum of
    // points the pool can make, and together they take all of its points.
    // Where the small results are gone, some must go over (or stay under)
    // what they need by more than the pool has to spare.
    bool pointsFit(int j) const
    {
        int total = 0;
        for (int t = 0; t < count_; ++t)
            if (classes_[t].place != 0) total += scoring_.points[classes_[t].place] * pool_(t);
        if (total > kMaxPoints) return true;
        // Up to c results of one class in pieces of 1, 2, 4, ... and the rest.
        std::bitset<kMaxPoints + 1> reach;
        reach.set(0);
        for (int t = 0; t < count_; ++t) {
            if (classes_[t].place == 0) continue;
            const int value = scoring_.points[classes_[t].place];
            int left = pool_(t);
            for (int piece = 1; left > 0; piece *= 2) {
                const int k = std::min(piece, left);
                reach |= reach << (k * value);
                left -= k;
            }
        }
        int spare = 0, lost = 0;
        for (std::size_t i = j; i < agents_.size(); ++i) {
            const int level = agents_[i]->level;
            if (sigma_ > 0) {
                // Points of its own it needs.
                const int need = std::max(0, level);
                if (need > total) return false;
                int s = need;
                while (s <= total && !reach[s]) ++s;
                if (s > total) return false;
                spare += need;
                lost += s - need;
            } else {
                // Points it can take at most.
                if (level < 0) return false;
                int s = std::min(level, total);
                while (!reach[s]) --s;
                spare += s;
            }
        }
        return sigma_ > 0 ? spare + lost <= total : spare >= total;
    }

    std::uint64_t memoKey(int j) const
    {
        std::uint64_t key = static_cast<std::uint64_t>(j);
        for (int t = 0; t < count_; ++t) {
            if (classes_[t].place != 0) key = key << 5 | static_cast<std::uint64_t>(pool_(t));
        }
        return key;
    }

    bool place(int j)
    {
        deadline_.tick();
        if (untilRelaxation_ > 0 && --untilRelaxation_ == 0) throw Escalate{};
        if (probeLeft_ > 0 && --probeLeft_ == 0) throw ProbeOver{};
        if (j == static_cast<int>(agents_.size())) return tied_.empty() || fillersFit();
        // What is left to decide depends on the pool and on which rivals
        // wait, tied, for the places that score nothing.
        const bool memo = tied_.size() <= 2;
        Memo key{memo ? memoKey(j) : 0, 0};
        for (const auto& [rival, pooled] : tied_)
            key.second = key.second << 32 | static_cast<std::uint64_t>(rival->entry) << 16 |
                         static_cast<std::uint64_t>(pooled);
        if (memo && failed_.count(key)) return false;
        bool ok = false;
        if (promising(j) && directionsFit(j) && pointsFit(j)) {
            // The set the enumeration meets first keeps the most of the best
            // results for the others; where it also has the fewest points
            // the rival can do with, it is the set the order below would
            // try first, and it settles most placings without the rest.
            std::vector<Candidate> candidates;
            std::array<int, 10> take{};
            const int shift = kDigitBits * scoring_.scoring;
            const bool guided = j < static_cast<int>(guide_.size()) && guide_[j];
            std::optional<std::array<int, 10>> tried;
            if (!guided) {
                firstOnly_ = true;
                choose(j, 0, agents_[j]->pilots * remaining_, 0, take, nullptr, candidates);
                firstOnly_ = false;
                if (candidates.empty()) {
                    if (memo) failed_.insert(key);
                    return false;
                }
                const Candidate first = candidates.front();
                if (probeLeft_ > 0) {
                    // Within a probe already: its steps bound this too.
                    if (tryTake(j, first.take, first.total)) return true;
                    tried = first.take;
                } else {
                    // Tried for a few steps only: a set too generous can
                    // leave the others a long search for nothing.
                    probeLeft_ = searchTuning.probeSteps;
                    try {
                        const bool found = tryTake(j, first.take, first.total);
                        probeLeft_ = 0;
                        if (found) return true;
                        tried = first.take;
                    } catch (const ProbeOver&) {
                        probeLeft_ = 0;
                    }
                }
                candidates.clear();
                take = {};
            }
            // Closest to the threshold first: in a tight packing every
            // result over it is lost to the others.
            choose(j, 0, agents_[j]->pilots * remaining_, 0, take, nullptr, candidates);
            std::sort(candidates.begin(), candidates.end(),
                      [shift](const Candidate& a, const Candidate& b) {
                          const Wide pa = a.total >> shift, pb = b.total >> shift;
                          if (pa != pb) return pa < pb;
                          return a.take < b.take;
                      });
            if (guided) {
                const auto first =
                    std::find_if(candidates.begin(), candidates.end(),
                                 [&](const Candidate& c) { return c.take == *guide_[j]; });
                if (first != candidates.end()) std::rotate(candidates.begin(), first, first + 1);
            }
            for (const Candidate& c : candidates) {
                if (tried && c.take == *tried) continue;
                if (tryTake(j, c.take, c.total)) {
                    ok = true;
                    break;
                }
            }
        }
        if (!ok && memo) failed_.insert(key);
        return ok;
    }

    // The least that exactly `items` results from classes from.. sum to.
    Wide worstSum(int from, int items) const
    {
        Wide sum = 0;
        for (int t = count_ - 1; t >= from && items > 0; --t) {
            const int take = std::min(items, pool_(t));
            sum += Wide{take} * classes_[t].key;
            items -= take;
        }
        return sum;
    }

    // Every minimal count of results for rival j, class by class; the
    // fewest of the best class first, so that better results are kept for
    // later. `open` is the last class taken from whose next class with
    // results left over is not known yet: swapping one of it for one of
    // that class must not keep the rival strictly on its side.
    void choose(int j, int t, int items, Wide sum, std::array<int, 10>& take, const Wide* open,
                std::vector<Candidate>& out)
    {
        if (firstOnly_ && !out.empty()) return;
        deadline_.tick();
        const Rival& r = *agents_[j];
        int after = 0;
        for (int u = t + 1; u < count_; ++u) after += pool_(u);
        const int most = std::min(items, pool_(t));
        // Taking one more of this class never lowers the best or the worst
        // the rest can add up to; so the counts too few to reach the need
        // are skipped at once, and once a swap with `open` would keep the
        // rival on its side, it would for every larger count left over.
        const Wide need = needOf(r);
        auto reaches = [&](int x) {
            return sum + Wide{x} * classes_[t].key + bestSum(t + 1, items - x) >= need;
        };
        int x = std::max(0, items - after);
        if (x <= most && !reaches(x)) {
            int lo = x + 1, hi = most + 1;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (reaches(mid))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            x = lo;
        }
        for (; x <= most; ++x) {
            const Wide with = sum + Wide{x} * classes_[t].key;
            const bool leftOver = x < pool_(t);
            if (open && leftOver &&
                with + worstSum(t + 1, items - x) - *open + classes_[t].key > r.tie) {
                if (pool_(t) > most) break;
                x = pool_(t) - 1;
                continue;
            }
            take[t] = x;
            const Wide* next = x > 0 ? &classes_[t].key : (leftOver ? nullptr : open);
            if (t == count_ - 1) {
                if (items == x && minimal(j, take, with)) out.push_back({take, with});
            } else {
                choose(j, t + 1, items - x, with, take, next, out);
            }
            if (firstOnly_ && !out.empty()) break;
        }
        take[t] = 0;
    }

    bool minimal(int j, const std::array<int, 10>& take, Wide total) const
    {
        const Rival& r = *agents_[j];
        // Minimal sets only: if one result can be swapped for the next worse
        // one left for the others and the rival is still strictly on its
        // side, some solution does so (the other rival gains by the swap).
        for (int t = 0; t < count_; ++t) {
            if (take[t] == 0) continue;
            for (int u = t + 1; u < count_; ++u) {
                if (pool_(u) - take[u] > 0) {
                    if (total - classes_[t].key + classes_[u].key > r.tie) return false;
                    break;
                }
            }
        }
        return true;
    }

    bool tryTake(int j, const std::array<int, 10>& take, Wide total)
    {
        const Rival& r = *agents_[j];
        int pooled = 0;
        for (int t = 0; t < count_; ++t) {
            used_[t] += take[t];
            if (classes_[t].place == 0) pooled = take[t];
        }
        const bool tie = total == r.tie;
        if (tie) tied_.push_back({&r, pooled});
        // Given back however the search leaves this step, cut short too.
        struct GiveBack {
            Search& search;
            const std::array<int, 10>& take;
            bool tie;
            ~GiveBack()
            {
                if (tie) search.tied_.pop_back();
                for (int t = 0; t < search.count_; ++t) search.used_[t] -= take[t];
            }
        } giveBack{*this, take, tie};
        // The tied rivals' places that score nothing must fit already.
        return (!tie || fillersFit()) && place(j + 1);
    }

    bool inPool(int place) const { return place >= first_ && place <= last_; }

    // The ways a tied rival holding `pooled` places that score nothing ends
    // on its side: the first such place where its count-back differs from
    // the entry's goes its way, every one before it is level.
    std::vector<Bounds> fillerOptions(const Rival& r, int pooled) const
    {
        std::vector<Bounds> out;
        Bounds level;
        auto fits = [&](const Bounds& b) {
            int lo = 0, hi = 0;
            for (int l = scoring_.scoring + 1; l <= places_; ++l) {
                lo += b.lo[l];
                hi += b.hi[l];
            }
            return lo <= pooled && pooled <= hi;
        };
        for (int d = scoring_.scoring + 1; d <= places_; ++d) {
            Bounds b = level;
            for (int l = d + 1; l <= places_; ++l) {
                b.lo[l] = 0;
                b.hi[l] = inPool(l) ? remaining_ : 0;
            }
            bool ok;
            if (!inPool(d)) {
                b.lo[d] = b.hi[d] = 0;
                ok = r.digit[d] > 0;
            } else if (sigma_ > 0) {
                b.lo[d] = std::max(0, 1 - r.digit[d]);
                b.hi[d] = remaining_;
                ok = b.lo[d] <= remaining_;
            } else {
                b.lo[d] = 0;
                b.hi[d] = std::min(remaining_, r.digit[d] - 1);
                ok = b.hi[d] >= 0;
            }
            if (ok && fits(b)) out.push_back(b);
            const int c = -sigma_ * r.digit[d];
            if (inPool(d) ? (c < 0 || c > remaining_) : r.digit[d] != 0) return out;
            level.lo[d] = level.hi[d] = inPool(d) ? c : 0;
        }
        if (r.rest > 0 && fits(level)) out.push_back(level);
        return out;
    }

    // The same rivals tie with the same share of those places on many
    // paths of the search; their answer is kept.
    bool fillersFit()
    {
        std::string key;
        for (const auto& [rival, pooled] : tied_) {
            key.push_back(static_cast<char>(rival->entry));
            key.push_back(static_cast<char>(pooled));
        }
        const auto known = fillerAnswers_.find(key);
        if (known != fillerAnswers_.end()) return known->second;
        const bool fits = fillersFitNow();
        fillerAnswers_.emplace(std::move(key), fits);
        return fits;
    }

    bool fillersFitNow() const
    {
        std::vector<std::vector<Bounds>> options;
        std::vector<Bounds> hulls;
        for (const auto& [rival, pooled] : tied_) {
            options.push_back(fillerOptions(*rival, pooled));
            if (options.back().empty()) return false;
            // What any of its ways may hold, to stand for it until chosen.
            Bounds hull = options.back().front();
            for (const Bounds& b : options.back()) {
                for (int l = 0; l <= kCapacity; ++l) {
                    hull.lo[l] = std::min(hull.lo[l], b.lo[l]);
                    hull.hi[l] = std::max(hull.hi[l], b.hi[l]);
                }
            }
            hulls.push_back(hull);
        }
        std::vector<const Bounds*> chosen;
        for (const Bounds& hull : hulls) chosen.push_back(&hull);
        return transportFits(chosen) && fillersFrom(0, options, chosen);
    }

    // One way for each tied rival in turn, those not chosen yet standing by
    // what any of their ways may hold: a choice that leaves the rest no
    // room is dropped before the rest are tried.
    bool fillersFrom(std::size_t i, const std::vector<std::vector<Bounds>>& options,
                     std::vector<const Bounds*>& chosen) const
    {
        if (i == options.size()) return true;
        const Bounds* hull = chosen[i];
        for (const Bounds& way : options[i]) {
            deadline_.tick();
            chosen[i] = &way;
            if (transportFits(chosen) && fillersFrom(i + 1, options, chosen)) return true;
        }
        chosen[i] = hull;
        return false;
    }

    // Whether the tied rivals get their places that score nothing within
    // the bounds `chosen` gives each.
    bool transportFits(const std::vector<const Bounds*>& chosen) const
    {
        const int rows = static_cast<int>(chosen.size());
        const int cols = static_cast<int>(fillerPlaces_.size());
        std::array<int, kCapacity + 1> column{}, left{};
        std::array<int, kCapacity + 1> rest{};
        for (int c = 0; c < cols; ++c) column[c] = remaining_;
        for (int i = 0; i < rows; ++i) {
            const Bounds& b = *chosen[i];
            rest[i] = tied_[i].second;
            int room = 0;
            for (int c = 0; c < cols; ++c) {
                const int l = fillerPlaces_[c];
                rest[i] -= b.lo[l];
                column[c] -= b.lo[l];
                room += b.hi[l] - b.lo[l];
            }
            if (rest[i] < 0 || rest[i] > room) return false;
        }
        for (int c = 0; c < cols; ++c)
            if (column[c] < 0) return false;
        // Most often each rival, in turn, simply finds room; the flow is
        // needed only where that fails.
        left = column;
        bool greedy = true;
        for (int i = 0; i < rows && greedy; ++i) {
            const Bounds& b = *chosen[i];
            int need = rest[i];
            for (int c = 0; c < cols && need > 0; ++c) {
                const int l = fillerPlaces_[c];
                const int take = std::min({need, b.hi[l] - b.lo[l], left[c]});
                left[c] -= take;
                need -= take;
            }
            greedy = need == 0;
        }
        if (greedy) return true;
        const int source = rows + cols, sink = source + 1;
        Transport flow(rows + cols + 2);
        int demand = 0;
        for (int i = 0; i < rows; ++i) {
            const Bounds& b = *chosen[i];
            for (int c = 0; c < cols; ++c) {
                const int l = fillerPlaces_[c];
                flow.add(i, rows + c, b.hi[l] - b.lo[l]);
            }
            flow.add(source, i, rest[i]);
            demand += rest[i];
        }
        for (int c = 0; c < cols; ++c) flow.add(rows + c, sink, column[c]);
        return flow.maxFlow(source, sink) == demand;
    }

    const Scoring& scoring_;
    int places_, remaining_, sigma_, first_, last_;
    Deadline& deadline_;
    std::vector<Rival> own_;  // the open rivals, as this search sees them
    std::vector<const Rival*> agents_;
    std::array<Class, 10> classes_{};
    std::array<int, 10> used_{};
    int count_ = 0;
    std::vector<int> fillerPlaces_;
    std::vector<std::pair<const Rival*, int>> tied_;
    using Memo = std::pair<std::uint64_t, std::uint64_t>;
    struct MemoHash {
        std::size_t operator()(const Memo& m) const
        {
            return std::hash<std::uint64_t>{}(m.first * 0x9e3779b97f4a7c15ull ^ m.second);
        }
    };
    std::unordered_set<Memo, MemoHash> failed_;
};

}  // namespace

Scoring scoringOf(season::Int vybor, int places)
{
    Scoring out;
    for (int l = 1; l < static_cast<int>(out.points.size()); ++l) {
        const season::Int place = static_cast<season::Int>(l);
        out.points[l] = vybor == 1 ? engine::points_new(place) : engine::points_old(place);
        if (out.points[l] > 0 && l <= places) out.scoring = l;
    }
    return out;
}

void prepare(std::vector<Rival>& rivals, const Scoring& scoring, int places, int remaining,
             int sigma)
{
    (void)places;
    const int S = scoring.scoring;
    for (Rival& r : rivals) {
        Wide base = Wide{r.points} * digitWeight(S, 0);
        for (int l = 1; l <= S; ++l) base += Wide{r.digit[l]} * digitWeight(S, l);
        r.tie = -base;
        // Level at every scoring place needs exactly these counts there.
        r.sensitive = true;
        int points = 0, items = 0;
        for (int l = 1; l <= S; ++l) {
            const int c = -sigma * r.digit[l];
            r.pattern[l] = c;
            if (c < 0 || c > remaining) r.sensitive = false;
            points += c * scoring.points[l];
            items += c;
        }
        if (r.points + sigma * points != 0 || items > r.pilots * remaining) r.sensitive = false;

        // Whether some results level on points can win the count-back:
        // level at places before j, its way at j, anything after (a later
        // scoring place makes up the points). Looser than exact, never
        // stricter, so the bound built on it stays a bound.
        bool levelWins = r.sensitive;
        int fixed = 0;
        const int level = sigma > 0 ? -r.points : r.points;
        for (int j = 1; j <= S && !levelWins; ++j) {
            const int d = r.digit[j];
            if (sigma > 0) {
                if (fixed + scoring.points[j] * std::max(0, 1 - d) <= level) levelWins = true;
                if (d > 0) break;
                fixed += scoring.points[j] * -d;
            } else {
                if (d >= 1 && fixed <= level) levelWins = true;
                if (d < 0) break;
                fixed += scoring.points[j] * d;
            }
        }
        r.level = sigma > 0 ? level + (levelWins ? 0 : 1) : level - (levelWins ? 0 : 1);
    }
}

bool easier(const Rival& a, const Rival& b)
{
    if (a.tie != b.tie) return a.tie < b.tie;
    for (int l = 1; l <= kCapacity; ++l) {
        if (a.digit[l] != b.digit[l]) return a.digit[l] > b.digit[l];
    }
    return a.rest > b.rest;
}

bool feasible(const std::vector<const Rival*>& group, const Scoring& scoring, int places,
              int remaining, int sigma, int first, int last, Deadline& deadline)
{
    if (group.empty()) return true;
    Search search(group, scoring, places, remaining, sigma, first, last, deadline);
    return search.run();
}

}  // namespace outlook
