// The two widest searches of the large catalogue, from building the statement to the result
// table filled with its header rows, and the loading of every lookup list, each against the
// same statements stepped with the raw SQLite API doing the same work (the lists built).
#include "CatalogoGrande.h"
#include "JetSql.h"
#include "Listas.h"
#include "Metas.h"
#include "Pesquisa.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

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

sqlite3_stmt* Prepara(sqlite3* db, const QString& jet) {
    const QByteArray sql = JetSql::ParaSQLite(jet).sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    return st;
}

// Steps a statement touching every column of every row.
void PassoCru(sqlite3* db, const QString& jet) {
    sqlite3_stmt* st = Prepara(db, jet);
    const int n = sqlite3_column_count(st);
    size_t soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                const unsigned char* t = sqlite3_column_text(st, c);
                soma += size_t(sqlite3_column_bytes(st, c)) + (t ? *t : 0);
            } else {
                soma += size_t(sqlite3_column_int64(st, c));
            }
        }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(soma);
}

// The least a list needs: each row's first column as a trimmed text appended to a list.
void ListaCrua(sqlite3* db, const QString& jet, QStringList& lista) {
    sqlite3_stmt* st = Prepara(db, jet);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        lista << QString::fromUtf8(t, sqlite3_column_bytes(st, 0)).trimmed();
    }
    sqlite3_finalize(st);
}

// The statements CarregaListas runs at start-up, in its order.
const QStringList kListas{u"select iditem from item                order by iditem"_s,
                          u"select descricao from montadora order by descricao"_s,
                          u"select descricao from montadora order by descricao"_s,
                          u"select descricao from linhaitem order by descricao"_s,
                          u"select idlinha   from linhaitem order by descricao"_s,
                          u"select descricao from concorrente order by descricao"_s,
                          u"select descricao from mercado order by descricao"_s,
                          u"select idconcorrente from concorrente order by descricao"_s,
                          u"select idmontadora from montadora order by descricao"_s,
                          u"select idmontadora from montadora order by descricao"_s,
                          u"select idmercado from mercado order by descricao"_s};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    static Ambiente env;
    if (!env.ok) {
        std::fprintf(stderr, "large catalogue not found (build target catalogo_large_db)\n");
        return 1;
    }
    TPesquisa& p = *env.pesquisa;
    sqlite3* db = env.modulo->ADOConnection->Handle();
    const QString codigo = p.SqlCodigo(p.ArgumentosItem(Todos), env.filtros).sql;
    metas::Razao(
        "\"TODOS\" code search / raw stepping", 1.5,
        [&] { p.PesquisaCodigo(p.ArgumentosItem(Todos), env.filtros); }, [&] { PassoCru(db, codigo); });
    EntradaAplicacao todas{env.listas.Montadora, {}, {}, u"    "_s};
    todas.Montadora.Texto = Todas;
    const QString aplicacao = p.SqlAplicacao(todas, env.filtros).sql;
    metas::Razao(
        "\"TODAS\" application search / raw stepping", 1.5, [&] { p.PesquisaAplicacao(todas, env.filtros); },
        [&] { PassoCru(db, aplicacao); });
    TListasPrincipais listas;
    metas::Razao(
        "lookup lists / raw stepping into lists", 1.5, [&] { CarregaListas(*env.modulo, listas, false); },
        [&] {
            std::vector<QStringList> cruas(size_t(kListas.size()));
            for (qsizetype i = 0; i < kListas.size(); ++i)
                ListaCrua(db, kListas[i], cruas[size_t(i)]);
            benchmark::DoNotOptimize(cruas.data());
        },
        11);
    return metas::Roda(argc, argv);
}
