// «Открыть сезон…»: the seasons of the program's folder, newest first,
// with their stages and leaders; a file that cannot be read is listed but
// cannot be chosen; choosing one starts the program on it, as the season
// button does. And the caption a "\YYYY.txt" suffix gives.

#include <QAccessible>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "season/season_caption.h"
#include "support/fits_screen.h"
#include "ui/seasons/open_season_dialog.h"
#include "ui_standings_fixture.h"

namespace {

class OpenSeasonTest : public StandingsWindowTest {
protected:
    // The folder: the 2003 season (three of four stages run), a 2004 one
    // not started, an empty 2001 file, and files and a folder that are
    // no seasons.
    StandingsWindow& openFolder()
    {
        dir_.write(season::yearSuffix(2004), smallSeason(5, 2, 3));
        dir_.writeBytes(season::yearSuffix(2001), QByteArray());
        for (const char* odd : {"\\notes.txt", "\\20045.txt", "\\2006.txt.bak"})
            dir_.writeBytes(QString::fromLatin1(odd), QByteArray("2\r\n"));
        EXPECT_TRUE(QDir(dir_.dir()).mkdir(QStringLiteral("2005.txt")));
        StandingsWindow& form = open(sixPilotsSeason());
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    // Opens the list with Ctrl+O and runs `body` in its modal loop; `body`
    // closes it, or the program's end does.
    void inList(const std::function<void(OpenSeasonDialog&)>& body)
    {
        bool ran = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<OpenSeasonDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            body(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the list was left open";
                dialog->reject();
            }
        });
        poll.start();
        QTest::keyClick(probe(*form_).List1(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(ran) << "the list did not open";
    }

    static QStringList row(const QTreeWidgetItem* item)
    {
        return {item->text(0), item->text(1), item->text(2)};
    }
};

TEST_F(OpenSeasonTest, ListsEverySeasonFileNewestFirstWithStagesAndLeader)
{
    openFolder();
    inList([&](OpenSeasonDialog& dialog) {
        QTreeWidget* list = dialog.list();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Открыть сезон"));
        ASSERT_EQ(list->topLevelItemCount(), 3);
        const QString leader = live_.pil_name[live_.pil_order_new[live_.pil_count > 0 ? 1 : 0]];
        EXPECT_EQ(row(list->topLevelItem(0)), (QStringList{"2004 г.", "0 из 5", "—"}));
        EXPECT_EQ(row(list->topLevelItem(1)), (QStringList{"2003 г.", "3 из 4", leader}));
        EXPECT_EQ(row(list->topLevelItem(2)), (QStringList{"2001 г.", "—", "Файл пуст"}));
        EXPECT_TRUE(list->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(list->topLevelItem(2)->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(list->topLevelItem(2)->flags() & Qt::ItemIsSelectable);
        // The newest openable season is chosen to start with.
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        EXPECT_TRUE(dialog.openButton()->isEnabled());
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(platform_.started.empty());
    EXPECT_TRUE(platform_.ended.empty());
}

// Screen readers read each row, cell by cell, where it is drawn.
TEST_F(OpenSeasonTest, FitsTheScreenWithEveryTextWhole)
{
    openFolder();
    inList([](OpenSeasonDialog& list) {
        expectFitsTheScreen(list);
        list.reject();
    });
}

TEST_F(OpenSeasonTest, RowsAreReadByAccessibilityTools)
{
    openFolder();
    inList([&](OpenSeasonDialog& dialog) {
        QTreeWidget* list = dialog.list();
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->tableInterface(), nullptr);
        EXPECT_EQ(tree->tableInterface()->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                SCOPED_TRACE(r * 10 + c);
                QAccessibleInterface* cell = tree->tableInterface()->cellAt(r, c);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->text(QAccessible::Name), list->topLevelItem(r)->text(c));
                const QRect drawn = list->visualItemRect(list->topLevelItem(r));
                EXPECT_EQ(cell->rect().top(), list->viewport()->mapToGlobal(drawn.topLeft()).y());
            }
        }
        QTest::keyClick(list, Qt::Key_Escape);
    });
}

struct ChoiceCase {
    const char* name;
    int row;              // the row chosen
    bool doubleClick;     // a double click, or the row clicked and «Открыть»
    const char* started;  // the suffix the program is started with; null: none
};

class OpenSeasonChoice : public OpenSeasonTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(OpenSeasonChoice, StartsTheProgramOnTheSeasonChosenAndEndsThisOne)
{
    const ChoiceCase& c = GetParam();
    StandingsWindow& form = openFolder();
    inList([&](OpenSeasonDialog& dialog) {
        QTreeWidget* list = dialog.list();
        const QPoint at = list->visualItemRect(list->topLevelItem(c.row)).center();
        if (c.doubleClick) {
            // A double click as the desktop sends it: a click, then the
            // second press that makes it double.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(dialog.openButton(), Qt::LeftButton);
        }
        if (!c.started) {
            EXPECT_TRUE(dialog.isVisible()) << "an unreadable season is not opened";
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        }
    });
    if (!c.started) {
        EXPECT_TRUE(platform_.started.empty());
        EXPECT_TRUE(platform_.ended.empty());
        return;
    }
    ASSERT_EQ(platform_.started.size(), 1u);
    EXPECT_EQ(platform_.started[0].program, form.otherSeasonProgram());
    EXPECT_EQ(platform_.started[0].arguments, QStringList{QString::fromLatin1(c.started)});
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpenSeasonChoice,
    ::testing::Values(ChoiceCase{"NewestByDoubleClick", 0, true, "\\2004.txt"},
                      ChoiceCase{"OpenOneByItsButton", 1, false, "\\2003.txt"},
                      ChoiceCase{"UnreadableByDoubleClick", 2, true, nullptr},
                      // The click does not choose it: the 2004 one stays chosen.
                      ChoiceCase{"UnreadableClickedThenOpen", 2, false, "\\2004.txt"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OpenSeasonTest, AProgramThatCannotStartIsSaidAndThisOneGoesOn)
{
    openFolder();
    platform_.startSucceeds = false;
    inList([&](OpenSeasonDialog& dialog) { QTest::keyClick(dialog.list(), Qt::Key_Return); });
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
    EXPECT_TRUE(platform_.boxes[0].text.startsWith(QStringLiteral("Не удалось открыть")));
    EXPECT_TRUE(platform_.ended.empty());
}

TEST_F(OpenSeasonTest, AFolderWithNoSeasonLeavesNothingToOpen)
{
    StandingsWindow& form = open(sixPilotsSeason());
    ASSERT_TRUE(QFile::remove(dir_.path(season::kDefaultSuffix)));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    inList([&](OpenSeasonDialog& dialog) {
        EXPECT_EQ(dialog.list()->topLevelItemCount(), 0);
        EXPECT_FALSE(dialog.openButton()->isEnabled());
        QTest::keyClick(dialog.list(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(dialog.list(), Qt::Key_Escape);
    });
    EXPECT_TRUE(platform_.started.empty());
}

// A 2004 season is called 2004 in the caption, and the season button
// keeps offering the seasons it always did.
TEST_F(OpenSeasonTest, ASeasonOf2004IsCalled2004)
{
    dir_.write(season::yearSuffix(2004), sixPilotsSeason());
    form_ = std::make_unique<StandingsWindow>(live_, platform_);
    ASSERT_TRUE(form_->start(QStringLiteral("\\2004.txt")));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Чемпионат 2004 г."));
    EXPECT_EQ(probe(*form_).Comm_sezon()->text(), QStringLiteral("Сезон 2003"));
    QTest::mouseClick(probe(*form_).Comm_sezon(), Qt::LeftButton);
    ASSERT_EQ(platform_.started.size(), 1u);
    EXPECT_EQ(platform_.started[0].arguments, QStringList{season::kDefaultSuffix});
}

}  // namespace
