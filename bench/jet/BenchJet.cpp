// Importing each shared Jet file with mdb2sqlite (as the program runs it, a child process)
// against one process that reads every table of the same file through libmdb.
// Goal: the import takes at most 1.2 times the reading.
#include "Metas.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

void Roda(const QString& programa, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programa, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programa), p.readAllStandardError().constData());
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
        metas::Razao(
            "Jet import " + nome.toStdString() + " / libmdb reading", 1.2,
            [=] {
                Roda(importa, {arquivo, destino});
            },
            [=] { Roda(le, {arquivo}); }, 9);
    }
    return metas::Roda(argc, argv);
}
