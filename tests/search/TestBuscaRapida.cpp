/*
 * Tests the quick search for item numbers: an index built from an open catalogue, an object that
 * prepares such an index in the background, and a table model that shows the matches. The fixture
 * writes the catalogue with some extra numbers, builds the index from the module's connection and
 * turns matches into text lines, so content and order are compared together. Typed text and stored
 * numbers are both reduced to a key without punctuation or case, and a number matches when its key
 * begins with the typed one. A test that opens another catalogue has to build the index again
 * before it searches. Tests of the background build wait with qWaitFor, which keeps this thread's
 * events running.
 */
#include "BuscaRapida.h"
#include "CatalogoTeste.h"
#include <QtCore/qtestsupport_core.h>
#include <algorithm>
#include <sqlite3.h>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// D100 is reached through Ford's "BD-5555" and Beta's "bd.5555"; Alfa's "0123/4" and Volks'
// "123-4" differ only by a leading zero.
const QString Numeros = uR"(
insert into montadoraitemcodigo (idmontadora, iditem, codigo) values (20, 'D100', 'BD-5555'), (30, 'C100', '123-4');
insert into concorrenteitem (idconcorrente, iditem, numero) values (2, 'D100', 'bd.5555'), (1, 'T100', '0123/4');
)"_s;

class BuscaRapida : public CatalogoTeste {
protected:
    // Replaces the base SetUp without calling it, since Abre already writes and opens the whole
    // catalogue. The index comes second because it needs the connection that Abre creates.
    void SetUp() override {
        Abre(Numeros);
        indice.Constroi(*modulo->ADOConnection);
    }

    // The matches as "number|kind|item" lines, in Portuguese.
    QStringList Procura(const QString& texto, int limite = 100, qsizetype* total = nullptr) const {
        // The kind text is the maker's or competitor's name, or "Código QAV" for the item's own
        // code, as in "BD-5555|Ford|D100". The total is passed through and counts the matches
        // before the limit cuts them.
        QStringList linhas;
        for (const TBuscaRapida::TResultado& r : indice.Procura(texto, limite, total))
            linhas << r.numero + u'|' + TBuscaRapida::TextoTipo(r, 0) + u'|' + r.item;
        return linhas;
    }

    TBuscaRapida indice;
};

TEST_F(BuscaRapida, FormasDigitadasContraFormasGravadas) {
    // Both spellings reduce to the same key. Ford comes first because makers' numbers sort before
    // competitors' numbers.
    const QStringList bd5555{u"BD-5555|Ford|D100"_s, u"bd.5555|Beta|D100"_s};
    struct Caso {
        QString digitado;
        QStringList achados;
    };
    // The prefix rule works one way: "bd5555.01" is longer than the stored key and finds nothing,
    // and "D" does not find BD-5555. Leading zeros count, so "0123" and "123" reach different
    // items. Text that is only punctuation, or empty, leaves an empty key, which finds nothing
    // instead of everything.
    const Caso casos[] = {
        {u"BD-5555"_s, bd5555},
        {u"bd 5555"_s, bd5555},
        {u"BD5555"_s, bd5555},
        {u" b.d/5 "_s, bd5555}, // a prefix, punctuated otherwise
        {u"bd5555.01"_s, {}},
        {u"0123"_s, {u"0123/4|Alfa|T100"_s}},
        {u"123"_s, {u"123-4|Volks|C100"_s}},
        {u"d100"_s, {u"D100|Código QAV|D100"_s}},
        {u"f77"_s, {u"F-77|Fiat|D100"_s, u"F-77|Fiat|D200"_s}},
        {u"A1"_s, {u"A-1|Alfa|D100"_s, u"A-1|Alfa|D200"_s}},
        {u"b9"_s, {u"B-9|Beta|T100"_s}},
        {u"k-1"_s, {u"K-1|Ford|D300"_s}},
        {u"D"_s,
         {u"D100|Código QAV|D100"_s, u"D200|Código QAV|D200"_s, u"D300|Código QAV|D300"_s,
          u"D400|Código QAV|D400"_s}},
        {u"-./ "_s, {}},
        {{}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Procura(c.digitado), c.achados) << c.digitado.toStdString();
}

TEST_F(BuscaRapida, AspasEPalavrasSqlNaoAchamNemMudamNada) {
    const QString itens = BuscaValor(*modulo->ADOConnection, u"count(*) from item"_s, {}).valor;
    // Without their punctuation these are ordinary keys. The last one becomes D100OR11, which is
    // longer than D100 and so does not match it.
    for (const QString& texto : {u"' or '1'='1"_s, u"'; delete from item; --"_s, u"D100' or 1=1 --"_s})
        EXPECT_TRUE(Procura(texto).isEmpty()) << texto.toStdString();
    EXPECT_EQ(BuscaValor(*modulo->ADOConnection, u"count(*) from item"_s, {}).valor, itens);
    EXPECT_EQ(Procura(u"D100"_s).size(), 1);
}

TEST_F(BuscaRapida, LimiteETotal) {
    // Starts at -1 so that a search which never writes the total is noticed; 0 must be written too
    // when nothing matches.
    qsizetype total = -1;
    EXPECT_EQ(Procura(u"d"_s, 2, &total),
              (QStringList{u"D100|Código QAV|D100"_s, u"D200|Código QAV|D200"_s}));
    EXPECT_EQ(total, 4);
    Procura(u"zz"_s, 2, &total);
    EXPECT_EQ(total, 0);
}

TEST_F(BuscaRapida, TipoNaLinguaDaInterface) {
    const QList<TBuscaRapida::TResultado> r = indice.Procura(u"d100"_s, 1);
    // Fatal, because r[0] is read next.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(TBuscaRapida::TextoTipo(r[0], 1), u"QAV Code"_s);
    // Only the text for the item's own code is translated; a maker's name is the same in each
    // language. value(0) gives a default result if the list is empty, so a miss fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(TBuscaRapida::TextoTipo(indice.Procura(u"k1"_s, 1).value(0), 1), u"Ford"_s);
}

TEST_F(BuscaRapida, CatalogoQueNaoAbreDeixaOIndiceVazio) {
    // SetUp has already filled the index, so the failed build below must also throw away the
    // earlier content instead of leaving old numbers searchable.
    ASSERT_TRUE(indice.Construido());
    modulo->ADOConnection->Close();
    EXPECT_THROW(indice.Constroi(*modulo->ADOConnection), EDatabaseError);
    EXPECT_FALSE(indice.Construido());
    EXPECT_TRUE(Procura(u"D"_s).isEmpty());
}

// The index follows the module's connection: built off this thread when it opens, dropped before
// it closes, built again when it opens anew.
TEST_F(BuscaRapida, PreparadaSegueAConexao) {
    TBuscaRapidaPreparada preparada;
    int mudancas = 0;
    QObject::connect(&preparada, &TBuscaRapidaPreparada::Mudou, [&] { ++mudancas; });
    preparada.Acompanha(*modulo->ADOConnection);
    // The connection was already open, so Acompanha starts a build at once. Until it is ready,
    // Indice gives a null pointer that callers have to check.
    EXPECT_EQ(preparada.estado(), TBuscaRapidaPreparada::Estado::Preparando);
    EXPECT_EQ(preparada.Indice(), nullptr);
    const auto pronta = [&] { return preparada.estado() == TBuscaRapidaPreparada::Estado::Pronto; };
    ASSERT_TRUE(QTest::qWaitFor(pronta));
    // One signal for entering Preparando and one for reaching Pronto.
    EXPECT_EQ(mudancas, 2);
    ASSERT_NE(preparada.Indice(), nullptr);
    EXPECT_EQ(preparada.Indice()->Procura(u"bd5555"_s, 10).size(), 2);

    modulo->Desconecta();
    // No wait here: the index must be gone by the time Desconecta returns.
    EXPECT_EQ(preparada.estado(), TBuscaRapidaPreparada::Estado::Vazio);
    EXPECT_EQ(preparada.Indice(), nullptr);
    modulo->Conecta();
    EXPECT_EQ(preparada.estado(), TBuscaRapidaPreparada::Estado::Preparando);
    ASSERT_TRUE(QTest::qWaitFor(pronta));
    EXPECT_EQ(preparada.Indice()->Procura(u"d100"_s, 10).size(), 1);
}

TEST_F(BuscaRapida, PreparoInterrompidoNaoResponde) {
    TBuscaRapidaPreparada preparada;
    // Three starts in a row with no events processed between them, so the earlier builds are
    // dropped while their answers may still be pending.
    for (int i = 0; i < 3; ++i) // each start drops the one before
        preparada.Prepara(modulo->BancoAberto());
    preparada.Descarta();
    EXPECT_EQ(preparada.estado(), TBuscaRapidaPreparada::Estado::Vazio);
    // An answer already on its way from a dropped build is not taken.
    QTest::qWait(50);
    // The wait above processed events, so a late answer had its chance to change the state.
    EXPECT_EQ(preparada.estado(), TBuscaRapidaPreparada::Estado::Vazio);
    EXPECT_EQ(preparada.Indice(), nullptr);
    preparada.Prepara(modulo->BancoAberto()); // and the destructor waits for a running one
}

TEST_F(BuscaRapida, CatalogoIlegivelFicaProntoESemNumeros) {
    TBuscaRapidaPreparada preparada;
    // A file that cannot be opened still ends in Pronto, with an index that finds nothing. Someone
    // waiting for the preparation is not left in Preparando for good.
    preparada.Prepara(pasta.filePath(u"nao-existe.mdb"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preparada.estado() == TBuscaRapidaPreparada::Estado::Pronto; }));
    ASSERT_NE(preparada.Indice(), nullptr);
    EXPECT_TRUE(preparada.Indice()->Procura(u"D"_s, 10).isEmpty());
}

TEST_F(BuscaRapida, ModeloLeAsEntradasDoIndice) {
    // Shared ownership, because the model holds on to the index it shows; the end of this test
    // depends on that.
    auto compartilhado = std::make_shared<TBuscaRapida>();
    compartilhado->Constroi(*modulo->ADOConnection);
    TBuscaRapidaModelo modelo;
    // Reads the model as a view would, cell by cell through data(), and joins the number, kind and
    // item columns.
    const auto linhas = [&] {
        QStringList r;
        for (int l = 0; l < modelo.rowCount(); ++l) {
            QStringList celulas;
            for (int c = 0; c < modelo.columnCount(); ++c)
                celulas << modelo.index(l, c).data().toString();
            r << celulas.join(u'|');
        }
        return r;
    };
    modelo.Mostra(compartilhado, u"f-7"_s, 100);
    EXPECT_EQ(linhas(), (QStringList{u"F-77|Fiat|D100"_s, u"F-77|Fiat|D200"_s}));
    EXPECT_EQ(modelo.Item(1), u"D200"_s);
    EXPECT_TRUE(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsSelectable);

    modelo.Mostra(compartilhado, u"d"_s, 2); // the limit
    EXPECT_EQ(linhas(), (QStringList{u"D100|Código QAV|D100"_s, u"D200|Código QAV|D200"_s}));
    // Changes the language of the rows already shown; no new Mostra is needed.
    modelo.DefineLingua(1);
    EXPECT_EQ(modelo.index(0, 1).data().toString(), u"QAV Code"_s);

    modelo.MostraAviso(TBuscaRapidaPreparada::TextoPreparando(2));
    // The notice is a single row with its text in the first column and the other two empty, hence
    // the two bars. It cannot be selected and has no item, so it cannot be taken for a match.
    EXPECT_EQ(linhas(), QStringList{u"Preparando la búsqueda…||"_s});
    EXPECT_FALSE(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(modelo.Item(0).isEmpty());

    // The model keeps the index it shows alive after its owner dropped it.
    modelo.Mostra(compartilhado, u"k1"_s, 100);
    // Drops the test's own reference, which leaves the model to keep the index alive for the rows
    // read next.
    compartilhado.reset();
    EXPECT_EQ(linhas(), QStringList{u"K-1|Ford|D300"_s});
    modelo.Limpa();
    EXPECT_EQ(modelo.rowCount(), 0);
}

TEST_F(BuscaRapida, MaisLargosPorColuna) {
    // The first argument is the column (0 number, 1 kind, 2 item) and the second the language.
    const QStringList numeros = indice.MaisLargos(0, 0);
    ASSERT_FALSE(numeros.isEmpty());
    qsizetype maior = 0;
    for (const QString& n : numeros)
        maior = std::max(maior, n.size());
    // Keys are matched from their start, so one search per digit and letter reaches each number
    // whose key begins with an ASCII character. None may have more characters than the longest
    // text offered for the column.
    for (const QChar c : u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s)
        for (const TBuscaRapida::TResultado& r : indice.Procura(QString(c), 1000))
            EXPECT_LE(r.numero.size(), maior) << r.numero.toStdString();
    const QStringList tipos = indice.MaisLargos(1, 1);
    EXPECT_TRUE(tipos.contains(u"QAV Code"_s));
    EXPECT_TRUE(tipos.contains(u"Ford"_s));
    EXPECT_TRUE(indice.MaisLargos(2, 0).contains(u"D100"_s));
}

// Keys that share their first 16 letters or are cut there, one key reached from several kinds,
// owners, items and spellings, letters outside ASCII, leading zeros, blanks, and numbers with no
// letter or digit: the index holds every number in the order worked out here the slow way, by
// the normalised key, then kind, owner, item and number.
TEST_F(BuscaRapida, OrdemDeChavesEEmpates) {
    // The first rows lie around the 16-character boundary: 15 letters, exactly 16, and longer keys
    // that differ only after it. '---' and the empty number have no key and must stay out of the
    // index.
    Abre(Numeros + uR"(
insert into montadoraitemcodigo (idmontadora, iditem, codigo) values
    (20, 'D100', 'ABCDEFGHIJKLMNOP-2'), (10, 'D200', 'abcdefghijklmnop1'), (20, 'D100', 'ABCDEFGHIJKLMNOP'),
    (30, 'D100', 'ABCDEFGHIJKLMNOP1'), (10, 'D100', 'ABCDEFGHIJKLMNO'), (10, 'D100', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'),
    (20, 'D300', ' x-9 '), (10, 'D300', 'X9'), (20, 'D200', 'X.9'), (20, 'D100', 'X-9'), (20, 'D100', 'X9 '),
    (10, 'D100', 'Ção-1'), (20, 'D100', ' ÇÃO1'), (10, 'D200', 'Ñ2'), (10, 'D200', '---'), (10, 'D200', ''),
    (10, 'D100', '007'), (10, 'D100', '7'), (10, 'D100', '07');
insert into concorrenteitem (idconcorrente, iditem, numero) values
    (2, 'D100', 'X9'), (1, 'D300', 'x 9'), (1, 'D200', 'ABCDEFGHIJKLMNOP1'), (2, 'D100', 'ção1'), (1, 'D100', 'D100');
)"_s);
    // Abre replaced the module and its connection, so the index built in SetUp still describes the
    // previous catalogue.
    indice.Constroi(*modulo->ADOConnection);
    using Linha =
        std::tuple<QByteArray, int, QByteArray, QByteArray, QByteArray>; // key, kind, owner, item, number
    // Tuples compare member by member, so the order of the fields is the sort order. The texts are
    // UTF-8 bytes, which puts a key such as ÇÃO1 after the keys that begin with an ASCII letter.
    std::vector<Linha> esperadas;
    // The position of each query is the kind number: 0 the item's own code, 1 a maker's number, 2
    // a competitor's number. The item's own code has no owner, hence the empty second column.
    const char* const fontes[] = {"select iditem, '', iditem from item",
                                  "select c.codigo, m.descricao, c.iditem from montadoraitemcodigo c join "
                                  "montadora m using (idmontadora)",
                                  "select n.numero, c.descricao, n.iditem from concorrenteitem n join "
                                  "concorrente c using (idconcorrente)"};
    for (int tipo = 0; tipo < 3; ++tipo) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(modulo->ADOConnection->Handle(), fontes[tipo], -1, &st, nullptr),
                  SQLITE_OK);
        const auto texto = [&](int c) {
            // Copies the text at once, as SQLite's pointer is valid only until the next step or
            // finalize. Trimming makes ' x-9 ' count as 'x-9', both for its key and for the number
            // shown.
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).trimmed();
        };
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const QString chave = TBuscaRapida::Normaliza(texto(0)); !chave.isEmpty())
                esperadas.emplace_back(chave.toUtf8(), tipo, texto(1).toUtf8(), texto(2).toUtf8(),
                                       texto(0).toUtf8());
        // Each statement is finalized before the next query, because SQLite does not fully close a
        // connection that still has open statements.
        sqlite3_finalize(st);
    }
    std::sort(esperadas.begin(), esperadas.end());
    QStringList esperado, obtido;
    for (const auto& [chave, tipo, dono, item, numero] : esperadas)
        esperado << QString::fromUtf8(numero + '|' + QByteArray::number(tipo) + '|' + dono + '|' + item);
    // Walks the whole index by position instead of searching, so a missing, extra or misplaced
    // entry shows up.
    for (qsizetype i = 0; i < indice.Tamanho(); ++i) {
        const TBuscaRapida::TResultado r = indice.Resultado(i);
        obtido << r.numero + u'|' + QString::number(int(r.tipo)) + u'|' + r.dono + u'|' + r.item;
    }
    EXPECT_EQ(obtido, esperado);
    // The exact key comes first, then the keys ending in 1, 2 and Q. Among the equal keys ending
    // in 1, Alfa follows Volks because kind is compared before owner.
    EXPECT_EQ(Procura(u"abcdefghijklmnop"_s),
              (QStringList{u"ABCDEFGHIJKLMNOP|Ford|D100"_s, u"abcdefghijklmnop1|Fiat|D200"_s,
                           u"ABCDEFGHIJKLMNOP1|Volks|D100"_s, u"ABCDEFGHIJKLMNOP1|Alfa|D200"_s,
                           u"ABCDEFGHIJKLMNOP-2|Ford|D100"_s, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ|Fiat|D100"_s}));
    // Seventeen letters: the part after the sixteenth must still be compared, or the other long
    // keys would match too.
    EXPECT_EQ(Procura(u"ABCDEFGHIJKLMNOPQ"_s), QStringList{u"ABCDEFGHIJKLMNOPQRSTUVWXYZ|Fiat|D100"_s});
    // Case is ignored outside ASCII as well: the three spellings share the key ÇÃO1 and are
    // ordered by kind and owner.
    EXPECT_EQ(Procura(u"ção"_s),
              (QStringList{u"Ção-1|Fiat|D100"_s, u"ÇÃO1|Ford|D100"_s, u"ção1|Beta|D100"_s}));
    // 007 and 7 are stored for the same maker and item, but their keys do not begin with 07.
    EXPECT_EQ(Procura(u"07"_s), QStringList{u"07|Fiat|D100"_s});
}

} // namespace
