#include "season/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <initializer_list>

#include <unistd.h>

namespace season {
namespace {

// The error numbers a save can meet that have a reason of their own.
constexpr std::initializer_list<int> kKnownErrors = {
    ENOSPC, EFBIG, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EISDIR,
    EIO,    ENAMETOOLONG, EMFILE, ENFILE, ETXTBSY, EBUSY, ELOOP, EINVAL,
};

// Qt keeps only the text of the system's error, and for a short write
// none at all. errno right after the failing call is usually the number
// behind it; when Qt's text names another, the text tells which.
// Qt's words for "no reason known", in whatever language it speaks.
bool saysNothing(const QString& text)
{
    return text.isEmpty() || text == qt_error_string(0) ||
           text == QStringLiteral("Unknown error") || text == QFile().errorString();
}

int errorNumber(int captured, const QString& text)
{
    const bool noText = saysNothing(text);
    if (captured != 0 && (noText || qt_error_string(captured) == text))
        return captured;
    for (int e : kKnownErrors) {
        if (qt_error_string(e) == text)
            return e;
    }
    return 0;
}

enum class Stage { Create, Write, Replace };

// The reason in Russian; `system` is set when the system's own words say
// more than the reason does.
QString reasonFor(int error, Stage stage, bool* addSystemText)
{
    *addSystemText = false;
    switch (error) {
    case ENOSPC:
        return QStringLiteral("на диске не осталось места");
    case EFBIG:
        return QStringLiteral("файл получился бы больше, чем разрешено (предел размера файла "
                              "или файловой системы)");
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
    case EACCES:
    case EPERM:
        return stage == Stage::Create
                   ? QStringLiteral("папка защищена от записи (нет прав создать в ней файл)")
                   : QStringLiteral("файл или папка защищены от записи");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
        return QStringLiteral("папки, в которой должен лежать файл, нет");
    case ENOTDIR:
        return QStringLiteral("часть пути — не папка, а файл");
    case EISDIR:
        return QStringLiteral("на месте файла стоит папка");
    case EIO:
        *addSystemText = true;
        return QStringLiteral("ошибка ввода-вывода: диск неисправен или отключён");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("файл занят другой программой");
    case ELOOP:
        return QStringLiteral("в пути слишком много символических ссылок");
    default:
        break;
    }
    *addSystemText = true;
    switch (stage) {
    case Stage::Create:
        return QStringLiteral("не удалось создать временный файл рядом с ним");
    case Stage::Write:
        return QStringLiteral("не удалось записать данные на диск");
    case Stage::Replace:
        return QStringLiteral("не удалось заменить старый файл новым");
    }
    return {};
}

FileResult failure(const QString& path, const QString& reason)
{
    // Concatenation, not arg(): a '%' in the path stays as it is.
    return FileResult::failure(QStringLiteral("Не удалось сохранить файл ") +
                               QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason +
                               u'.');
}

FileResult failure(const QString& path, int captured, const QString& qtText, Stage stage)
{
    const int error = errorNumber(captured, qtText);
    const QString systemText = error != 0 ? qt_error_string(error) : qtText;
    bool addSystemText = false;
    QString reason = reasonFor(error, stage, &addSystemText);
    if (addSystemText && !saysNothing(systemText) &&
        !systemText.contains(QStringLiteral("Unknown error")))
        reason += QStringLiteral(" (") + systemText + u')';
    return failure(path, reason);
}

}  // namespace

FileResult saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    // What can be seen before writing gets a precise reason; QSaveFile's
    // own texts for these are English and vague.
    const QFileInfo target(path);
    if (target.isDir())
        return failure(path, QStringLiteral("на месте файла стоит папка"));
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return failure(path, QStringLiteral("папки ") +
                                 QDir::toNativeSeparators(folder.filePath()) +
                                 QStringLiteral(" нет"));
    if (!folder.isDir())
        return failure(path, QDir::toNativeSeparators(folder.filePath()) +
                                 QStringLiteral(" — не папка, а файл"));
    if (target.exists() && !target.isWritable())
        return failure(path, QStringLiteral("файл защищён от записи"));

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int captured = errno;
        return failure(path, captured, file.errorString(), Stage::Create);
    }
    // The data may sit in the buffer until commit(), and commit() does not
    // report a failed last write: it would put a short file in place of
    // the good one. So every write and the flush are checked here, and the
    // data is forced to disk, where a full disk may only show now.
    auto writeFailed = [&](int captured, const QString& text) {
        file.cancelWriting();
        return failure(path, captured, text, Stage::Write);
    };
    // A short write leaves no error in Qt, only in errno.
    auto qtText = [&] {
        return file.error() == QFileDevice::NoError ? QString() : file.errorString();
    };
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int captured = errno;
        return writeFailed(captured, qtText());
    }
    errno = 0;
    if (!file.flush()) {
        const int captured = errno;
        return writeFailed(captured, qtText());
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const int captured = errno;
        return writeFailed(captured, qt_error_string(captured));
    }
    errno = 0;
    if (!file.commit()) {
        const int captured = errno;
        return failure(path, captured, file.errorString(), Stage::Replace);
    }
    return {};
}

}  // namespace season
