// A new season: filled from an open one, checked all at once with every
// problem named, and written as a season file that never replaces another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>

#include "season/new_season.h"
#include "season/season_file.h"
#include "support/season_bytes.h"

using season::PilotDraft;
using season::Season;
using season::SeasonDraft;

namespace {

// toStdString gives UTF-8, so a failed comparison prints the Cyrillic text in a form gtest can
// show.
std::string str(const QString& s)
{
    return s.toStdString();
}

// 16 stages, 2 teams, 5 pilots: a draft every check accepts.
SeasonDraft goodDraft()
{
    SeasonDraft draft;
    draft.year = "2004";
    // Sixteen is the lowest count of stages accepted, so a case gets 15 by dropping one and 19 by
    // adding three. The short names run from "Э1" to "Э16", and the last ones are exactly at the
    // limit of 3 characters.
    for (int e = 1; e <= 16; ++e)
        draft.stages.push_back({QStringLiteral("Этап %1").arg(e), QStringLiteral("Э%1").arg(e)});
    draft.teams = {"Ладья", "Кедр"};
    // p % 2 + 1 alternates the teams: pilot 1 gets team 2, pilot 2 gets team 1, and so on. Team
    // numbers start at 1, so both exist in the list of two above.
    for (int p = 1; p <= 5; ++p)
        draft.pilots.push_back({QStringLiteral("Пилот %1").arg(p), p % 2 + 1});
    return draft;
}

// Each test gets its own temporary folder, removed together with the fixture, so a 2004.txt left
// by one test can't make another fail.
class NewSeason : public testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Hidden and System widen the listing to dot files and to links whose target is missing.
    // Without them a leftover temporary file or a broken 2004.txt link would go unnoticed by the
    // comparisons.
    QStringList files() const
    {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir_;
};

TEST_F(NewSeason, MadeFromTheSampleReadsBackWithItsCalendarTeamsAndPilotsAndNoResults)
{
    auto sample = std::make_unique<Season>();
    // The path is joined to the macro as adjacent string literals at compile time, so the sample
    // is found whatever the working directory is.
    ASSERT_TRUE(season::readSeasonFile(*sample, VARNEK_SOURCE_DIR "/data/2003.txt").ok());
    SeasonDraft draft = season::draftFrom(*sample);
    ASSERT_EQ(draft.stages.size(), 16u);
    ASSERT_EQ(draft.teams.size(), sample->com_count);
    ASSERT_EQ(draft.pilots.size(), static_cast<std::size_t>(sample->pil_count));
    // Typed in the dialog: the year, a renamed stage, a new team and pilot.
    draft.year = "2004";
    // Stage 0 of the draft is stage 1 of the season. The stage appended next makes 17, still
    // inside the accepted 16 to 18.
    draft.stages[0] = {"Побережья-2", "По2"};
    draft.stages.push_back({"Островов", "Ост"});
    draft.teams << "Новая команда";
    // The size is taken after the new team was appended, so as a number counted from 1 it points
    // at that very team.
    draft.pilots.push_back({"Я. Новиков", static_cast<int>(draft.teams.size())});
    draft.pilots[0].team = 1;

    // Only the folder is passed; the file name comes from the draft's year, which is why the
    // result is read back from 2004.txt.
    const season::FileResult written = season::writeNewSeason(draft, dir_.path());
    ASSERT_TRUE(written.ok()) << str(written.message());

    auto back = std::make_unique<Season>();
    ASSERT_TRUE(season::readSeasonFile(*back, path("2004.txt")).ok());
    ASSERT_EQ(back->etap_count, 17);
    // The season's tables are indexed from 1 and the draft's lists from 0, hence the e - 1 here
    // and the t - 1 and p - 1 below.
    for (int e = 1; e <= 17; ++e) {
        EXPECT_EQ(back->etap_name[e], draft.stages[e - 1].name) << e;
        EXPECT_EQ(back->etap_short[e], draft.stages[e - 1].shortName) << e;
        EXPECT_EQ(back->etap_klass[e], 0) << e;
    }
    ASSERT_EQ(back->com_count, draft.teams.size());
    for (int t = 1; t <= back->com_count; ++t)
        EXPECT_EQ(back->com_name[t], draft.teams[t - 1]) << t;
    ASSERT_EQ(back->pil_count, static_cast<int>(draft.pilots.size()));
    for (int p = 1; p <= back->pil_count; ++p) {
        EXPECT_EQ(back->pil_name[p], draft.pilots[p - 1].name) << p;
        // The draft holds one team per pilot, while the season holds one per pilot and stage. The
        // single number must therefore appear in all 17 columns, with every result at 0.
        for (int e = 1; e <= 17; ++e) {
            EXPECT_EQ(back->rez_tabl[p][e], 0) << p << " " << e;
            EXPECT_EQ(back->com_tabl[p][e], draft.pilots[p - 1].team) << p << " " << e;
        }
    }
    // The sample itself is untouched and no stray file is left.
    EXPECT_EQ(files(), QStringList{"2004.txt"});
}

TEST_F(NewSeason, TheDraftTakesEachPilotsLatestTeam)
{
    Season s;
    s.etap_count = 3;
    s.com_count = 3;
    s.pil_count = 3;
    // Rows are pilots, columns are stages, and 0 means no team. Pilot 1 has 1, 2, 0: the empty
    // last stage is passed over and the latest team is 2. Pilot 3 has no team at any stage and
    // stays at 0.
    const season::Int teams[3][3] = {{1, 2, 0}, {3, 3, 3}, {0, 0, 0}};
    for (int p = 1; p <= 3; ++p) {
        s.pil_name[p] = QStringLiteral("Пилот %1").arg(p);
        for (int e = 1; e <= 3; ++e) s.com_tabl[p][e] = teams[p - 1][e - 1];
    }
    s.com_tabl[3][4] = 2;  // beyond the calendar: not his team
    const SeasonDraft draft = season::draftFrom(s);
    ASSERT_EQ(draft.pilots.size(), 3u);
    EXPECT_EQ(draft.pilots[0].team, 2);
    EXPECT_EQ(draft.pilots[1].team, 3);
    // If the search ran past etap_count, the 2 set at stage 4 would show up here.
    EXPECT_EQ(draft.pilots[2].team, 0);
    // draftFrom leaves the year empty, so a draft taken from an open season is refused until a
    // year is given.
    EXPECT_TRUE(draft.year.isEmpty());
}

TEST_F(NewSeason, ASeasonWithoutTeamsOrPilotsIsGoodToo)
{
    SeasonDraft draft = goodDraft();
    draft.teams.clear();
    draft.pilots.clear();
    // An empty list of problems is how validate says the draft is accepted.
    EXPECT_TRUE(season::validate(draft, dir_.path()).isEmpty());
    const Season s = season::createSeason(draft);
    EXPECT_EQ(s.com_count, 0);
    EXPECT_EQ(s.pil_count, 0);
    // The stored name is a backslash followed by the year and ".txt", with no folder: createSeason
    // is given only the draft.
    EXPECT_EQ(str(s.sezon_file), "\\2004.txt");
}

// Each refusal: the change to a good draft, what is already in the
// folder, and the lines the warning box says; nothing is written.
struct RefusalCase {
    // It becomes the last part of the gtest name, so it must be unique and hold only letters and
    // digits or underscores.
    const char* name;
    // Applied to a fresh goodDraft, so a case spells out only what it breaks.
    std::function<void(SeasonDraft&)> change;
    // A function rather than a list, because some messages contain the path of the temporary
    // folder, which is known only when the test runs.
    std::function<QStringList(const QString& folder)> expected;
    // Does nothing by default, so cases that need no file in the folder beforehand can leave it
    // out.
    std::function<void(const QString& folder)> before = [](const QString&) {};
};

// A lambda can't deduce its return type from a bare braced list; passing the list through here
// gives it the type QStringList.
QStringList lines(QStringList l)
{
    return l;
}

QString nativePath(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(folder + "/" + name);
}

class Refusal : public NewSeason, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, SaysWhatIsWrongAndWhereAndWritesNothing)
{
    const RefusalCase& c = GetParam();
    // This has to come before the listing and the bytes are taken, since what it puts in the
    // folder belongs to the state that must survive.
    c.before(dir_.path());
    const QStringList before = files();
    QByteArray beforeBytes;
    // isFile is false for a folder and for a broken link, so in those two cases only the listing
    // is compared.
    if (QFileInfo(path("2004.txt")).isFile()) {
        QFile file(path("2004.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        beforeBytes = file.readAll();
    }
    SeasonDraft draft = goodDraft();
    c.change(draft);

    const QStringList expected = c.expected(dir_.path());
    // Joining the lines checks their order as well as their wording. The same text is expected
    // again below as the message of writeNewSeason, so the two functions must agree.
    const QStringList problems = season::validate(draft, dir_.path());
    EXPECT_EQ(str(problems.join('\n')), str(expected.join('\n')));

    const season::FileResult written = season::writeNewSeason(draft, dir_.path());
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(str(written.message()), str(expected.join('\n')));
    EXPECT_EQ(files(), before);
    // The listing compares names only; a 2004.txt overwritten in place would pass it, and the
    // bytes catch that.
    if (QFileInfo(path("2004.txt")).isFile()) {
        QFile file(path("2004.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), beforeBytes);
    }
}

auto fixed(QStringList l)
{
    // The list is captured by value because the returned function outlives the parameter.
    return [l](const QString&) { return l; };
}

// The two characters at the end have no place in Windows-1251. The expected lines take their
// ending from textProblem, so these cases check where the problem is reported and not how it is
// worded.
const QString kOutside = QStringLiteral("Гран-при 東京");
const QString kBroken = QStringLiteral("Пилот\nвторой");

// Each case lists its name, the change, the expected lines and, where needed, the preparation of
// the folder. Among the years, the full-width digits count as digits in Unicode, so a check with
// QChar::isDigit would let them through.
INSTANTIATE_TEST_SUITE_P(
    Drafts, Refusal,
    testing::Values(
        RefusalCase{"NoYear", [](SeasonDraft& d) { d.year.clear(); },
                    fixed({"Не указан год сезона."})},
        RefusalCase{"YearOfBlanks", [](SeasonDraft& d) { d.year = "   "; },
                    fixed({"Не указан год сезона."})},
        RefusalCase{"ThreeDigits", [](SeasonDraft& d) { d.year = "204"; },
                    fixed({"Год «204»: нужны четыре цифры, например 2004."})},
        RefusalCase{"FiveDigits", [](SeasonDraft& d) { d.year = "20045"; },
                    fixed({"Год «20045»: нужны четыре цифры, например 2004."})},
        RefusalCase{"ALetter", [](SeasonDraft& d) { d.year = "20o4"; },
                    fixed({"Год «20o4»: нужны четыре цифры, например 2004."})},
        RefusalCase{"FullWidthDigits", [](SeasonDraft& d) { d.year = "２００４"; },
                    fixed({"Год «２００４»: нужны четыре цифры, например 2004."})},
        RefusalCase{"YearWhoseFileExists", [](SeasonDraft&) {},
                    [](const QString& folder) {
                        return lines({"Сезон 2004 г. уже есть: " + nativePath(folder, "2004.txt")});
                    },
                    [](const QString& folder) {
                        QFile file(folder + "/2004.txt");
                        // A failed ASSERT here leaves only this lambda, not the test that called
                        // it.
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        file.write(seasonFileBytes({"0", "0", "0"}));
                    }},
        RefusalCase{"YearWhoseFileIsAFolder", [](SeasonDraft&) {},
                    [](const QString& folder) {
                        // A folder in the file's place gets its own message, unlike a file or a
                        // link.
                        return lines({"Сезон 2004 г. не создать: на месте его файла стоит папка " +
                                      nativePath(folder, "2004.txt")});
                    },
                    [](const QString& folder) { ASSERT_TRUE(QDir(folder).mkdir("2004.txt")); }},
        // The atomic save would put the new season in the link's place.
        RefusalCase{"YearWhoseFileIsABrokenLink", [](SeasonDraft&) {},
                    [](const QString& folder) {
                        return lines({"Сезон 2004 г. уже есть: " + nativePath(folder, "2004.txt")});
                    },
                    [](const QString& folder) {
                        // The target doesn't exist, so QFileInfo::exists, which follows links,
                        // would report nothing there. The case expects the same refusal as for a
                        // real file.
                        ASSERT_TRUE(QFile::link(folder + "/нет такого.txt", folder + "/2004.txt"));
                    }},
        RefusalCase{"FifteenStages", [](SeasonDraft& d) { d.stages.pop_back(); },
                    fixed({"Этапов 15, а должно быть от 16 до 18."})},
        RefusalCase{"NineteenStages",
                    [](SeasonDraft& d) {
                        for (int i = 0; i < 3; ++i) d.stages.push_back({"Ещё", "Ещё"});
                    },
                    fixed({"Этапов 19, а должно быть от 16 до 18."})},
        RefusalCase{"StageWithoutName", [](SeasonDraft& d) { d.stages[2].name.clear(); },
                    fixed({"Этап 3: нет названия"})},
        RefusalCase{"StageNameOfBlanks", [](SeasonDraft& d) { d.stages[2].name = "  "; },
                    fixed({"Этап 3: нет названия"})},
        RefusalCase{"StageWithoutShortName", [](SeasonDraft& d) { d.stages[0].shortName.clear(); },
                    fixed({"Этап 1: нет короткого названия"})},
        RefusalCase{"ShortNameTooLong", [](SeasonDraft& d) { d.stages[1].shortName = "Мос4"; },
                    fixed({"Этап 2: короткое название «Мос4» длиннее 3 знаков."})},
        RefusalCase{"ShortNameWithPercents", [](SeasonDraft& d) { d.stages[1].shortName = "%1%2"; },
                    fixed({"Этап 2: короткое название «%1%2» длиннее 3 знаков."})},
        RefusalCase{"StageNameOutsideWindows1251",
                    [](SeasonDraft& d) { d.stages[0].name = kOutside; },
                    fixed({"Этап 1: " + season::textProblem(kOutside)})},
        RefusalCase{"ShortNameWithALineBreak",
                    [](SeasonDraft& d) { d.stages[15].shortName = "А\nБ"; },
                    fixed({"Этап 16: " + season::textProblem("А\nБ")})},
        RefusalCase{"TeamWithoutName", [](SeasonDraft& d) { d.teams[1].clear(); },
                    fixed({"Команда 2: нет названия"})},
        RefusalCase{"TeamNameOutsideWindows1251", [](SeasonDraft& d) { d.teams[0] = kOutside; },
                    fixed({"Команда 1: " + season::textProblem(kOutside)})},
        RefusalCase{"PilotWithoutName", [](SeasonDraft& d) { d.pilots[4].name.clear(); },
                    fixed({"Пилот 5: нет имени"})},
        RefusalCase{"PilotNameWithALineBreak", [](SeasonDraft& d) { d.pilots[3].name = kBroken; },
                    fixed({"Пилот 4: " + season::textProblem(kBroken)})},
        RefusalCase{"PilotInATeamThatIsNot", [](SeasonDraft& d) { d.pilots[1].team = 3; },
                    fixed({"Пилот 2: команды 3 нет, команд 2."})},
        RefusalCase{"PilotInANegativeTeam", [](SeasonDraft& d) { d.pilots[1].team = -1; },
                    fixed({"Пилот 2: команды -1 нет, команд 2."})},
        RefusalCase{"ThirtyOneTeams",
                    [](SeasonDraft& d) {
                        // Starting from 2 teams, this adds numbers 3 to 31 and stops one above the
                        // limit. The added names are not empty, so the count is the only problem.
                        while (d.teams.size() < 31)
                            d.teams << QStringLiteral("Команда %1").arg(d.teams.size() + 1);
                    },
                    fixed({"Команд 31, а больше 30 быть не может."})},
        RefusalCase{"ThirtyOnePilots",
                    [](SeasonDraft& d) {
                        while (d.pilots.size() < 31) d.pilots.push_back({"Ещё пилот", 1});
                    },
                    fixed({"Пилотов 31, а больше 30 быть не может."})},
        RefusalCase{"EverythingAtOnceInTheDraftsOrder",
                    [](SeasonDraft& d) {
                        // Problems are expected as year, stages, teams, pilots, with a stage's
                        // missing name before its long short name. The team with the cleared name
                        // still counts, so the last line says there are 2 teams.
                        d.year.clear();
                        d.stages[3] = {"", "Длинное"};
                        d.teams[0].clear();
                        d.pilots[0] = {"", 5};
                    },
                    fixed({"Не указан год сезона.", "Этап 4: нет названия",
                           "Этап 4: короткое название «Длинное» длиннее 3 знаков.",
                           "Команда 1: нет названия", "Пилот 1: нет имени",
                           "Пилот 1: команды 5 нет, команд 2."})}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

TEST_F(NewSeason, AFolderThatIsNotThereIsReportedAndNothingIsLeft)
{
    // Inside the temporary folder, so the final listing would also reveal the missing folder if
    // the write had created it.
    const QString folder = path("нет такой папки");
    const season::FileResult written = season::writeNewSeason(goodDraft(), folder);
    EXPECT_EQ(written.status, season::FileStatus::WriteFailed) << str(written.message());
    EXPECT_EQ(written.systemError, ENOENT);
    // The draft itself passes the checks, so the failure comes from the writing, and the result
    // carries the folder as its text together with the system's error code.
    EXPECT_EQ(written.text, folder);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(NewSeason, ShortNamesOfThreeLettersAndNoTeamAreAccepted)
{
    SeasonDraft draft = goodDraft();
    // Three letters but six bytes in UTF-8: the limit counts characters, not bytes.
    draft.stages[0].shortName = "Озё";
    // Zero means no team and is accepted, whereas -1 and 3 are refused for a draft with two teams.
    draft.pilots[0].team = 0;
    ASSERT_TRUE(season::writeNewSeason(draft, dir_.path()).ok());
    auto back = std::make_unique<Season>();
    ASSERT_TRUE(season::readSeasonFile(*back, path("2004.txt")).ok());
    EXPECT_EQ(str(back->etap_short[1]), "Озё");
    EXPECT_EQ(back->com_tabl[1][1], 0);
}

}  // namespace
