/*
 * Answers a command line that holds an option, so that a table or an outlook can be printed
 * without a window. The raw arguments are scanned first, and with no option among them control
 * goes back to the caller. Otherwise parse() fills an Options, readSeason() loads the season and
 * checks the stage, and the rendered bytes go through output(). The exit code is 0 for success, 1
 * when the season cannot be read or the output fails, and 2 for a mistake in the arguments.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "outlook/render_outlook.h"
#include "report/render.h"
#include "report/standings_table.h"
#include "season/season_file.h"

#ifndef VARNEK_VERSION
// Has to be a string literal, since --version joins it to its neighbours at compile time.
#define VARNEK_VERSION "?"
#endif

namespace {

// Goes to standard output for --help and to standard error after a mistake. The options are listed
// by hand, so a change in parse() needs one here.
const char kUsage[] =
    "Использование:\n"
    "  varnek [СУФФИКС]\n"
    "  varnek --print [--stage N] [--teams] [--format text|csv|html|json] [СУФФИКС]\n"
    "  varnek --outlook [--stage N] [--teams] [--format text|csv|html|json] [СУФФИКС]\n"
    "\n"
    "Без параметров открывает окно таблицы чемпионата. СУФФИКС называет файл\n"
    "сезона в папке программы, например \\2002.txt; без него — \\2003.txt.\n"
    "\n"
    "  --print           вывести таблицу в стандартный вывод, не открывая окна\n"
    "  --outlook         вывести расклад борьбы: кто какое место ещё может занять\n"
    "  --stage N         положение после этапа N (0 — до первого этапа); без него —\n"
    "                    последний этап, в котором есть результаты\n"
    "  --teams           таблица команд вместо таблицы пилотов\n"
    "  --format ФОРМАТ   text (по умолчанию), csv, html или json\n"
    "  --help            показать эту справку\n"
    "  --version         показать версию программы\n";

// Flushing belongs to the write: stdio buffers, so a full disk may show up only then. errno is
// cleared first, so that a failure that sets none leaves 0 and not a stale reason; the caller must
// read it before any other call.
bool write(std::FILE* stream, const QByteArray& bytes)
{
    errno = 0;
    return std::fwrite(bytes.constData(), 1, bytes.size(), stream) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
}

// Why standard output took no more, in the words the program's saves use.
QString outputFailure(int error)
{
    switch (error) {
        case ENOSPC:
            return QStringLiteral("на диске не осталось места");
        case EFBIG:
            return QStringLiteral("файл получился бы больше, чем разрешено");
        case EDQUOT:
            return QStringLiteral("исчерпана дисковая квота");
        case EPIPE:
            return QStringLiteral("программа, читавшая вывод, закрыла его");
        case EBADF:
            return QStringLiteral("стандартный вывод закрыт");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода");
        case 0:
            return QStringLiteral("причина неизвестна");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Writes `bytes` to standard output: 0 when all of them went, else 1 with
// the reason on standard error ("не удалось вывести `what`: ...").
int output(const QByteArray& bytes, const QString& what)
{
    if (write(stdout, bytes)) return 0;
    // Kept now, because the write to standard error below resets errno to 0.
    const int error = errno;
    write(stderr, QStringLiteral("varnek: не удалось вывести %1: %2\n")
                      .arg(what, outputFailure(error))
                      .toUtf8());
    return 1;
}

int usageError(const QString& problem)
{
    write(stderr, QStringLiteral("varnek: %1\n\n").arg(problem).toUtf8() + kUsage);
    return 2;
}

struct Options {
    bool help = false;
    bool version = false;
    bool print = false;
    bool outlook = false;  // the championship outlook instead of the table
    bool teams = false;
    // Empty means no --stage, which differs from an explicit 0, the position before the first
    // stage.
    std::optional<int> stage;
    report::Format format = report::Format::Text;
    // Needed beside the values: "--format text" leaves format at its default, yet is still refused
    // without --print or --outlook.
    bool tableOption = false;  // --stage, --teams or --format given
    QStringList suffix;
};

// Parses `arguments` (without the program's name); on a mistake returns
// the text to show with the usage.
QString parse(const QStringList& arguments, Options& options)
{
    bool positionalOnly = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A single dash does not make an option: "-5" on its own joins the suffix.
        if (positionalOnly || !argument.startsWith(QLatin1String("--"))) {
            options.suffix << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            positionalOnly = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        // Takes the value from either spelling: "--stage=5" yields "5" from the same argument,
        // while "--stage 5" takes the next one and moves i on, so that the loop does not read it
        // again. The next argument is taken whatever it looks like, so "--stage --print" fails as
        // a number.
        auto value = [&](QString* out) {
            if (equals >= 0) {
                *out = argument.mid(equals + 1);
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            *out = arguments[++i];
            return true;
        };
        // Flags take no value: "--print=1" matches none of these branches and ends as an unknown
        // option.
        if (equals < 0 && name == QLatin1String("--help")) {
            options.help = true;
        } else if (equals < 0 && name == QLatin1String("--version")) {
            options.version = true;
        } else if (equals < 0 && name == QLatin1String("--print")) {
            options.print = true;
        } else if (equals < 0 && name == QLatin1String("--outlook")) {
            options.outlook = true;
        } else if (equals < 0 && name == QLatin1String("--teams")) {
            options.teams = true;
            options.tableOption = true;
        } else if (name == QLatin1String("--stage")) {
            QString text;
            if (!value(&text)) return QStringLiteral("после --stage нужен номер этапа");
            bool ok = false;
            const int stage = text.toInt(&ok);
            if (!ok) return QStringLiteral("номер этапа должен быть целым числом: «%1»").arg(text);
            // The range waits for readSeason(), which knows the season's stage count; "-1" passes
            // here and is refused there. Given twice, the last one counts.
            options.stage = stage;
            options.tableOption = true;
        } else if (name == QLatin1String("--format")) {
            QString text;
            if (!value(&text)) return QStringLiteral("после --format нужен формат");
            const std::optional<report::Format> format = report::formatByName(text);
            if (!format) return QStringLiteral("неизвестный формат «%1»").arg(text);
            options.format = *format;
            options.tableOption = true;
        } else {
            return QStringLiteral("неизвестный параметр «%1»").arg(argument);
        }
    }
    // Checked after the loop, so that the order of the options does not matter. --help does not
    // excuse this pair, though it excuses the table options below.
    if (options.print && options.outlook)
        return QStringLiteral("--print и --outlook вместе не действуют: нужен один из них");
    if (options.tableOption && !options.print && !options.outlook && !options.help &&
        !options.version)
        return QStringLiteral("--stage, --teams и --format действуют только вместе с --print");
    return {};
}

// What both --print and --outlook stand on: the season read as the window
// reads it and the stage checked. Empty on success, else the exit code.
std::optional<int> readSeason(const Options& options, season::Season& s, QString& caption,
                              int& stage)
{
    // The suffix as the window takes it: the whole text after the
    // program's name, the default season when there is none.
    const QString argument = options.suffix.join(u' ');
    const QString suffix = argument.isEmpty() ? season::kDefaultSuffix : argument;
    const season::FileResult read = season::Read_from_file(s, suffix);
    if (!read.ok()) {
        write(stderr, (read.message() + u'\n').toUtf8());
        return 1;
    }
    // Only a stage the user gave can be wrong: the start stage is always
    // one the window shows, and stage 0 exists even in a season whose file
    // gives no stages (or a negative count of them).
    const int lastStage = std::max<int>(0, s.etap_count);
    // With 17 stages, "--stage 18" is refused with the range 0 to 17; with a count of -3,
    // lastStage is 0 and only "--stage 0" passes.
    stage = options.stage.value_or(report::startStage(s));
    if (options.stage && (stage < 0 || stage > lastStage)) {
        return usageError(QStringLiteral("этапа %1 нет: в этом сезоне этапы от 0 до %2")
                              .arg(stage)
                              .arg(lastStage));
    }
    caption = report::seasonCaption(suffix);
    return std::nullopt;
}

int printTable(const Options& options)
{
    season::Season s;
    QString caption;
    int stage = 0;
    if (const auto code = readSeason(options, s, caption, stage)) return *code;
    const report::StandingsTable table = report::standingsTable(
        s, caption, stage, options.teams ? report::View::Teams : report::View::Pilots);
    return output(report::render(table, options.format), QStringLiteral("таблицу"));
}

// Runs as printTable() does, but the renderer is given the season again beside the computed
// outlook, and View here is the outlook's own type.
int printOutlook(const Options& options)
{
    season::Season s;
    QString caption;
    int stage = 0;
    if (const auto code = readSeason(options, s, caption, stage)) return *code;
    const outlook::Outlook o = outlook::outlookAfter(
        s, stage, options.teams ? outlook::View::Teams : outlook::View::Pilots);
    return output(outlook::renderOutlook(s, caption, o, options.format),
                  QStringLiteral("расклад борьбы"));
}

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv)
{
    // Read from the raw argv because no application object may exist yet: when the answer is
    // empty, the window module makes its own. An empty argument stops at its terminating zero,
    // before the second character is looked at.
    bool anyOption = false;
    for (int i = 1; i < argc; ++i)
        anyOption = anyOption || (argv[i][0] == '-' && argv[i][1] == '-');
    if (!anyOption) return std::nullopt;

    // A core application only: it knows the program's folder, and needs
    // no display.
    int count = argc;
    // Qt keeps a reference to count, so it has to live as long as app.
    QCoreApplication app(count, argv);
    Options options;
    const QString problem = parse(app.arguments().mid(1), options);
    // A mistake outranks the other options: "--help --bogus" exits with 2 instead of showing the
    // help as asked.
    if (!problem.isEmpty()) return usageError(problem);
    if (options.help) return output(QByteArray(kUsage), QStringLiteral("справку"));
    if (options.version)
        return output(QByteArrayLiteral("varnek " VARNEK_VERSION "\n"), QStringLiteral("версию"));
    if (options.outlook) return printOutlook(options);
    // Reached by a line such as "-- \2002.txt", where "--" counts as an option above but asks for
    // nothing.
    if (!options.print) return usageError(QStringLiteral("не сказано, что делать: нужен --print"));
    return printTable(options);
}
