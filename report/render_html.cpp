// The table as a web page (saved, printed) and as an HTML table (the
// clipboard), in the board's colours.
#include "report/render.h"

namespace report {

namespace {

// The board's cell backgrounds and marks.
constexpr QLatin1String kPositionNew("#ffff80");
constexpr QLatin1String kNameNew("#c0ffc0");
constexpr QLatin1String kPointsNew("#ffe0c0");
constexpr QLatin1String kPositionOld("#c0c0ff");
constexpr QLatin1String kNameOld("#c0ffff");
constexpr QLatin1String kPointsOld("#c0ffc0");
// Red goes on the position and blue on the old system's name, so one row can carry both marks.
constexpr QLatin1String kSafe("#ff0000");
constexpr QLatin1String kDiffers("#4227b8");
constexpr QLatin1String kWindow("#ffffc0");

// Builds one cell with its styles inline, so it keeps its colours in the clipboard table, which
// has no style sheet. `text` goes in as it is: a caller with text that may hold markup must escape
// it first. An empty `colour` leaves out the span.
QString cell(QLatin1String background, const QString& text, QLatin1String colour = {},
             bool right = false)
{
    QString out = QStringLiteral("<td style=\"background-color:") + background;
    if (right) out += QStringLiteral(";text-align:right");
    out += QStringLiteral("\">");
    if (colour.isEmpty()) return out + text + QStringLiteral("</td>");
    return out + QStringLiteral("<span style=\"color:") + colour + QStringLiteral("\">") + text +
           QStringLiteral("</span></td>");
}

QString positionText(int position)
{
    return QString::number(position) + u'.';
}

// The three cell backgrounds of one system's half of the board.
struct Column {
    QLatin1String position, name, points;
};
constexpr Column kNewColumn{kPositionNew, kNameNew, kPointsNew};
constexpr Column kOldColumn{kPositionOld, kNameOld, kPointsOld};

// The three cells of one standing, without the row tags, so that a table row can hold one system
// or both. `blue` is passed in rather than read from the row, because row.differs is the same for
// both systems while only the old one is marked.
QString cells(const TableRow& row, const Standing& standing, const Column& look, bool blue)
{
    return cell(look.position, positionText(row.position),
                standing.safe ? kSafe : QLatin1String()) +
           cell(look.name, htmlEscaped(standing.name), blue ? kDiffers : QLatin1String()) +
           cell(look.points, QString::number(standing.points), {}, true);
}

// Builds a complete table for one system. The new system's cells get a fixed false for the blue
// mark, as the old system is the one shown as differing.
QString systemTable(const StandingsTable& table, bool newSystem)
{
    QString out = QStringLiteral("<table class=\"system\" cellspacing=\"0\" cellpadding=\"2\">\n");
    out +=
        QStringLiteral("<tr><th colspan=\"3\">") +
        (newSystem ? QStringLiteral("По новой системе:") : QStringLiteral("По старой системе:")) +
        QStringLiteral("</th></tr>\n");
    for (const TableRow& row : table.rows) {
        out += QStringLiteral("<tr>") +
               (newSystem ? cells(row, row.newSystem, kNewColumn, false)
                          : cells(row, row.oldSystem, kOldColumn, row.differs)) +
               QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table>\n");
}

}  // namespace

// Works through the text once, character by character, so the ampersand of an entity just written
// is not escaped again. In the switch, `continue` moves on to the next character, while `break`
// leads to the checks for surrogates and control characters below.
QString htmlEscaped(const QString& text)
{
    QString out;
    // Only a first estimate: entities make the result longer than the text, and the string then
    // grows.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                continue;
            case u'<':
                out += QStringLiteral("&lt;");
                continue;
            case u'>':
                out += QStringLiteral("&gt;");
                continue;
            case u'"':
                out += QStringLiteral("&quot;");
                continue;
            case u'\'':
                out += QStringLiteral("&#39;");
                continue;
            // In "a b" the blank stays plain; in "a  b" both become references, as each has a
            // blank for a neighbour. The tests for the first and last position come first, so the
            // neighbours are read only where they exist.
            case u' ':
                // HTML folds blanks at either end and runs of them; the
                // board shows every one. A numeric reference, so that the
                // page stays well-formed XML too.
                if (i == 0 || i + 1 == text.size() || text[i - 1] == u' ' || text[i + 1] == u' ')
                    out += QStringLiteral("&#160;");
                else
                    out += c;
                continue;
            default:
                break;
        }
        // A character beyond the 16-bit range takes two units. Both are copied here and the index
        // steps over the second, which would otherwise be met alone on the next turn and replaced.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f || c.isSurrogate()) {
            // Line breaks end up here as well, since the tab is the one character below 0x20 that
            // is let through. A surrogate without its partner is replaced too, as it stands for no
            // character.
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

// Joins the pieces without escaping anything, so `title` must come escaped and `style` must be
// valid CSS. The body is left open: the caller adds the content and the closing tags.
QString htmlPageStart(const QString& title, QLatin1String style)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html lang=\"ru\">\n"
               "<head>\n"
               "<meta charset=\"utf-8\" />\n"
               "<title>") +
           title +
           QStringLiteral(
               "</title>\n"
               "<style>\n"
               "body { background-color: ") +
           kWindow +
           QStringLiteral(
               "; font-family: \"Liberation Sans\", Arial, sans-serif; font-size: 10pt; }\n"
               "h1 { font-size: 14pt; margin-bottom: 4pt; }\n") +
           style + QStringLiteral("</style>\n</head>\n<body>\n");
}

QString renderHtml(const StandingsTable& table)
{
    // The class names in these rules must match those written by systemTable and by the outer
    // table below.
    QString out = htmlPageStart(htmlEscaped(heading(table)),
                                QLatin1String("p { margin-top: 0; }\n"
                                              "table.system { border-collapse: separate; "
                                              "border-spacing: 0 2px; }\n"
                                              "table.system th { text-align: center; "
                                              "padding-bottom: 2px; }\n"
                                              "table.system td { font-weight: bold; "
                                              "white-space: nowrap; padding: 0 4px; }\n"
                                              "td.column { vertical-align: top; "
                                              "padding-right: 24px; }\n"));
    out += QStringLiteral("<h1>") + htmlEscaped(table.caption) + QStringLiteral("</h1>\n");
    out += QStringLiteral("<p>") + viewText(table.view) + QStringLiteral(", ") +
           htmlEscaped(stageText(table)) + QStringLiteral("</p>\n");
    // An outer table of one row sets the two systems side by side, each a table of its own in a
    // cell aligned to the top.
    out += QStringLiteral(
        "<table class=\"board\" cellspacing=\"0\" cellpadding=\"0\"><tr>\n"
        "<td class=\"column\" valign=\"top\">\n");
    out += systemTable(table, true);
    out += QStringLiteral("</td>\n<td class=\"column\" valign=\"top\">\n");
    out += systemTable(table, false);
    out += QStringLiteral("</td>\n</tr></table>\n");
    // The key takes its colours from the same constants as the cells, so a changed colour shows in
    // both.
    out += QStringLiteral("<p><span style=\"color:") + kSafe +
           QStringLiteral(
               "\">Красным</span> выделены места, которые уже обеспечены; "
               "<span style=\"color:") +
           kDiffers +
           QStringLiteral(
               "\">синим</span> — отличия старой системы от новой.</p>\n"
               "</body>\n"
               "</html>\n");
    return out;
}

// Puts both systems into one table of six columns, unlike the page with its nested tables, so each
// board row stays a single row when pasted. The colours come from the inline styles of the cells.
QString renderHtmlTable(const StandingsTable& table)
{
    QString out = QStringLiteral(
        "<html>\n<head><meta charset=\"utf-8\" /></head>\n<body>\n<table>\n"
        "<tr><th>Место</th><th>По новой системе</th><th>Очки</th>"
        "<th>Место</th><th>По старой системе</th><th>Очки</th></tr>\n");
    for (const TableRow& row : table.rows) {
        // The new system comes first, to match the headings above.
        out += QStringLiteral("<tr>") + cells(row, row.newSystem, kNewColumn, false) +
               cells(row, row.oldSystem, kOldColumn, row.differs) + QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table>\n</body>\n</html>\n");
}

}  // namespace report
