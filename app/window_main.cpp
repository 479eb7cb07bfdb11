// The window half of the program, built as a module that main loads only
// when the standings window is to open.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/program_folder.h"
#include "app/start_window.h"
#include "platform/qt_platform.h"
#include "ui/ui_setup.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// Without its platform plugin (xcb) or a screen to connect to, Qt ends
// the program with a fatal message in English while the application is
// made; before that, the user reads why in Russian.
void startFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    const std::string text = windowFailureText(
        programDirectory(), "окно программы не открылось: Qt не смог начать работу с экраном",
        message.section(u'\n', 0, 0).toStdString());
    std::fprintf(stderr, "varnek: %s\n", text.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

extern "C" Q_DECL_EXPORT int varnek_window_main(int argc, char** argv)
{
    qtHandler = qInstallMessageHandler(startFailure);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    ui::setupApplication(app);
    platform::QtPlatform platform;
    return runStandingsWindow(app.arguments().mid(1), platform,
                              [] { return QApplication::exec(); });
}
