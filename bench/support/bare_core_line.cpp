// The yardstick for the command line's figure: a bare Qt Core program
// that prints one line and ends.
#include <QCoreApplication>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray line = QStringLiteral("Чемпионат 2003 г.\n").toUtf8();
    std::fwrite(line.constData(), 1, line.size(), stdout);
    return 0;
}
