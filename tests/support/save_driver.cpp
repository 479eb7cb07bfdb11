// Preloaded (LD_PRELOAD) into the real program by tests that need a save
// made by the program itself, started the way a user starts it. Once the
// standings window is up it opens the results editor and presses
// «Сохранить» with real clicks, then writes to standard output what came
// of it: the text of the message box the save showed, or "saved" when
// none came, and ends the program. A --print run is left alone.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace {

[[noreturn]] void finish(const QString& outcome)
{
    const QByteArray bytes = outcome.toUtf8() + '\n';
    (void)!::write(STDOUT_FILENO, bytes.constData(), bytes.size());
    ::_exit(0);
}

QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
    }
    return nullptr;
}

// Runs `step` once `ready` holds, looking every 20 ms for up to 20 s (a
// sanitizer build starts slowly).
void when(std::function<bool()> ready, std::function<void()> step, int tries = 1000)
{
    QTimer::singleShot(20, [=] {
        if (ready())
            step();
        else if (tries > 0)
            when(ready, step, tries - 1);
        else
            finish(QStringLiteral("timed out"));
    });
}

void readBox()
{
    when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [] { finish(qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text()); });
}

void pressSave()
{
    when([] { return topLevel("Form2") != nullptr; },
         [] {
             auto* save = topLevel("Form2")->findChild<QPushButton*>(QStringLiteral("Comm_save"));
             if (!save) finish(QStringLiteral("no save button"));
             // A failed save shows its box modally: read it from within.
             readBox();
             QTest::mouseClick(save, Qt::LeftButton);
             finish(QStringLiteral("saved"));
         });
}

void drive()
{
    QTimer::singleShot(0, [] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        when([] { return topLevel("Form1") != nullptr; },
             [] {
                 auto* rezults =
                     topLevel("Form1")->findChild<QPushButton*>(QStringLiteral("Rezults"));
                 if (!rezults) finish(QStringLiteral("no editor button"));
                 // The editor runs modally: the next steps run inside it.
                 pressSave();
                 QTest::mouseClick(rezults, Qt::LeftButton);
             });
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(drive)
