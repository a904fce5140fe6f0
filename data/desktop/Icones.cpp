// Renders the program's scalable icon to the PNG sizes of the icon theme: icones SVG FOLDER SIZE...
// writes FOLDER/SIZE.png for each size.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Has to be set before QGuiApplication is built, which picks the platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("uso: icones SVG PASTA TAMANHO...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "icones: %s: SVG ilegível\n", qPrintable(args[1]));
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        // Text that is no number becomes 0 and gives a null image, so the save below fails and the
        // program returns 1.
        const int lado = args[i].toInt();
        QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the drawing need not cover them all.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        // Painting must be finished before the image is saved.
        p.end();
        const QString saida = args[2] + u'/' + args[i] + QStringLiteral(".png");
        if (!img.save(saida)) {
            std::fprintf(stderr, "icones: %s: não foi possível gravar\n", qPrintable(saida));
            return 1;
        }
    }
    return 0;
}
