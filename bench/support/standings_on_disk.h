#pragma once

// The standings window on a given season, written as the default season
// file in a temporary program folder and started as the program starts it.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "quiet_platform.h"
#include "season/season.h"
#include "season/season_file.h"
#include "ui/standings/standings_window.h"

struct StandingsOnDisk {
    QTemporaryDir dir;
    season::Season season;
    QuietPlatform platform;
    std::unique_ptr<StandingsWindow> form;

    explicit StandingsOnDisk(const season::Season& onDisk)
    {
        season::setApplicationDirectory(dir.path());
        const season::FileResult written =
            season::writeSeasonFile(onDisk, season::seasonPath(dir.path(), season::kDefaultSuffix));
        if (!written.ok()) qFatal("%s", qPrintable(written.message()));
        form = std::make_unique<StandingsWindow>(season, platform);
        if (!form->start(QString())) qFatal("the benchmark season could not be read");
        // The repaints the start left pending stay out of the figures.
        QCoreApplication::processEvents();
    }
    ~StandingsOnDisk()
    {
        form.reset();
        season::setApplicationDirectory(QString());
    }
};
