// Importing each shared Jet file with mdb2sqlite (as the program runs it, a child process)
// against one process that reads every table of the same file through libmdb.
// Goal: the import takes at most 1.2 times the reading. One run of a small file takes a few
// milliseconds, about what starting a process costs, so each side runs as many times as make
// a tenth of a second, the two taking turns run by run: a change of the machine's load within
// a repetition meets both alike. The ratio is taken of wall-clock times and, as a second goal,
// of the children's processor time, which a busy machine disturbs less. The peak memory is not
// measured: a child started from this process starts its count from this process's size.
#include "Metas.h"
#include "Processo.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <array>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

std::vector<std::string> Argumentos(const QString& programa, const QStringList& args) {
    std::vector<std::string> argv{QFile::encodeName(programa).toStdString()};
    for (const QString& a : args)
        argv.push_back(QFile::encodeName(a).toStdString());
    return argv;
}

struct Tempos {
    std::array<double, 2> parede{}, cpu{}; // seconds of the import [0] and the reading [1]
};

// `vezes` runs of each side, in turn, the reading first when told. The import's file is removed
// after each run, untimed: the program imports into a new name and renames it over the cache
// itself, so the tool never replaces a file (which costs a flush of the new file's blocks).
Tempos EmTurnos(int vezes, bool leituraAntes, const std::array<std::vector<std::string>, 2>& lados,
                const QString& destino) {
    Tempos t;
    for (int i = 0; i < vezes; ++i)
        for (int k = 0; k < 2; ++k) {
            const size_t lado = size_t(leituraAntes ? 1 - k : k);
            double cpu = 0;
            const auto inicio = std::chrono::steady_clock::now();
            processo::Roda(lados[lado], &cpu);
            t.parede[lado] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            t.cpu[lado] += cpu;
            if (lado == 0)
                QFile::remove(destino);
        }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    QCoreApplication app(argc, argv);
    const QDir dados(QStringLiteral(CATALOGO_JET_TESTDATA));
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString importa = bin.filePath(u"mdb2sqlite"_s), le = bin.filePath(u"bench_jet_base"_s);
    QTemporaryDir tmp;
    if (!dados.exists()) {
        std::fprintf(stderr, "Jet test files missing: %s\n", qPrintable(dados.path()));
        return 1;
    }
    for (const QString& nome : dados.entryList(QDir::Files, QDir::Name)) {
        const QString arquivo = dados.filePath(nome), destino = tmp.filePath(nome + u".sqlite"_s);
        const std::array lados{Argumentos(importa, {arquivo, destino}), Argumentos(le, {arquivo})};
        QElapsedTimer relogio;
        relogio.start();
        processo::Roda(lados[1]);
        const int vezes =
            int(std::clamp<qint64>(100'000'000 / std::max<qint64>(relogio.nsecsElapsed(), 1), 1, 100));
        const std::string goal = "Jet import " + nome.toStdString() + " / libmdb reading";
        metas.RazaoMedida(
            goal, 1.2,
            [=](bool leituraAntes) {
                const Tempos t = EmTurnos(vezes, leituraAntes, lados, destino);
                return std::pair{t.parede[0], t.parede[1]};
            },
            15);
        metas.RazaoMedida(
            goal + ", CPU", 1.2,
            [=](bool leituraAntes) {
                const Tempos t = EmTurnos(vezes, leituraAntes, lados, destino);
                return std::pair{t.cpu[0], t.cpu[1]};
            },
            15);
    }
    return metas.Roda(argc, argv);
}
