#pragma once

#include <QStringList>
#include <functional>

namespace platform {
class Platform;
}

// Start-up of the window program, after the application object exists:
// the season record, the standings window on the season file that
// `arguments` name (all that follows the program's name), then the event
// loop `runEventLoop`, whose code is returned. When the season file cannot
// be read, the reason is shown and 1 is returned without entering the loop.
int runStandingsWindow(const QStringList& arguments, platform::Platform& platform,
                       const std::function<int()>& runEventLoop);
