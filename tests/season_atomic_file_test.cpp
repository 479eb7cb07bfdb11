// The atomic writer under faults that real machines have: a file-size
// limit hit halfway, folders and files that cannot be written, and a
// process killed in the middle of a save. Faults that need another user
// or a limit run in a child process, so the test process stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "season/atomic_file.h"
#include "season/season_file.h"
#include "support/in_child.h"

using season::FileResult;

namespace {

// Turns texts into std::string, which GoogleTest prints readably when a comparison fails.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Puts a path into the form in which the expected reasons name it.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one. A folder at that path
    // gives the marker too, so before and after can be compared for every place below.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here returns from this helper only; the calling test is marked as failed but
// runs on.
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What a save came to, as a line that crosses from the child process: the
// errno and the step of a failed one, and the folder it names.
QByteArray report(const FileResult& r)
{
    if (r.ok()) return "ok";
    // Failures other than a failed write carry no step to name, so their message crosses as it is.
    if (r.status != season::FileStatus::WriteFailed) return "failed: " + r.message().toUtf8();
    // Names instead of numbers, since errno values differ between systems. A value not in the map
    // is printed as a number.
    static const std::map<int, const char*> kErrors = {
        {EFBIG, "EFBIG"}, {ENOSPC, "ENOSPC"}, {EACCES, "EACCES"}, {EPERM, "EPERM"},
        {EROFS, "EROFS"}, {ENOENT, "ENOENT"}, {EISDIR, "EISDIR"}, {ENOTDIR, "ENOTDIR"},
    };
    // Indexed by the numeric value of r.step, so the names must stay in the order of the
    // enumerators.
    static const char* const kSteps[] = {"Check", "Create", "Write", "Replace", "InPlace"};
    const auto known = kErrors.find(r.systemError);
    QByteArray out = "write failed ";
    out += known != kErrors.end() ? QByteArray(known->second) : QByteArray::number(r.systemError);
    out += ' ';
    out += kSteps[static_cast<int>(r.step)];
    // The folder is added only when the result carries one, so many expected reasons end right
    // after the step.
    if (!r.text.isEmpty()) out += ' ' + r.text.toUtf8();
    return out;
}

// Text that makes up a few kilobytes of file.
QByteArray filler(char c, int size)
{
    QByteArray b;
    // Every 64th byte is a line end (i = 63, 127 and so on), and the result is exactly size bytes
    // long. Different letters give contents that cannot be mistaken for each other.
    for (int i = 0; i < size; ++i) b += (i % 64 == 63) ? '\n' : c;
    return b;
}

// Gives each test a folder of its own that goes away with the fixture. The tests judge a save by
// the bytes of the target and by the list of names beside it, so a forgotten temporary shows up as
// an extra entry.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Open to everyone, so a child without privileges can reach inside.
        ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Hidden entries are listed as well, so a temporary whose name began with a dot would not
    // escape the check. The list comes sorted by name, which lets tests compare it with a fixed
    // one.
    QStringList entries(const QString& sub = QString()) const
    {
        return QDir(sub.isEmpty() ? dir_.path() : path(sub))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

// --- A limit hit in the middle of the write ------------------------------------

class FileSizeLimit : public AtomicFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FileSizeLimit, FailsSaysWhyAndLeavesTheOldFileWhole)
{
    // The parameter decides whether an old file lies at the target; the failure must read the same
    // either way.
    const bool oldFile = GetParam();
    const QString target = path(QStringLiteral("2003.txt"));
    const QByteArray old = filler('o', 8 * 1024);
    if (oldFile) putBytes(target, old);

    // Bigger than the limit, but the first block fits: the file opens and
    // the failure comes from the write itself.
    const QByteArray fresh = filler('n', 64 * 1024);
    // The lowered limit and the ignored signal belong to the child alone; only the returned bytes
    // come back. The sizes are chosen around the limit: the old file has 8 KiB, the limit is 16
    // KiB, the new text 64 KiB.
    const QByteArray answer = inChild([&] {
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write return
        // EFBIG, which is the failure under test.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // The present values are read first so that the hard limit stays as it is. Lowering only
        // the soft limit needs no privileges.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return QByteArray("no limit");
        return report(season::saveFileAtomically(target, fresh));
    });

    EXPECT_EQ(str(QString::fromUtf8(answer)), "write failed EFBIG Write");
    if (oldFile) {
        EXPECT_EQ(fileBytes(target), old) << "the old file is byte for byte as it was";
        EXPECT_EQ(entries(), QStringList{QStringLiteral("2003.txt")}) << "no temporary left";
    } else {
        EXPECT_EQ(entries(), QStringList()) << "nothing created";
    }

    // Without the limit the same save goes through.
    ASSERT_TRUE(season::saveFileAtomically(target, fresh).ok());
    EXPECT_EQ(fileBytes(target), fresh);
}

INSTANTIATE_TEST_SUITE_P(Files, FileSizeLimit, ::testing::Bool(), [](const auto& param) {
    return std::string(param.param ? "OverAnOldFile" : "AsANewFile");
});

// A disk that fills up during the save: a small file system of its own,
// mounted where only the child sees it (needs root; skipped otherwise).
TEST_F(AtomicFileTest, ADiskThatFillsUpFailsSaysSoAndKeepsTheOldFile)
{
    const QString disk = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkdir(disk));
    const QString target = disk + QStringLiteral("/2003.txt");
    const QByteArray old = filler('o', 4 * 1024);
    // Everything that looks at the disk has to happen inside the child, because the mount does not
    // exist for the test process. The findings therefore come back as lines of text.
    const QByteArray answer = inChild([&] {
        const QByteArray where = QFile::encodeName(disk);
        // The order matters: first a mount namespace of its own, then every mount in it made
        // private so that nothing spreads back to the system, and only then the 64 KiB tmpfs.
        // Without the middle step the new mount could appear outside the child. A refusal at any
        // point gives "skip".
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("varnek-test", where.constData(), "tmpfs", 0, "size=64k") != 0)
            return QByteArray("skip");
        // Written with plain QFile so that the old file does not depend on the writer under test.
        QFile keep(target);
        if (!keep.open(QIODevice::WriteOnly) || keep.write(old) != old.size())
            return QByteArray("cannot write the old file");
        keep.close();
        QFile fill(disk + QStringLiteral("/fill"));
        // The old file and the filling take 4 + 40 = 44 KiB of 64, which leaves at most 20. The
        // new text needs 32 while the old file is still there, so the space runs out during the
        // write.
        if (!fill.open(QIODevice::WriteOnly) || fill.write(filler('f', 40 * 1024)) != 40 * 1024)
            return QByteArray("cannot fill the disk");
        fill.close();
        QByteArray out = report(season::saveFileAtomically(target, filler('n', 32 * 1024)));
        out += "\nold file " + QByteArray(fileBytes(target) == old ? "whole" : "damaged");
        // Listed here and not through entries() in the parent, which would see only the empty
        // folder under the mount.
        out += "\nfiles " + QDir(disk)
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                .join(u' ')
                                .toUtf8();
        return out;
    });
    // The skip is declared in the test process; in the child it would not reach the test's result.
    if (answer == "skip") GTEST_SKIP() << "no private file system to fill (needs root)";
    EXPECT_EQ(str(QString::fromUtf8(answer)),
              "write failed ENOSPC Write\nold file whole\nfiles 2003.txt fill");
}

// --- Places that cannot be written ----------------------------------------------

struct PlaceCase {
    // Used twice: printed for a failing case and, with other characters turned into underscores,
    // as the name of the test.
    const char* what;
    // Prepares the directory; returns the path to save to.
    QString (*prepare)(const QString& dir);
    // The report of the failure; %D stands for the directory.
    const char* reason;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.what;
}

class UnwritablePlace : public AtomicFileTest, public ::testing::WithParamInterface<PlaceCase> {};

// Run by a user without privileges: as root, permissions would not stop
// the save.
TEST_P(UnwritablePlace, IsNamedInTheReasonAndNothingChanges)
{
    // The place is prepared by the test process with its own rights; only the save runs with
    // reduced ones.
    const PlaceCase& c = GetParam();
    const QString target = c.prepare(dir_.path());
    // Taken after the preparation and before the save, so whatever the case itself put into the
    // box belongs to the expected state.
    const QStringList before = entries(QStringLiteral("box"));
    // In the cases without a regular file at the target this is the "<missing>" marker, and it
    // must still be so afterwards.
    const QByteArray old = fileBytes(target);

    const QByteArray answer = inChild([&] {
        // Privileges are dropped inside the child, since a process that gave up root for good
        // could not run the other tests that need it. If that fails, the answer matches no
        // expected reason and the test fails instead of saving as root.
        if (!asNobody()) return QByteArray("cannot drop root");
        return report(season::saveFileAtomically(target, "новое\r\n"));
    });

    QString reason = QString::fromUtf8(c.reason);
    // The temporary folder gets its name at run time, so the table can only hold a placeholder for
    // it.
    reason.replace(QStringLiteral("%D"), shown(dir_.path()));
    EXPECT_EQ(str(QString::fromUtf8(answer)), str(reason));
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(entries(QStringLiteral("box")), before) << "no temporary left";
}

QString makeBox(const QString& dir, mode_t mode)
{
    QDir(dir).mkdir(QStringLiteral("box"));
    const QString box = dir + QStringLiteral("/box");
    // A separate chmod, because the mode of a newly made folder is narrowed by the umask, while
    // chmod sets exactly the bits asked for.
    chmod(QFile::encodeName(box).constData(), mode);
    return box;
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritablePlace,
    ::testing::Values(
        PlaceCase{"write-protected file",
                  [](const QString& dir) {
                      // The folder is open to all, so a rename over the file would be allowed by
                      // the system. The refusal has to come from the writer's own check of the old
                      // file, before any temporary is made.
                      const QString file = makeBox(dir, 0777) + QStringLiteral("/2003.txt");
                      putBytes(file, "старое\r\n");
                      chmod(QFile::encodeName(file).constData(), 0444);
                      return file;
                  },
                  "write failed EACCES Check"},
        PlaceCase{"write-protected folder",
                  [](const QString& dir) {
                      // The reverse of the case before: the file itself may be written, so the
                      // check passes, and the save stops where the temporary would be created.
                      const QString file = makeBox(dir, 0777) + QStringLiteral("/2003.txt");
                      putBytes(file, "старое\r\n");
                      chmod(QFile::encodeName(file).constData(), 0666);
                      // The folder is closed last; a test process that is not root could not put
                      // the file into it otherwise.
                      chmod(QFile::encodeName(dir + QStringLiteral("/box")).constData(), 0555);
                      return file;
                  },
                  "write failed EACCES Create"},
        PlaceCase{
            "missing folder",
            [](const QString& dir) { return makeBox(dir, 0777) + QStringLiteral("/нет/2003.txt"); },
            "write failed ENOENT Check %D/box/нет"},
        PlaceCase{"a file where the folder should be",
                  [](const QString& dir) {
                      // The path runs through a regular file, so the reason names that file as the
                      // folder that is none.
                      const QString file = makeBox(dir, 0777) + QStringLiteral("/plain");
                      putBytes(file, "не папка");
                      return file + QStringLiteral("/2003.txt");
                  },
                  "write failed ENOTDIR Check %D/box/plain"},
        PlaceCase{"a folder where the file should be",
                  [](const QString& dir) {
                      // The target's own name is taken by a folder. The reason carries no path
                      // here, as the surrounding folder is in order.
                      const QString file = makeBox(dir, 0777) + QStringLiteral("/2003.txt");
                      QDir().mkdir(file);
                      return file;
                  },
                  "write failed EISDIR Check"}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in these names: "write-protected
        // file" becomes "write_protected_file". The cast is needed because isalnum is undefined
        // for negative char values.
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A season file owned by someone else in a folder that anyone may write
// to but where only an owner may replace his files (mode 1777, as /tmp):
// the temporary file is written, and only the final rename fails.
TEST_F(AtomicFileTest, AFinalRenameThatFailsIsReportedAndTheOldFileStays)
{
    if (getuid() != 0) GTEST_SKIP() << "needs root to own a file the child cannot replace";
    const QString sticky = path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(sticky));
    // The leading 1 is the sticky bit. It lets everyone create files here but lets only the owner
    // of a file, the owner of the folder or root rename over it.
    ASSERT_EQ(chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    const QString target = sticky + QStringLiteral("/2003.txt");
    putBytes(target, "старое\r\n");
    // Writable for everyone, so that the check of the old file passes and the save gets as far as
    // the rename.
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0666), 0);

    const QByteArray answer = inChild([&] {
        if (!asNobody()) return QByteArray("cannot drop root");
        return report(season::saveFileAtomically(target, filler('n', 4096)));
    });

    // The step shows that the temporary was created and written before the refusal. EPERM is what
    // a rename gives when the sticky bit forbids it.
    EXPECT_EQ(str(QString::fromUtf8(answer)), "write failed EPERM Replace");
    EXPECT_EQ(fileBytes(target), QByteArray("старое\r\n"));
    EXPECT_EQ(entries(QStringLiteral("shared")), QStringList{QStringLiteral("2003.txt")})
        << "the temporary file is gone";
}

// A disk mounted read-only says so, whether the file is there or not
// (needs root for a private mount; skipped otherwise).
TEST_F(AtomicFileTest, AReadOnlyDiskIsNamedAsSuch)
{
    const QString disk = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkdir(disk));
    const QString existing = disk + QStringLiteral("/2003.txt");
    const QString fresh = disk + QStringLiteral("/2002.txt");
    const QByteArray answer = inChild([&] {
        const QByteArray where = QFile::encodeName(disk);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("varnek-test", where.constData(), "tmpfs", 0, "size=64k") != 0)
            return QByteArray("skip");
        // The old file must be written before the remount below; afterwards nothing can be created
        // on this disk.
        QFile keep(existing);
        if (!keep.open(QIODevice::WriteOnly) || keep.write("старое\r\n") <= 0)
            return QByteArray("cannot write the old file");
        keep.close();
        // Changes the mount that already exists, so the file on it stays while writing is switched
        // off.
        if (mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return QByteArray("skip");
        // Both saves report EROFS but at different steps: with a file in place the check of it
        // already fails, while for a new name the failure comes when the temporary is created.
        QByteArray out = report(season::saveFileAtomically(existing, "новое\r\n"));
        out += '\n' + report(season::saveFileAtomically(fresh, "новое\r\n"));
        // Read in the child while the mount is still visible; the parent could not find this file.
        out += "\nold file " + fileBytes(existing);
        return out;
    });
    if (answer == "skip") GTEST_SKIP() << "no private read-only mount (needs root)";
    EXPECT_EQ(str(QString::fromUtf8(answer)),
              "write failed EROFS Check\nwrite failed EROFS Create\nold file старое\r\n");
}

// --- Temporary files --------------------------------------------------------

TEST_F(AtomicFileTest, TemporaryNamesAreTheProgramsOwnAndDiffer)
{
    const QString target = path(QStringLiteral("2003.txt"));
    // Two calls for the same target must differ, so that two saves of one season do not write into
    // the same temporary.
    const QString one = season::temporaryName(target);
    const QString two = season::temporaryName(target);
    EXPECT_NE(one, two);
    for (const QString& name : {one, two}) {
        // The temporary has to lie in the target's folder because a rename replaces a file in one
        // step only within one file system.
        EXPECT_EQ(QFileInfo(name).absolutePath(), dir_.path()) << "beside the season";
        EXPECT_TRUE(season::isTemporaryOf(QStringLiteral("2003.txt"), QFileInfo(name).fileName()))
            << str(name);
        // The season's name is part of the match, so cleaning up after one season cannot take the
        // temporary of another.
        EXPECT_FALSE(season::isTemporaryOf(QStringLiteral("2002.txt"), QFileInfo(name).fileName()));
    }
    EXPECT_TRUE(QFileInfo(one).fileName().startsWith(QStringLiteral("2003.txt.varnek-")));
    EXPECT_TRUE(one.endsWith(QStringLiteral(".tmp")));
}

TEST_F(AtomicFileTest, ASeasonFileThatIsALinkStaysALinkAndItsTargetIsSaved)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("seasons")));
    const QString real = path(QStringLiteral("seasons/2003.txt"));
    putBytes(real, "старое\r\n");
    const QString link = path(QStringLiteral("2003.txt"));
    // A rename onto the link's own path would put a regular file in place of the link and leave
    // the real season old. The save therefore has to go to the file that the link points to.
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(season::saveFileAtomically(link, "новое\r\n").ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), QByteArray("новое\r\n"));
    // The real file's folder holds nothing but the season, so no temporary stayed behind there.
    EXPECT_EQ(entries(QStringLiteral("seasons")), QStringList{QStringLiteral("2003.txt")});
}

// What killed saves leave behind goes when the program next reads that
// season, once it is older than a minute; everything else stays.
TEST_F(AtomicFileTest, LeftoverTemporariesOfTheSeasonGoOnceTheyAreAMinuteOld)
{
    const QString season = path(QStringLiteral("2003.txt"));
    // Three lines of 0 are enough of a season for the read below to succeed.
    ASSERT_TRUE(season::saveFileAtomically(season, "0\r\n0\r\n0\r\n").ok());
    auto make = [&](const QString& name, int secondsAgo) {
        const QString file = path(name);
        putBytes(file, "обрывок");
        // The first entry is the access time, the second the modification time. Both are set back
        // after the file has been written, since writing would make it new again.
        const timespec times[2] = {{time(nullptr) - secondsAgo, 0},
                                   {time(nullptr) - secondsAgo, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    };
    make(QStringLiteral("2003.txt.varnek-Ab12Cd.tmp"), 120);        // goes
    make(QStringLiteral("2003.txt.varnek-0000zz.tmp"), 3600 * 24);  // goes
    make(QStringLiteral("2003.txt.varnek-Fresh1.tmp"), 5);          // being written
    make(QStringLiteral("2002.txt.varnek-Ab12Cd.tmp"), 120);        // another season's
    // Near misses from here on, all old enough to go by age: Ab12C has five characters where the
    // names that go have six, and the next ones differ by a trailing ~, a missing varnek- part and
    // a letter in front.
    make(QStringLiteral("2003.txt.varnek-Ab12C.tmp"), 120);         // not the program's
    make(QStringLiteral("2003.txt.varnek-Ab12Cd.tmp~"), 120);
    make(QStringLiteral("2003.txt.Ab12Cd"), 120);
    make(QStringLiteral("x2003.txt.varnek-Ab12Cd.tmp"), 120);
    // The folder and the link both have names that fit the pattern, and both are expected to stay.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("2003.txt.varnek-Folder.tmp")));
    ASSERT_EQ(
        symlink("2003.txt",
                QFile::encodeName(path(QStringLiteral("2003.txt.varnek-Linked.tmp"))).constData()),
        0);

    // The directory is a setting shared by the whole process, and Read_from_file looks for the
    // season there. It is put back before the result is checked, because a failed ASSERT would
    // leave the test and hand the setting on to later ones.
    season::setApplicationDirectory(dir_.path());
    season::Season s;
    const FileResult read = season::Read_from_file(s, QStringLiteral("\\2003.txt"));
    season::setApplicationDirectory(QString());
    ASSERT_TRUE(read.ok()) << str(read.message());

    // Of the eleven entries made above nine remain; only the two well-formed temporaries of 120
    // seconds and of one day are gone.
    EXPECT_EQ(entries(), (QStringList{
                             QStringLiteral("2002.txt.varnek-Ab12Cd.tmp"),
                             QStringLiteral("2003.txt"),
                             QStringLiteral("2003.txt.Ab12Cd"),
                             QStringLiteral("2003.txt.varnek-Ab12C.tmp"),
                             QStringLiteral("2003.txt.varnek-Ab12Cd.tmp~"),
                             QStringLiteral("2003.txt.varnek-Folder.tmp"),
                             QStringLiteral("2003.txt.varnek-Fresh1.tmp"),
                             QStringLiteral("2003.txt.varnek-Linked.tmp"),
                             QStringLiteral("x2003.txt.varnek-Ab12Cd.tmp"),
                         }));
}

// --- Killed in the middle of a save -------------------------------------------

season::Season bigSeason(const QString& tag)
{
    // Fills each table up to its capacity, so that a save has much to write and a kill has a fair
    // chance to land inside it. The tag goes into every name, so two tags give two files with
    // different bytes.
    season::Season s;
    s.etap_count = s.com_count = s.pil_count = season::kCapacity;
    for (int i = 1; i <= season::kCapacity; ++i) {
        s.etap_name[i] = tag + QStringLiteral(" этап ") + QString::number(i);
        s.etap_short[i] = tag.left(1) + QString::number(i);
        s.etap_klass[i] = static_cast<season::Int>(i % 9);
        s.com_name[i] = tag + QStringLiteral(" команда ") + QString::number(i);
        s.pil_name[i] = tag + QStringLiteral(" пилот ") + QString::number(i);
        for (int e = 1; e <= season::kCapacity; ++e) {
            // Both remainders keep the values within 0 to 30; the sum and the product make the two
            // tables differ.
            s.rez_tabl[i][e] = static_cast<season::Int>((i + e) % 31);
            s.com_tabl[i][e] = static_cast<season::Int>((i * e) % 31);
        }
    }
    return s;
}

TEST_F(AtomicFileTest, AKilledSaveLeavesOneWholeSeasonOrTheOther)
{
    const auto first = std::make_unique<season::Season>(bigSeason(QStringLiteral("Первый")));
    const auto second = std::make_unique<season::Season>(bigSeason(QStringLiteral("Второй")));
    // The two reference files are written undisturbed by the same writer, so their bytes are
    // exactly what a completed save of either season must give.
    ASSERT_TRUE(season::writeSeasonFile(*first, path(QStringLiteral("first.txt"))).ok());
    ASSERT_TRUE(season::writeSeasonFile(*second, path(QStringLiteral("second.txt"))).ok());
    const QByteArray firstBytes = fileBytes(path(QStringLiteral("first.txt")));
    const QByteArray secondBytes = fileBytes(path(QStringLiteral("second.txt")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("live")));
    const QString target = path(QStringLiteral("live/2003.txt"));
    // The target holds a whole season before the first kill, so there is no moment at which a
    // missing file would be acceptable.
    ASSERT_TRUE(season::writeSeasonFile(*first, target).ok());

    std::random_device device;
    // Printed with a failure and at the end. The same seed repeats the delays, though not the
    // exact instant at which a kill lands.
    const unsigned seed = device();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 3000);  // microseconds
    constexpr int kKills = 100;
    int asFirst = 0, asSecond = 0;
    // The loop variable hides the function of the same name, hence the leading :: at the call
    // below. The target carries over from round to round, so each child starts from what the last
    // kill left.
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The child never leaves this loop by itself; it swaps the two seasons until it is
            // killed. The byte is sent once, after the first complete save, so the kill falls into
            // a process that is already busy saving.
            for (bool told = false;; told = true) {
                season::writeSeasonFile(*second, target);
                if (!told) (void)!write(fds[1], "s", 1);  // saving is under way
                season::writeSeasonFile(*first, target);
            }
        }
        // The parent gives up its copy of the writing end. If the child died early, the read below
        // would then return 0 and fail the test instead of waiting forever.
        close(fds[1]);
        char started = 0;
        ASSERT_EQ(read(fds[0], &started, 1), 1);
        close(fds[0]);
        // Up to 3 milliseconds of random delay spread the kills over different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing still writes to the target when it
        // is read, and no zombie process is left.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died of the kill";

        // Read into memory once, so that both comparisons and the tally judge the same bytes.
        const QByteArray now = fileBytes(target);
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "after kill " << kill << " (seed " << seed << ") the file holds " << now.size()
            << " bytes of neither season";
        (now == firstBytes ? asFirst : asSecond) += 1;
        // Beyond matching bytes, the file must also load as a season.
        season::Season back;
        ASSERT_TRUE(season::readSeasonFile(back, target).ok());
    }
    // One entry is the season itself and is taken off. A killed process cannot remove its
    // temporary, so leftovers are expected here; their number depends on timing and is printed,
    // not checked.
    const int leftovers = static_cast<int>(entries(QStringLiteral("live")).size()) - 1;
    std::printf(
        "killed %d saves (seed %u): %d times the first season, %d the second; "
        "%d temporary files left behind\n",
        kKills, seed, asFirst, asSecond, leftovers);
    EXPECT_GT(asFirst + asSecond, 0);
}

}  // namespace
