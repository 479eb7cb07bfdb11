// Reading the grid back: what each kind of text in a cell becomes, which
// findings are reported, in which order, and what is reset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "season/season_file.h"
#include "support/case_names.h"
#include "support/editor_probe.h"
#include "support/qt_print.h"
#include "support/scripted_platform.h"
#include "support/temp_season_dir.h"
#include "support/window_fixture.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

// The view decides which table the grid edits: places go to rez_tabl and teams to com_tabl, while
// the classified row goes to etap_klass in both.
constexpr season::GridMode kPlaces = season::GridMode::Places;
constexpr season::GridMode kTeams = season::GridMode::Teams;

using season::Int;

// The text is compared whole, and it holds names, not indexes. It therefore fits only seasons
// whose pilots and stages are called "Пилот N" and "Этап N", so a test that renames a pilot can't
// use it for that row.
QString placeMessage(int p, int e)
{
    return QStringLiteral("У пилота Пилот %1 неверно указан результат на Гран-при Этап %2.")
        .arg(p)
        .arg(e);
}
QString teamMessage(int p, int e)
{
    return QStringLiteral("У пилота Пилот %1 неверно указана команда на Гран-при Этап %2.")
        .arg(p)
        .arg(e);
}
// j is the lower row of the pair; swapping j and k gives a different text and the comparison
// fails.
QString samePlaceMessage(int j, int k, int e)
{
    return QStringLiteral("У пилотов Пилот %1 и Пилот %2 совпадают результаты на Гран-при Этап %3.")
        .arg(j)
        .arg(k)
        .arg(e);
}
QString klassMessage(int e)
{
    return QStringLiteral("В Гран-при Этап %1 неверно указано число классифицированных пилотов.")
        .arg(e);
}

// Seven pilots, three stages, two teams, no results; the grid built in the
// given view. Cells are typed into with key presses and read back by a
// click on "Сохранить".
class ReadBack : public WindowFixture {
protected:
    // The mode argument overrides whatever grid_mode the passed season carries. The season is
    // copied into live_ and written to disk before the window and editor are built on live_, so
    // tests must change the season before this call if the grid is to show it, and look in live_
    // afterwards for what was read back.
    void open(season::Season s, season::GridMode mode = kPlaces)
    {
        s.grid_mode = mode;
        s.sezon_file = season::kDefaultSuffix;
        live_ = s;
        dir_.write(season::kDefaultSuffix, live_);
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        editor_ = new ResultsEditor(live_, platform_, *form_);
        editor_->buildGrid();
        editor_->show();
    }
    void open(season::GridMode mode = kPlaces) { open(smallSeason(3, 2, 7), mode); }

    // Types as a user would, replacing the old text through the selection. An ASSERT here leaves
    // only this helper, so the calling test runs on after a failure.
    void type(int i, int k, const QString& text)
    {
        QLineEdit* cell = editor_->cell(i, k);
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        // An empty string would send no keys at all and leave the old text selected but still
        // there, so clearing needs a real Backspace.
        if (text.isEmpty())
            QTest::keyClick(cell, Qt::Key_Backspace);
        else
            QTest::keyClicks(cell, text);
        // Makes sure the cell took every key; otherwise a case such as "3abc" could end up testing
        // a different text.
        ASSERT_EQ(cell->text(), text);
    }

    // The click is handled before this returns, so live_ and platform_.boxes can be checked on the
    // next line.
    void readBack() { QTest::mouseClick(probe(*editor_).Comm_save(), Qt::LeftButton); }

    ResultsEditor* editor_ = nullptr;
};

// One text typed at stage 2: stored is the value expected in memory after the read, and reported
// says whether exactly one message is expected or none.
struct CellCase {
    season::GridMode mode;
    int row;  // 8 is the classified row of seven pilots
    const char* text;
    Int stored;
    bool reported;
};

class ReadBackCell : public ReadBack, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ReadBackCell, ConvertsChecksAndResets)
{
    const CellCase c = GetParam();
    open(c.mode);
    const bool teams = c.mode == kTeams;
    type(c.row, 2, QString::fromUtf8(c.text));
    readBack();

    if (c.row == 8) {
        // A classified count that is a whole number but out of range is reported and still stored:
        // "8" with seven pilots leaves 8. Places and teams differ, as they go back to 0.
        EXPECT_EQ(live_.etap_klass[2], c.stored) << c.text;
        EXPECT_EQ(platform_.boxTexts(), c.reported ? QStringList{klassMessage(2)} : QStringList{});
    } else {
        const Int value = teams ? live_.com_tabl[c.row][2] : live_.rez_tabl[c.row][2];
        EXPECT_EQ(value, c.stored) << c.text;
        const QString message = teams ? teamMessage(c.row, 2) : placeMessage(c.row, 2);
        EXPECT_EQ(platform_.boxTexts(), c.reported ? QStringList{message} : QStringList{});
    }
    // Checks only the look of the boxes; their number is already fixed by the list comparisons
    // above, so an empty list is fine here.
    for (const BoxCall& box : platform_.boxes) {
        EXPECT_EQ(box.title, QStringLiteral("Ошибка!"));
        EXPECT_EQ(box.icon, platform::Icon::Warning);
        EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    }
    // The cell keeps what was typed, reset or not.
    EXPECT_EQ(editor_->cell(c.row, 2)->text(), QString::fromUtf8(c.text));
}

// smallSeason gives every stage min(pilots, 8) = 7 classified.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReadBackCell,
    ::testing::Values(
        // Places, by the leading-number rule.
        CellCase{kPlaces, 2, "", 0, false}, CellCase{kPlaces, 2, "3abc", 3, false},
        CellCase{kPlaces, 2, "2.5", 2, false}, CellCase{kPlaces, 2, "3.5", 4, false},
        CellCase{kPlaces, 2, " 5", 5, false}, CellCase{kPlaces, 2, "abc", 0, false},
        CellCase{kPlaces, 2, "7", 7, false}, CellCase{kPlaces, 2, "8", 0, true},
        CellCase{kPlaces, 2, "-1", 0, true}, CellCase{kPlaces, 2, "99999", 0, true},
        CellCase{kPlaces, 2, "-40000", 0, true},
        // Team numbers.
        CellCase{kTeams, 3, "2", 2, false}, CellCase{kTeams, 3, "1x", 1, false},
        CellCase{kTeams, 3, "3", 0, true}, CellCase{kTeams, 3, "-1", 0, true},
        CellCase{kTeams, 3, "70000", 0, true},
        // Classified counts, by the whole-number rule, in both views; a text
        // that is no whole number leaves the count as it was.
        CellCase{kPlaces, 8, " 4 ", 4, false}, CellCase{kPlaces, 8, "+3", 3, false},
        CellCase{kPlaces, 8, "0", 0, false}, CellCase{kTeams, 8, "7", 7, false},
        CellCase{kPlaces, 8, "8", 8, true}, CellCase{kTeams, 8, "-1", -1, true},
        CellCase{kPlaces, 8, "", 7, true}, CellCase{kPlaces, 8, "abc", 7, true},
        CellCase{kTeams, 8, "2.5", 7, true}, CellCase{kPlaces, 8, "3x", 7, true},
        CellCase{kPlaces, 8, "99999", 7, true}),
    [](const auto& param) {
        // Test names must be unique within the suite. View and row keep equal texts apart, as
        // "abc" is used both in row 2 and in the classified row; a new case repeating all three
        // would clash.
        const CellCase& c = param.param;
        const std::string view = c.mode == kPlaces ? "Places" : "Teams";
        const std::string row = c.row == 8 ? "ClassifiedRow" : "Row" + std::to_string(c.row);
        return view + row + "Text" + textName(c.text);
    });

TEST_F(ReadBack, SharedPlaceIsReportedForEveryPairLowerRowFirst)
{
    open();
    // Three equal places give three pairs, 2-5, 2-7 and 5-7, not one message for the group.
    for (int row : {2, 5, 7}) type(row, 2, QStringLiteral("3"));
    type(1, 2, QStringLiteral("0"));
    type(3, 2, QStringLiteral("0"));  // several zeros share nothing
    readBack();
    EXPECT_EQ(platform_.boxTexts(),
              (QStringList{samePlaceMessage(2, 5, 2), samePlaceMessage(2, 7, 2),
                           samePlaceMessage(5, 7, 2)}));
    EXPECT_EQ(live_.rez_tabl[5][2], 3);  // kept
}

TEST_F(ReadBack, PlacesResetBeforeTheSharedPlaceCheck)
{
    open();
    // With seven pilots 11 is out of range, so both cells are already 0 when shared places are
    // looked for, and zeros don't count as shared. Checking in the other order would add a third
    // message for the pair.
    type(1, 3, QStringLiteral("11"));
    type(4, 3, QStringLiteral("11"));
    readBack();
    EXPECT_EQ(platform_.boxTexts(), (QStringList{placeMessage(1, 3), placeMessage(4, 3)}));
    EXPECT_EQ(live_.rez_tabl[1][3], 0);
    EXPECT_EQ(live_.rez_tabl[4][3], 0);
}

TEST_F(ReadBack, ChecksComeInTheirOrderAndLoops)
{
    open();
    // The cells are filled in a different order from the expected messages, so the result can't
    // come from typing order. Place ranges come first, then shared places, then classified counts.
    type(8, 1, QStringLiteral("9"));   // classified, stage 1
    type(2, 1, QStringLiteral("4"));   // shared place at stage 1 ...
    type(6, 1, QStringLiteral("4"));   // ... with row 6
    type(3, 1, QStringLiteral("12"));  // place range, pilot 3 stage 1
    type(1, 3, QStringLiteral("-2"));  // place range, pilot 1 stage 3
    readBack();
    // Pilot 1 at stage 3 comes before pilot 3 at stage 1, which shows that the range check goes
    // through pilots outside and stages inside.
    EXPECT_EQ(platform_.boxTexts(), (QStringList{placeMessage(1, 3), placeMessage(3, 1),
                                                 samePlaceMessage(2, 6, 1), klassMessage(1)}));
}

TEST_F(ReadBack, TeamsViewChecksTeamsOnlyAndAnyNumberMayShareATeam)
{
    season::Season s = smallSeason(3, 2, 7);
    // The two 30s are both out of range and equal, so either place check would report them if it
    // ran in this view.
    s.rez_tabl[1][1] = 30;  // a wrong place that this view does not look at
    s.rez_tabl[2][1] = 30;
    open(s, kTeams);
    for (int row = 1; row <= 7; ++row) type(row, 1, QStringLiteral("2"));
    readBack();
    EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'|').toStdString();
    EXPECT_EQ(live_.rez_tabl[1][1], 30);
    EXPECT_EQ(live_.com_tabl[7][1], 2);
}

TEST_F(ReadBack, PlacesViewDoesNotLookAtTeams)
{
    season::Season s = smallSeason(3, 2, 7);
    s.com_tabl[1][1] = 9;
    open(s, kPlaces);
    readBack();
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_EQ(live_.com_tabl[1][1], 9);
}

TEST_F(ReadBack, NoPilotsLeavesOnlyTheClassifiedRow)
{
    // The classified row sits just below the last pilot, so with no pilots it is row 1.
    open(smallSeason(3, 2, 0));
    EXPECT_EQ(editor_->cell(1, 1)->text(), QStringLiteral("0"));
    type(1, 1, QStringLiteral("0"));
    // With no pilots even one classified is too many, yet the 1 stays stored.
    type(1, 2, QStringLiteral("1"));
    readBack();
    EXPECT_EQ(platform_.boxTexts(), QStringList{klassMessage(2)});
    EXPECT_EQ(live_.etap_klass[2], 1);
}

TEST_F(ReadBack, ColumnsBeyondAShortSeasonAreReadUnchecked)
{
    // The season has ten stages but the grid has columns past them. With three pilots, 99 and 77
    // would be findings inside the season; here they are stored in silence, and "abc" leaves its
    // count alone without a message.
    open(smallSeason(10, 2, 3));
    type(1, 12, QStringLiteral("99"));
    type(4, 12, QStringLiteral("abc"));
    type(4, 13, QStringLiteral("77"));
    readBack();
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_EQ(live_.rez_tabl[1][12], 99);
    EXPECT_EQ(live_.etap_klass[13], 77);
    EXPECT_EQ(live_.etap_klass[12], 0);  // kept as it was
}

TEST_F(ReadBack, StagesBeyondTheGridAreCheckedFromTheData)
{
    season::Season s = smallSeason(20, 2, 3);
    // Stages 19 and 20 have no cells to read, so the bad values must be found in the season
    // itself. The place 50 is reset to 0, while the count 9, too high for three pilots, is only
    // reported.
    s.rez_tabl[2][19] = 50;
    s.etap_klass[20] = 9;
    open(s);
    readBack();
    EXPECT_EQ(platform_.boxTexts(), (QStringList{placeMessage(2, 19), klassMessage(20)}));
    EXPECT_EQ(live_.rez_tabl[2][19], 0);
    EXPECT_EQ(live_.etap_klass[20], 9);
}

TEST_F(ReadBack, NamesComeBackFromTheRowLabels)
{
    season::Season s = smallSeason(3, 2, 2);
    s.pil_name[2] = QStringLiteral("  Пробел впереди");
    open(s);
    // Changed after the grid was built, so the label still holds the old name and the read
    // overwrites this one. The leading spaces of the second name must survive the same trip
    // untrimmed.
    live_.pil_name[1] = QStringLiteral("изменено в памяти");
    readBack();
    EXPECT_EQ(live_.pil_name[1], QStringLiteral("Пилот 1"));
    EXPECT_EQ(live_.pil_name[2], QStringLiteral("  Пробел впереди"));
}

TEST_F(ReadBack, ResetValuesReachTheFileWhileTheCellsKeepTheirText)
{
    open();
    type(1, 1, QStringLiteral("1"));
    type(2, 1, QStringLiteral("44"));
    readBack();
    // A fresh season filled from disk, so the values below prove what was saved and not just what
    // live_ holds.
    season::Season fromFile;
    ASSERT_TRUE(season::Read_from_file(fromFile, season::kDefaultSuffix).ok());
    EXPECT_EQ(fromFile.rez_tabl[1][1], 1);
    EXPECT_EQ(fromFile.rez_tabl[2][1], 0);
    EXPECT_EQ(editor_->cell(2, 1)->text(), QStringLiteral("44"));
    // The same grid read again reports the same finding again.
    readBack();
    // The box list grows over both reads. The second message appears because the cell's 44 is
    // converted anew, although memory already held 0.
    EXPECT_EQ(platform_.boxTexts(), (QStringList{placeMessage(2, 1), placeMessage(2, 1)}));
}

}  // namespace
