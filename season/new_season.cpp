/*
 * Turns a user's draft of a season into a season record and a file on disk, and turns an existing
 * season back into a draft to start from. Control runs from validate, which gathers the problems,
 * through createSeason, which builds the record, to the write, and writeNewSeason takes all three
 * steps in that order. Draft lists start at 0 while the record's lists start at 1, so copies
 * between them shift the index by one. Team numbers are 1-based on both sides, with 0 for no team.
 * The name checks take bare strings, so edits to an open season can share them.
 */
#include "season/new_season.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "season/season_caption.h"

namespace season {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A name of blanks only is as good as none.
bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Adds at most one line per text: a blank one gets `missing` and skips the encoding check, and any
// other gets whatever textProblem reports, where an empty answer means no problem.
void checkText(QStringList& out, const QString& where, const QString& text, const QString& missing)
{
    if (blank(text)) {
        out << where + QStringLiteral(": ") + missing;
        return;
    }
    if (const QString problem = textProblem(text); !problem.isEmpty())
        out << where + QStringLiteral(": ") + problem;
}

QString countProblem(const QString& what, qsizetype count)
{
    // Each arg() fills the lowest-numbered marker left, so `what` must hold no % marker of its
    // own.
    return what + QStringLiteral(" %1, а больше %2 быть не может.").arg(count).arg(kCapacity);
}

// The year as a number when the text is four digits, else -1.
int yearOf(const QString& year)
{
    // Borrowing the file name parser limits the year to exactly four ASCII digits: " 2004 " gives
    // 2004, while "204" and "20045" give -1. "0000" is year 0, so callers must test for a negative
    // result, not for zero.
    return yearOfFileName(year.trimmed() + QStringLiteral(".txt"));
}

}  // namespace

Int latestTeam(const Season& s, int pilot)
{
    if (pilot < 1 || pilot > kCapacity) return 0;
    // Searching backwards lets a pilot who missed the last stages keep his team: with 3, 5, 0 over
    // three stages the answer is 5. The smaller of count and capacity keeps the index inside the
    // row.
    for (int e = std::min<int>(s.etap_count, kCapacity); e >= 1; --e) {
        if (s.com_tabl[pilot][e] != 0) return s.com_tabl[pilot][e];
    }
    return 0;
}

SeasonDraft draftFrom(const Season& s)
{
    SeasonDraft draft;
    for (int e = 1; e <= std::min<int>(s.etap_count, kCapacity); ++e)
        draft.stages.push_back({s.etap_name[e], s.etap_short[e]});
    for (int t = 1; t <= std::min<int>(s.com_count, kCapacity); ++t) draft.teams << s.com_name[t];
    // Teams were copied in order from 1, so a team number from the record is also the right
    // 1-based position in draft.teams.
    for (int p = 1; p <= std::min<int>(s.pil_count, kCapacity); ++p)
        draft.pilots.push_back({s.pil_name[p], latestTeam(s, p)});
    return draft;
}

QStringList stageNameProblems(const QString& where, const QString& name, const QString& shortName)
{
    QStringList out;
    checkText(out, where, name, QStringLiteral("нет названия"));
    checkText(out, where, shortName, QStringLiteral("нет короткого названия"));
    // Measured untrimmed and apart from the checks above, so one short name can earn two lines:
    // four blanks are both missing and too long. The two-argument arg() fills both markers in one
    // pass, which leaves a % typed in the name alone.
    if (shortName.size() > kMaxShortName)
        out << where + QStringLiteral(": короткое название «%1» длиннее %2 знаков.")
                           .arg(shortName, QString::number(kMaxShortName));
    return out;
}

QStringList teamNameProblems(const QString& where, const QString& name)
{
    QStringList out;
    checkText(out, where, name, QStringLiteral("нет названия"));
    return out;
}

QStringList pilotNameProblems(const QString& where, const QString& name)
{
    QStringList out;
    checkText(out, where, name, QStringLiteral("нет имени"));
    return out;
}

QStringList validate(const SeasonDraft& draft, const QString& folder)
{
    QStringList out;
    const int year = yearOf(draft.year);
    // Tested before the number, because yearOf gives -1 for a blank year as well and the user
    // would get the wrong message.
    if (blank(draft.year)) {
        out << QStringLiteral("Не указан год сезона.");
    } else if (year < 0) {
        out << QStringLiteral("Год «%1»: нужны четыре цифры, например 2004.").arg(draft.year);
    } else {
        const QString path = seasonPath(folder, yearSuffix(year));
        const QFileInfo info(path);
        // The folder test comes first because exists() is true for a folder too. A link whose
        // target is gone fails exists(), so isSymLink() is what makes its name count as taken.
        if (info.isDir())
            out << QStringLiteral("Сезон %1 г. не создать: на месте его файла стоит папка %2")
                       .arg(year, 4, 10, QChar(u'0'))
                       .arg(shown(path));
        else if (info.exists() || info.isSymLink())
            out << QStringLiteral("Сезон %1 г. уже есть: %2")
                       .arg(year, 4, 10, QChar(u'0'))
                       .arg(shown(path));
    }

    const auto stages = static_cast<qsizetype>(draft.stages.size());
    if (stages < kMinStages || stages > kMaxStages)
        out << QStringLiteral("Этапов %1, а должно быть от %2 до %3.")
                   .arg(stages)
                   .arg(kMinStages)
                   .arg(kMaxStages);
    // Names are checked even when the number of stages is wrong, so the user sees all the problems
    // in one go.
    for (qsizetype e = 0; e < stages; ++e) {
        const StageDraft& stage = draft.stages[e];
        out << stageNameProblems(QStringLiteral("Этап %1").arg(e + 1), stage.name, stage.shortName);
    }

    // Only the upper limit is checked: a draft without teams or pilots passes.
    if (draft.teams.size() > kCapacity)
        out << countProblem(QStringLiteral("Команд"), draft.teams.size());
    for (qsizetype t = 0; t < draft.teams.size(); ++t)
        out << teamNameProblems(QStringLiteral("Команда %1").arg(t + 1), draft.teams[t]);

    const auto pilots = static_cast<qsizetype>(draft.pilots.size());
    if (pilots > kCapacity) out << countProblem(QStringLiteral("Пилотов"), pilots);
    for (qsizetype p = 0; p < pilots; ++p) {
        const PilotDraft& pilot = draft.pilots[p];
        const QString where = QStringLiteral("Пилот %1").arg(p + 1);
        out << pilotNameProblems(where, pilot.name);
        // With 10 teams, 0 to 10 pass and 11 is reported.
        if (pilot.team < 0 || pilot.team > draft.teams.size())
            out << where + QStringLiteral(": команды %1 нет, команд %2.")
                               .arg(pilot.team)
                               .arg(draft.teams.size());
    }
    return out;
}

Season createSeason(const SeasonDraft& draft)
{
    Season s;
    // The draft is not validated here. Cutting the counts to kCapacity keeps the loops below
    // inside the record's arrays whatever the draft holds.
    const int stages = std::min<int>(static_cast<int>(draft.stages.size()), kCapacity);
    const int teams = std::min<int>(static_cast<int>(draft.teams.size()), kCapacity);
    const int pilots = std::min<int>(static_cast<int>(draft.pilots.size()), kCapacity);
    s.etap_count = static_cast<Int>(stages);
    for (int e = 1; e <= stages; ++e) {
        s.etap_name[e] = draft.stages[e - 1].name;
        s.etap_short[e] = draft.stages[e - 1].shortName;
        s.etap_klass[e] = 0;
    }
    s.com_count = static_cast<Int>(teams);
    for (int t = 1; t <= teams; ++t) s.com_name[t] = draft.teams[t - 1];
    s.pil_count = static_cast<Int>(pilots);
    for (int p = 1; p <= pilots; ++p) {
        s.pil_name[p] = draft.pilots[p - 1].name;
        const int team = draft.pilots[p - 1].team;
        // Compared with the cut count, so no pilot can point at a team that was not copied; such a
        // number becomes 0.
        const Int start = team >= 0 && team <= teams ? static_cast<Int>(team) : Int{0};
        for (int e = 1; e <= stages; ++e) s.com_tabl[p][e] = start;
    }
    const int year = yearOf(draft.year);
    // A bad year leaves the suffix empty, which seasonYear takes for the default season.
    if (year >= 0) s.sezon_file = yearSuffix(year);
    return s;
}

FileResult writeNewSeason(const SeasonDraft& draft, const QString& folder)
{
    if (const QStringList problems = validate(draft, folder); !problems.isEmpty()) {
        FileResult result = FileResult::failure(FileStatus::BadDraft, folder);
        result.reason = problems.join(u'\n');
        return result;
    }
    const int year = yearOf(draft.year);
    const QString path = seasonPath(folder, yearSuffix(year));
    // The atomic save renames over whatever stands at `path`. Creating
    // the file exclusively first makes sure that is our own empty file,
    // whoever else writes a season of that year meanwhile.
    QFile claim(path);
    const bool claimed = claim.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (claimed) {
        // Closed before the save, since Windows can refuse to rename over a file that is still
        // open.
        claim.close();
    } else if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        FileResult result = FileResult::failure(FileStatus::SeasonExists, path);
        result.number = year;
        return result;
    }
    // Not claimed and not there: the save fails too and says why in its own words.
    FileResult written = writeSeasonFile(createSeason(draft), path);
    // Takes the claim back after a failed save; a leftover empty file would make the next try
    // report the season as already there. A file that was not claimed here, or that has content by
    // now, is left alone.
    if (!written.ok() && claimed && QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
        QFile::remove(path);
    return written;
}

}  // namespace season
