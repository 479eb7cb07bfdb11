// The results grid: what the build lays out, what removal leaves, how the
// keyboard moves through the cells and when that counts as a change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "support/editor_probe.h"
#include "support/qt_print.h"
#include "support/scripted_platform.h"
#include "support/temp_season_dir.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

// Short names keep the case table of EditorGridBuild narrow enough to read one case at a glance.
constexpr season::GridMode kPlaces = season::GridMode::Places;
constexpr season::GridMode kTeams = season::GridMode::Teams;

using season::Int;

// The window must be an ancestor of the widget, or mapTo() has no path to follow. QRect's right()
// and bottom() are the last pixels inside, so a widget at y = 8 with height 17 has bottom() 24.
// The limits of 529 and 25 in the scrolling tests rely on that.
QRect windowRect(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QColor background(const QWidget* widget)
{
    // Reads the colour from the palette, not from painted pixels, so it works for hidden widgets
    // such as the templates too.
    return widget->palette().color(QPalette::Window);
}
QColor textColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::Text);
}

// A season with distinct values everywhere, so a cell showing the wrong
// entry is caught: place 100 + 10p + e... scaled to stay readable.
season::Season patterned(int stages, int pilots)
{
    // Tables are filled up to kCapacity, past the requested pilot and stage counts, so a test can
    // raise pil_count later and still find known values in the new rows.
    season::Season s = smallSeason(stages, 3, pilots);
    for (int p = 1; p <= season::kCapacity; ++p) {
        for (int e = 1; e <= season::kCapacity; ++e) {
            // Cell (2, 3) holds 203, while (3, 2) holds 302, so a swapped row and column shows up
            // at once.
            s.rez_tabl[p][e] = static_cast<Int>(p * 100 + e);
            // The same number with a minus sign: a Teams cell filled from the places table would
            // show 203 instead of -203.
            s.com_tabl[p][e] = static_cast<Int>(-(p * 100 + e));
        }
    }
    // Gives 41 for stage 1 and 58 for stage 18, below the smallest place value of 101, so the
    // classified row cannot be mistaken for a pilot's row.
    for (int e = 1; e <= season::kCapacity; ++e) s.etap_klass[e] = static_cast<Int>(e + 40);
    return s;
}

// Holds the season that the windows work on. Tests read and change season_ after open(), not the
// local season they passed in, because open() copies that one. season_ and platform_ are declared
// before form1_, so they outlive the windows built on them.
class EditorGrid : public ::testing::Test {
protected:
    void open(const season::Season& s)
    {
        // The copy comes first, because both windows are constructed on season_ and buildGrid()
        // takes its counts and values from it.
        season_ = s;
        form1_ = std::make_unique<StandingsWindow>(season_, platform_);
        editor_ = new ResultsEditor(season_, platform_, *form1_);
        editor_->buildGrid();
        editor_->show();
        editor_->activateWindow();
        // Tab order and QApplication::focusWidget() depend on an active window. Without this wait
        // the first key presses could arrive while no widget has the application's focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor_));
    }

    void TearDown() override
    {
        // Deleting the main window deletes the editor with it, so editor_ must not be used after
        // this point. The check below then finds top-level widgets that were left behind,
        // including hidden ones.
        form1_.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    season::Season season_;
    ScriptedPlatform platform_;
    std::unique_ptr<StandingsWindow> form1_;
    ResultsEditor* editor_ = nullptr;  // owned by form1_
};

struct GridCase {
    int stages;
    int pilots;
    season::GridMode mode;
};

// Joins the fixture with a parameter, so that TEST_P bodies can call open() and GetParam() in the
// same test.
class EditorGridBuild : public EditorGrid, public ::testing::WithParamInterface<GridCase> {};

TEST_P(EditorGridBuild, LaysOutHeadersRowsCellsAndClassifiedRow)
{
    const GridCase c = GetParam();
    season::Season s = patterned(c.stages, c.pilots);
    // The mode has to be set before open(), which copies the season and builds the grid from the
    // copy.
    s.grid_mode = c.mode;
    open(s);
    ResultsEditor& f = *editor_;
    const bool places = s.grid_mode == season::GridMode::Places;

    EXPECT_EQ(probe(f).Label1()->text(), QStringLiteral("Пилоты (Всего %1)").arg(c.pilots));
    EXPECT_EQ(windowRect(probe(f).Label1(), &f), QRect(8, 8, 137, 17));

    // Index 0 is the hidden template, so the vector is one longer than the number of stages, and
    // has size 1 for a season with no stages.
    ASSERT_EQ(static_cast<int>(probe(f).Label_etap().size()), c.stages + 1);
    for (int i = 1; i <= c.stages; ++i) {
        const QLabel* header = probe(f).Label_etap()[i];
        // With 20 stages the last header stands at x = 35 * 20 + 117 = 817, beyond the window's
        // 794 pixels. isVisible() is still true there, since it does not consider clipping.
        EXPECT_TRUE(header->isVisible()) << i;
        EXPECT_EQ(header->text(), s.etap_short[i]);
        // Header 1 starts at 35 + 117 = 152, the left edge of cell column 1, and both advance by
        // 35 pixels, so each header stands above its own column.
        EXPECT_EQ(windowRect(header, &f), QRect(35 * i + 117, 8, 30, 17)) << i;
        EXPECT_EQ(background(header), QColor(255, 192, 128));
        EXPECT_EQ(header->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // The number of cell columns follows the stages only between 16 and 18: 0 or 10 stages still
    // give 16 columns, and 20 stages give 18. The headers above follow the real stage count
    // instead.
    const int columns = c.stages >= 18 ? 18 : c.stages == 17 ? 17 : 16;
    // The classified row comes straight after the last pilot, so with no pilots it is row 1.
    const int u = c.pilots + 1;
    ASSERT_EQ(static_cast<int>(probe(f).Label_pilot_names().size()), u + 1);
    for (int k = 1; k <= 18; ++k) {
        // A used column holds the template, one cell per pilot and the classified cell, which is u
        // + 1. An unused column keeps just its template.
        const int expected = k <= columns ? u + 1 : 1;
        EXPECT_EQ(static_cast<int>(probe(f).Text(k).size()), expected) << "column " << k;
    }
    // cell() answers with a null pointer outside the built grid, here one column too far and then
    // one row too far.
    EXPECT_EQ(f.cell(1, columns + 1), nullptr);
    EXPECT_EQ(f.cell(u + 1, 1), nullptr);

    for (int i = 1; i <= c.pilots; ++i) {
        const QLabel* label = probe(f).Label_pilot_names()[i];
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), QStringLiteral(" Пилот %1").arg(i));
        // Rows are 19 pixels apart and start at y = 31. The cells are 19 pixels high and touch
        // each other, while the 17-pixel labels leave a gap of two.
        EXPECT_EQ(windowRect(label, &f), QRect(8, 19 * i + 12, 137, 17)) << i;
        // Shading runs in pairs: rows 1 and 2 are shaded, 3 and 4 are plain, 5 and 6 are shaded
        // again.
        const bool shaded = i % 4 == 1 || i % 4 == 2;
        EXPECT_EQ(background(label), shaded ? QColor(251, 209, 209) : QColor(255, 192, 192)) << i;
        for (int k = 1; k <= columns; ++k) {
            const QLineEdit* cell = f.cell(i, k);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(windowRect(cell, &f), QRect(152 + 35 * (k - 1), 19 * i + 12, 30, 19));
            // The expected value comes from the table of the chosen view, and the signs of
            // patterned() tell the two tables apart.
            const Int value = places ? s.rez_tabl[i][k] : s.com_tabl[i][k];
            EXPECT_EQ(cell->text(), QString::number(value)) << i << "," << k;
            EXPECT_EQ(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
    }

    const QLabel* total = probe(f).Label_pilot_names()[u];
    EXPECT_EQ(total->text(), QStringLiteral(" Всего классифицир."));
    EXPECT_EQ(background(total), QColor(255, 192, 128));
    // The offset is 15 here and 12 for pilots, which sets the row 3 pixels apart from them. With
    // 25 pilots it starts at 19 * 26 + 15 = 509 and its cells end at 527, just above the frame at
    // 530. One pilot more would not fit.
    EXPECT_EQ(windowRect(total, &f), QRect(8, 19 * u + 15, 137, 17));
    // The label must show its whole caption in its 137 pixels.
    EXPECT_LE(total->fontMetrics().horizontalAdvance(total->text()), 137);
    for (int k = 1; k <= columns; ++k) {
        const QLineEdit* cell = f.cell(u, k);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(windowRect(cell, &f), QRect(152 + 35 * (k - 1), 19 * u + 15, 30, 19));
        EXPECT_EQ(cell->text(), QString::number(s.etap_klass[k]));
        EXPECT_EQ(textColour(cell), QColor(102, 0, 0));
    }
    // Up to 25 pilots the grid needs no scrolling.
    EXPECT_FALSE(probe(f).grid_area()->verticalScrollBar()->isVisible());
}

// The cases cover the edges: no stages or no pilots, the column limits 16, 17 and 18, a stage
// count above them, and the largest pilot count that fits without scrolling.
INSTANTIATE_TEST_SUITE_P(Counts, EditorGridBuild,
                         ::testing::Values(GridCase{0, 0, kPlaces}, GridCase{4, 4, kPlaces},
                                           GridCase{10, 5, kPlaces}, GridCase{16, 3, kPlaces},
                                           GridCase{17, 3, kTeams}, GridCase{18, 25, kPlaces},
                                           GridCase{18, 25, kTeams}, GridCase{20, 2, kPlaces},
                                           GridCase{0, 25, kTeams}),
                         [](const auto& param) {
                             const GridCase& c = param.param;
                             // Test names must be unique and made of letters and digits. The mode
                             // at the end separates the two cases with 18 stages and 25 pilots.
                             return "Stages" + std::to_string(c.stages) + "Pilots" +
                                    std::to_string(c.pilots) +
                                    (c.mode == kPlaces ? "Places" : "Teams");
                         });

// Element 0 of each vector is the template of the built elements. It must stay hidden: at y = 40
// it would lie across the first two pilot rows, which start at 31 and 50.
TEST_F(EditorGrid, TemplatesStayHiddenWithTheirDesignValues)
{
    open(patterned(18, 3));
    ResultsEditor& f = *editor_;
    EXPECT_FALSE(probe(f).Label_etap()[0]->isVisible());
    EXPECT_EQ(probe(f).Label_etap()[0]->text(), QStringLiteral("Авс"));
    EXPECT_EQ(windowRect(probe(f).Label_etap()[0], &f), QRect(152, 8, 30, 17));
    EXPECT_FALSE(probe(f).Label_pilot_names()[0]->isVisible());
    EXPECT_EQ(probe(f).Label_pilot_names()[0]->text(), QString());
    EXPECT_EQ(windowRect(probe(f).Label_pilot_names()[0], &f), QRect(8, 40, 137, 17));
    EXPECT_EQ(background(probe(f).Label_pilot_names()[0]), QColor(255, 192, 192));
    for (int k = 1; k <= 18; ++k) {
        EXPECT_FALSE(probe(f).Text(k)[0]->isVisible());
        // The template keeps its own "0" although the season behind this grid holds no zero, so
        // the build must not write data into element 0.
        EXPECT_EQ(probe(f).Text(k)[0]->text(), QStringLiteral("0"));
        EXPECT_EQ(windowRect(probe(f).Text(k)[0], &f), QRect(152 + 35 * (k - 1), 40, 30, 19));
    }
}

TEST_F(EditorGrid, StaticLayoutOfTheWindow)
{
    open(patterned(16, 2));
    ResultsEditor& f = *editor_;
    EXPECT_EQ(f.size(), QSize(794, 575));
    EXPECT_EQ(background(&f), QColor(255, 224, 192));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Места, занятые пилотами на каждом Гран-при"));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    // geometry() is relative to the direct parent, unlike windowRect(), so these numbers cannot be
    // compared with window coordinates for nested widgets.
    EXPECT_EQ(probe(f).Frame1()->geometry(), QRect(8, 530, 185, 33));
    EXPECT_EQ(probe(f).Frame1()->title(), QString());
    EXPECT_EQ(background(probe(f).Frame1()), QColor(255, 224, 192));
    EXPECT_EQ(probe(f).Option1()->text(), QStringLiteral("Места"));
    EXPECT_EQ(probe(f).Option1()->geometry(), QRect(16, 11, 65, 17));
    EXPECT_TRUE(probe(f).Option1()->isChecked());
    EXPECT_EQ(probe(f).Option1()->toolTip(),
              QStringLiteral("Места, занятые пилотами на всех Гран-при (0 - не участвовал)"));
    EXPECT_EQ(probe(f).Option2()->text(), QStringLiteral("Команды"));
    EXPECT_EQ(probe(f).Option2()->geometry(), QRect(96, 11, 81, 17));
    EXPECT_EQ(probe(f).Option2()->toolTip(), QString());
    EXPECT_TRUE(probe(f).Label1()->font().bold());
    EXPECT_TRUE(probe(f).Option1()->font().bold());
    // Labels and radio buttons are bold, but the cells and the buttons below must not take that
    // font over.
    EXPECT_FALSE(f.cell(1, 1)->font().bold());
    const std::pair<QPushButton*, QString> buttons[] = {
        {probe(f).Comm_add_pilot(), QStringLiteral("Добавить пилота")},
        {probe(f).Comm_remove_pil(), QStringLiteral("Удалить пилота")},
        {probe(f).Comm_save(), QStringLiteral("Сохранить")},
        {probe(f).Comm_zakr(), QStringLiteral("Закрыть")}};
    // The buttons are 105 wide at a pitch of 128, which puts their left edges at 216, 344, 472 and
    // 600.
    int left = 216;
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->geometry(), QRect(left, 536, 105, 25));
        EXPECT_FALSE(button->font().bold());
        left += 128;
    }
}

// A label's caption is a space followed by the name, so an empty name leaves the space alone.
// Names are shown as plain text, because a QLabel left to detect the format would render the tags
// as bold type.
TEST_F(EditorGrid, PilotWithEmptyNameGetsASingleSpace)
{
    season::Season s = patterned(16, 2);
    s.pil_name[2] = QString();
    s.pil_name[1] = QStringLiteral("<b>Жирный</b>");
    open(s);
    EXPECT_EQ(probe(*editor_).Label_pilot_names()[2]->text(), QStringLiteral(" "));
    EXPECT_EQ(probe(*editor_).Label_pilot_names()[1]->textFormat(), Qt::PlainText);
    EXPECT_EQ(probe(*editor_).Label_pilot_names()[1]->text(), QStringLiteral(" <b>Жирный</b>"));
}

TEST_F(EditorGrid, RemovalTakesOffWhatTheBuildMadeAndKeepsTemplates)
{
    open(patterned(17, 3));
    ResultsEditor& f = *editor_;
    // A QPointer turns null when its widget is deleted, so the checks below hold whether removal
    // deletes the elements or just hides them.
    QPointer<QLabel> header = probe(f).Label_etap()[17];
    // With three pilots, index 4 is the classified row.
    QPointer<QLabel> total = probe(f).Label_pilot_names()[4];
    QPointer<QLineEdit> cell = f.cell(4, 17);
    f.removeGrid();
    // Gone from sight (the window may keep them for the next build).
    EXPECT_TRUE(header.isNull() || !header->isVisible());
    EXPECT_TRUE(total.isNull() || !total->isVisible());
    EXPECT_TRUE(cell.isNull() || !cell->isVisible());
    // Only the templates are left in the vectors. The pilot caption checked below is not part of
    // the grid and keeps its text.
    EXPECT_EQ(probe(f).Label_etap().size(), 1u);
    EXPECT_EQ(probe(f).Label_pilot_names().size(), 1u);
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(probe(f).Text(k).size(), 1u);
    EXPECT_EQ(probe(f).Label1()->text(), QStringLiteral("Пилоты (Всего 3)"));
    EXPECT_FALSE(f.hasGrid());

    // A second build after the removal is as good as the first: nothing of
    // the old grid shows through in a reused element.
    season_.pil_count = 5;
    // The counts change so that elements change roles: row 4 was the classified row and now
    // belongs to a pilot, row 6 becomes the classified row, and column 17 disappears.
    season_.etap_count = 16;
    f.buildGrid();
    // Seven labels are the template, five pilots and the classified row. The 17 headers are the
    // template and 16 stages.
    EXPECT_EQ(probe(f).Label_pilot_names().size(), 7u);
    EXPECT_EQ(probe(f).Label_etap().size(), 17u);
    for (int i = 1; i <= 5; ++i) {
        const bool shaded = i % 4 == 1 || i % 4 == 2;
        EXPECT_EQ(background(probe(f).Label_pilot_names()[i]),
                  shaded ? QColor(251, 209, 209) : QColor(255, 192, 192));
        for (int k = 1; k <= 16; ++k) {
            // Compared with the template's colour, because row 4 must lose the dark red it had as
            // the classified row.
            EXPECT_EQ(textColour(f.cell(i, k)), textColour(probe(f).Text(k)[0])) << i << "," << k;
            // Row 4 must also move from 19 * 4 + 15 = 91 up to 88, the position of a pilot row.
            EXPECT_EQ(windowRect(f.cell(i, k), &f).top(), 19 * i + 12);
            EXPECT_TRUE(f.cell(i, k)->isVisible());
        }
    }
    EXPECT_EQ(background(probe(f).Label_pilot_names()[6]), QColor(255, 192, 128));
    EXPECT_EQ(textColour(f.cell(6, 1)), QColor(102, 0, 0));
    EXPECT_EQ(f.cell(4, 1)->text(), QString::number(season_.rez_tabl[4][1]));
    EXPECT_EQ(f.cell(1, 17), nullptr);
    // Filling a cell must leave no undo history. Otherwise Ctrl+Z in a reused cell could bring
    // back a value of the old grid.
    EXPECT_FALSE(f.cell(1, 1)->isUndoAvailable());
}

// Thirty pilots make 31 rows with the classified one, more than fit above the frame.
TEST_F(EditorGrid, ManyPilotsScrollInsideTheGridAndLeaveTheButtonsFree)
{
    open(patterned(18, 30));
    ResultsEditor& f = *editor_;
    const QRect area = windowRect(probe(f).grid_area(), &f);
    EXPECT_LE(area.bottom(), 529);  // Frame1 starts at 530
    EXPECT_GE(area.top(), 25);      // below the headers
    EXPECT_TRUE(probe(f).grid_area()->verticalScrollBar()->isVisible());

    // Walking down a column with the arrow keys brings every row into view.
    const QRect viewport = windowRect(probe(f).grid_area()->viewport(), &f);
    f.cell(1, 18)->setFocus();
    for (int i = 1; i <= 31; ++i) {
        // Row 1 gets its focus directly. From row 2 on, the key goes to the row above, so each
        // step depends on the previous one.
        if (i > 1) QTest::keyClick(f.cell(i - 1, 18), Qt::Key_Down);
        const QLineEdit* cell = f.cell(i, 18);
        EXPECT_EQ(f.focusWidget(), cell);
        EXPECT_TRUE(viewport.contains(windowRect(cell, &f))) << "row " << i;
    }
    // The scroll bar leaves the last column whole.
    EXPECT_LE(windowRect(f.cell(1, 18), &f).right(), viewport.right());

    // Tab into and out of the last column never shifts the grid sideways.
    for (int i = 1; i <= 31; ++i) {
        f.cell(i, 17)->setFocus();
        QTest::keyClick(f.cell(i, 17), Qt::Key_Tab);
        // The next key press is only meaningful if the focus arrived here, so a failure ends the
        // test.
        ASSERT_EQ(QApplication::focusWidget(), f.cell(i, 18)) << i;
        // 747 is 152 + 35 * 17. A sideways scroll would change it, even if the cell were still
        // fully in view.
        EXPECT_EQ(windowRect(f.cell(i, 18), &f).left(), 747);
        EXPECT_TRUE(viewport.contains(windowRect(f.cell(i, 18), &f))) << "row " << i;
        // Row 31 is the last one, so there is no next row for Tab to reach.
        if (i < 31) {
            QTest::keyClick(f.cell(i, 18), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f.cell(i + 1, 1)) << i;
            EXPECT_EQ(windowRect(f.cell(i + 1, 1), &f).left(), 152);
        }
    }
    EXPECT_EQ(probe(f).grid_area()->horizontalScrollBar()->maximum(), 0);
}

// Rows of the grid the user sees cut: a row label or cell that is partly
// inside the grid's view and partly outside it.
QStringList cutRows(const ResultsEditor& f)
{
    // Positions are taken relative to the viewport, so they change with the scroll position.
    const QWidget* viewport = probe(f).grid_area()->viewport();
    const QRect view = viewport->rect();
    QStringList cut;
    // Starts at 1 to leave out the hidden template. The label and the cell in column 1 stand for
    // the whole row, since all cells of a row share the same top and height.
    for (size_t i = 1; i < probe(f).Label_pilot_names().size(); ++i) {
        for (const QWidget* w : {static_cast<const QWidget*>(probe(f).Label_pilot_names()[i]),
                                 static_cast<const QWidget*>(f.cell(int(i), 1))}) {
            const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
            // Rows entirely out of view do not intersect and are left out. In a view 500 pixels
            // high, a row from 490 to 508 would be listed, because it intersects without being
            // contained.
            if (view.intersects(r) && !view.contains(r))
                cut << QStringLiteral("row %1 (%2)").arg(i).arg(w->objectName());
        }
    }
    return cut;
}

// The widget must lie inside the grid's viewport, so a focused widget may be passed here only
// while the focus is on a grid cell.
bool shownWhole(const ResultsEditor& f, const QWidget* w)
{
    const QWidget* viewport = probe(f).grid_area()->viewport();
    return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()));
}

// The parameter is the number of pilots.
class EditorGridScroll : public EditorGrid, public ::testing::WithParamInterface<int> {};

// With more pilots than the window has room for, the grid scrolls by whole
// rows: no row is ever cut at the top or the bottom of its view, however
// it is scrolled, and a cell that gets the focus is always in view.
TEST_P(EditorGridScroll, ByWholeRowsWithTheFocusedCellInView)
{
    const int pilots = GetParam();
    open(patterned(18, pilots));
    ResultsEditor& f = *editor_;
    QScrollBar* bar = probe(f).grid_area()->verticalScrollBar();
    // Everything below needs a range to scroll through, so the test stops if the grid does not
    // scroll.
    ASSERT_TRUE(bar->isVisible());
    EXPECT_LE(windowRect(probe(f).grid_area(), &f).bottom(), 529) << "above Frame1";
    const int u = pilots + 1;

    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(cutRows(f), QStringList()) << "on opening";
    EXPECT_TRUE(shownWhole(f, f.cell(1, 1)));

    // The scroll bar's end, its arrow, a drag to any pixel, the wheel.
    bar->setValue(bar->maximum());
    EXPECT_EQ(cutRows(f), QStringList()) << "at the end";
    EXPECT_TRUE(shownWhole(f, f.cell(u, 18))) << "the classified row shows at the end";
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(cutRows(f), QStringList()) << "one step up from the end";
    // Seven shares no factor with the 19-pixel row pitch, so the positions land at varied offsets
    // within a row: 1, 8, 15, then 22, which is 3 pixels into the next row.
    for (int pixel = 1; pixel <= bar->maximum(); pixel += 7) {
        bar->setSliderPosition(pixel);
        ASSERT_EQ(cutRows(f), QStringList()) << "dragged to " << pixel;
    }
    bar->setValue(0);
    // An angle delta of -120 is one notch of a common wheel, turned to scroll down. The event goes
    // to the viewport, where a scroll area receives its wheel input, and sendEvent() returns after
    // it has been handled.
    QWheelEvent wheel(QPointF(50, 50),
                      probe(f).grid_area()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(probe(f).grid_area()->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0) << "the wheel scrolls";
    EXPECT_EQ(cutRows(f), QStringList()) << "after the wheel";

    // Tab from «Закрыть» at the end of the grid goes to cell (1, 1) and
    // brings it back into view.
    bar->setValue(bar->maximum());
    probe(f).Comm_zakr()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(probe(f).Comm_zakr(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.cell(1, 1));
    EXPECT_TRUE(shownWhole(f, f.cell(1, 1)));
    EXPECT_EQ(cutRows(f), QStringList());

    // Shift+Tab back from cell (1, 1) and Tab forward again.
    QTest::keyClick(f.cell(1, 1), Qt::Key_Backtab);
    // Whatever widget Shift+Tab reached, Tab must lead back to cell (1, 1).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(shownWhole(f, f.cell(1, 1)));

    // A click on the last classified cell, then Enter down a column and
    // on through the next one: every cell reached is in view, whole.
    bar->setValue(0);
    // Focus with the mouse reason stands in for the click on a cell that is out of view at that
    // moment.
    f.cell(u, 1)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(shownWhole(f, f.cell(u, 1)));
    // The first Enter goes from the classified row to (1, 2), press u reaches (u, 2), and the last
    // three reach rows 1 to 3 of column 3. The walk thus includes two jumps from the bottom back
    // to the top.
    for (int step = 0; step < u + 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(shownWhole(f, QApplication::focusWidget())) << "step " << step;
        ASSERT_EQ(cutRows(f), QStringList()) << "step " << step;
    }
}

// Range() leaves out its upper end, so this runs 26 to 30 pilots. 26 is the first count above the
// 25 that fit without a scroll bar.
INSTANTIATE_TEST_SUITE_P(Pilots, EditorGridScroll, ::testing::Range(26, 31),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "Pilots";
                         });

TEST_F(EditorGrid, EnterAndArrowsMoveBetweenCellsWithoutCountingAsChange)
{
    open(patterned(17, 3));
    ResultsEditor& f = *editor_;
    // Cleared after open(), so that only the keys below can raise it.
    season_.grid_changed = false;
    QTest::keyClick(f.cell(1, 2), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.cell(2, 2));
    // The keypad's Enter has a key code of its own and must act like Return.
    QTest::keyClick(f.cell(2, 2), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.focusWidget(), f.cell(3, 2));
    QTest::keyClick(f.cell(3, 2), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.cell(4, 2));  // the classified row
    QTest::keyClick(f.cell(4, 2), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.cell(1, 3));  // top of the next stage
    // Up in the first row stays put. Unlike Enter, the arrows do not wrap round to another column.
    QTest::keyClick(f.cell(1, 3), Qt::Key_Up);
    EXPECT_EQ(f.focusWidget(), f.cell(1, 3));
    QTest::keyClick(f.cell(1, 3), Qt::Key_Down);
    EXPECT_EQ(f.focusWidget(), f.cell(2, 3));
    // Moving in selects the text, so Right and Left move on at once.
    QTest::keyClick(f.cell(2, 3), Qt::Key_Right);
    EXPECT_EQ(f.focusWidget(), f.cell(2, 4));
    QTest::keyClick(f.cell(2, 4), Qt::Key_Left);
    EXPECT_EQ(f.focusWidget(), f.cell(2, 3));
    f.cell(2, 17)->setFocus();
    QTest::keyClick(f.cell(2, 17), Qt::Key_Right);
    EXPECT_EQ(f.focusWidget(), f.cell(2, 17));  // no column 18
    EXPECT_FALSE(season_.grid_changed);
    // The text is still 2 * 100 + 3: moving through a cell with its text selected must not replace
    // it.
    EXPECT_EQ(f.cell(2, 3)->text(), QStringLiteral("203"));
}

TEST_F(EditorGrid, LeftAndRightMoveTheCursorInsideTextBeforeLeavingTheCell)
{
    open(patterned(16, 2));
    ResultsEditor& f = *editor_;
    season_.grid_changed = false;
    QLineEdit* cell = f.cell(1, 5);
    cell->setFocus();
    // A cell may have its text selected when it gets the focus, and then Left would leave at once.
    // The selection is dropped to test the plain cursor.
    cell->deselect();
    cell->setCursorPosition(1);  // "1|05"
    QTest::keyClick(cell, Qt::Key_Left);
    EXPECT_EQ(cell->cursorPosition(), 0);
    EXPECT_EQ(f.focusWidget(), cell);
    // With the cursor at position 0 there is nothing left to cross, so the same key now leaves the
    // cell.
    QTest::keyClick(cell, Qt::Key_Left);
    EXPECT_EQ(f.focusWidget(), f.cell(1, 4));
    EXPECT_FALSE(season_.grid_changed);
}

TEST_F(EditorGrid, TabGoesRowByRowAlsoAfterARebuild)
{
    open(patterned(16, 2));
    ResultsEditor& f = *editor_;
    // An ASSERT inside this lambda ends the walk, not the test, so the code after the call still
    // runs.
    auto walk = [&](int rows) {
        f.cell(1, 1)->setFocus();
        for (int i = 1; i <= rows; ++i) {
            for (int k = 1; k <= 16; ++k) {
                // Cell (1, 1) is the starting point and is not reached by a Tab.
                if (i == 1 && k == 1) continue;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), f.cell(i, k)) << i << "," << k;
            }
        }
    };
    // Two pilots and the classified row make three rows.
    walk(3);
    // Rebuilt with one pilot more, reusing the old cells.
    f.removeGrid();
    season_.pil_count = 3;
    f.buildGrid();
    walk(4);
    EXPECT_FALSE(season_.grid_changed);
}

// One key press with the state of the cell before it and the expected effect on the change flag.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* before;
    int cursor;   // cursor position before the key; -1: at the end
    bool raises;  // whether the press counts as a change
};

// GoogleTest finds this function through the argument's type and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorGridKeys : public EditorGrid, public ::testing::WithParamInterface<KeyCase> {};

// A key that types a character is a change, even one that leaves the text
// alone; a key that types nothing is not, unless it edits the text.
TEST_P(EditorGridKeys, RaiseTheChangeFlagOnlyWhenTheyTypeOrEdit)
{
    const KeyCase c = GetParam();
    open(patterned(16, 2));
    season_.grid_changed = false;
    // Gives the Ctrl+V case something to paste.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    QLineEdit* cell = editor_->cell(3, 7);  // the classified row counts too
    cell->setFocus();
    // Runs after the flag was cleared, so the cases that expect false also show that setText()
    // from code does not count as a change. It leaves the cursor at the end with nothing selected,
    // which is what a cursor of -1 relies on.
    cell->setText(QString::fromUtf8(c.before));
    if (c.cursor >= 0) cell->setCursorPosition(c.cursor);
    QTest::keyClick(cell, c.key, c.modifiers);
    EXPECT_EQ(season_.grid_changed, c.raises);
    EXPECT_TRUE(editor_->isVisible());
}

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// Some pairs mark the border. Backspace in an empty cell counts although the text stays empty, but
// Delete at the end does not. Delete before "45" counts because it removes the 4. Ctrl+X counts
// for nothing here because no text is selected, and the test after this one covers a cut that
// takes text.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorGridKeys,
    ::testing::Values(KeyCase{"Digit", Qt::Key_5, None, "0", -1, true},
                      KeyCase{"Letter", Qt::Key_X, None, "0", -1, true},
                      KeyCase{"BackspaceInEmptyCell", Qt::Key_Backspace, None, "", -1, true},
                      KeyCase{"Space", Qt::Key_Space, None, "0", -1, true},
                      KeyCase{"ShiftedCharacter", Qt::Key_Plus, Qt::ShiftModifier, "0", -1, true},
                      KeyCase{"DeleteInsideTheText", Qt::Key_Delete, None, "45", 0, true},
                      KeyCase{"PasteWithCtrlV", Qt::Key_V, Ctrl, "0", -1, true},
                      KeyCase{"CutWithCtrlX", Qt::Key_X, Ctrl, "0", 0, false},
                      KeyCase{"DeleteAtTheEnd", Qt::Key_Delete, None, "0", -1, false},
                      KeyCase{"Home", Qt::Key_Home, None, "45", -1, false},
                      KeyCase{"End", Qt::Key_End, None, "45", 0, false},
                      KeyCase{"PageUp", Qt::Key_PageUp, None, "0", -1, false},
                      KeyCase{"PageDown", Qt::Key_PageDown, None, "0", -1, false},
                      KeyCase{"F1", Qt::Key_F1, None, "0", -1, false},
                      KeyCase{"F5", Qt::Key_F5, None, "0", -1, false},
                      KeyCase{"F12", Qt::Key_F12, None, "0", -1, false},
                      KeyCase{"Insert", Qt::Key_Insert, None, "0", -1, false},
                      KeyCase{"CapsLock", Qt::Key_CapsLock, None, "0", -1, false},
                      KeyCase{"NumLock", Qt::Key_NumLock, None, "0", -1, false},
                      KeyCase{"MenuKey", Qt::Key_Menu, None, "0", -1, false},
                      KeyCase{"CopyWithCtrlC", Qt::Key_C, Ctrl, "45", -1, false},
                      KeyCase{"SelectAllWithCtrlA", Qt::Key_A, Ctrl, "45", -1, false},
                      KeyCase{"ShiftAlone", Qt::Key_Shift, None, "0", -1, false}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST_F(EditorGrid, CutAndUndoWithoutATypedCharacterRaiseTheChangeFlag)
{
    open(patterned(16, 2));
    QLineEdit* cell = editor_->cell(2, 3);
    cell->setFocus();
    // Without a selection the cut would take nothing and leave the flag alone.
    cell->selectAll();
    season_.grid_changed = false;
    QTest::keyClick(cell, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cell->text(), QString());
    EXPECT_TRUE(season_.grid_changed) << "cut";

    // Cleared again, so that the undo has to raise the flag by itself.
    season_.grid_changed = false;
    QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell->text(), QStringLiteral("203"));
    EXPECT_TRUE(season_.grid_changed) << "undo";
}

TEST_F(EditorGrid, EditWithoutKeyPressRaisesTheChangeFlag)
{
    open(patterned(16, 2));
    season_.grid_changed = false;
    QApplication::clipboard()->setText(QStringLiteral("7"));
    // No key event takes place, so the flag must follow from the edit itself. The 7 is added
    // behind the cell's 101, which gives 1017.
    editor_->cell(1, 1)->paste();  // what the context menu's paste does
    EXPECT_EQ(editor_->cell(1, 1)->text(), QStringLiteral("1017"));
    EXPECT_TRUE(season_.grid_changed);
}

// --- Views and legend -------------------------------------------------

TEST_F(EditorGrid, SwitchingViewsRefillsPilotCellsOnly)
{
    // Values the read-back accepts, so switching changes none of them.
    season::Season s = smallSeason(18, 3, 4);
    for (int p = 1; p <= 4; ++p) {
        for (int e = 1; e <= 18; ++e) {
            // Places run from 0 to 4, the number of pilots. Within a stage the four pilots get
            // different values, for example 3, 4, 0 and 1 in stage 2.
            s.rez_tabl[p][e] = static_cast<Int>((p + e) % 5);
            // Team numbers run from 0 to 3. Pilots may share one: stage 2 gives 2, 0, 2 and 0.
            s.com_tabl[p][e] = static_cast<Int>((p * e) % 4);
        }
    }
    for (int e = 1; e <= 18; ++e) s.etap_klass[e] = static_cast<Int>(e % 5);
    s.rez_tabl[1][1] = 0;  // keep stage 1 free of shared places
    open(s);
    ResultsEditor& f = *editor_;
    season_.grid_changed = false;
    QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
    EXPECT_TRUE(probe(f).Option2()->isChecked());
    EXPECT_EQ(season_.grid_mode, season::GridMode::Teams);
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Команды, за которые выступали пилоты на каждом Гран-При"));
    for (int i = 1; i <= 4; ++i) {
        for (int k = 1; k <= 18; ++k)
            EXPECT_EQ(f.cell(i, k)->text(), QString::number(season_.com_tabl[i][k]));
    }
    // The classified row is the same in both views. The expected value is computed anew instead of
    // read from season_, so a change to the season data would be noticed.
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(f.cell(5, k)->text(), QString::number(k % 5));
    EXPECT_EQ(probe(f).Label_pilot_names()[2]->text(), QStringLiteral(" Пилот 2"));
    EXPECT_EQ(probe(f).Label_etap()[3]->text(), QStringLiteral("Э3"));
    // Refilling the pilot cells replaces their text from code, which must not count as a user's
    // change.
    EXPECT_FALSE(season_.grid_changed);

    QTest::mouseClick(probe(f).Option1(), Qt::LeftButton);
    EXPECT_EQ(season_.grid_mode, season::GridMode::Places);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Места, занятые пилотами на каждом Гран-при"));
    for (int i = 1; i <= 4; ++i) {
        for (int k = 1; k <= 18; ++k)
            EXPECT_EQ(f.cell(i, k)->text(), QString::number(season_.rez_tabl[i][k]));
    }
    // (4 + 18) % 5 is 2. The loop above compares cells with season_, which could both have gone
    // wrong together, so one value is checked against a fixed number.
    EXPECT_EQ(f.cell(4, 18)->text(), QStringLiteral("2"));
}

// What was typed in the view left reaches the season data first.
TEST_F(EditorGrid, SwitchingViewsKeepsWhatWasTyped)
{
    season::Season s = smallSeason(16, 2, 3);
    open(s);
    ResultsEditor& f = *editor_;
    // Selecting first makes the typed digit replace the old text instead of being added to it.
    f.cell(2, 1)->selectAll();
    QTest::keyClicks(f.cell(2, 1), QStringLiteral("3"));
    QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
    // The typed 3 must land in the places table, so the cells are read back under the old view
    // before the new one fills them.
    EXPECT_EQ(season_.rez_tabl[2][1], 3);
    EXPECT_EQ(f.cell(2, 1)->text(), QStringLiteral("0"));
    EXPECT_TRUE(season_.grid_changed);

    f.cell(2, 1)->selectAll();
    QTest::keyClicks(f.cell(2, 1), QStringLiteral("2"));
    QTest::mouseClick(probe(f).Option1(), Qt::LeftButton);
    EXPECT_EQ(season_.com_tabl[2][1], 2);
    // The 3 typed before the first switch returns from the season data, which shows that the Teams
    // value went to its own table and did not overwrite it.
    EXPECT_EQ(f.cell(2, 1)->text(), QStringLiteral("3"));
    EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(EditorGrid, SwitchingViewsReportsWrongValuesOfTheViewLeft)
{
    open(smallSeason(16, 2, 3));
    ResultsEditor& f = *editor_;
    f.cell(1, 1)->selectAll();
    // In a season with three pilots, place 9 is refused, while the 3 typed in the test above was
    // accepted without a message.
    QTest::keyClicks(f.cell(1, 1), QStringLiteral("9"));
    QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
    // Stops the test if no box was recorded, because the next line reads the first one.
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].text,
              QStringLiteral("У пилота Пилот 1 неверно указан результат на Гран-при Этап 1."));
    // The refused value does not reach the season data, which keeps its earlier 0.
    EXPECT_EQ(season_.rez_tabl[1][1], 0);
}

TEST_F(EditorGrid, LegendFollowsThePointerOverTheFrameOnly)
{
    season::Season s = smallSeason(16, 2, 2);
    s.com_name[1] = QStringLiteral("Северный ветер");
    s.com_name[2] = QStringLiteral("Заря");
    open(s);
    ResultsEditor& f = *editor_;
    // A move over the radio button itself must not fill in the legend. Only the move over the
    // surrounding frame does that.
    QTest::mouseMove(probe(f).Option2(), QPoint(10, 8));
    EXPECT_EQ(probe(f).Option2()->toolTip(), QString());
    QTest::mouseMove(probe(f).Frame1(), QPoint(5, 5));
    EXPECT_EQ(probe(f).Option2()->toolTip(),
              QStringLiteral(" Команды, за которые выступали пилоты на каждом Гран-При (0 - не "
                             "участвовал, 1 - Северный ветер, 2 - Заря) "));
    // Built from the data of the moment.
    season_.com_name[2] = QStringLiteral("Рассвет");
    // A second move over the frame makes the tooltip pick up the new team name, so the text is not
    // kept from the first time.
    QTest::mouseMove(probe(f).Frame1(), QPoint(100, 3));
    EXPECT_TRUE(probe(f).Option2()->toolTip().endsWith(QStringLiteral("2 - Рассвет) ")));
}

}  // namespace
