// Renaming, adding and removing stages and teams of an open season: what
// each change does to the season, and each refusal with its reason, the
// season left exactly as it was.
#include "season/season_calendar.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "season/season.h"
#include "season/season_file.h"

using season::Season;

namespace {

// Gives gtest plain std::string text, which it prints in a failure, so a wrong Russian sentence
// can be read there as it stands. Both sides of a comparison go through it.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Compares whole arrays, not just the entries inside the counts, so a value left at stage 18 of a
// 17-stage season makes two records differ. Standings, sort orders and session state such as
// posle_etapa are not looked at, so a change to those would pass unnoticed here.
bool sameSeason(const Season& a, const Season& b)
{
    return a.etap_count == b.etap_count && a.etap_name == b.etap_name &&
           a.etap_short == b.etap_short && a.etap_klass == b.etap_klass &&
           a.com_count == b.com_count && a.com_name == b.com_name && a.pil_count == b.pil_count &&
           a.pil_name == b.pil_name && a.rez_tabl == b.rez_tabl && a.com_tabl == b.com_tabl;
}

// 17 stages, 3 teams, 3 pilots. Stage 1 is run (pilots 1 and 2 placed,
// 8 classified); pilot 1 drives for team 1 throughout, pilot 2 for team 2
// and then team 1 from stage 10, pilot 3 for team 3 at stage 2 only.
std::unique_ptr<Season> calendarSeason()
{
    auto s = std::make_unique<Season>();
    s->etap_count = 17;
    // From stage 10 on the short names have 3 characters ("Э10"), the longest that the rename and
    // add cases below accept.
    for (int e = 1; e <= 17; ++e) {
        s->etap_name[e] = QStringLiteral("Этап %1").arg(e);
        s->etap_short[e] = QStringLiteral("Э%1").arg(e);
    }
    s->etap_klass[1] = 8;
    s->com_count = 3;
    for (int t = 1; t <= 3; ++t) s->com_name[t] = QStringLiteral("Команда %1").arg(t);
    s->pil_count = 3;
    for (int p = 1; p <= 3; ++p) s->pil_name[p] = QStringLiteral("Пилот %1").arg(p);
    // Entries that this function does not set are relied on to be zero: stage 17 can be removed
    // because no pilot has a place there and etap_klass[17] is 0.
    s->rez_tabl[1][1] = 1;
    s->rez_tabl[2][1] = 2;
    for (int e = 1; e <= 17; ++e) {
        s->com_tabl[1][e] = 1;
        // Because the team changes at stage 10, a search for the latest team has to start at the
        // last stage and go back; starting at stage 1 would find team 2 instead of team 1.
        s->com_tabl[2][e] = e < 10 ? 2 : 1;
    }
    // This single entry does two jobs: it blocks the removal of team 3, the last one, and it makes
    // addStage look back over the 15 empty stages 17 to 3 before it finds a team.
    s->com_tabl[3][2] = 3;
    return s;
}

// One refused change. setUp brings the season into the state where the refusal applies, change
// makes the call and returns its answer, and reason is the whole expected sentence, held as UTF-16
// and turned into a QString in the test body.
struct RefusalCase {
    const char* name;
    std::function<void(Season&)> setUp;
    std::function<QString(Season&)> change;
    const char16_t* reason;
};

class CalendarRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(CalendarRefusal, SaysWhyAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    auto s = calendarSeason();
    c.setUp(*s);
    // The copy is taken after setUp, so the preparation does not count as a change. An ASSERT that
    // fails inside a setUp lambda leaves just that lambda, and the test still goes on to the
    // change.
    const auto before = std::make_unique<Season>(*s);
    EXPECT_EQ(str(c.change(*s)), str(QString::fromUtf16(c.reason)));
    EXPECT_TRUE(sameSeason(*s, *before));
}

const auto kAsItIs = [](Season&) {};
const QString kOutside = QStringLiteral("Гран-при 東京");

// The cases mark the edges of what is allowed. Stage numbers run from 1 to etap_count, so 0 and 18
// are refused with 17 stages. The count of stages stays between 16 and 18, and there are at most
// 30 teams. A short name has at most 3 characters: "Нов" passes, "Новый" with 5 does not. A name
// of one blank counts as no name, and two faults in one call are reported together, joined by a
// line feed.
INSTANTIATE_TEST_SUITE_P(
    Changes, CalendarRefusal,
    testing::Values(
        RefusalCase{"RenameAStageThatIsNot", kAsItIs,
                    [](Season& s) { return season::renameStage(s, 18, "Новый", "Нов"); },
                    u"Этапа 18 нет: этапов 17."},
        RefusalCase{"RenameStageZero", kAsItIs,
                    [](Season& s) { return season::renameStage(s, 0, "Новый", "Нов"); },
                    u"Этапа 0 нет: этапов 17."},
        RefusalCase{"RenameAStageToNothing", kAsItIs,
                    [](Season& s) { return season::renameStage(s, 2, " ", "Нов"); },
                    u"Этап 2: нет названия"},
        RefusalCase{"RenameAStageWithoutShortName", kAsItIs,
                    [](Season& s) { return season::renameStage(s, 2, "Новый", ""); },
                    u"Этап 2: нет короткого названия"},
        RefusalCase{"RenameAStageWithALongShortName", kAsItIs,
                    [](Season& s) { return season::renameStage(s, 5, "Новый", "Новый"); },
                    u"Этап 5: короткое название «Новый» длиннее 3 знаков."},
        RefusalCase{"RenameAStageWithBothWrong", kAsItIs,
                    [](Season& s) { return season::renameStage(s, 5, "", "Новый"); },
                    u"Этап 5: нет названия\nЭтап 5: короткое название «Новый» длиннее 3 знаков."},
        RefusalCase{"RenameATeamThatIsNot", kAsItIs,
                    [](Season& s) { return season::renameTeam(s, 4, "Новая"); },
                    u"Команды 4 нет: команд 3."},
        RefusalCase{"RenameATeamToNothing", kAsItIs,
                    [](Season& s) { return season::renameTeam(s, 1, ""); },
                    u"Команда 1: нет названия"},
        RefusalCase{"AddAStageOverEighteen",
                    [](Season& s) { ASSERT_TRUE(season::addStage(s, "Ещё", "Ещё").isEmpty()); },
                    [](Season& s) { return season::addStage(s, "Новый", "Нов"); },
                    u"Этап не добавлен: этапов уже 18, больше таблица результатов не показывает."},
        RefusalCase{"AddAStageWithALongShortName", kAsItIs,
                    [](Season& s) { return season::addStage(s, "Новый", "Новый"); },
                    u"Этап 18: короткое название «Новый» длиннее 3 знаков."},
        RefusalCase{"RemoveALastStageWithAPlace", [](Season& s) { s.rez_tabl[2][17] = 5; },
                    [](Season& s) { return season::removeLastStage(s); },
                    u"Последний этап 17 «Этап 17» не удалён: у него есть результаты (пилот «Пилот "
                    u"2» — 5 место)."},
        RefusalCase{"RemoveALastStageWithAClassifiedCount", [](Season& s) { s.etap_klass[17] = 6; },
                    [](Season& s) { return season::removeLastStage(s); },
                    u"Последний этап 17 «Этап 17» не удалён: у него указано число "
                    u"классифицированных (6)."},
        RefusalCase{"RemoveAStageWhosePilotHasPercentsInHisName",
                    [](Season& s) {
                        // The pilot's name holds the markers that QString::arg() replaces. If the
                        // sentence were built by chained arg() calls, a later value would land
                        // inside the name; the expected text has the name unchanged.
                        s.pil_name[3] = "100%1 %2";
                        s.rez_tabl[3][17] = 7;
                    },
                    [](Season& s) { return season::removeLastStage(s); },
                    u"Последний этап 17 «Этап 17» не удалён: у него есть результаты (пилот "
                    u"«100%1 %2» — 7 место)."},
        RefusalCase{"RemoveAStageBelowSixteen",
                    [](Season& s) { ASSERT_TRUE(season::removeLastStage(s).isEmpty()); },
                    [](Season& s) { return season::removeLastStage(s); },
                    u"Этап 16 не удалён: этапов должно быть не меньше 16."},
        RefusalCase{"AddATeamOverThirty",
                    [](Season& s) {
                        while (s.com_count < 30) ASSERT_TRUE(season::addTeam(s, "Ещё").isEmpty());
                    },
                    [](Season& s) { return season::addTeam(s, "Новая"); },
                    u"Команда не добавлена: команд уже 30, больше быть не может."},
        RefusalCase{"AddATeamWithALineBreak", kAsItIs,
                    [](Season& s) { return season::addTeam(s, "Новая\r\nкоманда"); },
                    u"Команда 4: «Новая[CR][LF]команда» содержит перевод строки и возврат каретки "
                    u"(показаны как [LF] и [CR])."},
        RefusalCase{"RemoveATeamAPilotDrivesFor", kAsItIs,
                    [](Season& s) { return season::removeLastTeam(s); },
                    u"Команда 3 «Команда 3» не удалена: за неё выступает пилот «Пилот 3» (этап 2 "
                    u"«Этап 2»)."},
        RefusalCase{"RemoveATeamAPilotDrivesForAtTheLastStage",
                    [](Season& s) {
                        // Without this reset the refusal would name pilot 3 and stage 2, as in the
                        // case before, and would say nothing about the last stage.
                        s.com_tabl[3][2] = 0;
                        // The search for drivers must reach stage 17 itself; a loop that stopped
                        // one stage short would let the team go.
                        s.com_tabl[1][17] = 3;
                    },
                    [](Season& s) { return season::removeLastTeam(s); },
                    u"Команда 3 «Команда 3» не удалена: за неё выступает пилот «Пилот 1» (этап 17 "
                    u"«Этап 17»)."},
        RefusalCase{"RemoveATeamWhenThereIsNone", [](Season& s) { s.com_count = 0; },
                    [](Season& s) { return season::removeLastTeam(s); },
                    u"Удалять нечего: команд нет."}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

TEST(CalendarChange, RenamesTouchOnlyTheNames)
{
    auto s = calendarSeason();
    // The expected season is a copy edited by hand in three entries. Comparing whole records then
    // proves that the two calls touched nothing else that sameSeason sees, such as results or
    // counts.
    auto expected = std::make_unique<Season>(*s);
    EXPECT_TRUE(season::renameStage(*s, 17, "Островов", "Ост").isEmpty());
    EXPECT_TRUE(season::renameTeam(*s, 2, "Кедр").isEmpty());
    expected->etap_name[17] = "Островов";
    expected->etap_short[17] = "Ост";
    expected->com_name[2] = "Кедр";
    EXPECT_TRUE(sameSeason(*s, *expected));
}

TEST(CalendarChange, AStageAddedAtTheEndIsEmptyWithEachPilotInHisLatestTeam)
{
    auto s = calendarSeason();
    // What a stage removed earlier might have left beyond the count.
    s->rez_tabl[1][18] = 4;
    // This leftover differs from the team pilot 3 must get, which is 3, so the test can tell a
    // value worked out anew from one that was simply left standing.
    s->com_tabl[3][18] = 2;
    s->etap_klass[18] = 9;
    // Copied after the leftovers are in place, so the zeros for stage 18 have to be written out
    // below. Forgetting one of them in addStage would show as a difference.
    auto expected = std::make_unique<Season>(*s);
    EXPECT_TRUE(season::addStage(*s, "Островов", "Ост").isEmpty());
    expected->etap_count = 18;
    expected->etap_name[18] = "Островов";
    expected->etap_short[18] = "Ост";
    expected->etap_klass[18] = 0;
    expected->rez_tabl[1][18] = 0;
    expected->com_tabl[1][18] = 1;
    expected->com_tabl[2][18] = 1;
    // Pilot 3 last drove at stage 2, and his entries for stages 3 to 17 are zero. Those zeros are
    // passed over and do not count as his latest team.
    expected->com_tabl[3][18] = 3;
    EXPECT_TRUE(sameSeason(*s, *expected));
}

TEST(CalendarChange, TheLastStageWithoutResultsGoesAndComesBackClean)
{
    auto s = calendarSeason();
    s->com_tabl[3][17] = 3;  // a team is no result
    // Removal is blocked by a place or by a classified count at the last stage. The team entry set
    // above is neither, so the stage goes.
    EXPECT_TRUE(season::removeLastStage(*s).isEmpty());
    EXPECT_EQ(s->etap_count, 16);
    // The name is cleared together with the count, so nothing of the old stage shows when the
    // place is used again.
    EXPECT_TRUE(s->etap_name[17].isEmpty());
    EXPECT_TRUE(season::addStage(*s, "Новый", "Нов").isEmpty());
    EXPECT_EQ(s->etap_count, 17);
    EXPECT_EQ(s->com_tabl[3][17], 3);  // his latest team, stage 2's
    EXPECT_EQ(str(s->etap_name[17]), "Новый");
}

TEST(CalendarChange, TeamsAreAddedAndTheLastOneNobodyDrivesForRemoved)
{
    auto s = calendarSeason();
    // A new team takes the next free number, here 3 + 1 = 4, so the numbers already stored in
    // com_tabl keep their meaning. For the same reason just the last team can be removed.
    EXPECT_TRUE(season::addTeam(*s, "Ладья").isEmpty());
    EXPECT_EQ(s->com_count, 4);
    EXPECT_EQ(str(s->com_name[4]), "Ладья");
    // Team 4 only in entries the file does not keep: beyond the calendar,
    // beyond the pilots.
    s->com_tabl[1][18] = 4;
    s->com_tabl[4][1] = 4;
    // With 3 pilots and 17 stages the search covers pilots 1 to 3 and stages 1 to 17, so neither
    // of the two entries above stops the removal.
    EXPECT_TRUE(season::removeLastTeam(*s).isEmpty());
    EXPECT_EQ(s->com_count, 3);
    EXPECT_TRUE(s->com_name[4].isEmpty());
}

TEST(CalendarChange, TheChangedSeasonSavesAndReadsBack)
{
    auto s = calendarSeason();
    ASSERT_TRUE(season::renameStage(*s, 1, "Побережья", "Поб").isEmpty());
    ASSERT_TRUE(season::addStage(*s, "Островов", "Ост").isEmpty());
    ASSERT_TRUE(season::addTeam(*s, "Ладья").isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("2004.txt");
    // The file now has 18 stages and 4 teams, one more of each than calendarSeason gives, so the
    // added entries have to be inside the counts to be written at all.
    ASSERT_TRUE(season::writeSeasonFile(*s, path).ok());
    auto back = std::make_unique<Season>();
    ASSERT_TRUE(season::readSeasonFile(*back, path).ok());
    // sameSeason also looks beyond the counts, and the file holds nothing from there. The
    // comparison with a fresh record works because calendarSeason leaves those entries at their
    // defaults.
    EXPECT_TRUE(sameSeason(*back, *s));
}

}  // namespace
