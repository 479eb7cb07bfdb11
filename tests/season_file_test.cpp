// The season file: reading, writing, the leading-number rule, and what
// happens to the data and to the file on disk when something goes wrong.
#include "season/season_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cctype>
#include <cerrno>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "support/file_results.h"
#include "support/in_child.h"
#include "support/sample_file.h"
#include "support/season_bytes.h"

using season::FileResult;
using season::FileStatus;
using season::Int;
using season::Season;

namespace {

// Turns a QString into text that gtest and the streams below can print, so a failure shows the
// words themselves.
std::string str(const QString& s)
{
    return s.toStdString();
}

// The worked example of the file format: 2 stages, 2 teams, 3 pilots.
QStringList exampleLines()
{
    // Many tests change one line by its index here, and the line number in a message is that index
    // plus 1. Index 0 is the stage count, 1 to 3 and 4 to 6 are the two stages, 7 is the team
    // count, 8 and 9 the teams, 10 the pilot count. The pilots start at 11, 16 and 21, each with a
    // name and then place and team for each stage. An added or removed line shifts these numbers
    // in the tests as well.
    return {
        "2",
        "Гран-при Севера",
        "Сев",
        "3",
        "Гран-при Юга",
        "Юг",
        "2",
        "2",
        "Ладья",
        "Кедр",
        "3",
        "Ё. Щукин",
        "1",
        "1",
        "2",
        "1",
        "Б. Бобров",
        "2",
        "2",
        "0",
        "0",
        "В. Вьюгин",
        "3",
        "1",
        "1",
        "2",
    };
}

// Every member holds a value of its own, beyond the counts as well, so a
// comparison shows any entry that a read or a failure touched.
std::unique_ptr<Season> filledSeason()
{
    auto s = std::make_unique<Season>();
    // The counts 4, 3 and 5 are larger than the 2, 2 and 3 of the worked example, so a read of the
    // example leaves entries behind that a test can check.
    s->etap_count = 4;
    s->com_count = 3;
    s->pil_count = 5;
    // Starts at 0 although the file's entries start at 1: the arrays have kCapacity + 1 entries,
    // and entry 0 must be seen to stay untouched too.
    for (int i = 0; i <= season::kCapacity; ++i) {
        s->etap_name[i] = QStringLiteral("Этап %1").arg(i);
        s->etap_short[i] = QStringLiteral("Э%1").arg(i);
        s->etap_klass[i] = static_cast<Int>(i % 9);
        s->com_name[i] = QStringLiteral("Команда %1").arg(i);
        s->pil_name[i] = QStringLiteral("Пилот %1").arg(i);
        s->pil_new[i] = static_cast<Int>(100 + i);
        s->pil_old[i] = static_cast<Int>(200 + i);
        s->com_new[i] = static_cast<Int>(300 + i);
        s->com_old[i] = static_cast<Int>(400 + i);
        s->pil_order_new[i] = static_cast<Int>(i);
        s->pil_order_old[i] = static_cast<Int>(30 - i);
        s->com_order_new[i] = static_cast<Int>(i / 2);
        s->com_order_old[i] = static_cast<Int>(i / 3);
        for (int j = 0; j <= season::kCapacity; ++j) {
            // Gives places from 0 to 20 that change from one stage to the next and from pilot to
            // pilot: pilot 1 at stage 2 gets (7 + 2) % 21 = 9. A value stored under the wrong
            // pilot or stage therefore shows.
            s->rez_tabl[i][j] = static_cast<Int>((i * 7 + j) % 21);
            s->com_tabl[i][j] = static_cast<Int>((i + j) % 4);
        }
    }
    // From here on come values that the file does not hold. They are set so that a reader that
    // reset them would be caught by difference().
    s->sezon_file = QStringLiteral("\\2003.txt");
    s->posle_etapa = 3;
    s->board_mode = season::BoardMode::Teams;
    s->grid_mode = season::GridMode::Teams;
    s->board_empty = false;
    s->rename_index = 2;
    s->grid_changed = true;
    return s;
}

// Empty when the two records are equal in every member; else the first
// difference.
std::string difference(const Season& a, const Season& b)
{
    // Both helpers write to this one stream, and an empty stream at the end means that no
    // difference was found. The member file_stamp is not compared here, so a test that cares about
    // it has to check it itself.
    std::ostringstream out;
    auto num = [&](const char* name, int i, int j, Int x, Int y) {
        // The stream position is 0 until the first message is written, so later differences are
        // dropped and a failure prints one entry instead of hundreds.
        if (x != y && out.tellp() == 0)
            out << name << "[" << i << "][" << j << "]: " << x << " != " << y;
    };
    auto txt = [&](const char* name, int i, const QString& x, const QString& y) {
        if (x != y && out.tellp() == 0)
            out << name << "[" << i << "]: " << str(x) << " != " << str(y);
    };
    // Members that are no arrays pass 0 for both indexes and are shown as "etap_count[0][0]".
    num("etap_count", 0, 0, a.etap_count, b.etap_count);
    num("com_count", 0, 0, a.com_count, b.com_count);
    num("pil_count", 0, 0, a.pil_count, b.pil_count);
    for (int i = 0; i <= season::kCapacity; ++i) {
        txt("etap_name", i, a.etap_name[i], b.etap_name[i]);
        txt("etap_short", i, a.etap_short[i], b.etap_short[i]);
        num("etap_klass", i, 0, a.etap_klass[i], b.etap_klass[i]);
        txt("com_name", i, a.com_name[i], b.com_name[i]);
        txt("pil_name", i, a.pil_name[i], b.pil_name[i]);
        num("pil_new", i, 0, a.pil_new[i], b.pil_new[i]);
        num("pil_old", i, 0, a.pil_old[i], b.pil_old[i]);
        num("com_new", i, 0, a.com_new[i], b.com_new[i]);
        num("com_old", i, 0, a.com_old[i], b.com_old[i]);
        num("pil_order_new", i, 0, a.pil_order_new[i], b.pil_order_new[i]);
        num("pil_order_old", i, 0, a.pil_order_old[i], b.pil_order_old[i]);
        num("com_order_new", i, 0, a.com_order_new[i], b.com_order_new[i]);
        num("com_order_old", i, 0, a.com_order_old[i], b.com_order_old[i]);
        for (int j = 0; j <= season::kCapacity; ++j) {
            num("rez_tabl", i, j, a.rez_tabl[i][j], b.rez_tabl[i][j]);
            num("com_tabl", i, j, a.com_tabl[i][j], b.com_tabl[i][j]);
        }
    }
    txt("sezon_file", 0, a.sezon_file, b.sezon_file);
    num("posle_etapa", 0, 0, a.posle_etapa, b.posle_etapa);
    // The two modes are enums, which do not turn into a number by themselves, so they are cast to
    // fit the helper for numbers.
    num("board_mode", 0, 0, static_cast<Int>(a.board_mode), static_cast<Int>(b.board_mode));
    num("grid_mode", 0, 0, static_cast<Int>(a.grid_mode), static_cast<Int>(b.grid_mode));
    num("board_empty", 0, 0, a.board_empty, b.board_empty);
    num("rename_index", 0, 0, a.rename_index, b.rename_index);
    num("grid_changed", 0, 0, a.grid_changed, b.grid_changed);
    return out.str();
}

// Gives each test a directory of its own and two equal records: s_ is the one a test reads into or
// saves, before_ stays as the picture of its starting state. A test that expects certain changes
// makes them in before_ as well and then compares the two.
class SeasonFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The directory is a setting of the whole program, not of a record. Functions that take a
        // suffix, such as Read_from_file, look there, so they work inside the temporary directory
        // while a test runs.
        season::setApplicationDirectory(dir_.path());
        s_ = filledSeason();
        before_ = filledSeason();
    }
    // Puts the setting back to empty, or a later test would go on pointing at a directory that is
    // removed with this fixture.
    void TearDown() override { season::setApplicationDirectory(QString()); }

    QString path(const QString& name = QStringLiteral("2003.txt")) const
    {
        return dir_.filePath(name);
    }

    // Replaces the whole file. The QFile closes when the method ends, so the bytes are on disk
    // before the caller reads them. An ASSERT that fails here leaves just this method, and the
    // test itself continues.
    void writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("2003.txt"))
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Returns an empty array for a missing file as well as for an empty one. A test that must tell
    // the two apart has to ask QFileInfo.
    QByteArray bytes(const QString& name = QStringLiteral("2003.txt")) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    // Puts the content in place of 2003.txt and reads it into s_. What s_ held before stays
    // wherever the file has no entry, so a test that reads twice and compares whole records fills
    // s_ anew in between.
    FileResult read(const QByteArray& content)
    {
        writeBytes(content);
        return season::readSeasonFile(*s_, path());
    }

    // A read that fails leaves every member as it was and reports the path.
    void expectFailedReadLeftDataAlone(const FileResult& result)
    {
        EXPECT_FALSE(result.ok());
        // Messages show the path in the form of the platform, so the expected path is converted
        // the same way before the search.
        EXPECT_NE(result.message().indexOf(QDir::toNativeSeparators(path())), -1)
            << str(result.message());
        EXPECT_EQ(difference(*s_, *before_), "");
        // Checked apart because difference() leaves the stamp out. If a failed read took over the
        // new stamp, the next save would overwrite a file whose content the record never received.
        EXPECT_EQ(s_->file_stamp, before_->file_stamp);
    }

    QTemporaryDir dir_;
    std::unique_ptr<Season> s_;
    std::unique_ptr<Season> before_;
};

// --- Reading and writing -------------------------------------------------

TEST_F(SeasonFileTest, ReadsTheWorkedExampleIntoTheNamedEntries)
{
    const FileResult result = read(seasonFileBytes(exampleLines()));
    ASSERT_TRUE(result.ok()) << str(result.message());
    EXPECT_EQ(s_->etap_count, 2);
    EXPECT_EQ(s_->etap_name[1], QStringLiteral("Гран-при Севера"));
    EXPECT_EQ(s_->etap_short[2], QStringLiteral("Юг"));
    EXPECT_EQ(s_->etap_klass[1], 3);
    EXPECT_EQ(s_->etap_klass[2], 2);
    EXPECT_EQ(s_->com_count, 2);
    EXPECT_EQ(s_->com_name[2], QStringLiteral("Кедр"));
    EXPECT_EQ(s_->pil_count, 3);
    EXPECT_EQ(s_->pil_name[1], QStringLiteral("Ё. Щукин"));
    EXPECT_EQ(s_->rez_tabl[1][1], 1);
    EXPECT_EQ(s_->com_tabl[1][2], 1);
    EXPECT_EQ(s_->rez_tabl[2][2], 0);
    EXPECT_EQ(s_->com_tabl[2][2], 0);
    EXPECT_EQ(s_->rez_tabl[3][2], 1);
    EXPECT_EQ(s_->com_tabl[3][2], 2);
}

TEST_F(SeasonFileTest, WriteThenReadGivesTheSameCountsAndEntries)
{
    Season& s = *s_;
    s.etap_count = 18;
    s.com_count = 10;
    s.pil_count = 25;
    s.etap_name[7] = QStringLiteral("Гран-при «Озёрного края» — №7");
    // Blanks around a name belong to the name and must survive. That differs from number lines,
    // where blanks around the number are skipped.
    s.pil_name[25] = QStringLiteral("  Пробелы по краям  ");
    // Neither writer nor reader compares a team number with the count of teams, so even a negative
    // one comes back as it was.
    s.com_tabl[25][18] = -3;
    // The two ends of the 16-bit range have to pass in both directions, since the reader refuses
    // numbers just one step further out.
    s.rez_tabl[1][1] = 32767;
    s.rez_tabl[1][2] = -32768;
    ASSERT_TRUE(season::writeSeasonFile(s, path()).ok());

    // A fresh record, so an entry that the reader failed to fill could not pass by still holding
    // the old value.
    auto back = std::make_unique<Season>();
    const FileResult result = season::readSeasonFile(*back, path());
    ASSERT_TRUE(result.ok()) << str(result.message());
    EXPECT_EQ(back->etap_count, s.etap_count);
    EXPECT_EQ(back->com_count, s.com_count);
    EXPECT_EQ(back->pil_count, s.pil_count);
    for (int e = 1; e <= s.etap_count; ++e) {
        EXPECT_EQ(back->etap_name[e], s.etap_name[e]) << e;
        EXPECT_EQ(back->etap_short[e], s.etap_short[e]) << e;
        EXPECT_EQ(back->etap_klass[e], s.etap_klass[e]) << e;
    }
    for (int t = 1; t <= s.com_count; ++t) EXPECT_EQ(back->com_name[t], s.com_name[t]) << t;
    for (int p = 1; p <= s.pil_count; ++p) {
        EXPECT_EQ(back->pil_name[p], s.pil_name[p]) << p;
        for (int e = 1; e <= s.etap_count; ++e) {
            EXPECT_EQ(back->rez_tabl[p][e], s.rez_tabl[p][e]) << p << "," << e;
            EXPECT_EQ(back->com_tabl[p][e], s.com_tabl[p][e]) << p << "," << e;
        }
    }
    // Nothing beyond the counts was written.
    EXPECT_EQ(back->etap_name[19], QString());
    EXPECT_EQ(back->pil_name[26], QString());
    // s_ has the text "Команда 0" in entry 0, and the file has no place for it, so the fresh
    // record keeps its empty one.
    EXPECT_EQ(back->com_name[0], QString());
}

TEST_F(SeasonFileTest, MaximalSeasonRoundTripsAndEmptyListsToo)
{
    // The sizes are stages, teams and pilots. Besides the full 30 of each, they leave out one or
    // more lists, so each loop of the writer and the reader also runs zero times.
    for (const auto& [stages, teams, pilots] :
         {std::tuple{30, 30, 30}, std::tuple{0, 0, 0}, std::tuple{3, 0, 0}, std::tuple{3, 2, 0},
          std::tuple{0, 2, 4}}) {
        SCOPED_TRACE(testing::Message() << stages << " " << teams << " " << pilots);
        s_->etap_count = static_cast<Int>(stages);
        s_->com_count = static_cast<Int>(teams);
        s_->pil_count = static_cast<Int>(pilots);
        ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());
        const QByteArray first = bytes();
        // Three count lines, three lines for a stage, one for a team, and for a pilot a name plus
        // two lines for each stage. The largest season has 3 + 90 + 30 + 30 * 61 = 1953 lines; no
        // stages, 2 teams and 4 pilots make 3 + 2 + 4 = 9.
        EXPECT_EQ(first.count('\n'), 3 + 3 * stages + teams + pilots * (1 + 2 * stages));
        auto back = std::make_unique<Season>();
        ASSERT_TRUE(season::readSeasonFile(*back, path()).ok());
        ASSERT_TRUE(season::writeSeasonFile(*back, path()).ok());
        // The second file is written from what was read, so equal bytes show that neither
        // direction drops or changes anything.
        EXPECT_EQ(bytes(), first);
    }
}

TEST_F(SeasonFileTest, CyrillicIsStoredByteExactInWindows1251)
{
    s_->etap_count = 0;
    s_->com_count = 1;
    s_->pil_count = 0;
    // А..я, Ё, ё and the typographic marks the code page has.
    QString all;
    // The range U+0410 to U+044F holds 64 letters in order. Ё and ё lie outside it in Unicode and
    // are added by hand below.
    for (char16_t c = u'А'; c <= u'я'; ++c) all += QChar(c);
    all += QStringLiteral("Ёё№«»—€Ґ");
    s_->com_name[1] = all;
    ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());

    QByteArray expected = "0\r\n1\r\n";
    // Windows-1251 keeps the same 64 letters in the same order at 0xC0 to 0xFF, so a plain count
    // gives the expected bytes.
    for (int b = 0xC0; b <= 0xFF; ++b) expected += static_cast<char>(b);
    // One byte for each added character in the same order, from Ё as A8 to Ґ as A5. A new
    // character in the text needs its byte here.
    expected += "\xA8\xB8\xB9\xAB\xBB\x97\x88\xA5";
    expected += "\r\n0\r\n";
    // Compared as hex, since the raw bytes are not valid UTF-8 and could not be read in a failure
    // message.
    EXPECT_EQ(bytes().toHex(' '), expected.toHex(' '));

    auto back = std::make_unique<Season>();
    ASSERT_TRUE(season::readSeasonFile(*back, path()).ok());
    EXPECT_EQ(back->com_name[1], all);
}

TEST_F(SeasonFileTest, WritesCrLfAndPlainNumbers)
{
    s_->etap_count = 1;
    s_->com_count = 1;
    s_->pil_count = 1;
    s_->etap_name[1] = QStringLiteral("Гран-при Юга");
    s_->etap_short[1] = QStringLiteral("Юг");
    s_->etap_klass[1] = 12;
    s_->com_name[1] = QStringLiteral("Ладья");
    s_->pil_name[1] = QStringLiteral("Ё. Щукин");
    s_->rez_tabl[1][1] = -5;
    s_->com_tabl[1][1] = 0;
    ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());
    // Fixes the whole file byte for byte: a number has no blank, plus sign or padding around it,
    // and the last line is ended like the others.
    EXPECT_EQ(bytes(), seasonFileBytes({"1", "Гран-при Юга", "Юг", "12", "1", "Ладья", "1",
                                        "Ё. Щукин", "-5", "0"}));
}

TEST_F(SeasonFileTest, ReadsLfAndMixedLineEndsAndALastLineWithoutEnd)
{
    const QByteArray crlf = seasonFileBytes(exampleLines());
    ASSERT_TRUE(read(crlf).ok());
    // Holds the file's entries on top of those of filledSeason, so the records read below match it
    // beyond the counts too.
    const auto expected = std::make_unique<Season>(*s_);

    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray mixed = crlf;
    mixed.replace("3\r\nГ", "3\nГ");
    QByteArray unended = crlf;
    // Takes away the final CR LF. The file then ends right after the digit of the last team
    // number, which still has to be read.
    unended.chop(2);
    for (const QByteArray& content : {lf, mixed, unended}) {
        // Starts from the same filled record for each form; otherwise a read that stored nothing
        // would pass on the values of the read before.
        s_ = filledSeason();
        const FileResult result = read(content);
        ASSERT_TRUE(result.ok()) << str(result.message());
        EXPECT_EQ(difference(*s_, *expected), "");
    }
}

TEST_F(SeasonFileTest, EmptyNameLineReadsEmptyAndIsWrittenBackEmpty)
{
    QStringList lines = exampleLines();
    lines[9] = QString();   // com_name(2)
    lines[16] = QString();  // pil_name(2)
    // An empty line still takes its place. Were it skipped, the pilot count "3" would become the
    // name of team 2, and all lines after it would move up by one.
    ASSERT_TRUE(read(seasonFileBytes(lines)).ok());
    EXPECT_EQ(s_->com_name[2], QString());
    EXPECT_EQ(s_->pil_name[2], QString());
    ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());
    EXPECT_EQ(bytes(), seasonFileBytes(lines));
}

TEST_F(SeasonFileTest, LinesAfterTheLastPilotAreIgnoredAndGoneAfterASave)
{
    const QByteArray exact = seasonFileBytes(exampleLines());
    // The added tail holds text, a number that no 16-bit field could take, an empty line and two
    // loose bytes. The reader stops caring about fields after the third pilot, so none of this
    // makes it fail, and the save writes just what the record holds.
    ASSERT_TRUE(read(exact + seasonFileBytes({"мусор", "999999", ""}) + "\xFF\xFE").ok());
    EXPECT_EQ(s_->pil_count, 3);
    EXPECT_EQ(s_->com_tabl[3][2], 2);
    ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());
    EXPECT_EQ(bytes(), exact);
}

TEST_F(SeasonFileTest, NegativeCountsAreKeptAndWrittenBack)
{
    // Each negative count makes its loop run no times.
    const QStringList lines = {"-2", " -1 ", "-7"};
    // These three lines are the whole file: with negative counts no names or results are expected
    // after them. The blanks around -1 are skipped in reading and do not come back in the saved
    // file.
    ASSERT_TRUE(read(seasonFileBytes(lines)).ok());
    EXPECT_EQ(s_->etap_count, -2);
    EXPECT_EQ(s_->com_count, -1);
    EXPECT_EQ(s_->pil_count, -7);
    // The three counts are the expected change. With them copied into before_, the comparison
    // shows whether anything else moved.
    before_->etap_count = -2;
    before_->com_count = -1;
    before_->pil_count = -7;
    EXPECT_EQ(difference(*s_, *before_), "");
    ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());
    EXPECT_EQ(bytes(), QByteArray("-2\r\n-1\r\n-7\r\n"));
}

TEST_F(SeasonFileTest, EntriesBeyondTheCountsKeepTheirOldValues)
{
    // filledSeason has 5 pilots and 4 stages in memory; the file has 3 and 2.
    ASSERT_TRUE(read(seasonFileBytes(exampleLines())).ok());
    // Compares whole rows, so the results and teams of pilots 4 and up are checked at each stage,
    // including entry 0.
    for (int p = 4; p <= season::kCapacity; ++p) {
        EXPECT_EQ(s_->pil_name[p], before_->pil_name[p]) << p;
        EXPECT_EQ(s_->rez_tabl[p], before_->rez_tabl[p]) << p;
        EXPECT_EQ(s_->com_tabl[p], before_->com_tabl[p]) << p;
    }
    // Pilots 1 to 3 were read, but only for stages 1 and 2; the rest of their rows must still be
    // the old one.
    for (int p = 1; p <= 3; ++p) {
        for (int e = 3; e <= season::kCapacity; ++e) {
            EXPECT_EQ(s_->rez_tabl[p][e], before_->rez_tabl[p][e]) << p << "," << e;
            EXPECT_EQ(s_->com_tabl[p][e], before_->com_tabl[p][e]) << p << "," << e;
        }
    }
    EXPECT_EQ(s_->etap_name[3], before_->etap_name[3]);
    EXPECT_EQ(s_->etap_klass[4], before_->etap_klass[4]);
    EXPECT_EQ(s_->com_name[3], before_->com_name[3]);
    EXPECT_EQ(s_->com_name[0], before_->com_name[0]);
    // Derived values and session state are not the reader's.
    EXPECT_EQ(s_->pil_new, before_->pil_new);
    EXPECT_EQ(s_->com_order_old, before_->com_order_old);
    EXPECT_EQ(s_->posle_etapa, before_->posle_etapa);
    EXPECT_EQ(s_->board_mode, before_->board_mode);
    EXPECT_EQ(s_->sezon_file, before_->sezon_file);
}

// --- The leading-number rule ---------------------------------------------

struct NumberCase {
    const char* line;
    std::optional<Int> value;  // empty: outside the 16-bit range
};

// gtest finds this function by the type of its argument and uses it to show the case in a failure,
// where it would otherwise print the raw bytes of the struct. The other PrintTo functions in this
// file work the same way.
void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << '"' << c.line << '"';
}

// Joins the fixture with a parameter, so each case gets a fresh directory and filled records
// besides its line of text.
class LeadingNumber : public SeasonFileTest, public ::testing::WithParamInterface<NumberCase> {};

// The rule on its own, and as the reader applies it to a number line.
TEST_P(LeadingNumber, ReadsAsExpected)
{
    const NumberCase& c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    // The bare function is asked first. If this fails, the fault is in the rule; if just the
    // checks below fail, it is in how the reader applies it.
    EXPECT_EQ(season::leading_number(line), c.value);

    QStringList lines = exampleLines();
    lines[3] = line;  // etap_klass(1)
    const FileResult result = read(seasonFileBytes(lines));
    if (c.value) {
        ASSERT_TRUE(result.ok()) << str(result.message());
        EXPECT_EQ(s_->etap_klass[1], *c.value);
    } else {
        expectFailedReadLeftDataAlone(result);
        EXPECT_EQ(result.status, FileStatus::NumberOutOfRange) << str(result.message());
        // Index 3 is the fourth line of the file, and line numbers in results count from 1.
        EXPECT_EQ(result.line, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    ::testing::Values(
        NumberCase{"  7  ", 7}, NumberCase{"7", 7}, NumberCase{"\t7\t", 7}, NumberCase{"7abc", 7},
        NumberCase{"7 8", 7}, NumberCase{"7,9", 7}, NumberCase{"abc", 0}, NumberCase{"", 0},
        NumberCase{"   ", 0}, NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"0.5", 0},
        NumberCase{"1.5", 2}, NumberCase{"2.50001", 3}, NumberCase{"2.49999", 2},
        NumberCase{"-2.5", -2}, NumberCase{"-3.5", -4}, NumberCase{"-0.7", -1}, NumberCase{"+3", 3},
        NumberCase{".5", 0}, NumberCase{".6", 1}, NumberCase{"-.6", -1}, NumberCase{"2.", 2},
        NumberCase{"1e3", 1}, NumberCase{"0x1A", 0}, NumberCase{"- 5", 0}, NumberCase{"+", 0},
        NumberCase{"007", 7}, NumberCase{"32767", 32767}, NumberCase{"-32768", -32768},
        NumberCase{"32767.4", 32767}, NumberCase{"-32768.5", -32768},
        NumberCase{"32768", std::nullopt}, NumberCase{"-32769", std::nullopt},
        NumberCase{"32767.5", std::nullopt}, NumberCase{"-32768.6", std::nullopt},
        NumberCase{"99999999999999999999999", std::nullopt},
        NumberCase{"  40000 очков", std::nullopt}));

// --- Faults: the data stays, the file stays ------------------------------

TEST_F(SeasonFileTest, MissingFileIsReportedAndChangesNothing)
{
    expectFailedReadLeftDataAlone(season::readSeasonFile(*s_, path()));
    // Looking for a missing file must not create an empty one, which a later read would report as
    // ending early.
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(SeasonFileTest, UnreadableFileIsReportedAndChangesNothing)
{
    // Tests may run as root, who reads any file: a directory stands in.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("2003.txt")));
    expectFailedReadLeftDataAlone(season::readSeasonFile(*s_, path()));
}

// A season file that is there but that the user may not read, read by an
// unprivileged child (root reads any file).
TEST_F(SeasonFileTest, AFileWithoutReadPermissionIsReportedAsSuchAndChangesNothing)
{
    writeBytes(seasonFileBytes(exampleLines()));
    // QTemporaryDir makes its directory for the owner alone. Without this step the child could not
    // enter it, and the failure would be about the directory and not about the file.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0), 0);
    // The child hands back one text with the outcome, the message and the first difference, and
    // the parent does the checking. A failed EXPECT inside the child would be recorded in the
    // child's own memory.
    const QByteArray answer = inChild([&] {
        // If the change of user does not work, this answer matches nothing below, so the test
        // fails instead of passing as root.
        if (!asNobody()) return QByteArray("cannot drop root");
        const FileResult result = season::readSeasonFile(*s_, path());
        return (result.ok() ? QByteArray("ok\n") : QByteArray("failed\n")) +
               result.message().toUtf8() + "\n" +
               QByteArray::fromStdString(difference(*s_, *before_));
    });
    // The expected answer ends right after the message, so the third part, the difference between
    // the records, has to be empty.
    EXPECT_EQ(
        str(QString::fromUtf8(answer)),
        str(QStringLiteral("failed\nНе удалось открыть файл сезона ") +
            QDir::toNativeSeparators(path()) + QStringLiteral(": нет прав на чтение файла\n")));
}

// Every file cut short after a whole line fails, naming the line that is
// missing and what belonged there.
TEST_F(SeasonFileTest, FileThatEndsEarlyNamesTheLineAndWhatWasExpected)
{
    const QStringList lines = exampleLines();
    // Holds the first 17 lines, up to the name of the second pilot. After that the same kinds of
    // line repeat, and the loop checks just the status and the line number.
    const QStringList expected = {
        "число этапов",
        "название этапа",
        "краткое название этапа",
        "число классифицированных пилотов этапа",
        "название этапа",
        "краткое название этапа",
        "число классифицированных пилотов этапа",
        "число команд",
        "название команды",
        "название команды",
        "число пилотов",
        "имя пилота",
        "место пилота на этапе",
        "номер команды пилота на этапе",
        "место пилота на этапе",
        "номер команды пилота на этапе",
        "имя пилота",
    };
    for (int kept = 0; kept < lines.size(); ++kept) {
        SCOPED_TRACE(kept);
        const FileResult result = read(seasonFileBytes(lines.mid(0, kept)));
        expectFailedReadLeftDataAlone(result);
        EXPECT_EQ(result.status, FileStatus::EndsEarly) << str(result.message());
        EXPECT_EQ(result.line, kept + 1);
        if (kept < expected.size()) {
            EXPECT_EQ(result.what, expected[kept]);
        }
    }
}

TEST_F(SeasonFileTest, CountAboveThirtyIsReportedAndChangesNothing)
{
    for (int line : {0, 7, 10}) {  // etap_count, com_count, pil_count
        SCOPED_TRACE(line);
        QStringList lines = exampleLines();
        lines[line] = QStringLiteral("31");
        const FileResult result = read(seasonFileBytes(lines));
        expectFailedReadLeftDataAlone(result);
        EXPECT_EQ(result.status, FileStatus::CountTooLarge) << str(result.message());
        EXPECT_EQ(result.line, line + 1);
        EXPECT_EQ(result.number, 31);
    }
    QStringList lines = exampleLines();
    lines[0] = QStringLiteral("30.4");                // rounds to 30: allowed, reads on
    EXPECT_FALSE(read(seasonFileBytes(lines)).ok());  // the file then ends early
    EXPECT_EQ(difference(*s_, *before_), "");
}

TEST_F(SeasonFileTest, NumberOutsideSixteenBitsIsReportedAndChangesNothing)
{
    // One line of each sort: a count, a classified number, a place and the last team number.
    // Negative counts are allowed, but -40000 does not fit into 16 bits. Index 25 is the last
    // line, so by then the rest has been read, and still nothing of it may have reached the
    // record.
    for (int line : {0, 3, 12, 25}) {
        SCOPED_TRACE(line);
        QStringList lines = exampleLines();
        lines[line] = QStringLiteral("-40000");
        const FileResult result = read(seasonFileBytes(lines));
        expectFailedReadLeftDataAlone(result);
        EXPECT_EQ(result.status, FileStatus::NumberOutOfRange) << str(result.message());
        EXPECT_EQ(result.line, line + 1);
        EXPECT_EQ(result.text, QStringLiteral("-40000"));
    }
}

TEST_F(SeasonFileTest, FailedSaveIsReportedAndLeavesNoTemporary)
{
    // Root writes anywhere, so make the path impossible instead: its
    // parent is a regular file, or a directory stands where the file goes.
    writeBytes("не каталог", QStringLiteral("plain"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("2003.txt")));
    const QString underFile = path(QStringLiteral("plain/2003.txt"));
    // First the folder on the path is a file, then the target itself is a folder. In both cases
    // the message has to name the target that was asked for.
    for (const QString& target : {underFile, path()}) {
        SCOPED_TRACE(str(target));
        const FileResult result = season::writeSeasonFile(*s_, target);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.message().indexOf(QDir::toNativeSeparators(target)), -1)
            << str(result.message());
    }
    EXPECT_EQ(bytes(QStringLiteral("plain")), QByteArray("не каталог"));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    // Only regular files are listed, so the folder named 2003.txt does not count and "plain" is
    // the single one allowed.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1) << "no temporary left over";
}

// One way to make a record that cannot be saved. The name is for the failure message; spoil gets a
// record that was fine and puts the bad text into it.
struct BadText {
    const char* what;
    void (*spoil)(Season&);
};

void PrintTo(const BadText& c, std::ostream* out)
{
    *out << c.what;
}

class UnstorableText : public SeasonFileTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(UnstorableText, SaveFailsAndTheOldFileStaysByteIdentical)
{
    // With these counts the spoiled entries, up to pil_name[3], lie inside what is written. Beyond
    // the counts a bad text would go unnoticed.
    s_->etap_count = 2;
    s_->com_count = 2;
    s_->pil_count = 3;
    // Saves the record while it is still good, so there is an old file whose bytes the failed save
    // could harm.
    ASSERT_TRUE(season::writeSeasonFile(*s_, path()).ok());
    const QByteArray old = bytes();

    GetParam().spoil(*s_);
    // The record is copied after it was spoiled. The save must not try to mend it, for example by
    // cutting a name or dropping a line break.
    const auto spoiled = std::make_unique<Season>(*s_);
    const FileResult result = season::writeSeasonFile(*s_, path());
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().indexOf(QDir::toNativeSeparators(path())), -1)
        << str(result.message());
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(difference(*s_, *spoiled), "");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1) << "no temporary left over";
}

// A line break inside a name would shift the lines after it when the file is read back, and a
// character without a byte in Windows-1251 could not come back as it was. The save therefore
// refuses the whole season and does not replace the character by another one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnstorableText,
    ::testing::Values(
        BadText{"LF in a pilot name", [](Season& s) { s.pil_name[3] = "Ё. Щу\nкин"; }},
        BadText{"CR in a team name", [](Season& s) { s.com_name[1] = "Ладья\r"; }},
        BadText{"CR LF in a stage name", [](Season& s) { s.etap_name[2] = "Юг\r\nСевер"; }},
        BadText{"LF in a heading", [](Season& s) { s.etap_short[1] = "\n"; }},
        BadText{"a Latin accent", [](Season& s) { s.pil_name[1] = QStringLiteral("Ça va"); }},
        BadText{"a Chinese letter", [](Season& s) { s.com_name[2] = QStringLiteral("车队"); }},
        BadText{"an emoji", [](Season& s) { s.etap_name[1] = QStringLiteral("Гонка 🏁"); }},
        BadText{"a Cyrillic letter outside the code page",
                [](Season& s) { s.etap_short[2] = QStringLiteral("Әл"); }},
        BadText{"names that in Windows-1251 would read as half UTF-8",
                [](Season& s) {
                    // Turns the eight other names into plain ASCII, so that the bytes above 0x7F
                    // come from pil_name[3] alone. Russian names left here would add bytes that
                    // are no UTF-8, and the save would go through.
                    for (QString* name :
                         {&s.etap_name[1], &s.etap_name[2], &s.etap_short[1], &s.etap_short[2],
                          &s.com_name[1], &s.com_name[2], &s.pil_name[1], &s.pil_name[2]})
                        *name = QStringLiteral("Latin");
                    // In Windows-1251 "Р«" is the bytes D0 AB, a valid UTF-8 pair. Four such pairs
                    // and the single byte of "Я" reach the proportion of four to one at which the
                    // reader takes a file for half UTF-8.
                    s.pil_name[3] = QStringLiteral("Р«Р«Р«Р«Я");
                }},
        BadText{"a zero character", [](Season& s) { s.pil_name[1] = QStringLiteral("Ё.\u0000Щ"); }},
        BadText{"the control character U+0098",
                [](Season& s) { s.com_name[1] = QStringLiteral("Ке\u0098др"); }},
        BadText{"a pilot name of 256 letters",
                [](Season& s) { s.pil_name[2] = QString(256, u'Ж'); }},
        BadText{"a lone surrogate",
                [](Season& s) { s.pil_name[2] = QString(QChar(char16_t(0xD800))); }}));

// Texts outside the counts are never written, so they cannot spoil a save.
TEST_F(SeasonFileTest, UnstorableTextBeyondTheCountsIsNoObstacle)
{
    // filledSeason has 5 pilots, so entry 6 is just past the end, and entry 0 of the teams lies
    // before the first one written.
    s_->pil_name[6] = QStringLiteral("строка\nс переводом");
    s_->com_name[0] = QStringLiteral("车队");
    EXPECT_TRUE(season::writeSeasonFile(*s_, path()).ok());
}

// --- Where the file is -----------------------------------------------------

TEST_F(SeasonFileTest, SuffixBackslashesNameTheFileInTheDirectory)
{
    // The suffix is added to the directory with its backslashes turned into slashes; a slash that
    // is already there stays. A suffix may name a subfolder too, as \old\2001.txt does.
    EXPECT_EQ(season::seasonPath(QStringLiteral("/opt/varnek"), QStringLiteral("\\2003.txt")),
              QStringLiteral("/opt/varnek/2003.txt"));
    EXPECT_EQ(season::seasonPath(QStringLiteral("/d"), QStringLiteral("\\old\\2001.txt")),
              QStringLiteral("/d/old/2001.txt"));
    EXPECT_EQ(season::seasonPath(QStringLiteral("/d"), QStringLiteral("/2002.txt")),
              QStringLiteral("/d/2002.txt"));

    s_->etap_count = 1;
    s_->com_count = 0;
    s_->pil_count = 0;
    // Takes only the suffix; the directory is the one that SetUp handed to
    // setApplicationDirectory, which is why path() finds the file.
    ASSERT_TRUE(season::Write_to_file(*s_, QStringLiteral("\\2003.txt")).ok());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("2003.txt"))));
    auto back = std::make_unique<Season>();
    ASSERT_TRUE(season::Read_from_file(*back, QStringLiteral("\\2003.txt")).ok());
    EXPECT_EQ(back->etap_count, 1);

    // The suffix stands as it is: other letter case, other file.
    const FileResult other = season::Read_from_file(*back, QStringLiteral("\\2003.TXT"));
    // This holds on a file system that tells capital letters from small ones, where 2003.TXT does
    // not exist next to 2003.txt.
    EXPECT_FALSE(other.ok());
    EXPECT_NE(other.message().indexOf(QStringLiteral("2003.TXT")), -1) << str(other.message());
}

// --- The sample seasons ----------------------------------------------------

class SampleSeason : public ::testing::TestWithParam<std::tuple<const char*, int, int>> {};

// The files shipped in data/ read whole and hold plausible results: at
// every stage the starters' places are 1..N, each starter has a team, the
// others have neither, and no more are classified than started.
TEST_P(SampleSeason, IsWellFormedAndPlausible)
{
    // The parameters are the file name, the number of stages and the last stage that has results.
    // For 2003 that is 12 of 16, so the sample also covers a season still under way.
    const auto [name, stages, lastWithResults] = GetParam();
    const QString file = sampleFile(name);
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly)) << str(file);
    const QByteArray content = raw.readAll();
    EXPECT_EQ(content.count('\n'), content.count("\r\n")) << "CR LF throughout";
    EXPECT_TRUE(content.endsWith("\r\n"));
    // Decodes the bytes apart from the reader under test, so a sample with a byte that the code
    // page leaves undefined fails here on its own.
    QStringDecoder strict("windows-1251", QStringDecoder::Flag::Stateless);
    (void)strict.decode(content);
    EXPECT_FALSE(strict.hasError());

    auto s = std::make_unique<Season>();
    const FileResult result = season::readSeasonFile(*s, file);
    ASSERT_TRUE(result.ok()) << str(result.message());
    ASSERT_EQ(s->etap_count, stages);
    EXPECT_EQ(s->com_count, 10);
    EXPECT_GE(s->pil_count, 20);
    // The line count has to match exactly, so a sample has no extra lines after its last pilot,
    // which the reader itself would pass over in silence.
    EXPECT_EQ(content.count('\n'), 3 + 3 * stages + s->com_count + s->pil_count * (1 + 2 * stages));

    std::set<QString> names;
    for (int p = 1; p <= s->pil_count; ++p) {
        EXPECT_FALSE(s->pil_name[p].isEmpty());
        // insert() reports false in its second part when the name is already there, which is how
        // two pilots of the same name are found.
        EXPECT_TRUE(names.insert(s->pil_name[p]).second) << str(s->pil_name[p]);
    }
    int last = 0;
    for (int e = 1; e <= stages; ++e) {
        SCOPED_TRACE(e);
        // The program says "Гран-при" itself: the names are the place part only.
        EXPECT_FALSE(s->etap_name[e].isEmpty());
        EXPECT_FALSE(s->etap_name[e].contains(QStringLiteral("Гран-при")));
        EXPECT_LE(s->etap_short[e].size(), 3);
        std::set<int> places;
        int starters = 0;
        for (int p = 1; p <= s->pil_count; ++p) {
            const Int place = s->rez_tabl[p][e];
            const Int team = s->com_tabl[p][e];
            // Both sides are true or both false: a place without a team fails, and so does a team
            // without a place.
            EXPECT_EQ(place == 0, team == 0) << p;
            EXPECT_GE(team, 0);
            EXPECT_LE(team, s->com_count);
            if (place != 0) {
                ++starters;
                places.insert(place);
            }
        }
        if (starters > 0) {
            // The stages are visited in rising order, so the last one with starters stays here and
            // is compared after the loop.
            last = e;
            // The three checks on the places work together. As many different places as starters
            // means no place is given twice; with 1 as the smallest and the number of starters as
            // the largest, none can be missing. For 20 starters that leaves exactly 1 to 20.
            EXPECT_EQ(static_cast<int>(places.size()), starters);
            EXPECT_EQ(*places.begin(), 1);
            EXPECT_EQ(*places.rbegin(), starters);
            EXPECT_GE(s->etap_klass[e], 1);
            EXPECT_LE(s->etap_klass[e], starters);
        }
    }
    EXPECT_EQ(last, lastWithResults);
}

INSTANTIATE_TEST_SUITE_P(Data, SampleSeason,
                         ::testing::Values(std::tuple{"2003.txt", 16, 12},
                                           std::tuple{"2002.txt", 17, 17}));

// --- Line ends and encodings ----------------------------------------------

QByteArray utf8Lines(const QStringList& lines, const char* end = "\r\n")
{
    // join() puts the line end between the lines only, so one more is added for the last line.
    return lines.join(QString::fromUtf8(end)).toUtf8() + end;
}

struct AcceptedForm {
    const char* what;
    QByteArray (*bytes)();
};

void PrintTo(const AcceptedForm& c, std::ostream* out)
{
    *out << c.what;
}

class AcceptedFile : public SeasonFileTest, public ::testing::WithParamInterface<AcceptedForm> {};

// Each form reads as the worked example does, and the next save writes the
// program's own form: Windows-1251 with CR LF.
TEST_P(AcceptedFile, ReadsAsTheExampleAndSavesBackAsWindows1251WithCrLf)
{
    // The example in the program's own form serves twice: it is read to get the expected record,
    // and it is the content that the save at the end must produce.
    const QByteArray canonical = seasonFileBytes(exampleLines());
    ASSERT_TRUE(read(canonical).ok());
    const auto expected = std::make_unique<Season>(*s_);

    s_ = filledSeason();
    const FileResult result = read(GetParam().bytes());
    ASSERT_TRUE(result.ok()) << str(result.message());
    EXPECT_EQ(difference(*s_, *expected), "");
    // saveSeasonFile compares the file with what the record last saw. The record has just read
    // these very bytes, so the save goes through without being told to overwrite.
    ASSERT_TRUE(season::saveSeasonFile(*s_, path()).ok());
    EXPECT_EQ(bytes().toHex(' '), canonical.toHex(' '));
}

// Any number of CRs right before an LF makes one line end, and a CR as the very last byte of the
// file ends the last line. A CR in the middle of a line is refused elsewhere in these tests, but
// not after the last pilot, where the lines are not used.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedFile,
    ::testing::Values(
        AcceptedForm{"CR CR LF",
                     [] {
                         QByteArray b = seasonFileBytes(exampleLines());
                         return b.replace("\r\n", "\r\r\n");
                     }},
        AcceptedForm{"three CRs before each LF",
                     [] {
                         QByteArray b = seasonFileBytes(exampleLines());
                         return b.replace("\r\n", "\r\r\r\n");
                     }},
        AcceptedForm{"CR CR LF, LF and CR LF mixed",
                     [] {
                         QByteArray b = seasonFileBytes(exampleLines());
                         // Only some of the lines "2" are changed, since two that follow each
                         // other share a line end and the first match uses it up. That leaves all
                         // three kinds of line end in one file.
                         b.replace("\r\n2\r\n", "\r\r\n2\n");
                         return b;
                     }},
        AcceptedForm{"last line ended by a CR alone",
                     [] { return seasonFileBytes(exampleLines()).chopped(1); }},
        AcceptedForm{"UTF-8 with a byte-order mark",
                     [] { return "\xEF\xBB\xBF" + utf8Lines(exampleLines()); }},
        AcceptedForm{"UTF-8 without a mark", [] { return utf8Lines(exampleLines()); }},
        AcceptedForm{"UTF-8 with LF only", [] { return utf8Lines(exampleLines(), "\n"); }},
        AcceptedForm{"UTF-8 with a mark and CR CR LF",
                     [] { return "\xEF\xBB\xBF" + utf8Lines(exampleLines(), "\r\r\n"); }},
        AcceptedForm{"stray CR in the lines after the last pilot",
                     [] { return seasonFileBytes(exampleLines()) + "не\rчитается\r\n"; }}),
    [](const auto& param) {
        // gtest allows just letters, digits and the underscore in a test name, so the other
        // characters of the description become underscores. Two descriptions that differ in
        // punctuation alone would give the same name, which gtest does not accept. The cast is
        // needed because isalnum() is not defined for negative values.
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(SeasonFileTest, AFileWithoutHighBytesReadsTheSameEitherWay)
{
    // Plain ASCII is valid UTF-8 too, but only a byte of 0x80 or above
    // makes a file UTF-8; Windows-1251 reads it the same anyway.
    QStringList lines = exampleLines();
    // toLatin1() puts a question mark for each Cyrillic letter, and that becomes x, so "Кедр"
    // turns into "xxxx" while the numbers stay as they are.
    for (QString& line : lines) line = QString::fromLatin1(line.toLatin1().replace('?', 'x'));
    const FileResult result = read(utf8Lines(lines));
    ASSERT_TRUE(result.ok()) << str(result.message());
    ASSERT_TRUE(season::saveSeasonFile(*s_, path()).ok());
    // Pure ASCII has the same bytes in both encodings, so the saved file equals the one that was
    // read.
    EXPECT_EQ(bytes(), utf8Lines(lines));
}

TEST_F(SeasonFileTest, Windows1251TextIsNeverTakenForUtf8)
{
    // Every letter, capital and small, in every pair: a Windows-1251
    // Cyrillic letter is a UTF-8 lead byte whose follower is no
    // continuation byte.
    QStringList lines = exampleLines();
    QString all;
    for (char16_t c = u'А'; c <= u'я'; ++c) all += QChar(c);
    // Ё and ё are the bytes A8 and B8, which do lie in the range of UTF-8 continuation bytes. Here
    // the first follows я, byte FF, which starts no UTF-8 sequence.
    lines[9] = all + QStringLiteral("ЁёЁё");
    ASSERT_TRUE(read(seasonFileBytes(lines)).ok());
    EXPECT_EQ(s_->com_name[2], lines[9]);
}

// Windows-1251 Cyrillic is never taken for UTF-8, whole or broken, even
// where a capital letter and a quote or a Ukrainian letter happen to make
// a valid UTF-8 pair: as one name among Russian ones, and as every name of
// the file.
class Windows1251WithUtf8Pairs : public SeasonFileTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(Windows1251WithUtf8Pairs, ReadsAsWindows1251AndSavesBackTheSame)
{
    const QString text = QString::fromUtf8(GetParam());
    QStringList oneName = exampleLines();
    oneName[9] = text;
    QStringList everyName = exampleLines();
    // These are the nine lines that hold names. With all of them replaced, no ordinary Russian
    // name is left in the file to tip the balance, and the text has to be recognised by its own
    // bytes.
    for (int i : {1, 2, 4, 5, 8, 9, 11, 16, 21}) everyName[i] = text;
    for (const QStringList& lines : {oneName, everyName}) {
        const QByteArray content = seasonFileBytes(lines);
        const FileResult result = read(content);
        ASSERT_TRUE(result.ok()) << str(result.message());
        EXPECT_EQ(s_->com_name[2], text);
        // lines[21] is the third pilot's name: the example's own in the first run, the tested text
        // in the second.
        EXPECT_EQ(s_->pil_name[3], lines[21]);
        ASSERT_TRUE(season::saveSeasonFile(*s_, path()).ok());
        EXPECT_EQ(bytes(), content);
    }
}

// Take "Р«С»Т": its bytes D0 AB and D1 BB are two valid UTF-8 pairs and D2 is a stray. As each of
// the nine names that makes 18 pairs and 9 strays, short of the 36 pairs needed to count as half
// UTF-8. The tests are named by their index because the texts themselves could not serve as test
// names.
INSTANTIATE_TEST_SUITE_P(Texts, Windows1251WithUtf8Pairs,
                         ::testing::Values("Р«Вега»", "ЗАО «РЕКОРД»", "Р«С»Т", "ДНІПРО", "СІЧ",
                                           "Ё-моё", "№1 «Ять»", "ВІ-ВІ-ВІЧ", "Ї«Ї»Щ"),
                         [](const auto& param) { return "text" + std::to_string(param.index); });

// Four valid UTF-8 sequences for every stray byte make a file half UTF-8;
// three leave it Windows-1251.
TEST_F(SeasonFileTest, HalfUtf8NeedsFourValidSequencesForEveryStrayByte)
{
    QStringList lines = exampleLines();
    for (int i : {1, 2, 4, 5, 8, 9, 11, 16, 21}) lines[i] = QStringLiteral("Name%1").arg(i);
    struct Mix {
        int letters, strays;
        bool refused;
    };
    // Each amount is tried just at the limit and one below it: with two strays 8 letters are
    // enough and 7 are not.
    for (const Mix mix : {Mix{4, 1, true}, Mix{3, 1, false}, Mix{8, 2, true}, Mix{7, 2, false}}) {
        SCOPED_TRACE(testing::Message() << mix.letters << " letters, " << mix.strays << " strays");
        // Ж stands for one valid two-byte sequence. The @ holds the place of a stray, because a
        // single byte FF could not be written in a QString that is then turned into UTF-8.
        lines[9] = QString(mix.letters, u'Ж') + QString(mix.strays, u'@');
        const FileResult result = read(utf8Lines(lines).replace('@', '\xFF'));
        EXPECT_EQ(result.ok(), !mix.refused) << str(result.message());
        if (mix.refused) {
            EXPECT_EQ(result.status, FileStatus::HalfUtf8) << str(result.message());
            EXPECT_EQ(result.line, 10);
        }
    }
}

struct Utf8Case {
    const char* what;
    QByteArray bytes;
    // The answer expected from the function that the suite tests. The same struct serves
    // looksLikeUtf8 here and looksLikeHalfUtf8 further down, where true means half UTF-8.
    bool utf8;
};

void PrintTo(const Utf8Case& c, std::ostream* out)
{
    *out << c.what;
}

class Utf8Detection : public ::testing::TestWithParam<Utf8Case> {};

// Only strictly valid UTF-8 with a byte of 0x80 or above counts.
TEST_P(Utf8Detection, TellsUtf8FromEverythingElse)
{
    EXPECT_EQ(season::looksLikeUtf8(GetParam().bytes), GetParam().utf8)
        << GetParam().bytes.toHex(' ').toStdString();
}

// The empty and the pure ASCII input give false, because UTF-8 is claimed only when there is a
// high byte to show for it. One bad byte at the very end is enough to turn a long valid text into
// false. In the case of a lead byte before "a" the literal is split in two, as the compiler would
// otherwise read the letter as a further hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Detection,
    ::testing::Values(
        Utf8Case{"empty", "", false}, Utf8Case{"ASCII only", "12\r\nabc\r\n", false},
        Utf8Case{"Cyrillic", "\xD0\xAE\xD0\xB3", true},
        Utf8Case{"Windows-1251 Cyrillic", "\xDE\xE3", false},
        Utf8Case{"three-byte euro", "\xE2\x82\xAC", true},
        Utf8Case{"four-byte emoji", "\xF0\x9F\x8F\x81", true},
        Utf8Case{"largest code point", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"overlong two-byte", "\xC0\xAF", false},
        Utf8Case{"overlong three-byte", "\xE0\x80\xAF", false},
        Utf8Case{"overlong four-byte", "\xF0\x80\x80\xAF", false},
        Utf8Case{"surrogate", "\xED\xA0\x80", false},
        Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", false},
        Utf8Case{"lead byte F5", "\xF5\x80\x80\x80", false},
        Utf8Case{"lone continuation byte", "a\x80", false},
        Utf8Case{"two-byte cut at the end", "abc\xD0", false},
        Utf8Case{"three-byte cut at the end", "\xE2\x82", false},
        Utf8Case{"two-byte lead before ASCII",
                 "\xD0"
                 "a",
                 false},
        Utf8Case{"long ASCII run then Cyrillic", QByteArray(37, 'a') + "\xD0\xAE", true},
        Utf8Case{"long ASCII run then a bad last byte",
                 QByteArray(37, 'a') + "\xD0\xAE" + QByteArray(20, 'b') + "\xFF", false}),
    [](const auto& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

class HalfUtf8Detection : public ::testing::TestWithParam<Utf8Case> {};

// Refused as half UTF-8: four valid sequences or more for every stray.
TEST_P(HalfUtf8Detection, NeedsFourValidSequencesForEveryStray)
{
    EXPECT_EQ(season::looksLikeHalfUtf8(GetParam().bytes), GetParam().utf8)
        << GetParam().bytes.toHex(' ').toStdString();
}

// Sequences are counted, not bytes: eight euro signs are 24 bytes but 8 sequences, just enough for
// the two strays of the cut one. Input without a stray is not half UTF-8, however much of it is
// valid. The last case has two valid pairs, D0 AB and D1 B2, against six strays.
INSTANTIATE_TEST_SUITE_P(
    Bytes, HalfUtf8Detection,
    ::testing::Values(
        Utf8Case{"ASCII only", "12\r\nabc\r\n", false},
        Utf8Case{"all UTF-8", "\xD0\xAE\xD0\xB3", false},
        Utf8Case{"Windows-1251 Cyrillic", "\xDE\xE3", false},
        Utf8Case{"four pairs and a stray", "\xD0\xAE\xD0\xB3\xD0\xAE\xD0\xB3\xFF", true},
        Utf8Case{"three pairs and a stray", "\xD0\xAE\xD0\xB3\xD0\xAE\xFF", false},
        Utf8Case{"a stray first, then four pairs", "\xFF\xD0\xAE\xD0\xB3\xD0\xAE\xD0\xB3", true},
        // The cut euro's two bytes are two strays.
        Utf8Case{"eight euros and a cut one", QByteArray("\xE2\x82\xAC").repeated(8) + "\xE2\x82",
                 true},
        Utf8Case{"seven euros and a cut one", QByteArray("\xE2\x82\xAC").repeated(7) + "\xE2\x82",
                 false},
        Utf8Case{"eight pairs and two strays", QByteArray("\xD0\xAE").repeated(8) + "\xC0\xC1",
                 true},
        Utf8Case{"Windows-1251 capital and quote pairs among letters",
                 "\xD0\xAB\xC2\xE5\xE3\xE0\xBB \xD1\xB2\xD7", false}),
    [](const auto& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// One file that must be refused, with what the result has to say about it. The content is made by
// a function, so the ten-megabyte one is built only when its test runs.
struct RefusedForm {
    const char* what;
    QByteArray (*bytes)();
    int line;  // 0: the fault has no line
    season::FileStatus status;
    const char* text;  // the character or piece the fault names, "" unchecked
};

void PrintTo(const RefusedForm& c, std::ostream* out)
{
    *out << c.what;
}

class RefusedFile : public SeasonFileTest, public ::testing::WithParamInterface<RefusedForm> {};

// A file that a save could not write back is refused whole, with the
// line and why, and nothing in memory changes.
TEST_P(RefusedFile, IsReportedWithItsLineAndChangesNothing)
{
    const RefusedForm& c = GetParam();
    const FileResult result = read(c.bytes());
    expectFailedReadLeftDataAlone(result);
    EXPECT_EQ(result.status, c.status) << str(result.message());
    EXPECT_EQ(result.line, c.line) << str(result.message());
    // Cases with an empty text leave the quoted piece unchecked; the others name the exact
    // character that the result must carry.
    if (*c.text) {
        EXPECT_EQ(str(result.text), c.text);
    }
}

QByteArray exampleWith(int index, const QString& line)
{
    // The index counts from 0 as in exampleLines, so a fault put there is reported at index + 1.
    QStringList lines = exampleLines();
    lines[index] = line;
    return seasonFileBytes(lines);
}

QByteArray utf8ExampleWith(int index, const QString& line)
{
    // The same change as in exampleWith, but the file is in UTF-8 without a mark. It can therefore
    // hold characters that Windows-1251 has no byte for.
    QStringList lines = exampleLines();
    lines[index] = line;
    return utf8Lines(lines);
}

// The lines in UTF-16 (`unit` 2) or UTF-32 (4), CR LF, without a mark.
QByteArray wide(const QStringList& lines, int unit, bool bigEndian)
{
    QByteArray out;
    // Goes through whole code points. With a unit of 2 the upper bits of a code point above U+FFFF
    // would be lost, but the example has none.
    for (char32_t c : (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUcs4()) {
        for (int k = 0; k < unit; ++k) {
            // Little-endian puts the lowest byte first, with shifts 0, 8 and so on; big-endian
            // starts at the top, with 24, 16, 8, 0 for a unit of 4. The digit 2, code 0x32,
            // becomes 32 00 or 00 32 with a unit of 2.
            const int shift = 8 * (bigEndian ? unit - 1 - k : k);
            out += static_cast<char>((c >> shift) & 0xFF);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedFile,
    ::testing::Values(
        RefusedForm{"a CR inside a team name",
                    [] { return exampleWith(9, QStringLiteral("Лад\rья")); }, 10,
                    FileStatus::StrayCr, ""},
        RefusedForm{"a CR between the digits of a number",
                    [] { return exampleWith(3, QStringLiteral("3\r5")); }, 4, FileStatus::StrayCr,
                    ""},
        RefusedForm{"a CR at the start of a name",
                    [] { return exampleWith(11, QStringLiteral("\rЁ. Щукин")); }, 12,
                    FileStatus::StrayCr, ""},
        RefusedForm{"CR alone as the line end",
                    [] {
                        QByteArray b = seasonFileBytes(exampleLines());
                        // Not one LF is left, so this is reported once for the file and not as a
                        // stray CR in its first line.
                        return b.replace("\r\n", "\r");
                    },
                    0, FileStatus::CrLineEnds, ""},
        RefusedForm{"UTF-16 little-endian without a mark",
                    [] { return wide(exampleLines(), 2, false); }, 0, FileStatus::Utf16, ""},
        RefusedForm{"UTF-16 big-endian without a mark",
                    [] { return wide(exampleLines(), 2, true); }, 0, FileStatus::Utf16, ""},
        RefusedForm{"UTF-32 little-endian with a mark",
                    [] { return QByteArray("\xFF\xFE\0\0", 4) + wide(exampleLines(), 4, false); },
                    0, FileStatus::Utf32, ""},
        RefusedForm{"UTF-32 big-endian with a mark",
                    [] { return QByteArray("\0\0\xFE\xFF", 4) + wide(exampleLines(), 4, true); }, 0,
                    FileStatus::Utf32, ""},
        RefusedForm{"UTF-32 little-endian without a mark",
                    [] { return wide(exampleLines(), 4, false); }, 0, FileStatus::Utf32, ""},
        RefusedForm{"UTF-8 with one pilot name in Windows-1251",
                    [] {
                        // The @ is replaced after the encoding, which puts Windows-1251 bytes into
                        // a UTF-8 file; chopped(2) drops the CR LF that seasonFileBytes adds. The
                        // name brings 7 stray bytes, and the 50 Cyrillic letters left elsewhere
                        // are well over the 28 sequences needed to call the file half UTF-8.
                        return utf8ExampleWith(16, QStringLiteral("@"))
                            .replace("@",
                                     seasonFileBytes({QStringLiteral("Б. Бобров")}).chopped(2));
                    },
                    17, FileStatus::HalfUtf8, ""},
        RefusedForm{"UTF-8 with one character cut",
                    [] {
                        QByteArray b = utf8Lines(exampleLines());
                        const QByteArray name = QStringLiteral("Щукин").toUtf8();
                        // Each Cyrillic letter has two bytes in UTF-8. Without the last one, the
                        // final letter of the name is a lead byte with the line end right after
                        // it, which makes a single stray.
                        return b.replace(name, name.chopped(1));
                    },
                    12, FileStatus::HalfUtf8, ""},
        RefusedForm{"UTF-8 with Windows-1251 text after the last pilot",
                    [] { return utf8Lines(exampleLines()) + seasonFileBytes({"Дописано"}); }, 27,
                    FileStatus::HalfUtf8, ""},
        RefusedForm{"the byte 0x98 in a Windows-1251 team name",
                    [] { return exampleWith(9, QStringLiteral("Ке@др")).replace('@', '\x98'); }, 10,
                    FileStatus::UndefinedByte, ""},
        RefusedForm{"the byte 0x98 alone as a heading",
                    [] { return exampleWith(2, QStringLiteral("@")).replace('@', '\x98'); }, 3,
                    FileStatus::UndefinedByte, ""},
        RefusedForm{"a zero byte in a Windows-1251 pilot name",
                    [] { return exampleWith(16, QStringLiteral("Б.@Бобров")).replace('@', '\0'); },
                    17, FileStatus::ZeroByte, ""},
        RefusedForm{
            "a zero byte in a UTF-8 pilot name",
            [] { return utf8ExampleWith(16, QStringLiteral("Б.@Бобров")).replace('@', '\0'); }, 17,
            FileStatus::ZeroByte, ""},
        RefusedForm{"the control character U+0098 in UTF-8",
                    [] { return utf8ExampleWith(21, QStringLiteral("В.\u0098Вьюгин")); }, 22,
                    FileStatus::ControlCharacter, "\u0098"},
        RefusedForm{"UTF-16 little-endian",
                    [] {
                        const QString text = exampleLines().join(QStringLiteral("\r\n"));
                        QByteArray b("\xFF\xFE");
                        // Takes the two-byte units as they lie in memory, two bytes for each. They
                        // fit the mark FF FE on a little-endian machine.
                        b += QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                        text.size() * 2);
                        return b;
                    },
                    0, FileStatus::Utf16, ""},
        RefusedForm{"UTF-16 big-endian", [] { return QByteArray("\xFE\xFF\x00\x32", 4); }, 0,
                    FileStatus::Utf16, ""},
        RefusedForm{"UTF-8 Latin letter Windows-1251 lacks",
                    [] { return utf8ExampleWith(16, QStringLiteral("Ç. Bravo")); }, 17,
                    FileStatus::MissingCharacter, "Ç"},
        RefusedForm{"UTF-8 Chinese team name",
                    [] { return utf8ExampleWith(8, QStringLiteral("车队")); }, 9,
                    FileStatus::MissingCharacter, "车"},
        RefusedForm{"UTF-8 emoji in a stage heading",
                    [] { return utf8ExampleWith(2, QStringLiteral("С🏁")); }, 3,
                    FileStatus::MissingCharacter, "🏁"},
        RefusedForm{"UTF-8 mark with bytes that are no UTF-8",
                    [] {
                        // The mark declares the file to be UTF-8, so there is no weighing of valid
                        // against stray bytes: a wrong byte is reported as bad UTF-8 and not as a
                        // half-converted file.
                        return "\xEF\xBB\xBF" + utf8ExampleWith(11, QStringLiteral("Щукин"))
                                                    .replace("Щукин", "\xD9\xF3\xEA\xE8\xED");
                    },
                    12, FileStatus::BadUtf8, ""},
        RefusedForm{"a pilot name one character too long",
                    [] { return exampleWith(16, QString(256, u'Б')); }, 17, FileStatus::TooLong,
                    ""},
        RefusedForm{"a UTF-8 team name one character too long",
                    [] { return utf8ExampleWith(8, QString(256, u'Л')); }, 9, FileStatus::TooLong,
                    ""},
        RefusedForm{"a ten-megabyte stage heading",
                    [] { return exampleWith(2, QString(10 * 1024 * 1024, u'ю')); }, 3,
                    FileStatus::TooLong, ""},
        RefusedForm{"Windows-1251 names that a save would turn into half UTF-8",
                    [] {
                        // Four UTF-8 pairs and one stray in the names; the
                        // strays after the last pilot keep the file itself
                        // Windows-1251.
                        QStringList lines = exampleLines();
                        for (int i : {1, 2, 4, 5, 8, 9, 11, 16, 21})
                            lines[i] = QStringLiteral("Name%1").arg(i);
                        lines[16] = QStringLiteral("Р«Р«Р«Р«Я");
                        // The file as read has 4 pairs against 4 strays, the Я and the three bytes
                        // FF, and so counts as Windows-1251. A save would drop the tail and leave
                        // 4 against 1, and the next read would refuse it. That is why this read is
                        // already refused, at the line of the name.
                        return seasonFileBytes(lines) + "\xFF\xFF\xFF\r\n";
                    },
                    17, FileStatus::LooksLikeUtf8, ""},
        RefusedForm{"Windows-1251 names that a save would turn into UTF-8",
                    [] {
                        // All names Latin but one, whose two letters make a
                        // UTF-8 pair; a byte after the last pilot keeps the
                        // file itself from being UTF-8.
                        QStringList lines = exampleLines();
                        for (int i : {1, 2, 4, 5, 8, 9, 11, 16, 21})
                            lines[i] = QStringLiteral("Name%1").arg(i);
                        lines[9] = QStringLiteral("В«");
                        // With the byte FF there is one pair and one stray, which is Windows-1251.
                        // Without it the sole high bytes of the file would be the pair C2 AB, and
                        // the whole would pass for valid UTF-8.
                        return seasonFileBytes(lines) + "\xFF\r\n";
                    },
                    10, FileStatus::LooksLikeUtf8, ""}),
    [](const auto& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(SeasonFileTest, NamesOfTheLongestLengthReadAndSaveBack)
{
    QStringList lines = exampleLines();
    lines[1] = QString(season::kMaxNameLength, u'С');
    // 250 Latin letters and the 5 of "Ладья" make exactly 255, the longest length allowed; 256 is
    // refused in the cases above. The length is counted in characters, whatever the letters are.
    lines[9] = QString(season::kMaxNameLength - 5, u'a') + QStringLiteral("Ладья");
    ASSERT_TRUE(read(seasonFileBytes(lines)).ok());
    EXPECT_EQ(s_->etap_name[1], lines[1]);
    // An empty answer from textProblem means that the text can be saved.
    EXPECT_EQ(season::textProblem(lines[9]), QString());
    ASSERT_TRUE(season::saveSeasonFile(*s_, path()).ok());
    EXPECT_EQ(bytes(), seasonFileBytes(lines));
}

// --- Messages: short and exact ---------------------------------------------

class SeasonMessages : public SeasonFileTest {
protected:
    void SetUp() override
    {
        // The base comes first: it makes the directory and the records that the lines below rely
        // on.
        SeasonFileTest::SetUp();
        // A folder name that chained arg() calls would eat.
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("a%1b%2")));
        file_ = dir_.filePath(QStringLiteral("a%1b%2/2003.txt"));
    }

    // Does the work of read() for the file in the folder with percent signs, so the path in the
    // messages contains markers.
    FileResult readHere(const QByteArray& content)
    {
        QFile f(file_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        // The QFile lives until the method returns and may still hold data in its buffer, so it is
        // closed before the reader opens the file.
        f.close();
        return season::readSeasonFile(*s_, file_);
    }

    QString shownFile() const { return QDir::toNativeSeparators(file_); }

    QString file_;
};

TEST_F(SeasonMessages, APercentInThePathStaysAsItIsAndNumbersStayInPlace)
{
    QStringList lines = exampleLines();
    lines[7] = QStringLiteral("31");
    EXPECT_EQ(str(readHere(seasonFileBytes(lines)).message()),
              str(QStringLiteral("В строке 8 файла сезона ") + shownFile() +
                  QStringLiteral(" число команд равно 31, а больше 30 быть не может.")));

    lines = exampleLines();
    // The line does not begin with a number, so it counts as 0 and the read succeeds; the 40000
    // further on is not looked at.
    lines[12] = QStringLiteral("%1%2 40000");
    EXPECT_EQ(str(readHere(seasonFileBytes(lines)).message()), "");  // reads as 0

    // Now the number comes first and is out of range. The line is quoted with its %1, and the
    // path, the line number and the limits still stand in their right places.
    lines[12] = QStringLiteral("40000 %1");
    EXPECT_EQ(str(readHere(seasonFileBytes(lines)).message()),
              str(QStringLiteral("В строке 13 файла сезона ") + shownFile() +
                  QStringLiteral(" число «40000 %1» выходит за пределы от -32768 до 32767 "
                                 "(здесь должно стоять место пилота на этапе).")));

    EXPECT_EQ(str(readHere(seasonFileBytes(exampleLines().mid(0, 5))).message()),
              str(QStringLiteral("Файл сезона ") + shownFile() +
                  QStringLiteral(" кончается раньше, чем ожидалось: в строке 6 должно стоять "
                                 "краткое название этапа.")));

    // The folder in the path is missing, and the message names both the file that was to be saved
    // and the folder that is not there.
    EXPECT_EQ(str(season::writeSeasonFile(*s_, dir_.filePath("a%1b%2/нет/2003.txt")).message()),
              str(QStringLiteral("Не удалось сохранить файл ") +
                  QDir::toNativeSeparators(dir_.filePath("a%1b%2/нет/2003.txt")) +
                  QStringLiteral(": папки ") +
                  QDir::toNativeSeparators(dir_.filePath("a%1b%2/нет")) + QStringLiteral(" нет.")));
}

TEST_F(SeasonMessages, AHugeNumberLineIsQuotedByItsFirstFortyCharacters)
{
    // A line of more than a million digits. It must neither overflow while the number is worked
    // out nor fill the message.
    QByteArray line = "9";
    line += QByteArray(1024 * 1024, '7');
    QStringList lines = exampleLines();
    // The file stops right after this line. The number is refused as soon as it is read, so the
    // missing rest does not come up.
    QByteArray content = seasonFileBytes(lines.mid(0, 3)) + line + "\r\n";
    const FileResult result = readHere(content);
    EXPECT_FALSE(result.ok());
    // The quote holds 40 characters, the 9 and 39 sevens, and the dots show that more was cut off.
    EXPECT_EQ(str(result.message()),
              str(QStringLiteral("В строке 4 файла сезона ") + shownFile() +
                  QStringLiteral(" число «9") + QString(39, u'7') +
                  QStringLiteral("…» выходит за пределы от -32768 до 32767 (здесь должно стоять "
                                 "число классифицированных пилотов этапа).")));
}

TEST_F(SeasonFileTest, NamesThatCannotBeSavedAreShownWithTheirLineBreaksAndCut)
{
    EXPECT_EQ(str(season::textProblem(QStringLiteral("Ладья\r"))),
              "«Ладья[CR]» содержит возврат каретки (показан как [CR]).");
    EXPECT_EQ(str(season::textProblem(QStringLiteral("Лад\nья"))),
              "«Лад[LF]ья» содержит перевод строки (показан как [LF]).");
    // The line break is character 46 and falls outside the 40 that are shown. The sentence still
    // names it, so the search for faults looks at the whole text and not at the quoted piece.
    const QString longName = QString(45, u'Щ') + u'\n';
    EXPECT_EQ(str(season::textProblem(longName)),
              str(u'«' + QString(40, u'Щ') +
                  QStringLiteral("…» содержит перевод строки (показан как [LF]).")));
    EXPECT_EQ(str(season::textProblem(QString(256, u'Щ'))),
              str(u'«' + QString(40, u'Щ') + QStringLiteral("…» длиннее 255 знаков (длина 256).")));
    EXPECT_EQ(str(season::textProblem(QStringLiteral("Ё.\u0000Щ"))),
              "«Ё.[U+0000]Щ» содержит нулевой символ (U+0000).");
    EXPECT_EQ(str(season::textProblem(QStringLiteral("Ке\u0098др"))),
              "в «Ке[U+0098]др» есть символы, которых нет в кодировке Windows-1251.");
    // A surrogate pair is never cut in half.
    const QString emoji = QString(39, u'x') + QStringLiteral("🏁🏁");
    // The first emoji takes units 40 and 41 of the text. A cut after 40 would keep half of it, so
    // the quote ends after the 39 letters.
    EXPECT_EQ(str(season::textProblem(emoji)),
              str(QStringLiteral("в «") + QString(39, u'x') +
                  QStringLiteral("…» есть символы, которых нет в кодировке Windows-1251.")));
}

// --- Changed elsewhere -----------------------------------------------------

// Two records read the same file, as two copies of the program would.
class TwoRecords : public SeasonFileTest {
protected:
    void SetUp() override
    {
        SeasonFileTest::SetUp();
        // Both records read the same bytes and start with the same idea of the file. Whichever
        // saves first leaves the other behind.
        writeBytes(seasonFileBytes(exampleLines()));
        first_ = std::make_unique<Season>();
        second_ = std::make_unique<Season>();
        ASSERT_TRUE(season::readSeasonFile(*first_, path()).ok());
        ASSERT_TRUE(season::readSeasonFile(*second_, path()).ok());
    }

    // Gives the bytes that a save of this record would produce. It writes to another file and
    // takes the record as const, so neither 2003.txt nor what the record last saw is affected.
    QByteArray bytesOf(const Season& s)
    {
        const QString other = path(QStringLiteral("other.txt"));
        EXPECT_TRUE(season::writeSeasonFile(s, other).ok());
        return bytes(QStringLiteral("other.txt"));
    }

    std::unique_ptr<Season> first_;
    std::unique_ptr<Season> second_;
};

TEST_F(TwoRecords, EachSavesOnlyOverWhatItLastSawUnlessTold)
{
    second_->pil_name[1] = QStringLiteral("Вторая копия");
    ASSERT_TRUE(season::saveSeasonFile(*second_, path()).ok());
    const QByteArray secondBytes = bytes();

    first_->pil_name[2] = QStringLiteral("Первая копия");
    const FileResult refused = season::saveSeasonFile(*first_, path());
    EXPECT_FALSE(refused.ok());
    // A change made elsewhere is no error with a sentence of its own: the message is empty, and
    // the caller has to ask changedElsewhere() to learn why nothing was saved.
    EXPECT_TRUE(refused.changedElsewhere());
    EXPECT_EQ(refused.message(), QString());
    EXPECT_EQ(bytes(), secondBytes) << "the other copy's work is still there";
    // Being refused does not count as having seen the file. If it did, simply trying twice would
    // overwrite the other copy's work.
    EXPECT_FALSE(season::saveSeasonFile(*first_, path()).ok()) << "and stays protected";

    ASSERT_TRUE(season::saveSeasonFile(*first_, path(), season::Overwrite::Always).ok());
    EXPECT_EQ(bytes(), bytesOf(*first_));
    // The first saves on freely now; the second is the one behind.
    first_->pil_name[3] = QStringLiteral("Снова первая");
    // The forced save also brought the record up to date, so this one needs no Overwrite::Always.
    // The second record still knows the file from its own save, and that content is gone by now.
    EXPECT_TRUE(season::saveSeasonFile(*first_, path()).ok());
    EXPECT_TRUE(season::saveSeasonFile(*second_, path()).changedElsewhere());
    EXPECT_EQ(bytes(), bytesOf(*first_));

    // A fresh read brings the second up to date.
    ASSERT_TRUE(season::readSeasonFile(*second_, path()).ok());
    EXPECT_TRUE(season::saveSeasonFile(*second_, path()).ok());
}

TEST_F(TwoRecords, AFailedReadKeepsWhatTheRecordLastSaw)
{
    // A single line with the count 31, which the reader refuses. The file is now different from
    // what both records have seen.
    writeBytes(seasonFileBytes({"31"}));
    EXPECT_FALSE(season::readSeasonFile(*first_, path()).ok());
    // The reader did open the new bytes, but the record did not take them in. The save must
    // therefore still see a change and leave those bytes alone.
    EXPECT_TRUE(season::saveSeasonFile(*first_, path()).changedElsewhere());
    EXPECT_EQ(bytes(), seasonFileBytes({"31"}));
}

TEST_F(TwoRecords, ARecordThatNeverSawTheFileSavesWithoutAsking)
{
    // This record was never read from a file, so it has nothing to compare with and replaces the
    // existing one without a question.
    auto fresh = filledSeason();
    EXPECT_TRUE(season::saveSeasonFile(*fresh, path()).ok());
    // The record now knows the file, and a save elsewhere shows.
    EXPECT_TRUE(season::saveSeasonFile(*first_, path()).changedElsewhere());
    ASSERT_TRUE(season::saveSeasonFile(*first_, path(), season::Overwrite::Always).ok());
    // The fresh record is refused now, which shows that its own first save made it remember the
    // file.
    EXPECT_TRUE(season::saveSeasonFile(*fresh, path()).changedElsewhere());
}

// One thing that may happen to the file between a read and a save. asks tells whether the save
// must stop and report the change.
struct ChangeCase {
    const char* what;
    void (*change)(const QString& path);
    bool asks;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.what;
}

class FileChange : public TwoRecords, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FileChange, AsksOnlyWhenTheContentIsOther)
{
    const QByteArray before = bytes();
    GetParam().change(path());
    const FileResult result = season::saveSeasonFile(*first_, path());
    EXPECT_EQ(result.changedElsewhere(), GetParam().asks);
    // Being asked and being saved exclude each other: the save either reports the change and
    // writes nothing, or it succeeds.
    EXPECT_EQ(result.ok(), !GetParam().asks);
    if (GetParam().asks)
        EXPECT_NE(bytes(), bytesOf(*first_));
    else
        EXPECT_EQ(bytes(), bytesOf(*first_));
}

// The file is closed when the function returns, so the new content is on disk before the save
// looks at it.
void rewrite(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray current(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The content decides. The same bytes written again do not count as a change, while one changed
// digit does, even though the size stays the same. An empty line at the end is a change as well,
// although the reader would ignore it. A deleted file leaves nothing to protect, so the save
// simply makes it anew.
INSTANTIATE_TEST_SUITE_P(
    Changes, FileChange,
    ::testing::Values(
        ChangeCase{"nothing", [](const QString&) {}, false},
        ChangeCase{"rewritten with the same bytes",
                   [](const QString& p) { rewrite(p, current(p)); }, false},
        ChangeCase{
            "one place changed, same size",
            [](const QString& p) { rewrite(p, current(p).replace("2\r\n0\r\n0", "2\r\n0\r\n1")); },
            true},
        ChangeCase{"a line added", [](const QString& p) { rewrite(p, current(p) + "\r\n"); }, true},
        ChangeCase{"emptied", [](const QString& p) { rewrite(p, QByteArray()); }, true},
        ChangeCase{"deleted", [](const QString& p) { QFile::remove(p); }, false}),
    [](const auto& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Every sentence a failed read or save shows, worded from its status and
// particulars: each wording checked once, here.
struct Wording {
    // Pairs a result with the full sentence it must give. The result is built by hand, so even
    // faults that are hard to bring about on a real disk can be checked.
    const char* name;
    FileResult (*result)();
    const char* message;
};

void PrintTo(const Wording& c, std::ostream* out)
{
    *out << c.name;
}

FileResult fault(FileStatus status, int line = 0)
{
    return FileResult::failure(status, QStringLiteral("/сезоны/2003.txt"), line);
}

FileResult unsavable(season::TextFault textFault, const QString& text)
{
    // A text that cannot be saved has no line, as there is no file to point into; what is wrong
    // and the text itself go into fields of their own.
    FileResult r = fault(FileStatus::UnsavableText);
    r.textFault = textFault;
    r.text = text;
    return r;
}

// The step goes in with the error because one error number can mean different things. EACCES while
// checking is a write-protected file; while creating the new file it is a protected folder. The
// folder goes into text and is empty where the sentence does not need it.
FileResult writeFailed(int error, season::SaveStep step, const QString& folder = {})
{
    FileResult r = fault(FileStatus::WriteFailed);
    r.systemError = error;
    r.step = step;
    r.text = folder;
    return r;
}

class FileMessage : public ::testing::TestWithParam<Wording> {};

TEST_P(FileMessage, IsWordedFromTheStatus)
{
    EXPECT_EQ(str(GetParam().result().message()), GetParam().message);
}

using season::SaveStep;
using season::TextFault;

// Ok and ChangedElsewhere give an empty message. For a write that failed, the sentence is chosen
// from the error number and the step together, and with error 0 while replacing the old file it
// says just that the replacement did not work.
INSTANTIATE_TEST_SUITE_P(
    All, FileMessage,
    ::testing::Values(
        Wording{"Ok", [] { return FileResult{}; }, ""},
        Wording{"ChangedElsewhere", [] { return fault(FileStatus::ChangedElsewhere); }, ""},
        Wording{"NotFound", [] { return fault(FileStatus::NotFound); },
                "Не удалось открыть файл сезона /сезоны/2003.txt: такого файла нет"},
        Wording{"FolderInstead", [] { return fault(FileStatus::FolderInstead); },
                "Не удалось открыть файл сезона /сезоны/2003.txt: на месте файла стоит папка"},
        Wording{"NoReadPermission", [] { return fault(FileStatus::NoReadPermission); },
                "Не удалось открыть файл сезона /сезоны/2003.txt: нет прав на чтение файла"},
        Wording{"OpenFailed",
                [] {
                    FileResult r = fault(FileStatus::OpenFailed);
                    // This status has no wording of its own for the cause: the reason is put after
                    // the path exactly as given.
                    r.reason = QStringLiteral("Too many open files");
                    return r;
                },
                "Не удалось открыть файл сезона /сезоны/2003.txt: Too many open files"},
        Wording{"ReadFailed",
                [] {
                    FileResult r = fault(FileStatus::ReadFailed);
                    r.reason = QStringLiteral("Input/output error");
                    return r;
                },
                "Не удалось прочитать файл сезона /сезоны/2003.txt: Input/output error"},
        Wording{"Utf16", [] { return fault(FileStatus::Utf16); },
                "Файл сезона /сезоны/2003.txt записан в кодировке UTF-16. Сохраните его в "
                "кодировке Windows-1251."},
        Wording{"Utf32", [] { return fault(FileStatus::Utf32); },
                "Файл сезона /сезоны/2003.txt записан в кодировке UTF-32. Сохраните его в "
                "кодировке Windows-1251."},
        Wording{"CrLineEnds", [] { return fault(FileStatus::CrLineEnds); },
                "В файле сезона /сезоны/2003.txt строки кончаются одним знаком возврата каретки "
                "(CR), без перевода строки (LF). Сохраните его с концами строк CR LF."},
        Wording{"HalfUtf8", [] { return fault(FileStatus::HalfUtf8, 17); },
                "Файл сезона /сезоны/2003.txt записан в кодировке UTF-8 лишь отчасти: строка 17 "
                "— не в UTF-8. Сохраните весь файл в одной кодировке (Windows-1251 или UTF-8)."},
        Wording{"NoCodePage", [] { return fault(FileStatus::NoCodePage); },
                "Кодировка Windows-1251 недоступна."},
        Wording{"LooksLikeUtf8",
                [] {
                    return withParticulars(fault(FileStatus::LooksLikeUtf8, 17), "",
                                           QStringLiteral("Р«Р«Р«Р«Я"));
                },
                "Файл сезона /сезоны/2003.txt нельзя сохранить так, чтобы он читался как прежде: "
                "его названия в кодировке Windows-1251 выглядят как текст UTF-8 (например, в "
                "строке 17 «Р«Р«Р«Р«Я»). Добавьте в одно из названий русскую букву."},
        Wording{
            "EndsEarly",
            [] { return withParticulars(fault(FileStatus::EndsEarly, 9), "название команды", {}); },
            "Файл сезона /сезоны/2003.txt кончается раньше, чем ожидалось: в строке 9 "
            "должно стоять название команды."},
        Wording{"StrayCr", [] { return fault(FileStatus::StrayCr, 10); },
                "В строке 10 файла сезона /сезоны/2003.txt посреди строки стоит лишний знак "
                "возврата каретки (CR), а не конец строки."},
        Wording{"TooLong",
                [] {
                    // Carries the kind of line, the whole text and its length. The length is given
                    // as a number of its own, since the quote in the sentence is cut after 40
                    // characters.
                    return withParticulars(fault(FileStatus::TooLong, 17), "имя пилота",
                                           QString(256, u'Б'), 256);
                },
                "В строке 17 файла сезона /сезоны/2003.txt имя пилота длиннее 255 знаков (длина "
                "256): «ББББББББББББББББББББББББББББББББББББББББ…»."},
        Wording{"BadUtf8", [] { return fault(FileStatus::BadUtf8, 12); },
                "В строке 12 файла сезона /сезоны/2003.txt есть байты, которые не составляют "
                "символа UTF-8."},
        Wording{"ZeroByte", [] { return fault(FileStatus::ZeroByte, 17); },
                "В строке 17 файла сезона /сезоны/2003.txt стоит нулевой байт (0x00), а в "
                "названиях его быть не может."},
        Wording{"UndefinedByte", [] { return fault(FileStatus::UndefinedByte, 10); },
                "В строке 10 файла сезона /сезоны/2003.txt стоит байт 0x98, которому в кодировке "
                "Windows-1251 не соответствует никакой символ."},
        Wording{"ControlCharacter",
                [] {
                    // A control character cannot be seen, so the sentence shows just its code.
                    return withParticulars(fault(FileStatus::ControlCharacter, 22), "",
                                           QStringLiteral("\u0098"));
                },
                "В строке 22 файла сезона /сезоны/2003.txt есть управляющий символ U+0098, "
                "которого нет в кодировке Windows-1251."},
        Wording{"MissingCharacter",
                [] {
                    // The emoji is two units in a QString, but the sentence must name it as one
                    // character with one code, U+1F3C1.
                    return withParticulars(fault(FileStatus::MissingCharacter, 3), "",
                                           QStringLiteral("🏁"));
                },
                "В строке 3 файла сезона /сезоны/2003.txt есть символ «🏁» (U+1F3C1), которого "
                "нет в кодировке Windows-1251."},
        Wording{"NumberOutOfRange",
                [] {
                    return withParticulars(fault(FileStatus::NumberOutOfRange, 4),
                                           "число классифицированных пилотов этапа",
                                           QStringLiteral("-40000"));
                },
                "В строке 4 файла сезона /сезоны/2003.txt число «-40000» выходит за пределы от "
                "-32768 до 32767 (здесь должно стоять число классифицированных пилотов этапа)."},
        Wording{"CountTooLarge",
                [] {
                    return withParticulars(fault(FileStatus::CountTooLarge, 8), "число команд", {},
                                           31);
                },
                "В строке 8 файла сезона /сезоны/2003.txt число команд равно 31, а больше 30 быть "
                "не может."},
        Wording{"UnsavableLineFeed",
                [] { return unsavable(TextFault::LineFeed, QStringLiteral("Ка\nма")); },
                "Сезон не сохранён в файл /сезоны/2003.txt: «Ка[LF]ма» содержит перевод строки "
                "(показан как [LF])."},
        Wording{"UnsavableCarriageReturn",
                [] { return unsavable(TextFault::CarriageReturn, QStringLiteral("Ка\rма")); },
                "Сезон не сохранён в файл /сезоны/2003.txt: «Ка[CR]ма» содержит возврат каретки "
                "(показан как [CR])."},
        Wording{"UnsavableBothBreaks",
                [] {
                    // The quote shows the breaks in the order of the text, CR and then LF, while
                    // the explanation after it has a fixed order with the line feed first.
                    return unsavable(TextFault::LineFeedAndCarriageReturn,
                                     QStringLiteral("Ка\r\nма"));
                },
                "Сезон не сохранён в файл /сезоны/2003.txt: «Ка[CR][LF]ма» содержит перевод "
                "строки и возврат каретки (показаны как [LF] и [CR])."},
        Wording{"UnsavableTooLong",
                [] { return unsavable(TextFault::TooLong, QString(300, u'Я')); },
                "Сезон не сохранён в файл /сезоны/2003.txt: "
                "«ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ…» длиннее 255 знаков (длина 300)."},
        Wording{"UnsavableNull",
                [] {
                    // The zero character is put in while the test runs, in place of U+0001. A
                    // QString knows its length, so the text keeps three characters and does not
                    // end at the zero.
                    return unsavable(TextFault::NullCharacter,
                                     QStringLiteral("А\u0001Б").replace(u'\u0001', QChar(u'\0')));
                },
                "Сезон не сохранён в файл /сезоны/2003.txt: «А[U+0000]Б» содержит нулевой символ "
                "(U+0000)."},
        Wording{"UnsavableMissing",
                [] { return unsavable(TextFault::MissingCharacters, QStringLiteral("车队")); },
                "Сезон не сохранён в файл /сезоны/2003.txt: в «车队» есть символы, которых нет в "
                "кодировке Windows-1251."},
        Wording{"UnsavableNoCodePage",
                [] { return unsavable(TextFault::NoCodePage, QStringLiteral("А")); },
                "Сезон не сохранён в файл /сезоны/2003.txt: кодировка Windows-1251 недоступна."},
        Wording{"UnsavableLooksLikeUtf8",
                [] { return unsavable(TextFault::LooksLikeUtf8, QStringLiteral("Р«Я")); },
                "Сезон не сохранён в файл /сезоны/2003.txt: в кодировке Windows-1251 названия "
                "сезона выглядят как текст UTF-8, и файл прочитался бы неверно (например, "
                "«Р«Я»). Добавьте в одно из названий русскую букву."},
        Wording{"WriteFailedFolderInstead", [] { return writeFailed(EISDIR, SaveStep::Check); },
                "Не удалось сохранить файл /сезоны/2003.txt: на месте файла стоит папка."},
        Wording{"WriteFailedNoFolder",
                [] { return writeFailed(ENOENT, SaveStep::Check, QStringLiteral("/сезоны")); },
                "Не удалось сохранить файл /сезоны/2003.txt: папки /сезоны нет."},
        Wording{"WriteFailedFolderIsFile",
                [] { return writeFailed(ENOTDIR, SaveStep::Check, QStringLiteral("/сезоны")); },
                "Не удалось сохранить файл /сезоны/2003.txt: /сезоны — не папка, а файл."},
        Wording{"WriteFailedProtectedFile", [] { return writeFailed(EACCES, SaveStep::Check); },
                "Не удалось сохранить файл /сезоны/2003.txt: файл защищён от записи."},
        Wording{"WriteFailedReadOnlyDisk", [] { return writeFailed(EROFS, SaveStep::Check); },
                "Не удалось сохранить файл /сезоны/2003.txt: диск доступен только для чтения."},
        Wording{"WriteFailedProtectedFolder", [] { return writeFailed(EACCES, SaveStep::Create); },
                "Не удалось сохранить файл /сезоны/2003.txt: папка защищена от записи (нет прав "
                "создать в ней файл)."},
        Wording{"WriteFailedDiskFull", [] { return writeFailed(ENOSPC, SaveStep::Write); },
                "Не удалось сохранить файл /сезоны/2003.txt: на диске не осталось места."},
        Wording{"WriteFailedUnknownReplace", [] { return writeFailed(0, SaveStep::Replace); },
                "Не удалось сохранить файл /сезоны/2003.txt: не удалось заменить старый файл "
                "новым."},
        Wording{"WriteFailedInPlace",
                [] {
                    // For this step the given reason is shown as it is, here with no error number
                    // set, and the sentence begins a little differently, with the words for a
                    // season file.
                    FileResult r = writeFailed(0, SaveStep::InPlace);
                    r.reason = QStringLiteral("No space left on device");
                    return r;
                },
                "Не удалось сохранить файл сезона /сезоны/2003.txt: No space left on device"},
        Wording{"BadDraft",
                [] {
                    // The reason is the whole message here, with its line break and without the
                    // path.
                    FileResult r = fault(FileStatus::BadDraft);
                    r.reason = QStringLiteral("Первая строка\nВторая строка");
                    return r;
                },
                "Первая строка\nВторая строка"},
        Wording{"SeasonExists",
                [] { return withParticulars(fault(FileStatus::SeasonExists), "", {}, 987); },
                "Сезон 0987 г. уже есть: /сезоны/2003.txt"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
