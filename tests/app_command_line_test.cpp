// The command line: `varnek --print ...` run as a child process, from a
// copy of the program in a temporary folder that holds its season files,
// with no display at all.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "season/season.h"
#include "season/season_file.h"

namespace {

// Runs the built program as a child process and checks its exit code, standard output and standard
// error against expected files, parsed JSON or exact messages. The fixture copies the program into
// a temporary folder once for a suite, rewrites the season files there before each test, and
// starts the child through run(), which hands back an Outcome. The parameterised suites derive
// from that fixture, so a row of theirs holds just the arguments and what to expect. The folder
// and the program path are static and shared by the tests of a suite, and only *.txt files are
// cleared between tests, so a test that puts another kind of file there has to remove it itself.
QByteArray sourceBytes(const QString& relative)
{
    QFile file(QDir(QStringLiteral(VARNEK_SOURCE_DIR)).filePath(relative));
    // EXPECT rather than ASSERT, because an ASSERT can only stand in a function that returns void.
    // After a failed open the result is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// What one run left behind. exitCode stays -1 when the child crashed, was killed or never ended,
// so a comparison with 0, 1 or 2 fails then, while a plain "not 0" check accepts it.
struct Outcome {
    int exitCode = -1;
    QByteArray out, err;
};

class CommandLine : public ::testing::Test {
protected:
    // One copy of the program for the suite; the season files are
    // written afresh for every test.
    static void SetUpTestSuite()
    {
        // Each suite built on this fixture, every instantiation of a parameterised one included,
        // runs this set-up for itself and gets its own folder and copy. The directory is held by
        // pointer so that TearDownTestSuite decides when it is deleted from disk.
        folder_ = new QTemporaryDir;
        program_ = folder_->filePath(QStringLiteral("varnek"));
        // The copy keeps the permissions of the original, so it can be executed. QFile::copy does
        // not overwrite, which is no trouble in a folder just made.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEK_PROGRAM), program_));
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override
    {
        QDir dir(folder_->path());
        // Tests overwrite 2003.txt with broken content and add files such as negative.txt.
        // Clearing the text files first keeps a test independent of the ones run before it.
        for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
            ASSERT_TRUE(dir.remove(name));
        // The season the program opens when no suffix is given; many tests rely on it being there
        // without naming it.
        writeFile(QStringLiteral("2003.txt"), sourceBytes(QStringLiteral("data/2003.txt")));
        writeFile(QStringLiteral("2002.txt"), sourceBytes(QStringLiteral("data/2002.txt")));
    }

    // A failed ASSERT in here ends only this helper: the test that called it is marked as failed
    // but goes on. The file is flushed and closed when the helper returns, before a child is
    // started to read it.
    static void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder_->filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Runs the program with no display: no DISPLAY, no WAYLAND_DISPLAY and
    // no QT_QPA_PLATFORM, unless `platform` names one.
    // `output` is a file for its standard output instead of a pipe.
    static Outcome run(const QStringList& arguments, const QString& platform = QString(),
                       const QString& output = QString())
    {
        // The child gets the environment of the test run with a few variables changed, so settings
        // such as library paths still reach it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess child;
        child.setProcessEnvironment(env);
        // A child that Qt stops on purpose leaves no core file behind.
        child.setChildProcessModifier([] {
            // The modifier runs in the child between fork and exec. The limit therefore holds for
            // the program, which inherits it across exec, and leaves the test process as it was.
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        // With the output sent to a file there is nothing to read from the pipe, so `out` stays
        // empty in the result.
        if (!output.isEmpty()) child.setStandardOutputFile(output);
        child.start(program_, arguments);
        Outcome result;
        // Ten seconds is the limit for a run. The wait also returns false when the program could
        // not be started, so the same failure text then stands for that case.
        if (!child.waitForFinished(10000)) {
            child.kill();
            // Waits for the killed child to be gone before `child` is destroyed at the return.
            child.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        // After a crash the exit code means nothing, so it is taken only from a normal exit and -1
        // is left otherwise.
        if (child.exitStatus() == QProcess::NormalExit) result.exitCode = child.exitCode();
        result.out = child.readAllStandardOutput();
        result.err = child.readAllStandardError();
        return result;
    }

    static QTemporaryDir* folder_;
    static QString program_;
};

QTemporaryDir* CommandLine::folder_ = nullptr;
QString CommandLine::program_;

// ---------------------------------------------------------------------------
// Printing, against the expected files of the sample after its start stage.

struct PrintCase {
    // Becomes the last part of the test's name, so it has to be unique within its instantiation
    // and made of letters, digits and underscores.
    const char* what;
    QStringList arguments;
    const char* expected;  // under tests/data/golden/
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// output; without it the struct would be shown as raw bytes.
void PrintTo(const PrintCase& c, std::ostream* os)
{
    *os << c.what;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added here.
class PrintsTheTable : public CommandLine, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintsTheTable, ToStandardOutput)
{
    const PrintCase& c = GetParam();
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.exitCode, 0);
    // Standard error must be empty too, so a warning printed beside a correct table fails the
    // test.
    EXPECT_EQ(r.err, QByteArray());
    // Compared byte for byte, line ends and encoding included.
    EXPECT_EQ(r.out, sourceBytes(QStringLiteral("tests/data/golden/") + QLatin1String(c.expected)))
        << r.out.toStdString();
}

// Several rows share an expected file on purpose. Plain --print, --print with --stage 12 and
// --print with \2003.txt must all give 2003_after_12_pilots.txt, which fixes stage 12 as the start
// stage and 2003.txt as the default season. The rows also vary the order of the options and the
// two spellings, "--format csv" and "--format=html". A row's name ends the test's name, as in
// Formats/PrintsTheTable.ToStandardOutput/csv.
INSTANTIATE_TEST_SUITE_P(
    Formats, PrintsTheTable,
    ::testing::Values(
        PrintCase{"text_by_default", {"--print"}, "2003_after_12_pilots.txt"},
        PrintCase{"teams_as_text", {"--print", "--teams"}, "2003_after_12_teams.txt"},
        PrintCase{"csv", {"--print", "--format", "csv"}, "2003_after_12_pilots.csv"},
        PrintCase{
            "html_teams", {"--format=html", "--teams", "--print"}, "2003_after_12_teams.html"},
        PrintCase{"json", {"--print", "--format", "json"}, "2003_after_12_pilots.json"},
        PrintCase{"start_stage_named", {"--print", "--stage", "12"}, "2003_after_12_pilots.txt"},
        PrintCase{"default_suffix_named", {"--print", "\\2003.txt"}, "2003_after_12_pilots.txt"},
        PrintCase{"suffix_before_the_option",
                  {"\\2003.txt", "--print", "--teams"},
                  "2003_after_12_teams.txt"}),
    [](const auto& param) { return std::string(param.param.what); });

// The outlook, with the same options, against its expected files.
INSTANTIATE_TEST_SUITE_P(
    Outlook, PrintsTheTable,
    ::testing::Values(
        PrintCase{"outlook_text", {"--outlook"}, "2003_outlook_after_12_pilots.txt"},
        PrintCase{
            "outlook_teams_text", {"--outlook", "--teams"}, "2003_outlook_after_12_teams.txt"},
        PrintCase{
            "outlook_csv", {"--outlook", "--format", "csv"}, "2003_outlook_after_12_pilots.csv"},
        PrintCase{"outlook_teams_csv",
                  {"--outlook", "--teams", "--format=csv"},
                  "2003_outlook_after_12_teams.csv"},
        PrintCase{
            "outlook_html", {"--format", "html", "--outlook"}, "2003_outlook_after_12_pilots.html"},
        PrintCase{"outlook_teams_html",
                  {"--outlook", "--teams", "--format", "html"},
                  "2003_outlook_after_12_teams.html"},
        PrintCase{"outlook_json",
                  {"--outlook", "--format", "json", "--stage", "12"},
                  "2003_outlook_after_12_pilots.json"},
        PrintCase{"outlook_teams_json",
                  {"\\2003.txt", "--outlook", "--teams", "--format", "json"},
                  "2003_outlook_after_12_teams.json"}),
    [](const auto& param) { return std::string(param.param.what); });

// Pins the JSON form of the outlook, which other programs may read: the heading values, the exact
// set of keys in a row, and the values once the season is over.
TEST_F(CommandLine, OutlookJsonKeepsItsKeys)
{
    const Outcome r = run({"--outlook", "--stage", "3", "--format", "json", "\\2002.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(doc[QStringLiteral("season")].toString(), QStringLiteral("Чемпионат 2002 г."));
    EXPECT_EQ(doc[QStringLiteral("stage")].toInt(), 3);
    // The 2002 season has 17 stages, so after stage 3 there are 17 - 3 = 14 left.
    EXPECT_EQ(doc[QStringLiteral("remaining")].toInt(), 14);
    EXPECT_EQ(doc[QStringLiteral("view")].toString(), QStringLiteral("pilots"));
    for (const char* system : {"new", "old"}) {
        const QJsonArray rows = doc[QLatin1String(system)].toArray();
        // Without this an empty array would pass, since the loop below would have no row to check.
        ASSERT_FALSE(rows.isEmpty());
        for (const QJsonValue& row : rows) {
            QStringList keys = row.toObject().keys();
            keys.sort();
            // The whole list is compared, so a key that is added, dropped or renamed fails the
            // test. The expected names are in alphabetical order, to match the sorted keys.
            EXPECT_EQ(keys, (QStringList{"best", "clinch_place", "max_points", "name", "number",
                                         "points", "position", "title", "worst"}));
        }
    }
    // After the last stage: nothing open, nothing to clinch.
    const Outcome last = run({"--outlook", "--stage", "17", "--format", "json", "\\2002.txt"});
    ASSERT_EQ(last.exitCode, 0) << last.err.toStdString();
    const QJsonObject end = QJsonDocument::fromJson(last.out).object();
    EXPECT_EQ(end[QStringLiteral("remaining")].toInt(), 0);
    // On an empty array first() gives an undefined value, whose title reads as an empty string, so
    // the check below fails without a crash.
    const QJsonObject champion = end[QStringLiteral("new")].toArray().first().toObject();
    EXPECT_EQ(champion[QStringLiteral("title")].toString(), QStringLiteral("champion"));
    // The key must be present and hold null: a missing key would give an undefined value, for
    // which isNull() is false.
    EXPECT_TRUE(champion[QStringLiteral("clinch_place")].isNull());
}

// Exit code 2 stands for arguments the program does not accept, 1 for arguments that were fine but
// a season that could not be read.
TEST_F(CommandLine, OutlookExitCodes)
{
    // Stage 17 is accepted for 2002.txt in the test above, so the limit comes from the season that
    // is opened.
    EXPECT_EQ(run({"--outlook", "--stage", "17"}).exitCode, 2);  // the 2003 season has 16
    EXPECT_EQ(run({"--outlook", "--format", "pdf"}).exitCode, 2);
    const Outcome both = run({"--outlook", "--print"});
    EXPECT_EQ(both.exitCode, 2);
    // Only the beginning is compared, as more text may follow the message.
    EXPECT_TRUE(both.err.startsWith(
        QStringLiteral("varnek: --print и --outlook вместе не действуют").toUtf8()))
        << both.err.toStdString();
    // By the leading-number rule "abc" reads as 0 stages. The file then ends where the number of
    // teams should stand, so reading fails.
    writeFile(QStringLiteral("2003.txt"), QByteArray("abc\r\n"));
    const Outcome broken = run({"--outlook"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.out.isEmpty());
    EXPECT_FALSE(broken.err.isEmpty());
}

TEST_F(CommandLine, StageAndSeasonChosen)
{
    const Outcome r = run({"--print", "--stage=3", "--format", "json", "\\2002.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(doc[QStringLiteral("season")].toString(), QStringLiteral("Чемпионат 2002 г."));
    EXPECT_EQ(doc[QStringLiteral("stage")].toInt(), 3);
    EXPECT_EQ(doc[QStringLiteral("view")].toString(), QStringLiteral("pilots"));
}

TEST_F(CommandLine, StagesAtBothEndsOfTheSeason)
{
    // Both limits belong to the range: 0 is the state before the first stage and 16 the last stage
    // of 2003.
    for (const char* stage : {"0", "16"}) {
        const Outcome r = run({"--print", "--stage", stage, "--format", "json"});
        ASSERT_EQ(r.exitCode, 0) << stage << r.err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(r.out)[QStringLiteral("stage")].toInt(),
                  QByteArray(stage).toInt());
    }
}

// A platform named but no display to use it: the print path must not
// need one.
TEST_F(CommandLine, NeedsNoDisplayEvenWhenAPlatformIsNamed)
{
    // Were the program to start a Qt GUI application here, the xcb platform would fail for lack of
    // a display and the run would not end with 0.
    const Outcome r = run({"--print"}, QStringLiteral("xcb"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, sourceBytes(QStringLiteral("tests/data/golden/2003_after_12_pilots.txt")));
}

// ---------------------------------------------------------------------------
// Help, version, mistakes.

TEST_F(CommandLine, HelpAndVersion)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty());
    const QString usage = QString::fromUtf8(help.out);
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Использование:\n"))) << help.out.toStdString();
    // Checks that each option is mentioned and leaves the wording of the help free to change.
    for (const char* option :
         {"--print", "--outlook", "--stage N", "--teams", "--format", "--version"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("varnek 1.0\n"));
}

struct MistakeCase {
    const char* what;
    QStringList arguments;
    // Compared as a whole line, with the "varnek: " prefix.
    const char* problem;  // the first line on standard error
};

void PrintTo(const MistakeCase& c, std::ostream* os)
{
    *os << c.what;
}

class Mistake : public CommandLine, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(Mistake, PrintsTheUsageToStandardErrorAndExits2)
{
    const MistakeCase& c = GetParam();
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    const QString err = QString::fromUtf8(r.err);
    // Field 0 between line feeds is the first line of the message.
    EXPECT_EQ(err.section(u'\n', 0, 0), QString::fromUtf8(c.problem));
    // Everything from the third line on must equal what --help prints, a final line feed included.
    // The second line is not compared.
    EXPECT_EQ(err.section(u'\n', 2), QString::fromUtf8(run({"--help"}).out));
}

// The stage rows name no season, so their range, 0 to 16, is that of 2003.txt. The value "12a"
// shows that the command line is stricter than the season file: there the leading-number rule
// would read it as 12, here it is refused. In the last row the flag is reported together with the
// value attached to it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Mistake,
    ::testing::Values(
        MistakeCase{
            "unknown_option", {"--print", "--colour"}, "varnek: неизвестный параметр «--colour»"},
        MistakeCase{
            "unknown_format", {"--print", "--format", "xml"}, "varnek: неизвестный формат «xml»"},
        MistakeCase{"stage_after_the_last",
                    {"--print", "--stage", "17"},
                    "varnek: этапа 17 нет: в этом сезоне этапы от 0 до 16"},
        MistakeCase{"negative_stage",
                    {"--print", "--stage=-1"},
                    "varnek: этапа -1 нет: в этом сезоне этапы от 0 до 16"},
        MistakeCase{"stage_not_a_number",
                    {"--print", "--stage", "12a"},
                    "varnek: номер этапа должен быть целым числом: «12a»"},
        MistakeCase{"stage_without_value",
                    {"--print", "--stage"},
                    "varnek: после --stage нужен номер этапа"},
        MistakeCase{"table_option_without_print",
                    {"--teams"},
                    "varnek: --stage, --teams и --format действуют только вместе с --print"},
        MistakeCase{"value_given_to_a_flag",
                    {"--print=yes"},
                    "varnek: неизвестный параметр «--print=yes»"}),
    [](const auto& param) { return std::string(param.param.what); });

// A season file whose stage count is negative opens in the window on stage
// 0; printing it is no mistake, and only a stage the user names is checked.
TEST_F(CommandLine, NegativeStageCountPrintsStageZeroAndChecksOnlyAGivenStage)
{
    // -2 stages, so no stage lines follow; then one team, "Team", and two pilots. The pilots'
    // names stand directly below each other because there is no stage to give results for.
    writeFile(QStringLiteral("negative.txt"), "-2\r\n1\r\nTeam\r\n2\r\nAnna\r\nBoris\r\n");
    for (const QStringList& arguments :
         {QStringList{"--print", "--format", "json", "\\negative.txt"},
          QStringList{"--print", "--stage", "0", "--format", "json", "\\negative.txt"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome r = run(arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(doc[QStringLiteral("stage")].toInt(), 0);
        // Both pilots are listed although no stage exists.
        EXPECT_EQ(doc[QStringLiteral("new")].toArray().size(), 2);
    }
    const Outcome text = run({"--print", "\\negative.txt"});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(text.out).startsWith(
        QStringLiteral("Чемпионат 2002 г. — до первого этапа\n")))
        << text.out.toStdString();

    // The upper end of the range in the message is 0 and not -2, so stage 0 stays valid for such a
    // file while stage 1 is already beyond it.
    const Outcome beyond = run({"--print", "--stage", "1", "\\negative.txt"});
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_TRUE(beyond.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(beyond.err).section(u'\n', 0, 0),
              QStringLiteral("varnek: этапа 1 нет: в этом сезоне этапы от 0 до 0"));
}

// Standard output that takes nothing (a full disk): the program says so
// and why, and does not end as if it had printed.
struct FullCase {
    const char* what;
    QStringList arguments;
    // The whole of standard error, final line feed included.
    const char* message;  // on standard error
};

void PrintTo(const FullCase& c, std::ostream* os)
{
    *os << c.what;
}

class FullOutput : public CommandLine, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullOutput, ExitsNonZeroWithTheReasonOnStandardError)
{
    // Linux's /dev/full can be opened, but every write to it fails with "no space left on device",
    // which stands in for a full disk.
    const Outcome r = run(GetParam().arguments, QString(), QStringLiteral("/dev/full"));
    EXPECT_EQ(r.exitCode, 1);
    // Equality, not a prefix: the usage text must not follow, since the arguments were right.
    EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8(GetParam().message));
}

// A short text stays in the output buffer until the end; a page is longer
// than the buffer and fails on the way.
INSTANTIATE_TEST_SUITE_P(
    Outputs, FullOutput,
    ::testing::Values(FullCase{"text",
                               {"--print"},
                               "varnek: не удалось вывести таблицу: на диске не осталось места\n"},
                      FullCase{"html",
                               {"--print", "--format", "html"},
                               "varnek: не удалось вывести таблицу: на диске не осталось места\n"},
                      FullCase{"help",
                               {"--help"},
                               "varnek: не удалось вывести справку: на диске не осталось места\n"},
                      FullCase{"version",
                               {"--version"},
                               "varnek: не удалось вывести версию: на диске не осталось места\n"}),
    [](const auto& param) { return std::string(param.param.what); });

// A suffix with a blank reaches the program as several arguments when the
// shell splits it (`varnek --print \My season.txt`): like the window, the
// program takes the whole text after its name, words joined by a blank,
// wherever the options stand among them.
struct WordsCase {
    const char* what;
    QStringList arguments;
};

void PrintTo(const WordsCase& c, std::ostream* os)
{
    *os << c.what;
}

// Every row has to lead to the same file, "Мой сезон 2004.txt", and to the same output values.
class SuffixInWords : public CommandLine, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(SuffixInWords, NamesTheFileWithTheBlank)
{
    season::Season s;
    // Reads the same season through the library, to learn the stage count that the program should
    // report.
    ASSERT_TRUE(season::readSeasonFile(s, folder_->filePath(QStringLiteral("2002.txt"))).ok());
    writeFile(QStringLiteral("Мой сезон 2004.txt"), sourceBytes(QStringLiteral("data/2002.txt")));
    const Outcome r = run(GetParam().arguments);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    // The file is named 2004 and the heading is still expected to say 2002, so the heading does
    // not tell which file was opened.
    EXPECT_EQ(doc[QStringLiteral("season")].toString(), QStringLiteral("Чемпионат 2002 г."));
    // This does tell the files apart: the copied season has 17 stages, while the default one has
    // 16.
    EXPECT_EQ(doc[QStringLiteral("stageCount")].toInt(), s.etap_count);
    EXPECT_EQ(doc[QStringLiteral("stage")].toInt(), 2);
}

// In the second row the words \Мой, сезон and 2004.txt are separated by options; with those taken
// out, joining the rest with blanks gives the name. In the last row the words follow "--", which
// ends the options.
INSTANTIATE_TEST_SUITE_P(
    Shell, SuffixInWords,
    ::testing::Values(
        WordsCase{"split_by_the_shell",
                  {"--print", "--stage", "2", "--format", "json", "\\Мой", "сезон", "2004.txt"}},
        WordsCase{"options_between_the_words",
                  {"\\Мой", "--print", "сезон", "--stage=2", "2004.txt", "--format=json"}},
        WordsCase{"one_argument_with_the_blanks",
                  {"--print", "--stage", "2", "--format", "json", "\\Мой сезон 2004.txt"}},
        WordsCase{
            "after_the_end_of_options",
            {"--print", "--stage", "2", "--format", "json", "--", "\\Мой", "сезон", "2004.txt"}}),
    [](const auto& param) { return std::string(param.param.what); });

// \2003.txt exists by itself, but the extra word makes the name "2003.txt лишнее", which does not.
// The run fails with 1, as for a missing file, and not with 2, as for a mistake in the arguments.
TEST_F(CommandLine, SuffixWordsThatNameNoFileAreReportedAsTheJoinedName)
{
    const Outcome r = run({"--print", "\\2003.txt", "лишнее"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("2003.txt лишнее")))
        << r.err.toStdString();
}

// The reader's own message, exactly as the window would show it.
TEST_F(CommandLine, UnreadableSeasonFilePrintsTheReadersMessageAndExits1)
{
    // Three stages are announced, but the file ends after the first one's name "A" and short name
    // "B", where its number of classified pilots is due.
    writeFile(QStringLiteral("broken.txt"), "3\r\nA\r\nB\r\n");
    for (const char* suffix : {"\\missing.txt", "\\broken.txt"}) {
        SCOPED_TRACE(suffix);
        const Outcome r = run({"--print", suffix});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        season::Season s;
        // The test reads the same path itself, so the expected text follows the reader when its
        // wording changes. seasonPath turns the leading backslash into the directory separator.
        const season::FileResult read = season::readSeasonFile(
            s, season::seasonPath(folder_->path(), QString::fromLatin1(suffix)));
        ASSERT_FALSE(read.ok());
        // The message stands alone, without the "varnek: " prefix that mistakes in the arguments
        // get.
        EXPECT_EQ(QString::fromUtf8(r.err), read.message() + u'\n');
    }
}

// ---------------------------------------------------------------------------
// Without an option the arguments are the suffix and the window opens.

TEST_F(CommandLine, WithoutOptionsTheWindowModuleIsLoaded)
{
    // The copy has no module beside it: the program says so.
    const Outcome missing = run({"\\2003.txt"});
    // Exit code 1, not 2: the arguments are valid and only the module is lacking.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(missing.err)
                    .startsWith(QStringLiteral("varnek: не удалось загрузить окно программы:")))
        << missing.err.toStdString();

    // With it, the window's start needs a display, and there is none: Qt
    // stops there, which shows the window path was taken.
    const QString module = folder_->filePath(QStringLiteral("libvarnek_window.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEK_WINDOW_MODULE), module));
    const Outcome started = run({"\\2003.txt"});
    // Removed before the checks, since SetUp clears only *.txt files. Left behind, the module
    // would make the first half of this test fail if it were repeated in the same folder.
    QFile::remove(module);
    // Qt may end the process by a signal, which run() reports as -1, so any code but 0 is
    // accepted.
    EXPECT_NE(started.exitCode, 0);
    EXPECT_TRUE(started.out.isEmpty());
    EXPECT_TRUE(started.err.contains("platform plugin")) << started.err.toStdString();
}

}  // namespace
