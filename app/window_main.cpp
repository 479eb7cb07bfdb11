// The window half of the program, built as a module that main loads only
// when the standings window is to open: Qt Widgets and everything it
// pulls in are then loaded, and a --print run never pays for them.
#include <QApplication>
#include <QStringList>

#include "app/start_window.h"
#include "platform/qt_platform.h"
#include "ui/ui_setup.h"

extern "C" Q_DECL_EXPORT int varnek_window_main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    platform::QtPlatform platform;
    return runStandingsWindow(app.arguments().mid(1), platform,
                              [] { return QApplication::exec(); });
}
