// Loading the whole application query of the large catalogue into the result table,
// against stepping the same statement with the raw SQLite API.
#include "CatalogoGrande.h"
#include "JetSql.h"
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Resident memory of the process, from /proc.
size_t HeapEmUso() {
    QFile f(u"/proc/self/statm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? size_t(campos[1].toULongLong()) * 4096 : 0;
}

// The large catalogue with the result table created.
struct Ambiente : CatalogoGrande {
    Ambiente() {
        if (ok)
            modulo->CDS->CreateDataSet();
    }
};

Ambiente& Env() {
    static Ambiente env;
    return env;
}

void BM_RawSQLite(benchmark::State& state) {
    Ambiente& env = Env();
    if (!env.ok) {
        state.SkipWithError("large catalogue not found (build target catalogo_large_db)");
        return;
    }
    const QByteArray sql = JetSql::ParaSQLite(env.modulo->Query->SQLOriginal()).sql.toUtf8();
    sqlite3* db = env.modulo->ADOConnection->Handle();
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        size_t bytes = 0;
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    bytes += size_t(sqlite3_column_bytes(st, c));
                else
                    bytes += size_t(sqlite3_column_int64(st, c));
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = double(rows);
}

void BM_QueryIntoCDS(benchmark::State& state) {
    Ambiente& env = Env();
    if (!env.ok) {
        state.SkipWithError("large catalogue not found (build target catalogo_large_db)");
        return;
    }
    Tdm& d = *env.modulo;
    double queryMb = 0, totalMb = 0;
    for (auto _ : state) {
        d.Query->Close();
        d.CDS->EmptyDataSet();
        malloc_trim(0);
        const size_t antes = HeapEmUso();
        d.Query->Executa(d.Query->SQLOriginal());
        const size_t depoisQuery = HeapEmUso();
        TDataSet::RowCopier copia(*d.Query, *d.CDS);
        d.CDS->DisableControls();
        for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
            copia.AppendCurrent();
        d.CDS->EnableControls();
        const size_t depoisCds = HeapEmUso();
        queryMb = double(depoisQuery - antes) / 1e6;
        totalMb = double(depoisCds - antes) / 1e6;
    }
    state.counters["rows"] = double(d.CDS->RecordCount());
    state.counters["query_MB"] = queryMb;
    // Query and result table together (the result table reuses what the query's growth freed).
    state.counters["query_and_cds_MB"] = totalMb;
}

} // namespace

BENCHMARK(BM_RawSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QueryIntoCDS)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
