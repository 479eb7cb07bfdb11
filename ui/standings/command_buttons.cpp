/*
 * Builds four push buttons on the standings window and acts on their clicks. The results button
 * only passes its click on as a signal, while the other three work through the platform object.
 * The caption of the season button and the argument it launches with both follow from comparing
 * the season record's sezon_file with the default suffix, so that field has to be set before
 * either is asked for.
 */
#include "ui/standings/command_buttons.h"

#include <QDir>
#include <QPushButton>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/ui_setup.h"

namespace {

// Only the left edge varies. The callers step it by 168, which leaves 31 pixels between buttons
// 137 wide: the first spans 72 to 209 and the next starts at 240.
QPushButton* makeButton(QWidget* parent, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(left, 536, 137, 25);
    button->setFont(ui::sansSerif(false));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The window is the QObject parent, so it deletes this object along with the buttons. The season
// and the platform are held by reference and must outlive both.
CommandButtons::CommandButtons(season::Season& season, platform::Platform& platform,
                               QWidget& window)
    : QObject(&window), s_(season), platform_(platform), window_(window)
{
    results_ = makeButton(&window, QStringLiteral("Результаты гонок"), 72);
    results_->setObjectName(QStringLiteral("Rezults"));
    // This caption holds only until nameOtherSeason compares the suffix.
    otherSeason_ = makeButton(&window, QStringLiteral("Сезон 2002"), 240);
    otherSeason_->setObjectName(QStringLiteral("Comm_sezon"));
    about_ = makeButton(&window, QStringLiteral("О программе"), 408);
    about_->setObjectName(QStringLiteral("Comm_about"));
    exit_ = makeButton(&window, QStringLiteral("Выход"), 576);
    exit_->setObjectName(QStringLiteral("Exit"));
    // The four buttons share one palette object. The style keeps the face
    // it draws for a button by the palette's identity, among others: with
    // one palette the face is drawn once and copied for the other three.
    const QPalette buttons = ui::everyRoleSet(window.palette());
    for (QPushButton* button : {results_, otherSeason_, about_, exit_}) {
        button->setPalette(buttons);
        ui::pressOnEnter(button);
    }
    // Signal connected to signal: the click is re-emitted with no slot between.
    connect(results_, &QPushButton::clicked, this, &CommandButtons::resultsRequested);
    connect(otherSeason_, &QPushButton::clicked, this, &CommandButtons::openOtherSeason);
    connect(about_, &QPushButton::clicked, this, &CommandButtons::showAbout);
    connect(exit_, &QPushButton::clicked, this, &CommandButtons::exitProgram);
}

QList<QWidget*> CommandButtons::tabStops() const
{
    return {results_, otherSeason_, about_, exit_};
}

void CommandButtons::nameOtherSeason()
{
    otherSeason_->setText(s_.sezon_file == season::kDefaultSuffix ? QStringLiteral("Сезон 2002")
                                                                  : QStringLiteral("Сезон 2003"));
}

QString CommandButtons::otherSeasonSuffix() const
{
    // Any suffix other than the default leads back to the default season, so the switch goes both
    // ways between just two files.
    return s_.sezon_file == season::kDefaultSuffix ? season::kOtherSuffix : season::kDefaultSuffix;
}

QString CommandButtons::otherSeasonProgram() const
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("varnek.exe");
#else
    const QString name = QStringLiteral("varnek");
#endif
    // A full path, so the launch doesn't depend on the current directory.
    return season::applicationDirectory() + u'/' + name;
}

void CommandButtons::openOtherSeason()
{
    openSeason(otherSeasonSuffix());
}

void CommandButtons::openSeason(const QString& suffix)
{
    QString error;
    if (!platform_.startProcess(otherSeasonProgram(), {suffix}, &error)) {
        platform_.warning(&window_,
                          QStringLiteral("Не удалось открыть другой сезон. %1").arg(error));
        return;
    }
    // Reached only once the new process has started; ending first would leave the user with no
    // window if the start failed.
    platform_.endProgram(0);
}

void CommandButtons::showAbout()
{
    platform_.messageBox(
        &window_,
        QStringLiteral("Varnek — таблица чемпионата по автогонкам. Авторы: разработчики Varnek.\n"
                       "Файлы сезонов и README лежат в папке программы: %1")
            .arg(QDir::toNativeSeparators(season::applicationDirectory())),
        QStringLiteral("О программе"), platform::Icon::Information, platform::Buttons::Ok,
        platform::Answer::Ok);
}

void CommandButtons::exitProgram()
{
    platform_.endProgram(0);
}
