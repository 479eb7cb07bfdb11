#pragma once

// The bytes of a season file, lines given as text and stored in
// Windows-1251 with CR LF. Header-only, so core tests can use it without
// the window test support.

#include <QByteArray>
#include <QStringEncoder>
#include <QStringList>

inline QByteArray seasonFileBytes(const QStringList& lines)
{
    QStringEncoder encoder("windows-1251");
    QByteArray out;
    for (const QString& line : lines) {
        out += encoder.encode(line);
        out += "\r\n";
    }
    return out;
}
