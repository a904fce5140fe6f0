// Runs the catalogue swap in a program folder and dies (SIGKILL) at the named step, the way a
// crash or a power cut stops it. Arguments: program folder, step number, and a catalogue file to
// swap in, copied into the folder under a temporary name as the update writes a delta's edition,
// when the archive is not to be used.
#include "Atualizacao.h"
#include "module.h"
#include "uArquivos.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "uso: %s PASTA ETAPA [NOVO]\n", argv[0]);
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    Tdm modulo(uAmbiente{uArquivo(QDir(pasta).filePath(QStringLiteral("Catalogo")), pasta)});
    modulo.DataModuleCreate();
    const int etapa = std::atoi(argv[2]);
    TSubstituicao::Opcoes o = TAtualizacao::OpcoesSubstituicao(modulo);
    if (argc == 4) {
        QTemporaryFile novo(TSubstituicao::Temporario(o.pasta));
        if (!novo.open())
            return 2;
        novo.close();
        if (!uArquivo::CopiaArquivo(QString::fromLocal8Bit(argv[3]), novo.fileName()))
            return 2;
        novo.setAutoRemove(false);
        o.novo = novo.fileName();
    }
    o.aoPassar = [etapa](TSubstituicao::Etapa e) {
        if (int(e) == etapa)
            std::raise(SIGKILL);
    };
    const TSubstituicao::Resultado r = TSubstituicao::Executa(o);
    std::fprintf(stderr, "%s\n", r.erro.toLocal8Bit().constData());
    return r.ok ? 0 : 1;
}
