// Saves made by the real program, started as a user starts it, from a
// copy of it in a temporary folder beside its season: under a file-size
// limit with the signal's default disposition (as a shell's `ulimit -f`
// leaves it), and with every call that forces a file to disk or renames
// it recorded. A preloaded library (support/save_driver.cpp) opens the
// editor and presses «Сохранить»; the --print run needs no help.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <string>

#include "season/atomic_file.h"
#include "season/season_file.h"

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Outcome {
    bool exited = false;
    int exitCode = -1;
    QByteArray out, err;
};

// The limit the child runs under, in bytes; none when 0.
rlim_t limitForChild = 0;

class SavedByTheProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEK_PROGRAM), path(QStringLiteral("varnek"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEK_WINDOW_MODULE),
                                path(QStringLiteral("libvarnek_window.so"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEK_SOURCE_DIR "/data/2003.txt"), season()));
        QFile::setPermissions(season(), QFile::ReadOwner | QFile::WriteOwner);
        before_ = fileBytes(season());
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString season() const { return path(QStringLiteral("2003.txt")); }

    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Runs the copy with `arguments` on the offscreen platform, with the
    // libraries `preload` loaded first and a size limit of `limit` bytes
    // (none when 0) with SIGXFSZ at its default; standard output goes to
    // `outputFile` when one is named.
    Outcome run(const QStringList& arguments, const QStringList& preload, rlim_t limit,
                const QString& outputFile = QString(), const QString& callLog = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_PRELOAD"), preload.join(u':'));
        // Under AddressSanitizer the preloaded libraries come before its own.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
        if (!callLog.isEmpty()) env.insert(QStringLiteral("VARNEK_CALL_LOG"), callLog);
        QProcess child;
        child.setProcessEnvironment(env);
        if (!outputFile.isEmpty()) child.setStandardOutputFile(outputFile);
        limitForChild = limit;
        child.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            // As a shell leaves it: whatever the test process does with
            // the signal, the program starts with the default.
            std::signal(SIGXFSZ, SIG_DFL);
            if (limitForChild != 0) {
                rlimit fsize{};
                getrlimit(RLIMIT_FSIZE, &fsize);
                fsize.rlim_cur = limitForChild;
                setrlimit(RLIMIT_FSIZE, &fsize);
            }
        });
        child.start(path(QStringLiteral("varnek")), arguments);
        Outcome result;
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        result.exited = child.exitStatus() == QProcess::NormalExit;
        if (result.exited) result.exitCode = child.exitCode();
        result.out = child.readAllStandardOutput();
        result.err = child.readAllStandardError();
        return result;
    }

    QTemporaryDir dir_;
    QByteArray before_;
};

QString sizeLimitMessage(const QString& path)
{
    return QStringLiteral("Не удалось сохранить файл ") + QDir::toNativeSeparators(path) +
           QStringLiteral(
               ": файл получился бы больше, чем разрешено (предел размера файла "
               "или файловой системы).");
}

// The editor's save under a limit smaller than the season: reported in a
// box, the season file whole, no temporary file left.
TEST_F(SavedByTheProgram, AWindowSaveOverAFileSizeLimitIsReportedAndTheProgramLives)
{
    const Outcome r = run({}, {QStringLiteral(VARNEK_SAVE_DRIVER)}, 1024);
    ASSERT_TRUE(r.exited) << "the program was killed (by SIGXFSZ): " << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(str(QString::fromUtf8(r.out)), str(sizeLimitMessage(season()) + u'\n'))
        << r.err.toStdString();
    EXPECT_EQ(fileBytes(season()), before_);
    EXPECT_FALSE(entries().join(u' ').contains(QStringLiteral(".tmp")))
        << str(entries().join(u' '));
}

// --print into a file under the limit: the write fails and says so.
TEST_F(SavedByTheProgram, APrintIntoAFileOverAFileSizeLimitFailsAndSaysSo)
{
    const QString output = path(QStringLiteral("table.txt"));
    const Outcome r = run({QStringLiteral("--print")}, {}, 512, output);
    ASSERT_TRUE(r.exited) << "the program was killed (by SIGXFSZ)";
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err).toStdString(),
              "varnek: не удалось вывести таблицу: файл получился бы больше, чем разрешено\n");
    EXPECT_LE(QFileInfo(output).size(), 512);
}

// The saved content reaches the disk under a temporary name of the
// program's own before that file takes the season's name.
TEST_F(SavedByTheProgram, ForcesTheNewContentToDiskBeforeItTakesTheSeasonsName)
{
    const QString log = path(QStringLiteral("calls.log"));
    const Outcome r = run({}, {QStringLiteral(VARNEK_SAVE_DRIVER), QStringLiteral(VARNEK_CALL_LOG)},
                          0, QString(), log);
    ASSERT_TRUE(r.exited && r.exitCode == 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("saved\n")) << r.err.toStdString();

    const QString seasonFile = QFileInfo(season()).canonicalFilePath();
    const QStringList calls = QString::fromUtf8(fileBytes(log)).split(u'\n', Qt::SkipEmptyParts);
    int renames = 0;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const QStringList words = calls[i].split(u' ');
        if (words.size() != 3 || words[0] != QLatin1String("rename") || words[2] != seasonFile)
            continue;
        ++renames;
        const QFileInfo temporary(words[1]);
        EXPECT_EQ(temporary.absolutePath(), QFileInfo(seasonFile).absolutePath())
            << "beside the season";
        EXPECT_TRUE(season::isTemporaryOf(QStringLiteral("2003.txt"), temporary.fileName()))
            << str(temporary.fileName());
        bool synced = false;
        for (qsizetype j = 0; j < i; ++j) {
            synced = synced || calls[j] == QStringLiteral("fsync ") + words[1] ||
                     calls[j] == QStringLiteral("fdatasync ") + words[1];
        }
        EXPECT_TRUE(synced) << "no fsync of " << str(words[1]) << " before its rename:\n"
                            << str(calls.join(u'\n'));
    }
    EXPECT_EQ(renames, 1) << str(calls.join(u'\n'));
    season::Season back;
    EXPECT_TRUE(season::readSeasonFile(back, season()).ok());
    EXPECT_EQ(fileBytes(season()), before_) << "the sample saves back as it was";
}

// Start-up clears what killed saves left beside the season, once it is a
// minute old; a younger one may be another copy's save under way.
TEST_F(SavedByTheProgram, StartUpRemovesTheSeasonsStaleTemporaryFiles)
{
    const QString stale = path(QStringLiteral("2003.txt.varnek-Old123.tmp"));
    const QString fresh = path(QStringLiteral("2003.txt.varnek-New456.tmp"));
    for (const QString& file : {stale, fresh}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("обрывок");
    }
    QFile old(stale);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-90),
                                QFileDevice::FileModificationTime));
    old.close();

    const Outcome r = run({QStringLiteral("--print")}, {}, 0);
    ASSERT_TRUE(r.exited && r.exitCode == 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

}  // namespace
