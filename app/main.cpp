// varnek: standings of one motor-racing season. The season file named on
// the command line (default "\2003.txt", beside the program) is read into
// the one season record, which both windows share.
#include <QApplication>
#include <QStringList>

#include <memory>

#include "app/command_line.h"
#include "platform/qt_platform.h"
#include "season/season.h"
#include "ui/standings/form1.h"
#include "ui/ui_setup.h"

int main(int argc, char** argv)
{
    // Options such as --print are answered without a window.
    if (const auto code = runCommandLine(argc, argv))
        return *code;
    QApplication app(argc, argv);
    ui::setupApplication(app);

    auto season = std::make_unique<season::Season>();
    platform::QtPlatform platform;
    Form1 window(*season, platform);
    // The argument is the whole text after the program's name.
    if (!window.Form_Load(app.arguments().mid(1).join(u' ')))
        return 1;
    return app.exec();
}
