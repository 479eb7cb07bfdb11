#include "season/season_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <limits>
#include <memory>

namespace season {
namespace {

constexpr const char* kCodePage = "windows-1251";

QString& directoryOverride()
{
    static QString dir;
    return dir;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Texts to and from Windows-1251, with a check that nothing is lost.
class CodePage {
public:
    CodePage() : encoder_(kCodePage), decoder_(kCodePage) {}

    // The bytes of `text`; `problem` says why they do not hold it (a line
    // break, a character the code page lacks) and stays empty when they do.
    QByteArray encode(const QString& text, QString* problem)
    {
        if (!encoder_.isValid() || !decoder_.isValid()) {
            *problem = QStringLiteral("кодировка Windows-1251 недоступна.");
            return {};
        }
        if (text.contains(u'\n') || text.contains(u'\r')) {
            *problem = QStringLiteral("«%1» содержит перевод строки.").arg(text.simplified());
            return {};
        }
        QByteArray bytes = encoder_.encode(text);
        // ICU puts a substitute byte for a character the code page lacks
        // and reports no error, so only the way back shows what was lost.
        if (QString(decoder_.decode(bytes)) != text)
            *problem = QStringLiteral("в «%1» есть символы, которых нет в кодировке Windows-1251.")
                           .arg(text);
        return bytes;
    }

private:
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

// Walks the lines of a file held in memory, CR LF or LF ended. The whole
// file is decoded at once: one call into the code page converter instead
// of one per line, which is most of the time a read takes. Line ends are
// the same characters before and after decoding.
class LineReader {
public:
    LineReader(const QByteArray& data, QString path) : path_(std::move(path))
    {
        QStringDecoder decoder(kCodePage);
        available_ = decoder.isValid();
        if (available_)
            text_ = decoder.decode(data);
    }

    bool codePageAvailable() const { return available_; }

    // The next line, or a failure naming what was expected there.
    bool text(QString& out, const char* what)
    {
        QStringView line;
        if (!next(line, what))
            return false;
        out = line.toString();
        return true;
    }

    bool number(Int& out, const char* what)
    {
        QStringView line;
        if (!next(line, what))
            return false;
        const std::optional<Int> value = leading_number(line);
        if (!value) {
            error_ = QStringLiteral("В строке %1 файла сезона %2 число «%3» выходит за пределы "
                                    "от -32768 до 32767 (здесь должно стоять %4).")
                         .arg(line_)
                         .arg(shown(path_), line.trimmed().toString(), QString::fromUtf8(what));
            return false;
        }
        out = *value;
        return true;
    }

    bool count(Int& out, const char* what)
    {
        if (!number(out, what))
            return false;
        if (out > kCapacity) {
            error_ = QStringLiteral("В строке %1 файла сезона %2 %3 равно %4, а больше %5 быть "
                                    "не может.")
                         .arg(line_)
                         .arg(shown(path_), QString::fromUtf8(what))
                         .arg(out)
                         .arg(kCapacity);
            return false;
        }
        return true;
    }

    const QString& error() const { return error_; }

private:
    bool next(QStringView& line, const char* what)
    {
        if (pos_ >= text_.size()) {
            error_ = QStringLiteral("Файл сезона %1 кончается раньше, чем ожидалось: в строке %2 "
                                    "должно стоять %3.")
                         .arg(shown(path_))
                         .arg(line_ + 1)
                         .arg(QString::fromUtf8(what));
            return false;
        }
        qsizetype end = text_.indexOf(u'\n', pos_);
        if (end < 0)
            end = text_.size();
        qsizetype stop = end;
        if (stop > pos_ && text_.at(stop - 1) == u'\r')
            --stop;
        line = QStringView(text_).sliced(pos_, stop - pos_);
        pos_ = end + 1;
        ++line_;
        return true;
    }

    QString path_;
    QString text_;
    bool available_ = false;
    qsizetype pos_ = 0;
    int line_ = 0;
    QString error_;
};

bool readInto(Season& s, LineReader& in)
{
    if (!in.count(s.etap_count, "число этапов"))
        return false;
    for (int e = 1; e <= s.etap_count; ++e) {
        if (!in.text(s.etap_name[e], "название этапа") ||
            !in.text(s.etap_short[e], "краткое название этапа") ||
            !in.number(s.etap_klass[e], "число классифицированных пилотов этапа"))
            return false;
    }
    if (!in.count(s.com_count, "число команд"))
        return false;
    for (int t = 1; t <= s.com_count; ++t) {
        if (!in.text(s.com_name[t], "название команды"))
            return false;
    }
    if (!in.count(s.pil_count, "число пилотов"))
        return false;
    for (int p = 1; p <= s.pil_count; ++p) {
        if (!in.text(s.pil_name[p], "имя пилота"))
            return false;
        for (int e = 1; e <= s.etap_count; ++e) {
            if (!in.number(s.rez_tabl[p][e], "место пилота на этапе") ||
                !in.number(s.com_tabl[p][e], "номер команды пилота на этапе"))
                return false;
        }
    }
    return true;
}

}  // namespace

QString applicationDirectory()
{
    if (!directoryOverride().isEmpty())
        return directoryOverride();
    return QCoreApplication::applicationDirPath();
}

void setApplicationDirectory(const QString& dir) { directoryOverride() = dir; }

QString seasonPath(const QString& dir, const QString& suffix)
{
    QString tail = suffix;
    if (QDir::separator() == u'/')
        tail.replace(u'\\', u'/');
    return dir + tail;
}

std::optional<Int> leading_number(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The whole part saturates well above the 16-bit range, so a long run
    // of digits is still reported as out of range rather than wrapping.
    constexpr std::int64_t kSaturated = 1'000'000;
    std::int64_t whole = 0;
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        whole = std::min<std::int64_t>(whole * 10 + (text[i].unicode() - u'0'), kSaturated);
        digits = true;
        ++i;
    }
    // Fraction: only how it compares with one half matters.
    int half = -1;  // -1 below, 0 exactly, 1 above a half
    if (i + 1 < n && text[i] == u'.' && text[i + 1] >= u'0' && text[i + 1] <= u'9') {
        ++i;
        const int first = text[i].unicode() - u'0';
        bool restNonZero = false;
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            restNonZero = restNonZero || text[i] != u'0';
            ++i;
        }
        digits = true;
        if (first > 5 || (first == 5 && restNonZero))
            half = 1;
        else if (first == 5)
            half = 0;
    }
    if (!digits)
        return Int{0};
    if (half > 0 || (half == 0 && whole % 2 == 1))
        ++whole;
    const std::int64_t value = negative ? -whole : whole;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(value);
}

QString textProblem(const QString& text)
{
    CodePage page;
    QString problem;
    (void)page.encode(text, &problem);
    return problem;
}

FileResult readSeasonFile(Season& s, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("Не удалось открыть файл сезона %1: %2")
                                       .arg(shown(path), file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(QStringLiteral("Не удалось прочитать файл сезона %1: %2")
                                       .arg(shown(path), file.errorString()));
    file.close();

    LineReader in(data, path);
    if (!in.codePageAvailable())
        return FileResult::failure(QStringLiteral("Кодировка Windows-1251 недоступна."));
    // The copy keeps the entries beyond the new counts, as a direct read
    // would, and leaves `s` untouched if the file turns out to be broken.
    auto copy = std::make_unique<Season>(s);
    if (!readInto(*copy, in))
        return FileResult::failure(in.error());
    s = std::move(*copy);
    return {};
}

FileResult writeSeasonFile(const Season& s, const QString& path, WriteMode mode)
{
    QByteArray out;
    out.reserve(16 * 1024);
    CodePage page;
    QString problem;
    auto text = [&](const QString& value) {
        QString found;
        out += page.encode(value, &found);
        out += "\r\n";
        if (problem.isEmpty())
            problem = found;
    };
    auto number = [&](Int value) {
        out += QByteArray::number(value);
        out += "\r\n";
    };

    number(s.etap_count);
    for (int e = 1; e <= std::min<int>(s.etap_count, kCapacity); ++e) {
        text(s.etap_name[e]);
        text(s.etap_short[e]);
        number(s.etap_klass[e]);
    }
    number(s.com_count);
    for (int t = 1; t <= std::min<int>(s.com_count, kCapacity); ++t)
        text(s.com_name[t]);
    number(s.pil_count);
    for (int p = 1; p <= std::min<int>(s.pil_count, kCapacity); ++p) {
        text(s.pil_name[p]);
        for (int e = 1; e <= std::min<int>(s.etap_count, kCapacity); ++e) {
            number(s.rez_tabl[p][e]);
            number(s.com_tabl[p][e]);
        }
    }
    if (!problem.isEmpty())
        return FileResult::failure(
            QStringLiteral("Сезон не сохранён в файл %1: %2").arg(shown(path), problem));

    auto failed = [&](const QFileDevice& file) {
        return FileResult::failure(QStringLiteral("Не удалось сохранить файл сезона %1: %2")
                                       .arg(shown(path), file.errorString()));
    };
    if (mode == WriteMode::InPlace) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(out) != out.size() || !file.flush())
            return failed(file);
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return failed(file);
    if (!file.commit())
        return failed(file);
    return {};
}

FileResult Read_from_file(Season& s, const QString& suffix)
{
    return readSeasonFile(s, seasonPath(applicationDirectory(), suffix));
}

FileResult Write_to_file(const Season& s, const QString& suffix)
{
    return writeSeasonFile(s, seasonPath(applicationDirectory(), suffix));
}

}  // namespace season
