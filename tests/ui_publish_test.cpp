// Publishing from the standings window: the board shows exactly the
// standings table, and the right-button menu and its keys copy, save and
// print that table.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>

#include "platform/qt_platform.h"
#include "report/board_rules.h"
#include "report/render.h"
#include "report/standings_table.h"
#include "season/atomic_file.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/chart_window_probe.h"
#include "ui/standings/table_page.h"
#include "ui_standings_fixture.h"

namespace {

using report::StandingsTable;
using report::View;

// Reads a sample from the data folder of the source tree, so the result doesn't depend on the
// working directory. The function returns a value, so it can't use ASSERT: a failed open is
// recorded and an empty array goes back to the caller.
QByteArray sampleBytes(const QString& name)
{
    QFile file(QDir(QStringLiteral(VARNEK_SOURCE_DIR)).filePath(QStringLiteral("data/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Helpers shared by the tests below. The live season, the scripted platform, the folder and the
// window pointer are inherited, so a test sets the platform's answers first, then acts on the
// window, then looks at what the platform recorded and what lies in the folder.
class PublishTest : public StandingsWindowTest {
protected:
    // Starts the window on `bytes` as the season file `suffix`.
    StandingsWindow& openFile(const QString& suffix, const QByteArray& bytes)
    {
        dir_.writeBytes(suffix, bytes);
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        // The default suffix is turned into an empty string, so that season is opened as a start
        // that names no file, while another suffix is handed over as it is. The bytes are written
        // before the window is started on them.
        EXPECT_TRUE(form_->start(suffix == season::kDefaultSuffix ? QString() : suffix));
        return *form_;
    }

    // The table of what the window shows now.
    StandingsTable shown() const { return report::currentTable(live_, form_->windowTitle()); }

    // A real right-button press at a point of the client area, on
    // whatever widget lies there.
    void pressAt(QPoint windowPoint, Qt::MouseButton button = Qt::RightButton)
    {
        // childAt finds the child widget under the point, and mapFrom turns the point into that
        // widget's own coordinates, so the press goes through the same label a user would hit. A
        // point with nothing under it gives null and stops here; the ASSERT leaves this helper,
        // not the calling test.
        QWidget* client = probe(*form_).clientArea();
        QWidget* target = client->childAt(windowPoint);
        ASSERT_NE(target, nullptr);
        QTest::mousePress(target, button, {}, target->mapFrom(client, windowPoint));
    }

    // A real click on an item of the open menu.
    void choose(QAction* item) { chooseInMenu(*form_, item); }

    // The window active with the keyboard focus on `focus`, as a user
    // leaves it after working with a control.
    void activate(QWidget* focus)
    {
        // The order matters: Qt reports a focus widget only for the active window, so the window
        // must be active before the focus is set and compared. A failed ASSERT returns from this
        // helper and the test itself runs on with the failure recorded.
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
    }

    // Sorted by name, so that tests can compare with a fixed list: "2003.txt" comes before the
    // names in Russian letters. Comparing the whole list also catches files that nobody expected,
    // such as a leftover temporary one.
    QStringList files() const
    {
        return QDir(dir_.dir()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The chart, opened with Ctrl+G as a user does.
    chart::ChartWindow* openChart()
    {
        // The list gets the focus first because the key is sent to it, and shortcuts need the
        // active window. The result can be null after a recorded failure, so callers test it
        // before use.
        activate(probe(*form_).List1());
        QTest::keyClick(probe(*form_).List1(), Qt::Key_G, Qt::ControlModifier);
        chart::ChartWindow* chart = probe(*form_).chartWindow();
        EXPECT_NE(chart, nullptr);
        return chart;
    }

    // Like sampleBytes, but for a file in the test's folder: a missing file is recorded as a
    // failure and read as empty.
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(dir_.dir() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // Puts a file into the folder without going through the program, to play one that was there
    // before the command. The size check makes sure that the later comparison is with complete
    // contents.
    void writeOther(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir_.dir() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

// ---------------------------------------------------------------------------
// The board is the table.

void expectBoardShows(StandingsWindow& form, const StandingsTable& table, const std::string& where)
{
    SCOPED_TRACE(where);
    // The label lists are indexed by board position, which starts at 1, so they hold one element
    // more than the table has rows: six rows need seven. ASSERT is used because the indexing below
    // relies on that size.
    ASSERT_EQ(probe(form).Label_names_new().size(), table.rows.size() + 1);
    for (const report::TableRow& row : table.rows) {
        const int i = row.position;
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(probe(form).Label_position_new()[i]->text(), board::positionCaption(i));
        EXPECT_EQ(probe(form).Label_position_old()[i]->text(), board::positionCaption(i));
        // Name labels carry one blank in front of the name. The copy test takes that blank off
        // again with mid(1) when it compares cells.
        EXPECT_EQ(probe(form).Label_names_new()[i]->text(), u' ' + row.newSystem.name);
        EXPECT_EQ(probe(form).Label_names_old()[i]->text(), u' ' + row.oldSystem.name);
        EXPECT_EQ(probe(form).Label_points_new()[i]->text(),
                  board::pointsCaption(row.newSystem.points));
        EXPECT_EQ(probe(form).Label_points_old()[i]->text(),
                  board::pointsCaption(row.oldSystem.points));
        // Comparing two truth values checks both directions: a row marked safe must be red, and
        // one that isn't must not be. The two systems are checked apart, since a row can be safe
        // in one and not in the other.
        EXPECT_EQ(textColour(probe(form).Label_position_new()[i]) == kRed, row.newSystem.safe);
        EXPECT_EQ(textColour(probe(form).Label_position_old()[i]) == kRed, row.oldSystem.safe);
        // Blue belongs to the old system's name where the two systems differ in that row; the new
        // system's names must stay free of it whatever the row holds.
        EXPECT_EQ(textColour(probe(form).Label_names_old()[i]) == kBlue, row.differs);
        EXPECT_NE(textColour(probe(form).Label_names_new()[i]), kBlue);
    }
}

// The parameter is the name of a sample file in the data folder.
class BoardIsTheTable : public PublishTest, public ::testing::WithParamInterface<const char*> {};

// Every stage reached with the arrow keys, in both views chosen by a
// click, against the table worked out afresh from the sample file.
TEST_P(BoardIsTheTable, AtEveryStageInBothViews)
{
    const QString file = QString::fromLatin1(GetParam());
    // A suffix here is a backslash followed by the file name, for example "\2003.txt", and
    // dir_.path turns it into the path of the file.
    const QString suffix = u'\\' + file;
    const QByteArray bytes = sampleBytes(file);
    StandingsWindow& form = openFile(suffix, bytes);
    // A second season is read from the same file and the expected tables are worked out from it,
    // not from the live season the window uses. A window that damaged its own data would otherwise
    // agree with itself.
    season::Season sample;
    ASSERT_TRUE(season::readSeasonFile(sample, dir_.path(suffix)).ok());
    EXPECT_EQ(form.windowTitle(), report::seasonCaption(suffix));
    EXPECT_EQ(live_.posle_etapa, report::startStage(sample));

    for (QRadioButton* option : {probe(form).Option1(), probe(form).Option2()}) {
        QTest::mouseClick(option, Qt::LeftButton);
        const View view = option == probe(form).Option1() ? View::Pilots : View::Teams;
        probe(form).List1()->setFocus();
        // Home brings the list back to stage 1, which the second view needs because the first one
        // left it at the last stage. From there one Down key makes one stage, so the loop sends
        // none for stage 1.
        QTest::keyClick(probe(form).List1(), Qt::Key_Home);
        for (int stage = 1; stage <= sample.etap_count; ++stage) {
            if (stage > 1) QTest::keyClick(probe(form).List1(), Qt::Key_Down);
            // Stops at the first stage that the keys failed to reach; going on would compare the
            // board with the table of another stage and bury the cause under mismatches.
            ASSERT_EQ(live_.posle_etapa, stage);
            expectBoardShows(form, report::standingsTable(sample, form.windowTitle(), stage, view),
                             (view == View::Pilots ? "pilots" : "teams") + std::string(", stage ") +
                                 std::to_string(stage));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, BoardIsTheTable, ::testing::Values("2003.txt", "2002.txt"),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the dot can't stay: "2003.txt" is cut to "2003" and gives
                             // "Season2003".
                             return std::string("Season") + std::string(param.param).substr(0, 4);
                         });

// ---------------------------------------------------------------------------
// The right-button menu.

struct PressCase {
    // Doubles as the name of the test, so it may hold only letters, digits and underscores. The
    // same goes for this field in the other case structs.
    const char* what;
    int x;    // window point of the press
    int row;  // board row
    // Whether the point lies on a name, in which case the rename of the view on show must be
    // enabled.
    bool onName;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it a failure would show the struct as raw bytes.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.what;
}

class MenuPress : public PublishTest, public ::testing::WithParamInterface<PressCase> {
protected:
    void SetUp() override { open(sixPilotsSeason()); }
};

// Runs the same press in both views, because the order of the menu is fixed while the enabled
// rename depends on the view.
TEST_P(MenuPress, OffersTheTableCommandsBelowTheRenames)
{
    const PressCase& c = GetParam();
    for (const bool pilots : {true, false}) {
        SCOPED_TRACE(pilots ? "pilots" : "teams");
        QTest::mouseClick(pilots ? probe(*form_).Option1() : probe(*form_).Option2(),
                          Qt::LeftButton);
        // Seven pixels below the top of the row puts the point inside it instead of on its edge.
        // The case new_name presses at x 150 in row 2, and row 12 lies below the six rows of this
        // season.
        pressAt(QPoint(c.x, board::rowTop(c.row) + 7));
        QMenu* menu = probe(*form_).mnu_pop();
        ASSERT_TRUE(menu->isVisible());
        const QList<QAction*> items = menu->actions();
        // Must hold before the items are taken by index below.
        ASSERT_EQ(items.size(), 9);
        EXPECT_EQ(items[0], probe(*form_).mnu_rename_pil());
        EXPECT_EQ(items[1], probe(*form_).mnu_rename_com());
        EXPECT_TRUE(items[2]->isSeparator());
        EXPECT_EQ(items[3], probe(*form_).mnu_copy());
        EXPECT_EQ(items[4], probe(*form_).mnu_save());
        EXPECT_EQ(items[5], probe(*form_).mnu_print());
        // The chart and the outlook come last, set apart from the table
        // commands.
        EXPECT_TRUE(items[6]->isSeparator());
        EXPECT_EQ(items[7], probe(*form_).mnu_chart());
        EXPECT_EQ(items[8]->objectName(), QStringLiteral("mnu_outlook"));
        EXPECT_EQ(probe(*form_).mnu_copy()->text(), QStringLiteral("Копировать таблицу"));
        EXPECT_EQ(probe(*form_).mnu_save()->text(), QStringLiteral("Сохранить таблицу…"));
        EXPECT_EQ(probe(*form_).mnu_print()->text(), QStringLiteral("Печать…"));
        EXPECT_EQ(probe(*form_).mnu_copy()->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        EXPECT_EQ(probe(*form_).mnu_save()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        EXPECT_EQ(probe(*form_).mnu_print()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

        // On a name exactly one rename is enabled: for new_name the pilots' one in the first round
        // and the teams' one in the second. For new_position onName is false, so both are disabled
        // in both rounds. The table commands don't depend on the point.
        EXPECT_EQ(probe(*form_).mnu_rename_pil()->isEnabled(), c.onName && pilots);
        EXPECT_EQ(probe(*form_).mnu_rename_com()->isEnabled(), c.onName && !pilots);
        EXPECT_TRUE(probe(*form_).mnu_copy()->isEnabled());
        EXPECT_TRUE(probe(*form_).mnu_save()->isEnabled());
        EXPECT_TRUE(probe(*form_).mnu_print()->isEnabled());
        // Closed before the next round, so that the visibility check there proves that the second
        // press opened the menu.
        menu->hide();
    }
}

// The points cover names of both systems, a position, a points cell and the empty board below the
// rows, so they reach both halves of the board and the place where no row lies.
INSTANTIATE_TEST_SUITE_P(WhereOnTheBoard, MenuPress,
                         ::testing::Values(PressCase{"new_name", 150, 2, true},
                                           PressCase{"old_name", 500, 2, true},
                                           PressCase{"new_position", 80, 1, false},
                                           PressCase{"old_points", 690, 3, false},
                                           PressCase{"below_the_last_row", 300, 12, false}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(PublishTest, LeftPressOnTheBoardOpensNoMenu)
{
    open(sixPilotsSeason());
    // The two points in row 1 lie on a position and on a name, the third on the empty board at row
    // 12; the same kinds of place open the menu with the right button.
    for (const int x : {80, 150, 300}) {
        pressAt(QPoint(x, board::rowTop(x == 300 ? 12 : 1) + 7), Qt::LeftButton);
        EXPECT_FALSE(probe(*form_).popupMenu()->isVisible()) << x;
    }
}

// A board press leaves both renames off; the next press on a name turns
// its view's rename back on.
TEST_F(PublishTest, NamePressAfterABoardPressEnablesTheRenameAgain)
{
    open(sixPilotsSeason());
    pressAt(QPoint(80, board::rowTop(1) + 7));
    // Hidden between the presses, so the state checked at the end comes from a fresh opening on
    // the name and not from the menu of the first press.
    probe(*form_).mnu_pop()->hide();
    pressAt(QPoint(150, board::rowTop(1) + 7));
    EXPECT_TRUE(probe(*form_).mnu_rename_pil()->isEnabled());
    EXPECT_FALSE(probe(*form_).mnu_rename_com()->isEnabled());
}

// ---------------------------------------------------------------------------
// Copy.

TEST_F(PublishTest, CopyPutsCellsAndAnHtmlTableOnTheClipboard)
{
    open(sixPilotsSeason());
    for (const bool pilots : {true, false}) {
        SCOPED_TRACE(pilots ? "pilots" : "teams");
        QTest::mouseClick(pilots ? probe(*form_).Option1() : probe(*form_).Option2(),
                          Qt::LeftButton);
        // Emptied in each round, so that the teams' round can't pass on what the pilots' round
        // left behind.
        QGuiApplication::clipboard()->clear();
        pressAt(QPoint(150, board::rowTop(1) + 7));
        choose(probe(*form_).mnu_copy());
        EXPECT_FALSE(probe(*form_).mnu_pop()->isVisible());

        const StandingsTable table = shown();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        // One copy must offer both forms at once: plain text with tabs between the cells, and an
        // HTML table, from which the receiving program picks what it can use. Both are compared
        // with the renderers' output for the table on show.
        EXPECT_EQ(data->text(), report::renderTabSeparated(table));
        EXPECT_EQ(data->html(), report::renderHtmlTable(table));
        // The board's first row, cell by cell.
        const QStringList first = data->text().split(u'\n')[1].split(u'\t');
        EXPECT_EQ(
            first,
            (QStringList{QStringLiteral("1."), probe(*form_).Label_names_new()[1]->text().mid(1),
                         probe(*form_).Label_points_new()[1]->text().trimmed(),
                         QStringLiteral("1."), probe(*form_).Label_names_old()[1]->text().mid(1),
                         probe(*form_).Label_points_old()[1]->text().trimmed()}));
    }
}

// ---------------------------------------------------------------------------
// The keys, wherever the focus is in the active window.

struct KeyCase {
    const char* what;
    Qt::Key key;
    const char* focus;  // object name of the control with the focus
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.what;
}

class Shortcut : public PublishTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override { open(sixPilotsSeason()); }
};

// Checks that a key runs its own command and neither of the others. With Key_S the clipboard must
// not hold the table, one file dialog must have been asked for and no print dialog.
TEST_P(Shortcut, RunsItsCommandWhileTheWindowIsActive)
{
    const KeyCase& c = GetParam();
    auto* focus = form_->findChild<QWidget*>(QString::fromLatin1(c.focus));
    ASSERT_NE(focus, nullptr);
    activate(focus);
    // Without this a table left on the clipboard by an earlier test would count as a copy made by
    // this key.
    QGuiApplication::clipboard()->clear();
    // An empty file name and a false print answer both mean that the user cancelled. Both are
    // queued whichever key is tested, so a key that ran the wrong command would find an answer and
    // show up in the counts below.
    platform_.fileNames.push_back({QString(), QString()});
    platform_.printAnswers.push_back([](QPrinter&) { return false; });

    QTest::keyClick(focus, c.key, Qt::ControlModifier);

    const bool copied = QGuiApplication::clipboard()->text() == report::renderTabSeparated(shown());
    EXPECT_EQ(copied, c.key == Qt::Key_C);
    EXPECT_EQ(platform_.fileDialogs.size(), c.key == Qt::Key_S ? 1u : 0u);
    EXPECT_EQ(platform_.printDialogs, c.key == Qt::Key_P ? 1 : 0);
    EXPECT_FALSE(probe(*form_).popupMenu()->isVisible());
    // The season opens at stage 3, and the focus may be in the stage list, where a key could also
    // move the selection.
    EXPECT_EQ(live_.posle_etapa, 3) << "the key did nothing else";
    // Drops the answers of the commands that didn't run: after Key_C both are still queued, after
    // Key_S the one for printing.
    platform_.fileNames.clear();
    platform_.printAnswers.clear();
}

// The focus is put on the stage list, on the view switches and on a button, since these controls
// handle keys of their own and a shortcut must still get through from each of them.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcut,
    ::testing::Values(KeyCase{"copy_in_the_stage_list", Qt::Key_C, "List1"},
                      KeyCase{"copy_on_the_pilots_switch", Qt::Key_C, "Option1"},
                      KeyCase{"save_in_the_stage_list", Qt::Key_S, "List1"},
                      KeyCase{"save_on_a_button", Qt::Key_S, "Rezults"},
                      KeyCase{"print_in_the_stage_list", Qt::Key_P, "List1"},
                      KeyCase{"print_on_the_teams_switch", Qt::Key_P, "Option2"}),
    [](const auto& param) { return std::string(param.param.what); });

// ---------------------------------------------------------------------------
// Save.

struct SaveCase {
    const char* what;
    const char* typed;    // the name given in the dialog
    // Counts in the order of the filters offered: 0 is HTML, 1 is CSV, 2 is JSON.
    int filter;           // index of the chosen filter
    // Differs from the typed name when the program has to add an extension.
    const char* written;  // the file that results
    report::Format format;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.what;
}

class Save : public PublishTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    void SetUp() override { open(sixPilotsSeason()); }
};

// The scripted answer is queued first, because the platform is asked in the middle of the command.
// After that the test checks what the dialog was asked with, the file that came out of it, and
// that nothing else in the folder changed.
TEST_P(Save, WritesTheChosenTypeAndAsksWithTheProposedName)
{
    const SaveCase& c = GetParam();
    // The teams' view is chosen so that the proposed name and the saved table must both follow the
    // view.
    QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    const QByteArray seasonBefore = fileBytes();
    const QStringList filters{QStringLiteral("Страница HTML (*.html)"),
                              QStringLiteral("Таблица CSV (*.csv)"),
                              QStringLiteral("Данные JSON (*.json)")};
    platform_.fileNames.push_back(
        {dir_.dir() + u'/' + QString::fromUtf8(c.typed), filters[c.filter]});

    pressAt(QPoint(500, board::rowTop(1) + 7));
    choose(probe(*form_).mnu_save());

    ASSERT_EQ(platform_.fileDialogs.size(), 1u);
    const FileDialogCall& dialog = platform_.fileDialogs[0];
    EXPECT_EQ(dialog.title, QStringLiteral("Сохранить таблицу"));
    // The name is put together from the season's caption, the stage and the view. It ends in .html
    // even in the cases where another filter is chosen, because it is proposed before the user
    // picks one.
    EXPECT_EQ(
        dialog.proposedPath,
        dir_.dir() + QStringLiteral("/Чемпионат 2003 г. — после этапа Этап 3 — команды.html"));
    EXPECT_EQ(dialog.filters, filters);

    QFile written(dir_.dir() + u'/' + QString::fromUtf8(c.written));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written;
    EXPECT_EQ(written.readAll(), report::render(shown(), c.format));
    // The season and the saved table must be the whole contents of the folder, so neither a
    // temporary file nor a second one under the typed name may remain.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("2003.txt"), QString::fromUtf8(c.written)}));
    EXPECT_EQ(fileBytes(), seasonBefore);
    EXPECT_TRUE(platform_.boxes.empty());
}

// A known extension in the typed name decides the format, whatever its case: "итог.csv" with
// filter 0 stays CSV, and "итог.JSON" keeps its capitals. Otherwise the filter decides and its
// extension is appended without cutting anything off, so "итог.v1" with filter 2 becomes
// "итог.v1.json".
INSTANTIATE_TEST_SUITE_P(
    Types, Save,
    ::testing::Values(
        SaveCase{"html_by_filter", "итог", 0, "итог.html", report::Format::Html},
        SaveCase{"csv_by_filter", "итог", 1, "итог.csv", report::Format::Csv},
        SaveCase{"json_by_filter", "итог", 2, "итог.json", report::Format::Json},
        SaveCase{"extension_named_wins_over_filter", "итог.csv", 0, "итог.csv",
                 report::Format::Csv},
        SaveCase{"extension_in_capitals", "итог.JSON", 1, "итог.JSON", report::Format::Json},
        SaveCase{"short_html_extension", "итог.htm", 2, "итог.htm", report::Format::Html},
        SaveCase{"unknown_extension_gets_the_filters", "итог.v1", 2, "итог.v1.json",
                 report::Format::Json}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(PublishTest, SaveCancelledWritesNothing)
{
    open(sixPilotsSeason());
    platform_.fileNames.push_back({QString(), QString()});
    pressAt(QPoint(150, board::rowTop(1) + 7));
    choose(probe(*form_).mnu_save());
    // Shows that the command did reach the dialog; without it the unchanged folder would also be
    // found if the menu item had done nothing.
    EXPECT_EQ(platform_.fileDialogs.size(), 1u);
    EXPECT_EQ(files(), QStringList{QStringLiteral("2003.txt")});
    EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(PublishTest, SaveFailureIsShownWithItsReasonAndChangesNothing)
{
    open(sixPilotsSeason());
    const QByteArray seasonBefore = fileBytes();
    const QStringList boardBefore = captions(probe(*form_).Label_names_new());
    // The folder in this path doesn't exist, so the file can't be created there.
    const QString target = dir_.dir() + QStringLiteral("/нет такой папки/итог.html");
    platform_.fileNames.push_back({target, QStringLiteral("Страница HTML (*.html)")});

    pressAt(QPoint(150, board::rowTop(1) + 7));
    choose(probe(*form_).mnu_save());

    ASSERT_EQ(platform_.boxes.size(), 1u);
    const BoxCall& box = platform_.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    // The expected text comes from making the same failing save directly. The contents "x" play no
    // part, as the failure lies in the path, and the reason given by the system doesn't have to be
    // spelled out in the test.
    EXPECT_EQ(box.text, season::saveFileAtomically(target, "x").message());
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(target))) << box.text.toStdString();
    // The missing folder's file must not end up beside the season, and the season file and the
    // board must be as they were.
    EXPECT_EQ(files(), QStringList{QStringLiteral("2003.txt")});
    EXPECT_EQ(fileBytes(), seasonBefore);
    EXPECT_EQ(captions(probe(*form_).Label_names_new()), boardBefore);
}

// A name typed without its extension: the program adds it after the
// dialog, so when a file of the full name is there the program asks
// itself, and «Нет» leaves that file as it was.
struct ReplaceCase {
    const char* what;
    bool chart;           // the chart's picture, or else the table
    const char* typed;    // the name given in the dialog
    const char* written;  // the file of that name with its extension
    bool exists;          // whether that file is there before
    // Read only in the cases where the program asks; elsewhere the value has no effect on the
    // outcome.
    platform::Answer answer;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.what;
}

class ExtensionAdded : public PublishTest, public ::testing::WithParamInterface<ReplaceCase> {
protected:
    void SetUp() override { open(sixPilotsSeason()); }
};

// Runs one rule for two commands, the table's save and the chart's. The scripted platform hands
// back a name without asking about it, so a question box recorded here comes from the program
// itself.
TEST_P(ExtensionAdded, AsksBeforeReplacingAFileOfTheFullName)
{
    const ReplaceCase& c = GetParam();
    const QString written = QString::fromUtf8(c.written);
    const QByteArray before("не трогать");
    if (c.exists) writeOther(written, before);
    const QString filter =
        c.chart ? QStringLiteral("Рисунок PNG (*.png)") : QStringLiteral("Таблица CSV (*.csv)");
    platform_.fileNames.push_back({dir_.dir() + u'/' + QString::fromUtf8(c.typed), filter});
    // The program's own question is due just when the file is there and its name differs from the
    // typed one. "итог" with "итог.csv" present asks; "итог.csv" typed in full doesn't, because
    // the save dialog has dealt with that name already.
    const bool asks = c.exists && QString::fromUtf8(c.typed) != written;
    // Queued only when a question is expected, so no answer is left over in the other cases.
    if (asks) platform_.answers.push_back(c.answer);

    if (c.chart) {
        chart::ChartWindow* chart = openChart();
        ASSERT_NE(chart, nullptr);
        QTest::mouseClick(chart::probe(*chart).save(), Qt::LeftButton);
    } else {
        activate(probe(*form_).List1());
        QTest::keyClick(probe(*form_).List1(), Qt::Key_S, Qt::ControlModifier);
    }

    ASSERT_EQ(platform_.fileDialogs.size(), 1u);
    if (asks) {
        ASSERT_EQ(platform_.boxes.size(), 1u);
        const BoxCall& box = platform_.boxes[0];
        EXPECT_EQ(box.title, QStringLiteral("Внимание!"));
        EXPECT_EQ(box.icon, platform::Icon::Question);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        // With No as the default, an absent-minded Enter keeps the existing file.
        EXPECT_EQ(box.defaultButton, platform::Answer::No);
        EXPECT_EQ(box.text, QStringLiteral("Файл ") +
                                QDir::toNativeSeparators(dir_.dir() + u'/' + written) +
                                QStringLiteral(" уже существует. Заменить его?"));
    } else {
        EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'\n').toStdString();
    }
    // Without a question the save goes through. In table_full_name_typed the file exists and the
    // answer field says No, yet the contents are replaced, because asks is false and the field is
    // never used.
    const bool replaced = !c.exists || !asks || c.answer == platform::Answer::Yes;
    const QByteArray now = bytesOf(written);
    if (!replaced) {
        EXPECT_EQ(now, before);
    } else if (c.chart) {
        // A picture is recognised by the signature at the start of a PNG file; its pixels are not
        // this test's concern.
        EXPECT_TRUE(now.startsWith("\x89PNG")) << "a picture";
    } else {
        EXPECT_EQ(now, report::render(shown(), report::Format::Csv));
    }
    // One file beside the season in every case: the name without its extension must not appear as
    // a file of its own, whether the answer was Yes or No.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("2003.txt"), written}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ExtensionAdded,
                         ::testing::Values(ReplaceCase{"table_no_keeps_the_file", false, "итог",
                                                       "итог.csv", true, platform::Answer::No},
                                           ReplaceCase{"table_yes_replaces_it", false, "итог",
                                                       "итог.csv", true, platform::Answer::Yes},
                                           ReplaceCase{"table_new_file_asks_nothing", false, "итог",
                                                       "итог.csv", false, platform::Answer::No},
                                           // A full name was the dialog's to ask about.
                                           ReplaceCase{"table_full_name_typed", false, "итог.csv",
                                                       "итог.csv", true, platform::Answer::No},
                                           ReplaceCase{"chart_no_keeps_the_file", true, "график",
                                                       "график.png", true, platform::Answer::No},
                                           ReplaceCase{"chart_yes_replaces_it", true, "график",
                                                       "график.png", true, platform::Answer::Yes},
                                           ReplaceCase{"chart_new_file_asks_nothing", true,
                                                       "график", "график.png", false,
                                                       platform::Answer::No},
                                           ReplaceCase{"chart_full_name_typed", true, "график.PNG",
                                                       "график.PNG", true, platform::Answer::No}),
                         [](const auto& param) { return std::string(param.param.what); });

// The real save dialog, so that a name typed without an extension is
// asked about with it: the chosen filter's extension is the dialog's
// default suffix, and choosing another filter changes it.
TEST_F(PublishTest, RealSaveDialogAddsTheFiltersExtensionBeforeItAsks)
{
    // No standings window is opened here: the test calls the Qt platform directly and uses the
    // folder for its files.
    writeOther(QStringLiteral("итог.csv"), "не трогать");
    const QStringList filters{QStringLiteral("Страница HTML (*.html)"),
                              QStringLiteral("Таблица CSV (*.csv)")};
    QStringList suffixes;
    QString question;
    // Progress of the poll: 0 is the untouched dialog, 1 the first name submitted and the question
    // awaited, 2 the question answered with No, 3 the second name submitted. Each stage is acted
    // on once, although the timer fires many times.
    int step = 0;
    // Saves what is typed with the dialog's own button, from a timer of its
    // own: the dialog's question then runs while this poll goes on.
    auto saveAs = [](QFileDialog* dialog, const QString& name) {
        // The children are found by the object names that Qt gives them in its own file dialog, so
        // this works with the dialog drawn by Qt and not with one of the system's.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        ASSERT_NE(save, nullptr);
        // The click doesn't return while the question it opens is waiting for an answer. A timer
        // isn't fired again during its own handler, so a click made directly from the poll would
        // block the poll that has to answer. With the button as context, the call is dropped if
        // the button is gone by then.
        QTimer::singleShot(0, save, [save] { QTest::mouseClick(save, Qt::LeftButton); });
    };
    QTimer poll;
    // saveFileName blocks until the dialog closes, so everything the user does has to come from
    // this timer, set up and started beforehand.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The question is looked for among all widgets: on a loaded machine
        // it can be shown before it is the active modal widget.
        QMessageBox* shownBox = nullptr;
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) shownBox = b;
        }
        // A visible question goes before the active modal widget, so the file dialog under it
        // isn't handled while the question is open.
        QWidget* modal = shownBox ? shownBox : QApplication::activeModalWidget();
        // A click lands only on a window that is on the screen and laid
        // out; on a loaded machine that can take a few ticks.
        if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (step == 0) {
                step = 1;
                suffixes << dialog->defaultSuffix();
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(types, nullptr);
                types->setFocus();
                // Moves from the first filter to the second. The default suffix is noted before
                // and after, which gives "html" and then "csv".
                QTest::keyClick(types, Qt::Key_Down);
                suffixes << dialog->defaultSuffix();
                saveAs(dialog, QStringLiteral("итог"));
            } else if (step == 2) {
                step = 3;
                saveAs(dialog, QStringLiteral("новый"));
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && step == 1) {
            QAbstractButton* no = box->button(QMessageBox::No);
            // Leaves step at 1, so a button that isn't laid out yet is tried again at the next
            // tick.
            if (!no || !no->isVisible() || no->width() < 2) return;
            // Set before the click, because the click closes the question and a later tick must
            // find the dialog waiting for its second name.
            step = 2;
            question = box->text();
            QTest::mouseClick(no, Qt::LeftButton);
        }
    });
    poll.start();
    platform::QtPlatform real;
    QString filter;
    const QString chosen =
        real.saveFileName(nullptr, QStringLiteral("Сохранить таблицу"),
                          dir_.dir() + QStringLiteral("/таблица.html"), filters, &filter);
    poll.stop();
    // If the sequence went astray, a dialog still open here would stay modal during the tests that
    // follow.
    if (QWidget* left = QApplication::activeModalWidget()) left->close();

    EXPECT_EQ(suffixes, (QStringList{QStringLiteral("html"), QStringLiteral("csv")}));
    EXPECT_TRUE(question.contains(QStringLiteral("итог.csv"))) << question.toStdString();
    EXPECT_EQ(step, 3);
    // "новый" gets the extension of the filter chosen in the first round, so that choice must have
    // outlived the question answered with No.
    EXPECT_EQ(chosen, dir_.dir() + QStringLiteral("/новый.csv"));
    EXPECT_EQ(filter, filters[1]);
    // Choosing a name writes nothing, and after No the old file must hold its old contents.
    EXPECT_EQ(bytesOf(QStringLiteral("итог.csv")), QByteArray("не трогать"));
}

// Every file the window proposes lies in the program's folder, beside the
// seasons, and the two views' tables get names of their own.
enum class Command { SaveTable, SaveChart, Print };

struct ProposalCase {
    const char* what;
    bool teams;
    Command command;
    // A UTF-16 literal, turned into a QString with fromUtf16.
    const char16_t* fileName;
};

void PrintTo(const ProposalCase& c, std::ostream* os)
{
    *os << c.what;
}

// The three helpers follow one pattern: queue a cancelled answer, run the command as a user does,
// and return the path that was proposed. As the answer is a cancel, the test can also demand that
// nothing was written.
class Proposal : public PublishTest, public ::testing::WithParamInterface<ProposalCase> {
public:
    QString tableProposal()
    {
        platform_.fileNames.push_back({QString(), QString()});
        activate(probe(*form_).List1());
        QTest::keyClick(probe(*form_).List1(), Qt::Key_S, Qt::ControlModifier);
        // If no dialog came up, an empty string is returned and the comparison fails, instead of
        // indexing an empty list.
        return platform_.fileDialogs.empty() ? QString() : platform_.fileDialogs[0].proposedPath;
    }
    QString chartProposal()
    {
        platform_.fileNames.push_back({QString(), QString()});
        chart::ChartWindow* chart = openChart();
        if (!chart) return {};
        QTest::mouseClick(chart::probe(*chart).save(), Qt::LeftButton);
        return platform_.fileDialogs.empty() ? QString() : platform_.fileDialogs[0].proposedPath;
    }
    QString printProposal()
    {
        QString proposed;
        // For printing, the proposal isn't an argument of the dialog but the output file already
        // set on the printer. The callback runs during the key press below, so the captured string
        // is filled before it is returned.
        platform_.printAnswers.push_back([&](QPrinter& printer) {
            proposed = printer.outputFileName();
            return false;
        });
        activate(probe(*form_).List1());
        QTest::keyClick(probe(*form_).List1(), Qt::Key_P, Qt::ControlModifier);
        return proposed;
    }
};

TEST_P(Proposal, IsInTheProgramsFolder)
{
    const ProposalCase& c = GetParam();
    open(sixPilotsSeason());
    if (c.teams) QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    const QString proposed = c.command == Command::SaveTable   ? tableProposal()
                             : c.command == Command::SaveChart ? chartProposal()
                                                               : printProposal();
    EXPECT_EQ(proposed, dir_.dir() + u'/' + QString::fromUtf16(c.fileName));
    EXPECT_EQ(files(), QStringList{QStringLiteral("2003.txt")}) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Proposal,
    ::testing::Values(ProposalCase{"table_of_pilots", false, Command::SaveTable,
                                   u"Чемпионат 2003 г. — после этапа Этап 3 — пилоты.html"},
                      ProposalCase{"table_of_teams", true, Command::SaveTable,
                                   u"Чемпионат 2003 г. — после этапа Этап 3 — команды.html"},
                      ProposalCase{"chart_picture", false, Command::SaveChart,
                                   u"График сезона 2003 г.png"},
                      ProposalCase{"print_of_pilots_to_a_file", false, Command::Print,
                                   u"Чемпионат 2003 г. — после этапа Этап 3 — пилоты.pdf"},
                      ProposalCase{"print_of_teams_to_a_file", true, Command::Print,
                                   u"Чемпионат 2003 г. — после этапа Этап 3 — команды.pdf"}),
    [](const auto& param) { return std::string(param.param.what); });

// A stage name from the season file names the proposed file, never its
// folder.
struct StageNameCase {
    const char* what;
    const char16_t* stageName;
    const char16_t* fileName;
};

void PrintTo(const StageNameCase& c, std::ostream* os)
{
    *os << c.what;
}

class ProposedName : public PublishTest, public ::testing::WithParamInterface<StageNameCase> {};

TEST_P(ProposedName, StaysInTheProgramsFolder)
{
    const StageNameCase& c = GetParam();
    season::Season s = sixPilotsSeason();
    // Stage 3 is the one this season opens at, so its name is the one that goes into the proposed
    // file name.
    s.etap_name[3] = QString::fromUtf16(c.stageName);
    open(s);
    platform_.fileNames.push_back({QString(), QString()});
    activate(probe(*form_).List1());
    QTest::keyClick(probe(*form_).List1(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(platform_.fileDialogs.size(), 1u);
    // The path is split again at its separators. Had a slash of the stage name survived, part of
    // the name would count as a folder and the first comparison would fail.
    const QFileInfo proposed(platform_.fileDialogs[0].proposedPath);
    EXPECT_EQ(proposed.absolutePath(), QFileInfo(dir_.dir()).absoluteFilePath());
    EXPECT_EQ(proposed.fileName(), QString::fromUtf16(c.fileName));
}

// Separators and characters that file names refuse are dropped and the rest stays:
// "../../../etc/passwd" becomes "......etcpasswd", whose dots lead nowhere without a slash.
// Backslashes go as well, whatever the system. Blanks and dots at the end are cut, so "Моря. . "
// becomes "Моря".
INSTANTIATE_TEST_SUITE_P(
    StageNames, ProposedName,
    ::testing::Values(
        StageNameCase{"climbs_out", u"../../../etc/passwd",
                      u"Чемпионат 2003 г. — после этапа ......etcpasswd — пилоты.html"},
        StageNameCase{"backslashes", u"..\\..\\Windows",
                      u"Чемпионат 2003 г. — после этапа ....Windows — пилоты.html"},
        StageNameCase{"refused_characters", u"<Гор>: \"Юг\" | *?",
                      u"Чемпионат 2003 г. — после этапа Гор Юг — пилоты.html"},
        StageNameCase{"blank_and_dots_at_the_end", u"Моря. . ",
                      u"Чемпионат 2003 г. — после этапа Моря — пилоты.html"}),
    [](const auto& param) { return std::string(param.param.what); });

// ---------------------------------------------------------------------------
// Print.

// Pages of a PDF that Qt wrote: one page object each.
int pdfPages(const QByteArray& pdf)
{
    // The [^s] keeps out the /Pages node, which groups the pages and isn't one itself. Latin-1
    // maps each byte to one character, so the binary parts of the file do no harm to the search.
    // The count relies on page objects being stored uncompressed.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// A season that fills the board: 30 pilots, each of 30 teams, long names.
season::Season fullSeason()
{
    season::Season s = smallSeason(30, 30, 30);
    // The names are long on purpose: they stretch the columns, so the printout has to cope with
    // width as well as with thirty rows.
    for (int t = 1; t <= 30; ++t)
        s.com_name[t] = QStringLiteral("Команда Северного сияния №%1").arg(t);
    for (int p = 1; p <= 30; ++p) {
        s.pil_name[p] = QStringLiteral("Константин Длиннофамильный-%1").arg(p);
        for (int e = 1; e <= 29; ++e) {
            // Gives values from 1 to 30, different for every pilot within a stage. In stage 1,
            // pilot 1 gets (1 + 1) % 30 + 1 = 3, pilot 29 gets 1 and pilot 30 gets 2.
            s.rez_tabl[p][e] = static_cast<season::Int>((p + e) % 30 + 1);
            // Pilot p drives for team p throughout, so all thirty teams have a pilot and the
            // teams' table is as long as the pilots'.
            s.com_tabl[p][e] = static_cast<season::Int>(p);
        }
    }
    return s;
}

// The parameter chooses the view: true prints the teams, false the pilots.
class Print : public PublishTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Print, ThirtyRowsOnOneA4PageAsPdf)
{
    const bool teams = GetParam();
    open(fullSeason());
    if (teams) QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    // Thirty rows and the element at index 0. The page count below would prove little if the board
    // weren't full.
    ASSERT_EQ(probe(*form_).Label_names_new().size(), 31u);
    const QString pdf = dir_.dir() + QStringLiteral("/таблица.pdf");
    // Plays the print dialog. It first checks the page, the orientation and the document name that
    // the program set before asking, then does what a user does who picks a PDF file, and accepts
    // by returning true.
    platform_.printAnswers.push_back([&](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(printer.docName(), report::heading(shown()));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });

    pressAt(QPoint(150, board::rowTop(1) + 7));
    choose(probe(*form_).mnu_print());

    EXPECT_EQ(platform_.printDialogs, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A table too long for the sheet must be fitted onto it and not run over to a second page.
    EXPECT_EQ(pdfPages(bytes), 1);
    EXPECT_TRUE(platform_.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, Print, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "teams" : "pilots"; });

// The printed page drawn on an A4 sheet at 96 dots per inch inside 2 cm
// margins: what lies outside the printable area would be lost on paper.
struct SheetCase {
    const char* what;
    bool full;  // thirty rows of long names, or six short ones
};

void PrintTo(const SheetCase& c, std::ostream* os)
{
    *os << c.what;
}

// Needs no window: the page is drawn into an image, where each pixel can be examined.
class Sheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(Sheet, HoldsBothSystemsWithinThePrintableArea)
{
    const season::Season s = GetParam().full ? fullSeason() : sixPilotsSeason();
    const StandingsTable table =
        report::standingsTable(s, QStringLiteral("Чемпионат 2003 г."), 3, View::Pilots);
    // A4 is 210 by 297 mm, which at 96 dots per inch makes 793.7 by 1122.5, rounded up to 794 by
    // 1123. The margin of 2 cm is 75.6 dots, taken as 76 on each side, and so leaves an area of
    // 642 by 971.
    QImage sheet(794, 1123, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    const QRect area(76, 76, 794 - 152, 1123 - 152);
    QPainter painter(&sheet);
    ui::paintTablePage(painter, area, report::renderHtml(table));
    painter.end();

    QRect inked;
    bool oldNames = false;  // the old system's name column, right of the new one
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb pixel = sheet.pixel(x, y);
            // Grows the rectangle around whatever isn't white. It starts out null, and uniting a
            // null rectangle with a pixel gives just that pixel.
            if (pixel != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
            oldNames = oldNames || pixel == qRgb(192, 255, 255);
        }
    }
    // The colour looked for is the background of the old system's names. Without this check a page
    // showing just the left half of the table would lie within the area and pass.
    EXPECT_TRUE(oldNames);
    EXPECT_TRUE(area.contains(inked)) << "inked " << inked.x() << "," << inked.y() << " "
                                      << inked.width() << "x" << inked.height();
    // The long table may have to be shrunk for the sheet, so its size there says nothing about its
    // size in a larger area. The rest is for the short one.
    if (GetParam().full) return;
    // A table that fits is drawn at its own size, however much room there is.
    QImage large(2 * 794, 2 * 1123, QImage::Format_RGB32);
    large.fill(Qt::white);
    QPainter big(&large);
    // The area is now the whole image, 1588 by 2246, without margins. The table therefore starts
    // elsewhere, which is why the sizes are compared below and not the rectangles.
    ui::paintTablePage(big, QRect(QPoint(), large.size()), report::renderHtml(table));
    big.end();
    QRect bigInk;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            if (large.pixel(x, y) != qRgb(255, 255, 255)) bigInk |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_EQ(bigInk.size(), inked.size()) << "scaled up in a larger area";
}

INSTANTIATE_TEST_SUITE_P(Tables, Sheet,
                         ::testing::Values(SheetCase{"thirty_long_rows", true},
                                           SheetCase{"six_short_rows", false}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(PublishTest, PrintFailureIsShown)
{
    open(sixPilotsSeason());
    platform_.printAnswers.push_back([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The dialog is accepted, but the output file is in a folder that doesn't exist, so the
        // failure comes when printing starts and not from the dialog.
        printer.setOutputFileName(dir_.dir() + QStringLiteral("/нет такой папки/таблица.pdf"));
        return true;
    });
    pressAt(QPoint(150, board::rowTop(1) + 7));
    choose(probe(*form_).mnu_print());
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(platform_.boxes[0].text, QStringLiteral("Не удалось напечатать таблицу."));
}

TEST_F(PublishTest, PrintCancelledPrintsNothing)
{
    open(sixPilotsSeason());
    const QString pdf = dir_.dir() + QStringLiteral("/таблица.pdf");
    platform_.printAnswers.push_back([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The printer has been pointed at a file already, so the answer alone must keep the
        // program from printing. Had it gone ahead, the PDF would be there.
        return false;
    });
    activate(probe(*form_).List1());
    QTest::keyClick(probe(*form_).List1(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(platform_.printDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The real print dialog, reached from the menu: Russian, a PDF file among
// its printers, and printing into it writes the page.
class DesktopPrintDialog final : public platform::Platform {
public:
    // Passes the other calls on to the scripted platform and opens a real dialog for printing
    // alone. Message boxes are still recorded and answered by the script, so nothing but the print
    // dialog waits for a user.
    explicit DesktopPrintDialog(platform::Platform& script) : script_(script) {}
    platform::Answer messageBox(QWidget* parent, const QString& text, const QString& title,
                                platform::Icon icon, platform::Buttons buttons,
                                platform::Answer defaultButton) override
    {
        return script_.messageBox(parent, text, title, icon, buttons, defaultButton);
    }
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title) override
    {
        return script_.inputBox(parent, prompt, title);
    }
    bool startProcess(const QString& program, const QStringList& arguments, QString* error) override
    {
        return script_.startProcess(program, arguments, error);
    }
    QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                         const QStringList& filters, QString* selectedFilter) override
    {
        return script_.saveFileName(parent, title, proposedPath, filters, selectedFilter);
    }
    bool printDialog(QWidget* parent, QPrinter& printer) override
    {
        return real_.printDialog(parent, printer);
    }
    void endProgram(int code) override { script_.endProgram(code); }

private:
    platform::Platform& script_;
    platform::QtPlatform real_;
};

TEST_F(PublishTest, RealPrintDialogIsRussianAndPrintsToAPdfFile)
{
    dir_.write(season::kDefaultSuffix, sixPilotsSeason());
    // The window is built by hand here, because openFile would connect it to the scripted
    // platform, whose print dialog never appears on the screen.
    DesktopPrintDialog desktop(platform_);
    form_ = std::make_unique<StandingsWindow>(live_, desktop);
    ASSERT_TRUE(form_->start(QString()));
    const QString pdf = dir_.dir() + QStringLiteral("/table.pdf");

    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    // The print command blocks while its dialog is open, so the dialog is worked from this timer,
    // which is started before the command.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        // Stopped as soon as a dialog is found, so the steps below are carried out once even if
        // events are processed in between.
        poll.stop();
        answered = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Печать"));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        EXPECT_TRUE(printers && printers->currentText() == QStringLiteral("Печать в файл (PDF)"));
        QLineEdit* output = nullptr;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            // The dialog can hold several line edits. The one that is visible and enabled is taken
            // for the file name, as an edit that can't be typed into would be of no use.
            if (edit->isVisible() && edit->isEnabled()) output = edit;
        }
        if (!output) {
            ADD_FAILURE() << "no file name box";
            // Closing the dialog lets the blocked command return, so the test ends with a failure
            // and doesn't hang.
            dialog->close();
            return;
        }
        output->setFocus();
        // Selects the proposed path, so that the typed one replaces it and isn't added to it.
        QTest::keyClick(output, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(output, pdf);
        QPushButton* print = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // The ampersand marks a button's access key and isn't shown, so "&Печать" must match
            // "Печать".
            if (button->text().remove(u'&') == QStringLiteral("Печать")) print = button;
        }
        if (!print) {
            ADD_FAILURE() << "no print button";
            dialog->close();
            return;
        }
        QTest::mouseClick(print, Qt::LeftButton);
    });
    poll.start();
    pressAt(QPoint(150, board::rowTop(1) + 7));
    choose(probe(*form_).mnu_print());
    // Whatever went wrong above, no dialog is left open.
    if (QWidget* left = QApplication::activeModalWidget()) left->close();

    EXPECT_TRUE(answered) << "no print dialog";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPages(file.readAll()), 1);
}

// Its file box proposes the program's folder too, not the working or the
// home folder Qt would propose.
TEST_F(PublishTest, RealPrintDialogProposesAPdfInTheProgramsFolder)
{
    dir_.write(season::kDefaultSuffix, sixPilotsSeason());
    DesktopPrintDialog desktop(platform_);
    form_ = std::make_unique<StandingsWindow>(live_, desktop);
    ASSERT_TRUE(form_->start(QString()));
    // In the teams' view the proposed name must end in "команды", which shows that the dialog
    // received the name for the table on show.
    QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);

    QString proposed;
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        poll.stop();
        answered = true;
        // If there is no such box, proposed stays empty and the comparison below reports it.
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            proposed = file->text();
        // Closing counts as a cancel, so the command returns and nothing may be printed.
        dialog->close();
    });
    poll.start();
    activate(probe(*form_).List1());
    QTest::keyClick(probe(*form_).List1(), Qt::Key_P, Qt::ControlModifier);
    if (QWidget* left = QApplication::activeModalWidget()) left->close();

    EXPECT_TRUE(answered) << "no print dialog";
    // The box shows the path with the separators of the system, so the expected path is converted
    // in the same way.
    EXPECT_EQ(
        proposed,
        QDir::toNativeSeparators(
            dir_.dir() + QStringLiteral("/Чемпионат 2003 г. — после этапа Этап 3 — команды.pdf")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("2003.txt")}) << "nothing printed";
}

// ---------------------------------------------------------------------------
// Blanks before a name: the board shows them, and so do the clipboard's
// HTML table and the printed page, laid out as a text document lays out
// the page on paper.

QStringList documentLines(const QString& html)
{
    // Laying out HTML collapses ordinary blanks, so leading ones survive only if the renderer
    // protected them. Non-breaking spaces are then turned into plain ones for comparison. Each
    // table cell comes out as a line of its own, which lets a test look for a complete cell.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().replace(QChar(0xa0), u' ').split(u'\n');
}

TEST_F(PublishTest, LeadingBlanksOfANameShowInTheCopyAndThePrintout)
{
    season::Season s = sixPilotsSeason();
    // Three blanks in front; the comparisons below are exact, so losing a single one would be
    // noticed.
    s.pil_name[1] = QStringLiteral("   Иван Тучин");
    open(s);
    const StandingsTable table = shown();
    // The row is looked up by entry number, since the pilot's place in the table follows from the
    // results. Positions start at 1, so 0 means that the entry wasn't found.
    int row = 0;
    for (const report::TableRow& r : table.rows) {
        if (r.newSystem.entry == 1) row = r.position;
    }
    ASSERT_GT(row, 0);
    const QString name = QStringLiteral("   Иван Тучин / Команда 1");
    // The label adds its own blank, so the board shows four in front of this name and the copied
    // cell three.
    EXPECT_EQ(probe(*form_).Label_names_new()[row]->text(), u' ' + name);

    activate(probe(*form_).List1());
    QTest::keyClick(probe(*form_).List1(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().split(u'\n')[row].section(u'\t', 1, 1), name);
    EXPECT_TRUE(documentLines(copied->html()).contains(name)) << copied->html().toStdString();
    // What the print command draws.
    EXPECT_TRUE(documentLines(report::renderHtml(table)).contains(name));
}

}  // namespace
