#pragma once

// What is made of an outlook: text for the terminal, CSV, a web page and
// JSON, with the names as the board shows them. Qt Core only.

#include <QByteArray>
#include <QString>

#include "outlook/outlook.h"
#include "report/render.h"

namespace outlook {

// "Чемпион", "Может стать чемпионом", "Не может стать чемпионом"; "не
// вычислено" when unknown.
QString titleText(const std::optional<Title>& title);

// "после этапа Приморья, осталось этапов: 4" (or "до первого этапа, …";
// "после этапа Приморья, сезон окончен" when nothing is left).
QString headingText(const season::Season& s, const Outlook& outlook);

// The sentences under one system's table: the clinch sentences of its rows
// in board order, or who is champion once the season is over.
QStringList sentences(const season::Season& s, const Outlook& outlook,
                      const std::vector<Row>& rows);

// The outlook of `s` in `format`, as UTF-8 bytes; `caption` names the
// season as the window's caption does.
QByteArray renderOutlook(const season::Season& s, const QString& caption, const Outlook& outlook,
                         report::Format format);

}  // namespace outlook
