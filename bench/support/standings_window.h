#pragma once

// The standings window on a given season, written as the default season
// file in a temporary program folder and started as the program starts it.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

#include "season/season.h"
#include "season/season_file.h"
#include "quiet_platform.h"
#include "ui/standings/form1.h"

struct StandingsWindow {
    QTemporaryDir dir;
    season::Season season;
    QuietPlatform platform;
    std::unique_ptr<Form1> form;

    explicit StandingsWindow(const season::Season& onDisk)
    {
        season::setApplicationDirectory(dir.path());
        const season::FileResult written = season::writeSeasonFile(
            onDisk, season::seasonPath(dir.path(), season::kDefaultSuffix));
        if (!written.ok)
            qFatal("%s", qPrintable(written.message));
        form = std::make_unique<Form1>(season, platform);
        if (!form->Form_Load(QString()))
            qFatal("the benchmark season could not be read");
        // The repaints the start left pending stay out of the figures.
        QCoreApplication::processEvents();
    }
    ~StandingsWindow()
    {
        form.reset();
        season::setApplicationDirectory(QString());
    }
};
