#include "season/atomic_file.h"

#include <QDir>
#include <QSaveFile>

namespace season {

FileResult saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    auto failed = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("Не удалось сохранить файл %1: %2")
                                       .arg(QDir::toNativeSeparators(path), reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // The data may sit in the buffer until commit(), which does not report
    // a failed last write: flush first and check it.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed();
    if (!file.commit())
        return FileResult::failure(QStringLiteral("Не удалось сохранить файл %1: %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString()));
    return {};
}

}  // namespace season
