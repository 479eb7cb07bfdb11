// Renders the standings window (plain, and with its «Сезон» menu open),
// the open-season list, the results editor and the season dialogs on the sample
// season into PNG files for the README:
//   window_pictures <sample season file> <output folder>
// Run on the offscreen platform (scripts/make_pictures.sh does); nothing is
// written beside the sample, which is read from a copy.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/silent_platform.h"
#include "season/season.h"
#include "season/season_file.h"
#include "ui/editor/results_editor.h"
#include "ui/seasons/calendar_dialog.h"
#include "ui/seasons/new_season_dialog.h"
#include "ui/seasons/open_season_dialog.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"
#include "ui/ui_setup.h"

namespace {

// No box belongs in a picture: one means the sample could not be used.
class NoBoxes final : public platform::SilentPlatform {
protected:
    void onBox(const QString& text) override
    {
        std::fprintf(stderr, "window_pictures: %s\n", qPrintable(text));
        std::exit(1);
    }
};

bool save(QWidget* window, const QString& path)
{
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "window_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The window with one of its bar's menus open: the menu is a window of
// its own, so it is drawn into the window's picture where it stands.
bool saveWithMenu(QWidget* window, QMenu* menu, const QString& path)
{
    QImage picture = window->grab().toImage();
    {
        QPainter painter(&picture);
        painter.drawPixmap(menu->pos() - window->mapToGlobal(QPoint(0, 0)), menu->grab());
    }
    if (!picture.save(path)) {
        std::fprintf(stderr, "window_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: window_pictures <sample season> <output folder>\n");
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::copy(args[1], dir.filePath(QStringLiteral("2003.txt")))) {
        std::fprintf(stderr, "window_pictures: cannot copy %s\n", qPrintable(args[1]));
        return 1;
    }
    // The folder's list shows the other sample, when it lies beside this
    // one, and an empty file, which cannot be opened.
    QFile::copy(QFileInfo(args[1]).dir().filePath(QStringLiteral("2002.txt")),
                dir.filePath(QStringLiteral("2002.txt")));
    QFile empty(dir.filePath(QStringLiteral("2001.txt")));
    if (empty.open(QIODevice::WriteOnly)) empty.close();
    season::setApplicationDirectory(dir.path());
    const QDir out(args[2]);

    season::Season season;
    NoBoxes platform;
    StandingsWindow standings(season, platform);
    if (!standings.start(QString())) return 1;
    QApplication::processEvents();
    if (!save(&standings, out.filePath(QStringLiteral("standings.png")))) return 1;

    // The season dialogs, as the window opens them, pictured unchanged.
    NewSeasonDialog newSeason(season, dir.path(), platform, &standings);
    newSeason.show();
    QApplication::processEvents();
    if (!save(&newSeason, out.filePath(QStringLiteral("new-season.png")))) return 1;
    newSeason.reject();
    CalendarDialog calendar(season, platform, &standings);
    calendar.show();
    QApplication::processEvents();
    if (!save(&calendar, out.filePath(QStringLiteral("calendar.png")))) return 1;
    calendar.reject();

    QMenu* seasonMenu = probe(standings).seasonMenu();
    probe(standings).menuBar()->setActiveAction(seasonMenu->menuAction());
    QApplication::processEvents();
    seasonMenu->setActiveAction(probe(standings).openSeasonItem());
    QApplication::processEvents();
    const bool menuSaved =
        seasonMenu->isVisible() &&
        saveWithMenu(&standings, seasonMenu, out.filePath(QStringLiteral("menu-bar.png")));
    seasonMenu->close();
    probe(standings).menuBar()->setActiveAction(nullptr);
    QApplication::processEvents();
    if (!menuSaved) return 1;

    bool listSaved = false;
    QTimer::singleShot(0, &standings, [&] {
        auto* list = qobject_cast<OpenSeasonDialog*>(QApplication::activeModalWidget());
        if (!list) return;
        QApplication::processEvents();
        listSaved = save(list, out.filePath(QStringLiteral("open-season.png")));
        list->reject();
    });
    standings.openSeasonList();
    if (!listSaved) return 1;

    // The editor runs modally: it is pictured from inside its own loop,
    // then closed unchanged.
    bool saved = false;
    QTimer::singleShot(0, &standings, [&] {
        ResultsEditor* editor = probe(standings).editor();
        if (editor && editor->isVisible()) {
            QApplication::processEvents();
            saved = save(editor, out.filePath(QStringLiteral("editor.png")));
            editor->closeEditor();
        }
    });
    standings.openEditor();
    return saved ? 0 : 1;
}
