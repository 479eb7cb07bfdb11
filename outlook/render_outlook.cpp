/*
 * Turns a computed outlook into text, CSV, HTML or JSON, giving the new system's standings before
 * the old system's. renderOutlook picks the renderer by format; each renderer copies the season,
 * sets the copy to the outlook's stage and looks up the names of its rows there. Best and worst
 * places and the title may be missing, and the formats show that differently: words in text and
 * HTML, an empty field in CSV, null in JSON. Text and HTML also carry the heading and the
 * sentences under each table, which CSV and JSON leave out. No state is kept between calls.
 */
#include "outlook/render_outlook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

#include "report/board_rules.h"
#include "report/render.h"

namespace outlook {

namespace {

// Stands for a missing place or title in text and HTML. CSV and JSON test the optional themselves,
// so this wording does not get into their data.
const QString kNotComputed = QStringLiteral("не вычислено");

// The season as the board shows it after the outlook's stage, for names.
season::Season boardSeason(const season::Season& s, const Outlook& outlook)
{
    // A copy, because the stage is changed on it: the caller's season must keep its own
    // posle_etapa. Each renderer makes it once, before its rows, rather than once per name.
    season::Season work = s;
    work.posle_etapa = static_cast<season::Int>(outlook.stage);
    return work;
}

QString nameOf(const season::Season& board, const Outlook& outlook, const Row& row)
{
    // `board` must come from boardSeason, or the name is looked up for whatever stage the caller's
    // season stands at. The result is raw text: each format escapes, quotes or flattens it itself.
    return board::displayName(board, outlook.view == View::Pilots, row.entry);
}

QString positionText(const std::optional<int>& position)
{
    return position ? QString::number(*position) : kNotComputed;
}

QString systemName(bool newSystem)
{
    return newSystem ? QStringLiteral("По новой системе:") : QStringLiteral("По старой системе:");
}

QString padRight(const QString& text, qsizetype width)
{
    // The count is held at zero or more, so text already wider than the column comes back whole,
    // neither cut nor padded.
    return text + QString(std::max<qsizetype>(0, width - text.size()), u' ');
}

QString padLeft(const QString& text, qsizetype width)
{
    // For example, "7." in a column 5 wide gets three blanks in front.
    return QString(std::max<qsizetype>(0, width - text.size()), u' ') + text;
}

// Strips blanks at the end only. Those at the start must stay, since they align the first column,
// whose numbers stand to the right.
QString trimmedRight(QString line)
{
    while (!line.isEmpty() && line.back() == u' ') line.chop(1);
    return line;
}

QString renderText(const season::Season& s, const QString& caption, const Outlook& o)
{
    // Only for the names in the rows; the heading and the sentences take `s` itself.
    const season::Season board = boardSeason(s, o);
    QString out = QStringLiteral("Расклад борьбы — ") + report::oneLine(caption) + u'\n';
    out += report::oneLine(headingText(s, o)) + u'\n';
    out += report::viewText(o.view == View::Pilots ? report::View::Pilots : report::View::Teams) +
           u'\n';
    out += modelText() + u'\n';
    const QStringList headings{QStringLiteral("Место"),  QStringLiteral("Имя"),
                               QStringLiteral("Очки"),   QStringLiteral("Максимум"),
                               QStringLiteral("Лучшее"), QStringLiteral("Худшее"),
                               QStringLiteral("Титул")};
    for (bool newSystem : {true, false}) {
        const std::vector<Row>& rows = newSystem ? o.newSystem : o.oldSystem;
        // The headings go in as the first line, so they are measured and padded like the rows, and
        // a column is never narrower than its heading.
        std::vector<QStringList> lines{headings};
        for (const Row& row : rows) {
            // The cells must follow the order of `headings`: widths and alignment go by index. The
            // name is flattened to one line here, before measuring, because a line break inside it
            // would split the row.
            lines.push_back({QString::number(row.position) + u'.',
                             report::oneLine(nameOf(board, o, row)), QString::number(row.points),
                             QString::number(row.maxPoints), positionText(row.best),
                             positionText(row.worst), titleText(row.title)});
        }
        // First pass: the widest cell of each column. The widths start afresh for each system, so
        // the two tables may be spaced differently.
        std::vector<qsizetype> width(headings.size(), 0);
        for (const QStringList& line : lines) {
            for (qsizetype i = 0; i < line.size(); ++i)
                width[i] = std::max(width[i], line[i].size());
        }
        out += u'\n' + systemName(newSystem) + u'\n';
        for (const QStringList& line : lines) {
            QString text;
            for (qsizetype i = 0; i < line.size(); ++i) {
                // Numbers to the right, the name and the title to the left.
                const bool left = i == 1 || i == 6;
                // Two blanks separate the columns, with none before the first. The title column is
                // padded as well, and trimmedRight then takes that padding off the end of the
                // line.
                text += (i ? QStringLiteral("  ") : QString()) +
                        (left ? padRight(line[i], width[i]) : padLeft(line[i], width[i]));
            }
            out += trimmedRight(text) + u'\n';
        }
        const QStringList said = sentences(s, o, rows);
        // The blank line belongs to the sentences: with none to show, the table ends the section.
        if (!said.isEmpty()) out += u'\n';
        for (const QString& sentence : said) out += report::oneLine(sentence) + u'\n';
    }
    return out;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside. For example, Team "A", B becomes "Team ""A"", B".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    QString quoted = text;
    // Doubling must come before the outer quotes are added, or those would be doubled too.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString renderCsv(const season::Season& s, const Outlook& o)
{
    const season::Season board = boardSeason(s, o);
    // One table serves both systems, told apart by the first column. These ten names must keep the
    // order of `fields` below.
    QString out = QStringLiteral(
        "Система,Место,Номер,Имя,Очки,Максимум,Лучшее,Худшее,Титул,Место для титула\r\n");
    for (bool newSystem : {true, false}) {
        for (const Row& row : newSystem ? o.newSystem : o.oldSystem) {
            // Only the name goes through csvField: the other fields are numbers or fixed words
            // without commas or quotes. A missing value leaves its field empty, so the later
            // columns keep their places.
            const QStringList fields{
                newSystem ? QStringLiteral("новая") : QStringLiteral("старая"),
                QString::number(row.position),
                QString::number(row.entry),
                csvField(nameOf(board, o, row)),
                QString::number(row.points),
                QString::number(row.maxPoints),
                row.best ? QString::number(*row.best) : QString(),
                row.worst ? QString::number(*row.worst) : QString(),
                row.title ? titleText(row.title) : QString(),
                row.clinchPlace ? QString::number(*row.clinchPlace) : QString()};
            out += fields.join(u',') + QStringLiteral("\r\n");
        }
    }
    return out;
}

QString renderHtml(const season::Season& s, const QString& caption, const Outlook& o)
{
    const season::Season board = boardSeason(s, o);
    // Escaped once here for both uses below, the page title and the h1; escaping it again would
    // show the entities as text.
    const QString title = report::htmlEscaped(QStringLiteral("Расклад борьбы — ") + caption);
    // The style keeps runs of blanks in cells (white-space: pre), so names appear with the spacing
    // they have. The body and html tags are closed at the end of this function.
    QString out = report::htmlPageStart(
        title, QLatin1String("h2 { font-size: 11pt; margin: 12pt 0 4pt 0; }\n"
                             "table { border-collapse: collapse; }\n"
                             "th, td { padding: 1px 6px; white-space: pre; }\n"
                             "th { text-align: left; background-color: #c0c0ff; }\n"
                             "td { background-color: #c0ffc0; }\n"
                             "td.number { text-align: right; background-color: #ffe0c0; }\n"));
    out += QStringLiteral("<h1>") + title + QStringLiteral("</h1>\n");
    out += QStringLiteral("<p>") + report::htmlEscaped(headingText(s, o)) + QStringLiteral(". ") +
           report::viewText(o.view == View::Pilots ? report::View::Pilots : report::View::Teams) +
           QStringLiteral(".</p>\n");
    out += QStringLiteral("<p>") + report::htmlEscaped(modelText()) + QStringLiteral("</p>\n");
    for (bool newSystem : {true, false}) {
        const std::vector<Row>& rows = newSystem ? o.newSystem : o.oldSystem;
        out += QStringLiteral("<h2>") + systemName(newSystem) + QStringLiteral("</h2>\n");
        out += QStringLiteral(
            "<table>\n<tr><th>Место</th><th>Имя</th><th>Очки</th><th>Максимум</th>"
            "<th>Лучшее</th><th>Худшее</th><th>Титул</th></tr>\n");
        for (const Row& row : rows) {
            // Wraps its text as it stands, without escaping. That suits what it is given: digits,
            // a full stop or the fixed "not computed" words.
            auto number = [](const QString& text) {
                return QStringLiteral("<td class=\"number\">") + text + QStringLiteral("</td>");
            };
            out += QStringLiteral("<tr>") + number(QString::number(row.position) + u'.') +
                   QStringLiteral("<td>") + report::htmlEscaped(nameOf(board, o, row)) +
                   QStringLiteral("</td>") + number(QString::number(row.points)) +
                   number(QString::number(row.maxPoints)) + number(positionText(row.best)) +
                   number(positionText(row.worst)) + QStringLiteral("<td>") + titleText(row.title) +
                   QStringLiteral("</td></tr>\n");
        }
        out += QStringLiteral("</table>\n");
        for (const QString& sentence : sentences(s, o, rows))
            out += QStringLiteral("<p>") + report::htmlEscaped(sentence) + QStringLiteral("</p>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

QByteArray renderJson(const season::Season& s, const QString& caption, const Outlook& o)
{
    const season::Season board = boardSeason(s, o);
    // Builds the array for one system, an object per row in the order of `rows`. It captures by
    // reference and is used only within this call.
    auto list = [&](const std::vector<Row>& rows) {
        QJsonArray out;
        for (const Row& row : rows) {
            auto value = [](const std::optional<int>& n) {
                return n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null);
            };
            // Stays null unless one of the three tests below matches. The English words are keys
            // for programs, kept apart from the Russian wording of titleText.
            QJsonValue title = QJsonValue::Null;
            if (row.title == Title::Champion) title = QStringLiteral("champion");
            if (row.title == Title::Possible) title = QStringLiteral("possible");
            if (row.title == Title::Out) title = QStringLiteral("out");
            out.append(QJsonObject{{QStringLiteral("number"), row.entry},
                                   {QStringLiteral("name"), nameOf(board, o, row)},
                                   {QStringLiteral("position"), row.position},
                                   {QStringLiteral("points"), row.points},
                                   {QStringLiteral("max_points"), row.maxPoints},
                                   {QStringLiteral("best"), value(row.best)},
                                   {QStringLiteral("worst"), value(row.worst)},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("clinch_place"), value(row.clinchPlace)}});
        }
        return out;
    };
    // QJsonObject keeps its keys sorted, so the output does not follow the order written here;
    // readers should go by key.
    const QJsonObject root{
        {QStringLiteral("season"), caption},
        {QStringLiteral("stage"), o.stage},
        {QStringLiteral("remaining"), o.remaining},
        {QStringLiteral("view"),
         o.view == View::Pilots ? QStringLiteral("pilots") : QStringLiteral("teams")},
        {QStringLiteral("new"), list(o.newSystem)},
        {QStringLiteral("old"), list(o.oldSystem)},
    };
    // toJson already gives UTF-8 bytes, which is why this renderer returns QByteArray while the
    // others return QString.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace

QString titleText(const std::optional<Title>& title)
{
    if (!title) return kNotComputed;
    switch (*title) {
        case Title::Champion:
            return QStringLiteral("Чемпион");
        case Title::Possible:
            return QStringLiteral("Может стать чемпионом");
        case Title::Out:
            return QStringLiteral("Не может стать чемпионом");
    }
    // Reached only for a value outside the three enumerators. With no default label, a compiler
    // can warn when a new Title is not handled above.
    return kNotComputed;
}

QString headingText(const season::Season& s, const Outlook& o)
{
    // Below stage 1 the name list is not read at all; otherwise the stage is used directly as the
    // index into etap_name.
    const QString after = o.stage < 1 ? QStringLiteral("до первого этапа")
                                      : QStringLiteral("после этапа ") + s.etap_name[o.stage];
    if (o.remaining == 0) return after + QStringLiteral(", сезон окончен");
    return after + QStringLiteral(", осталось этапов: ") + QString::number(o.remaining);
}

QStringList sentences(const season::Season& s, const Outlook& o, const std::vector<Row>& rows)
{
    QStringList out;
    if (o.remaining == 0) {
        // The champion is taken from the first row, so `rows` must have the leader in front. An
        // empty table gives no sentence.
        if (!rows.empty()) {
            const season::Season board = boardSeason(s, o);
            const QString name = board::bareName(board, o.view == View::Pilots, rows.front().entry);
            out << QStringLiteral("Сезон окончен, чемпион — ") + name;
        }
        return out;
    }
    for (const Row& row : rows) {
        // An empty sentence means there is nothing to say for that row, and it is skipped so that
        // no blank line or empty paragraph appears.
        const QString sentence = clinchSentence(s, o, row);
        if (!sentence.isEmpty()) out << sentence;
    }
    return out;
}

QByteArray renderOutlook(const season::Season& s, const QString& caption, const Outlook& outlook,
                         report::Format format)
{
    switch (format) {
        case report::Format::Text:
            return renderText(s, caption, outlook).toUtf8();
        case report::Format::Csv:
            return renderCsv(s, outlook).toUtf8();
        case report::Format::Html:
            return renderHtml(s, caption, outlook).toUtf8();
        case report::Format::Json:
            return renderJson(s, caption, outlook);
    }
    // Reached only for a format outside the enumerators; the result is then empty.
    return {};
}

}  // namespace outlook
