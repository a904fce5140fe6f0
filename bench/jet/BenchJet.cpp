// Importing every table of each shared Jet file with mdb2sqlite (as the program runs it, a child
// process) against libmdb's own export of the same tables (mdb-export, one run per table).
// Goal: the import takes at most 1.2 times the export.
#include "Importacao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

void Roda(benchmark::State& state, const QString& programa, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programa, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        state.SkipWithError(
            (programa + u" falhou: "_s + QString::fromUtf8(p.readAllStandardError())).toUtf8());
}

QStringList Tabelas(const QString& arquivo) {
    QProcess p;
    p.start(u"mdb-tables"_s, {u"-1"_s, arquivo});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Prints the console report, then the ratio of each file's import to its export.
class Razoes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One time per benchmark: the median when repeated, else the run itself.
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                m_tempos[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [nome, tempo] : m_tempos) {
            const auto barra = nome.find('/');
            if (nome.compare(0, barra, "BM_Mdb2Sqlite") != 0)
                continue;
            const std::string arquivo = nome.substr(barra, nome.find('/', barra + 1) - barra);
            for (const auto& [outro, base] : m_tempos)
                if (outro.rfind("BM_MdbExport" + arquivo, 0) == 0 && base > 0)
                    std::printf("razão import/export %-28s %.2f (meta <= 1.2)\n", arquivo.c_str() + 1,
                                tempo / base);
        }
    }

private:
    std::map<std::string, double> m_tempos;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QDir dados(QStringLiteral(CATALOGO_JET_TESTDATA));
    const QString ferramenta = QDir(QCoreApplication::applicationDirPath()).filePath(u"mdb2sqlite"_s);
    QTemporaryDir tmp;
    if (!dados.exists()) {
        std::fprintf(stderr, "arquivos Jet de teste ausentes: %s\n", qPrintable(dados.path()));
        return 0;
    }
    for (const QString& nome : dados.entryList(QDir::Files, QDir::Name)) {
        const QString arquivo = dados.filePath(nome);
        const QString destino = tmp.filePath(nome + u".sqlite"_s);
        const QStringList tabelas = Tabelas(arquivo);
        benchmark::RegisterBenchmark(("BM_Mdb2Sqlite/" + nome.toStdString()).c_str(),
                                     [=](benchmark::State& state) {
                                         for (auto _ : state)
                                             Roda(state, ferramenta, {arquivo, destino});
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_MdbExport/" + nome.toStdString()).c_str(), [=](benchmark::State&
                                                                                             state) {
            for (auto _ : state)
                for (const QString& t : tabelas)
                    Roda(state, u"mdb-export"_s, {u"-b"_s, u"raw"_s, arquivo, t});
        })->Unit(benchmark::kMillisecond);
        // The same import without the child process, to show what the process start costs.
        benchmark::RegisterBenchmark(
            ("BM_ImportaNoProcesso/" + nome.toStdString()).c_str(),
            [a = arquivo.toStdString(), d = destino.toStdString()](benchmark::State& state) {
                std::string erro;
                for (auto _ : state)
                    if (!jet::ImportaParaSQLite(a, d, &erro))
                        state.SkipWithError(erro.c_str());
            })
            ->Unit(benchmark::kMillisecond);
    }
    Razoes relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
