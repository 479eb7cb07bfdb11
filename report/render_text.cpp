// The table as text for a terminal or a forum post.
#include <algorithm>

#include "report/render.h"

namespace report {

// Lays the standings out as aligned plain text, the new system's column beside the old one's. It
// measures first and writes second: one pass over the rows finds the widest position, name and
// points, then the heading line and the rows are padded to those widths. Names and the heading go
// through oneLine, which swaps control characters for blanks one for one, so a line break in a
// name cannot split a row and the measured lengths still hold.
QString oneLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    }
    return out;
}

namespace {

// Text wider than the column stays whole: the pad count is held at 0, so nothing is cut.
QString rightAligned(const QString& text, qsizetype width)
{
    return QString(std::max<qsizetype>(0, width - text.size()), u' ') + text;
}

QString leftAligned(const QString& text, qsizetype width)
{
    return text + QString(std::max<qsizetype>(0, width - text.size()), u' ');
}

QString trimmedRight(QString line)
{
    while (!line.isEmpty() && line.back() == u' ') line.chop(1);
    return line;
}

}  // namespace

QString renderText(const StandingsTable& table)
{
    const QString newHeading = QStringLiteral("По новой системе:");
    const QString oldHeading = QStringLiteral("По старой системе:");
    const QString pointsHeading = QStringLiteral("Очки");

    qsizetype positionWidth = 2;
    qsizetype newWidth = newHeading.size();
    // The old heading spans mark and name together, so its 18 characters ask for a name width of
    // 16.
    qsizetype oldWidth = oldHeading.size() - 2;  // old names carry a two-character mark
    qsizetype pointsWidth = pointsHeading.size();
    for (const TableRow& row : table.rows) {
        // One more than the digits, for the dot: position 10 needs 3.
        positionWidth = std::max(positionWidth, QString::number(row.position).size() + 1);
        newWidth = std::max(newWidth, oneLine(row.newSystem.name).size());
        oldWidth = std::max(oldWidth, oneLine(row.oldSystem.name).size());
        pointsWidth = std::max({pointsWidth, QString::number(row.newSystem.points).size(),
                                QString::number(row.oldSystem.points).size()});
    }
    const QString gap = QStringLiteral("    ");
    // Covers the position and the safe mark after it; the heading line adds the blank before the
    // name itself.
    const QString blankPosition(positionWidth + 1, u' ');

    QString out;
    out += oneLine(heading(table)) + u'\n';
    out += viewText(table.view) + u'\n';
    out += u'\n';
    out += trimmedRight(blankPosition + u' ' + leftAligned(newHeading, newWidth) +
                        QStringLiteral("  ") + rightAligned(pointsHeading, pointsWidth) + gap +
                        blankPosition + u' ' + leftAligned(oldHeading, oldWidth + 2) +
                        QStringLiteral("  ") + rightAligned(pointsHeading, pointsWidth)) +
           u'\n';
    for (const TableRow& row : table.rows) {
        const QString position = rightAligned(QString::number(row.position) + u'.', positionWidth);
        // The new column passes an empty mark and the old one a two-character mark, which is why
        // the heading line pads the old column to oldWidth + 2.
        auto column = [&](const Standing& standing, const QString& mark, qsizetype width) {
            return position + (standing.safe ? u'*' : u' ') + u' ' + mark +
                   leftAligned(oneLine(standing.name), width) + QStringLiteral("  ") +
                   rightAligned(QString::number(standing.points), pointsWidth);
        };
        out += trimmedRight(column(row.newSystem, QString(), newWidth) + gap +
                            column(row.oldSystem,
                                   row.differs ? QStringLiteral("≠ ") : QStringLiteral("  "),
                                   oldWidth)) +
               u'\n';
    }
    out += u'\n';
    out += QStringLiteral(
        "* — место уже обеспечено; ≠ — по старой системе на этом месте "
        "другое имя\n");
    return out;
}

}  // namespace report
