/*
 * Turns a folder into list entries: names are filtered by year, each file is read into one reused
 * Season, and the entry gets either a problem text or a summary of its stages and leader. A file
 * that fails to read still yields an entry, so one bad season doesn't hide the others.
 */
#include "catalog/season_catalog.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "engine/standings.h"
#include "season/season.h"
#include "season/season_caption.h"
#include "season/season_file.h"

namespace catalog {
namespace {

// Keeps loops over a season's counts inside its tables: with a capacity of 30, a count of 35 gives
// 30 and -1 gives 0, so the loop is skipped.
int bound(season::Int count)
{
    return std::clamp<int>(count, 0, season::kCapacity);
}

bool stageRun(const season::Season& s, int e)
{
    for (int p = 1; p <= bound(s.pil_count); ++p) {
        if (s.rez_tabl[p][e] != 0) return true;
    }
    return false;
}

void describe(SeasonEntry& entry, season::Season& s)
{
    entry.stageCount = s.etap_count;
    int last = 0;
    // Stages may be run with gaps: results at stages 1 and 3 only give stagesRun 2 but last 3, and
    // the standings need the latter.
    for (int e = 1; e <= bound(s.etap_count); ++e) {
        if (stageRun(s, e)) {
            ++entry.stagesRun;
            last = e;
        }
    }
    if (last == 0 || bound(s.pil_count) == 0) return;
    const int first = engine::standingsAfter(s, last, engine::View::Pilots).orderNew[1];
    if (first >= 1 && first <= bound(s.pil_count)) entry.leader = s.pil_name[first];
}

}  // namespace

QString shortReason(const season::FileResult& read)
{
    QString reason = read.reasonWithoutFile().trimmed();
    // An ellipsis stays whole; only a single closing full stop goes.
    if (reason.endsWith(u'.') && !reason.endsWith(QStringLiteral("..."))) reason.chop(1);
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    return reason;
}

std::vector<SeasonEntry> listSeasons(const QString& folder)
{
    std::vector<SeasonEntry> out;
    const QDir dir(folder);
    // The pattern lets through any four characters, so yearOfFileName below still has to reject
    // names that aren't years.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("????.txt")}, QDir::Files);
    auto s = std::make_unique<season::Season>();
    for (const QFileInfo& info : files) {
        const int year = season::yearOfFileName(info.fileName());
        if (year < 0) continue;
        SeasonEntry entry;
        entry.year = year;
        entry.suffix = season::yearSuffix(year);
        entry.path = info.filePath();
        *s = season::Season{};
        if (info.size() == 0) {
            entry.problem = QStringLiteral("Файл пуст");
        } else if (const season::FileResult read = season::readSeasonFile(*s, entry.path);
                   !read.ok()) {
            entry.problem = shortReason(read);
        } else {
            entry.openable = true;
            describe(entry, *s);
        }
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end(),
              [](const SeasonEntry& a, const SeasonEntry& b) { return a.year > b.year; });
    return out;
}

}  // namespace catalog
