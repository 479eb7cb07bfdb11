#include "app/command_line.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "outlook/render_outlook.h"
#include "report/render.h"
#include "report/standings_table.h"
#include "season/season_file.h"

#ifndef VARNEK_VERSION
#define VARNEK_VERSION "?"
#endif

namespace {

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

bool write(std::FILE* stream, const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, bytes.size(), stream) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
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
    std::optional<int> stage;
    report::Format format = report::Format::Text;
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
        auto value = [&](QString* out) {
            if (equals >= 0) {
                *out = argument.mid(equals + 1);
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            *out = arguments[++i];
            return true;
        };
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
    if (!read.ok) {
        write(stderr, (read.message + u'\n').toUtf8());
        return 1;
    }
    stage = options.stage.value_or(report::startStage(s));
    if (stage < 0 || stage > s.etap_count) {
        return usageError(QStringLiteral("этапа %1 нет: в этом сезоне этапы от 0 до %2")
                              .arg(stage)
                              .arg(s.etap_count));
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
    if (!write(stdout, report::render(table, options.format))) {
        write(stderr, QByteArrayLiteral("varnek: не удалось вывести таблицу\n"));
        return 1;
    }
    return 0;
}

int printOutlook(const Options& options)
{
    season::Season s;
    QString caption;
    int stage = 0;
    if (const auto code = readSeason(options, s, caption, stage)) return *code;
    const outlook::Outlook o = outlook::outlookAfter(
        s, stage, options.teams ? outlook::View::Teams : outlook::View::Pilots);
    if (!write(stdout, outlook::renderOutlook(s, caption, o, options.format))) {
        write(stderr, QByteArrayLiteral("varnek: не удалось вывести расклад борьбы\n"));
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv)
{
    bool anyOption = false;
    for (int i = 1; i < argc; ++i)
        anyOption = anyOption || (argv[i][0] == '-' && argv[i][1] == '-');
    if (!anyOption) return std::nullopt;

    // A core application only: it knows the program's folder, and needs
    // no display.
    int count = argc;
    QCoreApplication app(count, argv);
    Options options;
    const QString problem = parse(app.arguments().mid(1), options);
    if (!problem.isEmpty()) return usageError(problem);
    if (options.help) return write(stdout, QByteArray(kUsage)) ? 0 : 1;
    if (options.version)
        return write(stdout, QByteArrayLiteral("varnek " VARNEK_VERSION "\n")) ? 0 : 1;
    if (options.outlook) return printOutlook(options);
    if (!options.print) return usageError(QStringLiteral("не сказано, что делать: нужен --print"));
    return printTable(options);
}
