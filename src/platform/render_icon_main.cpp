// ordwell_render_icon SVG OUTDIR NAME SIZE...: renders the icon into
// OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each size (the hicolor theme's layout). Runs at build.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

// QGuiApplication may take the arguments it knows out of argc and argv, so the count is checked
// after it is built. Exit status 2 means wrong usage, 1 a size that failed; sizes written before
// the failing one stay on disk.
int main(int argc, char** argv) {
    // Must come before QGuiApplication, which picks its platform plugin on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SVG OUTDIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // Text that is no number gives 0, which is rejected below together with negative sizes.
        const int size = QByteArray(argv[i]).toInt();
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (size <= 0 || image.isNull()) {
            std::fprintf(stderr, "%s: cannot render %s at %s: %s\n", argv[0], argv[1], argv[i],
                         qPrintable(reader.errorString()));
            return 1;
        }
        // One arg() fills both %1 places: size 48 gives OUTDIR/48x48/apps.
        const QString folder = out + QStringLiteral("/%1x%1/apps").arg(size);
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
