// The window half of the program, built as a module that main loads only
// when the standings window is to open: Qt Widgets and everything it
// pulls in are then loaded, and a --print run never pays for them.
#include <QApplication>
#include <QStringList>
#include <memory>

#include "platform/qt_platform.h"
#include "season/season.h"
#include "ui/standings/form1.h"
#include "ui/ui_setup.h"

extern "C" Q_DECL_EXPORT int varnek_window_main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);

    auto season = std::make_unique<season::Season>();
    platform::QtPlatform platform;
    Form1 window(*season, platform);
    // The argument is the whole text after the program's name.
    if (!window.Form_Load(app.arguments().mid(1).join(u' '))) return 1;
    return app.exec();
}
