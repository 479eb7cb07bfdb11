// Renaming pilots and teams: the right-button menu on the name columns,
// the input boxes, saving at once, and names the file cannot take.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <ostream>

#include "ui_standings_fixture.h"

namespace {

using season::Season;

// Base for the rename tests: a test queues an answer in platform_.inputs, right-presses a name,
// picks a menu item through choose, then checks live_, the labels, the file bytes and the prompts
// and boxes that platform_ recorded. The answer has to be queued before choose, because the input
// box takes it while the menu item is being handled.
class RenameTest : public StandingsWindowTest {
protected:
    // Each test gets its own window over the same six-pilot season. Expected files are built from
    // a second sixPilotsSeason() with one name replaced, so the two must stay the same data.
    void SetUp() override { open(sixPilotsSeason()); }

    StandingsWindow& form() { return *form_; }

    // A right-button press on a real name cell, away from its corner.
    void rightPress(const BoardCellProbe& cell)
    {
        // Kept in screen coordinates, because the menu's pos() is compared with it. The point must
        // be the same one that is pressed on the next line.
        press_ = cell.mapToGlobal(QPoint(30, 7));
        pressCell(cell, Qt::RightButton, QPoint(30, 7));
    }
    // And on a heading.
    void rightPress(QLabel* label)
    {
        press_ = label->mapToGlobal(QPoint(30, 7));
        QTest::mousePress(label, Qt::RightButton, {}, QPoint(30, 7));
    }

    // A real click on an item of the open menu.
    void choose(QAction* item) { chooseInMenu(form(), item); }

    // Replaces the season file by bytes that no save would write, so that
    // any write shows.
    void markFile() { dir_.writeBytes(season::kDefaultSuffix, "untouched"); }

    // Screen position of the latest right press, set by both rightPress overloads.
    QPoint press_;
};

// One accepted pilot answer with the caption it must produce. A caption is a space, the pilot's
// name, " / " and the team, so an answer of three spaces gives five spaces before the slash.
struct PilotAnswer {
    const char* answer;
    const char* row;  // caption of the renamed pilot's rows
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the struct it prints.
void PrintTo(const PilotAnswer& c, std::ostream* os)
{
    *os << c.answer;
}

class RenamePilot : public RenameTest, public ::testing::WithParamInterface<PilotAnswer> {};

// Follows one successful rename from start to finish: the menu's state, the prompt, the name in
// memory, the bytes on disk and the redrawn board. No save command is given, so the file can only
// match if the rename itself writes it.
TEST_P(RenamePilot, ThroughTheMenuOfARightPressSavesAndShowsTheNewName)
{
    const PilotAnswer& c = GetParam();
    rightPress(probe(form()).Label_names_new()[1]);
    ASSERT_TRUE(probe(form()).mnu_pop()->isVisible());
    EXPECT_EQ(probe(form()).mnu_pop()->pos(), press_) << "the menu opens at the pointer";
    EXPECT_TRUE(probe(form()).mnu_rename_pil()->isEnabled());
    EXPECT_FALSE(probe(form()).mnu_rename_com()->isEnabled());
    // The order matters here too: the pilot item comes first and the team item second, ahead of
    // whatever else the menu holds.
    EXPECT_EQ(probe(form()).mnu_pop()->actions().mid(0, 2),
              (QList<QAction*>{probe(form()).mnu_rename_pil(), probe(form()).mnu_rename_com()}));
    EXPECT_EQ(probe(form()).mnu_rename_pil()->text(), QStringLiteral("Изменить имя пилота"));
    EXPECT_EQ(probe(form()).mnu_rename_com()->text(), QStringLiteral("Изменить название команды"));
    // The index is the pilot's number, not the row: row 1 was pressed and pilot 3 stands there.
    EXPECT_EQ(live_.rename_index, 3);

    platform_.inputs.push_back(QString::fromUtf8(c.answer));
    choose(probe(form()).mnu_rename_pil());

    EXPECT_FALSE(probe(form()).mnu_pop()->isVisible());
    // An ASSERT, since the next lines read prompts[0] and would index an empty list if no prompt
    // had been shown.
    ASSERT_EQ(platform_.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts[0].prompt, QStringLiteral("Введите новое имя для пилота Пилот 3."));
    EXPECT_EQ(platform_.prompts[0].title, QStringLiteral("Изменение имени пилота"));
    EXPECT_TRUE(platform_.boxes.empty());

    EXPECT_EQ(live_.pil_name[3], QString::fromUtf8(c.answer));
    // Comparing the whole file against a fresh season with one name replaced also shows that the
    // rename altered no other saved data.
    Season expected = sixPilotsSeason();
    expected.pil_name[3] = QString::fromUtf8(c.answer);
    EXPECT_EQ(fileBytes(), savedBytes(expected));
    // Pilot 3 leads both columns; nothing else moves.
    EXPECT_EQ(probe(form()).Label_names_new()[1]->text(), QString::fromUtf8(c.row));
    EXPECT_EQ(probe(form()).Label_names_old()[1]->text(), QString::fromUtf8(c.row));
    EXPECT_EQ(probe(form()).Label_names_new()[2]->text(), QStringLiteral(" Пилот 4 / Команда 2"));
    EXPECT_EQ(captions(probe(form()).Label_points_new()),
              (QStringList{"23 ", "16 ", "16 ", "16 ", "10 ", "10 "}));
    // Rows 4 and 5 of the old column hold pilots 1 and 6, which the new column lists the other way
    // round. Their colour has to survive the redraw after a rename.
    EXPECT_EQ(rowsIn(probe(form()).Label_names_old(), kBlue), (std::vector<int>{4, 5}));
}

// Three spaces count as a name, unlike an empty answer, and are not trimmed. Markup characters and
// the ampersand must reach memory, file and caption exactly as typed.
INSTANTIATE_TEST_SUITE_P(Answers, RenamePilot,
                         ::testing::Values(PilotAnswer{"Гонщик Новый", " Гонщик Новый / Команда 2"},
                                           PilotAnswer{"   ", "     / Команда 2"},
                                           PilotAnswer{"<b>Жирный</b> & «Ко»",
                                                       " <b>Жирный</b> & «Ко» / Команда 2"}),
                         [](const auto& param) { return textName(param.param.answer); });

// The team goes by its number, not its row: row 2 of the old column is team 1, so rename_index
// becomes 1. The new name must then appear in both team columns and in the rows of that team's
// pilots.
TEST_F(RenameTest, ATeamIsRenamedFromTheTeamBoardAndShownWhereverItIsNamed)
{
    QTest::mouseClick(probe(form()).Option2(), Qt::LeftButton);
    // Old system after stage 3: team 2 (33), team 1 (22), team 3 (16).
    rightPress(probe(form()).Label_names_old()[2]);
    ASSERT_TRUE(probe(form()).mnu_pop()->isVisible());
    EXPECT_FALSE(probe(form()).mnu_rename_pil()->isEnabled());
    EXPECT_TRUE(probe(form()).mnu_rename_com()->isEnabled());
    EXPECT_EQ(live_.rename_index, 1);

    // The disabled item does nothing.
    choose(probe(form()).mnu_rename_pil());
    // The click on the disabled item must also leave the menu open, because the next choose uses
    // it without another right press.
    EXPECT_TRUE(platform_.prompts.empty());

    platform_.inputs.push_back(QStringLiteral("Красные"));
    choose(probe(form()).mnu_rename_com());
    ASSERT_EQ(platform_.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts[0].prompt,
              QStringLiteral("Введите новое название команды Команда 1."));
    EXPECT_EQ(platform_.prompts[0].title, QStringLiteral("Изменение названия команды"));

    Season expected = sixPilotsSeason();
    expected.com_name[1] = QStringLiteral("Красные");
    EXPECT_EQ(fileBytes(), savedBytes(expected));
    EXPECT_EQ(captions(probe(form()).Label_names_old()),
              (QStringList{" Команда 2", " Красные", " Команда 3"}));
    EXPECT_EQ(captions(probe(form()).Label_names_new()),
              (QStringList{" Команда 2", " Красные", " Команда 3"}));

    // Back on the pilot board, pilots 2 and 1 stand on rows 3 and 5 of the new column. Both belong
    // to team 1, so both captions must carry the new team name.
    QTest::mouseClick(probe(form()).Option1(), Qt::LeftButton);
    EXPECT_EQ(probe(form()).Label_names_new()[3]->text(), QStringLiteral(" Пилот 2 / Красные"));
    EXPECT_EQ(probe(form()).Label_names_new()[5]->text(), QStringLiteral(" Пилот 1 / Красные"));
}

// A name cell to press and the number it must select. Rows count from 1, and the index is read as
// a team when teams is set and as a pilot otherwise.
struct PressCase {
    const char* what;
    bool teams;
    bool oldColumn;
    int row;
    int index;  // pilot or team pressed
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.what;
}

class PressedName : public RenameTest, public ::testing::WithParamInterface<PressCase> {};

// The two columns are ordered separately, so the pressed column decides the entry: row 4 is pilot
// 6 in the new column but pilot 1 in the old one. Looking the row up in the wrong column would
// fail these cases.
TEST_P(PressedName, IsTheEntryThatColumnShowsOnThatRow)
{
    const PressCase& c = GetParam();
    if (c.teams) QTest::mouseClick(probe(form()).Option2(), Qt::LeftButton);
    rightPress(
        (c.oldColumn ? probe(form()).Label_names_old() : probe(form()).Label_names_new())[c.row]);
    EXPECT_TRUE(probe(form()).mnu_pop()->isVisible());
    EXPECT_EQ(live_.rename_index, c.index);
    // Exactly one rename item is enabled, the one that matches the board on show.
    EXPECT_EQ(probe(form()).mnu_rename_pil()->isEnabled(), !c.teams);
    EXPECT_EQ(probe(form()).mnu_rename_com()->isEnabled(), c.teams);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PressedName,
    ::testing::Values(PressCase{"pilots, new column, row 4", false, false, 4, 6},
                      PressCase{"pilots, old column, row 4", false, true, 4, 1},
                      PressCase{"pilots, old column, row 5", false, true, 5, 6},
                      PressCase{"pilots, new column, row 6", false, false, 6, 5},
                      PressCase{"teams, new column, row 3", true, false, 3, 3},
                      PressCase{"teams, old column, row 1", true, true, 1, 2}),
    ByPrintTo());

class OtherButton : public RenameTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(OtherButton, OnANameDoesNothing)
{
    // Pilots and teams are numbered from 1, so 0 cannot be mistaken for a selection, and any
    // change to it shows that the press was handled as a rename.
    live_.rename_index = 0;
    pressCell(probe(form()).Label_names_new()[1], GetParam(), QPoint(30, 7));
    // The release is sent as well, so that a handler acting on the full click rather than on the
    // press would also be caught.
    releaseCell(probe(form()).Label_names_new()[1], GetParam(), QPoint(30, 7));
    pressCell(probe(form()).Label_names_old()[2], GetParam(), QPoint(30, 7));
    EXPECT_FALSE(probe(form()).popupMenu()->isVisible());
    EXPECT_EQ(live_.rename_index, 0);
    EXPECT_TRUE(platform_.prompts.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButton, ::testing::Values(Qt::LeftButton, Qt::MiddleButton),
                         [](const auto& param) {
                             // Test names must be unique within a suite. Every value other than
                             // the left button becomes "Middle", so a third button needs a name of
                             // its own here.
                             return param.param == Qt::LeftButton ? "Left" : "Middle";
                         });

// The column headings belong to the board: a right press on either opens
// the menu a press beside the names opens, with nothing to rename.
struct HeadingCase {
    const char* what;
    // A pointer to the probe's getter, not to a label: parameters are created before any window
    // exists, so the label is fetched inside the test.
    QLabel* (StandingsWindowProbe::*heading)() const;
};

void PrintTo(const HeadingCase& c, std::ostream* os)
{
    *os << c.what;
}

class HeadingPress : public RenameTest, public ::testing::WithParamInterface<HeadingCase> {};

// Runs on both boards with the same heading label. The renames stay off on each, while copy, save,
// print and chart must be present and enabled.
TEST_P(HeadingPress, OpensTheBoardMenuWithBothRenamesOff)
{
    QLabel* heading = (probe(form()).*GetParam().heading)();
    for (const bool teams : {false, true}) {
        SCOPED_TRACE(teams ? "teams" : "pilots");
        QTest::mouseClick(teams ? probe(form()).Option2() : probe(form()).Option1(),
                          Qt::LeftButton);
        live_.rename_index = 0;
        rightPress(heading);
        // The pointer is tested first, so that a menu that was never created fails the assertion
        // with "no menu" instead of crashing the test.
        ASSERT_TRUE(probe(form()).mnu_pop() && probe(form()).mnu_pop()->isVisible()) << "no menu";
        EXPECT_EQ(probe(form()).mnu_pop()->pos(), press_) << "the menu opens at the pointer";
        EXPECT_FALSE(probe(form()).mnu_rename_pil()->isEnabled());
        EXPECT_FALSE(probe(form()).mnu_rename_com()->isEnabled());
        for (QAction* command : {probe(form()).mnu_copy(), probe(form()).mnu_save(),
                                 probe(form()).mnu_print(), probe(form()).mnu_chart()}) {
            EXPECT_TRUE(probe(form()).mnu_pop()->actions().contains(command))
                << command->text().toStdString();
            EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
        }
        // A heading stands for no pilot or team, so the press must leave the index as it was.
        EXPECT_EQ(live_.rename_index, 0);
        // Hidden by hand, so that the visibility check after the left press can only see a menu
        // which that press opened.
        probe(form()).mnu_pop()->hide();

        QTest::mousePress(heading, Qt::LeftButton, {}, QPoint(30, 7));
        QTest::mouseRelease(heading, Qt::LeftButton, {}, QPoint(30, 7));
        EXPECT_FALSE(probe(form()).mnu_pop()->isVisible()) << "a left press opens nothing";
    }
    EXPECT_TRUE(platform_.prompts.empty());
}

INSTANTIATE_TEST_SUITE_P(Headings, HeadingPress,
                         ::testing::Values(HeadingCase{"NewSystem", &StandingsWindowProbe::Label1},
                                           HeadingCase{"OldSystem", &StandingsWindowProbe::Label2}),
                         ByPrintTo());

// The pilot pass comes first and the team pass second in the same window, so the file is marked
// and the captions are taken again in each pass.
TEST_F(RenameTest, AnEmptyAnswerChangesNothingWritesNothingAndKeepsTheBoard)
{
    for (bool teams : {false, true}) {
        SCOPED_TRACE(teams ? "team" : "pilot");
        if (teams) QTest::mouseClick(probe(form()).Option2(), Qt::LeftButton);
        markFile();
        // Taken before the names in memory are altered, so it holds the captions as last drawn.
        const QStringList before = captions(probe(form()).Label_names_new());
        // A changed name in memory would show if the board were rebuilt.
        live_.pil_name[3] = live_.com_name[2] = QStringLiteral("Не показывать");
        // Row 1 of the new column is pilot 3 on the pilot board and team 2 on the team board, the
        // two entries renamed in memory just above.
        rightPress(probe(form()).Label_names_new()[1]);
        platform_.inputs.push_back(QString());
        choose(teams ? probe(form()).mnu_rename_com() : probe(form()).mnu_rename_pil());
        // The prompt quotes the name held in memory, not the caption still on the board. back() is
        // used because the prompts of both passes collect in one list.
        EXPECT_EQ(platform_.prompts.back().prompt,
                  teams ? QStringLiteral("Введите новое название команды Не показывать.")
                        : QStringLiteral("Введите новое имя для пилота Не показывать."));
        EXPECT_EQ(fileBytes(), QByteArray("untouched"));
        EXPECT_EQ(captions(probe(form()).Label_names_new()), before);
        EXPECT_EQ(live_.pil_name[3], QStringLiteral("Не показывать"));
        EXPECT_TRUE(platform_.boxes.empty());
    }
}

// An answer that must be refused. It is a QString rather than a char pointer because the long
// names are built by repeating one character.
struct BadName {
    const char* what;
    bool team;
    QString answer;
    const char* why = nullptr;  // what the warning goes on to say, when checked
};

void PrintTo(const BadName& c, std::ostream* os)
{
    *os << c.what;
}

class UnsavableName : public RenameTest, public ::testing::WithParamInterface<BadName> {};

// A refusal must show exactly one warning and leave memory, file and board alone. The file is
// marked beforehand, so even a save of unchanged data would be noticed.
TEST_P(UnsavableName, IsRefusedWithAWarningAndChangesNothing)
{
    const BadName& c = GetParam();
    if (c.team) QTest::mouseClick(probe(form()).Option2(), Qt::LeftButton);
    markFile();
    const QStringList before = captions(probe(form()).Label_names_new());
    // A copy of the whole season, so that every pilot and team name can be compared afterwards and
    // not just the one that was pressed.
    const Season names = live_;
    rightPress(probe(form()).Label_names_new()[1]);
    platform_.inputs.push_back(c.answer);
    choose(c.team ? probe(form()).mnu_rename_com() : probe(form()).mnu_rename_pil());

    ASSERT_EQ(platform_.boxes.size(), 1u);
    const BoxCall& box = platform_.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    // The opening words differ for pilots and teams. The reason after the colon is checked only
    // for cases that supply why, which here are the two over-long names.
    EXPECT_TRUE(
        box.text.startsWith(c.team ? QStringLiteral("Название нельзя сохранить в файле сезона: ")
                                   : QStringLiteral("Имя нельзя сохранить в файле сезона: ")))
        << box.text.toStdString();
    if (c.why) {
        EXPECT_TRUE(box.text.endsWith(QString::fromUtf8(c.why))) << box.text.toStdString();
    }
    EXPECT_EQ(live_.pil_name, names.pil_name);
    EXPECT_EQ(live_.com_name, names.com_name);
    EXPECT_EQ(fileBytes(), QByteArray("untouched"));
    EXPECT_EQ(captions(probe(form()).Label_names_new()), before);
}

// 256 characters is one more than the limit of 255, and the 5000-character case applies the same
// limit to teams. Line feed and carriage return are tried separately, since either one alone must
// be refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnsavableName,
    ::testing::Values(BadName{"a letter outside the code page", false, QStringLiteral("Мäкинен")},
                      BadName{"an emoji", false, QStringLiteral("Пилот 🏎")},
                      BadName{"a line feed", false, QStringLiteral("Пилот\nДва")},
                      BadName{"a carriage return", false, QStringLiteral("Пилот\rДва")},
                      BadName{"a team name with an emoji", true, QStringLiteral("Команда 🏁")},
                      BadName{"a name of 256 characters", false, QString(256, u'Ж'),
                              ": оно длиннее 255 знаков."},
                      BadName{"a team name of 5000 characters", true, QString(5000, u'ж'),
                              ": оно длиннее 255 знаков."}),
    ByPrintTo());

// The accepting side of the limit: 254 letters and a full stop make exactly 255 characters. The
// last character differs from the rest, so a name cut short or altered at its end would not
// compare equal.
TEST_F(RenameTest, ANameOfTheLongestLengthTheFileTakesIsSaved)
{
    const QString longest = QString(254, u'Щ') + u'.';
    rightPress(probe(form()).Label_names_new()[1]);
    platform_.inputs.push_back(longest);
    choose(probe(form()).mnu_rename_pil());
    EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(live_.pil_name[3], longest);
    Season expected = sixPilotsSeason();
    expected.pil_name[3] = longest;
    EXPECT_EQ(fileBytes(), savedBytes(expected));
    // Reading the file back shows that the reader takes a name of this length too, not only the
    // writer.
    Season reread;
    ASSERT_TRUE(season::readSeasonFile(reread, dir_.path(season::kDefaultSuffix)).ok());
    EXPECT_EQ(reread.pil_name[3], longest);
}

// Covers a name that is valid but cannot be written. The rename must be undone in memory as well,
// or the window would hold a name that the file lacks.
TEST_F(RenameTest, AFailedSaveKeepsTheOldNameAndSaysWhy)
{
    // The season file's place is taken by a directory: no save can succeed.
    const QString path = dir_.path(season::kDefaultSuffix);
    // The file has to go first, since mkdir fails while something else has that path.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    const QStringList before = captions(probe(form()).Label_names_old());

    // Row 4 of the old column is pilot 1, so pil_name[1] is the entry that must keep its old
    // value.
    rightPress(probe(form()).Label_names_old()[4]);
    platform_.inputs.push_back(QStringLiteral("Несохранённый"));
    choose(probe(form()).mnu_rename_pil());

    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(platform_.boxes[0].icon, platform::Icon::Warning);
    EXPECT_TRUE(platform_.boxes[0].text.startsWith(QStringLiteral("Не удалось сохранить")))
        << platform_.boxes[0].text.toStdString();
    EXPECT_EQ(live_.pil_name[1], QStringLiteral("Пилот 1"));
    EXPECT_EQ(captions(probe(form()).Label_names_old()), before);

    // Once the file can be written again, the same rename goes through.
    ASSERT_TRUE(QDir().rmdir(path));
    rightPress(probe(form()).Label_names_old()[4]);
    platform_.inputs.push_back(QStringLiteral("Сохранённый"));
    choose(probe(form()).mnu_rename_pil());
    // Still one box, the warning from the first attempt: the successful save must add none.
    EXPECT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(probe(form()).Label_names_old()[4]->text(),
              QStringLiteral(" Сохранённый / Команда 1"));
    Season expected = sixPilotsSeason();
    expected.pil_name[1] = QStringLiteral("Сохранённый");
    EXPECT_EQ(fileBytes(), savedBytes(expected));
}

}  // namespace
