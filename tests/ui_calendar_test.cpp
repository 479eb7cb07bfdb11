// «Календарь и команды…»: names renamed in place and saved show in the
// stage list and the chart at once; the refused removals say why; a save
// that fails keeps the old file and the dialog; «Отмена» changes nothing.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <functional>
#include <ostream>

#include "report/season_series.h"
#include "season/season_calendar.h"
#include "support/fits_screen.h"
#include "support/table_input.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/chart_window_probe.h"
#include "ui/chart/season_chart.h"
#include "ui/season_save.h"
#include "ui/seasons/calendar_dialog.h"
#include "ui/seasons/season_lists.h"
#include "ui/standings/season_commands.h"
#include "ui_standings_fixture.h"

namespace {

using platform::Answer;
using season::Season;

// Seventeen stages, results at the last; the last of three teams has a
// pilot at stage 2 only.
Season seventeenStages()
{
    // The arguments are stages, teams and pilots, in that order: 17 stages, 3 teams, 4 pilots.
    Season s = smallSeason(17, 3, 4);
    for (int e = 1; e <= 17; ++e) {
        // Four pilots are classified at every stage, stage 17 included, which is what makes
        // removing the last stage a refusal in the tests below. Pilot p finishes p-th everywhere;
        // pilots 1 and 2 drive for team 1, pilots 3 and 4 for team 2.
        s.etap_klass[e] = 4;
        for (int p = 1; p <= 4; ++p) {
            s.rez_tabl[p][e] = static_cast<season::Int>(p);
            s.com_tabl[p][e] = static_cast<season::Int>(p <= 2 ? 1 : 2);
        }
    }
    // This one cell is the whole tie to team 3: pilot 4 leaves team 2 for stage 2. Without it the
    // last team would have no pilot and could be removed.
    s.com_tabl[4][2] = 3;
    return s;
}

class CalendarTest : public StandingsWindowTest {
protected:
    // Opens the season in the standings window, then the dialog over it. The function returns void
    // because the ASSERT macros can be used only in such functions.
    void openDialog(const Season& s)
    {
        open(s);
        // The call returns while the dialog is still open, so the test goes on to drive the dialog
        // itself with clicks and keys.
        form_->findChild<SeasonCommands*>()->editCalendar();
        dialog_ = form_->findChild<CalendarDialog*>();
        ASSERT_NE(dialog_, nullptr);
        ASSERT_TRUE(dialog_->isVisible());
        ASSERT_TRUE(dialog_->isModal());
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_));
    }

    QTableWidget* stages() const { return listOf(dialog_, "Stages"); }
    QTableWidget* teams() const { return listOf(dialog_, "Teams"); }
    // Reads the standings window's own list, not the dialog's table, so it tells what the user
    // sees once the dialog has saved.
    QStringList stageList() const
    {
        QStringList out;
        for (int i = 0; i < probe(*form_).List1()->count(); ++i)
            out << probe(*form_).List1()->item(i)->text();
        return out;
    }

    // Found as a child of form_, which therefore owns it. The pointer has to be looked up again
    // after the dialog is closed and reopened.
    CalendarDialog* dialog_ = nullptr;
};

TEST_F(CalendarTest, FitsTheScreenWithEveryTextWhole)
{
    openDialog(sixPilotsSeason());
    expectFitsTheScreen(*dialog_);
}

TEST_F(CalendarTest, ARenamedStageShowsInTheStageListAndTheChartOnTheStageShown)
{
    openDialog(seventeenStages());
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Календарь и команды"));
    // The chart is opened before the save, so that the test sees an already open chart being
    // updated and not one built afresh from the new names.
    form_->openChart();
    ASSERT_NE(probe(*form_).chartWindow(), nullptr);
    // The chart may have taken the activation; the dialog needs it back before anything is typed
    // into its cells.
    dialog_->activateWindow();
    // The user looks at stage 5 when he opens the dialog.
    probe(*form_).List1()->setCurrentRow(4);
    // List rows count from 0 and stages from 1, so row 4 is stage 5.
    ASSERT_EQ(live_.posle_etapa, 5);
    QSignalSpy changed(dialog_, &CalendarDialog::seasonChanged);

    // Row 2 is stage 3; column 0 holds the full name and column 1 the short one. In the teams
    // table row 0 is team 1.
    typeInCell(stages(), 2, 0, QStringLiteral("Приморья"));
    typeInCell(stages(), 2, 1, QStringLiteral("Прм"));
    typeInCell(teams(), 0, 0, QStringLiteral("Северный ветер"));
    clickButton(dialog_, "Save");

    EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'\n').toStdString();
    // Three cells were edited, yet the signal comes once, for the save as a whole.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(dialog_->isVisible());
    Season expected = seventeenStages();
    expected.etap_name[3] = QStringLiteral("Приморья");
    expected.etap_short[3] = QStringLiteral("Прм");
    expected.com_name[1] = QStringLiteral("Северный ветер");
    // The whole file is compared, so a change to anything besides the three names would show here
    // too.
    EXPECT_EQ(fileBytes(), savedBytes(expected));
    EXPECT_EQ(live_.etap_name[3], QStringLiteral("Приморья"));
    ASSERT_EQ(stageList().size(), 17);
    EXPECT_EQ(stageList()[2], QStringLiteral("Приморья"));
    // The stage names are refreshed after the save; losing the selection on the way would move the
    // board from stage 5 to another stage.
    EXPECT_EQ(probe(*form_).List1()->currentRow(), 4) << "the stage shown stays";
    EXPECT_EQ(live_.posle_etapa, 5);
    // The board's headings name the systems, not the stage.
    EXPECT_EQ(probe(*form_).Label1()->text(), QStringLiteral("По новой системе:"));
    // The chart follows the board: its axis names the renamed stage.
    const report::SeasonSeries& series =
        chart::probe(*probe(*form_).chartWindow()).chart()->series();
    EXPECT_EQ(series.stageName[3], QStringLiteral("Приморья"));
    EXPECT_EQ(series.stageShort[3], QStringLiteral("Прм"));
}

// The new stage is renamed before saving, while the new team keeps the name the dialog gave it, so
// the expected season adds it as «Команда 4».
TEST_F(CalendarTest, AStageAndATeamAddedAtTheEndAreSavedAndListed)
{
    openDialog(seventeenStages());
    clickButton(dialog_, "StageAdd");
    clickButton(dialog_, "TeamAdd");
    // The added stage is the eighteenth, at row 17; typing into that row makes sense only if it
    // exists.
    ASSERT_EQ(stages()->rowCount(), 18);
    typeInCell(stages(), 17, 0, QStringLiteral("Финал"));
    typeInCell(stages(), 17, 1, QStringLiteral("Фин"));
    clickButton(dialog_, "Save");

    EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'\n').toStdString();
    Season expected = seventeenStages();
    // The calendar rules return an empty string when they succeed and the reason when they refuse.
    // They change the season passed in, here the expected one.
    ASSERT_TRUE(
        season::addStage(expected, QStringLiteral("Финал"), QStringLiteral("Фин")).isEmpty());
    ASSERT_TRUE(season::addTeam(expected, QStringLiteral("Команда 4")).isEmpty());
    EXPECT_EQ(fileBytes(), savedBytes(expected));
    EXPECT_EQ(stageList().size(), 18);
    EXPECT_EQ(stageList().back(), QStringLiteral("Финал"));
}

// --- Refusals --------------------------------------------------------------

struct Refusal {
    // Becomes the end of the test's name, so it may hold only characters that GoogleTest accepts
    // there.
    const char* name;
    // A function and not a value, because the test needs two equal seasons: one to open and one to
    // try the rule on.
    std::function<Season()> season;
    // The object name of the button that asks for the refused change.
    const char* button;
    std::function<QString(Season&)> rule;  // the calendar rule that refuses
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure message
// instead of the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

class CalendarRefusal : public CalendarTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CalendarRefusal, SaysWhyAndKeepsTheDialogAndTheFile)
{
    const Refusal& c = GetParam();
    openDialog(c.season());
    const QByteArray before = fileBytes();
    const int stageRows = stages()->rowCount();
    const int teamRows = teams()->rowCount();
    Season copy = c.season();
    // The expected text is taken from the rule itself, on a copy, so the wording is not repeated
    // here. It must not be empty, or the case would describe a change that is allowed.
    const QString why = c.rule(copy);
    ASSERT_FALSE(why.isEmpty());

    clickButton(dialog_, c.button);

    // Checked with ASSERT because the lines below index the first box.
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].text, why);
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(platform_.boxes[0].icon, platform::Icon::Warning);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(stages()->rowCount(), stageRows);
    EXPECT_EQ(teams()->rowCount(), teamRows);
    EXPECT_EQ(fileBytes(), before);
}

// Sixteen stages is the fewest the rules allow and eighteen the most, so removing from 16 and
// adding to 18 are refused. The seventeen-stage season is refused for its data instead: results at
// stage 17, and a pilot of team 3 at stage 2.
INSTANTIATE_TEST_SUITE_P(
    Removals, CalendarRefusal,
    ::testing::Values(Refusal{"LastStageHoldsResults", seventeenStages, "StageRemove",
                              [](Season& s) { return season::removeLastStage(s); }},
                      Refusal{"CalendarAtItsShortest", [] { return smallSeason(16, 2, 2); },
                              "StageRemove", [](Season& s) { return season::removeLastStage(s); }},
                      Refusal{"LastTeamHasAPilotAtOneStage", seventeenStages, "TeamRemove",
                              [](Season& s) { return season::removeLastTeam(s); }},
                      Refusal{"CalendarAtItsLongest", [] { return smallSeason(18, 2, 2); },
                              "StageAdd",
                              [](Season& s) {
                                  return season::addStage(s, QStringLiteral("Этап 19"),
                                                          QStringLiteral("19"));
                              }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CalendarTest, RemovalsThatNothingDependsOnAreSaved)
{
    Season s = smallSeason(17, 3, 2);
    // With nobody classified at stage 17 nothing depends on it, and 17 stages is one above the
    // shortest calendar, so the removal passes.
    s.etap_klass[17] = 0;
    openDialog(s);
    clickButton(dialog_, "StageRemove");
    clickButton(dialog_, "TeamRemove");
    EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(stages()->rowCount(), 16);
    EXPECT_EQ(teams()->rowCount(), 2);
    clickButton(dialog_, "Save");
    // The season was already handed to the dialog; now the same two rules are applied to this copy
    // to get the bytes the save should have written.
    ASSERT_TRUE(season::removeLastStage(s).isEmpty());
    ASSERT_TRUE(season::removeLastTeam(s).isEmpty());
    EXPECT_EQ(fileBytes(), savedBytes(s));
    EXPECT_EQ(stageList().size(), 16);
}

TEST_F(CalendarTest, ANameTheFileCannotHoldIsRefusedOnSave)
{
    openDialog(seventeenStages());
    const QByteArray before = fileBytes();
    // A short name of four letters is refused, while three, such as «Прм» above, are accepted. The
    // empty name for team 2 adds a second, independent error.
    typeInCell(stages(), 0, 1, QStringLiteral("Длин"));
    typeInCell(teams(), 1, 0, QString());
    clickButton(dialog_, "Save");
    ASSERT_EQ(platform_.boxes.size(), 1u);
    Season copy = seventeenStages();
    // Both reasons arrive in a single box, one on each line, the stage's before the team's.
    EXPECT_EQ(platform_.boxes[0].text,
              season::renameStage(copy, 1, QStringLiteral("Этап 1"), QStringLiteral("Длин")) +
                  u'\n' + season::renameTeam(copy, 2, QString()));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(fileBytes(), before);
    // Refusal happens before the live season is touched, although the dialog's table still shows
    // the rejected text.
    EXPECT_EQ(live_.etap_short[1], seventeenStages().etap_short[1]);
    EXPECT_EQ(seasons::cellText(stages(), 0, 1), QStringLiteral("Длин")) << "what was typed stays";
}

TEST_F(CalendarTest, CancelAndEscapeChangeNothing)
{
    openDialog(seventeenStages());
    const QByteArray before = fileBytes();
    typeInCell(stages(), 0, 0, QStringLiteral("Не сохранять"));
    clickButton(dialog_, "StageRemove");
    QTest::keyClick(dialog_, Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(live_.etap_name[1], QStringLiteral("Этап 1"));

    // A dialog closed with deleteLater would linger until its deferred delete is handled. Handling
    // it here makes the next findChild return the new dialog and not the closed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form_->findChild<SeasonCommands*>()->editCalendar();
    dialog_ = form_->findChild<CalendarDialog*>();
    ASSERT_NE(dialog_, nullptr);
    // The reopened dialog is filled from the live season, so nothing typed before Escape survives.
    EXPECT_EQ(seasons::cellText(stages(), 0, 0), QStringLiteral("Этап 1"));
    auto* cancel = dialog_->findChild<QPushButton*>(QStringLiteral("Cancel"));
    cancel->setFocus();
    // Return goes to the focused button, so it must act as «Отмена» here and close the dialog
    // without altering the file.
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(CalendarTest, AFileChangedElsewhereIsAskedAbout)
{
    openDialog(seventeenStages());
    // Stands in for another program: the file the window has open is read, one pilot is renamed
    // and it is written back behind the window's back.
    Season other;
    ASSERT_TRUE(season::readSeasonFile(other, dir_.path(season::kDefaultSuffix)).ok());
    other.pil_name[1] = QStringLiteral("Чужая правка");
    ASSERT_TRUE(season::saveSeasonFile(other, dir_.path(season::kDefaultSuffix)).ok());
    const QByteArray theirs = fileBytes();

    typeInCell(stages(), 0, 0, QStringLiteral("Моя правка"));
    // The scripted answer must be set before the click, since the question is asked and answered
    // within it.
    platform_.answers = {Answer::No};
    clickButton(dialog_, "Save");
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].text,
              ui::changedElsewhereQuestion(dir_.path(season::kDefaultSuffix)));
    EXPECT_EQ(fileBytes(), theirs);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(live_.etap_name[1], QStringLiteral("Этап 1"));

    // Yes to the same question overwrites the other program's file with the live season, now
    // holding the typed name.
    platform_.answers = {Answer::Yes};
    clickButton(dialog_, "Save");
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(live_.etap_name[1], QStringLiteral("Моя правка"));
    EXPECT_EQ(fileBytes(), savedBytes(live_));
}

TEST_F(CalendarTest, ASaveThatFailsKeepsTheOldFileWholeAndTheDialogOpen)
{
    openDialog(seventeenStages());
    const QByteArray before = fileBytes();
    typeInCell(stages(), 0, 0, QStringLiteral("Не влезет"));
    // The save runs in a child under a file-size limit smaller than the
    // file; it sends back what it saw.
    int fds[2];
    // The pipe is made before the fork so that parent and child share it; it carries the child's
    // report back.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write fail with an error the save can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // The current values are read first so that the hard limit is kept and only the soft one
        // drops, to 64 bytes. The limit concerns files, so the report through the pipe is not cut.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        // Painting waits on threads the child does not have.
        dialog_->setUpdatesEnabled(false);
        form_->setUpdatesEnabled(false);
        clickButton(dialog_, "Save");
        QString out;
        for (const BoxCall& box : platform_.boxes) out += box.title + u'|' + box.text + u'\n';
        // The bool is formatted as a number, so an open dialog gives "open|1".
        out += QStringLiteral("open|%1\n").arg(dialog_->isVisible());
        out += QStringLiteral("name|") + live_.etap_name[1] + u'\n';
        out += QStringLiteral("list|") + probe(*form_).List1()->item(0)->text() + u'\n';
        const QByteArray bytes = out.toUtf8();
        (void)!write(fds[1], bytes.constData(), bytes.size());
        // Leaves without destructors or exit handlers, so the child does not tear down the test's
        // objects and folder, which the parent still uses.
        _exit(0);
    }
    // Unless the parent closes its own writing end, the read loop below never sees the end of the
    // data and hangs.
    close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    // Reads until the child has closed its end, and only then waits for it; a child blocked on a
    // full pipe could otherwise never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const QStringList lines = QString::fromUtf8(answer).split(u'\n');
    // One box and three state lines, each ended by a line break, split into four texts and an
    // empty fifth. A second box or none at all would change the count.
    ASSERT_EQ(lines.size(), 5) << answer.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Ошибка!|Не удалось сохранить файл ")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("open|1"));
    EXPECT_EQ(lines[2], QStringLiteral("name|Этап 1"));
    EXPECT_EQ(lines[3], QStringLiteral("list|Этап 1"));
    EXPECT_EQ(fileBytes(), before) << "the season file is whole";
    // No half-written or temporary file may stay beside the season file.
    EXPECT_EQ(QDir(dir_.dir()).entryList(QDir::Files), QStringList{QStringLiteral("2003.txt")});
}

}  // namespace
