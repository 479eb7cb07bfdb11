#include "outlook/outlook.h"

#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

#include "engine/standings.h"
#include "outlook/packing.h"

// How it is exact.
//
// The best final position of an entry is reached when it takes the first
// places of every remaining stage, the worst when it takes the last ones
// (moving it up only helps it against everyone). With its own results so
// fixed, the question is how many rivals can end ahead of it at once (worst)
// or behind it at once (best). Each rival's condition is monotone in the
// places it gets and the conditions of rivals with as many pilots are
// nested, so the largest group is a prefix of them ordered by how easily
// each gets there; and the group can always be given the best (or the worst)
// places of every stage among themselves. Whether a group can be satisfied
// together is a packing of counts of places, decided exactly by packing.h.

namespace outlook {

namespace {

using season::Int;
using season::kCapacity;

int bound(int n)
{
    return std::clamp(n, 0, kCapacity);
}

// Everything about one view and one system after the stage.
struct Model {
    int places = 0;     // pil_count: the field of every remaining stage
    int remaining = 0;  // stages still to run
    Scoring scoring;
    std::vector<engine::CountBack> records;  // per entry, index = number - 1
    std::vector<int> pilots;                 // pilots scoring for each entry
    std::vector<int> order;                  // entry numbers, board order
};

// The team a pilot drives for in the stages to come: that of his latest
// stage up to `stage` with a team number; 0 for none or for a number that
// names no team.
int modelTeam(const season::Season& s, int pilot, int stage)
{
    for (int e = bound(stage); e >= 1; --e) {
        const Int team = s.com_tabl[pilot][e];
        if (team != 0) return team >= 1 && team <= bound(s.com_count) ? team : 0;
    }
    return 0;
}

Model makeModel(const season::Season& s, int stage, View view, Int vybor)
{
    season::Season work = s;
    work.posle_etapa = static_cast<Int>(stage);
    Model m;
    m.places = bound(s.pil_count);
    m.remaining = bound(s.etap_count) - stage;
    m.scoring = scoringOf(vybor, m.places);
    const bool pilots = view == View::Pilots;
    if (pilots) {
        engine::summa_pil(work);
        engine::sort_all(work, vybor);
        m.records = engine::pilot_records(work, vybor);
        m.pilots.assign(m.places, 1);
    } else {
        engine::Summa_com(work);
        engine::sort_com(work, vybor);
        m.records = engine::team_records(work, vybor);
        m.pilots.assign(m.records.size(), 0);
        for (int p = 1; p <= m.places; ++p) {
            const int team = modelTeam(s, p, stage);
            if (team != 0) ++m.pilots[team - 1];
        }
    }
    const auto& order = pilots ? (vybor == 1 ? work.pil_order_new : work.pil_order_old)
                               : (vybor == 1 ? work.com_order_new : work.com_order_old);
    for (std::size_t i = 1; i <= m.records.size(); ++i) m.order.push_back(order[i]);
    return m;
}

// `record` after `times` more results at `place`, all classified.
void addResults(engine::CountBack& record, const Scoring& scoring, int place, int times)
{
    record.total = static_cast<Int>(record.total + scoring.points[place] * times);
    record.counts[place - 1] = static_cast<std::uint16_t>(record.counts[place - 1] + times);
}

// Entry x's final record when its pilots take places first..first+k-1 of
// every remaining stage.
engine::CountBack withPlaces(const Model& m, int x, int first)
{
    engine::CountBack out = m.records[x];
    for (int i = 0; i < m.pilots[x]; ++i) addResults(out, m.scoring, first + i, m.remaining);
    return out;
}

// Rival y against X's final record, for pushing it to X's side `sigma`
// (+1 ahead, -1 behind).
Rival makeRival(const Model& m, int y, const engine::CountBack& x, int sigma)
{
    const engine::CountBack& r = m.records[y];
    Rival out;
    out.entry = y + 1;
    out.pilots = m.pilots[y];
    out.points = sigma * (r.total - x.total);
    for (int l = 1; l <= m.places; ++l)
        out.digit[l] =
            std::clamp(sigma * (r.counts[l - 1] - x.counts[l - 1]), -kDigitClamp, kDigitClamp);
    int rest = 0;
    for (int l = 1; l <= m.places && rest == 0; ++l) {
        const int a = r.counts[m.places + l - 1], b = x.counts[m.places + l - 1];
        if (a != b) rest = a > b ? 1 : -1;
    }
    if (rest == 0) rest = r.number > x.number ? 1 : -1;
    out.rest = sigma * rest;
    return out;
}

// The most rivals that can end on X's side `sigma` at once, X's results
// fixed as `x`. Throws TimedOut.
int mostAtOnce(const Model& m, int self, const engine::CountBack& x, int sigma, Deadline& deadline,
               int& fixedOnSide)
{
    fixedOnSide = 0;
    // Rivals by their number of pilots; each group easiest first.
    std::array<std::vector<Rival>, kCapacity + 1> groups;
    for (int y = 0; y < static_cast<int>(m.records.size()); ++y) {
        if (y == self) continue;
        if (m.pilots[y] == 0 || m.remaining == 0) {
            // Nothing more to score: the engine's order decides now.
            const bool ahead = engine::ranks_ahead(m.records[y], x, m.places);
            if (ahead == (sigma > 0)) ++fixedOnSide;
            continue;
        }
        groups[m.pilots[y]].push_back(makeRival(m, y, x, sigma));
    }
    std::vector<int> sizes;  // pilots per group member, for groups in use
    std::vector<std::vector<Rival>*> used;
    int total = 0;
    for (int k = 1; k <= kCapacity; ++k) {
        if (groups[k].empty()) continue;
        prepare(groups[k], m.scoring, m.places, m.remaining, sigma);
        std::sort(groups[k].begin(), groups[k].end(), easier);
        // Those that cannot get there even alone, with the best places for
        // it, are the hardest of their group: cut them off before any group
        // is tried with them.
        const int first = sigma > 0 ? 1 : m.places - k + 1;
        auto alone = [&](const Rival& r) {
            return feasible({&r}, m.scoring, m.places, m.remaining, sigma, first, first + k - 1,
                            deadline);
        };
        std::size_t lo = 0, hi = groups[k].size();  // [0, lo) can, [hi, end) cannot
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (alone(groups[k][mid]))
                lo = mid + 1;
            else
                hi = mid;
        }
        groups[k].resize(lo);
        if (groups[k].empty()) continue;
        used.push_back(&groups[k]);
        sizes.push_back(k);
        total += static_cast<int>(groups[k].size());
    }
    if (total == 0) return 0;

    const int G = static_cast<int>(used.size());
    std::vector<int> take(G, 0);
    std::vector<const Rival*> agents;
    // Tries every split of `count` rivals over the groups g.. (prefixes).
    auto splits = [&](auto&& self_, int g, int count) -> bool {
        if (g == G) {
            if (count != 0) return false;
            agents.clear();
            int pilots = 0;
            for (int i = 0; i < G; ++i) {
                for (int j = 0; j < take[i]; ++j) agents.push_back(&(*used[i])[j]);
                pilots += take[i] * sizes[i];
            }
            const int first = sigma > 0 ? 1 : m.places - pilots + 1;
            return feasible(agents, m.scoring, m.places, m.remaining, sigma, first,
                            first + pilots - 1, deadline);
        }
        const int most = std::min<int>(count, static_cast<int>(used[g]->size()));
        for (int t = most; t >= 0; --t) {
            take[g] = t;
            if (self_(self_, g + 1, count - t)) return true;
        }
        take[g] = 0;
        return false;
    };
    for (int count = total; count >= 1; --count) {
        if (splits(splits, 0, count)) return count;
    }
    return 0;
}

// Whether no rival can end ahead of pilot x when he takes `place` at the
// next stage and the last place at every one after it: each rival's best is
// then the best place left at every stage, whoever else is where.
bool clinches(const Model& m, int x, int place)
{
    engine::CountBack mine = m.records[x];
    addResults(mine, m.scoring, place, 1);
    if (m.remaining > 1) addResults(mine, m.scoring, m.places, m.remaining - 1);
    for (int y = 0; y < static_cast<int>(m.records.size()); ++y) {
        if (y == x) continue;
        engine::CountBack theirs = m.records[y];
        addResults(theirs, m.scoring, place == 1 ? 2 : 1, 1);
        if (m.remaining > 1) addResults(theirs, m.scoring, 1, m.remaining - 1);
        if (engine::ranks_ahead(theirs, mine, m.places)) return false;
    }
    return true;
}

Row computeRow(const Model& m, int x, int position, bool pilots, std::chrono::milliseconds limit)
{
    Row row;
    row.entry = x + 1;
    row.position = position;
    row.points = m.records[x].total;
    int stagePoints = 0;
    for (int i = 1; i <= std::min(m.pilots[x], m.places); ++i) stagePoints += m.scoring.points[i];
    row.maxPoints = row.points + stagePoints * m.remaining;

    const int others = static_cast<int>(m.records.size()) - 1;
    Deadline deadline(limit);
    try {
        int fixed = 0;
        const engine::CountBack last = withPlaces(m, x, m.places - m.pilots[x] + 1);
        const int ahead = mostAtOnce(m, x, last, +1, deadline, fixed);
        row.worst = 1 + fixed + ahead;
        const engine::CountBack first = withPlaces(m, x, 1);
        const int behind = mostAtOnce(m, x, first, -1, deadline, fixed);
        row.best = 1 + others - fixed - behind;
    } catch (const TimedOut&) {
        row.best.reset();
        row.worst.reset();
    }
    if (row.worst && *row.worst == 1) {
        row.title = Title::Champion;
    } else if (row.best) {
        row.title = *row.best == 1 ? Title::Possible : Title::Out;
    }
    if (pilots && row.title == Title::Possible && m.remaining >= 1) {
        row.clinchOpen = true;
        for (int q = 1; q <= m.places && clinches(m, x, q); ++q) row.clinchPlace = q;
    }
    return row;
}

std::vector<Row> systemRows(const season::Season& s, int stage, View view, Int vybor,
                            std::chrono::milliseconds limit)
{
    const Model m = makeModel(s, stage, view, vybor);
    std::vector<Row> rows;
    rows.reserve(m.order.size());
    for (std::size_t i = 0; i < m.order.size(); ++i)
        rows.push_back(
            computeRow(m, m.order[i] - 1, static_cast<int>(i) + 1, view == View::Pilots, limit));
    return rows;
}

// An outlook's stage, stages left and view, its rows still to come.
Outlook outlookHeading(const season::Season& s, int stage, View view)
{
    Outlook out;
    out.stageCount = bound(s.etap_count);
    out.stage = std::clamp(stage, 0, out.stageCount);
    out.remaining = out.stageCount - out.stage;
    out.view = view;
    return out;
}

}  // namespace

Outlook outlookAfter(const season::Season& s, int stage, View view, std::chrono::milliseconds limit)
{
    Outlook out = outlookHeading(s, stage, view);
    out.newSystem = systemRows(s, out.stage, view, 1, limit);
    out.oldSystem = systemRows(s, out.stage, view, 2, limit);
    return out;
}

namespace {

// Threads kept for the window's outlooks, so that each opening and each
// update does not start them anew: one a core (the rows are all work, no
// waiting), at least two, so a single core still overlaps the window's
// building.
QThreadPool& outlookThreads()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(
            static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 16u)));
        return true;
    }();
    (void)sized;
    return pool;
}

// One outlook being worked out: its rows, and the helpers at work on them.
struct Job {
    Outlook out;
    std::vector<Model> models;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable idle;
    int working = 0;      // helpers taking rows now
    bool closed = false;  // no helper starts any more
    std::chrono::milliseconds limit{};

    std::vector<Row>& rows(std::size_t system)
    {
        return system == 0 ? out.newSystem : out.oldSystem;
    }

    // Every row is its own question: whoever is free takes the next one,
    // the two systems' leaders first, whose questions are the hardest.
    void work()
    {
        const std::size_t n = models[0].order.size();
        const bool pilots = out.view == View::Pilots;
        for (std::size_t i; (i = next++) < 2 * n;) {
            const Model& m = models[i % 2];
            const std::size_t k = i / 2;
            rows(i % 2)[k] = computeRow(m, m.order[k] - 1, static_cast<int>(k) + 1, pilots, limit);
        }
    }

    // A helper that starts late finds nothing to do; the one that asked
    // waits only for those at work, so a busy pool never holds it up.
    void help()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (closed) return;
            ++working;
        }
        work();
        std::lock_guard<std::mutex> lock(mutex);
        if (--working == 0) idle.notify_all();
    }

    void finish()
    {
        work();
        std::unique_lock<std::mutex> lock(mutex);
        closed = true;
        idle.wait(lock, [this] { return working == 0; });
    }
};

// Starts `count` helpers: waking a pool thread costs the waker several
// microseconds, so each helper started starts half of those still to come,
// and none waits for all of them to be woken.
void startHelpers(QThreadPool& pool, const std::shared_ptr<Job>& job, int count)
{
    while (count > 0) {
        const int theirs = (count - 1) / 2;
        pool.start([&pool, job, theirs] {
            startHelpers(pool, job, theirs);
            job->help();
        });
        count -= theirs + 1;
    }
}

}  // namespace

std::future<Outlook> outlookAfterAsync(const season::Season& s, int stage, View view,
                                       std::chrono::milliseconds limit)
{
    auto job = std::make_shared<Job>();
    job->limit = limit;
    job->out = outlookHeading(s, stage, view);
    Outlook& out = job->out;
    // The models are the season's own standings, quick to make here; the
    // caller may change its season as soon as this returns.
    job->models.push_back(makeModel(s, out.stage, view, 1));
    job->models.push_back(makeModel(s, out.stage, view, 2));
    const std::size_t n = job->models[0].order.size();
    out.newSystem.resize(n);
    out.oldSystem.resize(n);
    auto promise = std::make_shared<std::promise<Outlook>>();
    std::future<Outlook> result = promise->get_future();
    QThreadPool& pool = outlookThreads();
    // With nothing left to run every row is a lookup: no helper pays.
    const int helpers = out.remaining == 0 ? 0 : pool.maxThreadCount() - 1;
    // The caller wakes one thread only: it brings in the helpers.
    pool.start([&pool, job, promise, helpers] {
        startHelpers(pool, job, helpers);
        try {
            job->finish();
            promise->set_value(std::move(job->out));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return result;
}

QString placeText(int place)
{
    return QStringLiteral("%1-е место").arg(place);
}

QString clinchSentence(const season::Season& s, const Outlook& outlook, const Row& row)
{
    if (!row.clinchOpen || outlook.view != View::Pilots || row.entry < 1 ||
        row.entry > bound(s.pil_count) || outlook.stage + 1 > bound(s.etap_count))
        return {};
    const QString name = s.pil_name[row.entry];
    const QString stage = QStringLiteral("Гран-при ") + s.etap_name[outlook.stage + 1];
    if (!row.clinchPlace) return name + QStringLiteral(" не может решить исход на ") + stage;
    const QString place = placeText(*row.clinchPlace);
    return name + QStringLiteral(" станет чемпионом на ") + stage +
           QStringLiteral(", если займёт ") + place +
           (*row.clinchPlace > 1 ? QStringLiteral(" или выше") : QString());
}

QString modelText()
{
    return QStringLiteral(
        "Каждый оставшийся этап проходит полностью: все пилоты сезона классифицированы, "
        "каждый на своём месте, и выступают за команду своего последнего этапа; "
        "итог — порядок программы после последнего этапа, по каждой системе отдельно.");
}

}  // namespace outlook
