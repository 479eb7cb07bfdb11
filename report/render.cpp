/*
 * Maps format names to formats and hands a table to the matching renderer, converting its text to
 * UTF-8; JSON comes as bytes already.
 */
#include "report/render.h"

namespace report {

// The comparison is exact, so "CSV" in capitals gives no format.
std::optional<Format> formatByName(QStringView name)
{
    if (name == u"text") return Format::Text;
    if (name == u"csv") return Format::Csv;
    if (name == u"html") return Format::Html;
    if (name == u"json") return Format::Json;
    return std::nullopt;
}

QByteArray render(const StandingsTable& table, Format format)
{
    switch (format) {
        case Format::Text:
            return renderText(table).toUtf8();
        case Format::Csv:
            return renderCsv(table).toUtf8();
        case Format::Html:
            return renderHtml(table).toUtf8();
        case Format::Json:
            return renderJson(table);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace report
