// The table as JSON for other programs.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "report/render.h"

namespace report {

// Turns a finished standings table into indented UTF-8 JSON: the season and stage at the root,
// then the rows split into one array per points system. The same lambda walks the rows once for
// each system, so elements at the same index in the two arrays share a position.
QByteArray renderJson(const StandingsTable& table)
{
    // The position and the differs mark belong to the row, not to a system's entry, so both arrays
    // carry them with equal values.
    auto list = [&](auto pick) {
        QJsonArray out;
        for (const TableRow& row : table.rows) {
            const Standing& standing = pick(row);
            out.append(QJsonObject{{QStringLiteral("position"), row.position},
                                   {QStringLiteral("name"), standing.name},
                                   {QStringLiteral("points"), standing.points},
                                   {QStringLiteral("safe"), standing.safe},
                                   {QStringLiteral("differs"), row.differs}});
        }
        return out;
    };
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the output.
    const QJsonObject root{
        {QStringLiteral("season"), table.caption},
        {QStringLiteral("stage"), table.stage},
        {QStringLiteral("stageName"), table.stageName},
        {QStringLiteral("stageCount"), table.stageCount},
        {QStringLiteral("view"),
         table.view == View::Pilots ? QStringLiteral("pilots") : QStringLiteral("teams")},
        {QStringLiteral("new"),
         list([](const TableRow& row) -> const Standing& { return row.newSystem; })},
        {QStringLiteral("old"),
         list([](const TableRow& row) -> const Standing& { return row.oldSystem; })},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace report
