// The comparison of two editions of the large catalogue (2 000 changed items, 5 000 changed
// applications, numbers added and removed), and of the same changes in a pair four times larger,
// against sqldiff on the same two files (a child process, its output discarded). Goals: at most
// the time of sqldiff, and under 20 MB of peak memory above what the process held before, at
// both sizes.
#include "CatalogoGrande.h"
#include "Edicoes.h"
#include "Metas.h"
#include "Processo.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

bool Executa(const QString& arquivo, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(arquivo.toUtf8().constData(), &db);
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// Every item, its applications and numbers copied `vezes - 1` times more under new codes (a
// "~" and the copy's number after the code), each table then rewritten in the order of its item
// codes as the generator writes it, so that a copy's rows lie beside their item's.
std::string Multiplica(int vezes) {
    std::string sql = "begin;";
    for (const std::string t :
         {"item", "aplicacao", "montadoraitemcodigo", "concorrenteitem", "item_mercado"}) {
        sql += "create temp table o as select * from main." + t + ";create temp table u as select * from o;";
        for (int k = 1; k < vezes; ++k) {
            const std::string sufixo = " || '~" + std::to_string(k) + "'";
            sql += "create temp table t as select * from o;update t set iditem = iditem" + sufixo + ";";
            if (t == "montadoraitemcodigo")
                sql += "update t set codigo = codigo" + sufixo + ";";
            sql += "insert into u select * from t;drop table t;";
        }
        sql.append("delete from main.")
            .append(t)
            .append(";insert into main.")
            .append(t)
            .append(" select * from u order by iditem collate nocase;drop table o;drop table u;");
    }
    return sql + "commit;";
}

// The previous edition and the new one, `vezes` times the large catalogue.
struct Par {
    QString anterior, nova;
    bool ok = false;

    Par(const QString& origem, const QString& pasta, int vezes) {
        anterior = pasta + u"/anterior%1.mdb"_s.arg(vezes);
        nova = pasta + u"/nova%1.mdb"_s.arg(vezes);
        if (!QFile::copy(origem, anterior) || (vezes > 1 && !Executa(anterior, Multiplica(vezes))) ||
            !QFile::copy(anterior, nova))
            return;
        // The same changes at every size, in the rows of the original catalogue.
        const std::string original = " and instr(iditem, '~') = 0;";
        const std::string mudancas =
            "begin;"
            "update item set diamext = coalesce(diamext, 0) + 1 where rowid % 25 = 0" +
            original + "update item set lancamento = 'S' where rowid % 25 = 1" + original +
            "delete from aplicacao where rowid % 160 = 0" + original +
            "insert into aplicacao select iditem, idveiculo, idmontadora, ano || ' ', anoini, anofim, eixo,"
            " emb, sistema, lado, classificacao from aplicacao where rowid % 160 = 1" +
            original + "update montadoraitemcodigo set codigo = codigo || 'A' where rowid % 100 = 0" +
            original + "delete from concorrenteitem where rowid % 100 = 0" + original +
            "insert into atualizacao values ('2030-01-01 00:00:00');"
            "commit;";
        ok = Executa(nova, mudancas);
    }
};

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    const QString origem = CatalogoGrande::Arquivo();
    if (origem.isEmpty())
        return 1;
    QTemporaryDir pasta;
    size_t mudancas[5] = {};
    std::vector<std::unique_ptr<Par>> pares; // the goals read them until Roda returns
    for (int vezes : {1, 4}) {
        const Par& par = *pares.emplace_back(std::make_unique<Par>(origem, pasta.path(), vezes));
        if (!par.ok)
            return 1;
        const std::string n = std::to_string(vezes) + "x";
        const auto compara = [&par, &mudancas, vezes] {
            mudancas[vezes] = edicao::Compara(par.anterior, par.nova).mudancas.size();
        };
        const std::vector<std::string> sqldiff{"/usr/bin/sqldiff", par.anterior.toStdString(),
                                               par.nova.toStdString()};
        metas.Razao(
            "edition comparison / sqldiff, " + n, 1.0, compara, [sqldiff] { processo::Roda(sqldiff); }, 5);
        metas.Valor(
            "edition comparison: peak memory, " + n, 20, "MB", [compara] { return metas::PicoMb(compara); },
            3);
    }
    const int r = metas.Roda(argc, argv);
    std::printf("changes found: %zu at 1x, %zu at 4x\n", mudancas[1], mudancas[4]);
    return r;
}
