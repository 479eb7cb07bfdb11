// The windows keep the season safe: a save that fails on the way to disk
// takes the change back, a season file changed by someone else is not
// written over without asking, and a broken file's report stays short
// and exact whatever the program's folder is called.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>

#include "support/editor_probe.h"
#include "support/in_editor.h"
#include "ui/editor/results_editor.h"
#include "ui/season_save.h"
#include "ui_standings_fixture.h"

namespace {

using platform::Answer;
using season::Season;

// Works on the window held by form_, so a test has to fill form_ first, through open() or by
// building the window itself. Only then may form() or a helper that uses it be called.
class SeasonSafetyTest : public StandingsWindowTest {
protected:
    StandingsWindow& form() { return *form_; }

    // A right-button press on a board name, then a real click on the
    // rename item of the menu it opens, answering the input box.
    void renameFirstRow(const QString& answer)
    {
        // Index 1 is the top row of the board; slot 0 is not a row. The answer is queued before
        // the menu item is chosen, because the input box opens and is answered inside that call.
        pressCell(probe(form()).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
        platform_.inputs.push_back(answer);
        chooseInMenu(form(), probe(form()).mnu_rename_pil());
    }

    QString filePath() const { return dir_.path(season::kDefaultSuffix); }

    // Another copy of the program saves the season file with a change.
    QByteArray saveElsewhere(const QString& pilotName)
    {
        // The copy is read from the disk first, so the file saved here differs from the old one
        // only in pilot 6. The renames in these tests touch pilot 3, so each side's change can be
        // told apart later.
        auto other = std::make_unique<Season>();
        EXPECT_TRUE(season::readSeasonFile(*other, filePath()).ok());
        other->pil_name[6] = pilotName;
        EXPECT_TRUE(season::saveSeasonFile(*other, filePath()).ok());
        // The bytes are handed back so that a test can show later that the window left this
        // version alone.
        return fileBytes();
    }

    // The path is part of the question and No is the default button, so a plain Enter does not
    // write over the other copy's work.
    void expectChangedQuestion(const BoxCall& box)
    {
        EXPECT_EQ(box.text, ui::changedElsewhereQuestion(filePath()));
        EXPECT_EQ(box.title, QStringLiteral("Внимание!"));
        EXPECT_EQ(box.icon, platform::Icon::Question);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, Answer::No);
    }
};

// --- A save that runs out of room ------------------------------------------

TEST_F(SeasonSafetyTest, ARenameThatHitsTheFileSizeLimitKeepsTheOldNameAndTheFile)
{
    // open() leaves the season file on disk, so the bytes and the caption taken now are the state
    // the failed rename has to come back to.
    open(sixPilotsSeason());
    const QByteArray before = fileBytes();
    const QString oldCaption = probe(form()).Label_names_new()[1]->text();

    // The rename runs in a child under a limit smaller than the file; it
    // sends back what the window showed.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The limit holds for a whole process, so it is set in a child and the test program itself can
    // go on writing files. The child works on its own copy of the window and of live_, which is
    // why its findings must come back through the pipe.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // By default SIGXFSZ kills the process that writes past the limit. With the signal ignored
        // the write fails with an error instead, and the save code gets the chance to report it.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, to 64 bytes; the hard one stays as getrlimit gave it.
        // The limit concerns files, so the answer still fits through the pipe even when it is
        // longer.
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        renameFirstRow(QStringLiteral("Без места"));
        // The report has one "title|text" entry for each box, then the caption on the board and
        // the name in memory. An extra box would add a line and break the comparison in the
        // parent.
        QString out;
        for (const BoxCall& box : platform_.boxes) out += box.title + u'|' + box.text + u'\n';
        out += QStringLiteral("caption|") + probe(form()).Label_names_new()[1]->text() + u'\n';
        out += QStringLiteral("name|") + live_.pil_name[live_.rename_index] + u'\n';
        const QByteArray bytes = out.toUtf8();
        (void)!write(fds[1], bytes.constData(), bytes.size());
        // _exit leaves at once, without destructors or exit handlers. A normal return would let
        // the child run the fixture's clean-up and the rest of the test program a second time.
        _exit(0);
    }
    // The parent must close its own writing end, or read() below would never see the end of the
    // data and the test would hang.
    close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    // The pipe is emptied before waitpid, so a child with a long report cannot block on a full
    // pipe while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that crashed or was killed by a signal is reported as such here, before its partial
    // answer is compared.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(QString::fromUtf8(answer),
              QStringLiteral("Ошибка!|Не удалось сохранить файл ") +
                  QDir::toNativeSeparators(filePath()) +
                  QStringLiteral(": файл получился бы больше, чем разрешено (предел размера файла "
                                 "или файловой системы).\ncaption|") +
                  oldCaption + QStringLiteral("\nname|Пилот 3\n"));
    // Both checks look at the disk from the parent: the old bytes are still there, and the folder
    // lists no second file left behind by the failed save.
    EXPECT_EQ(fileBytes(), before) << "the season file is whole";
    EXPECT_EQ(QDir(dir_.dir()).entryList(QDir::Files), QStringList{QStringLiteral("2003.txt")});
}

// --- A file changed elsewhere ------------------------------------------------

class RenameOverChange : public SeasonSafetyTest, public ::testing::WithParamInterface<Answer> {};

// The file changes after the window has opened it, so the rename's save finds a version it does
// not know and asks. Yes keeps the new name and replaces the file; No takes the name back in
// memory and on the board and leaves the other copy's bytes.
TEST_P(RenameOverChange, AsksAndSavesOnlyOnYes)
{
    const bool yes = GetParam() == Answer::Yes;
    open(sixPilotsSeason());
    const QString oldCaption = probe(form()).Label_names_new()[1]->text();
    const QByteArray theirs = saveElsewhere(QStringLiteral("Чужая правка"));

    platform_.answers = {GetParam()};
    renameFirstRow(QStringLiteral("Моя правка"));

    ASSERT_EQ(platform_.boxes.size(), 1u) << "the question only, no error box";
    expectChangedQuestion(platform_.boxes[0]);
    if (yes) {
        EXPECT_EQ(live_.pil_name[3], QStringLiteral("Моя правка"));
        // The whole file is now this window's season, so the other copy's name for pilot 6 is gone
        // as well; the two changes are not merged.
        EXPECT_EQ(fileBytes(), savedBytes(live_));
        EXPECT_NE(probe(form()).Label_names_new()[1]->text(), oldCaption);
        // Saved over, the file is this window's again: no more questions.
        renameFirstRow(QStringLiteral("Ещё раз"));
        // The boxes are counted from the start of the test, so a count still at 1 means the second
        // rename asked nothing.
        EXPECT_EQ(platform_.boxes.size(), 1u);
        EXPECT_EQ(live_.pil_name[3], QStringLiteral("Ещё раз"));
    } else {
        EXPECT_EQ(live_.pil_name[3], QStringLiteral("Пилот 3"));
        EXPECT_EQ(fileBytes(), theirs);
        EXPECT_EQ(probe(form()).Label_names_new()[1]->text(), oldCaption);
    }
}

// The generator ends the test names in Yes or No instead of gtest's running numbers.
INSTANTIATE_TEST_SUITE_P(Answers, RenameOverChange, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& param) {
                             return std::string(param.param == Answer::Yes ? "Yes" : "No");
                         });

class EditorOverChange : public SeasonSafetyTest {
protected:
    // The leading :: is needed: this member hides the free function of the same name, and without
    // it the call would find only the one-argument member.
    void inEditor(const std::function<void(ResultsEditor&)>& body) { ::inEditor(form(), body); }
    static void type(QLineEdit* cell, const QString& text) { typeInto(cell, text); }
};

const QString kCloseQuestion = QStringLiteral(
    "В таблицу результатов были внесены изменения, которые без сохранения будут потеряны. "
    "Сохранить их сейчас?");

// Three rounds run in one editor on the same unsaved edit. The boxes add up over them: 1 after
// Save, 3 after the first Close, 5 after the second.
TEST_F(EditorOverChange, SaveAndCloseWithYesAskAndNoKeepsTheEditorOpenWithItsEdits)
{
    Season s = sixPilotsSeason();
    for (int e = 5; e <= 16; ++e) {
        s.etap_name[e] = QStringLiteral("Этап %1").arg(e);
        s.etap_short[e] = QStringLiteral("Э%1").arg(e);
    }
    s.etap_count = 16;
    open(s);
    inEditor([&](ResultsEditor& f) {
        const QByteArray theirs = saveElsewhere(QStringLiteral("Чужая правка"));
        // The cell takes pilot and stage, so this edit ends up in rez_tabl[1][4], which is read
        // back from the file at the end.
        type(f.cell(1, 4), QStringLiteral("2"));

        // Save, "Нет": nothing written, the edit still unsaved.
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        ASSERT_EQ(platform_.boxes.size(), 1u);
        expectChangedQuestion(platform_.boxes[0]);
        EXPECT_EQ(fileBytes(), theirs);
        // The flag has to survive the refused save, since the Close that follows must still ask
        // about unsaved changes.
        EXPECT_TRUE(live_.grid_changed);

        // Close, "Да" to saving, "Нет" to writing over: still open.
        platform_.answers = {Answer::Yes, Answer::No};
        // The answers are used in order: the first goes to the question about unsaved changes, the
        // second to the one about the changed file. The refusal of the second must also stop the
        // closing.
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        ASSERT_EQ(platform_.boxes.size(), 3u);
        EXPECT_EQ(platform_.boxes[1].text, kCloseQuestion);
        expectChangedQuestion(platform_.boxes[2]);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.cell(1, 4)->text(), QStringLiteral("2"));
        EXPECT_EQ(fileBytes(), theirs);
        EXPECT_TRUE(live_.grid_changed);

        // Close, "Да" and "Да": written over, the editor closes.
        platform_.answers = {Answer::Yes, Answer::Yes};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        ASSERT_EQ(platform_.boxes.size(), 5u);
        expectChangedQuestion(platform_.boxes[4]);
        EXPECT_FALSE(f.isVisible());
    });
    Season back;
    // The result is read from the disk rather than from live_, so it shows what the last save
    // really wrote.
    ASSERT_TRUE(season::readSeasonFile(back, filePath()).ok());
    EXPECT_EQ(back.rez_tabl[1][4], 2);
    EXPECT_EQ(back.pil_name[6], QStringLiteral("Пилот 6")) << "this window's copy won";
    EXPECT_FALSE(live_.grid_changed);
}

TEST_F(EditorOverChange, SaveWithYesWritesOverAndLaterSavesDoNotAsk)
{
    Season s = sixPilotsSeason();
    s.etap_count = 16;
    open(s);
    inEditor([&](ResultsEditor& f) {
        saveElsewhere(QStringLiteral("Чужая правка"));
        type(f.cell(2, 4), QStringLiteral("3"));
        platform_.answers = {Answer::Yes};
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        ASSERT_EQ(platform_.boxes.size(), 1u);
        expectChangedQuestion(platform_.boxes[0]);
        EXPECT_FALSE(live_.grid_changed);
        EXPECT_EQ(fileBytes(), savedBytes(live_));

        type(f.cell(3, 4), QStringLiteral("4"));
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        // The first save made the file this window's own, so the second one has nothing to ask and
        // no answer is queued for it.
        EXPECT_EQ(platform_.boxes.size(), 1u);
        EXPECT_EQ(fileBytes(), savedBytes(live_));
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

// --- Start-up report --------------------------------------------------------

TEST_F(SeasonSafetyTest, StartUpReportKeepsAPercentFolderAndCutsAHugeLine)
{
    // The folder name holds %1 and %2, which QString::arg would take for places to fill in. The
    // report has to show them unchanged.
    const QString folder = dir_.dir() + QStringLiteral("/a%1b%2");
    ASSERT_TRUE(QDir().mkpath(folder));
    season::setApplicationDirectory(folder);
    QByteArray content =
        seasonFileBytes({QStringLiteral("1"), QStringLiteral("Юга"), QStringLiteral("Юг")});
    content += "-" + QByteArray(1024 * 1024, '4') + "\r\n";
    {
        QFile file(folder + QStringLiteral("/2003.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The window is built by hand because open() starts from a Season, and this broken file cannot
    // come from one.
    form_ = std::make_unique<StandingsWindow>(live_, platform_);
    EXPECT_FALSE(form_->start(QString()));
    ASSERT_EQ(platform_.boxes.size(), 1u);
    // The number is cut to 40 characters, the minus and 39 fours, and the ellipsis stands for the
    // rest.
    EXPECT_EQ(platform_.boxes[0].text,
              QStringLiteral("В строке 4 файла сезона ") +
                  QDir::toNativeSeparators(folder + QStringLiteral("/2003.txt")) +
                  QStringLiteral(" число «-") + QString(39, u'4') +
                  QStringLiteral("…» выходит за пределы от -32768 до 32767 (здесь должно стоять "
                                 "число классифицированных пилотов этапа)."));
    // The program's folder is a setting outside the fixture, so it is put back after the test.
    season::setApplicationDirectory(dir_.dir());
}

}  // namespace
