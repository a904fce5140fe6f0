// The two widest searches of the large catalogue, from building the statement to the result
// table filled with its header rows, and the loading of every lookup list, each against
// stepping the same statements with the raw SQLite API in the same run. The counter "ratio" of
// a search is its time over the raw time of the benchmark just before it.
#include "CatalogoGrande.h"
#include "JetSql.h"
#include "Listas.h"
#include "Pesquisa.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The large catalogue with the searches and the lists ready.
struct Ambiente : CatalogoGrande {
    std::unique_ptr<TPesquisa> pesquisa;
    TListasPrincipais listas;
    TFiltros filtros;
    Ambiente() {
        if (!ok)
            return;
        modulo->CDS->CreateDataSet();
        pesquisa = std::make_unique<TPesquisa>(*modulo);
        CarregaListas(*modulo, listas, false);
        filtros = {listas.Linha, listas.Mercado};
    }
};

Ambiente& Env() {
    static Ambiente env;
    return env;
}

bool Pronto(benchmark::State& state) {
    if (Env().ok)
        return true;
    state.SkipWithError("large catalogue not found (build target catalogo_large_db)");
    return false;
}

// Seconds per iteration of the last raw run, for the ratio of the benchmark after it.
double g_segundosCru = 0;

using Relogio = std::chrono::steady_clock;

// Steps a Jet statement with the raw API, touching every column of every row; answers the rows.
size_t PassoCru(sqlite3* db, const QString& jet, size_t& soma) {
    const QByteArray sql = JetSql::ParaSQLite(jet).sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    const int n = sqlite3_column_count(st);
    size_t linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                const unsigned char* t = sqlite3_column_text(st, c);
                soma += size_t(sqlite3_column_bytes(st, c)) + (t ? *t : 0);
            } else {
                soma += size_t(sqlite3_column_int64(st, c));
            }
        }
        ++linhas;
    }
    sqlite3_finalize(st);
    return linhas;
}

void Cru(benchmark::State& state, const QStringList& comandos) {
    sqlite3* db = Env().modulo->ADOConnection->Handle();
    size_t linhas = 0, soma = 0;
    double total = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        linhas = 0;
        for (const QString& c : comandos)
            linhas += PassoCru(db, c, soma);
        total += std::chrono::duration<double>(Relogio::now() - inicio).count();
    }
    benchmark::DoNotOptimize(soma);
    g_segundosCru = total / double(state.iterations());
    state.counters["rows"] = double(linhas);
}

template <typename F> void Nosso(benchmark::State& state, F&& roda) {
    double total = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        roda();
        total += std::chrono::duration<double>(Relogio::now() - inicio).count();
    }
    if (g_segundosCru > 0)
        state.counters["ratio"] = total / double(state.iterations()) / g_segundosCru;
}

// "TODAS" chosen in the automaker box, nothing else.
EntradaAplicacao SoTodas() {
    EntradaAplicacao e{Env().listas.Montadora, {}, {}, u"    "_s};
    e.Montadora.Texto = Todas;
    return e;
}

void BM_CodigoTodos_SQLiteCru(benchmark::State& state) {
    if (!Pronto(state))
        return;
    TPesquisa& p = *Env().pesquisa;
    Cru(state, {p.SqlCodigo(p.ArgumentosItem(Todos), Env().filtros).sql});
}

void BM_CodigoTodos_PesquisaCodigo(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Ambiente& env = Env();
    Nosso(state, [&] { env.pesquisa->PesquisaCodigo(env.pesquisa->ArgumentosItem(Todos), env.filtros); });
    state.counters["rows"] = double(env.modulo->CDS->RecordCount());
}

void BM_AplicacaoTodas_SQLiteCru(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Cru(state, {Env().pesquisa->SqlAplicacao(SoTodas(), Env().filtros).sql});
}

void BM_AplicacaoTodas_PesquisaAplicacao(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Ambiente& env = Env();
    const EntradaAplicacao entrada = SoTodas();
    Nosso(state, [&] { env.pesquisa->PesquisaAplicacao(entrada, env.filtros); });
    state.counters["rows"] = double(env.modulo->CDS->RecordCount());
}

void BM_Listas_SQLiteCru(benchmark::State& state) {
    if (!Pronto(state))
        return;
    // The statements CarregaListas runs at start-up, in its order.
    QStringList comandos{u"iditem from item                order by iditem"_s,
                         u"descricao from montadora order by descricao"_s,
                         u"descricao from montadora order by descricao"_s,
                         u"descricao from linhaitem order by descricao"_s,
                         u"idlinha   from linhaitem order by descricao"_s,
                         u"descricao from concorrente order by descricao"_s,
                         u"descricao from mercado order by descricao"_s,
                         u"idconcorrente from concorrente order by descricao"_s,
                         u"idmontadora from montadora order by descricao"_s,
                         u"idmontadora from montadora order by descricao"_s,
                         u"idmercado from mercado order by descricao"_s};
    for (QString& c : comandos)
        c.prepend(u"select "_s);
    Cru(state, comandos);
}

void BM_Listas_CarregaListas(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Ambiente& env = Env();
    TListasPrincipais listas;
    Nosso(state, [&] { CarregaListas(*env.modulo, listas, false); });
    state.counters["rows"] = double(listas.Item.Items.size());
}

} // namespace

BENCHMARK(BM_CodigoTodos_SQLiteCru)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CodigoTodos_PesquisaCodigo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AplicacaoTodas_SQLiteCru)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AplicacaoTodas_PesquisaAplicacao)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Listas_SQLiteCru)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Listas_CarregaListas)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
