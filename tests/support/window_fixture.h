#pragma once

// The base of the window tests: a temporary program directory, the season
// the window works on, boxes answered by script and the standings window
// itself, closed after each test with nothing left open.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "season/season.h"
#include "support/scripted_platform.h"
#include "support/temp_season_dir.h"
#include "ui/standings/standings_window.h"

class WindowFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        form_.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window outlived its test";
    }

    TempSeasonDir dir_;
    season::Season live_;
    ScriptedPlatform platform_;
    std::unique_ptr<StandingsWindow> form_;
};
