// Deltas between editions on real SQLite files: what a delta makes of a copy of its base has the
// new edition's content, rows that repeat or hold NULLs included; a delta for another edition, a
// conflicting row or a damaged file leaves the copy as it was.
#include "Delta.h"
#include "Publicacao.h"
#include "Sqlite.h"
#include "TestCommon.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The raw bytes, used to show that a file was not touched at all. Hash below compares content
// instead and ignores the order of the rows.
QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs one or more statements on the file. The connection is local, so it is gone before the
// caller copies, hashes or compares the file.
bool Executa(const QString& arquivo, const std::string& sql) {
    db::Sqlite banco(QFile::encodeName(arquivo).toStdString(), db::Sqlite::Modo::Escrita);
    const bool ok = banco.Executa(sql);
    if (!ok)
        ADD_FAILURE() << banco.Erro();
    return ok;
}

// A file that cannot be hashed fails the test and gives an empty array, so a comparison that
// follows does not stop the program.
QByteArray Hash(const QString& arquivo) {
    QString erro;
    const auto h = publicacao::HashConteudo(arquivo, &erro);
    EXPECT_TRUE(h) << erro.toStdString();
    return h.value_or(QByteArray());
}

class Delta : public testing::Test {
protected:
    // Builds a fresh base for each test. After the inserts each application of D100 is there at
    // least twice, and item_mercado has gained two equal rows and one with a NULL item. With no
    // key to tell equal rows apart, a delta has to get their number right as well as their values.
    void SetUp() override {
        ASSERT_TRUE(d.isValid());
        base = d.filePath(u"base.mdb"_s);
        ASSERT_TRUE(testcommon::WriteCatalogueFromFixture(base, u"listagens.sql"_s));
        // Rows that repeat, in tables without a key.
        ASSERT_TRUE(Executa(base, "insert into aplicacao select * from aplicacao where iditem = 'D100';"
                                  "insert into montadoraitemcodigo values (1, 'D100', 'VW-111');"
                                  "insert into item_mercado values (1, 'D100'), (1, 'D100'), (2, NULL);"));
    }
    // A new edition: the base with `sql` run on it.
    QString Nova(const std::string& sql, const QString& nome = u"nova.mdb"_s) {
        QString nova = d.filePath(nome);
        // QFile::copy refuses to overwrite, so the file of an earlier case has to go first. A test
        // that needs two editions at once must give them different names, or the second replaces
        // the first.
        QFile::remove(nova);
        EXPECT_TRUE(QFile::copy(base, nova));
        EXPECT_TRUE(Executa(nova, sql));
        return nova;
    }
    // Where the delta writes the edition it makes; left over from an earlier case, it is overwritten.
    QString Copia() const { return d.filePath(u"copia.mdb"_s); }
    // The folder and the files in it are removed when the fixture is destroyed, so tests share
    // nothing.
    QTemporaryDir d;
    QString base;
};

TEST_F(Delta, TurnsACopyOfTheBaseIntoTheNewEdition) {
    // Each case starts from the untouched base, so the order does not matter. The first three
    // change how often a row occurs: "limit 1" adds a single copy, and max(rowid) picks one of two
    // equal rows, where a condition on the values alone would remove both. The last has no
    // statements, and a delta between equal editions must still be made and applied.
    struct Caso {
        const char* nome;
        std::string sql;
    } casos[] = {
        {"a third copy of a repeated row",
         "insert into aplicacao select * from aplicacao where iditem = 'D100' "
         "and idveiculo = 10 limit 1"},
        {"one of two equal rows removed",
         "delete from montadoraitemcodigo where rowid = (select max(rowid) from montadoraitemcodigo "
         "where codigo = 'VW-111')"},
        {"both equal rows removed", "delete from item_mercado where iditem = 'D100'"},
        {"NULLs in a table without a key", "update aplicacao set eixo = null, sistema = 'ABS' where iditem = "
                                           "'D200'; insert into aplicacao (iditem) values (null);"
                                           "delete from item_mercado where iditem is null"},
        {"a text that changes only its case",
         "update concorrenteitem set numero = lower(numero) where numero = "
         "'HP-9'"},
        {"a number stored as another type", "update aplicacao set emb = 1.5 where iditem = 'T300';"
                                            "update aplicacao set emb = 2 where iditem = 'P400'"},
        {"rows of keyed tables changed, added and removed",
         "update item set tipo = 'Sólido', diamext = 280.5 where iditem = 'D100';"
         "insert into item (iditem, produto) values ('N900', 'Polia');"
         "delete from item where iditem = 'C500'; update veiculo set modelo = null where idveiculo = 11"},
        {"a NULL in a primary key", "insert into imagens values (null, x'0102'), (7, x'03')"},
        {"empty texts and blobs, and a negative zero", "insert into aplicacao (iditem, ano, emb) values ('', "
                                                       "'', -0.0); insert into imagens values (8, x'');"
                                                       "update item set tipo = '' where iditem = 'D100'"},
        {"a table emptied", "delete from concorrenteitem"},
        {"a month at once",
         "update item set lancamento = 'S'; delete from aplicacao where iditem = 'D100';"
         "insert into aplicacao (iditem, idveiculo, idmontadora, ano) values ('N1', 1, 1, '2024'), "
         "('N1', 1, 1, '2024'); update montadoraitemcodigo set codigo = codigo || 'A';"
         "insert into atualizacao values ('2024-02-01 00:00:00')"},
        {"nothing", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nova = Nova(c.sql), delta = d.filePath(u"delta"_s), copia = Copia();
        QString erro;
        ASSERT_TRUE(delta::Gera(base, nova, delta, &erro)) << erro.toStdString();
        const QByteArray antes = Le(base);
        // The last argument states the content the base is supposed to have; here it is true.
        const delta::Aplicado r = delta::Aplica(base, copia, delta, Hash(base));
        // Aplica writes its result to the copy, and the base has to stay the same byte for byte.
        EXPECT_EQ(Le(base), antes);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        // The hash that Aplica reports and the one computed afresh from the written file must both
        // be that of the new edition. Checking only the first would miss a file that differs from
        // what was reported.
        EXPECT_EQ(r.conteudo, Hash(nova));
        EXPECT_EQ(Hash(copia), Hash(nova));
        // Equal rows do not prove a sound file, so SQLite's own check of its structure runs too.
        EXPECT_EQ(testcommon::IntegrityCheck(copia), u"ok"_s);
    }
}

// A catalogue with the base's rows under other rowids (rewritten, vacuumed) takes the delta too.
TEST_F(Delta, AppliesWhereTheRowsLieUnderOtherRowids) {
    // The delta is made against the base and its rowids, and it changes rows in the three tables
    // that are rebuilt below.
    const QString nova = Nova("delete from aplicacao where iditem = 'D100' and idveiculo = 10;"
                              "update montadoraitemcodigo set codigo = 'VW-112' where codigo = 'VW-111';"
                              "delete from item_mercado where iditem is null"),
                  delta = d.filePath(u"delta"_s);
    QString erro;
    ASSERT_TRUE(delta::Gera(base, nova, delta, &erro)) << erro.toStdString();
    // Each table is emptied and refilled from a sorted copy, which gives the same rows other
    // rowids. The helper table is dropped each time because an extra table would change the
    // content.
    const QString outra =
        Nova("create table t as select * from aplicacao order by iditem desc;"
             "delete from aplicacao; insert into aplicacao select * from t; drop table t;"
             "create table t as select * from montadoraitemcodigo order by codigo desc;"
             "delete from montadoraitemcodigo; insert into montadoraitemcodigo select * from t;"
             "drop table t; create table t as select * from item_mercado order by rowid desc;"
             "delete from item_mercado; insert into item_mercado select * from t; drop table t;",
             u"outra.mdb"_s);
    // The test means something only if the rebuilt file still holds the base's content. It also
    // makes the base's hash a true statement about this file in the call below.
    ASSERT_EQ(Hash(outra), Hash(base));
    const QString copia = Copia();
    const delta::Aplicado r = delta::Aplica(outra, copia, delta, Hash(base));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(Hash(copia), Hash(nova));
    EXPECT_EQ(r.conteudo, Hash(nova));
}

TEST_F(Delta, ADeltaThatDoesNotFitLeavesTheCopyAsItWas) {
    // The delta changes one row, adds one and removes others, so the cases below can break it at
    // different points.
    const QString nova = Nova("update item set tipo = 'X' where iditem = 'D100';"
                              "insert into aplicacao (iditem) values ('D100');"
                              "delete from aplicacao where rowid = (select min(rowid) from aplicacao);"
                              "delete from montadoraitemcodigo where codigo = 'FI-222'"),
                  delta = d.filePath(u"delta"_s);
    QString erro;
    ASSERT_TRUE(delta::Gera(base, nova, delta, &erro)) << erro.toStdString();
    // A row removed by its values is looked for after those removed by their place: a missing one
    // rolls back rows already removed.
    const QString semItem = Nova("delete from item where iditem = 'D100'", u"sem-item.mdb"_s),
                  outra = Nova("update item set tipo = 'Y' where iditem = 'D100'", u"outra.mdb"_s),
                  semNumero =
                      Nova("delete from montadoraitemcodigo where codigo = 'FI-222'", u"sem-numero.mdb"_s);
    struct Caso {
        const char* nome;
        QString edicao;
        // In the first case this is the true hash of another edition, which is enough for a
        // refusal. The next three claim the base's hash for a file that is not the base, so they
        // get past that check and fail on the rows themselves.
        QByteArray hashDito; // what the caller says the copy holds
        QString causa;
    } casos[] = {
        {"another edition, by its hash", outra, Hash(outra), u"outra edição"_s},
        {"a row the delta changes is missing", semItem, Hash(base), u"não está no catálogo"_s},
        {"a row the delta changes differs", outra, Hash(base), u"difere"_s},
        {"a row the delta removes is missing", semNumero, Hash(base), u"não está no catálogo"_s},
        {"not a hash", base, "xyz"_ba, u"hash"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString copia = Copia();
        // Clears the result of the previous case, so that whatever exists afterwards comes from
        // this call.
        QFile::remove(copia);
        const QByteArray antes = Le(c.edicao);
        const delta::Aplicado r = delta::Aplica(c.edicao, copia, delta, c.hashDito);
        EXPECT_FALSE(r.ok);
        // The reason is checked as well, since a refusal for another cause would leave the
        // intended check untested.
        EXPECT_TRUE(r.erro.contains(c.causa)) << r.erro.toStdString();
        EXPECT_TRUE(r.conteudo.isEmpty());
        EXPECT_EQ(Le(c.edicao), antes);
        // A refusal may come before the copy is made or after it. Either is accepted, but a copy
        // that exists must equal its source byte for byte.
        if (QFile::exists(copia)) {
            EXPECT_EQ(Le(copia), antes);
        }
        // SQLite keeps its rollback data in a file with this ending; one left behind would mean a
        // transaction that was not finished.
        EXPECT_FALSE(QFile::exists(copia + u"-journal"_s));
    }
}

TEST_F(Delta, ADamagedDeltaFailsCleanly) {
    const QString nova = Nova("update item set tipo = 'Sólido Novo' where iditem = 'D100';"
                              "insert into aplicacao (iditem, ano) values ('D100', 'ANO-NOVO')"),
                  delta = d.filePath(u"delta"_s);
    QString erro;
    ASSERT_TRUE(delta::Gera(base, nova, delta, &erro)) << erro.toStdString();
    // The delta is a changeset packed by qCompress, so it can be unpacked, altered and packed
    // again.
    const QByteArray bom = Le(delta), changeset = qUncompress(bom);
    QByteArray meio = bom, valor = changeset, tabela = changeset;
    // Flips a single bit in the middle byte, which is certain to change it.
    meio[meio.size() / 2] = char(meio[meio.size() / 2] ^ 0x20);
    // Altered before compression: the file is whole, what it says is not.
    valor.replace("ANO-NOVO", "ANO-NOVA");
    // Both replacements keep the length, nine letters for nine here, so the rest of the changeset
    // stays in its place. Packing again also gives a matching checksum, so unpacking does not
    // reveal the change.
    tabela.replace("aplicacao", "aplicacaX");
    struct Caso {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"cut in half", bom.left(bom.size() / 2)},
        {"cut by one byte", bom.chopped(1)},
        {"one byte altered", meio},
        {"a row's value altered", qCompress(valor)},
        {"a table's name altered", qCompress(tabela)},
        {"an uncompressed changeset", changeset},
        {"a changeset cut short", qCompress(changeset.left(changeset.size() - 5))},
        {"not a delta", "PK\x03\x04 nada disso"_ba.repeated(20)},
        {"empty", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // If a replacement found nothing to replace, the case could end up with the good delta and
        // test nothing.
        ASSERT_NE(c.bytes, bom);
        QFile f(delta);
        // The same file is rewritten for each case, and truncating it keeps no tail of a longer
        // predecessor.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const QByteArray antes = Le(base);
        const delta::Aplicado r = delta::Aplica(base, Copia(), delta, Hash(base));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_EQ(Le(base), antes);
    }
    // A delta file that does not exist is a failure like the others.
    EXPECT_FALSE(delta::Aplica(base, Copia(), d.filePath(u"nenhum"_s), Hash(base)).ok);
}

TEST_F(Delta, EditionsWithOtherTablesGetNoDelta) {
    // An added column is enough for a refusal. The message must name the tables as the cause, and
    // no delta file may remain.
    const QString nova = Nova("alter table item add column novo INTEGER"), delta = d.filePath(u"delta"_s);
    QString erro;
    EXPECT_FALSE(delta::Gera(base, nova, delta, &erro));
    EXPECT_TRUE(erro.contains(u"tabelas"_s)) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(delta));
}

// The same tables, columns and keys, but a column of another type: the base's column would store
// the values the delta carries otherwise, so the proof apply reads the result whole.
TEST_F(Delta, AColumnOfAnotherTypeGetsNoDelta) {
    // The table is rebuilt with descricao as BLOB, a type under which SQLite keeps 42 as an
    // integer. A column with text affinity would store the text '42' instead, so the same value
    // ends up different in the two editions.
    const QString
        nova = Nova(
            "create table t as select * from concorrente; drop table concorrente;"
            "create table concorrente (idconcorrente INTEGER PRIMARY KEY, descricao BLOB);"
            "insert into concorrente select * from t; drop table t;"
            "update concorrente set descricao = 42 where idconcorrente = (select min(idconcorrente) from "
            "concorrente)"),
        delta = d.filePath(u"delta"_s);
    QString erro;
    EXPECT_FALSE(delta::Gera(base, nova, delta, &erro));
    // This wording ties the refusal to the result not matching the new edition, rather than to the
    // comparison of tables that the previous test expects.
    EXPECT_TRUE(erro.contains(u"não reproduz"_s)) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(delta));
}

// The hash of a file is that of its rows, whatever their order, and a delta's hash agrees with it.
TEST_F(Delta, ContentHashIsTheSumOfTheRows) {
    // Rewriting the table in another order and then vacuuming moves rows and pages about but
    // changes no value.
    const QString ordem =
        Nova("create table t as select * from aplicacao order by iditem desc;"
             "delete from aplicacao; insert into aplicacao select * from t; drop table t; vacuum");
    EXPECT_EQ(Hash(ordem), Hash(base));
    // Small differences that the hash must notice. The first adds a third copy of a row already
    // there twice, which a hash over distinct rows would miss. Dropping imagens shows that a table
    // counts even when it has no rows to add.
    struct Caso {
        const char* nome;
        std::string sql;
    } casos[] = {
        {"a row that repeats once more", "insert into item_mercado values (1, 'D100')"},
        {"the case of a text", "update concorrenteitem set numero = lower(numero) where numero = 'HP-9'"},
        {"an empty table dropped", "drop table imagens"},
        {"a table emptied", "delete from atualizacao"},
    };
    // Each edition is made from the base again, so one change at a time is compared with it.
    for (const Caso& c : casos)
        EXPECT_NE(Hash(Nova(c.sql)), Hash(base)) << c.nome;
}

} // namespace
