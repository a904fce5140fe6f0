// The comparison of two editions of the large catalogue (2 000 changed items, 5 000 changed
// applications, numbers added and removed) against a raw SQLite EXCEPT of the same projections
// on the two files attached in one connection; time and the peak memory the comparison adds.
#include "CatalogoGrande.h"
#include "Edicoes.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Peak resident memory since the last reset, in KiB.
long PicoKb() {
    std::ifstream s("/proc/self/status");
    std::string linha;
    while (std::getline(s, linha))
        if (linha.rfind("VmHWM:", 0) == 0)
            return std::stol(linha.substr(6));
    return 0;
}
void ZeraPico() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Edicoes {
    QTemporaryDir pasta;
    QString anterior, nova;
    bool ok = false;

    Edicoes() {
        CatalogoGrande grande;
        if (!grande.ok)
            return;
        anterior = pasta.filePath(u"anterior.mdb"_s);
        nova = pasta.filePath(u"nova.mdb"_s);
        const QString origem = grande.modulo->BancoAberto();
        if (!QFile::copy(origem, anterior) || !QFile::copy(origem, nova))
            return;
        sqlite3* db = nullptr;
        sqlite3_open(nova.toUtf8().constData(), &db);
        const char* mudancas =
            "begin;"
            "update item set diamext = coalesce(diamext, 0) + 1 where rowid % 25 = 0;" // 1 000
            "update item set lancamento = 'S' where rowid % 25 = 1;"                   // 1 000
            "delete from aplicacao where rowid % 160 = 0;"                             // 2 500
            "insert into aplicacao select iditem, idveiculo, idmontadora, ano || ' ', anoini, anofim, eixo,"
            " emb, sistema, lado, classificacao from aplicacao where rowid % 160 = 1;" // 2 500
            "update montadoraitemcodigo set codigo = codigo || 'A' where rowid % 100 = 0;"
            "delete from concorrenteitem where rowid % 100 = 0;"
            "insert into atualizacao values ('2030-01-01 00:00:00');"
            "commit;";
        ok = sqlite3_exec(db, mudancas, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
    }
};

Edicoes& Par() {
    static Edicoes e;
    return e;
}

// Wall seconds of every run of each side, for the ratio of medians.
std::vector<double> g_comparacao, g_except;

struct Cronometro {
    std::vector<double>& destino;
    std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
    ~Cronometro() {
        destino.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
};

double Mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One run of `trabalho` per iteration: its wall time into `tempos`, the peak memory it adds and the
// count it answers as counters.
template <class F>
void Mede(benchmark::State& state, std::vector<double>& tempos, const char* contador, F&& trabalho) {
    if (!Par().ok) {
        state.SkipWithError("large catalogue not generated (build target catalogo_large_db)");
        return;
    }
    long pico = 0;
    size_t n = 0;
    for (auto _ : state) {
        ZeraPico();
        const long antes = PicoKb();
        {
            Cronometro cronometro{tempos};
            n = trabalho();
        }
        pico = std::max(pico, PicoKb() - antes);
    }
    state.counters[contador] = double(n);
    state.counters["pico_MB"] = double(pico) / 1024;
}

void Comparacao(benchmark::State& state) {
    Mede(state, g_comparacao, "mudancas",
         [] { return edicao::Compara(Par().anterior, Par().nova).mudancas.size(); });
}

// The same projections, both directions, through EXCEPT in SQLite.
void ExceptSqlite(benchmark::State& state) {
    static const char* const projecoes[] = {
        "select * from %s.item",
        "select a.iditem, m.descricao, v.descricao, v.modelo, a.ano, a.anoini, a.anofim, a.eixo, a.sistema, "
        "a.lado, a.classificacao, a.emb from %s.aplicacao a left join %s.veiculo v on v.idveiculo = "
        "a.idveiculo and v.idmontadora = a.idmontadora left join %s.montadora m on m.idmontadora = "
        "a.idmontadora",
        "select r.iditem, m.descricao, r.codigo from %s.montadoraitemcodigo r left join %s.montadora m on "
        "m.idmontadora = r.idmontadora",
        "select r.iditem, c.descricao, r.numero from %s.concorrenteitem r left join %s.concorrente c on "
        "c.idconcorrente = r.idconcorrente",
    };
    const auto em = [](const char* modelo, const char* esquema) {
        std::string s(modelo), r;
        for (size_t i = 0; i < s.size(); ++i)
            if (s.compare(i, 2, "%s") == 0)
                r += esquema, ++i;
            else
                r += s[i];
        return r;
    };
    Mede(state, g_except, "linhas", [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Par().anterior.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, ("attach database '" + Par().nova.toStdString() + "' as nova").c_str(), nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db, "pragma temp_store = memory", nullptr, nullptr, nullptr);
        size_t linhas = 0;
        for (const char* p : projecoes)
            for (auto [a, b] : {std::pair("nova", "main"), std::pair("main", "nova")}) {
                const std::string sql = em(p, a) + " except " + em(p, b);
                sqlite3_stmt* s = nullptr;
                sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
                while (sqlite3_step(s) == SQLITE_ROW)
                    ++linhas;
                sqlite3_finalize(s);
            }
        sqlite3_close(db);
        return linhas;
    });
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The two sides take turns, so a drift of the machine's speed hits both alike.
    for (int i = 0; i < 5; ++i) {
        benchmark::RegisterBenchmark("Comparacao", Comparacao)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("ExceptSqlite", ExceptSqlite)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double comparacao = Mediana(g_comparacao), except = Mediana(g_except);
    if (except > 0) {
        const double razao = comparacao / except;
        std::printf("comparison / raw EXCEPT (median): %.2f  goal <= 1.5: %s\n", razao,
                    razao <= 1.5 ? "PASS" : "FAIL");
        std::printf("comparison median: %.0f ms  goal < 2000 ms: %s\n", comparacao * 1000,
                    comparacao < 2 ? "PASS" : "FAIL");
    }
    return 0;
}
