// The standings window working from an installed folder: the build is
// installed into a temporary folder whose path has blanks, and the window
// is started with that folder as its program directory.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "season/season_file.h"
#include "support/scripted_platform.h"
#include "ui/standings/form1.h"
#include "ui/standings/window_icon.h"

namespace {

std::string str(const QString& s) { return s.toStdString(); }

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
        installed_ = install.waitForFinished(60000) && install.exitStatus() == QProcess::NormalExit &&
                     install.exitCode() == 0;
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

    Form1& start(const QString& argument)
    {
        form_ = std::make_unique<Form1>(season_, platform_);
        EXPECT_TRUE(form_->Form_Load(argument)) << str(platform_.boxTexts().join(u'\n'));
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
    std::unique_ptr<Form1> form_;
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
    Form1& form = start(QString::fromUtf8(c.argument));
    EXPECT_EQ(season_.etap_count, c.stages);
    EXPECT_EQ(form.List1->count(), c.stages);
    EXPECT_EQ(season_.posle_etapa, c.after);

    // The program the switch starts is the installed one, ready to run.
    const QString program = form.otherSeasonProgram();
    EXPECT_EQ(program, *dir_ + QStringLiteral("/varnek"));
    const QFileInfo info(program);
    EXPECT_TRUE(info.isFile()) << str(program);
    EXPECT_TRUE(info.isExecutable()) << str(program);

    QTest::mouseClick(form.Comm_sezon, Qt::LeftButton);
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledFolderTest, AboutBoxNamesTheInstalledFolder)
{
    Form1& form = start(QString());
    QTest::mouseClick(form.Comm_about, Qt::LeftButton);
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
    Form1& form = start(QString());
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

// Desktops pair a window with its menu entry (and so its icon) by name.
TEST_F(InstalledFolderTest, WindowsCarryTheMenuEntrysName)
{
    const QFileInfo entry(*dir_ + QStringLiteral("/varnek.desktop"));
    ASSERT_TRUE(entry.isFile());
    EXPECT_EQ(QGuiApplication::desktopFileName(), entry.completeBaseName());
}

}  // namespace
