// The standings table apart from any window: its headings, the stage it
// starts on, and file names made from season texts.

#include <gtest/gtest.h>

#include <ostream>

#include "report/standings_table.h"

namespace {

using report::View;

// Three pilots in two teams over three stages, results in the first two.
season::Season threeStages()
{
    // The season's arrays are used from index 1 here, so slot 0 stays at its default and every
    // loop runs from 1 up to and including the count.
    season::Season s;
    s.etap_count = 3;
    for (int e = 1; e <= 3; ++e) {
        s.etap_name[e] = QStringLiteral("Этапа%1").arg(e);
        s.etap_klass[e] = 3;
    }
    s.com_count = 2;
    s.com_name[1] = QStringLiteral("Альфа");
    s.com_name[2] = QStringLiteral("Бета");
    s.pil_count = 3;
    for (int p = 1; p <= 3; ++p) s.pil_name[p] = QStringLiteral("Пилот %1").arg(p);
    // The row for index 0 is a filler so that a pilot's number picks the row directly, while
    // stages are shifted by one: pilot 2 in stage 1 reads places[2][0], which is 2. A zero means
    // no result, so stage 3 is empty for everyone.
    const int places[4][3] = {{}, {1, 2, 0}, {2, 1, 0}, {3, 3, 0}};
    for (int p = 1; p <= 3; ++p) {
        for (int e = 1; e <= 3; ++e) {
            s.rez_tabl[p][e] = static_cast<season::Int>(places[p][e - 1]);
            // The team is stored per pilot and stage, and only where there is a place: pilots 1
            // and 2 get team 1, pilot 3 gets team 2, and stage 3 holds 0 throughout.
            s.com_tabl[p][e] = static_cast<season::Int>(places[p][e - 1] ? (p == 3 ? 2 : 1) : 0);
        }
    }
    return s;
}

TEST(StandingsTable, WorksOnACopyAndHoldsTheStageToTheSeason)
{
    const season::Season s = threeStages();
    const report::StandingsTable table =
        report::standingsTable(s, QStringLiteral("Сезон"), 2, View::Pilots);
    EXPECT_EQ(s.posle_etapa, 0) << "the season handed in is not changed";
    EXPECT_EQ(s.pil_new[1], 0);
    // An ASSERT, because the lines after it index into the rows.
    ASSERT_EQ(table.rows.size(), 3u);
    // 8 + 10 = 18 each for pilots 1 and 2; the higher number first.
    EXPECT_EQ(table.rows[0].newSystem.name, QStringLiteral("Пилот 2 / Альфа"));
    EXPECT_EQ(table.rows[0].newSystem.points, 18);
    // Pilot 3 came third twice: 6 + 6 = 12.
    EXPECT_EQ(table.rows[2].newSystem.points, 12);
    EXPECT_EQ(report::heading(table), QStringLiteral("Сезон — после этапа Этапа2"));

    // A stage outside the season is pulled to the nearest end instead of being refused: 9 becomes
    // 3, the stage count, and -4 becomes 0, which stands for the time before the first stage.
    EXPECT_EQ(report::standingsTable(s, {}, 9, View::Teams).stage, 3);
    const report::StandingsTable before = report::standingsTable(s, {}, -4, View::Teams);
    EXPECT_EQ(before.stage, 0);
    EXPECT_EQ(report::stageText(before), QStringLiteral("до первого этапа"));
    EXPECT_TRUE(before.stageName.isEmpty());
    // At stage 0 no result counts yet, so each row must have zero points and none of its three
    // flags set.
    for (const report::TableRow& row : before.rows) {
        EXPECT_EQ(row.newSystem.points, 0);
        EXPECT_FALSE(row.newSystem.safe || row.oldSystem.safe || row.differs);
    }
}

TEST(StandingsTable, StartStageAndCaptionAsTheWindowHasThem)
{
    season::Season s = threeStages();
    // The start is the last stage that has results, here 2 of 3.
    EXPECT_EQ(report::startStage(s), 2);
    // Only the places are cleared. The team table stays filled, so the start stage has to follow
    // from rez_tabl.
    s.rez_tabl = {};
    EXPECT_EQ(report::startStage(s), 1) << "no results: the first stage";
    s.etap_count = 0;
    EXPECT_EQ(report::startStage(s), 0) << "no stages: before the first";

    EXPECT_EQ(report::seasonCaption(season::kDefaultSuffix), QStringLiteral("Чемпионат 2003 г."));
    // A missing suffix gets the same caption as the default one.
    EXPECT_EQ(report::seasonCaption(QString()), QStringLiteral("Чемпионат 2003 г."));
    EXPECT_EQ(report::seasonCaption(season::kOtherSuffix), QStringLiteral("Чемпионат 2002 г."));
}

// The texts are UTF-16 literals so that a case can hold half of a surrogate pair.
struct NameCase {
    const char* what;
    const char16_t* text;
    const char16_t* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the label of a failing case
// instead of the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.what;
}

class SafeFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileName, NeverLeavesTheFolder)
{
    const NameCase& c = GetParam();
    const QString name =
        report::safeFileName(QString::fromUtf16(c.text), QStringLiteral("Таблица"));
    EXPECT_EQ(name, QString::fromUtf16(c.name));
    // Separators are dropped, not replaced, which is why "/etc/passwd" comes out as "etcpasswd".
    EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\'));
    EXPECT_NE(name, QStringLiteral(".."));
}

// A text with nothing usable left gives the fallback: "../.." loses its slash, only dots remain,
// and the name becomes "Таблица". The labels also serve as test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, SafeFileName,
    ::testing::Values(NameCase{"plain", u"Чемпионат 2003 г. — после этапа Приморья",
                               u"Чемпионат 2003 г. — после этапа Приморья"},
                      NameCase{"only_dots_and_slashes", u"../..", u"Таблица"},
                      NameCase{"absolute_path", u"/etc/passwd", u"etcpasswd"},
                      NameCase{"windows_path", u"C:\\Windows\\win.ini", u"CWindowswin.ini"},
                      NameCase{"control_characters", u"a\tb\nc\x7f", u"abc"},
                      NameCase{"emoji_kept_whole", u"Финиш \U0001F3C1", u"Финиш \U0001F3C1"},
                      NameCase{"broken_surrogate_dropped", u"a\xd800z", u"az"},
                      NameCase{"empty", u"", u"Таблица"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(SafeFileNameLength, CutsLongTextsWithoutSplittingACharacter)
{
    // The flag takes two UTF-16 units, so the text is 101 units long. It must go as a pair:
    // keeping one unit of it would leave a broken character at the end.
    const QString name = report::safeFileName(QString(99, u'ж') + QString::fromUtf16(u"\U0001F3C1"),
                                              QStringLiteral("x"));
    EXPECT_EQ(name, QString(99, u'ж'));
}

// The two views' files never share a name, however long the stage's name:
// the view comes after the cut.
TEST(FileBaseName, NamesTheViewAfterTheHeadingEvenWhenItIsCut)
{
    report::StandingsTable table;
    table.caption = QStringLiteral("Чемпионат 2003 г.");
    table.stage = 3;
    table.stageName = QStringLiteral("Приморья");
    table.view = report::View::Pilots;
    EXPECT_EQ(report::fileBaseName(table),
              QStringLiteral("Чемпионат 2003 г. — после этапа Приморья — пилоты"));
    table.view = report::View::Teams;
    EXPECT_EQ(report::fileBaseName(table),
              QStringLiteral("Чемпионат 2003 г. — после этапа Приморья — команды"));

    // Long enough to force a cut. The teams view set above is still in place for the first
    // comparison.
    table.stageName = QString(300, u'ж');
    const QString cut = report::safeFileName(report::heading(table), QStringLiteral("Таблица"));
    // Makes sure that the heading really was shortened; otherwise the two comparisons below would
    // not show that the view's word survives a cut.
    ASSERT_LT(cut.size(), report::heading(table).size());
    EXPECT_EQ(report::fileBaseName(table), cut + QStringLiteral(" — команды"));
    table.view = report::View::Pilots;
    EXPECT_EQ(report::fileBaseName(table), cut + QStringLiteral(" — пилоты"));
}

}  // namespace
