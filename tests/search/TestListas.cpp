/*
 * Checks the choice boxes against the catalogue: how their lists are filled, how a single value is
 * looked up, and how a choice in one box refills another and starts a search. Lists are filled by
 * PreencheLista from short statements, and CarregaListas fills all the boxes together, keeping
 * names and codes in parallel lists paired by position. The cascade tests need those loaded boxes,
 * so their fixture runs the load first and then passes copies with a chosen text to the Cascata
 * functions. Search results are read back from modulo->CDS, which the next search overwrites, so
 * each one is checked before another starts.
 */
#include "CatalogoTeste.h"
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// GoogleTest builds a new fixture object for each test, so listas starts with default boxes every
// time and no load carries over from one test to the next.
class Listas : public CatalogoTeste {
protected:
    TADOConnection& Conexao() { return *modulo->ADOConnection; }
    // Runs a change on the catalogue file behind the module's back, as an update would.
    void AlteraCatalogo(const char* sql) {
        // A second connection to the same file is used so that the module learns nothing of the
        // change except by reading the catalogue again. SQLite commits a statement run outside a
        // transaction at once, so the next load sees it. ASSERT_EQ leaves only this helper on
        // failure; the calling test goes on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(modulo->BancoAberto().toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    TListasPrincipais listas;
};

// The list grows from its head entry to 3 with the two lines, then to 4 when Pesada is added a
// second time: PreencheLista appends and does not drop repeats. The text may come with or without
// its leading "select", and the blanks put around descricao in the first statement must be trimmed
// off.
TEST_F(Listas, PreencheAcrescentaSemEsvaziar) {
    QStringList lista{Todos};
    PreencheLista(Conexao(), lista, u"'  ' || descricao || ' ' from linhaitem order by descricao"_s);
    EXPECT_EQ(lista, (QStringList{Todos, u"Leve"_s, u"Pesada"_s}));
    PreencheLista(Conexao(), lista, u"select descricao from linhaitem where idlinha = 2"_s);
    EXPECT_EQ(lista.last(), u"Pesada"_s);
    EXPECT_EQ(lista.size(), 4);
}

// The error has to reach the caller as an exception, and the list must be left as it was, head
// entry included.
TEST_F(Listas, PreencheComComandoQueFalhaLevantaErroEMantemALista) {
    QStringList lista{Todos};
    EXPECT_THROW(PreencheLista(Conexao(), lista, u"descricao from tabela_que_nao_existe"_s), EDatabaseError);
    EXPECT_EQ(lista, QStringList{Todos});
}

// What a list held when it was filled through a query: every row's first field, trimmed.
QStringList PelaConsulta(TADOConnection& conexao, const QString& sql) {
    // This is the slower reference path that PreencheLista is compared with, so it must not call
    // PreencheLista itself.
    TuADOQuery q;
    q.Connection = &conexao;
    QStringList lista;
    // A statement that fails gives an empty list here instead of an exception, whereas
    // PreencheLista throws on one.
    if (q.Executa(sql))
        for (q.First(); !q.Eof(); q.Next())
            lista << q.Fields().front()->AsString().trimmed();
    return lista;
}

// The statements of every box at start-up and of the cascades, for each automaker and maker.
QStringList ComandosDasCaixas(TADOConnection& conexao) {
    // The statements keep the uneven spacing and lack the leading "select", so the comparison
    // covers the short form that PreencheLista accepts.
    QStringList comandos{u"iditem from item                order by iditem"_s,
                         u"iditem from item               where idlinha = 2 order by iditem"_s,
                         u"descricao from montadora order by descricao"_s,
                         u"idmontadora from montadora order by descricao"_s,
                         u"descricao from linhaitem order by descricao"_s,
                         u"idlinha   from linhaitem order by descricao"_s,
                         u"descricao from concorrente order by descricao"_s,
                         u"idconcorrente from concorrente order by descricao"_s,
                         u"descricao from mercado order by descricao"_s,
                         u"idmercado from mercado order by descricao"_s,
                         u"codigo from montadoraitemcodigo order by codigo"_s,
                         u"distinct(descricao) from veiculo order by descricao"_s};
    // Codes are joined into the text without quotes, so idmontadora and idconcorrente must hold
    // numbers. An automaker without codes still adds its two statements, which covers lists that
    // get nothing beyond their head entry.
    for (const QString& m : PelaConsulta(conexao, u"idmontadora from montadora"_s))
        comandos << u"codigo from montadoraitemcodigo where idmontadora = "_s + m + u" order by codigo"_s
                 << u"distinct(descricao) from veiculo where idmontadora = "_s + m + u" order by descricao"_s;
    for (const QString& c : PelaConsulta(conexao, u"idconcorrente from concorrente"_s))
        comandos << u"numero from concorrenteitem where idconcorrente = "_s + c + u" order by numero"_s;
    return comandos;
}

// Both paths run on the same connection, and the order of the entries counts as well as their
// content, since codes are paired with names by position.
void ListasComoPelaConsulta(TADOConnection& conexao) {
    const QStringList comandos = ComandosDasCaixas(conexao);
    qsizetype entradas = 0;
    for (const QString& sql : comandos) {
        QStringList lista{Todos};
        PreencheLista(conexao, lista, sql);
        const QStringList esperada = QStringList{Todos} + PelaConsulta(conexao, sql);
        EXPECT_EQ(lista, esperada) << sql.toStdString();
        // The head entry is taken off so that only rows from the catalogue are counted. Without
        // this total, two paths that both returned nothing would agree and the test would pass.
        entradas += esperada.size() - 1;
    }
    EXPECT_GT(entradas, comandos.size()); // the catalogue has rows to compare
}

// DISTINCT works on the stored text, before trimming: ' C3 ' and 'C3' are two values for automaker
// 40, so "C3" must appear twice in its vehicle list on both paths.
TEST_F(Listas, PreencheComoPelaConsultaNoCatalogoDeTeste) {
    // Blanks around texts, nulls, accents, a number stored in a text column, codes that repeat.
    Abre(uR"(
        insert into montadora values (40, '  Citroën  '), (50, NULL), (60, 'ÉPOCA');
        insert into veiculo values (90, 40, ' C3 ', 'x'), (91, 40, NULL, 'y'), (92, 40, 'C3', 'z');
        insert into montadoraitemcodigo values (40, 'D100', 12345), (40, 'D200', ' 77-A '), (40, 'D300', NULL);
        insert into concorrente values (9, 'Ômega');
        insert into concorrenteitem values (9, 'D100', 'Ø 1'), (9, 'D200', 'Ø 1');
    )"_s);
    ListasComoPelaConsulta(Conexao());
}

// Runs the same comparison on the catalogue named at build time by CATALOGO_DEMO_DB. It opens its
// own connection, so it needs neither the fixture nor its module.
TEST(ListasDemo, PreencheComoPelaConsultaNoCatalogoDeDemonstracao) {
    TADOConnection conexao;
    conexao.DatabasePath = QStringLiteral(CATALOGO_DEMO_DB);
    conexao.Open();
    ListasComoPelaConsulta(conexao);
}

TEST_F(Listas, BuscaValor) {
    struct Caso {
        QString sql, padrao, valor;
        bool erro;
    };
    // The default is returned only when the statement fails, together with an error message. A
    // statement that runs but finds no row gives an empty value, not the default "x". With several
    // rows the first one counts: descending by name, Volks comes first and gives 30. The value is
    // trimmed, as in the lists.
    const Caso casos[] = {
        {u"idmontadora from montadora where descricao = 'Ford'"_s, u"x"_s, u"20"_s, false},
        {u"idmontadora from montadora where descricao = 'Nada'"_s, u"x"_s, {}, false},
        {u"idmontadora from montadora order by descricao desc"_s, {}, u"30"_s, false},
        {u"idmontadora from montadoras"_s, u"padrao"_s, u"padrao"_s, true},
        {u"'  F-77 '"_s, {}, u"F-77"_s, false},
    };
    for (const Caso& c : casos) {
        const TValorBuscado r = BuscaValor(Conexao(), c.sql, c.padrao);
        EXPECT_EQ(r.valor, c.valor) << c.sql.toStdString();
        EXPECT_EQ(!r.erro.isEmpty(), c.erro) << c.sql.toStdString();
    }
}

TEST(Caixa, AsksTheBoxLookupOnlyForTheBoxsOwnList) {
    // The text "fiat" matches both Fiat and FIAT because case is ignored, and the earlier entry
    // wins, so the index is 1. Once entry 1 becomes Ford, the match moves to FIAT at 2.
    TCaixa caixa{{Todas, u"Fiat"_s, u"FIAT"_s}, {}, u"fiat"_s, {}};
    caixa.Indices = std::make_shared<const TuIndiceItens>(caixa.Items);
    EXPECT_EQ(caixa.Indice(), 1);
    caixa.Items[1] = u"Ford"_s; // a list changed here is no longer the one the lookup was built on
    EXPECT_EQ(caixa.Indice(), 2);
    caixa.Esvazia();
    EXPECT_EQ(caixa.Indice(), -1);
}

// Pesada is entry 2 of the names, and the code at the same position gives "idlinha = 2". The
// condition stays empty when the flag is false, when the choice is Todas and when no text is set,
// so the item list is then not narrowed.
TEST_F(Listas, CondicaoLinha) {
    TCaixa linha{{Todas, u"Leve"_s, u"Pesada"_s}, {CodigoTodos, u"1"_s, u"2"_s}, u"Pesada"_s, {}};
    EXPECT_EQ(CondicaoLinha(linha, true), u"where idlinha = 2"_s);
    EXPECT_EQ(CondicaoLinha(linha, false), QString());
    linha.Texto = Todas;
    EXPECT_EQ(CondicaoLinha(linha, true), QString());
    linha.Texto.clear();
    EXPECT_EQ(CondicaoLinha(linha, true), QString());
}

TEST_F(Listas, CarregaTodasComCabecasECodigos) {
    CarregaListas(*modulo, listas, false);
    EXPECT_EQ(listas.Item.Items, (QStringList{Todos, u"C100"_s, u"D100"_s, u"D200"_s, u"D300"_s, u"D400"_s,
                                              u"T100"_s, u"X100"_s}));
    // The item box needs no code list, because its entries are themselves the iditem values
    // searched for.
    EXPECT_TRUE(listas.Item.ItemsCodigo.isEmpty());
    for (const TCaixa* m : {&listas.Montadora, &listas.Montadora2}) {
        EXPECT_EQ(m->Items, (QStringList{Todas, u"Fiat"_s, u"Ford"_s, u"Volks"_s}));
        EXPECT_EQ(m->ItemsCodigo, (QStringList{CodigoTodos, u"10"_s, u"20"_s, u"30"_s}));
    }
    EXPECT_EQ(listas.Linha.Items, (QStringList{Todas, u"Leve"_s, u"Pesada"_s}));
    EXPECT_EQ(listas.Linha.ItemsCodigo, (QStringList{CodigoTodos, u"1"_s, u"2"_s}));
    EXPECT_EQ(listas.Fabricantes.Items, (QStringList{u"Alfa"_s, u"Beta"_s}));
    EXPECT_EQ(listas.Fabricantes.ItemsCodigo, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(listas.Mercado.Items, (QStringList{Todos, u"Brasil"_s, u"Europa"_s, u"Mercosul"_s}));
    // Codes must follow the order of the names, not their own: Europa is 3 and comes before
    // Mercosul, which is 2. Sorting the codes by number would swap the two markets.
    EXPECT_EQ(listas.Mercado.ItemsCodigo, (QStringList{CodigoTodos, u"1"_s, u"3"_s, u"2"_s}));
    // There is one mark for each entry, the head included, so the three markets give four marks.
    EXPECT_EQ(listas.Mercado.Marcados, std::vector<bool>(4, false));
    // Query is left open with its columns and no rows.
    EXPECT_TRUE(modulo->Query->Active());
    EXPECT_TRUE(modulo->Query->IsEmpty());
}

// Passing true keeps the chosen line and limits the items to it. The second reload in a row shows
// that lists are rebuilt, since appending again would double the entries and break the pairing of
// names and codes.
TEST_F(Listas, RecarregaPelaLinhaEscolhida) {
    CarregaListas(*modulo, listas, false);
    listas.Linha.Texto = u"Pesada"_s;
    CarregaListas(*modulo, listas, true);
    CarregaListas(*modulo, listas, true);
    EXPECT_EQ(listas.Item.Items, (QStringList{Todos, u"C100"_s, u"T100"_s}));
    EXPECT_EQ(listas.Linha.Texto, u"Pesada"_s);
    EXPECT_EQ(listas.Linha.ItemsCodigo, (QStringList{CodigoTodos, u"1"_s, u"2"_s}));
    EXPECT_EQ(listas.Fabricantes.Items, (QStringList{u"Alfa"_s, u"Beta"_s}));
    EXPECT_EQ(listas.Fabricantes.ItemsCodigo, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(listas.Montadora.ItemsCodigo.size(), listas.Montadora.Items.size());
    listas.Linha.Texto = Todas;
    CarregaListas(*modulo, listas, true);
    EXPECT_EQ(listas.Item.Items.size(), 8);
}

// The new line sorts first by name but has the highest code, so the codes must read 3, 1, 2.
// Reloading the names without the codes would give Agricola the code of Leve. Loading with false
// also clears the chosen text, unlike loading with true.
TEST_F(Listas, LinhaNovaDeUmaAtualizacaoFicaComSeuCodigo) {
    CarregaListas(*modulo, listas, false);
    AlteraCatalogo("insert into linhaitem values (3, 'Agricola');");
    listas.Linha.Texto = u"Leve"_s;
    CarregaListas(*modulo, listas, false);
    EXPECT_EQ(listas.Linha.Items, (QStringList{Todas, u"Agricola"_s, u"Leve"_s, u"Pesada"_s}));
    EXPECT_EQ(listas.Linha.ItemsCodigo, (QStringList{CodigoTodos, u"3"_s, u"1"_s, u"2"_s}));
    EXPECT_TRUE(listas.Linha.Texto.isEmpty());
}

TEST_F(Listas, ComandoQueFalhaParaACarga) {
    // The old value marks whether the load reached the makers' codes; it must still be there after
    // the failure.
    listas.Fabricantes.ItemsCodigo = {u"velho"_s};
    AlteraCatalogo("drop table mercado;");
    EXPECT_THROW(CarregaListas(*modulo, listas, false), EDatabaseError);
    // Filled up to the market list, which keeps its head entry; the code lists after it never ran.
    EXPECT_EQ(listas.Montadora.Items.size(), 4);
    EXPECT_EQ(listas.Linha.ItemsCodigo.size(), 3);
    EXPECT_EQ(listas.Fabricantes.Items, (QStringList{u"Alfa"_s, u"Beta"_s}));
    EXPECT_EQ(listas.Mercado.Items, QStringList{Todos});
    EXPECT_EQ(listas.Fabricantes.ItemsCodigo, QStringList{u"velho"_s});
    EXPECT_TRUE(listas.Montadora.ItemsCodigo.isEmpty());
}

class Cascatas : public Listas {
protected:
    // The base SetUp goes first because the load needs the module, and filtros is filled last so
    // that it holds the loaded line and market lists instead of empty ones.
    void SetUp() override {
        Listas::SetUp();
        CarregaListas(*modulo, listas, false);
        filtros = {listas.Linha, listas.Mercado};
    }
    // The box is taken by value, so choosing a text here leaves the loaded lists in listas
    // unchanged for later steps.
    TCaixa Com(TCaixa caixa, const QString& texto) {
        caixa.Texto = texto;
        return caixa;
    }
    TFiltros filtros;
};

// Unlike the automaker cascades, this one does not require the text to be an entry: "nada" is
// searched too, returns true and leaves an empty result.
TEST_F(Cascatas, ItemBuscaQualquerTexto) {
    EXPECT_TRUE(Cascata::Item(*pesquisa, Com(listas.Item, u"t100"_s), filtros));
    EXPECT_EQ(Itens(*modulo->CDS), QStringList{u"T100"_s});
    EXPECT_TRUE(Cascata::Item(*pesquisa, Com(listas.Item, u"nada"_s), filtros));
    EXPECT_TRUE(modulo->CDS->IsEmpty());
}

TEST_F(Cascatas, MontadoraDoCodigoRefazNumerosEBusca) {
    TCaixa numero = Com({}, u"velho"_s);
    // "Fi" is only the start of an entry, as while someone is typing, so nothing is searched and
    // the number box keeps its text.
    EXPECT_FALSE(Cascata::Montadora2(*pesquisa, Com(listas.Montadora2, u"Fi"_s), numero, filtros));
    EXPECT_EQ(numero.Texto, u"velho"_s);

    EXPECT_TRUE(Cascata::Montadora2(*pesquisa, Com(listas.Montadora2, u"Fiat"_s), numero, filtros));
    // Numbers that repeat within an automaker are kept, since they come from separate rows of
    // montadoraitemcodigo.
    EXPECT_EQ(numero.Items, (QStringList{Todos, u"F-77"_s, u"F-77"_s}));
    EXPECT_TRUE(numero.Texto.isEmpty());
    EXPECT_EQ(Itens(*modulo->CDS), (QStringList{u"D200"_s, u"D100"_s, u"T100"_s}));

    EXPECT_TRUE(Cascata::Montadora2(*pesquisa, Com(listas.Montadora2, u"Volks"_s), numero, filtros));
    EXPECT_EQ(numero.Items, QStringList{Todos});
    EXPECT_EQ(Itens(*modulo->CDS), QStringList{u"D400"_s});

    EXPECT_TRUE(Cascata::Montadora2(*pesquisa, Com(listas.Montadora2, Todas), numero, filtros));
    EXPECT_EQ(numero.Items, (QStringList{Todos, u"F-77"_s, u"F-77"_s, u"K-1"_s}));
    // T100 has two rows under Fiat but Itens gives it once, so seven data rows make six items.
    EXPECT_EQ(Itens(*modulo->CDS).size(), 6);
}

TEST_F(Cascatas, NumeroDaMontadoraBuscaSoOPrimeiroItem) {
    TCaixa numero;
    const TCaixa fiat = Com(listas.Montadora2, u"Fiat"_s);
    Cascata::Montadora2(*pesquisa, fiat, numero, filtros);
    EXPECT_FALSE(Cascata::Numero(*pesquisa, fiat, Com(numero, u"F-7"_s), filtros));
    EXPECT_TRUE(Cascata::Numero(*pesquisa, fiat, Com(numero, u"F-77"_s), filtros));
    EXPECT_EQ(Itens(*modulo->CDS), QStringList{u"D100"_s});
    EXPECT_TRUE(Cascata::Numero(*pesquisa, fiat, Com(numero, Todos), filtros));
    EXPECT_EQ(Itens(*modulo->CDS), (QStringList{u"D200"_s, u"D100"_s, u"T100"_s}));
}

TEST_F(Cascatas, OutrosFabricantesListamTodosOsItensDoNumero) {
    // A full search first puts rows in the result, so that finding it empty below shows that
    // choosing a maker clears it.
    ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(Todos), filtros));
    TCaixa codigos;
    // Choosing a maker returns false because it only fills the code list, which has no head entry;
    // the search waits for a code.
    EXPECT_FALSE(Cascata::Fabricantes(*pesquisa, Com(listas.Fabricantes, u"Alfa"_s), codigos));
    EXPECT_TRUE(modulo->CDS->IsEmpty());
    EXPECT_EQ(codigos.Items, (QStringList{u"A-1"_s, u"A-1"_s}));
    EXPECT_FALSE(Cascata::CodigoFabricantes(*pesquisa, Com(listas.Fabricantes, u"Alfa"_s),
                                            Com(codigos, u"B-9"_s), filtros));
    EXPECT_TRUE(Cascata::CodigoFabricantes(*pesquisa, Com(listas.Fabricantes, u"Alfa"_s),
                                           Com(codigos, u"A-1"_s), filtros));
    // One number brings both of its items here, in contrast to an automaker's number, which stops
    // at the first.
    EXPECT_EQ(Itens(*modulo->CDS), (QStringList{u"D200"_s, u"D100"_s}));
}

TEST_F(Cascatas, MontadoraDaAplicacaoRefazVeiculos) {
    // Four blanks stand for a year that was not filled in, and no year condition is added.
    EntradaAplicacao entrada{Com(listas.Montadora, Todas), {}, {}, u"    "_s};
    EXPECT_TRUE(Cascata::Montadora(*pesquisa, entrada, filtros));
    EXPECT_EQ(entrada.Veiculo.Items, (QStringList{Todos, u"Gol"_s, u"Ka"_s, u"Palio"_s, u"Uno"_s}));
    EXPECT_EQ(LinhasCDS().first(), u"0 Leve"_s);

    entrada.Montadora.Texto = u"Fiat"_s;
    EXPECT_TRUE(Cascata::Montadora(*pesquisa, entrada, filtros));
    EXPECT_EQ(entrada.Veiculo.Items, (QStringList{Todos, u"Palio"_s, u"Uno"_s}));

    // A vehicle that is no entry searches without a vehicle condition; an automaker that is none
    // starts nothing.
    entrada.Veiculo.Texto = u"Pa"_s;
    EXPECT_TRUE(Cascata::Aplicacao(*pesquisa, entrada, filtros));
    EXPECT_EQ(Itens(*modulo->CDS), (QStringList{u"D200"_s, u"D100"_s, u"T100"_s}));
    entrada.Montadora.Texto = u"Fia"_s;
    EXPECT_FALSE(Cascata::Aplicacao(*pesquisa, entrada, filtros));
    EXPECT_FALSE(Cascata::Montadora(*pesquisa, entrada, filtros));
    EXPECT_EQ(entrada.Veiculo.Items.size(), 3);
}

} // namespace
