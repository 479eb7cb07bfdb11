#include "season/file_result.h"

#include <QFile>
#include <cerrno>

#include "season/code_page.h"
#include "season/season.h"

namespace season {
namespace {

using detail::codePoint;
using detail::quoted;
using detail::shown;
using detail::tooLong;

// Qt's words for "no reason known", in whatever language it speaks.
bool saysNothing(const QString& text)
{
    return text.isEmpty() || text == qt_error_string(0) ||
           text == QStringLiteral("Unknown error") || text == QFile().errorString();
}

// The reason in Russian; `system` is set when the system's own words say
// more than the reason does.
QString reasonFor(int error, SaveStep stage, bool* addSystemText)
{
    *addSystemText = false;
    switch (error) {
        case ENOSPC:
            return QStringLiteral("на диске не осталось места");
        case EFBIG:
            return QStringLiteral(
                "файл получился бы больше, чем разрешено (предел размера файла "
                "или файловой системы)");
        case EDQUOT:
            return QStringLiteral("исчерпана дисковая квота");
        case EACCES:
        case EPERM:
            if (stage == SaveStep::Check) return QStringLiteral("файл защищён от записи");
            return stage == SaveStep::Create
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
        case SaveStep::Create:
            return QStringLiteral("не удалось создать временный файл рядом с ним");
        case SaveStep::Write:
            return QStringLiteral("не удалось записать данные на диск");
        case SaveStep::Replace:
            return QStringLiteral("не удалось заменить старый файл новым");
        case SaveStep::Check:
        case SaveStep::InPlace:
            break;
    }
    return {};
}

// Why the save failed, after "Не удалось сохранить файл <path>: ".
QString saveReason(const FileResult& r)
{
    if (r.step == SaveStep::Check) {
        // Seen before writing: said precisely, with the folder where it
        // is the folder's fault.
        if (r.systemError == ENOENT)
            return QStringLiteral("папки ") + shown(r.text) + QStringLiteral(" нет");
        if (r.systemError == ENOTDIR) return shown(r.text) + QStringLiteral(" — не папка, а файл");
    }
    const QString systemText = r.systemError != 0 ? qt_error_string(r.systemError) : QString();
    bool addSystemText = false;
    QString reason = reasonFor(r.systemError, r.step, &addSystemText);
    if (addSystemText && !saysNothing(systemText) &&
        !systemText.contains(QStringLiteral("Unknown error")))
        reason += QStringLiteral(" (") + systemText + u')';
    return reason;
}

}  // namespace

QString textFaultMessage(TextFault fault, const QString& text)
{
    const QString open = u'«' + quoted(text);
    switch (fault) {
        case TextFault::None:
            return {};
        case TextFault::NoCodePage:
            return QStringLiteral("кодировка Windows-1251 недоступна.");
        case TextFault::LineFeed:
            return open + QStringLiteral("» содержит перевод строки (показан как [LF]).");
        case TextFault::CarriageReturn:
            return open + QStringLiteral("» содержит возврат каретки (показан как [CR]).");
        case TextFault::LineFeedAndCarriageReturn:
            return open + QStringLiteral(
                              "» содержит перевод строки и возврат каретки (показаны как [LF] "
                              "и [CR]).");
        case TextFault::TooLong:
            return open + QStringLiteral("» ") + tooLong(text.size()) + u'.';
        case TextFault::NullCharacter:
            return open + QStringLiteral("» содержит нулевой символ (U+0000).");
        case TextFault::MissingCharacters:
            return QStringLiteral("в ") + open +
                   QStringLiteral("» есть символы, которых нет в кодировке Windows-1251.");
        case TextFault::LooksLikeUtf8:
            return QStringLiteral(
                       "в кодировке Windows-1251 названия сезона выглядят как "
                       "текст UTF-8, и файл прочитался бы неверно (например, ") +
                   open + QStringLiteral("»). Добавьте в одно из названий русскую букву.");
    }
    return {};
}

QString FileResult::message() const
{
    const QString file = shown(path);
    const QString where = QStringLiteral("В строке ") + QString::number(line) +
                          QStringLiteral(" файла сезона ") + file;
    const QString cannotOpen =
        QStringLiteral("Не удалось открыть файл сезона ") + file + QStringLiteral(": ");
    switch (status) {
        case FileStatus::Ok:
        case FileStatus::ChangedElsewhere:
            return {};
        case FileStatus::NotFound:
            return cannotOpen + QStringLiteral("такого файла нет");
        case FileStatus::FolderInstead:
            return cannotOpen + QStringLiteral("на месте файла стоит папка");
        case FileStatus::NoReadPermission:
            return cannotOpen + QStringLiteral("нет прав на чтение файла");
        case FileStatus::OpenFailed:
            return cannotOpen + reason;
        case FileStatus::ReadFailed:
            return QStringLiteral("Не удалось прочитать файл сезона ") + file +
                   QStringLiteral(": ") + reason;
        case FileStatus::Utf16:
        case FileStatus::Utf32:
            return QStringLiteral("Файл сезона ") + file + QStringLiteral(" записан в кодировке ") +
                   (status == FileStatus::Utf32 ? QStringLiteral("UTF-32")
                                                : QStringLiteral("UTF-16")) +
                   QStringLiteral(". Сохраните его в кодировке Windows-1251.");
        case FileStatus::CrLineEnds:
            return QStringLiteral("В файле сезона ") + file +
                   QStringLiteral(
                       " строки кончаются одним знаком возврата каретки (CR), без "
                       "перевода строки (LF). Сохраните его с концами строк CR LF.");
        case FileStatus::HalfUtf8:
            return QStringLiteral("Файл сезона ") + file +
                   QStringLiteral(" записан в кодировке UTF-8 лишь отчасти: строка ") +
                   QString::number(line) +
                   QStringLiteral(
                       " — не в UTF-8. Сохраните весь файл в одной кодировке "
                       "(Windows-1251 или UTF-8).");
        case FileStatus::NoCodePage:
            return QStringLiteral("Кодировка Windows-1251 недоступна.");
        case FileStatus::LooksLikeUtf8:
            return QStringLiteral("Файл сезона ") + file +
                   QStringLiteral(
                       " нельзя сохранить так, чтобы он читался как прежде: его "
                       "названия в кодировке Windows-1251 выглядят как текст UTF-8 "
                       "(например, в строке ") +
                   QString::number(line) + QStringLiteral(" «") + quoted(text) +
                   QStringLiteral("»). Добавьте в одно из названий русскую букву.");
        case FileStatus::EndsEarly:
            return QStringLiteral("Файл сезона ") + file +
                   QStringLiteral(" кончается раньше, чем ожидалось: в строке ") +
                   QString::number(line) + QStringLiteral(" должно стоять ") + what + u'.';
        case FileStatus::StrayCr:
            return where + QStringLiteral(
                               " посреди строки стоит лишний знак возврата "
                               "каретки (CR), а не конец строки.");
        case FileStatus::TooLong:
            return where + u' ' + what + u' ' + tooLong(number) + QStringLiteral(": «") +
                   quoted(text) + QStringLiteral("».");
        case FileStatus::BadUtf8:
            return where + QStringLiteral(" есть байты, которые не составляют символа UTF-8.");
        case FileStatus::ZeroByte:
            return where +
                   QStringLiteral(" стоит нулевой байт (0x00), а в названиях его быть не может.");
        case FileStatus::UndefinedByte:
            return where + QStringLiteral(
                               " стоит байт 0x98, которому в кодировке "
                               "Windows-1251 не соответствует никакой символ.");
        case FileStatus::ControlCharacter:
            return where + QStringLiteral(" есть управляющий символ ") + codePoint(text) +
                   QStringLiteral(", которого нет в кодировке Windows-1251.");
        case FileStatus::MissingCharacter:
            return where + QStringLiteral(" есть символ «") + text + QStringLiteral("» (") +
                   codePoint(text) + QStringLiteral("), которого нет в кодировке Windows-1251.");
        case FileStatus::NumberOutOfRange:
            return where + QStringLiteral(" число «") + quoted(text) +
                   QStringLiteral("» выходит за пределы от -32768 до 32767 (здесь должно стоять ") +
                   what + QStringLiteral(").");
        case FileStatus::CountTooLarge:
            return where + u' ' + what + QStringLiteral(" равно ") + QString::number(number) +
                   QStringLiteral(", а больше ") + QString::number(kCapacity) +
                   QStringLiteral(" быть не может.");
        case FileStatus::UnsavableText:
            return QStringLiteral("Сезон не сохранён в файл ") + file + QStringLiteral(": ") +
                   textFaultMessage(textFault, text);
        case FileStatus::WriteFailed:
            if (step == SaveStep::InPlace)
                return QStringLiteral("Не удалось сохранить файл сезона ") + file +
                       QStringLiteral(": ") + reason;
            // Concatenation, not arg(): a '%' in the path stays as it is.
            return QStringLiteral("Не удалось сохранить файл ") + file + QStringLiteral(": ") +
                   saveReason(*this) + u'.';
        case FileStatus::BadDraft:
            return reason;
        case FileStatus::SeasonExists:
            return QStringLiteral("Сезон %1 г. уже есть: %2")
                .arg(number, 4, 10, QChar(u'0'))
                .arg(file);
    }
    return {};
}

}  // namespace season
