// The season list of a folder: which files it shows, in what order, what
// it says of each, and how it names the ones that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "catalog/season_catalog.h"
#include "season/season_file.h"
#include "support/season_bytes.h"

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

// Three stages, the middle one not run. After stage 3 the new system puts
// Бобров first (16 to Антонов's 15) and the old one Антонов (13 to 12);
// after stage 1 Антонов leads in both.
QStringList runSeasonLines()
{
    return {
        "3", "Побережья", "Поб",   "8",         "Долины", "Дол",        "0", "Степей", "Стп",
        "8", "2",         "Ладья", "Кедр",      "4",      "А. Антонов", "1", "1",      "0",
        "1", "4",         "1",     "Б. Бобров", "2",      "2",          "0", "2",      "2",
        "2", "В. Вьюгин", "3",     "1",         "0",      "1",          "3", "1",      "Г. Гусев",
        "0", "0",         "0",     "2",         "1",      "2",
    };
}

// Two stages, a pilot, no results yet.
QStringList freshSeasonLines()
{
    return {"2",     "Севера", "Сев",        "0", "Юга", "Юг", "0", "1",
            "Ладья", "1",      "Д. Дроздов", "0", "1",   "0",  "1"};
}

class SeasonCatalog : public testing::Test {
protected:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

TEST_F(SeasonCatalog, ListsEverySeasonFileNewestFirstAndNothingElse)
{
    write("2004.txt", seasonFileBytes(runSeasonLines()));
    write("1999.txt", seasonFileBytes(freshSeasonLines()));
    write("2001.txt", QByteArray());
    write("2002.txt", seasonFileBytes(runSeasonLines().mid(0, 12)));  // cut short
    // Odd names and a folder with a season's name are no season files.
    for (const char* odd : {"204.txt", "20045.txt", "2006.TXT", "abcd.txt", "2007.txt.bak",
                            "2008.dat", "2009", "x2010.txt", "２０１１.txt"})
        write(odd, seasonFileBytes(runSeasonLines()));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("2005.txt"));

    const std::vector<catalog::SeasonEntry> list = catalog::listSeasons(dir_.path());
    std::vector<int> years;
    for (const auto& entry : list) years.push_back(entry.year);
    EXPECT_EQ(years, (std::vector<int>{2004, 2002, 2001, 1999}));
    ASSERT_EQ(list.size(), 4u);

    const catalog::SeasonEntry& run = list[0];
    EXPECT_TRUE(run.openable);
    EXPECT_EQ(str(run.suffix), "\\2004.txt");
    EXPECT_EQ(run.path, path("2004.txt"));
    EXPECT_EQ(run.stagesRun, 2);
    EXPECT_EQ(run.stageCount, 3);
    EXPECT_EQ(str(run.leader), "Б. Бобров");
    EXPECT_TRUE(run.problem.isEmpty());

    EXPECT_FALSE(list[1].openable);
    EXPECT_EQ(str(list[1].problem).rfind("Кончается раньше, чем ожидалось: в строке 13", 0), 0u)
        << str(list[1].problem);
    EXPECT_FALSE(list[2].openable);
    EXPECT_EQ(str(list[2].problem), "Файл пуст");

    const catalog::SeasonEntry& fresh = list[3];
    EXPECT_TRUE(fresh.openable);
    EXPECT_EQ(fresh.stagesRun, 0);
    EXPECT_EQ(fresh.stageCount, 2);
    EXPECT_TRUE(fresh.leader.isEmpty());
}

TEST_F(SeasonCatalog, TheLeaderIsTakenAfterTheLastStageRunEvenWithoutMoreStagesListed)
{
    // Only stage 1 run: Антонов leads.
    QStringList lines = runSeasonLines();
    for (int pilot = 0; pilot < 4; ++pilot) lines[14 + pilot * 7 + 5] = "0";
    write("2004.txt", seasonFileBytes(lines));
    const auto list = catalog::listSeasons(dir_.path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].stagesRun, 1);
    EXPECT_EQ(str(list[0].leader), "А. Антонов");
}

TEST_F(SeasonCatalog, AnEmptyOrMissingFolderListsNothing)
{
    EXPECT_TRUE(catalog::listSeasons(dir_.path()).empty());
    EXPECT_TRUE(catalog::listSeasons(path("нет такой папки")).empty());
}

TEST_F(SeasonCatalog, AFileThatCannotBeOpenedIsListedWithWhy)
{
    write("2003.txt", seasonFileBytes(runSeasonLines()));
    ASSERT_TRUE(QFile::setPermissions(path("2003.txt"), QFileDevice::Permissions{}));
    const auto list = catalog::listSeasons(dir_.path());
    ASSERT_EQ(list.size(), 1u);
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    EXPECT_FALSE(list[0].openable);
    EXPECT_FALSE(list[0].problem.isEmpty());
    EXPECT_EQ(list[0].problem.indexOf(QDir::toNativeSeparators(path("2003.txt"))), -1);
}

// Broken files in a folder whose name holds a percent and a digit, as a
// message's arguments might: the short reason drops the path, keeps the
// line number and starts with a capital.
struct ReasonCase {
    const char* name;
    QByteArray bytes;
    const char16_t* reason;  // the short reason starts so
};

class ShortReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(ShortReason, DropsThePathAndKeepsTheLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("сезоны 100%1"));
    const QString folder = dir.filePath("сезоны 100%1");
    QFile file(folder + "/2004.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();

    const auto list = catalog::listSeasons(folder);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].openable);
    const QString reason = list[0].problem;
    EXPECT_EQ(reason.indexOf("100%1"), -1) << str(reason);
    EXPECT_TRUE(reason.startsWith(QString::fromUtf16(GetParam().reason))) << str(reason);
    EXPECT_FALSE(reason.endsWith(u'.')) << str(reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShortReason,
    testing::Values(ReasonCase{"CountAboveThirty", seasonFileBytes({"31"}), u"Строка 1: "},
                    ReasonCase{"NumberOutOfRange", seasonFileBytes({"1", "Юга", "Юг", "40000"}),
                               u"Строка 4: число «40000»"},
                    ReasonCase{"EndsEarly", seasonFileBytes({"2", "Юга"}),
                               u"Кончается раньше, чем ожидалось: в строке 3"},
                    ReasonCase{"Utf16",
                               QByteArray("\xFF\xFE"
                                          "1\0\r\0\n\0",
                                          8),
                               u"Записан в кодировке UTF-16"},
                    ReasonCase{"StrayCarriageReturn", QByteArray("1\r\nЮ\rг\r\n"), u"Строка 2: "}),
    [](const testing::TestParamInfo<ReasonCase>& param) { return std::string(param.param.name); });

}  // namespace
