// The update's two heavy steps on a 200 MB archive, each against a plain tool in the same run:
// the download from a local HTTP server (our client streaming to "catalogo.zip") against curl
// fetching the same file (goal: at least 0.8 of curl's throughput, and a peak memory that does not
// grow with the archive), and the swap (extraction, check, rename) against a plain unzip.
#include "Atualizacao.h"
#include "Servidores.h"
#include "THttpCli.h"
#include "module.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMB = 1 << 20;

// Peak resident memory since the last reset, in bytes.
void ZeraPico() {
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
qint64 Pico() {
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}

// A catalogue of `mb` megabytes: the schema, one edition date and pictures of noise.
bool GravaCatalogo(const QString& caminho, qint64 mb) {
    QFile esquema(QStringLiteral(CATALOGO_SCHEMA_FILE));
    if (!esquema.open(QIODevice::ReadOnly))
        return false;
    sqlite3* db = nullptr;
    QFile::remove(caminho);
    if (sqlite3_open(QFile::encodeName(caminho).constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, esquema.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "insert into atualizacao values ('2006-03-15 00:00:00'); begin;", nullptr,
                           nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "insert into imagens (idimagem, imagem) values (?, ?)", -1, &st,
                                  nullptr) == SQLITE_OK;
    QByteArray ruido(kMB, Qt::Uninitialized);
    for (qint64 i = 0; ok && i < mb; ++i) {
        QRandomGenerator(quint32(i)).fillRange(reinterpret_cast<quint32*>(ruido.data()), ruido.size() / 4);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_blob(st, 2, ruido.constData(), int(ruido.size()), SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool GravaZip(const QString& zipado, const QString& arquivo) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zipado).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    zip_source_t* s = z ? zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1) : nullptr;
    if (!s || zip_file_add(z, "catalogo.mdb", s, 0) < 0) {
        zip_source_free(s);
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

struct Dados {
    QTemporaryDir pasta;
    std::map<qint64, QString> arquivos; // archive by size in MB
    testcommon::ServidorHttp servidor;

    QString Arquivo(qint64 mb) {
        if (!arquivos.count(mb)) {
            const QString mdb = pasta.filePath(u"fonte-%1.mdb"_s.arg(mb));
            const QString zip = pasta.filePath(u"fonte-%1.zip"_s.arg(mb));
            if (!GravaCatalogo(mdb, mb) || !GravaZip(zip, mdb))
                return {};
            QFile::remove(mdb);
            arquivos[mb] = zip;
            testcommon::ServidorHttp::Resposta r;
            r.arquivo = zip;
            servidor.Define(u"/%1.zip"_s.arg(mb), r);
        }
        return arquivos[mb];
    }
};

Dados* g_dados = nullptr;

void BM_DownloadCliente(benchmark::State& state) {
    const qint64 mb = state.range(0);
    const QString origem = g_dados->Arquivo(mb);
    const QString destino = g_dados->pasta.filePath(u"catalogo.zip"_s);
    net::THttpCli cli;
    net::Pedido p;
    p.url = QUrl(g_dados->servidor.Base() + u"/%1.zip"_s.arg(mb));
    p.arquivo = destino;
    qint64 pico = 0;
    for (auto _ : state) {
        ZeraPico();
        const qint64 antes = Pico();
        QEventLoop laco;
        bool ok = false;
        QObject::connect(&cli, &net::THttpCli::Concluido, &laco, [&](bool r) {
            ok = r;
            laco.quit();
        });
        cli.Get(p);
        laco.exec();
        pico = std::max(pico, Pico() - antes);
        if (!ok || QFileInfo(destino).size() != QFileInfo(origem).size())
            state.SkipWithError("download falhou");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(origem).size());
    state.counters["pico_MB"] = double(pico) / kMB;
}

void BM_DownloadCurl(benchmark::State& state) {
    const qint64 mb = state.range(0);
    const QString origem = g_dados->Arquivo(mb);
    const QString destino = g_dados->pasta.filePath(u"curl.zip"_s);
    for (auto _ : state) {
        QProcess curl;
        curl.start(u"curl"_s,
                   {u"-s"_s, u"-f"_s, u"-o"_s, destino, g_dados->servidor.Base() + u"/%1.zip"_s.arg(mb)});
        if (!curl.waitForFinished(300000) || curl.exitCode() != 0)
            state.SkipWithError("curl falhou");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(origem).size());
}

// The swap as the program runs it: a program folder with a catalogue, the archive beside it.
void BM_Substituicao(benchmark::State& state) {
    const QString origem = g_dados->Arquivo(state.range(0));
    QTemporaryDir programa;
    {
        QProcess unzip;
        unzip.start(u"unzip"_s, {u"-q"_s, u"-o"_s, origem, u"-d"_s, programa.path()});
        unzip.waitForFinished(300000);
    }
    Tdm modulo(nullptr, programa.path(), programa.path());
    modulo.DataModuleCreate();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(programa.filePath(u"catalogo.zip"_s));
        QFile::link(origem,
                    programa.filePath(u"catalogo.zip"_s)); // a symlink: the swap removes only the link
        state.ResumeTiming();
        const TSubstituicao::Resultado r = TSubstituicao::Executa(TAtualizacao::OpcoesSubstituicao(modulo));
        if (!r.ok)
            state.SkipWithError(r.erro.toUtf8().constData());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(origem).size());
}

void BM_Unzip(benchmark::State& state) {
    const QString origem = g_dados->Arquivo(state.range(0));
    QTemporaryDir destino;
    for (auto _ : state) {
        QProcess unzip;
        unzip.start(u"unzip"_s, {u"-q"_s, u"-o"_s, origem, u"-d"_s, destino.path()});
        if (!unzip.waitForFinished(300000) || unzip.exitCode() != 0)
            state.SkipWithError("unzip falhou");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(origem).size());
}

// The console report, then each ratio against its tool.
class Razoes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                m_tempos[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [nome, tempo] : m_tempos) {
            const auto barra = nome.find('/');
            const std::string base = nome.substr(0, barra), tamanho = nome.substr(barra);
            // `inverte`: the ratio of throughputs (the tool's time over ours), else of times.
            const auto razao = [&](const char* outro, bool inverte, const char* texto) {
                const auto it = m_tempos.find(outro + tamanho);
                if (it != m_tempos.end() && tempo > 0 && it->second > 0)
                    std::printf(texto, tamanho.c_str() + 1,
                                inverte ? it->second / tempo : tempo / it->second);
            };
            if (base == "BM_DownloadCliente")
                razao("BM_DownloadCurl", true, "vazão cliente/curl, %s MB: %.2f (meta >= 0.8)\n");
            if (base == "BM_Substituicao")
                razao("BM_Unzip", false, "tempo substituição (verificação + troca)/unzip, %s MB: %.2f\n");
        }
    }

private:
    std::map<std::string, double> m_tempos;
};

} // namespace

BENCHMARK(BM_DownloadCliente)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DownloadCurl)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Substituicao)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Unzip)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Dados dados;
    g_dados = &dados;
    Razoes relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
