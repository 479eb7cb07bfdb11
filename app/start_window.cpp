#include "app/start_window.h"

#include <memory>

#include "season/season.h"
#include "ui/standings/standings_window.h"

int runStandingsWindow(const QStringList& arguments, platform::Platform& platform,
                       const std::function<int()>& runEventLoop)
{
    // The one season record, which both windows share.
    auto season = std::make_unique<season::Season>();
    StandingsWindow window(*season, platform);
    // The argument is the whole text after the program's name.
    if (!window.start(arguments.join(u' '))) return 1;
    return runEventLoop();
}
