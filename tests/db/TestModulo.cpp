/*
 * Tests the data module against real catalogue files written to temporary folders. The fixture
 * writes a small catalogue, builds a Tdm whose paths point at that folder, and calls
 * DataModuleCreate(), which connects. The tests then look at the paths, the read-only connection,
 * the joins behind the shared datasets and the columns of the result table. The file must exist
 * before DataModuleCreate() runs; the last suite breaks that condition on purpose and expects an
 * exception.
 */
#include "TestCommon.h"
#include "module.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Fixture = uR"(
    insert into linhaitem values (1, 'Leve');
    insert into montadora values (1, 'FORD');
    insert into veiculo values (1, 1, 'Escort', 'Escort 1.6');
    insert into imagens values (1, x'89504E47');
    insert into item (iditem, produto, idimagem, idlinha, diamext) values
        ('COM', 'Disco de Freio', 1, 1, 256.5),
        ('SEMFOTO', 'Disco de Freio', 7, 1, 240),
        ('SEMLINHA', 'Tambor de Freio', 1, 9, 228);
    insert into aplicacao (iditem, idveiculo, idmontadora, ano, anoini, eixo) values
        ('COM', 1, 1, '1998...', '1998-01-01 00:00:00', 'Dianteiro'),
        ('SEMFOTO', 1, 1, '', NULL, 'Traseiro'),
        ('SEMLINHA', 1, 1, '', NULL, 'Traseiro');
)"_s;

// Sorts the values so that expectations do not depend on the row order of the query. The dataset
// is left at its end, not on the row where it stood before.
QStringList Codigos(TDataSet& ds, const QString& campo) {
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.FieldByName(campo)->AsString();
    l.sort();
    return l;
}

class Modulo : public testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test goes on to use a module
    // that was never built.
    void SetUp() override {
        ASSERT_TRUE(testcommon::WriteCatalogue(dir.filePath(u"catalogo.mdb"_s), Fixture));
        // The path given ends in Catalogo, while the file on disk is catalogo.mdb; the tests
        // expect the derived paths in lower case.
        modulo =
            std::make_unique<Tdm>(uAmbiente{uArquivo(dir.filePath(QStringLiteral("Catalogo")), dir.path())});
        modulo->DataModuleCreate();
    }
    // Declared before the module so that it is destroyed after it: the connection goes away first,
    // then the folder holding its file.
    QTemporaryDir dir;
    std::unique_ptr<Tdm> modulo;
};

TEST_F(Modulo, PathsAndConnection) {
    // The folder comes back with a closing slash, which QTemporaryDir::path() does not have.
    EXPECT_EQ(modulo->PastaSistema(), dir.path() + u'/');
    EXPECT_EQ(modulo->ArquivoZip(), dir.path() + u"/catalogo.zip"_s);
    EXPECT_EQ(modulo->ADOConnection->ConnectionString, u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s +
                                                           dir.path() +
                                                           u"/catalogo.mdb;Persist Security Info=False"_s);
    EXPECT_TRUE(modulo->ADOConnection->Connected());
    modulo->DefineLingua(u"English"_s);
    EXPECT_EQ(modulo->Lingua(), u"English"_s);
}

// Each module keeps its own folders, catalogue, archive path and language; nothing is shared.
TEST_F(Modulo, TwoModulesSideBySide) {
    QTemporaryDir outra;
    ASSERT_TRUE(testcommon::WriteCatalogue(
        outra.filePath(u"catalogo.mdb"_s),
        u"insert into item (iditem, produto) values ('OUTRO', 'Cubo de Roda');"_s));
    // Declared after its folder for the same reason as in the fixture: it is destroyed first.
    Tdm segundo(uAmbiente{uArquivo(outra.filePath(QStringLiteral("Catalogo")), outra.path())});
    segundo.DataModuleCreate();
    // Both languages are set before either is read. If the modules shared one variable, the second
    // call would overwrite the first and the check on modulo would fail.
    modulo->DefineLingua(u"English"_s);
    segundo.DefineLingua(u"Español"_s);
    EXPECT_EQ(modulo->PastaSistema(), dir.path() + u'/');
    EXPECT_EQ(segundo.PastaSistema(), outra.path() + u'/');
    EXPECT_EQ(modulo->ArquivoCatalogo(), dir.filePath(u"catalogo.mdb"_s));
    EXPECT_EQ(segundo.ArquivoCatalogo(), outra.filePath(u"catalogo.mdb"_s));
    EXPECT_EQ(modulo->ArquivoZip(), dir.filePath(u"catalogo.zip"_s));
    EXPECT_EQ(segundo.ArquivoZip(), outra.filePath(u"catalogo.zip"_s));
    EXPECT_EQ(modulo->Lingua(), u"English"_s);
    EXPECT_EQ(segundo.Lingua(), u"Español"_s);
    // Each query borrows the connection of one module, so the item codes prove which catalogue
    // file that connection really reads.
    for (auto [m, esperado] : {std::pair{modulo.get(), QStringList{u"COM"_s, u"SEMFOTO"_s, u"SEMLINHA"_s}},
                               std::pair{&segundo, QStringList{u"OUTRO"_s}}}) {
        TADOQuery q;
        q.Connection = m->ADOConnection;
        q.SetSQL(u"select iditem from item"_s);
        q.Open();
        EXPECT_EQ(Codigos(q, u"iditem"_s), esperado);
    }
    modulo->Desconecta(); // reconnecting the first module finds its own catalogue again
    modulo->Conecta();
    EXPECT_EQ(modulo->BancoAberto(), dir.filePath(u"catalogo.mdb"_s));
}

TEST_F(Modulo, CatalogueIsOpenedReadOnly) {
    TADOQuery q;
    q.Connection = modulo->ADOConnection;
    q.SetSQL(u"delete from item"_s);
    // The statement is valid SQL on an existing table, so the exception comes from the mode in
    // which the file was opened.
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);
}

TEST_F(Modulo, SharedDatasetsJoinAsDeclared) {
    // The application query needs the item's line; the dimension query its picture.
    ASSERT_TRUE(modulo->Query->Executa(modulo->Query->SQLOriginal()));
    EXPECT_EQ(Codigos(*modulo->Query, u"iditem"_s), (QStringList{u"COM"_s, u"SEMFOTO"_s}));
    EXPECT_EQ(modulo->Query->FieldByName(u"origem"_s)->AsInteger(), 1);
    EXPECT_TRUE(modulo->Query->FieldByName(u"origem"_s)->ReadOnly);
    EXPECT_EQ(modulo->Query->FieldByName(u"anoini"_s)->DisplayFormat, u"dd/mm/yyyy"_s);

    ASSERT_TRUE(modulo->ItemConsQuery->Executa(modulo->ItemConsQuery->SQLOriginal()));
    // Here it is the other way round: SEMFOTO drops out because picture 7 does not exist, and the
    // missing line does not matter.
    EXPECT_EQ(Codigos(*modulo->ItemConsQuery, u"IDITEM"_s), (QStringList{u"COM"_s, u"SEMLINHA"_s}));
    EXPECT_EQ(modulo->ItemConsQuery->FieldByName(u"DIAMEXT"_s)->DataType(), TFieldType::Currency);

    TuADOQuery* item = modulo->ItemQuery;
    // The parameter needs its value before Open(), since it selects the single item to load.
    item->ParamByName(u"iditem"_s)->Value = u"SEMFOTO"_s;
    item->Open();
    ASSERT_EQ(item->RecordCount(), 1); // outer join: shown without a picture
    EXPECT_TRUE(item->FieldByName(u"imagem"_s)->IsNull());
    EXPECT_EQ(item->FieldByName(u"DIAMEXT"_s)->AsCurrency(), Currency::FromInt(240));
}

TEST_F(Modulo, ResultTableStartsWithItsColumnsInOrder) {
    // Creates the table in memory without running a query, so its columns come from their
    // declarations alone. The joined names pin both the set of columns and their order.
    modulo->CDS->CreateDataSet();
    QStringList nomes;
    for (const auto& f : modulo->CDS->Fields())
        nomes << f->FieldName();
    EXPECT_EQ(nomes.join(u','), u"montadora_descricao,veiculo_descricao,ano,eixo,tipo,produto,iditem,sistema,"
                                u"classificacao,lado,lancamento,idlinha,linha,origem,anoini,anofim"_s);
    EXPECT_EQ(modulo->CDS->FieldByName(u"anoini"_s)->DisplayFormat, u"dd/mm/yy"_s);
    EXPECT_TRUE(modulo->CDS->IsEmpty());
}

struct CasoFalha {
    const char* name;
    QByteArray conteudo; // empty: no file at all
};

class CatalogoRuim : public testing::TestWithParam<CasoFalha> {};

TEST_P(CatalogoRuim, RaisesTheDatabaseText) {
    QTemporaryDir dir;
    if (!GetParam().conteudo.isEmpty()) {
        // The file object ends with this block, which flushes and closes it before the module
        // tries to open the same path.
        QFile f(dir.filePath(u"catalogo.mdb"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().conteudo);
    }
    Tdm modulo(uAmbiente{uArquivo(dir.filePath(QStringLiteral("Catalogo")), dir.path())});
    try {
        modulo.DataModuleCreate();
        // FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "must not connect";
    } catch (const Exception& e) {
        // Checks only that the message names the file, because the rest of the wording differs
        // between a missing file and one that is not a database.
        EXPECT_TRUE(e.Message().contains(u"catalogo.mdb"_s)) << e.Message().toStdString();
    }
    EXPECT_FALSE(modulo.ADOConnection->Connected());
}

// The text case is 16 bytes repeated 200 times, 3200 bytes that exist and can be read but hold no
// database.
INSTANTIATE_TEST_SUITE_P(Casos, CatalogoRuim,
                         testing::Values(CasoFalha{"Missing", {}},
                                         CasoFalha{"Text", QByteArray("not a catalogue\n").repeated(200)}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
