#pragma once

// A temporary application directory for tests that read or write season
// files; it is the program's directory while the object lives.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "season/season.h"
#include "support/season_bytes.h"

class TempSeasonDir {
public:
    TempSeasonDir();
    ~TempSeasonDir();
    TempSeasonDir(const TempSeasonDir&) = delete;
    TempSeasonDir& operator=(const TempSeasonDir&) = delete;

    QString dir() const { return dir_.path(); }
    // Path of the file that `suffix` (such as "\\2003.txt") names.
    QString path(const QString& suffix) const;

    void write(const QString& suffix, const season::Season& s) const;
    void writeBytes(const QString& suffix, const QByteArray& bytes) const;
    QByteArray bytes(const QString& suffix) const;

private:
    QTemporaryDir dir_;
};

// A small season for window tests: `stages` stages named "Этап N",
// `teams` teams, `pilots` pilots; no results.
season::Season smallSeason(int stages, int teams, int pilots);
