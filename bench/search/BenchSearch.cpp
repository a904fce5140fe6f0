// The two widest searches of the large catalogue, from building the statement to the result
// table filled with its header rows, and the loading of every lookup list, each against the
// same statements stepped with the raw SQLite API doing the same work (the lists built); the
// ranking by the closest measure over every disc against the plain dimension search of the same
// inputs; the quick number search per key against an SQLite LIKE prefix query on a normalised,
// indexed column, and the build of its index against sorting its keys, on the catalogue and on
// four times it.
#include "BuscaRapida.h"
#include "CatalogoGrande.h"
#include "JetSql.h"
#include "Listas.h"
#include "Metas.h"
#include "Pesquisa.h"
#include "Proximidade.h"
#include "Traducao.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cctype>
#include <climits>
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

// The index's numbers in an SQLite table with the normalised number in an indexed column, and
// what a clerk types, one key at a time, for numbers of every kind.
struct Numeros {
    sqlite3* db = nullptr;
    sqlite3_stmt* like = nullptr;
    QStringList digitados;
    explicit Numeros(const TBuscaRapida& indice) {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "create table n (chave text collate nocase, numero text, dono text, item text)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "insert into n values (?, ?, ?, ?)", -1, &ins, nullptr);
        for (QChar c : u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s)
            for (const TBuscaRapida::TResultado& r : indice.Procura(QString(c), INT_MAX)) {
                const QByteArray campos[] = {TBuscaRapida::Normaliza(r.numero).toUtf8(), r.numero.toUtf8(),
                                             r.dono.toUtf8(), r.item.toUtf8()};
                for (int i = 0; i < 4; ++i)
                    sqlite3_bind_text(ins, i + 1, campos[i].constData(), int(campos[i].size()),
                                      SQLITE_TRANSIENT);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "create index n_chave on n (chave)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "select numero, dono, item from n where chave like ?1 order by chave limit ?2",
                           -1, &like, nullptr);
        for (const QString& numero : {u"DF1003"_s, u"030012640"_s, u"VZ-00010G"_s, u"bd 5555"_s}) {
            const QString n = TBuscaRapida::Normaliza(numero);
            for (qsizetype i = 1; i <= n.size(); ++i)
                digitados << n.left(i);
        }
    }
    ~Numeros() {
        sqlite3_finalize(like);
        sqlite3_close(db);
    }
    // Every key's prefix query, reading the rows a list would show.
    void Like() {
        size_t soma = 0;
        for (const QString& d : digitados) {
            const QByteArray p = d.toUtf8() + '%';
            sqlite3_bind_text(like, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(like, 2, proximidade::MaximoLinhas);
            while (sqlite3_step(like) == SQLITE_ROW)
                for (int c = 0; c < 3; ++c)
                    soma += size_t(sqlite3_column_bytes(like, c));
            sqlite3_reset(like);
        }
        benchmark::DoNotOptimize(soma);
    }
};

// The number tables of the large catalogue, copied once per letter of `copias` with the letter
// before each code and number: as many numbers again, each copy as varied as the original.
QString Multiplica(const QString& grande, const QString& destino, const char* copias) {
    QFile::remove(destino);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(destino).constData(), &db);
    QString sql = u"attach '%1' as g; create temp table k (p text);"_s.arg(grande);
    for (const char* c = copias; *c; ++c)
        sql += u"insert into k values ('%1');"_s.arg(QLatin1Char(*c));
    sql += uR"(
create table item (iditem varchar(20));
insert into item select k.p || i.iditem from k cross join g.item i;
create table montadora as select idmontadora, descricao from g.montadora;
create index montadora_id on montadora (idmontadora);
create table montadoraitemcodigo (idmontadora integer, iditem varchar(20), codigo varchar(40));
insert into montadoraitemcodigo select c.idmontadora, k.p || c.iditem, k.p || c.codigo from k cross join g.montadoraitemcodigo c;
create table concorrente as select idconcorrente, descricao from g.concorrente;
create index concorrente_id on concorrente (idconcorrente);
create table concorrenteitem (idconcorrente integer, iditem varchar(20), numero varchar(40));
insert into concorrenteitem select n.idconcorrente, k.p || n.iditem, k.p || n.numero from k cross join g.concorrenteitem n;
)"_s;
    char* erro = nullptr;
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
    QString r = erro ? QString::fromUtf8(erro) : QString();
    sqlite3_free(erro);
    sqlite3_close(db);
    return r;
}

// The baseline of the index build: the same three statements stepped with the raw API, each number
// trimmed and reduced to its upper-cased letters and digits, the keys sorted in a vector.
size_t ChavesOrdenadas(sqlite3* db) {
    std::vector<std::string> chaves;
    for (const char* sql : {"select iditem, '', iditem from item",
                            "select c.codigo, m.descricao, c.iditem from montadoraitemcodigo c, montadora m "
                            "where m.idmontadora = c.idmontadora",
                            "select n.numero, c.descricao, n.iditem from concorrenteitem n, concorrente c "
                            "where c.idconcorrente = n.idconcorrente"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string chave;
            for (const char* c = t; c && *c; ++c)
                if (std::isalnum(static_cast<unsigned char>(*c)))
                    chave += char(std::toupper(static_cast<unsigned char>(*c)));
            if (!chave.empty())
                chaves.push_back(std::move(chave));
        }
        sqlite3_finalize(st);
    }
    std::sort(chaves.begin(), chaves.end());
    return chaves.size();
}

// A catalogue's number tables, for the index and for the raw baseline.
struct Copia {
    TADOConnection conexao;
    sqlite3* db = nullptr;
    explicit Copia(const QString& arquivo) {
        conexao.DatabasePath = arquivo;
        conexao.Open();
        db = conexao.Handle();
    }
};

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    QCoreApplication app(argc, argv);
    Ambiente env;
    if (!env.ok) {
        std::fprintf(stderr, "large catalogue not found (build target catalogo_large_db)\n");
        return 1;
    }
    TPesquisa& p = *env.pesquisa;
    sqlite3* db = env.modulo->ADOConnection->Handle();
    const QString codigo = p.SqlCodigo(p.ArgumentosItem(Todos), env.filtros).sql;
    metas.Razao(
        "\"TODOS\" code search / raw stepping", 1.5,
        [&] { p.PesquisaCodigo(p.ArgumentosItem(Todos), env.filtros); }, [&] { PassoCru(db, codigo); });
    EntradaAplicacao todas{env.listas.Montadora, {}, {}, u"    "_s};
    todas.Montadora.Texto = Todas;
    const QString aplicacao = p.SqlAplicacao(todas, env.filtros).sql;
    metas.Razao(
        "\"TODAS\" application search / raw stepping", 1.5, [&] { p.PesquisaAplicacao(todas, env.filtros); },
        [&] { PassoCru(db, aplicacao); });
    TListasPrincipais listas;
    metas.Razao(
        "lookup lists / raw stepping into lists", 1.5, [&] { CarregaListas(*env.modulo, listas, false); },
        [&] {
            std::vector<QStringList> cruas(size_t(kListas.size()));
            for (qsizetype i = 0; i < kListas.size(); ++i)
                ListaCrua(db, kListas[i], cruas[size_t(i)]);
            benchmark::DoNotOptimize(cruas.data());
        },
        11);

    const EntradaDimensoes disco = DiscoMedido();
    proximidade::TProximidade ranking(p);
    metas.Razao(
        "closest-measure ranking of every disc / plain dimension search", 2.0,
        [&] { ranking.Pesquisa(disco, env.filtros); }, [&] { p.PesquisaDimensoes(disco, env.filtros); });
    const auto ms = [](const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
        return double(t.nsecsElapsed()) / 1e6;
    };
    metas.Valor("closest-measure ranking, candidates kept", 50, "ms",
                [&] { return ms([&] { ranking.Pesquisa(disco, env.filtros); }); });
    metas.Valor("closest-measure ranking, candidates read (first search on a product)", 50, "ms", [&] {
        ranking.Descarta();
        return ms([&] { ranking.Pesquisa(disco, env.filtros); });
    });

    // The index build against sorting the same keys, on the catalogue and on four times it; and
    // the build at four times against four builds at once, which a linear build keeps near 1.
    QTemporaryDir pasta;
    const QString umaVez = pasta.filePath(u"1x.sqlite"_s), quatroVezes = pasta.filePath(u"4x.sqlite"_s);
    for (const auto& [arquivo, copias] : {std::pair{umaVez, "A"}, std::pair{quatroVezes, "ABCD"}})
        if (const QString erro = Multiplica(env.modulo->BancoAberto(), arquivo, copias); !erro.isEmpty()) {
            std::fprintf(stderr, "copying the numbers: %s\n", qPrintable(erro));
            return 1;
        }
    Copia um(umaVez), quatro(quatroVezes);
    // Each build into an index of its own, so that its memory counts and is given back.
    const auto constroi = [](Copia& copia) { TBuscaRapida().Constroi(copia.conexao); };
    for (const auto& vezes : {std::pair{"1x", &um}, std::pair{"4x", &quatro}}) {
        Copia* copia = vezes.second;
        metas.Razao(
            std::string("quick search index build / sorted vector of the same keys, ") + vezes.first, 1.2,
            [=] { constroi(*copia); }, [copia] { benchmark::DoNotOptimize(ChavesOrdenadas(copia->db)); }, 9);
    }
    metas.Razao(
        "quick search index build, 4x / four builds at 1x", 1.2, [&] { constroi(quatro); },
        [&] {
            for (int i = 0; i < 4; ++i)
                constroi(um);
        },
        9);
    TBuscaRapida indice;
    indice.Constroi(*env.modulo->ADOConnection);
    Numeros numeros(indice);
    size_t achados = 0;
    metas.Razao(
        "quick search per key / SQLite LIKE on a normalised indexed column", 1.0,
        [&] {
            for (const QString& d : numeros.digitados)
                achados += size_t(indice.Procura(d, proximidade::MaximoLinhas).size());
        },
        [&] { numeros.Like(); });
    return metas.Roda(argc, argv);
}
