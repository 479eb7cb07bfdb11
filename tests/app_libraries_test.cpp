// Which libraries the program loads, as the dynamic loader reports them
// (LD_DEBUG): printing must not load Qt Widgets or Qt Gui, which only the
// window module brings along. The program is the built one, beside its
// core library, window module and seasons, run with no display.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace {

struct LibraryCase {
    const char* name;
    QStringList arguments;
    bool window;  // the window module is loaded, and Qt Widgets with it
};

void PrintTo(const LibraryCase& c, std::ostream* os)
{
    *os << c.name;
}

// The file names of every object the loader mapped into the program.
QSet<QString> loadedLibraries(const QStringList& arguments, int* exitCode)
{
    QTemporaryDir log;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), log.filePath(QStringLiteral("ld")));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(log.path());
    child.start(QStringLiteral(VARNEK_PROGRAM), arguments);
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the program did not end";
    }
    *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;

    // "file=libQt6Core.so.6 [0];  needed by ..." or "... dynamically loaded by ...",
    // one log file for each process (LD_DEBUG_OUTPUT.PID).
    static const QRegularExpression file(QStringLiteral(R"(\bfile=(\S+)\s+\[)"));
    QSet<QString> names;
    const QDir dir(log.path());
    for (const QString& name : dir.entryList({QStringLiteral("ld.*")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromLocal8Bit(f.readAll());
        for (auto m = file.globalMatch(text); m.hasNext();)
            names.insert(QFileInfo(m.next().captured(1)).fileName());
    }
    return names;
}

class ProgramLibraries : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(ProgramLibraries, OnlyTheWindowLoadsQtWidgets)
{
    const LibraryCase& c = GetParam();
    int exitCode = -1;
    const QSet<QString> loaded = loadedLibraries(c.arguments, &exitCode);
    const std::string said = QStringList(loaded.values()).join(u' ').toStdString();

    // The log is read: the program's own core library and Qt Core are in it.
    EXPECT_TRUE(loaded.contains(QStringLiteral("libvarnek_core.so"))) << said;
    EXPECT_TRUE(loaded.contains(QStringLiteral("libQt6Core.so.6"))) << said;
    EXPECT_EQ(loaded.contains(QStringLiteral("libvarnek_window.so")), c.window) << said;
    EXPECT_EQ(loaded.contains(QStringLiteral("libQt6Widgets.so.6")), c.window) << said;
    if (!c.window) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_FALSE(loaded.contains(QStringLiteral("libQt6Gui.so.6"))) << said;
    } else {
        // No display: Qt stops the window's start.
        EXPECT_NE(exitCode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramLibraries,
    ::testing::Values(
        LibraryCase{"PrintText", {"--print"}, false},
        LibraryCase{"PrintHtmlTeams", {"--print", "--teams", "--format", "html"}, false},
        LibraryCase{"PrintAfterStage", {"--print", "--stage", "3", "\\2002.txt"}, false},
        LibraryCase{"Version", {"--version"}, false}, LibraryCase{"Window", {"\\2003.txt"}, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
