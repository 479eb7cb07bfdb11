// The season list of a folder: which files it shows, in what order, what
// it says of each, and how it names the ones that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/season_catalog.h"
#include "season/file_result.h"
#include "season/season_file.h"
#include "support/file_results.h"
#include "support/season_bytes.h"

namespace {

// Checks the season list by writing season files into a temporary folder and comparing the entries
// listSeasons() returns: their order, whether they can be opened, the stages run, the leader and
// the problem. Two sample seasons serve as material, one with results and one without; damaged
// files are made by cutting or altering them or from bytes written by hand. The last part goes
// without files: it builds a FileResult for a status and checks the sentence shortReason() makes
// of it. Texts are compared as UTF-8 std::string, so a failure shows them in readable form.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Three stages, the middle one not run. After stage 3 the new system puts
// Бобров first (16 to Антонов's 15) and the old one Антонов (13 to 12);
// after stage 1 Антонов leads in both.
QStringList runSeasonLines()
{
    // By index: 0 is the stage count, 1 to 9 the three stages, 10 to 12 the teams, 13 the pilot
    // count. From 14 on each pilot takes seven lines, the name and then a result and a team for
    // each stage. The middle stage has 0 classified pilots and a result of 0 for every pilot.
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
    // The result, the first number of each pair after the pilot's name, is 0 for both stages; only
    // the team is filled in.
    return {"2",     "Севера", "Сев",        "0", "Юга", "Юг", "0", "1",
            "Ладья", "1",      "Д. Дроздов", "0", "1",   "0",  "1"};
}

// GoogleTest makes a new fixture object for every test, so each starts with an empty folder, which
// is deleted with the object.
class SeasonCatalog : public testing::Test {
protected:
    // A failed ASSERT ends only this helper, not the calling test. The file is closed on return,
    // so a listing made afterwards sees all of its bytes.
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
    // The files are written in another order than the one expected, so the order of creation
    // cannot pass for the sorting.
    write("2004.txt", seasonFileBytes(runSeasonLines()));
    write("1999.txt", seasonFileBytes(freshSeasonLines()));
    write("2001.txt", QByteArray());
    write("2002.txt", seasonFileBytes(runSeasonLines().mid(0, 12)));  // cut short
    // Odd names and a folder with a season's name are no season files.
    for (const char* odd : {"204.txt", "20045.txt", "2006.TXT", "abcd.txt", "2007.txt.bak",
                            "2008.dat", "2009", "x2010.txt", "２０１１.txt"})
        write(odd, seasonFileBytes(runSeasonLines()));
    // The name fits the pattern, so only the check that it is a file can keep 2005 out of the
    // list.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("2005.txt"));

    const std::vector<catalog::SeasonEntry> list = catalog::listSeasons(dir_.path());
    std::vector<int> years;
    for (const auto& entry : list) years.push_back(entry.year);
    // A file that is empty or cut short keeps its place by year among the good ones; it is not
    // dropped or moved to the end.
    EXPECT_EQ(years, (std::vector<int>{2004, 2002, 2001, 1999}));
    // ASSERT, because the lines below index the list up to 3.
    ASSERT_EQ(list.size(), 4u);

    const catalog::SeasonEntry& run = list[0];
    EXPECT_TRUE(run.openable);
    // The suffix begins with a backslash, the form in which the program takes a season on its
    // command line.
    EXPECT_EQ(str(run.suffix), "\\2004.txt");
    EXPECT_EQ(run.path, path("2004.txt"));
    // The stage without results is not counted, so two of three are run although the last one run
    // is number 3.
    EXPECT_EQ(run.stagesRun, 2);
    EXPECT_EQ(run.stageCount, 3);
    // Бобров leads only in the new system and only after stage 3, with 16 points to 15. The old
    // system, or the standings after stage 1 or 2, would give Антонов.
    EXPECT_EQ(str(run.leader), "Б. Бобров");
    EXPECT_TRUE(run.problem.isEmpty());

    EXPECT_FALSE(list[1].openable);
    // rfind with position 0 finds the text only at the very start, so this is a "starts with"
    // check.
    EXPECT_EQ(str(list[1].problem).rfind("Кончается раньше, чем ожидалось: в строке 13", 0), 0u)
        << str(list[1].problem);
    EXPECT_FALSE(list[2].openable);
    EXPECT_EQ(str(list[2].problem), "Файл пуст");

    const catalog::SeasonEntry& fresh = list[3];
    EXPECT_TRUE(fresh.openable);
    EXPECT_EQ(fresh.stagesRun, 0);
    EXPECT_EQ(fresh.stageCount, 2);
    // With no stage run there is no leader, even though the season has a pilot.
    EXPECT_TRUE(fresh.leader.isEmpty());
}

TEST_F(SeasonCatalog, TheLeaderIsTakenAfterTheLastStageRunEvenWithoutMoreStagesListed)
{
    // Only stage 1 run: Антонов leads.
    QStringList lines = runSeasonLines();
    // Sets each pilot's result of stage 3 to "0". With 14 for the first name, 7 lines a pilot and
    // 5 from the name to that result, the indexes are 19, 26, 33 and 40. The stage's number of
    // classified pilots stays 8.
    for (int pilot = 0; pilot < 4; ++pilot) lines[14 + pilot * 7 + 5] = "0";
    write("2004.txt", seasonFileBytes(lines));
    const auto list = catalog::listSeasons(dir_.path());
    ASSERT_EQ(list.size(), 1u);
    // Stage 3 still announces 8 classified pilots but no longer counts as run, so it is the
    // pilots' results that decide.
    EXPECT_EQ(list[0].stagesRun, 1);
    EXPECT_EQ(str(list[0].leader), "А. Антонов");
}

TEST_F(SeasonCatalog, AnEmptyOrMissingFolderListsNothing)
{
    EXPECT_TRUE(catalog::listSeasons(dir_.path()).empty());
    // A folder that does not exist gives an empty list, the same as one without seasons.
    EXPECT_TRUE(catalog::listSeasons(path("нет такой папки")).empty());
}

TEST_F(SeasonCatalog, AFileThatCannotBeOpenedIsListedWithWhy)
{
    write("2003.txt", seasonFileBytes(runSeasonLines()));
    // Takes away every permission, so opening fails for an ordinary user. The temporary folder can
    // still be deleted, as that depends on the rights of the folder and not of the file.
    ASSERT_TRUE(QFile::setPermissions(path("2003.txt"), QFileDevice::Permissions{}));
    const auto list = catalog::listSeasons(dir_.path());
    ASSERT_EQ(list.size(), 1u);
    // Root can read the file in spite of its permissions, so the checks below would not hold. The
    // skip comes after the size check, which holds for root as well.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    EXPECT_FALSE(list[0].openable);
    EXPECT_FALSE(list[0].problem.isEmpty());
    // The list already shows which file is meant, so the reason must not repeat its path.
    EXPECT_EQ(list[0].problem.indexOf(QDir::toNativeSeparators(path("2003.txt"))), -1);
}

// Broken files in a folder whose name holds a percent and a digit, as a
// message's arguments might: the short reason drops the path, keeps the
// line number and starts with a capital.
struct ReasonCase {
    const char* name;
    QByteArray bytes;
    // Only the beginning is compared, so the rest of the sentence may change without touching
    // these rows.
    const char16_t* reason;  // the short reason starts so
};

class ShortReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(ShortReason, DropsThePathAndKeepsTheLine)
{
    QTemporaryDir dir;
    // Were the path put into a message and the result passed to QString::arg again, "%1" would be
    // taken for a placeholder and replaced. A folder with such a name brings that to light.
    ASSERT_TRUE(QDir(dir.path()).mkdir("сезоны 100%1"));
    const QString folder = dir.filePath("сезоны 100%1");
    QFile file(folder + "/2004.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    // Closing writes out the buffered bytes; without it the listing could find the file still
    // empty.
    file.close();

    const auto list = catalog::listSeasons(folder);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].openable);
    const QString reason = list[0].problem;
    // "100%1" is part of the folder's name, so finding it would mean that the path, or a piece of
    // it, is left in the reason.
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

// The short reason of every status, worded from the status, the line and
// the particulars: each checked once, here. The folder's name holds a
// percent and a digit, as a message's arguments might.
struct StatusCase {
    const char* name;
    // A function pointer, to which the lambdas without captures convert. The result is built when
    // the test runs, not when the table of cases is set up.
    season::FileResult (*result)();
    const char* reason;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.name;
}

using season::FileResult;
using season::FileStatus;

FileResult failed(FileStatus status, int line = 0)
{
    return FileResult::failure(status, QStringLiteral("/сезоны 100%1/2004.txt"), line);
}

// Works on its own copy and returns it, so a case can be written as a single expression.
FileResult withReason(FileResult r, const QString& reason)
{
    r.reason = reason;
    return r;
}

class ShortReasonOfStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ShortReasonOfStatus, SaysWhyWithoutTheFileAndStartsWithACapital)
{
    // The whole sentence is compared, so a remaining path, a final full stop or a small first
    // letter would fail the test.
    EXPECT_EQ(str(catalog::shortReason(GetParam().result())), GetParam().reason);
}

// Ok and ChangedElsewhere expect an empty reason; every other row expects a sentence. Where a
// status carries particulars, the row fills just the fields its sentence needs, such as a line, a
// quoted text or a number.
INSTANTIATE_TEST_SUITE_P(
    All, ShortReasonOfStatus,
    testing::Values(
        StatusCase{"Ok", [] { return FileResult{}; }, ""},
        StatusCase{"ChangedElsewhere", [] { return failed(FileStatus::ChangedElsewhere); }, ""},
        StatusCase{"NotFound", [] { return failed(FileStatus::NotFound); }, "Такого файла нет"},
        StatusCase{"FolderInstead", [] { return failed(FileStatus::FolderInstead); },
                   "На месте файла стоит папка"},
        StatusCase{"NoReadPermission", [] { return failed(FileStatus::NoReadPermission); },
                   "Нет прав на чтение файла"},
        StatusCase{"OpenFailed",
                   [] {
                       // The system's text begins with a small letter here and must come back with
                       // a capital one.
                       return withReason(failed(FileStatus::OpenFailed),
                                         QStringLiteral("too many open files"));
                   },
                   "Too many open files"},
        StatusCase{"ReadFailed",
                   [] {
                       return withReason(failed(FileStatus::ReadFailed),
                                         QStringLiteral("Input/output error"));
                   },
                   "Input/output error"},
        StatusCase{"Utf16", [] { return failed(FileStatus::Utf16); },
                   "Записан в кодировке UTF-16. Сохраните его в кодировке Windows-1251"},
        StatusCase{"Utf32", [] { return failed(FileStatus::Utf32); },
                   "Записан в кодировке UTF-32. Сохраните его в кодировке Windows-1251"},
        StatusCase{"CrLineEnds", [] { return failed(FileStatus::CrLineEnds); },
                   "Строки кончаются одним знаком возврата каретки (CR), без перевода строки "
                   "(LF). Сохраните его с концами строк CR LF"},
        StatusCase{"HalfUtf8", [] { return failed(FileStatus::HalfUtf8, 17); },
                   "Записан в кодировке UTF-8 лишь отчасти: строка 17 — не в UTF-8. Сохраните "
                   "весь файл в одной кодировке (Windows-1251 или UTF-8)"},
        StatusCase{"NoCodePage", [] { return failed(FileStatus::NoCodePage); },
                   "Кодировка Windows-1251 недоступна"},
        StatusCase{"LooksLikeUtf8",
                   [] {
                       // In Windows-1251 each "Р«" is the bytes D0 AB, a valid two-byte UTF-8
                       // sequence, and the closing "Я" is DF, which belongs to none. That makes
                       // four sequences to one stray, just enough for the reader to take the text
                       // for half UTF-8.
                       return withParticulars(failed(FileStatus::LooksLikeUtf8, 17), "",
                                              QStringLiteral("Р«Р«Р«Р«Я"));
                   },
                   "Нельзя сохранить так, чтобы он читался как прежде: его названия в кодировке "
                   "Windows-1251 выглядят как текст UTF-8 (например, в строке 17 «Р«Р«Р«Р«Я»). "
                   "Добавьте в одно из названий русскую букву"},
        StatusCase{"EndsEarly",
                   [] {
                       return withParticulars(failed(FileStatus::EndsEarly, 9), "название команды",
                                              {});
                   },
                   "Кончается раньше, чем ожидалось: в строке 9 должно стоять название команды"},
        StatusCase{"StrayCr", [] { return failed(FileStatus::StrayCr, 10); },
                   "Строка 10: посреди строки стоит лишний знак возврата каретки (CR), а не "
                   "конец строки"},
        StatusCase{"TooLong",
                   [] {
                       // 256 letters are one more than the 255 allowed. The sentence gives the
                       // true length but quotes only the beginning of the name, ended by an
                       // ellipsis.
                       return withParticulars(failed(FileStatus::TooLong, 17), "имя пилота",
                                              QString(256, u'Б'), 256);
                   },
                   "Строка 17: имя пилота длиннее 255 знаков (длина 256): "
                   "«ББББББББББББББББББББББББББББББББББББББББ…»"},
        StatusCase{"BadUtf8", [] { return failed(FileStatus::BadUtf8, 12); },
                   "Строка 12: есть байты, которые не составляют символа UTF-8"},
        StatusCase{"ZeroByte", [] { return failed(FileStatus::ZeroByte, 17); },
                   "Строка 17: стоит нулевой байт (0x00), а в названиях его быть не может"},
        StatusCase{"UndefinedByte", [] { return failed(FileStatus::UndefinedByte, 10); },
                   "Строка 10: стоит байт 0x98, которому в кодировке Windows-1251 не "
                   "соответствует никакой символ"},
        StatusCase{"ControlCharacter",
                   [] {
                       // The character has no visible form, so the sentence names it by its code
                       // only and does not quote it.
                       return withParticulars(failed(FileStatus::ControlCharacter, 22), "",
                                              QStringLiteral("\u0098"));
                   },
                   "Строка 22: есть управляющий символ U+0098, которого нет в кодировке "
                   "Windows-1251"},
        StatusCase{"MissingCharacter",
                   [] {
                       // The flag lies above U+FFFF and takes two UTF-16 units in a QString. The
                       // sentence must give the one code point, U+1F3C1, and not the two halves.
                       return withParticulars(failed(FileStatus::MissingCharacter, 3), "",
                                              QStringLiteral("🏁"));
                   },
                   "Строка 3: есть символ «🏁» (U+1F3C1), которого нет в кодировке Windows-1251"},
        StatusCase{"NumberOutOfRange",
                   [] {
                       // -40000 lies below -32768, the lower end of the 16-bit range; the sign has
                       // to be kept in the quoted number.
                       return withParticulars(failed(FileStatus::NumberOutOfRange, 4),
                                              "число классифицированных пилотов этапа",
                                              QStringLiteral("-40000"));
                   },
                   "Строка 4: число «-40000» выходит за пределы от -32768 до 32767 (здесь "
                   "должно стоять число классифицированных пилотов этапа)"},
        StatusCase{"CountTooLarge",
                   [] {
                       return withParticulars(failed(FileStatus::CountTooLarge, 8), "число команд",
                                              {}, 31);
                   },
                   "Строка 8: число команд равно 31, а больше 30 быть не может"},
        StatusCase{"UnsavableText",
                   [] {
                       FileResult r = failed(FileStatus::UnsavableText);
                       // The line feed is shown as [LF], which keeps the sentence on one line and
                       // makes the character visible.
                       r.textFault = season::TextFault::LineFeed;
                       r.text = QStringLiteral("Ка\nма");
                       return r;
                   },
                   "«Ка[LF]ма» содержит перевод строки (показан как [LF])"},
        StatusCase{"WriteFailed",
                   [] {
                       FileResult r = failed(FileStatus::WriteFailed);
                       // Only the error number is set and no reason text, so the sentence has to
                       // be derived from ENOSPC.
                       r.systemError = ENOSPC;
                       r.step = season::SaveStep::Write;
                       return r;
                   },
                   "На диске не осталось места"},
        StatusCase{"WriteFailedInPlace",
                   [] {
                       // The counterpart of the case above: there is a reason text but no error
                       // number, so the text is used as it stands.
                       FileResult r = withReason(failed(FileStatus::WriteFailed),
                                                 QStringLiteral("No space left on device"));
                       r.step = season::SaveStep::InPlace;
                       return r;
                   },
                   "No space left on device"},
        StatusCase{"BadDraft",
                   [] {
                       // Two changes at once: the first letter becomes a capital and the final
                       // full stop goes.
                       return withReason(failed(FileStatus::BadDraft),
                                         QStringLiteral("нет ни одного этапа."));
                   },
                   "Нет ни одного этапа"},
        StatusCase{"SeasonExists",
                   [] {
                       FileResult r = failed(FileStatus::SeasonExists);
                       // For this status the number is the year of the season.
                       r.number = 2004;
                       return r;
                   },
                   "Сезон 2004 г. уже есть"}),
    [](const testing::TestParamInfo<StatusCase>& param) { return std::string(param.param.name); });

}  // namespace
