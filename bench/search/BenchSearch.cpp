// The two widest searches of the large catalogue, from building the statement to the result
// table filled with its header rows, and the loading of every lookup list, each against
// stepping the same statements with the raw SQLite API in the same run; the ranking by the
// closest measure against the plain dimension search of the same inputs; the quick number
// search per key against an SQLite LIKE prefix query on a normalised, indexed column, and its
// index build. The counter "ratio" of a benchmark is its time over the time of the one just
// before it.
#include "BuscaRapida.h"
#include "CatalogoGrande.h"
#include "JetSql.h"
#include "Listas.h"
#include "Pesquisa.h"
#include "Proximidade.h"
#include "Traducao.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <climits>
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

// Seconds per iteration of `roda`.
template <typename F> double Cronometra(benchmark::State& state, F&& roda) {
    double total = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        roda();
        total += std::chrono::duration<double>(Relogio::now() - inicio).count();
    }
    return total / double(state.iterations());
}

template <typename F> void Nosso(benchmark::State& state, F&& roda) {
    const double segundos = Cronometra(state, roda);
    if (g_segundosCru > 0)
        state.counters["ratio"] = segundos / g_segundosCru;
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

// A disc as a clerk measures it: outer diameter, track thickness, height and centre hole.
EntradaDimensoes DiscoMedido() {
    EntradaDimensoes e;
    e.Lingua = Traducao::Portugues;
    e.Produto = u"Disco de Freio"_s;
    e.DiamExt = u"288"_s;
    e.EspPista = u"23"_s;
    e.AltTotal = u"40.4"_s;
    e.DiamFuro = u"66.6"_s;
    return e;
}

void BM_Dimensoes_PesquisaDimensoes(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Ambiente& env = Env();
    const EntradaDimensoes e = DiscoMedido();
    g_segundosCru = Cronometra(state, [&] { env.pesquisa->PesquisaDimensoes(e, env.filtros); });
    state.counters["rows"] = double(env.modulo->ItemConsQuery->RecordCount());
}

void BM_Dimensoes_Proximidade(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Ambiente& env = Env();
    const EntradaDimensoes e = DiscoMedido();
    proximidade::TProximidade ranking(*env.pesquisa);
    Nosso(state, [&] { ranking.Pesquisa(e, env.filtros); });
    state.counters["rows"] = double(env.modulo->ProximidadeCDS->RecordCount());
}

// The same ranking with its candidates read again each time: the first search on a product.
void BM_Dimensoes_ProximidadePrimeira(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Ambiente& env = Env();
    const EntradaDimensoes e = DiscoMedido();
    proximidade::TProximidade ranking(*env.pesquisa);
    Nosso(state, [&] {
        ranking.Descarta();
        ranking.Pesquisa(e, env.filtros);
    });
}

// The index, and the same numbers in an SQLite table with the normalised number in an indexed
// column, for the LIKE baseline.
struct Numeros {
    TBuscaRapida indice;
    sqlite3* db = nullptr;
    QStringList digitados; // what a clerk types, one key at a time, for numbers of every kind
    Numeros() {
        indice.Constroi(*Env().modulo->ADOConnection);
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "create table n (chave text collate nocase, numero text, dono text, item text)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "insert into n values (?, ?, ?, ?)", -1, &ins, nullptr);
        // Every number in the index, read back through its one-character prefixes.
        for (QChar c : u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s) {
            for (const TBuscaRapida::TResultado& r : indice.Procura(QString(c), INT_MAX)) {
                const QByteArray campos[] = {TBuscaRapida::Normaliza(r.numero).toUtf8(), r.numero.toUtf8(),
                                             r.dono.toUtf8(), r.item.toUtf8()};
                for (int i = 0; i < 4; ++i)
                    sqlite3_bind_text(ins, i + 1, campos[i].constData(), int(campos[i].size()),
                                      SQLITE_TRANSIENT);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "create index n_chave on n (chave)", nullptr, nullptr, nullptr);
        for (const QString& numero : {u"DF1003"_s, u"030012640"_s, u"VZ-00010G"_s, u"bd 5555"_s}) {
            const QString n = TBuscaRapida::Normaliza(numero);
            for (qsizetype i = 1; i <= n.size(); ++i)
                digitados << n.left(i);
        }
    }
    ~Numeros() { sqlite3_close(db); }
};

Numeros& Nums() {
    static Numeros n;
    return n;
}

constexpr int LinhasMostradas = 100;

void BM_BuscaRapida_SQLiteLike(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Numeros& n = Nums();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(n.db, "select numero, dono, item from n where chave like ?1 order by chave limit ?2",
                       -1, &st, nullptr);
    size_t soma = 0;
    const double segundos = Cronometra(state, [&] {
        for (const QString& d : n.digitados) {
            const QByteArray p = d.toUtf8() + '%';
            sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, LinhasMostradas);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < 3; ++c)
                    soma += size_t(sqlite3_column_bytes(st, c));
            sqlite3_reset(st);
        }
    });
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(soma);
    g_segundosCru = segundos / double(n.digitados.size());
    state.counters["ms_per_key"] = g_segundosCru * 1000;
}

void BM_BuscaRapida_Procura(benchmark::State& state) {
    if (!Pronto(state))
        return;
    Numeros& n = Nums();
    size_t soma = 0;
    const double segundos = Cronometra(state, [&] {
        for (const QString& d : n.digitados)
            soma += size_t(n.indice.Procura(d, LinhasMostradas).size());
    });
    benchmark::DoNotOptimize(soma);
    const double porTecla = segundos / double(n.digitados.size());
    state.counters["ms_per_key"] = porTecla * 1000;
    if (g_segundosCru > 0)
        state.counters["ratio"] = porTecla / g_segundosCru;
}

void BM_BuscaRapida_Constroi(benchmark::State& state) {
    if (!Pronto(state))
        return;
    TBuscaRapida indice;
    for (auto _ : state)
        indice.Constroi(*Env().modulo->ADOConnection);
    state.counters["numbers"] = double(indice.Tamanho());
    state.counters["MB"] = double(indice.Memoria()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_CodigoTodos_SQLiteCru)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CodigoTodos_PesquisaCodigo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AplicacaoTodas_SQLiteCru)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AplicacaoTodas_PesquisaAplicacao)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Listas_SQLiteCru)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Listas_CarregaListas)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Dimensoes_PesquisaDimensoes)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Dimensoes_Proximidade)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Dimensoes_ProximidadePrimeira)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuscaRapida_SQLiteLike)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuscaRapida_Procura)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuscaRapida_Constroi)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
