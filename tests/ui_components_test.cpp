// The standings window's components on their own, each on a bare host
// widget: what they report to the window that wires them, found by the
// controls' objectNames.

#include <gtest/gtest.h>
#include <qdrawutil.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>

#include "season/season_file.h"
#include "ui/standings/board_view.h"
#include "ui/standings/entry_renamer.h"
#include "ui/standings/standings_board.h"
#include "ui/ui_setup.h"
#include "ui_standings_fixture.h"

namespace {

using season::Season;

// Each test starts from a season file on disk, the same season in live_, and a bare host.
// Components are handed live_ and host_ directly, so a test can check both the signals they send
// and the state they leave in live_.
class ComponentTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The season goes through the file instead of being set in memory, so live_ and the file
        // agree at the start and a later read of the file shows whether a component wrote to it.
        dir_.write(season::kDefaultSuffix, sixPilotsSeason());
        live_.sezon_file = season::kDefaultSuffix;
        ASSERT_TRUE(season::Read_from_file(live_, live_.sezon_file).ok());
        host_ = std::make_unique<QWidget>();
        host_->resize(794, 575);
    }
    void TearDown() override
    {
        // Widgets under the host are destroyed before the base fixture tears down, not afterwards
        // with the members.
        host_.reset();
        WindowFixture::TearDown();
    }

    // A board cell found by names alone, as on any host.
    std::optional<BoardCellProbe> cell(const char* family, int row) const
    {
        // findChild() searches the whole tree below the host. No board and an unknown column name
        // both give nullopt, so callers assert has_value() before dereferencing. The row is not
        // checked here; isBuilt() answers that.
        auto* view = host_->findChild<BoardView*>(QStringLiteral("board_canvas"));
        if (!view) return std::nullopt;
        for (int column = 0; column < BoardView::kColumns; ++column) {
            if (view->columnName(column) == QLatin1String(family))
                return BoardCellProbe(view, column, row);
        }
        return std::nullopt;
    }

    std::unique_ptr<QWidget> host_;
    ModalGuard guard_;
};

TEST_F(ComponentTest, BoardShowsAStageOnAnyHostAndSaysSoOnce)
{
    auto* board = new StandingsBoard(live_, *host_);
    QSignalSpy shown(board, &StandingsBoard::standingsShown);
    board->showStage(3);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(live_.posle_etapa, 3);
    ASSERT_TRUE(cell("Label_names_new", 6).has_value());
    EXPECT_TRUE(cell("Label_names_new", 6)->isBuilt());
    // Row 1 after stage 3 belongs to pilot 3, as in the NewSystemRow1 case below. The blanks at
    // the edges are part of the cell texts.
    EXPECT_EQ(cell("Label_names_new", 1)->text(), QStringLiteral(" Пилот 3 / Команда 2"));
    EXPECT_EQ(cell("Label_points_new", 1)->text(), QStringLiteral("23 "));

    board->showTeams();
    // The spy keeps counting from showStage(), so 2 means one more signal for this switch.
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(live_.board_mode, season::BoardMode::Teams);
    // The pilots' table reached row 6, so this also checks that a switch to a shorter table drops
    // the rows it no longer needs.
    EXPECT_FALSE(cell("Label_names_new", 4)->isBuilt()) << "three teams, three rows";
    EXPECT_TRUE(cell("Label_names_new", 3)->isBuilt());
}

struct NameColumn {
    const char* name;
    const char* family;
    int row;
    int entry;  // the pilot on that row of that column's order after stage 3
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const NameColumn& c, std::ostream* os)
{
    *os << c.name;
}

class BoardNames : public ComponentTest, public ::testing::WithParamInterface<NameColumn> {};

TEST_P(BoardNames, ADoubleClickAsksForTheChartOfThatRowsEntry)
{
    const NameColumn& c = GetParam();
    auto* board = new StandingsBoard(live_, *host_);
    // The board is built before the host is shown, because a child widget added to a visible
    // parent stays hidden until it is shown itself.
    host_->show();
    board->showStage(3);
    QSignalSpy asked(board, &StandingsBoard::entryDoubleClicked);
    ASSERT_TRUE(cell(c.family, c.row).has_value());
    doubleClickCell(*cell(c.family, c.row), Qt::LeftButton, QPoint(30, 7));
    ASSERT_EQ(asked.count(), 1);
    // Row 4 must give 6 in the new column and 1 in the old one, so a board that sends the row
    // number, or looks in the other column's order, fails.
    EXPECT_EQ(asked[0][0].toInt(), c.entry);
}

TEST_P(BoardNames, TheRenameItemAsksForARenameOfThatRowsEntry)
{
    const NameColumn& c = GetParam();
    auto* board = new StandingsBoard(live_, *host_);
    host_->show();
    board->showStage(3);
    QSignalSpy asked(board, &StandingsBoard::renameRequested);
    ASSERT_TRUE(cell(c.family, c.row).has_value());
    pressCell(*cell(c.family, c.row), Qt::RightButton, QPoint(30, 7));
    auto* menu = host_->findChild<QMenu*>(QStringLiteral("mnu_pop"));
    ASSERT_TRUE(menu && menu->isVisible());
    // The entry is stored when the menu opens, before an item is picked. The renamer reads it from
    // live_.rename_index, so it must be right by the time the signal goes out.
    EXPECT_EQ(live_.rename_index, c.entry);
    auto* rename = menu->findChild<QAction*>(QStringLiteral("mnu_rename_pil"));
    ASSERT_NE(rename, nullptr);
    const QPoint at = menu->actionGeometry(rename).center();
    // The pointer is moved first so that the menu makes this item the current one before the
    // click.
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_TRUE(asked[0][0].toBool()) << "a pilot";
}

// After stage 3 rows 4 and 5 of the two systems hold different pilots.
INSTANTIATE_TEST_SUITE_P(Columns, BoardNames,
                         ::testing::Values(NameColumn{"NewSystemRow4", "Label_names_new", 4, 6},
                                           NameColumn{"OldSystemRow4", "Label_names_old", 4, 1},
                                           NameColumn{"NewSystemRow1", "Label_names_new", 1, 3}),
                         ByPrintTo());

struct RenameOutcome {
    const char* name;
    const char* answer;  // typed into the input box; empty: cancelled
    bool renamed;
};

void PrintTo(const RenameOutcome& c, std::ostream* os)
{
    *os << c.name;
}

class RenamerOutcome : public ComponentTest, public ::testing::WithParamInterface<RenameOutcome> {};

TEST_P(RenamerOutcome, SaysRenamedOnlyWhenTheNewNameIsInTheFile)
{
    const RenameOutcome& c = GetParam();
    auto* renamer = new EntryRenamer(live_, platform_, *host_);
    QSignalSpy renamed(renamer, &EntryRenamer::renamed);
    const QString before = live_.pil_name[2];
    // Stands in for the board's menu, which sets the index before the rename is requested.
    live_.rename_index = 2;
    platform_.inputs.push_back(QString::fromUtf8(c.answer));
    renamer->renameEntry(true);

    EXPECT_EQ(renamed.count(), c.renamed ? 1 : 0);
    // Read into a separate season, so a name changed only in memory cannot pass for a saved one.
    // After a refusal both places must still hold the old name.
    Season onDisk;
    ASSERT_TRUE(season::Read_from_file(onDisk, season::kDefaultSuffix).ok());
    const QString expected = c.renamed ? QString::fromUtf8(c.answer) : before;
    EXPECT_EQ(live_.pil_name[2], expected);
    EXPECT_EQ(onDisk.pil_name[2], expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, RenamerOutcome,
                         ::testing::Values(RenameOutcome{"Saved", "Новое имя", true},
                                           RenameOutcome{"Cancelled", "", false},
                                           RenameOutcome{"RefusedByTheFile", "Имя 名", false}),
                         ByPrintTo());

// The etched frames (the stage selector's, the editor's views'): the
// pixels of Qt's own sunken shade rectangle, one line wide, on the
// frame's colour, with nothing else drawn inside.
struct EtchedCase {
    const char* what;
    QSize size;
    QColor background;
};

void PrintTo(const EtchedCase& c, std::ostream* os)
{
    *os << c.what;
}

class EtchedFrame : public ::testing::TestWithParam<EtchedCase> {};

TEST_P(EtchedFrame, IsTheSunkenShadeRectangleOnItsColour)
{
    const EtchedCase& c = GetParam();
    QGroupBox frame;
    frame.resize(c.size);
    ui::setEtchedFrame(&frame);
    ui::setBackground(&frame, c.background.red(), c.background.green(), c.background.blue());
    const QImage drawn = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage expected(c.size, QImage::Format_RGB32);
    expected.fill(c.background);
    {
        QStyleOption option;
        option.initFrom(&frame);
        // The painter has a block of its own so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&expected);
        qDrawShadeRect(&painter, QRect(QPoint(), c.size), option.palette, true, 1, 0);
    }
    // grab() scales with the device pixel ratio: at 2 the first case would come out as 1282 by 96,
    // and comparing pixel by pixel would make no sense.
    ASSERT_EQ(drawn.size(), expected.size());
    for (int y = 0; y < c.size.height(); ++y) {
        for (int x = 0; x < c.size.width(); ++x)
            ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
    }
}

// Each side of the etched line takes two pixels, one dark and one light. At 4 by 4 that leaves no
// interior, and at 3 by 3 opposite sides overlap, so the order of drawing shows.
INSTANTIATE_TEST_SUITE_P(Frames, EtchedFrame,
                         ::testing::Values(EtchedCase{"Stages", {641, 48}, {255, 255, 192}},
                                           EtchedCase{"GridViews", {185, 33}, {255, 224, 192}},
                                           EtchedCase{"Small", {4, 4}, {255, 255, 255}},
                                           EtchedCase{"Smallest", {3, 3}, {255, 255, 255}}),
                         ByPrintTo());

}  // namespace
