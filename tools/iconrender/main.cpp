// orvane_iconrender <folder> <size>...: writes <folder>/<size>x<size>/apps/<id>.png
// for each size, the hicolor layout, from the same drawing as the About logo.

#include "app/aboutlogo.h"
#include "app/appidentity.h"

#include <QDir>
#include <QStringList>
#include <QTextStream>

// No application object: the drawing has no text, so no platform plugin is needed.
int main(int argc, char **argv)
{
    QTextStream err(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 2) {
        err << "usage: orvane_iconrender FOLDER SIZE...\n";
        return 2;
    }
    for (const QString &arg : args.mid(1)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            err << "orvane_iconrender: bad size " << arg << '\n';
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args.first()).arg(size);
        const QString file = dir + QLatin1Char('/') + QLatin1String(kDesktopId) + ".png";
        if (!QDir().mkpath(dir) || !appIcon(size).save(file, "PNG")) {
            err << "orvane_iconrender: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
