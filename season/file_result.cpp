/*
 * Turns a FileResult into the Russian words the user reads. message() and reasonWithoutFile() both
 * ask sentence() for a Sentence, whose form says how its two pieces stand around the path; the
 * first adds the path, the second leaves it out. A failed save goes from sentence() through
 * saveReason() to reasonFor(), which words the errno by the step that failed. A text that cannot
 * be stored is worded by textFaultMessage(), which also serves callers directly. Nothing is kept
 * between calls, so the words are only as good as the fields filled in for the status.
 */
#include "season/file_result.h"

#include <QFile>
#include <cerrno>
#include <utility>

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
    // The texts to compare with are made at run time, so a translated phrase matches as well as
    // the English literal. An empty text counts too: saveReason() has one when there is no errno.
    return text.isEmpty() || text == qt_error_string(0) ||
           text == QStringLiteral("Unknown error") || text == QFile().errorString();
}

// The reason in Russian; `system` is set when the system's own words say
// more than the reason does.
QString reasonFor(int error, SaveStep stage, bool* addSystemText)
{
    *addSystemText = false;
    // A listed code returns at once and leaves `*addSystemText` false, since its own words are
    // enough; only EIO sets it. The step matters for a refused permission and for the codes not
    // listed here.
    switch (error) {
        case ENOSPC:
            return QStringLiteral("на диске не осталось места");
        case EFBIG:
            return QStringLiteral(
                "файл получился бы больше, чем разрешено (предел размера файла "
                "или файловой системы)");
        case EDQUOT:
            return QStringLiteral("исчерпана дисковая квота");
        // The step tells what refused the access. Creating a file needs write permission on the
        // folder, so Create blames the folder, and Check names the file itself. At the other steps
        // either may be the cause, so both are named.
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
            // The cause is only roughly known from the code, so the system's own words follow in
            // brackets.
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
    // For an errno not listed above, or 0, the step is all that is known. The system's words are
    // asked for as well, and saveReason() drops them when they say nothing.
    switch (stage) {
        case SaveStep::Create:
            return QStringLiteral("не удалось создать временный файл рядом с ним");
        case SaveStep::Write:
            return QStringLiteral("не удалось записать данные на диск");
        case SaveStep::Replace:
            return QStringLiteral("не удалось заменить старый файл новым");
        case SaveStep::Check:
        // InPlace does not come this far by way of sentence(), which takes `reason` for that step
        // and never calls saveReason().
        case SaveStep::InPlace:
            break;
    }
    return {};
}

// Why the save failed, after "Не удалось сохранить файл <path>: ".
QString saveReason(const FileResult& r)
{
    // For these two codes `text` must hold the path of the folder, or of the part of the path that
    // is a file, because the sentence is built around it. Other codes seen at Check go on to the
    // common table: EACCES, for one, becomes "файл защищён от записи".
    if (r.step == SaveStep::Check) {
        // Seen before writing: said precisely, with the folder where it
        // is the folder's fault.
        if (r.systemError == ENOENT)
            return QStringLiteral("папки ") + shown(r.text) + QStringLiteral(" нет");
        if (r.systemError == ENOTDIR) return shown(r.text) + QStringLiteral(" — не папка, а файл");
    }
    // With an errno of 0 no system text is asked for; it stays empty, and saysNothing() then keeps
    // an empty pair of brackets out of the message.
    const QString systemText = r.systemError != 0 ? qt_error_string(r.systemError) : QString();
    bool addSystemText = false;
    QString reason = reasonFor(r.systemError, r.step, &addSystemText);
    // The C library may put the number after the words, as in "Unknown error 524". Such a text
    // equals none of those in saysNothing(), so the words are looked for inside it too.
    if (addSystemText && !saysNothing(systemText) &&
        !systemText.contains(QStringLiteral("Unknown error")))
        reason += QStringLiteral(" (") + systemText + u')';
    return reason;
}

}  // namespace

// The sentence comes after a file's name and a colon in sentence(), so it starts in lower case and
// brings its own full stop. A new case must do both, since sentence() adds nothing after it.
QString textFaultMessage(TextFault fault, const QString& text)
{
    // Holds the opening quotation mark and the text, but not the closing mark: each message that
    // uses it must begin its next piece with "»".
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
            // The length is that of the whole text, not of the quoted piece: for a name of 300
            // characters the quote stops after 40, but tooLong() is still given 300.
            return open + QStringLiteral("» ") + tooLong(text.size()) + u'.';
        case TextFault::NullCharacter:
            return open + QStringLiteral("» содержит нулевой символ (U+0000).");
        case TextFault::MissingCharacters:
            return QStringLiteral("в ") + open +
                   QStringLiteral("» есть символы, которых нет в кодировке Windows-1251.");
        // The fault lies in the names taken together, so `text` is just one of them and is
        // introduced as an example.
        case TextFault::LooksLikeUtf8:
            return QStringLiteral(
                       "в кодировке Windows-1251 названия сезона выглядят как "
                       "текст UTF-8, и файл прочитался бы неверно (например, ") +
                   open + QStringLiteral("»). Добавьте в одно из названий русскую букву.");
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler can
    // warn when a new fault is given no words.
    return {};
}

namespace {

// A sentence about a file, in parts around the file's name, so that it can
// be said with the name or without it.
struct Sentence {
    // A new form needs a case in both message() and reasonWithoutFile(), or its sentence comes out
    // empty.
    enum class Form {
        Whole,         // `lead` alone; it names no file
        Line,          // "В строке N файла сезона <file>" `detail`
        FileAndColon,  // `lead` <file>: `detail`
        FileAndBlank,  // `lead` <file> `detail`
        FileLast,      // `detail`: <file>
    };
    // Whole with an empty `lead` is the empty sentence, so a plain `{}` is enough for a status
    // that has nothing to say.
    Form form = Form::Whole;
    QString lead;
    // Must make sense without `lead`, because reasonWithoutFile() shows it alone for the forms
    // that name the file.
    QString detail;
};

Sentence whole(QString text)
{
    return {Sentence::Form::Whole, std::move(text), {}};
}
// `detail` must start with its own space: message() joins it straight to the path, and
// reasonWithoutFile() straight to "строка 7:".
Sentence inLine(QString detail)
{
    return {Sentence::Form::Line, {}, std::move(detail)};
}
// The colon and the spaces are added by message(), so neither piece should bring them.
Sentence fileAndColon(QString lead, QString detail)
{
    return {Sentence::Form::FileAndColon, std::move(lead), std::move(detail)};
}
Sentence fileAndBlank(QString lead, QString detail)
{
    return {Sentence::Form::FileAndBlank, std::move(lead), std::move(detail)};
}

// Each status reads only the fields that belong to it, as listed beside FileStatus. For the Line
// form the line number is left to the two callers, which word it differently.
Sentence sentence(const FileResult& r)
{
    const QString cannotOpen = QStringLiteral("Не удалось открыть файл сезона");
    const QString seasonFile = QStringLiteral("Файл сезона");
    switch (r.status) {
        case FileStatus::Ok:
        case FileStatus::ChangedElsewhere:
            return {};
        case FileStatus::NotFound:
            return fileAndColon(cannotOpen, QStringLiteral("такого файла нет"));
        case FileStatus::FolderInstead:
            return fileAndColon(cannotOpen, QStringLiteral("на месте файла стоит папка"));
        case FileStatus::NoReadPermission:
            return fileAndColon(cannotOpen, QStringLiteral("нет прав на чтение файла"));
        case FileStatus::OpenFailed:
            return fileAndColon(cannotOpen, r.reason);
        case FileStatus::ReadFailed:
            return fileAndColon(QStringLiteral("Не удалось прочитать файл сезона"), r.reason);
        case FileStatus::Utf16:
        case FileStatus::Utf32:
            return fileAndBlank(seasonFile,
                                QStringLiteral("записан в кодировке ") +
                                    (r.status == FileStatus::Utf32 ? QStringLiteral("UTF-32")
                                                                   : QStringLiteral("UTF-16")) +
                                    QStringLiteral(". Сохраните его в кодировке Windows-1251."));
        case FileStatus::CrLineEnds:
            return fileAndBlank(QStringLiteral("В файле сезона"),
                                QStringLiteral("строки кончаются одним знаком возврата каретки "
                                               "(CR), без перевода строки (LF). Сохраните его с "
                                               "концами строк CR LF."));
        // The line number goes into the words and not into the Line form, because the sentence is
        // about the whole file. It therefore stays in place when the file's name is left out.
        case FileStatus::HalfUtf8:
            return fileAndBlank(
                seasonFile,
                QStringLiteral("записан в кодировке UTF-8 лишь отчасти: строка ") +
                    QString::number(r.line) +
                    QStringLiteral(" — не в UTF-8. Сохраните весь файл в одной кодировке "
                                   "(Windows-1251 или UTF-8)."));
        case FileStatus::NoCodePage:
            return whole(QStringLiteral("Кодировка Windows-1251 недоступна."));
        case FileStatus::LooksLikeUtf8:
            return fileAndBlank(
                seasonFile,
                QStringLiteral("нельзя сохранить так, чтобы он читался как прежде: его "
                               "названия в кодировке Windows-1251 выглядят как текст UTF-8 "
                               "(например, в строке ") +
                    QString::number(r.line) + QStringLiteral(" «") + quoted(r.text) +
                    QStringLiteral("»). Добавьте в одно из названий русскую букву."));
        case FileStatus::EndsEarly:
            return fileAndBlank(seasonFile,
                                QStringLiteral("кончается раньше, чем ожидалось: в строке ") +
                                    QString::number(r.line) + QStringLiteral(" должно стоять ") +
                                    r.what + u'.');
        case FileStatus::StrayCr:
            return inLine(
                QStringLiteral(" посреди строки стоит лишний знак возврата каретки (CR), а не "
                               "конец строки."));
        // `number` carries the full length, since `text` may hold just the beginning of the line.
        case FileStatus::TooLong:
            return inLine(u' ' + r.what + u' ' + tooLong(r.number) + QStringLiteral(": «") +
                          quoted(r.text) + QStringLiteral("»."));
        case FileStatus::BadUtf8:
            return inLine(QStringLiteral(" есть байты, которые не составляют символа UTF-8."));
        case FileStatus::ZeroByte:
            return inLine(
                QStringLiteral(" стоит нулевой байт (0x00), а в названиях его быть не может."));
        case FileStatus::UndefinedByte:
            return inLine(
                QStringLiteral(" стоит байт 0x98, которому в кодировке Windows-1251 не "
                               "соответствует никакой символ."));
        // The character cannot be seen, so its code point alone is given; the next case shows both
        // the character and its code.
        case FileStatus::ControlCharacter:
            return inLine(QStringLiteral(" есть управляющий символ ") + codePoint(r.text) +
                          QStringLiteral(", которого нет в кодировке Windows-1251."));
        case FileStatus::MissingCharacter:
            return inLine(QStringLiteral(" есть символ «") + r.text + QStringLiteral("» (") +
                          codePoint(r.text) +
                          QStringLiteral("), которого нет в кодировке Windows-1251."));
        case FileStatus::NumberOutOfRange:
            return inLine(
                QStringLiteral(" число «") + quoted(r.text) +
                QStringLiteral("» выходит за пределы от -32768 до 32767 (здесь должно стоять ") +
                r.what + QStringLiteral(")."));
        // The limit is the same kCapacity that LineReader::count() tests, so the message follows
        // when it changes.
        case FileStatus::CountTooLarge:
            return inLine(u' ' + r.what + QStringLiteral(" равно ") + QString::number(r.number) +
                          QStringLiteral(", а больше ") + QString::number(kCapacity) +
                          QStringLiteral(" быть не может."));
        // No full stop is added, as textFaultMessage() ends its sentences itself.
        case FileStatus::UnsavableText:
            return fileAndColon(QStringLiteral("Сезон не сохранён в файл"),
                                textFaultMessage(r.textFault, r.text));
        case FileStatus::WriteFailed:
            // A write straight into the file is explained by the words in `reason`, taken as they
            // are. The other steps are explained from the errno, and those words need a full stop.
            if (r.step == SaveStep::InPlace)
                return fileAndColon(QStringLiteral("Не удалось сохранить файл сезона"), r.reason);
            return fileAndColon(QStringLiteral("Не удалось сохранить файл"), saveReason(r) + u'.');
        // `reason` can run over several lines and concerns a draft, so no path is put around it.
        case FileStatus::BadDraft:
            return whole(r.reason);
        case FileStatus::SeasonExists:
            // The year is padded with zeros to four digits: 987 gives "Сезон 0987 г. уже есть".
            // The path comes after it.
            return {Sentence::Form::FileLast,
                    {},
                    QStringLiteral("Сезон %1 г. уже есть").arg(r.number, 4, 10, QChar(u'0'))};
    }
    return {};
}

}  // namespace

// Puts the path where the form wants it. For Ok and ChangedElsewhere the form is Whole with no
// words, so the result is empty.
QString FileResult::message() const
{
    const Sentence s = sentence(*this);
    // Joined, not arg()-ed: a '%' in the path stays as it is.
    const QString file = shown(path);
    switch (s.form) {
        case Sentence::Form::Whole:
            return s.lead;
        case Sentence::Form::Line:
            return QStringLiteral("В строке ") + QString::number(line) +
                   QStringLiteral(" файла сезона ") + file + s.detail;
        case Sentence::Form::FileAndColon:
            return s.lead + u' ' + file + QStringLiteral(": ") + s.detail;
        case Sentence::Form::FileAndBlank:
            return s.lead + u' ' + file + u' ' + s.detail;
        case Sentence::Form::FileLast:
            return s.detail + QStringLiteral(": ") + file;
    }
    return {};
}

// `lead` is dropped along with the path, since it only introduces the file: for NotFound just
// "такого файла нет" is left. A reason about one line keeps its number, as in "строка 7: стоит
// нулевой байт…".
QString FileResult::reasonWithoutFile() const
{
    const Sentence s = sentence(*this);
    switch (s.form) {
        case Sentence::Form::Whole:
            return s.lead;
        case Sentence::Form::Line:
            return QStringLiteral("строка ") + QString::number(line) + u':' + s.detail;
        case Sentence::Form::FileAndColon:
        case Sentence::Form::FileAndBlank:
        case Sentence::Form::FileLast:
            return s.detail;
    }
    return {};
}

}  // namespace season
