// The update's two heavy steps, against plain tools in the same run. The download from a local
// HTTP server (our client streaming to "catalogo.zip") has two goals: at least 0.8 of curl's
// throughput on a 200 MB archive, curl's process start (measured on an empty file) taken off its
// time since the program pays none; and flat memory: the peak it adds stays under 4 MB and grows by
// under 1 MB from a 50 MB to a 200 MB archive. The swap (extraction, check, rename) is timed beside
// a plain unzip, without a verdict.
#include "Atualizacao.h"
#include "Metas.h"
#include "Servidores.h"
#include "THttpCli.h"
#include "TZip.h"
#include "module.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMB = 1 << 20;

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

struct Dados {
    QTemporaryDir pasta;
    std::map<qint64, QString> arquivos; // archive by size in MB
    testcommon::ServidorHttp servidor;

    QString Arquivo(qint64 mb) {
        if (!arquivos.count(mb)) {
            const QString mdb = pasta.filePath(u"fonte-%1.mdb"_s.arg(mb));
            const QString zip = pasta.filePath(u"fonte-%1.zip"_s.arg(mb));
            QString erro;
            if (!GravaCatalogo(mdb, mb) || !compacta::Cria(zip, {{u"catalogo.mdb"_s, mdb}}, &erro))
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

// Seconds our client takes to stream the archive to a file, as the update does.
double BaixaCliente(Dados& dados, qint64 mb) {
    const QString origem = dados.Arquivo(mb);
    const QString destino = dados.pasta.filePath(u"catalogo.zip"_s);
    net::THttpCli cli;
    net::Pedido p;
    p.url = QUrl(dados.servidor.Base() + u"/%1.zip"_s.arg(mb));
    p.arquivo = destino;
    QEventLoop laco;
    bool ok = false;
    QObject::connect(&cli, &net::THttpCli::Concluido, &laco, [&](bool r) {
        ok = r;
        laco.quit();
    });
    QElapsedTimer relogio;
    relogio.start();
    cli.Get(p);
    laco.exec();
    const double s = double(relogio.nsecsElapsed()) / 1e9;
    return ok && QFileInfo(destino).size() == QFileInfo(origem).size() ? s : 1e9;
}

// Seconds the curl program takes to fetch a path into a file.
double BaixaCurl(Dados& dados, const QString& caminho) {
    const QString destino = dados.pasta.filePath(u"curl.zip"_s);
    QElapsedTimer relogio;
    relogio.start();
    QProcess curl;
    curl.start(u"curl"_s, {u"-s"_s, u"-f"_s, u"-o"_s, destino, dados.servidor.Base() + caminho});
    const bool ok =
        curl.waitForFinished(300000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
    return ok ? double(relogio.nsecsElapsed()) / 1e9 : 1e9;
}

// The swap as the program runs it: a program folder with a catalogue, the archive beside it.
void BM_Substituicao(benchmark::State& state, Dados& dados) {
    const QString origem = dados.Arquivo(state.range(0));
    QTemporaryDir programa;
    {
        QProcess unzip;
        unzip.start(u"unzip"_s, {u"-q"_s, u"-o"_s, origem, u"-d"_s, programa.path()});
        unzip.waitForFinished(300000);
    }
    Tdm modulo(uAmbiente{uArquivo(programa.filePath(QStringLiteral("Catalogo")), programa.path())});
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

void BM_Unzip(benchmark::State& state, Dados& dados) {
    const QString origem = dados.Arquivo(state.range(0));
    QTemporaryDir destino;
    for (auto _ : state) {
        QProcess unzip;
        unzip.start(u"unzip"_s, {u"-q"_s, u"-o"_s, origem, u"-d"_s, destino.path()});
        if (!unzip.waitForFinished(300000) || unzip.exitCode() != 0)
            state.SkipWithError("unzip falhou");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(origem).size());
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    QCoreApplication app(argc, argv);
    Dados dados;
    for (const auto& bm : {std::pair{"BM_Substituicao", &BM_Substituicao}, std::pair{"BM_Unzip", &BM_Unzip}})
        benchmark::RegisterBenchmark(bm.first,
                                     [&dados, f = bm.second](benchmark::State& state) { f(state, dados); })
            ->Arg(200)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    testcommon::ServidorHttp::Resposta vazio;
    dados.servidor.Define(u"/vazio"_s, vazio);
    for (qint64 mb : {50, 200})
        if (dados.Arquivo(mb).isEmpty()) {
            std::fprintf(stderr, "could not write the %lld MB archive\n", static_cast<long long>(mb));
            return 1;
        }
    // Our time over curl's transfer time: the same three fetches in every repetition.
    metas.Valor("download 200 MB: client / curl transfer", 1 / 0.8, "x", [&] {
        const double nosso = BaixaCliente(dados, 200);
        const double curl = BaixaCurl(dados, u"/200.zip"_s) - BaixaCurl(dados, u"/vazio"_s);
        return curl > 0 ? nosso / curl : 1e9;
    });
    metas.Valor("download 200 MB: peak memory added", 4, "MB",
                [&] { return metas::PicoMb([&] { BaixaCliente(dados, 200); }); });
    metas.Valor("download peak growth, 50 to 200 MB", 1, "MB", [&] {
        const double pequeno = metas::PicoMb([&] { BaixaCliente(dados, 50); });
        return metas::PicoMb([&] { BaixaCliente(dados, 200); }) - pequeno;
    });
    return metas.Roda(argc, argv);
}
