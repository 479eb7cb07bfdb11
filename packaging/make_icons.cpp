// Build step: writes the window's chequered flag as the PNG files that the
// desktop's menu and task bar show, one per size, in the icon theme's
// layout: OUTDIR/NxN/apps/varnek.png.
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "season/atomic_file.h"
#include "ui/standings/window_icon.h"

// Returns 2 for bad arguments, 1 when a folder, an image or a file cannot be made, and 0 once
// every size is written. Sizes are handled one at a time, so icons written before a failure stay
// in place.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR SIZE...\n");
        return 2;
    }
    const QString outDir = args[0];
    for (const QString& arg : args.mid(1)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "make_icons: bad size %s\n", qPrintable(arg));
            return 2;
        }
        // `%2` stands twice and one arg call fills both: size 48 gives OUTDIR/48x48/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "make_icons: cannot create %s\n", qPrintable(dir));
            return 1;
        }
        // The image is encoded in memory first, so a failed encoding leaves the icon file
        // untouched.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!ui::standingsIconImage(size).save(&buffer, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot encode the %d pixel icon\n", size);
            return 1;
        }
        const season::FileResult written =
            season::saveFileAtomically(dir + QStringLiteral("/varnek.png"), png);
        if (!written.ok()) {
            std::fprintf(stderr, "make_icons: %s\n", qPrintable(written.message()));
            return 1;
        }
    }
    return 0;
}
