/*
 * Converts between a year and the file name or suffix of its season, and builds the caption from
 * that year.
 */
#include "season/season_caption.h"

#include "season/season.h"

namespace season {

int yearOfFileName(const QString& fileName)
{
    static const QString extension = QStringLiteral(".txt");
    // The exact length lets the loop below index four characters without a check. The extension is
    // case-sensitive: "2004.TXT" gives -1.
    if (fileName.size() != 4 + extension.size() || !fileName.endsWith(extension)) return -1;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        const QChar c = fileName[i];
        // Only ASCII digits: isDigit() would take Arabic-Indic ones too.
        if (c < u'0' || c > u'9') return -1;
        year = year * 10 + (c.unicode() - u'0');
    }
    return year;
}

int seasonYear(const QString& suffix)
{
    const QString file = suffix.isEmpty() ? kDefaultSuffix : suffix;
    if (file.startsWith(u'\\')) {
        const int year = yearOfFileName(file.mid(1));
        if (year >= 0) return year;
    }
    return file == kDefaultSuffix ? 2003 : 2002;
}

QString seasonCaption(const QString& suffix)
{
    return QStringLiteral("Чемпионат %1 г.").arg(seasonYear(suffix), 4, 10, QChar(u'0'));
}

QString yearSuffix(int year)
{
    // Padding to four digits keeps the name readable by yearOfFileName: 987 becomes "\0987.txt".
    return QStringLiteral("\\%1.txt").arg(year, 4, 10, QChar(u'0'));
}

}  // namespace season
