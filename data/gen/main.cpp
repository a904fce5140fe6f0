// catalogo_gen: writes the demo catalogue, or with --large the benchmark catalogue.
#include "Banco.h"
#include "Gerador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int Uso() {
    std::fputs("usage: catalogo_gen [--large] [--seed N] OUTPUT.mdb\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are drawn with QPainter on QImage, which needs no display.
    QCoreApplication app(argc, argv);

    Tamanho tamanho = TamanhoDemo;
    std::uint64_t semente = 20240618;
    QString saida;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--large") {
            tamanho = TamanhoGrande;
        } else if (args[i] == u"--seed" && i + 1 < args.size()) {
            bool ok = false;
            semente = args[++i].toULongLong(&ok);
            if (!ok)
                return Uso();
        } else if (args[i].startsWith(u'-') || !saida.isEmpty()) {
            return Uso();
        } else {
            saida = args[i];
        }
    }
    if (saida.isEmpty())
        return Uso();

    QFile schema(u":/gen/schema.sql"_s);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fputs("catalogo_gen: the schema resource is missing\n", stderr);
        return 1;
    }
    // Written beside the target and renamed at the end, so a failed run never leaves half a catalogue.
    const QFileInfo destino(saida);
    QDir().mkpath(destino.absolutePath());
    const QString temporario = destino.absoluteFilePath() + u".tmp"_s;
    QFile::remove(temporario);
    try {
        GeraCatalogo(temporario, schema.readAll(), tamanho, semente);
    } catch (const ErroBanco& e) {
        QFile::remove(temporario);
        std::fprintf(stderr, "catalogo_gen: %s\n", e.what());
        return 1;
    }
    QFile::remove(destino.absoluteFilePath());
    if (!QFile::rename(temporario, destino.absoluteFilePath())) {
        QFile::remove(temporario);
        std::fprintf(stderr, "catalogo_gen: cannot write %s\n", qPrintable(destino.absoluteFilePath()));
        return 1;
    }
    return 0;
}
