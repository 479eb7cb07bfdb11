// The standings table's outputs: the sample season after its start stage
// in every format against expected files, and season texts that would
// break a format if they were not escaped.
//
// VARNEK_UPDATE_GOLDEN=1 writes the expected files anew instead of
// comparing; look at the difference before committing it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "report/render.h"
#include "report/standings_table.h"
#include "season/season_file.h"
#include "support/qt_print.h"

namespace {

using report::Format;
using report::StandingsTable;
using report::TableRow;
using report::View;

// Joins a path to the source directory compiled in, so the tests find their data from whichever
// directory they are run. VARNEK_SOURCE_DIR must be a string literal, since QStringLiteral adds a
// prefix to its argument.
QString sourcePath(const QString& relative)
{
    return QDir(QStringLiteral(VARNEK_SOURCE_DIR)).filePath(relative);
}

season::Season sample(const QString& name)
{
    season::Season s;
    const season::FileResult read =
        season::readSeasonFile(s, sourcePath(QStringLiteral("data/") + name));
    // ASSERT_ macros return without a value and so can't stand in a function that returns a
    // season; after a read error the test goes on with what was read.
    EXPECT_TRUE(read.ok()) << read.message().toStdString();
    return s;
}

// ---------------------------------------------------------------------------
// Golden files.

struct GoldenCase {
    const char* file;
    View view;
    Format format;
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.file;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, SampleAfterItsStartStageMatchesTheExpectedFile)
{
    const GoldenCase& c = GetParam();
    const season::Season s = sample(QStringLiteral("2003.txt"));
    const StandingsTable table = report::standingsTable(
        s, report::seasonCaption(season::kDefaultSuffix), report::startStage(s), c.view);
    // The expected files are named for stage 12. Asserting it before the update branch keeps an
    // update from writing another stage's table under those names.
    ASSERT_EQ(table.stage, 12);
    const QByteArray actual = report::render(table, c.format);

    QFile expected(sourcePath(QStringLiteral("tests/data/golden/") + QLatin1String(c.file)));
    // Just being set counts: VARNEK_UPDATE_GOLDEN=0 writes the files too.
    if (qEnvironmentVariableIsSet("VARNEK_UPDATE_GOLDEN")) {
        // Opened without QIODevice::Text, here and for reading, so that line ends such as the CRLF
        // of the CSV stay as rendered on each platform.
        ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expected.write(actual);
        return;
    }
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << c.file;
    const QByteArray bytes = expected.readAll();
    // Byte for byte; on a difference show the texts, which say more.
    EXPECT_EQ(actual, bytes) << "got:\n" << actual.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sample2003, Golden,
    ::testing::Values(GoldenCase{"2003_after_12_pilots.txt", View::Pilots, Format::Text},
                      GoldenCase{"2003_after_12_teams.txt", View::Teams, Format::Text},
                      GoldenCase{"2003_after_12_pilots.csv", View::Pilots, Format::Csv},
                      GoldenCase{"2003_after_12_teams.csv", View::Teams, Format::Csv},
                      GoldenCase{"2003_after_12_pilots.html", View::Pilots, Format::Html},
                      GoldenCase{"2003_after_12_teams.html", View::Teams, Format::Html},
                      GoldenCase{"2003_after_12_pilots.json", View::Pilots, Format::Json},
                      GoldenCase{"2003_after_12_teams.json", View::Teams, Format::Json}),
    [](const auto& param) {
        // gtest allows letters, digits and underscores in test names. The ending has to stay in,
        // as in 2003_after_12_pilots_csv, or the four formats of one view would share a name.
        QString name = QString::fromLatin1(param.param.file);
        return name.replace(u'.', u'_').toStdString();
    });

// ---------------------------------------------------------------------------
// Escaping: names made of what each format treats specially.

// Pilots and teams whose names hold markup, quotes, commas, a tab and
// other characters that are odd but stay on one line.
season::Season awkwardSeason()
{
    season::Season s;
    // The season's arrays are filled from index 1. Two stages exist, yet results are given for the
    // first alone, the one the tables are made after.
    s.etap_count = 2;
    s.etap_name[1] = QStringLiteral("<Пустыни> & \"Гор\"");
    s.etap_name[2] = QStringLiteral("Моря");
    s.etap_klass[1] = s.etap_klass[2] = 8;
    s.com_count = 2;
    // Closes the cell and row it stands in, so that unescaped it would change the page's structure
    // and not just its text.
    s.com_name[1] = QStringLiteral("</td></tr><script>alert(1)</script>");
    s.com_name[2] = QStringLiteral("Рога, Копыта & Co");
    s.pil_count = 4;
    s.pil_name[1] = QStringLiteral("Иван \"Гром\" Тучин, мл.");
    // Holds text that already looks like an entity, which has to be escaped again to read back
    // unchanged, and a tab, which would split a tab-separated field.
    s.pil_name[2] = QStringLiteral("a<b>c&amp;d\tтаб");
    s.pil_name[3] = QStringLiteral("  ,,\"\"  ");
    // A no-break space, a zero-width space, a right-to-left override and, as a surrogate pair, a
    // character beyond 16 bits.
    s.pil_name[4] = QString::fromUtf16(u"Ёж\u00a0«Шип»\u200b\u202eобратно\U0001F3C1'");
    // Indexed by pilot, with slot 0 as padding: pilot 1 comes second and pilot 2 first, so table
    // order differs from pilot order.
    const int places[5] = {0, 2, 1, 3, 4};
    for (int p = 1; p <= 4; ++p) {
        s.rez_tabl[p][1] = static_cast<season::Int>(places[p]);
        s.com_tabl[p][1] = static_cast<season::Int>(p % 2 + 1);
    }
    return s;
}

class Escaping : public ::testing::TestWithParam<View> {
protected:
    StandingsTable table() const
    {
        // Builds the table after stage 1, whose name holds markup too, for the view the test is
        // run with; caption, stage name and entry names are thus all awkward at once.
        return report::standingsTable(awkwardSeason(), QStringLiteral("Сезон <&>"), 1, GetParam());
    }
};

// Splits RFC 4180 text into records of fields.
std::vector<QStringList> parseCsv(const QString& text, bool* wellFormed)
{
    // Reads character by character with one state, inside quotes or not. The text a,"b""c" and a
    // CRLF give one record of a and b"c. Reading goes on after an error, so callers must check
    // wellFormed before they use the records.
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    *wellFormed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Tested before the closing quote: within quotes a pair stands for one quote
            // character, and both are consumed.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else if (c == u'"' || c == u'\r' || c == u'\n') {
            *wellFormed = false;  // a bare quote inside a field, or a lone line end
        } else {
            field += c;
        }
    }
    // A record is stored at its CRLF, so anything still held here belongs to a last line without
    // one or to a quote never closed.
    if (quoted || !field.isEmpty() || !record.isEmpty())
        *wellFormed = false;  // unfinished last record
    return records;
}

TEST_P(Escaping, CsvFieldsReadBackExactly)
{
    const StandingsTable t = table();
    bool wellFormed = false;
    const std::vector<QStringList> records = parseCsv(report::renderCsv(t), &wellFormed);
    ASSERT_TRUE(wellFormed);
    // One record of column heads, then the rows under the new system, then those under the old:
    // with four rows, records 1 to 4 and 5 to 8.
    ASSERT_EQ(records.size(), 1 + 2 * t.rows.size());
    for (const QStringList& record : records)
        EXPECT_EQ(record.size(), 6) << record.join(u'|').toStdString();
    for (size_t i = 0; i < t.rows.size(); ++i) {
        EXPECT_EQ(records[1 + i][2], t.rows[i].newSystem.name);
        EXPECT_EQ(records[1 + t.rows.size() + i][2], t.rows[i].oldSystem.name);
    }
}

TEST_P(Escaping, JsonNamesReadBackExactly)
{
    const StandingsTable t = table();
    QJsonParseError error;
    // An unescaped quote in a name would end its string early and fail the parse here, before any
    // name is compared.
    const QJsonDocument doc = QJsonDocument::fromJson(report::renderJson(t), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(doc[QStringLiteral("season")].toString(), t.caption);
    EXPECT_EQ(doc[QStringLiteral("stageName")].toString(), t.stageName);
    const QJsonArray fresh = doc[QStringLiteral("new")].toArray();
    const QJsonArray old = doc[QStringLiteral("old")].toArray();
    ASSERT_EQ(fresh.size(), static_cast<qsizetype>(t.rows.size()));
    ASSERT_EQ(old.size(), static_cast<qsizetype>(t.rows.size()));
    for (size_t i = 0; i < t.rows.size(); ++i) {
        EXPECT_EQ(fresh[i][QStringLiteral("name")].toString(), t.rows[i].newSystem.name);
        EXPECT_EQ(old[i][QStringLiteral("name")].toString(), t.rows[i].oldSystem.name);
    }
}

// The page is well-formed XML as well as HTML, so an XML reader shows
// whether any name leaked markup: every cell's text must be the name.
TEST_P(Escaping, HtmlCellsHoldTheNamesAsText)
{
    const StandingsTable t = table();
    const QString page = report::renderHtml(t);
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    QXmlStreamReader xml(page);
    QStringList cells;
    QString title;
    // Each system's table sits inside a cell of an outer one, so a name's cell ends while depth
    // goes from 2 to 1; the end that brings it to 0 is the outer cell's, which is not collected.
    int depth = 0;  // inside a td
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"td") {
            ++depth;
            text.clear();
        } else if (xml.isEndElement() && xml.name() == u"td") {
            if (--depth == 0) continue;
            cells << text;  // an inner cell of a system table
        } else if (xml.isCharacters() && depth > 0) {
            // Added up, because the reader may hand out one cell's text in several pieces.
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == u"title") {
            title = xml.readElementText();
        }
    }
    // atEnd() is true after an error as well, so the loop alone doesn't show that the whole page
    // was read.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    EXPECT_EQ(title, report::heading(t));
    // Three cells per row and system, new system first. Blanks the page
    // would fold come as non-breaking ones, which show the same.
    auto shown = [](QString cell) { return cell.replace(QChar(0xa0), u' '); };
    ASSERT_EQ(cells.size(), static_cast<qsizetype>(6 * t.rows.size()));
    for (size_t i = 0; i < t.rows.size(); ++i) {
        // The name is the middle one of a row's three cells. With four rows the new system fills
        // cells 0 to 11, so the old system's first name is cell 13.
        EXPECT_EQ(shown(cells[3 * i + 1]), shown(t.rows[i].newSystem.name));
        EXPECT_EQ(shown(cells[3 * (t.rows.size() + i) + 1]), shown(t.rows[i].oldSystem.name));
    }
}

TEST_P(Escaping, TextAndTabsKeepOneLinePerRow)
{
    const StandingsTable t = table();
    const QStringList lines = report::renderText(t).split(u'\n');
    // Heading, view, blank, column heads, the rows, blank, legend, end.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(t.rows.size() + 7));
    for (size_t i = 0; i < t.rows.size(); ++i) {
        // Rows start after the four lines above them; 4 + rows + 3 makes the rows + 7 asserted,
        // the last piece being the empty one after the final line end.
        const QString line = lines[4 + i];
        EXPECT_FALSE(line.contains(u'\t'));
        // A copy, because replace() changes the string in place and the table is const.
        QString name = t.rows[i].newSystem.name;
        EXPECT_TRUE(line.contains(name.replace(u'\t', u' '))) << line.toStdString();
    }
    const QStringList cells = report::renderTabSeparated(t).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(cells.size(), static_cast<qsizetype>(t.rows.size() + 1));
    // Six columns have five tabs between them; a tab left in a name would make six.
    for (const QString& line : cells) EXPECT_EQ(line.count(u'\t'), 5) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothViews, Escaping, ::testing::Values(View::Pilots, View::Teams),
                         [](const auto& param) {
                             return param.param == View::Pilots ? std::string("Pilots")
                                                                : std::string("Teams");
                         });

// ---------------------------------------------------------------------------
// Blanks in names: the board shows every one, at the start too, and so
// does every output.

// Two pilots of one team, one with blanks before the name, one with two
// blanks inside it; the first ahead under both systems.
season::Season blanksSeason()
{
    season::Season s;
    s.etap_count = 1;
    s.etap_name[1] = QStringLiteral("Ривьеры");
    s.etap_klass[1] = 8;
    s.com_count = 1;
    // With the blank after the slash, the two here make three in the expected names.
    s.com_name[1] = QStringLiteral("  Кедр");
    s.pil_count = 2;
    s.pil_name[1] = QStringLiteral("   Иван Тучин");
    s.pil_name[2] = QStringLiteral("Пётр  Гром");
    for (int p = 1; p <= 2; ++p) {
        s.rez_tabl[p][1] = static_cast<season::Int>(p);
        s.com_tabl[p][1] = 1;
    }
    return s;
}

// The texts of the innermost cells of an HTML table that is also XML.
QStringList htmlCells(const QString& page)
{
    QXmlStreamReader xml(page);
    QStringList cells;
    // One entry per td still open. A cell that starts inside another marks its parent, and at the
    // end tag just the unmarked ones are kept, so any depth of nesting works.
    std::vector<std::pair<QString, bool>> open;  // text so far, holds a cell
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"td") {
            if (!open.empty()) open.back().second = true;
            open.push_back({QString(), false});
        } else if (xml.isEndElement() && xml.name() == u"td") {
            if (!open.back().second) cells << open.back().first;
            open.pop_back();
        } else if (xml.isCharacters() && !open.empty()) {
            open.back().first += xml.text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}

// One function per output undoes that format far enough to get at the names, so a single test body
// serves them all.
struct BlanksCase {
    const char* what;
    // The names of the new system's column as a reader of the output gets
    // them, row by row.
    std::function<QStringList(const StandingsTable&)> names;
    // As the output must give them.
    QStringList expected;
};

void PrintTo(const BlanksCase& c, std::ostream* os)
{
    *os << c.what;
}

class LeadingBlanks : public ::testing::TestWithParam<BlanksCase> {};

TEST_P(LeadingBlanks, AreKeptByEveryOutput)
{
    const StandingsTable t = report::standingsTable(
        blanksSeason(), QStringLiteral("Чемпионат 2003 г."), 1, View::Pilots);
    ASSERT_EQ(t.rows.size(), 2u);
    // The expected texts are all built from this name, its team part included, so a change in how
    // the table joins the two stops the test here, before any format is blamed.
    ASSERT_EQ(t.rows[0].newSystem.name, QStringLiteral("   Иван Тучин /   Кедр"));
    EXPECT_EQ(GetParam().names(t), GetParam().expected);
}

const QString kNbsp(QChar(0xa0));

INSTANTIATE_TEST_SUITE_P(
    Outputs, LeadingBlanks,
    ::testing::Values(
        BlanksCase{
            "text",
            [](const StandingsTable& table) {
                // "1.* " before each name: position, mark, blank.
                const QStringList lines = report::renderText(table).split(u'\n');
                // Cut to fixed widths: the first name has 22 characters; the second has 19, and
                // the 20th is the blank that pads the column.
                return QStringList{lines[4].mid(4, 22), lines[5].mid(4, 20)};
            },
            {QStringLiteral("   Иван Тучин /   Кедр"), QStringLiteral("Пётр  Гром /   Кедр ")}},
        BlanksCase{"csv",
                   [](const StandingsTable& table) {
                       const QStringList lines =
                           report::renderCsv(table).split(QStringLiteral("\r\n"));
                       // Compared as raw lines, not parsed fields, to show the quotes as well:
                       // blanks at the start bring them, a run inside the name doesn't.
                       return QStringList{lines[1], lines[2]};
                   },
                   {QStringLiteral("новая,1,\"   Иван Тучин /   Кедр\",10,0,0"),
                    QStringLiteral("новая,2,Пётр  Гром /   Кедр,8,0,0")}},
        BlanksCase{
            "json",
            [](const StandingsTable& table) {
                const QJsonArray rows =
                    QJsonDocument::fromJson(report::renderJson(table))[QStringLiteral("new")]
                        .toArray();
                return QStringList{rows[0][QStringLiteral("name")].toString(),
                                   rows[1][QStringLiteral("name")].toString()};
            },
            {QStringLiteral("   Иван Тучин /   Кедр"), QStringLiteral("Пётр  Гром /   Кедр")}},
        BlanksCase{
            "tab_separated",
            [](const StandingsTable& table) {
                const QStringList lines = report::renderTabSeparated(table).split(u'\n');
                return QStringList{lines[1].section(u'\t', 1, 1), lines[2].section(u'\t', 1, 1)};
            },
            {QStringLiteral("   Иван Тучин /   Кедр"), QStringLiteral("Пётр  Гром /   Кедр")}},
        // A page folds blanks at the start and runs of them: those come as
        // non-breaking blanks, single ones between words stay.
        BlanksCase{"html_page",
                   [](const StandingsTable& table) {
                       const QStringList cells = htmlCells(report::renderHtml(table));
                       // Three cells a row, and the page gives the new system's rows before the
                       // old system's, so the names are cells 1 and 1 + 3.
                       return QStringList{cells[1], cells[4]};
                   },
                   {kNbsp + kNbsp + kNbsp + QStringLiteral("Иван Тучин /") + kNbsp + kNbsp + kNbsp +
                        QStringLiteral("Кедр"),
                    QStringLiteral("Пётр") + kNbsp + kNbsp + QStringLiteral("Гром /") + kNbsp +
                        kNbsp + kNbsp + QStringLiteral("Кедр")}},
        BlanksCase{"html_table",
                   [](const StandingsTable& table) {
                       const QStringList cells = htmlCells(report::renderHtmlTable(table));
                       // Here a row is six cells long, both systems side by side, so the second
                       // row's name is cell 1 + 6.
                       return QStringList{cells[1], cells[7]};
                   },
                   {kNbsp + kNbsp + kNbsp + QStringLiteral("Иван Тучин /") + kNbsp + kNbsp + kNbsp +
                        QStringLiteral("Кедр"),
                    QStringLiteral("Пётр") + kNbsp + kNbsp + QStringLiteral("Гром /") + kNbsp +
                        kNbsp + kNbsp + QStringLiteral("Кедр")}}),
    [](const auto& param) { return std::string(param.param.what); });

// ---------------------------------------------------------------------------
// CSV fields, quoted exactly where RFC 4180 needs it.

struct CsvCase {
    const char* what;
    const char16_t* name;
    const char16_t* field;  // as the record holds it
};

void PrintTo(const CsvCase& c, std::ostream* os)
{
    *os << c.what;
}

class CsvField : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvField, IsQuotedWithItsQuotesDoubled)
{
    // Filled by hand without a season, so that the name reaches the renderer exactly as the case
    // gives it.
    StandingsTable t;
    t.stage = 1;
    TableRow row;
    row.position = 1;
    row.newSystem.name = row.oldSystem.name = QString::fromUtf16(GetParam().name);
    row.newSystem.points = row.oldSystem.points = 10;
    t.rows.push_back(row);
    const QStringList lines = report::renderCsv(t).split(QStringLiteral("\r\n"));
    // Column heads, a line for each system, and the empty piece after the last CRLF.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("новая,1,") + QString::fromUtf16(GetParam().field) +
                            QStringLiteral(",10,0,0"));
    EXPECT_EQ(lines[2], QStringLiteral("старая,1,") + QString::fromUtf16(GetParam().field) +
                            QStringLiteral(",10,0,0"));
}

// A quote, a comma or a blank at either end brings quotes around the field: О"Нил becomes
// "О""Нил", four quotes in all for the one.
INSTANTIATE_TEST_SUITE_P(Names, CsvField,
                         ::testing::Values(CsvCase{"plain", u"Иван Тучин", u"Иван Тучин"},
                                           CsvCase{"quote_without_comma", u"Иван \"Гром\" Тучин",
                                                   u"\"Иван \"\"Гром\"\" Тучин\""},
                                           CsvCase{"quote_first", u"\"Гром\"", u"\"\"\"Гром\"\"\""},
                                           CsvCase{"lone_quote", u"О\"Нил", u"\"О\"\"Нил\""},
                                           CsvCase{"comma", u"Тучин, мл.", u"\"Тучин, мл.\""},
                                           CsvCase{"semicolon_is_no_separator", u"Тучин; мл.",
                                                   u"Тучин; мл."},
                                           CsvCase{"blank_first", u" Иван", u"\" Иван\""},
                                           CsvCase{"blank_last", u"Иван ", u"\"Иван \""}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST(HtmlEscaped, ControlCharactersBecomeReplacementCharacters)
{
    // Two control characters and half of a surrogate pair, none of which XML allows; the tab is
    // allowed and stays. Each is replaced one for one, so the text keeps its length.
    const QString text = QStringLiteral("a") + QChar(0x01) + QChar(0x1b) + QStringLiteral("b") +
                         QChar(0xd800) + QStringLiteral("c\t");
    EXPECT_EQ(report::htmlEscaped(text), QString::fromUtf16(u"a\ufffd\ufffdb\ufffdc\t"));
}

}  // namespace
