#include "ui/standings/publish_commands.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "platform/platform.h"
#include "report/render.h"
#include "report/standings_table.h"
#include "season/atomic_file.h"
#include "season/season_file.h"
#include "ui/standings/table_page.h"

namespace {

struct SaveType {
    const char16_t* filter;
    const char* extension;
    report::Format format;
};

const SaveType kSaveTypes[] = {
    {u"Страница HTML (*.html)", "html", report::Format::Html},
    {u"Таблица CSV (*.csv)", "csv", report::Format::Csv},
    {u"Данные JSON (*.json)", "json", report::Format::Json},
};

// Files made of the table are proposed in the program's folder, beside
// the seasons. The stage's name comes from the season file: it only ever
// names the file, never the folder.
QString proposedPath(const report::StandingsTable& table, const char* extension)
{
    return season::applicationDirectory() + u'/' + report::fileBaseName(table) + u'.' +
           QLatin1String(extension);
}

QAction* tableAction(QWidget* window, const QString& text, const char* name,
                     const QKeySequence& keys)
{
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // An action of the window itself, so the keys work whenever it is
    // active, not only while the menu is open; the menu shows it too.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

}  // namespace

PublishCommands::PublishCommands(season::Season& season, platform::Platform& platform,
                                 QWidget& window)
    : QObject(&window), s_(season), platform_(platform), window_(window)
{
    copy_ = tableAction(&window, QStringLiteral("Копировать таблицу"), "mnu_copy",
                        QKeySequence(Qt::CTRL | Qt::Key_C));
    save_ = tableAction(&window, QStringLiteral("Сохранить таблицу…"), "mnu_save",
                        QKeySequence(Qt::CTRL | Qt::Key_S));
    print_ = tableAction(&window, QStringLiteral("Печать…"), "mnu_print",
                         QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(copy_, &QAction::triggered, this, &PublishCommands::copyTable);
    connect(save_, &QAction::triggered, this, &PublishCommands::saveTable);
    connect(print_, &QAction::triggered, this, &PublishCommands::printTable);
}

QList<QAction*> PublishCommands::actions() const
{
    return {copy_, save_, print_};
}

void PublishCommands::copyTable()
{
    const report::StandingsTable table = report::currentTable(s_, window_.windowTitle());
    auto* data = new QMimeData;
    data->setText(report::renderTabSeparated(table));
    data->setHtml(report::renderHtmlTable(table));
    QGuiApplication::clipboard()->setMimeData(data);
}

void PublishCommands::saveTable()
{
    const report::StandingsTable table = report::currentTable(s_, window_.windowTitle());
    const QString proposed = proposedPath(table, "html");
    QStringList filters;
    for (const SaveType& type : kSaveTypes) filters << QString::fromUtf16(type.filter);
    QString filter;
    QString path = platform_.saveFileName(&window_, QStringLiteral("Сохранить таблицу"), proposed,
                                          filters, &filter);
    if (path.isEmpty()) return;

    // A name that ends in one of the types says which; otherwise the
    // chosen filter does, and its extension is added.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm")) suffix = QStringLiteral("html");
    const SaveType* type = &kSaveTypes[0];
    bool named = false;
    for (const SaveType& candidate : kSaveTypes) {
        if (suffix == QLatin1String(candidate.extension)) {
            type = &candidate;
            named = true;
        }
    }
    if (!named) {
        for (const SaveType& candidate : kSaveTypes) {
            if (filter == QString::fromUtf16(candidate.filter)) type = &candidate;
        }
        path += u'.' + QLatin1String(type->extension);
        // The dialog asked about the name without it, if at all.
        if (!platform_.mayReplace(&window_, path)) return;
    }
    const season::FileResult saved =
        season::saveFileAtomically(path, report::render(table, type->format));
    if (!saved.ok()) platform_.warning(&window_, saved.message());
}

void PublishCommands::printTable()
{
    const report::StandingsTable table = report::currentTable(s_, window_.windowTitle());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(report::heading(table));
    // Proposed for printing to a file; the dialog starts on the desktop's
    // printer all the same.
    printer.setOutputFileName(proposedPath(table, "pdf"));
    if (!platform_.printDialog(&window_, printer)) return;

    // One sheet: the page is scaled down where it would not fit.
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        ui::paintTablePage(painter,
                           QRectF(QPointF(), printer.pageRect(QPrinter::DevicePixel).size()),
                           report::renderHtml(table));
        printed = painter.end() && printer.printerState() != QPrinter::Error;
    }
    if (!printed) platform_.warning(&window_, QStringLiteral("Не удалось напечатать таблицу."));
}
