// Importing each shared Jet file with mdb2sqlite (as the program runs it, a child process)
// against one process that reads every table of the same file through libmdb.
// Goal: the import takes at most 1.2 times the reading. One run of a small file takes a few
// milliseconds, about what starting a process costs, so each side runs as many times as make
// a tenth of a second. The peak memory is not measured: a child started from this process
// starts its count from this process's size.
#include "Metas.h"
#include "Processo.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

void RodaVezes(int vezes, const QString& programa, const QStringList& args) {
    std::vector<std::string> argv{QFile::encodeName(programa).toStdString()};
    for (const QString& a : args)
        argv.push_back(QFile::encodeName(a).toStdString());
    for (int i = 0; i < vezes; ++i)
        processo::Roda(argv);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir dados(QStringLiteral(CATALOGO_JET_TESTDATA));
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString importa = bin.filePath(u"mdb2sqlite"_s), le = bin.filePath(u"bench_jet_base"_s);
    static QTemporaryDir tmp;
    if (!dados.exists()) {
        std::fprintf(stderr, "Jet test files missing: %s\n", qPrintable(dados.path()));
        return 1;
    }
    for (const QString& nome : dados.entryList(QDir::Files, QDir::Name)) {
        const QString arquivo = dados.filePath(nome), destino = tmp.filePath(nome + u".sqlite"_s);
        QElapsedTimer relogio;
        relogio.start();
        RodaVezes(1, le, {arquivo});
        const int vezes =
            int(std::clamp<qint64>(100'000'000 / std::max<qint64>(relogio.nsecsElapsed(), 1), 1, 100));
        metas::Razao(
            "Jet import " + nome.toStdString() + " / libmdb reading", 1.2,
            [=] {
                RodaVezes(vezes, importa, {arquivo, destino});
            },
            [=] { RodaVezes(vezes, le, {arquivo}); }, 15);
    }
    return metas::Roda(argc, argv);
}
