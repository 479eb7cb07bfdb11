// The table as cells: CSV for files, tab-separated text for the clipboard.
#include "report/render.h"

namespace report {

namespace {

// Returns the text bare unless a character in it calls for quotes: a,b becomes "a,b", and a"b
// becomes "a""b". An empty text stays an empty field without quotes.
QString csvField(const QString& text)
{
    // Blanks at either end are quoted too: some spreadsheets trim them
    // from a bare field.
    const bool blankAtAnEnd = !text.isEmpty() && (text.front() == u' ' || text.back() == u' ');
    if (!blankAtAnEnd && !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, which would otherwise be doubled
    // too.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A spreadsheet splits pasted text at tabs and line breaks.
QString tabCell(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    // Each character is replaced by one blank, so a CR LF pair leaves two.
    return out;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString renderCsv(const StandingsTable& table)
{
    // The captions must keep the order in which `records` writes its fields.
    QString out = QStringLiteral("Система,Место,Имя,Очки,Обеспечено,Отличие\r\n");
    // Writes the whole table for one system; `pick` chooses which of a row's two standings is
    // used. The position and the difference mark belong to the row, so they repeat under both
    // systems.
    auto records = [&](const QString& system, auto pick) {
        for (const TableRow& row : table.rows) {
            const Standing& standing = pick(row);
            out += system + u',' + QString::number(row.position) + u',' + csvField(standing.name) +
                   u',' + QString::number(standing.points) + u',' + flag(standing.safe) + u',' +
                   flag(row.differs) + QStringLiteral("\r\n");
        }
    };
    // The declared return type makes the lambda hand out a reference; without it each standing
    // would be copied.
    records(QStringLiteral("новая"),
            [](const TableRow& row) -> const Standing& { return row.newSystem; });
    records(QStringLiteral("старая"),
            [](const TableRow& row) -> const Standing& { return row.oldSystem; });
    return out;
}

QString renderTabSeparated(const StandingsTable& table)
{
    QString out = QStringLiteral("Место\tПо новой системе\tОчки\tМесто\tПо старой системе\tОчки\n");
    for (const TableRow& row : table.rows) {
        // Both halves of the line share the row's position.
        const QString position = QString::number(row.position) + u'.';
        out += position + u'\t' + tabCell(row.newSystem.name) + u'\t' +
               QString::number(row.newSystem.points) + u'\t' + position + u'\t' +
               tabCell(row.oldSystem.name) + u'\t' + QString::number(row.oldSystem.points) + u'\n';
    }
    return out;
}

}  // namespace report
