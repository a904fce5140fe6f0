// Loading the whole application query of the large catalogue into the result table, against
// stepping the same statement with the raw SQLite API; and what the emptied table keeps.
#include "CatalogoGrande.h"
#include "JetSql.h"
#include "Metas.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct Ambiente : CatalogoGrande {
    Ambiente() {
        if (ok)
            modulo->CDS->CreateDataSet();
    }
};

// Steps the statement reading every column of every row, as any loader must.
void PassoCru(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    size_t soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            soma += sqlite3_column_type(st, c) == SQLITE_TEXT ? size_t(sqlite3_column_bytes(st, c))
                                                              : size_t(sqlite3_column_int64(st, c));
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(soma);
}

// The search's load: the query fetched, its rows copied into the result table.
void Esvazia(Tdm& d) {
    d.Query->Close();
    d.CDS->EmptyDataSet();
}

void Carrega(Tdm& d) {
    d.Query->Executa(d.Query->SQLOriginal());
    TDataSet::RowCopier copia(*d.Query, *d.CDS);
    d.CDS->DisableControls();
    for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
        copia.AppendCurrent();
    d.CDS->EnableControls();
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    QCoreApplication app(argc, argv);
    Ambiente env;
    if (!env.ok) {
        std::fprintf(stderr, "large catalogue not found (build target catalogo_large_db)\n");
        return 1;
    }
    Tdm& d = *env.modulo;
    const QByteArray sql = JetSql::ParaSQLite(d.Query->SQLOriginal()).sql.toUtf8();
    metas.Razao(
        "load: query into result table / raw stepping", 1.5, [&] { Carrega(d); },
        [&] { PassoCru(d.ADOConnection->Handle(), sql); }, 7, [&] { Esvazia(d); });
    // After a large search the emptied table and closed query keep nothing of it.
    metas.Valor(
        "memory kept after emptying the result table", 1, "MB",
        [&] {
            Carrega(d);
            Esvazia(d);
            return double(d.CDS->ReservedBytes() + d.Query->ReservedBytes()) / 1e6;
        },
        3);
    return metas.Roda(argc, argv);
}
