// The standings window working from an installed folder: the build is
// installed into a temporary folder whose path has blanks, and the window
// is started with that folder as its program directory. Copies of the
// folder show the installed program on a fresh folder with only its
// samples, and without the libraries its window needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "season/season_file.h"
#include "support/scripted_platform.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"
#include "ui/standings/window_icon.h"

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

class InstalledFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new QTemporaryDir;
        dir_ = new QString(root_->filePath(QStringLiteral("мои программы/varnek")));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VARNEK_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(VARNEK_BUILD_DIR),
                       QStringLiteral("--prefix"), *dir_});
        installed_ = install.waitForFinished(60000) &&
                     install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        log_ = new QString(QString::fromUtf8(install.readAll()));
    }

    static void TearDownTestSuite()
    {
        delete log_;
        delete dir_;
        delete root_;
    }

    void SetUp() override
    {
        ASSERT_TRUE(installed_) << str(*log_);
        season::setApplicationDirectory(*dir_);
    }

    void TearDown() override
    {
        form_.reset();
        season::setApplicationDirectory(QString());
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window outlived its test";
    }

    StandingsWindow& start(const QString& argument)
    {
        form_ = std::make_unique<StandingsWindow>(season_, platform_);
        EXPECT_TRUE(form_->start(argument)) << str(platform_.boxTexts().join(u'\n'));
        return *form_;
    }

    static QString iconFile(int size)
    {
        return QStringLiteral("%1/icons/hicolor/%2x%2/apps/varnek.png").arg(*dir_).arg(size);
    }

    static inline QTemporaryDir* root_ = nullptr;
    static inline QString* dir_ = nullptr;
    static inline QString* log_ = nullptr;
    static inline bool installed_ = false;

    season::Season season_;
    ScriptedPlatform platform_;
    std::unique_ptr<StandingsWindow> form_;
};

struct SwitchCase {
    const char* name;
    const char* argument;
    int stages;  // of the installed sample season
    int after;   // the stage it opens on
    const char* otherSuffix;
};

class InstalledSeasonSwitch : public InstalledFolderTest,
                              public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(InstalledSeasonSwitch, OpensTheFolderSeasonAndRelaunchesTheFolderProgram)
{
    const SwitchCase& c = GetParam();
    StandingsWindow& form = start(QString::fromUtf8(c.argument));
    EXPECT_EQ(season_.etap_count, c.stages);
    EXPECT_EQ(probe(form).List1()->count(), c.stages);
    EXPECT_EQ(season_.posle_etapa, c.after);

    // The program the switch starts is the installed one, ready to run.
    const QString program = form.otherSeasonProgram();
    EXPECT_EQ(program, *dir_ + QStringLiteral("/varnek"));
    const QFileInfo info(program);
    EXPECT_TRUE(info.isFile()) << str(program);
    EXPECT_TRUE(info.isExecutable()) << str(program);

    QTest::mouseClick(probe(form).Comm_sezon(), Qt::LeftButton);
    ASSERT_EQ(platform_.started.size(), 1u);
    EXPECT_EQ(platform_.started[0].program, program);
    EXPECT_EQ(platform_.started[0].arguments, QStringList{QString::fromUtf8(c.otherSuffix)});
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
    EXPECT_TRUE(platform_.boxes.empty()) << str(platform_.boxTexts().join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Seasons, InstalledSeasonSwitch,
                         ::testing::Values(SwitchCase{"Default", "", 16, 12, "\\2002.txt"},
                                           SwitchCase{"Season2002", "\\2002.txt", 17, 17,
                                                      "\\2003.txt"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InstalledFolderTest, AboutBoxNamesTheInstalledFolder)
{
    StandingsWindow& form = start(QString());
    QTest::mouseClick(probe(form).Comm_about(), Qt::LeftButton);
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_NE(platform_.boxes[0].text.indexOf(QDir::toNativeSeparators(*dir_)), -1)
        << str(platform_.boxes[0].text);
    EXPECT_TRUE(QFileInfo::exists(*dir_ + QStringLiteral("/README.md")))
        << "the box sends the user to the folder for the README";
}

// The menu, the task bar and the window show one picture: the installed
// files are the window's drawing, pixel for pixel.
TEST_F(InstalledFolderTest, IconFilesAreTheWindowsPicture)
{
    StandingsWindow& form = start(QString());
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        QImage file(iconFile(size));
        ASSERT_FALSE(file.isNull()) << str(iconFile(size));
        ASSERT_EQ(file.size(), QSize(size, size));
        EXPECT_TRUE(file.hasAlphaChannel());
        file = file.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn = ui::standingsIconImage(size);
        EXPECT_EQ(file, drawn);
        EXPECT_EQ(file.pixelColor(0, 0).alpha(), 0) << "transparent ground";
        if (size <= 48) {
            const QImage window = form.windowIcon()
                                      .pixmap(QSize(size, size))
                                      .toImage()
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(window, file) << "the window's own icon at this size";
        }
    }
}

// --- The installed program itself ------------------------------------------

// Runs the installed program as its menu entry does, on Qt's minimal
// platform, which saves every window it paints as outputNNNN.png in the
// working folder. Returns the pictures in the order painted, up to the
// first one `enough` accepts, or all painted within `ms`.
QList<QImage> runInstalled(const QString& program, const QStringList& arguments,
                           const std::function<bool(const QImage&)>& enough, int ms)
{
    QTemporaryDir shots;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    env.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(shots.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    QList<QImage> pictures;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "could not start " << str(program);
        return pictures;
    }
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QFile file(QStringLiteral("%1/output%2.png")
                       .arg(shots.path())
                       .arg(pictures.size(), 4, 10, QLatin1Char('0')));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        // Complete once the closing IEND chunk is written.
        if (bytes.size() < 12 || bytes.mid(bytes.size() - 8, 4) != "IEND") {
            QTest::qWait(20);
            continue;
        }
        QImage picture;
        picture.loadFromData(bytes, "PNG");
        pictures.append(picture);
        if (enough(picture)) break;
    }
    EXPECT_EQ(process.state(), QProcess::Running) << "the program ended by itself";
    process.kill();
    process.waitForFinished(10000);
    return pictures;
}

// The picture of the standings window once its board is built: the
// first board row's name cell as the window here paints it.
struct BoardProbe {
    QSize size;
    QPoint point;
    QColor colour;

    bool operator()(const QImage& picture) const
    {
        return picture.size() == size && picture.pixelColor(point) == colour;
    }
};

TEST_F(InstalledFolderTest, InstalledProgramOpensTheFolderSeason)
{
    // The same folder opened in this process tells what the board looks like.
    StandingsWindow& form = start(QString());
    ASSERT_GE(probe(form).Label_names_new().size(), 2u);
    const BoardCellProbe firstName = probe(form).Label_names_new()[1];
    const QPoint point = firstName->mapTo(&form, firstName->rect().center());
    const QColor colour = form.grab().toImage().pixelColor(point);
    ASSERT_NE(colour, QColor(255, 255, 192)) << "the cell must stand out from the window";
    const BoardProbe board{form.size(), point, colour};
    form_.reset();

    const QString program = *dir_ + QStringLiteral("/varnek");
    // A link elsewhere (say in ~/bin) still finds the seasons in the folder.
    QTemporaryDir bin;
    const QString link = bin.filePath(QStringLiteral("varnek"));
    ASSERT_TRUE(QFile::link(program, link));
    for (const QString& started : {program, link}) {
        SCOPED_TRACE(str(started));
        // Stops at the board, or at a box that means there is none.
        const QList<QImage> opened = runInstalled(
            started, {}, [&](const QImage& p) { return board(p) || p.size() != board.size; },
            30000);
        ASSERT_FALSE(opened.isEmpty()) << "nothing painted";
        EXPECT_TRUE(board(opened.last()))
            << "no built board among " << opened.size() << " pictures";
        for (const QImage& picture : opened)
            EXPECT_EQ(picture.size(), board.size) << "a window other than the standings window";
    }

    // A season the folder does not have: a box instead of a board, which
    // shows that the check above tells the two apart.
    const auto notTheWindow = [&](const QImage& p) { return p.size() != board.size; };
    const QList<QImage> failed =
        runInstalled(program, {QStringLiteral("\\нет.txt")}, notTheWindow, 30000);
    ASSERT_FALSE(failed.isEmpty()) << "nothing painted";
    EXPECT_TRUE(notTheWindow(failed.last())) << "no message box";
    for (const QImage& picture : failed)
        EXPECT_FALSE(board(picture)) << "a built board without a season";
}

// A copy of the installed folder's `files` in a new temporary folder.
std::unique_ptr<QTemporaryDir> copyOfFolder(const QString& from, const QStringList& files)
{
    auto copy = std::make_unique<QTemporaryDir>();
    for (const QString& f : files) {
        QDir().mkpath(QFileInfo(copy->filePath(f)).path());
        EXPECT_TRUE(QFile::copy(from + u'/' + f, copy->filePath(f))) << str(f);
    }
    return copy;
}

// A fresh folder holds its seasons only as samples: the program puts them
// beside itself and opens on them.
TEST_F(InstalledFolderTest, FreshFolderStartsOnTheSamples)
{
    StandingsWindow& form = start(QString());
    const BoardCellProbe firstName = probe(form).Label_names_new()[1];
    const QPoint point = firstName->mapTo(&form, firstName->rect().center());
    const BoardProbe board{form.size(), point, form.grab().toImage().pixelColor(point)};
    form_.reset();

    const auto fresh = copyOfFolder(
        *dir_, {QStringLiteral("varnek"), QStringLiteral("libvarnek_core.so"),
                QStringLiteral("libvarnek_window.so"), QStringLiteral("samples/2002.txt"),
                QStringLiteral("samples/2003.txt")});
    const QList<QImage> opened = runInstalled(
        fresh->filePath(QStringLiteral("varnek")), {},
        [&](const QImage& p) { return board(p) || p.size() != board.size; }, 30000);
    ASSERT_FALSE(opened.isEmpty()) << "nothing painted";
    EXPECT_TRUE(board(opened.last())) << "no built board on the samples";
    for (const char* name : {"2002.txt", "2003.txt"}) {
        QFile placed(fresh->filePath(QString::fromLatin1(name)));
        QFile sample(fresh->filePath(QStringLiteral("samples/") + QString::fromLatin1(name)));
        ASSERT_TRUE(placed.open(QIODevice::ReadOnly)) << name << " is not beside the program";
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        EXPECT_EQ(placed.readAll(), sample.readAll()) << name;
    }
    EXPECT_TRUE(QDir(fresh->path())
                    .entryList({QStringLiteral(".*sample*")}, QDir::Hidden | QDir::Files)
                    .isEmpty())
        << "a copy left behind";
}

// --- The window module that cannot load -------------------------------------

// What the copy of the folder lacks.
enum class Gone {
    Nothing,
    PrintSupport,        // the window module's Qt Print Support
    ModuleFile,          // libvarnek_window.so itself
    PrintSupportAndBox,  // Qt Print Support and the fallback that shows the box
};

struct BrokenCase {
    const char* name;
    Gone gone;
    const char* platform;           // Qt's platform plugin
    bool box;                       // a box shows the message
    std::vector<const char*> said;  // on standard error, in this order
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class InstalledWindowFailure : public InstalledFolderTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

// The same bytes with a library's name changed, as if that library were
// not on this system: the name keeps its length, so the file stays whole.
void renameLibrary(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << str(file);
    QByteArray bytes = f.readAll();
    f.close();
    ASSERT_NE(bytes.indexOf("libQt6PrintSupport.so.6"), -1) << str(file);
    bytes.replace("libQt6PrintSupport.so.6", "libQt6PrintSupporX.so.6");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST_P(InstalledWindowFailure, SaysWhyInRussian)
{
    const BrokenCase& c = GetParam();
    QStringList files = {QStringLiteral("varnek"), QStringLiteral("libvarnek_core.so"),
                         QStringLiteral("packages.list"), QStringLiteral("varnek-install"),
                         QStringLiteral("2003.txt")};
    if (c.gone != Gone::ModuleFile) files << QStringLiteral("libvarnek_window.so");
    if (c.gone != Gone::PrintSupportAndBox) files << QStringLiteral("libvarnek_message.so");
    const auto folder = copyOfFolder(*dir_, files);
    if (c.gone == Gone::PrintSupport || c.gone == Gone::PrintSupportAndBox) {
        // The list names the same missing file, as on a system without it.
        renameLibrary(folder->filePath(QStringLiteral("libvarnek_window.so")));
        renameLibrary(folder->filePath(QStringLiteral("packages.list")));
    }

    QTemporaryDir shots;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
    env.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(shots.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(folder->filePath(QStringLiteral("varnek")), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    // A box waits for its «ОК»; without one the program ends at once.
    const QString firstPicture = shots.filePath(QStringLiteral("output0000.png"));
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running &&
           !QFileInfo::exists(firstPicture))
        QTest::qWait(20);
    if (c.box) {
        QTest::qWait(200);
        EXPECT_EQ(process.state(), QProcess::Running) << "the box did not wait";
        const QImage picture(firstPicture);
        ASSERT_FALSE(picture.isNull()) << "no box painted";
        EXPECT_LT(picture.width(), 794) << "the standings window instead of a box";
        EXPECT_GT(picture.width(), 200);
        process.kill();
    } else {
        EXPECT_FALSE(QFileInfo::exists(firstPicture)) << "a window was painted";
    }
    if (process.state() != QProcess::NotRunning) {
        ASSERT_TRUE(process.waitForFinished(30000));
    }
    if (!c.box) {
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(process.exitCode(), 1);
    }
    const QString said = QString::fromUtf8(process.readAllStandardError());
    qsizetype at = 0;
    for (const char* part : c.said) {
        const QString text = QString::fromUtf8(part).replace(QStringLiteral("DIR"), folder->path());
        const qsizetype found = said.indexOf(text, at);
        EXPECT_NE(found, -1) << "missing: " << str(text) << "\nin: " << str(said);
        if (found != -1) at = found + text.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstalledWindowFailure,
    ::testing::Values(
        BrokenCase{"PrintSupportMissing",
                   Gone::PrintSupport,
                   "minimal",
                   true,
                   {"varnek: не удалось загрузить окно программы: "
                    "libQt6PrintSupporX.so.6: cannot open shared object file",
                    "Не хватает пакетов. Установите их командой:\n"
                    "sudo apt-get install libqt6printsupport6\n"}},
        BrokenCase{
            "ModuleFileMissing",
            Gone::ModuleFile,
            "minimal",
            true,
            {"varnek: не удалось загрузить окно программы: нет файла DIR/libvarnek_window.so.\n",
             "Чего не хватает, скажет команда:\nDIR/varnek-install --check\n"}},
        BrokenCase{"NoBoxModuleEither",
                   Gone::PrintSupportAndBox,
                   "minimal",
                   false,
                   {"varnek: не удалось загрузить окно программы: libQt6PrintSupporX.so.6",
                    "sudo apt-get install libqt6printsupport6\n"}},
        BrokenCase{"NoScreenForTheBox",
                   Gone::PrintSupport,
                   "absent-platform",
                   false,
                   {"varnek: не удалось загрузить окно программы: libQt6PrintSupporX.so.6",
                    "sudo apt-get install libqt6printsupport6\n"}},
        BrokenCase{"PlatformPluginMissing",
                   Gone::Nothing,
                   "absent-platform",
                   false,
                   {"varnek: окно программы не открылось: Qt не смог начать работу с экраном: "
                    "This application failed to start because no Qt platform plugin",
                    "varnek-install --check\n"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Desktops pair a window with its menu entry (and so its icon) by name.
TEST_F(InstalledFolderTest, WindowsCarryTheMenuEntrysName)
{
    const QFileInfo entry(*dir_ + QStringLiteral("/varnek.desktop"));
    ASSERT_TRUE(entry.isFile());
    EXPECT_EQ(QGuiApplication::desktopFileName(), entry.completeBaseName());
}

}  // namespace
