// The fallback that tells, in a box, why the window module did not load.
// It needs Qt Widgets and nothing more, so it loads where the window
// module lacks, say, Qt Print Support; the program's own box code cannot
// be used here, since it brings that library along.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <cstdlib>

namespace {

// Without a screen or a platform plugin Qt ends the program with a fatal
// message; the reason is on standard error already.
void quietFatal(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) std::_Exit(1);
}

}  // namespace

extern "C" Q_DECL_EXPORT int varnek_message_main(int argc, char** argv, const char* text)
{
    const QtMessageHandler qtHandler = qInstallMessageHandler(quietFatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    QGuiApplication::setDesktopFileName(QStringLiteral("varnek"));
    // The program's warning box: title "Ошибка!", the warning icon, one «ОК».
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Ошибка!"));
    box.setTextFormat(Qt::PlainText);
    QString sentence = QString::fromUtf8(text);
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    box.setText(sentence);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
    return 1;
}
