// varnek: standings of one motor-racing season. The season file named on
// the command line (default "\2003.txt", beside the program) is read into
// the one season record, which both windows share.
#include <QApplication>

#include "app/start_window.h"
#include "platform/qt_platform.h"
#include "ui/ui_setup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    platform::QtPlatform platform;
    return runStandingsWindow(app.arguments().mid(1), platform, [] { return QApplication::exec(); });
}
