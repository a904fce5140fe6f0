// The comparison of two catalogue editions over fixture editions, and its report read back from
// the PDF and the workbook.
#include "DbError.h"
#include "Edicoes.h"
#include "RelNovidades.h"
#include "ReportFixture.h"
#include "RptDevices.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "module.h"
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using edicao::TMudanca;
using S = edicao::TSecao;

namespace edicao {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TMudanca; elsewhere a failed vector comparison would print raw bytes. The section appears as its
// integer value, and a null and an empty string look the same.
void PrintTo(const TMudanca& m, std::ostream* os) {
    *os << '{' << int(m.secao) << ' ' << m.iditem.toStdString() << " | " << m.texto1.toStdString() << " | "
        << m.texto2.toStdString() << " | " << m.antes.toStdString() << " | " << m.depois.toStdString() << '}';
}
} // namespace edicao

namespace {

// Shared by both editions: lines, automakers, makers.
const QString kBase = u"INSERT INTO linhaitem VALUES (1, 'Leve'), (2, 'Pesada');"
                      u"INSERT INTO montadora VALUES (1, 'FIAT'), (2, 'VW');"
                      u"INSERT INTO concorrente VALUES (1, 'Fremax');"_s;

// A1 changes dimensions and gets an application and numbers; A2 gains a track thickness; A3 is
// withdrawn while A6 comes with the same application; A4 is a new launch; A5 becomes one; A7 is
// unchanged though its vehicle was renumbered.
const QString kAnterior =
    kBase + u"INSERT INTO atualizacao VALUES ('2007-03-15 00:00:00');"
            u"INSERT INTO veiculo VALUES (10, 1, 'Uno', 'Uno Mille'), (11, 2, 'Gol', 'Gol');"
            u"INSERT INTO item (iditem, produto, tipo, diamext, esppista, idlinha, lancamento) VALUES"
            u" ('A1', 'Disco de Freio', 'Ventilado', 256, 22, 1, 'N'),"
            u" ('A2', 'Tambor de Freio', 'S/ Cubo', 200, NULL, 1, 'N'),"
            u" ('A3', 'Disco de Freio', 'Sólido', 240, 12, 1, 'N'),"
            u" ('A5', 'Cubo de Roda', 'C/ Cubo', NULL, NULL, 1, 'N'),"
            u" ('A7', 'Disco de Freio', 'Sólido', 240, 12, 1, 'N');"
            u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano, eixo) VALUES"
            u" ('A1', 10, 1, '1998...2005', 'Dianteiro'),"
            u" ('A3', 11, 2, '2001...', 'Dianteiro'),"
            u" ('A7', 11, 2, '1995', 'Traseiro');"
            u"INSERT INTO montadoraitemcodigo VALUES (1, 'A1', '46401597');"
            u"INSERT INTO concorrenteitem VALUES (1, 'A1', 'BD-1000');"_s;

// The Gol moves from vehicle id 11 to 77, so matching applications by idveiculo would wrongly
// report the one of A7 as removed and added. A6 gets one application with its period in `ano` and
// one with it in `anoini` and `anofim`, which covers both ways a period is stored. The earlier
// update date stays beside the new one, so reading the edition's date means choosing the later of
// two rows.
const QString kNova =
    kBase + u"INSERT INTO atualizacao VALUES ('2007-03-15 00:00:00'), ('2008-06-01 00:00:00');"
            u"INSERT INTO veiculo VALUES (10, 1, 'Uno', 'Uno Mille'), (77, 2, 'Gol', 'Gol'),"
            u" (12, 1, 'Palio', 'Palio Weekend');"
            u"INSERT INTO item (iditem, produto, tipo, diamext, esppista, idlinha, lancamento) VALUES"
            u" ('A1', 'Disco de Freio', 'Ventilado', 258.5, 22, 2, 'N'),"
            u" ('A2', 'Tambor de Freio', 'S/ Cubo', 200, 5, 1, 'N'),"
            u" ('A4', 'Disco de Freio', 'Ventilado', 280, 24, 1, 'S'),"
            u" ('A5', 'Cubo de Roda', 'C/ Cubo', NULL, NULL, 1, 'S'),"
            u" ('A6', 'Disco de Freio', 'Sólido', 240, 12, 1, 'N'),"
            u" ('A7', 'Disco de Freio', 'Sólido', 240, 12, 1, 'N');"
            u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano, eixo) VALUES"
            u" ('A7', 77, 2, '1995', 'Traseiro'),"
            u" ('A1', 10, 1, '1998...2005', 'Dianteiro'),"
            u" ('A1', 12, 1, '2002...', 'Dianteiro'),"
            u" ('A6', 77, 2, '2001...', 'Dianteiro');"
            u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, anoini, anofim) VALUES"
            u" ('A6', 12, 1, '1998-01-01 00:00:00', '2005-05-31 00:00:00');"
            u"INSERT INTO montadoraitemcodigo VALUES (1, 'A1', '46401597'), (1, 'A1', '46401598');"
            u"INSERT INTO concorrenteitem VALUES (1, 'A1', 'BD-1001');"_s;

// Every test gets its own object of this class and so its own folder, which lets the tests reuse
// short names such as a.mdb without meeting each other's files.
class EdicoesTest : public testing::Test {
protected:
    // Numbers are shown in the user's locale; the cases are written for the C locale.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // Removed with everything in it when the test object is destroyed, so files made by a test
    // must live under this path and not be needed afterwards.
    QTemporaryDir pasta;
    // Writes the rows of `sql` as a catalogue in the test's folder and returns its path. It uses
    // EXPECT because ASSERT needs a function that returns void; a failed write is therefore
    // reported, but the caller still goes on with the path.
    QString Edicao(const QString& nome, const QString& sql) {
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(testcommon::WriteCatalogue(caminho, sql));
        return caminho;
    }
};

// Runs the two large fixtures against each other and checks the whole list of changes, so an extra
// change fails the test just as a lost one does.
TEST_F(EdicoesTest, EveryKindOfChangeMatchedByContent) {
    const edicao::TComparacao c = edicao::Compara(Edicao(u"a.mdb"_s, kAnterior), Edicao(u"n.mdb"_s, kNova));
    EXPECT_EQ(c.dataAnterior, u"2007-03-15 00:00:00"_s);
    EXPECT_EQ(c.dataNova, u"2008-06-01 00:00:00"_s);
    // The order counts, since vectors are compared element by element: first by section, then by
    // item code. Within A1 the line comes before the diameter, so changed fields are not in
    // alphabetical order. One item may appear in several sections: A5 is a launch because
    // `lancamento` went from N to S, and that same step is also listed as a change. A NULL is
    // expected as an empty text, as for the old thickness of A2. A7 must not appear at all.
    const std::vector<TMudanca> esperado = {
        {S::Lancamentos, u"A4"_s, u"Disco de Freio"_s, u"Ventilado"_s, {}, {}},
        {S::Lancamentos, u"A5"_s, u"Cubo de Roda"_s, u"C/ Cubo"_s, {}, {}},
        {S::ItensIncluidos, u"A4"_s, u"Disco de Freio"_s, u"Ventilado"_s, {}, {}},
        {S::ItensIncluidos, u"A6"_s, u"Disco de Freio"_s, u"Sólido"_s, {}, {}},
        {S::ItensExcluidos, u"A3"_s, u"Disco de Freio"_s, u"Sólido"_s, {}, {}},
        {S::ItensAlterados, u"A1"_s, u"Disco de Freio"_s, u"linha"_s, u"Leve"_s, u"Pesada"_s},
        {S::ItensAlterados, u"A1"_s, u"Disco de Freio"_s, u"diamext"_s, u"256"_s, u"258.5"_s},
        {S::ItensAlterados, u"A2"_s, u"Tambor de Freio"_s, u"esppista"_s, {}, u"5"_s},
        {S::ItensAlterados, u"A5"_s, u"Cubo de Roda"_s, u"lancamento"_s, u"N"_s, u"S"_s},
        {S::AplicacoesIncluidas, u"A1"_s, u"FIAT"_s, u"Palio (Palio Weekend)"_s, u"2002..."_s,
         u"Dianteiro"_s},
        {S::AplicacoesIncluidas,
         u"A6"_s,
         u"FIAT"_s,
         u"Palio (Palio Weekend)"_s,
         u"01/01/1998...31/05/2005"_s,
         {}},
        {S::AplicacoesIncluidas, u"A6"_s, u"VW"_s, u"Gol"_s, u"2001..."_s, u"Dianteiro"_s},
        {S::AplicacoesExcluidas, u"A3"_s, u"VW"_s, u"Gol"_s, u"2001..."_s, u"Dianteiro"_s},
        {S::NumerosMontadoraIncluidos, u"A1"_s, u"FIAT"_s, u"46401598"_s, {}, {}},
        {S::NumerosFabricantesIncluidos, u"A1"_s, u"Fremax"_s, u"BD-1001"_s, {}, {}},
        {S::NumerosFabricantesExcluidos, u"A1"_s, u"Fremax"_s, u"BD-1000"_s, {}, {}},
    };
    EXPECT_EQ(c.mudancas, esperado);
    const auto n = c.Contagem();
    // Counts changes, not items: A1 contributes two (line and diameter), A2 and A5 one each, which
    // gives 4.
    EXPECT_EQ(n[size_t(S::ItensAlterados)], 4);
    // A section without changes still has its place in the result and can be indexed, with 0 in
    // it.
    EXPECT_EQ(n[size_t(S::NumerosMontadoraExcluidos)], 0);
}

// Swaps the arguments, so the later edition plays the old one. The track thickness of A2 now goes
// from 5 to NULL, and A5 goes from S to N, which must not count as a launch.
TEST_F(EdicoesTest, ADimensionEmptiedAgainAndTheReverseDirection) {
    const QString anterior = Edicao(u"a.mdb"_s, kAnterior);
    const QString nova = Edicao(u"n.mdb"_s, kNova);
    const edicao::TComparacao c = edicao::Compara(nova, anterior);
    std::vector<TMudanca> alterados;
    // Keeps only the changed fields of A2, so the check does not depend on what the reverse
    // comparison finds for the other items.
    for (const TMudanca& m : c.mudancas)
        if (m.secao == S::ItensAlterados && m.iditem == u"A2")
            alterados.push_back(m);
    // Fatal on purpose, because the next lines index the first element.
    ASSERT_EQ(alterados.size(), 1u);
    EXPECT_EQ(alterados[0].antes, u"5"_s);
    // Qt treats a null and an empty QString as equal, so this accepts either as the form of a NULL
    // value.
    EXPECT_EQ(alterados[0].depois, QString());
    // Withdrawn items are never launches; A3 comes back, A4 and A6 go.
    for (const TMudanca& m : c.mudancas)
        EXPECT_NE(m.secao, S::Lancamentos) << m.iditem.toStdString();
}

// Applications are compared as a multiset. The item has one application on one side and two
// identical ones on the other, so exactly one addition is due; comparing them as plain sets would
// find no difference.
TEST_F(EdicoesTest, RepeatedApplicationsCountEachCopy) {
    const QString uma = kBase + u"INSERT INTO veiculo VALUES (10, 1, 'Uno', 'Uno');"
                                u"INSERT INTO item (iditem, idlinha) VALUES ('A1', 1);"
                                u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano) VALUES"
                                u" ('A1', 10, 1, '1990');"_s;
    // Built on top of `uma`, so the second copy of the row is the only difference between the two
    // editions.
    const QString duas = uma + u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano) VALUES"
                               u" ('A1', 10, 1, '1990');"_s;
    const edicao::TComparacao c = edicao::Compara(Edicao(u"1.mdb"_s, uma), Edicao(u"2.mdb"_s, duas));
    ASSERT_EQ(c.mudancas.size(), 1u);
    // The surplus copy is on the new side, so it is reported as included.
    EXPECT_EQ(c.mudancas[0].secao, S::AplicacoesIncluidas);
}

// Separates three outcomes: equal content gives an empty result, while a file that does not exist
// and a file that is no database both raise EDatabaseError. Neither failure may pass for an
// edition without rows, which would report the whole catalogue as withdrawn.
TEST_F(EdicoesTest, IdenticalEditionsAndUnreadableFiles) {
    // Two separate files written from the same SQL, so the empty result comes from comparing rows
    // and not from recognising one path given twice.
    const edicao::TComparacao c =
        edicao::Compara(Edicao(u"a.mdb"_s, kAnterior), Edicao(u"b.mdb"_s, kAnterior));
    EXPECT_TRUE(c.Vazia());
    EXPECT_THROW(edicao::Compara(pasta.filePath(u"a.mdb"_s), pasta.filePath(u"falta.mdb"_s)), EDatabaseError);
    // This file exists and can be read, unlike falta.mdb, but its 4096 bytes of 'x' carry no
    // SQLite header. It is closed before the comparison because QFile buffers its writes and the
    // bytes have to be on disk by then.
    QFile lixo(pasta.filePath(u"lixo.mdb"_s));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    EXPECT_THROW(edicao::Compara(pasta.filePath(u"a.mdb"_s), lixo.fileName()), EDatabaseError);
}

// Each table is merged in the order of its key: rows of one side only before the other side's
// first key and after its last, keys on both sides whose rows changed, and keys that differ only
// in case (the catalogue compares codes without regard to case).
TEST_F(EdicoesTest, MergeInKeyOrderAtTheEdgesOfEachTable) {
    // A0 sorts before the first item of the new edition, so the merge has to emit it while the
    // other side waits. The code b1 is in lower case here and in upper case in the new edition,
    // and M5 has two applications of which one survives.
    const QString anterior =
        kBase +
        u"INSERT INTO veiculo VALUES (10, 1, 'Uno', 'Uno');"
        u"INSERT INTO item (iditem, produto, tipo, diamext, idlinha) VALUES"
        u" ('A0', 'Disco de Freio', 'Sólido', 200, 1), ('b1', 'Disco de Freio', 'Sólido', 210, 1),"
        u" ('M5', 'Tambor de Freio', 'S/ Cubo', 230, 1);"
        u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano) VALUES"
        u" ('A0', 10, 1, '1990'), ('b1', 10, 1, '1991'), ('M5', 10, 1, '1992'), ('M5', 10, 1, '1993');"
        u"INSERT INTO montadoraitemcodigo VALUES (1, 'b1', '100'), (1, 'M5', '900');"
        u"INSERT INTO concorrenteitem VALUES (1, 'b1', 'X-1'), (1, 'M5', 'X-5');"_s;
    // Z9 sorts after the last old item, so it must still be emitted once the old side has run out.
    // M5 goes from the years 1992 and 1993 to 1993 and 1994: the shared 1993 cancels out, leaving
    // one removal and one addition. A0 has another maker's number here although its item is gone,
    // which checks that the number tables are merged on their own and not through the items.
    const QString nova =
        kBase +
        u"INSERT INTO veiculo VALUES (10, 1, 'Uno', 'Uno');"
        u"INSERT INTO item (iditem, produto, tipo, diamext, idlinha) VALUES"
        u" ('B1', 'Disco de Freio', 'Sólido', 211, 1), ('M5', 'Tambor de Freio', 'S/ Cubo', 230, 1),"
        u" ('Z9', 'Cubo de Roda', 'C/ Cubo', NULL, 1);"
        u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano) VALUES"
        u" ('B1', 10, 1, '1991'), ('M5', 10, 1, '1993'), ('M5', 10, 1, '1994'), ('Z9', 10, 1, '1999');"
        u"INSERT INTO montadoraitemcodigo VALUES (1, 'B1', '050'), (1, 'M5', '900');"
        u"INSERT INTO concorrenteitem VALUES (1, 'A0', 'X-0'), (1, 'M5', 'X-5'), (1, 'Z9', 'X-9');"_s;
    const edicao::TComparacao c = edicao::Compara(Edicao(u"a.mdb"_s, anterior), Edicao(u"n.mdb"_s, nova));
    // For items, b1 and B1 are one key, so only the diameter change from 210 to 211 is reported,
    // under the new spelling. For applications and numbers the two spellings count as different
    // rows, so one goes and one comes even where the year is the same. The removed applications
    // are listed as A0, M5, b1, with upper case before lower, so the final order is case-sensitive
    // even though the merge is not.
    const std::vector<TMudanca> esperado = {
        {S::ItensIncluidos, u"Z9"_s, u"Cubo de Roda"_s, u"C/ Cubo"_s, {}, {}},
        {S::ItensExcluidos, u"A0"_s, u"Disco de Freio"_s, u"Sólido"_s, {}, {}},
        {S::ItensAlterados, u"B1"_s, u"Disco de Freio"_s, u"diamext"_s, u"210"_s, u"211"_s},
        // The same item and vehicle, another code's case or another year: one goes, one comes.
        {S::AplicacoesIncluidas, u"B1"_s, u"FIAT"_s, u"Uno"_s, u"1991"_s, {}},
        {S::AplicacoesIncluidas, u"M5"_s, u"FIAT"_s, u"Uno"_s, u"1994"_s, {}},
        {S::AplicacoesIncluidas, u"Z9"_s, u"FIAT"_s, u"Uno"_s, u"1999"_s, {}},
        {S::AplicacoesExcluidas, u"A0"_s, u"FIAT"_s, u"Uno"_s, u"1990"_s, {}},
        {S::AplicacoesExcluidas, u"M5"_s, u"FIAT"_s, u"Uno"_s, u"1992"_s, {}},
        {S::AplicacoesExcluidas, u"b1"_s, u"FIAT"_s, u"Uno"_s, u"1991"_s, {}},
        {S::NumerosMontadoraIncluidos, u"B1"_s, u"FIAT"_s, u"050"_s, {}, {}},
        {S::NumerosMontadoraExcluidos, u"b1"_s, u"FIAT"_s, u"100"_s, {}, {}},
        {S::NumerosFabricantesIncluidos, u"A0"_s, u"Fremax"_s, u"X-0"_s, {}, {}},
        {S::NumerosFabricantesIncluidos, u"Z9"_s, u"Fremax"_s, u"X-9"_s, {}, {}},
        {S::NumerosFabricantesExcluidos, u"b1"_s, u"Fremax"_s, u"X-1"_s, {}, {}},
    };
    EXPECT_EQ(c.mudancas, esperado);
}

// Follows a comparison through its life on disk: written, read back, offered to the user once,
// then replaced by a newer one.
TEST_F(EdicoesTest, KeptInAFileAndOfferedOnce) {
    const edicao::TComparacao c = edicao::Compara(Edicao(u"a.mdb"_s, kAnterior), Edicao(u"n.mdb"_s, kNova));
    const QString arquivo = pasta.filePath(u"novidades.db"_s);
    EXPECT_TRUE(edicao::Oferecida(arquivo)); // nothing to offer yet
    edicao::Grava(c, arquivo);
    // The list must survive the round trip in full and in order. Reading alone does not mark it as
    // offered, which the check after this one confirms.
    const edicao::TComparacao lida = edicao::Le(arquivo);
    EXPECT_EQ(lida.mudancas, c.mudancas);
    EXPECT_EQ(lida.dataNova, c.dataNova);
    EXPECT_FALSE(edicao::Oferecida(arquivo));
    // The mark is kept with the file's path as its only handle, so a later run of the program can
    // find it without having the comparison in memory.
    edicao::MarcaOferecida(arquivo);
    EXPECT_TRUE(edicao::Oferecida(arquivo));
    edicao::Grava(c, arquivo); // a new comparison is offered again
    EXPECT_FALSE(edicao::Oferecida(arquivo));
}

// GuardaComparacao reports failure by its return value where Compara throws, so that a failed
// comparison need not be caught by its caller.
TEST_F(EdicoesTest, AfterAnUpdateAFailedComparisonKeepsNothing) {
    const QString anterior = Edicao(u"a.mdb"_s, kAnterior);
    const QString nova = Edicao(u"n.mdb"_s, kNova);
    // The folder `cache` does not exist yet, so a successful call must also create it.
    const QString destino = pasta.filePath(u"cache/novidades.db"_s);
    ASSERT_TRUE(edicao::GuardaComparacao(anterior, nova, destino));
    EXPECT_EQ(edicao::Le(destino).dataNova, u"2008-06-01 00:00:00"_s);
    // An old file that is no catalogue: the earlier comparison goes too, never shown for this update.
    QFile lixo(pasta.filePath(u"lixo.mdb"_s));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    // The first call left a file at `destino`, so its absence after this one shows that it was
    // removed and not merely never written.
    EXPECT_FALSE(edicao::GuardaComparacao(lixo.fileName(), nova, destino));
    EXPECT_FALSE(QFile::exists(destino));
}

// --- The report ---------------------------------------------------------------------------

class RelatorioTest : public EdicoesTest {
protected:
    // This override replaces the base one, which therefore has to be called by name or the C
    // locale would not be set. The catalogue is written before the module is built and started, so
    // it is already on disk under the module's base path.
    void SetUp() override {
        EdicoesTest::SetUp();
        Edicao(u"catalogo.mdb"_s, kNova);
        modulo = std::make_unique<Tdm>(
            uAmbiente{uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.filePath(u"config"_s))});
        modulo->DataModuleCreate();
    }
    // A pointer, so that it can be created after the catalogue is written and dropped early by a
    // test that builds its own module. Being a member of the derived class, it is destroyed before
    // the folder `pasta` of the base class.
    std::unique_ptr<Tdm> modulo;

    // The report shown in `lingua`, exported to PDF text and workbook cells.
    std::pair<QString, QMap<int, QMap<int, QString>>> Gera(const edicao::TComparacao& c,
                                                           const QString& lingua) {
        // The language is set before the form is built, so that everything the form prepares from
        // here on is in that language.
        modulo->DefineLingua(lingua);
        TRelNovidadesForm f(*modulo, c);
        f.show();
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the next test leaves with an empty result before the document is dereferenced.
        EXPECT_TRUE(f.Visualiza->Document());
        if (!f.Visualiza->Document())
            return {};
        // Each call writes to the same two names, so the text and the cells are read back before
        // returning and nothing may keep the paths for later.
        const QString pdf = pasta.filePath(u"r.pdf"_s), xlsx = pasta.filePath(u"r.xlsx"_s);
        RptExportPdf(*f.Visualiza->Document(), pdf);
        RptExportXlsx(*f.Visualiza->Document(), xlsx);
        // Index 1 is English, 2 is Spanish, and every other name, Portuguese included, falls to 0.
        EXPECT_EQ(f.windowTitle(), edicao::TituloRelatorio(lingua == u"English"   ? 1
                                                           : lingua == u"Español" ? 2
                                                                                  : 0));
        // The option -layout keeps the columns of the page side by side, and the dash sends the
        // text to standard output, where RunTool picks it up.
        return {RunTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}), WorkbookCells(xlsx)};
    }
};

// Looks for a cell whose whole text equals `texto`, whatever its row and column. A part is not
// enough: "17,9" is not found in a cell that holds "17,90".
bool TemCelula(const QMap<int, QMap<int, QString>>& celulas, const QString& texto) {
    for (const auto& linha : celulas)
        for (const QString& c : linha)
            if (c == texto)
                return true;
    return false;
}

// The comparison is made once and rendered in three languages, so it must hold nothing that
// depends on the language; words are translated only in the report.
TEST_F(RelatorioTest, SummaryThenSectionsInTheInterfaceLanguage) {
    const edicao::TComparacao c =
        edicao::Compara(Edicao(u"a.mdb"_s, kAnterior), pasta.filePath(u"catalogo.mdb"_s));
    // Each case lists the words that must change with the language. The launches heading carries
    // its count, 2 for A4 and A5.
    struct Caso {
        QString lingua, titulo, primeiraSecao, coluna, resumo, produto;
    };
    for (const Caso& caso : {Caso{u"Português"_s, u"Novidades da edição"_s, u"Lançamentos (2)"_s,
                                  u"Diâmetro externo"_s, u"Itens alterados"_s, u"Disco de Freio"_s},
                             Caso{u"English"_s, u"What's new in this edition"_s, u"Launches (2)"_s,
                                  u"Outer diameter"_s, u"Items changed"_s, u"Brake Disc"_s},
                             Caso{u"Español"_s, u"Novedades de la edición"_s, u"Lanzamientos (2)"_s,
                                  u"Diámetro externo"_s, u"Ítems modificados"_s, u"Disco de Freno"_s}}) {
        SCOPED_TRACE(caso.lingua.toStdString());
        const auto [texto, celulas] = Gera(c, caso.lingua);
        EXPECT_TRUE(texto.contains(caso.titulo));
        EXPECT_TRUE(texto.contains(u"15/03/2007"_s) && texto.contains(u"01/06/2008"_s));
        // The summary comes before the launches, which come before everything else.
        const qsizetype resumo = texto.indexOf(caso.resumo);
        // indexOf gives -1 for a missing text. With the summary at 0 or later and each following
        // position strictly greater, the chain proves that all three are present as well as their
        // order.
        const qsizetype lancamentos = texto.indexOf(caso.primeiraSecao);
        EXPECT_GE(resumo, 0);
        EXPECT_GT(lancamentos, resumo);
        EXPECT_GT(texto.indexOf(caso.coluna), lancamentos);
        EXPECT_TRUE(TemCelula(celulas, caso.coluna));
        // Vehicle names and other makers' numbers are data and stay the same in each language,
        // while the product name is translated: Disco de Freio becomes Brake Disc.
        EXPECT_TRUE(TemCelula(celulas, u"Palio (Palio Weekend)"_s));
        EXPECT_TRUE(TemCelula(celulas, u"BD-1001"_s));
        EXPECT_TRUE(TemCelula(celulas, caso.produto));
    }
}

// Checks rounding, decimal marks and grouping at once, in field values and in the count of a
// section.
TEST_F(RelatorioTest, NumbersAsStoredInTheLanguagesMarks) {
    // B1's old diameter was stored as a double sum (17.900000000000002); the new edition gives
    // it 2 000 other makers' numbers.
    const QString anterior =
        Edicao(u"a.mdb"_s, kBase + u"INSERT INTO item (iditem, produto, diamext, idlinha)"
                                   u" VALUES ('B1', 'Disco de Freio', 17.8 + 0.1, 1);"_s);
    // The recursive query yields the numbers 1 to 2000 and so the codes N1 to N2000. That is
    // enough for the count to need a grouping mark.
    const QString nova = Edicao(
        u"b.mdb"_s, kBase + u"INSERT INTO item (iditem, produto, diamext, idlinha)"
                            u" VALUES ('B1', 'Disco de Freio', 1250.5, 1);"
                            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                            u" INSERT INTO concorrenteitem SELECT 1, 'B1', 'N' || i FROM n;"_s);
    const edicao::TComparacao c = edicao::Compara(anterior, nova);
    struct Caso {
        QString lingua, antes, depois, contagem;
    };
    // The same 1250.5 is expected as 1.250,5 in Portuguese and Spanish and as 1,250.5 in English;
    // 17.9 has no group to mark.
    for (const Caso& caso : {Caso{u"Português"_s, u"17,9"_s, u"1.250,5"_s, u"2.000"_s},
                             Caso{u"English"_s, u"17.9"_s, u"1,250.5"_s, u"2,000"_s},
                             Caso{u"Español"_s, u"17,9"_s, u"1.250,5"_s, u"2.000"_s}}) {
        SCOPED_TRACE(caso.lingua.toStdString());
        // The system's locale says nothing about the report's marks.
        QLocale::setDefault(QLocale::c());
        const auto [texto, celulas] = Gera(c, caso.lingua);
        EXPECT_TRUE(TemCelula(celulas, caso.antes));
        EXPECT_TRUE(TemCelula(celulas, caso.depois));
        EXPECT_TRUE(TemCelula(celulas, caso.contagem));
        // The count must also appear in brackets in the PDF, as in a section heading, and with the
        // same grouping as in the cell.
        EXPECT_TRUE(texto.contains(u" (%1)"_s.arg(caso.contagem)));
        EXPECT_FALSE(texto.contains(u"17.900000000000002"_s));
    }
}

// Uses the form's own Compara, which takes two paths and needs no started module: unlike in SetUp,
// DataModuleCreate is not called on `outro`.
TEST_F(RelatorioTest, TwoCatalogueFilesOnTheirOwn) {
    // Drops the module made by SetUp, so that `outro` is the only one alive during the test.
    modulo.reset();
    Tdm outro(uAmbiente{uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.filePath(u"config"_s))});
    outro.DefineLingua(u"Español"_s);
    const QString anterior = Edicao(u"a.mdb"_s, kAnterior);
    std::unique_ptr<TRelNovidadesForm> f =
        TRelNovidadesForm::Compara(outro, anterior, pasta.filePath(u"catalogo.mdb"_s));
    EXPECT_EQ(f->Parametro, u"Novedades de la edición"_s);
    // The 16 is the number of changes between these two fixtures, the same list that
    // EveryKindOfChangeMatchedByContent spells out; adding a row to either fixture changes it.
    EXPECT_EQ(f->Dados->RecordCount(), 12 + 16); // the summary, then every change
    // Not a catalogue: the user's text, no window.
    const QString semTabelas = pasta.filePath(u"vazio.mdb"_s);
    // A database that opens but lacks the catalogue's tables, a different failure from a file that
    // is not a database.
    ASSERT_TRUE(testcommon::WriteCatalogue(semTabelas, u"create table x (a);"_s, false));
    EXPECT_THROW(TRelNovidadesForm::Compara(outro, semTabelas, anterior), Exception);
}

// Gives the same file as both sides. The report must still open, with the edition's date and a
// sentence saying that nothing changed, and leave out the headings of empty sections.
TEST_F(RelatorioTest, IdenticalEditionsGiveTheSummaryAlone) {
    const QString a = pasta.filePath(u"catalogo.mdb"_s);
    const auto [texto, celulas] = Gera(edicao::Compara(a, a), u"Português"_s);
    EXPECT_TRUE(texto.contains(u"Nenhuma mudança entre as duas edições."_s));
    EXPECT_FALSE(texto.contains(u"Lançamentos"_s));
    EXPECT_TRUE(TemCelula(celulas, u"01/06/2008"_s));
}

} // namespace
