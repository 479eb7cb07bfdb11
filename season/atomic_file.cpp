#include "season/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace season {
namespace {

// "2003.txt" saves through "2003.txt.varnek-Ab3xYz.tmp".
constexpr char kTemporaryInfix[] = ".varnek-";
constexpr char kTemporaryEnd[] = ".tmp";
constexpr int kTagLength = 6;

// `error` is the errno the failing call left, taken right after it;
// `folder` is the folder a check before writing found wanting.
FileResult failure(const QString& path, int error, SaveStep step, const QString& folder = {})
{
    FileResult result = FileResult::failure(FileStatus::WriteFailed, path);
    result.systemError = error;
    result.step = step;
    result.text = folder;
    return result;
}

}  // namespace

FileResult saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    // What can be seen before writing gets a precise reason.
    const QFileInfo target(path);
    if (target.isDir()) return failure(path, EISDIR, SaveStep::Check);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) return failure(path, ENOENT, SaveStep::Check, folder.filePath());
    if (!folder.isDir()) return failure(path, ENOTDIR, SaveStep::Check, folder.filePath());
    // A season file that is a link is saved where the link points, and
    // stays a link.
    const QString finalPath = target.isSymLink() ? target.symLinkTarget() : path;
    const QByteArray native = QFile::encodeName(finalPath);
    struct stat old {};
    const bool replacing = ::stat(native.constData(), &old) == 0;
    if (replacing && ::access(native.constData(), W_OK) != 0) {
        // A read-only mount says so on its own; a file without write
        // permission is the user's to change.
        const int refused = errno;
        if (refused == EROFS || refused == EACCES || refused == EPERM)
            return failure(path, refused, SaveStep::Check);
    }

    // The program's own temporary file beside the season, so that one
    // left by a killed save can be told from anything else and removed.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(temporaryName(finalPath));
        errno = 0;
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int captured = errno;
        return failure(path, captured, SaveStep::Create);
    }
    auto giveUp = [&](int captured, SaveStep stage) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.constData());
        return failure(path, captured, stage);
    };
    // The new file keeps the old one's permissions; a new season gets what
    // the user's umask gives any new file.
    if (replacing) (void)::fchmod(fd, old.st_mode & 07777);
    // A write past a file-size limit fails with EFBIG (the program ignores
    // SIGXFSZ), a full disk with ENOSPC, possibly after a short write.
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return giveUp(n < 0 ? errno : ENOSPC, SaveStep::Write);
        data += n;
        left -= n;
    }
    // Forced to disk before it takes the season's name, so that a crash
    // leaves the old content or the new one, never an empty file; a full
    // disk may only show here.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return giveUp(errno, SaveStep::Write);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) return giveUp(errno, SaveStep::Write);
    // The folder is not synced after the rename: that would double the
    // time of a save, and a crash right then leaves the old season whole.
    if (::rename(temporary.constData(), native.constData()) != 0)
        return giveUp(errno, SaveStep::Replace);
    return {};
}

QString temporaryName(const QString& path)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return path + QLatin1String(kTemporaryInfix) + tag + QLatin1String(kTemporaryEnd);
}

bool isTemporaryOf(const QString& fileName, const QString& candidate)
{
    const qsizetype head = fileName.size() + qsizetype(sizeof kTemporaryInfix) - 1;
    const qsizetype tail = qsizetype(sizeof kTemporaryEnd) - 1;
    if (candidate.size() != head + kTagLength + tail || !candidate.startsWith(fileName) ||
        !QStringView(candidate)
             .sliced(fileName.size())
             .startsWith(QLatin1String(kTemporaryInfix)) ||
        !candidate.endsWith(QLatin1String(kTemporaryEnd)))
        return false;
    for (QChar c : QStringView(candidate).sliced(head, kTagLength)) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    }
    return true;
}

int removeStaleTemporaries(const QString& path, std::chrono::seconds age)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    // Read with the system's calls: this runs at every start-up, and the
    // folder is read once, with nothing made of the names that do not fit.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray head = QFile::encodeName(name) + kTemporaryInfix;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return 0;
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, head.constData(), head.size()) != 0 ||
            !isTemporaryOf(name, QFile::decodeName(entry->d_name)))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        // A save of another copy of the program may be writing it now.
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
        if (now - modified <= age) continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace season
