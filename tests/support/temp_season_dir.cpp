/*
 * Gives a test its own folder as the application directory and reads or writes season files there,
 * either through the season writer or as raw bytes. A separate builder fills a season in memory.
 */
#include "support/temp_season_dir.h"

#include <gtest/gtest.h>

#include <QFile>

#include "season/season_file.h"

TempSeasonDir::TempSeasonDir()
{
    season::setApplicationDirectory(dir_.path());
}

TempSeasonDir::~TempSeasonDir()
{
    // Runs before dir_ is destroyed, which is when QTemporaryDir removes the folder.
    season::setApplicationDirectory(QString());
}

QString TempSeasonDir::path(const QString& suffix) const
{
    return season::seasonPath(dir_.path(), suffix);
}

void TempSeasonDir::write(const QString& suffix, const season::Season& s) const
{
    const season::FileResult result = season::writeSeasonFile(s, path(suffix));
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
}

void TempSeasonDir::writeBytes(const QString& suffix, const QByteArray& bytes) const
{
    QFile file(path(suffix));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray TempSeasonDir::bytes(const QString& suffix) const
{
    QFile file(path(suffix));
    // A file that cannot be opened gives the same result as an empty one.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

season::Season smallSeason(int stages, int teams, int pilots)
{
    season::Season s;
    s.etap_count = static_cast<season::Int>(stages);
    for (int e = 1; e <= stages; ++e) {
        s.etap_name[e] = QStringLiteral("Этап %1").arg(e);
        s.etap_short[e] = QStringLiteral("Э%1").arg(e);
        // Capped at 8: 6 pilots give 6, 30 give 8.
        s.etap_klass[e] = static_cast<season::Int>(std::min(pilots, 8));
    }
    s.com_count = static_cast<season::Int>(teams);
    for (int t = 1; t <= teams; ++t) s.com_name[t] = QStringLiteral("Команда %1").arg(t);
    s.pil_count = static_cast<season::Int>(pilots);
    for (int p = 1; p <= pilots; ++p) s.pil_name[p] = QStringLiteral("Пилот %1").arg(p);
    return s;
}
