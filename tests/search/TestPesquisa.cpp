/*
 * Checks the searches twice over: first the SQL text built from what was typed and chosen, then
 * the rows left in the module's datasets. The entries and filters go to TPesquisa, which gives a
 * Comando holding either the text or a conversion error; empty text without an error means that
 * nothing can run. Code and application searches end in modulo->CDS, with header rows put between
 * the data rows, while the dimension search leaves its rows in ItemConsQuery. Both datasets keep
 * their state between searches within a test, so several tests run a successful search first to
 * show what the next one clears or keeps.
 */
#include "CatalogoTeste.h"
#include "Traducao.h"
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Grouping relies on this order: a header is put where the automaker or line changes, so rows of
// one group must be next to each other.
const QString Ordem = u"\r\norder by i.idlinha, m.descricao, v.modelo"_s;
// An application matches when its period touches the year: it starts by 31 December and ends on or
// after 1 January. A missing start or end leaves that side open, but a row lacking both matches
// none of the three branches.
const QString Ano2005 =
    u" and ( ( a.anoini <= #31/12/2005# and a.anofim is null ) or \r\n"
    u" ( a.anoini is null and a.anofim >= #01/01/2005# ) or \r\n"
    u" ( a.anoini <= #31/12/2005# and a.anofim is not null and a.anofim >= #01/01/2005# ) )"_s;

// Items and codes are paired by position, so a code list must be as long as the items or be left
// empty. The last member, the marks, stays empty because these boxes are chosen by text.
TCaixa Caixa(const QStringList& itens, const QStringList& codigos, const QString& texto) {
    return {itens, codigos, texto, {}};
}

// The names and codes repeat those of the test catalogue, because the number cases look up items
// in it by these codes.
TCaixa Montadoras(const QString& texto) {
    return Caixa({Todas, u"Fiat"_s, u"Ford"_s, u"Volks"_s}, {CodigoTodos, u"10"_s, u"20"_s, u"30"_s}, texto);
}

TCaixa Numeros(const QString& texto) {
    return Caixa({Todos, u"F-77"_s, u"K-1"_s, u"ZZ"_s}, {}, texto);
}

// Texts outside this list, such as "Corcel", stand for something typed by hand.
TCaixa Veiculos(const QString& texto) {
    return Caixa({Todos, u"Ka"_s, u"Palio"_s, u"Uno"_s}, {}, texto);
}

// The default year is four blanks, a year not filled in, so a case that leaves it out gets no year
// condition.
EntradaAplicacao Aplicacao(const QString& montadora, const QString& veiculo = {}, const QString& eixo = {},
                           const QString& ano = u"    "_s) {
    return {Montadoras(montadora), Veiculos(veiculo), eixo, ano};
}

// Empty marks keep the ones that SemFiltros gives. A line text that is no entry is passed on as it
// is, which is how the case with "Outra" gets a search that cannot run.
TFiltros Filtros(const QString& linha, const std::vector<bool>& mercados = {}) {
    TFiltros f = SemFiltros();
    f.Linha.Texto = linha;
    if (!mercados.empty())
        f.Mercado.Marcados = mercados;
    return f;
}

// Tells which dataset's original statement the expected text is appended to: Query for codes and
// applications, ItemConsQuery for dimensions.
enum class Base { Query, ItemConsQuery };

// The text is built through a function taking a TPesquisa, not stored ready made, because the
// object only exists once the test has opened the module and chosen the locale.
struct CasoSql {
    const char* nome;
    std::function<Comando(const TPesquisa&)> monta;
    Base base;
    QString esperado; // after the query's first statement; empty: nothing can run
    const char* local = "pt_BR";
};

class TextoSql : public CatalogoTeste, public testing::WithParamInterface<CasoSql> {};

TEST_P(TextoSql, MontaOTextoEsperadoQueAbre) {
    const CasoSql& c = GetParam();
    // A separate TPesquisa is made on the same module so that each case can read numbers in its
    // own locale.
    const TPesquisa p(*modulo, QLocale(QString::fromLatin1(c.local)));
    const Comando comando = c.monta(p);
    // This also holds for the cases that expect no text: an unusable year, line or number of holes
    // is refused without a conversion message.
    EXPECT_TRUE(comando.erroConversao.isEmpty());
    if (c.esperado.isEmpty()) {
        EXPECT_TRUE(comando.sql.isEmpty()) << comando.sql.toStdString();
        return;
    }
    const TuADOQuery& q = c.base == Base::Query ? *modulo->Query : *modulo->ItemConsQuery;
    // The comparison is exact, blanks and line breaks included, so a change in the spacing of a
    // condition must be repeated in the expected texts.
    EXPECT_EQ(comando.sql, q.SQLOriginal() + c.esperado);
    // The finished text is also run, since a text can equal the expected one and still not be
    // valid SQL. A query of its own keeps the module's datasets out of it.
    TuADOQuery roda;
    roda.Connection = modulo->ADOConnection;
    EXPECT_TRUE(roda.Executa(comando.sql)) << roda.Excecao().toStdString();
}

// Portuguese is set before the callback runs, so a case can replace the language, and a case that
// names one field leaves the others at their defaults.
EntradaDimensoes Dimensoes(std::function<void(EntradaDimensoes&)> preenche) {
    EntradaDimensoes e;
    e.Lingua = Traducao::Portugues;
    preenche(e);
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    Variantes, TextoSql,
    testing::Values(
        // Own code
        CasoSql{"ItemProprio", [](auto& p) { return p.SqlCodigo(p.ArgumentosItem(u"D100"_s), Filtros({})); },
                Base::Query, u" and (i.iditem in ( 'D100'))  "_s + Ordem},
        CasoSql{"ItemTodos", [](auto& p) { return p.SqlCodigo(p.ArgumentosItem(Todos), Filtros(Todas)); },
                Base::Query, Ordem},
        CasoSql{"ItemVazio", [](auto& p) { return p.SqlCodigo(p.ArgumentosItem({}), Filtros({})); },
                Base::Query, u" and (i.iditem in ( ''))  "_s + Ordem},
        CasoSql{"ItemComAspas",
                [](auto& p) { return p.SqlCodigo(p.ArgumentosItem(u"D'1) or (1=1"_s), Filtros({})); },
                Base::Query, u" and (i.iditem in ( 'D''1) or (1=1'))  "_s + Ordem},
        CasoSql{
            "ItemComLinhaEMercados",
            [](auto& p) {
                return p.SqlCodigo(p.ArgumentosItem(Todos), Filtros(u"Leve"_s, {false, true, true, false}));
            },
            Base::Query,
            u" and (exists(select 1 from item_mercado where item_mercado.idmercado in (1,3)           and "
            u"item_mercado.iditem = i.iditem))   and (i.idlinha = 1)  "_s +
                Ordem},
        CasoSql{"LinhaQueNaoEEntrada",
                [](auto& p) { return p.SqlCodigo(p.ArgumentosItem(Todos), Filtros(u"Outra"_s)); },
                Base::Query,
                {}},
        // Automaker code tab
        CasoSql{"Montadora",
                [](auto& p) { return p.SqlCodigo(p.ArgumentosMontadora(Montadoras(u"Ford"_s)), {}); },
                Base::Query, u" and (m.idmontadora = 20)  "_s + Ordem},
        CasoSql{"MontadoraTodas",
                [](auto& p) { return p.SqlCodigo(p.ArgumentosMontadora(Montadoras(Todas)), {}); },
                Base::Query, Ordem},
        CasoSql{"NumeroDaMontadoraSoOPrimeiroItem",
                [](auto& p) {
                    // The number is turned into its item before the text is built, so the
                    // condition names D100 and the number itself does not appear.
                    return p.SqlCodigo(p.ArgumentosNumero(Montadoras(u"Fiat"_s), Numeros(u"F-77"_s)), {});
                },
                Base::Query, u" and (i.iditem in ( 'D100'))  "_s + Ordem},
        CasoSql{"NumeroTodosDaMontadora",
                [](auto& p) {
                    // With no number chosen, the search falls back to the automaker's own
                    // condition.
                    return p.SqlCodigo(p.ArgumentosNumero(Montadoras(u"Fiat"_s), Numeros(Todos)), {});
                },
                Base::Query, u" and (m.idmontadora = 10)  "_s + Ordem},
        CasoSql{
            "NumeroComTodas",
            [](auto& p) { return p.SqlCodigo(p.ArgumentosNumero(Montadoras(Todas), Numeros(u"K-1"_s)), {}); },
            Base::Query, u" and (i.iditem in ( 'D300'))  "_s + Ordem},
        CasoSql{"NumeroDeOutraMontadora",
                [](auto& p) {
                    // K-1 is not a number of Fiat, so no item is found. The condition is kept with
                    // an empty code, which matches no row; leaving it out would list the whole
                    // catalogue.
                    return p.SqlCodigo(p.ArgumentosNumero(Montadoras(u"Fiat"_s), Numeros(u"K-1"_s)), {});
                },
                Base::Query, u" and (i.iditem in ( ''))  "_s + Ordem},
        CasoSql{
            "TodosComTodas",
            [](auto& p) { return p.SqlCodigo(p.ArgumentosNumero(Montadoras(Todas), Numeros(Todos)), {}); },
            Base::Query, Ordem},
        // Other makers
        CasoSql{
            "Fabricante",
            [](auto& p) {
                // The maker's number stays in a subquery, so all its items are found, not just the
                // first. Alfa is at position 0, which gives idconcorrente 1.
                return p.SqlCodigo(
                    p.ArgumentosFabricante(Caixa({u"Alfa"_s, u"Beta"_s}, {u"1"_s, u"2"_s}, u"Alfa"_s),
                                           Caixa({u"A-1"_s}, {}, u"A-1"_s)),
                    {});
            },
            Base::Query,
            u" and (i.iditem in ( select iditem from concorrenteitem  where  idconcorrente = 1 and numero = "
            u"'A-1'))  "_s +
                Ordem},
        // Applications
        CasoSql{"AplicacaoSoTodas", [](auto& p) { return p.SqlAplicacao(Aplicacao(Todas), Filtros(Todas)); },
                Base::Query, Ordem},
        CasoSql{"AplicacaoCompleta",
                [](auto& p) {
                    // All the entries are filled to fix the order of the conditions: automaker,
                    // vehicle, axle, markets, line and, last, the year. "Front" is searched by its
                    // Portuguese form 'Dianteiro', and the last mark is Mercosul, whose code is 2.
                    return p.SqlAplicacao(Aplicacao(u"Fiat"_s, u"Palio"_s, u"Front"_s, u"2005"_s),
                                          Filtros(u"Pesada"_s, {false, false, false, true}));
                },
                Base::Query,
                u" and (m.idmontadora = 10)   and (v.descricao = 'Palio')   and (a.eixo = 'Dianteiro')   and "
                u"(exists(select 1 from item_mercado where item_mercado.idmercado in (2)           and "
                u"item_mercado.iditem = i.iditem))   and (i.idlinha = 2)  "_s +
                    Ano2005 + Ordem},
        CasoSql{"EixoDelantero",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(Todas, {}, u"Delantero"_s), {}); }, Base::Query,
                u" and (a.eixo = 'Dianteiro')  "_s + Ordem},
        CasoSql{"EixoBothSemCondicao",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(Todas, {}, u"Both"_s), {}); }, Base::Query,
                Ordem},
        CasoSql{"EixoAmbosSemCondicao",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(Todas, {}, u"Ambos"_s), {}); }, Base::Query,
                Ordem},
        CasoSql{"EixoDigitadoVaiEntreAspas",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(Todas, {}, u" x' or 'a'='a "_s), {}); },
                Base::Query, u" and (a.eixo = 'x'' or ''a''=''a')  "_s + Ordem},
        CasoSql{"VeiculoDigitadoSemCondicao",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(u"Ford"_s, u"Corcel"_s), {}); }, Base::Query,
                u" and (m.idmontadora = 20)  "_s + Ordem},
        CasoSql{"MontadoraDigitadaSemCondicao",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(u"Fi"_s, Todos, {}, u"2005"_s), {}); },
                Base::Query, Ano2005 + Ordem},
        CasoSql{"AnoQueNaoEAno",
                [](auto& p) { return p.SqlAplicacao(Aplicacao(Todas, {}, {}, u"20#5"_s), {}); },
                Base::Query,
                {}},
        // Dimensions
        CasoSql{"DiametroExterno",
                [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.DiamExt = u"250"_s; }), {}); },
                Base::ItemConsQuery, u" and (diamext     >= 245)   and (diamext     <= 255)  "_s},
        CasoSql{"EspessuraMinima",
                [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.EspMin = u"20"_s; }), {}); },
                Base::ItemConsQuery, u" and (espmin      >= 19.5)   and (espmin      <= 20.5)  "_s},
        CasoSql{
            "EspessuraMinimaComVirgula",
            [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.EspMin = u"20,1234"_s; }), {}); },
            Base::ItemConsQuery, u" and (espmin      >= 19.6234)   and (espmin      <= 20.6234)  "_s},
        CasoSql{"EspessuraMinimaComPontoEmIngles",
                [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.EspMin = u"20.5"_s; }), {}); },
                Base::ItemConsQuery, u" and (espmin      >= 20)   and (espmin      <= 21)  "_s, "en_US"},
        CasoSql{
            "MilharDescartado",
            [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.DiamExt = u"1.250,5"_s; }), {}); },
            Base::ItemConsQuery, u" and (diamext     >= 1245.5)   and (diamext     <= 1255.5)  "_s},
        CasoSql{
            "MilharDescartadoEmIngles",
            [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.DiamExt = u"1,250.5"_s; }), {}); },
            Base::ItemConsQuery, u" and (diamext     >= 1245.5)   and (diamext     <= 1255.5)  "_s, "en_US"},
        CasoSql{"IlegivelContaZero",
                [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.AltTotal = u"abc"_s; }), {}); },
                Base::ItemConsQuery, u" and (alttotal    >= -2)   and (alttotal    <= 2)  "_s},
        CasoSql{
            "TodasAsEntradas",
            [](auto& p) {
                // Each measure has its own tolerance, with both ends included: 0.5 for EspMin, 1
                // for DiamMax, EspPista and the two hole diameters, 2 for AltTotal, 5 for DiamExt
                // and DiamInt. So 20 becomes 19.5 to 20.5, and 250 becomes 245 to 255. NumeroFuros
                // and Largura are compared exactly.
                return p.SqlDimensoes(Dimensoes([](auto& e) {
                                          e.EspMin = u"20"_s;
                                          e.DiamMax = u"301"_s;
                                          e.DiamExt = u"250"_s;
                                          e.DiamInt = u"280"_s;
                                          e.EspPista = u"22"_s;
                                          // A hole diameter is compared with both diamcentral and
                                          // diamcentral2, so that it is found whichever column
                                          // holds it: 60 asks for 59 to 61.
                                          e.DiamFuro = u"60"_s;
                                          // The decimal comma is read by the pt_BR locale but
                                          // written as a point, since a comma in the SQL would
                                          // separate two values: 61,5 becomes 60.5 to 62.5.
                                          e.DiamFuro2 = u"61,5"_s;
                                          e.AltTotal = u"50"_s;
                                          // The leading blank is dropped and the number goes into
                                          // the text as 4.
                                          e.NumeroFuros = u" 4"_s;
                                          e.Largura = u"60"_s;
                                          e.Tipo = u"Vented"_s;
                                          e.Produto = u"Brake Disc"_s;
                                          // Replaces the Portuguese set by Dimensoes, to go with
                                          // the English words above. The expected text has
                                          // 'Ventilado' and 'Disco de Freio' in their place.
                                          e.Lingua = Traducao::Ingles;
                                      }),
                                      Filtros(u"Leve"_s, {false, true, false, false}));
            },
            Base::ItemConsQuery,
            u" and (espmin      >= 19.5)   and (espmin      <= 20.5)   and (diamMaximo  >= 300)   and "
            u"(diamMaximo  <= 302)   and (diamext     >= 245)   and (diamext     <= 255)   and (diaminterno "
            u">= "
            u"275)   and (diaminterno <= 285)   and (esppista    >= 21)   and (esppista    <= 23)   and (( "
            u"diamcentral >= 59 or diamcentral2 >= 59))   and (( diamcentral <= 61 or diamcentral2 <= 61))   "
            u"and "
            u"(( diamcentral >= 60.5 or diamcentral2 >= 60.5))   and (( diamcentral <= 62.5 or diamcentral2 "
            u"<= "
            u"62.5))   and (alttotal    >= 48)   and (alttotal    <= 52)   and (qtdfuros    = 4)   and "
            u"(largurapista    = 60)   and (tipo     = 'Ventilado')   and (produto  = 'Disco de Freio')   "
            u"and "
            u"(exists(select 1 from item_mercado where item_mercado.idmercado in (1)           and "
            u"item_mercado.iditem = i.iditem))   and (i.idlinha = 1)  "_s},
        CasoSql{
            "FurosComDecimal",
            [](auto& p) { return p.SqlDimensoes(Dimensoes([](auto& e) { e.NumeroFuros = u"4,5"_s; }), {}); },
            Base::ItemConsQuery,
            {}},
        CasoSql{"FurosComTexto",
                [](auto& p) {
                    // The number of holes goes into the SQL without quotes, so a text that is not
                    // a whole number must give no statement at all, not a condition with that text
                    // in it.
                    return p.SqlDimensoes(Dimensoes([](auto& e) { e.NumeroFuros = u"4) or (1=1"_s; }), {});
                },
                Base::ItemConsQuery,
                {}},
        // A clause word inside a typed text stays inside its literal; later conditions go after it.
        CasoSql{
            "PalavrasDeClausulaNoTexto",
            [](auto& p) {
                return p.SqlDimensoes(Dimensoes([](auto& e) {
                                          e.Tipo = u"x order by"_s;
                                          // The quote is doubled, so the whole typed text remains
                                          // one literal and the line condition still follows it.
                                          e.Produto = u"a') or (1=1"_s;
                                      }),
                                      Filtros(u"Leve"_s));
            },
            Base::ItemConsQuery,
            u" and (tipo     = 'x order by')   and (produto  = 'a'') or (1=1')   and (i.idlinha = 1)  "_s},
        CasoSql{"ProdutoEspanholMinusculas",
                [](auto& p) {
                    return p.SqlDimensoes(Dimensoes([](auto& e) {
                                              // The product is recognised without regard to case
                                              // and written as the Portuguese 'Tambor de Freio'.
                                              e.Produto = u"campana de freno"_s;
                                              e.Tipo = u"S/ Maza"_s;
                                              e.Lingua = Traducao::Espanhol;
                                          }),
                                          {});
                },
                Base::ItemConsQuery,
                u" and (tipo     = 'S/ Cubo')   and (produto  = 'Tambor de Freio')  "_s}),
    [](const auto& p) { return std::string(p.param.nome); });

class Pesquisas : public CatalogoTeste {};

// The leading number is the row's origem: 2 is an automaker header and 1 a data row, shown with
// its model and item. Fiat and Ford appear twice because rows are sorted by line first, and each
// of them has items in both Leve and Pesada, although this search shows no line headers.
const QStringList TodasAsLinhasCodigo{u"2 Fiat"_s,           u"1 Palio EX D200"_s, u"1 Uno Mille D100"_s,
                                      u"2 Ford"_s,           u"1 Ka GL D300"_s,    u"2 Volks"_s,
                                      u"1 Gol G3 D400"_s,    u"2 Fiat"_s,          u"1 Palio Weekend T100"_s,
                                      u"1 Uno Mille T100"_s, u"2 Ford"_s,          u"1 Ka GL C100"_s};

TEST_F(Pesquisas, CodigoTodosAgrupaPorMontadoraEmCadaLinha) {
    ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(Todos), SemFiltros()));
    // Records count from 0, so the result is left on its first row.
    EXPECT_EQ(modulo->CDS->RecNo(), 0);
    // X100's line has no row in linhaitem, so it never shows.
    EXPECT_EQ(LinhasCDS(), TodasAsLinhasCodigo);
}

// With applications a header of origem 0 opens each line, and the automaker headers start again
// below it.
TEST_F(Pesquisas, AplicacaoSoTodasAgrupaPorLinhaEMontadora) {
    ASSERT_TRUE(pesquisa->PesquisaAplicacao(Aplicacao(Todas), SemFiltros()));
    EXPECT_EQ(LinhasCDS(), (QStringList{u"0 Leve"_s, u"2 Fiat"_s, u"1 Palio EX D200"_s, u"1 Uno Mille D100"_s,
                                        u"2 Ford"_s, u"1 Ka GL D300"_s, u"2 Volks"_s, u"1 Gol G3 D400"_s,
                                        u"0 Pesada"_s, u"2 Fiat"_s, u"1 Palio Weekend T100"_s,
                                        u"1 Uno Mille T100"_s, u"2 Ford"_s, u"1 Ka GL C100"_s}));
    // Data rows carry every column of the query row; header rows only their text.
    TuClientDataSet& cds = *modulo->CDS;
    // Record 0 is the header Leve, 1 the header Fiat and 2 the first data row, Palio EX with D200,
    // whose period ends on the last day of 2003.
    cds.SetRecNo(2);
    EXPECT_EQ(cds.GetStr(u"montadora_descricao"_s), u"Fiat"_s);
    EXPECT_EQ(cds.GetStr(u"linha"_s), u"Leve"_s);
    EXPECT_EQ(cds.GetStr(u"lancamento"_s), u"N"_s);
    EXPECT_EQ(cds.GetDT(u"anofim"_s).date(), QDate(2003, 12, 31));
    cds.SetRecNo(1);
    // The row shows "Fiat" as its text, but the automaker column itself is empty, so code that
    // reads columns must first tell headers from data rows by origem.
    EXPECT_EQ(cds.GetStr(u"montadora_descricao"_s), QString());
    EXPECT_TRUE(cds.FieldByName(u"idlinha"_s)->IsNull());
}

// An automaker whose name is only blanks sorts before Fiat. The first group then has no header and
// its rows stand directly at the top, or directly under the line header in an application search.
// Later groups get their headers as usual.
TEST_F(Pesquisas, GrupoVazioNoInicioNaoTemCabecalho) {
    Abre(
        u"insert into montadora values (5, '  ');"
        u"insert into veiculo values (1, 5, 'Nada', 'Nada 1');"
        u"insert into aplicacao (iditem, idveiculo, idmontadora, eixo) values ('D100', 1, 5, 'Dianteiro');"_s);
    ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(u"D100"_s), SemFiltros()));
    EXPECT_EQ(LinhasCDS(), (QStringList{u"1 Nada 1 D100"_s, u"2 Fiat"_s, u"1 Uno Mille D100"_s}));
    ASSERT_TRUE(pesquisa->PesquisaAplicacao(Aplicacao(Todas, {}, u"Front"_s), Filtros(u"Leve"_s)));
    EXPECT_EQ(LinhasCDS(), (QStringList{u"0 Leve"_s, u"1 Nada 1 D100"_s, u"2 Fiat"_s, u"1 Palio EX D200"_s,
                                        u"1 Uno Mille D100"_s, u"2 Volks"_s, u"1 Gol G3 D400"_s}));
}

TEST_F(Pesquisas, AgrupaOutraConsultaComOrigemDasLinhas) {
    // A query without its own "origem" column still gives data rows origem 1.
    TuADOQuery q;
    q.Connection = modulo->ADOConnection;
    ASSERT_TRUE(
        q.Executa(u"m.descricao as montadora_descricao, v.modelo as veiculo_descricao from veiculo v, "
                  u"montadora m where m.idmontadora = v.idmontadora order by m.descricao, v.modelo"_s));
    // The second argument names the line column; left empty, no headers of origem 0 are made. The
    // query has no item column either, so data rows show only the model.
    CarregaAgrupado(u"montadora_descricao"_s, {}, u"veiculo_descricao"_s, *modulo->CDS, q);
    EXPECT_EQ(LinhasCDS(), (QStringList{u"2 Fiat"_s, u"1 Palio EX"_s, u"1 Palio Weekend"_s, u"1 Uno Mille"_s,
                                        u"2 Ford"_s, u"1 Ka GL"_s, u"2 Volks"_s, u"1 Gol G3"_s}));
}

TEST_F(Pesquisas, RegraDoAno) {
    // D100 starts 1999-03 with no end, D200 ends 2003 with no start, D300 runs 1990 to 2005, D400 has
    // neither; T100 starts 2006-01-01.
    const std::vector<std::pair<QString, QStringList>> casos{
        {u"2005"_s, {u"D100"_s, u"D300"_s}},
        {u"2006"_s, {u"D100"_s, u"T100"_s}},
        {u"1999"_s, {u"D100"_s, u"D200"_s, u"D300"_s}},
        {u"1989"_s, {u"D200"_s}},
        {u"2004"_s, {u"D100"_s, u"D300"_s}},
    };
    for (const auto& [ano, itens] : casos) {
        ASSERT_TRUE(pesquisa->PesquisaAplicacao(Aplicacao(Todas, {}, {}, ano), SemFiltros()));
        QStringList achados = Itens(*modulo->CDS);
        // The result is ordered by line, automaker and model, so the items are sorted here to
        // compare only which ones were found.
        achados.sort();
        EXPECT_EQ(achados, itens) << ano.toStdString();
    }
}

TEST_F(Pesquisas, AnoIncompletoDaResultadoVazioSemErro) {
    // A search that succeeds goes first, so that the checks below show the refused year clearing
    // its rows and closing its query.
    ASSERT_TRUE(pesquisa->PesquisaAplicacao(Aplicacao(Todas), SemFiltros()));
    EXPECT_FALSE(pesquisa->PesquisaAplicacao(Aplicacao(Todas, {}, {}, u"20 5"_s), SemFiltros()));
    EXPECT_TRUE(modulo->CDS->IsEmpty());
    EXPECT_FALSE(modulo->Query->Active()); // nothing of the last search is left to print
}

TEST_F(Pesquisas, VeiculoEEixo) {
    // Palio is compared with the vehicle's name, not its model, so it finds both Palio EX and
    // Palio Weekend, one in each line.
    ASSERT_TRUE(pesquisa->PesquisaAplicacao(Aplicacao(u"Fiat"_s, u"Palio"_s), SemFiltros()));
    EXPECT_EQ(LinhasCDS(), (QStringList{u"0 Leve"_s, u"2 Fiat"_s, u"1 Palio EX D200"_s, u"0 Pesada"_s,
                                        u"2 Fiat"_s, u"1 Palio Weekend T100"_s}));
    ASSERT_TRUE(pesquisa->PesquisaAplicacao(Aplicacao(u"Fiat"_s, Todos, u"Trasero"_s), SemFiltros()));
    EXPECT_EQ(Itens(*modulo->CDS), (QStringList{u"T100"_s}));
}

TEST_F(Pesquisas, CodigoVazioNaoTrazLinhas) {
    ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(u"D100"_s), SemFiltros()));
    // An empty code is a search that runs and finds nothing, so it returns true; false is kept for
    // searches that could not be made. The rows of D100 from the step before must be gone.
    ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem({}), SemFiltros()));
    EXPECT_TRUE(modulo->CDS->IsEmpty());
}

// The line filter is added after the typed text, so these texts would spoil the rest of the
// statement if they did not stay inside their literal. The search must run and find no item with
// such a code.
TEST_F(Pesquisas, TextoComAspasEPalavrasSqlEBuscadoComoCodigo) {
    for (const QString& texto : {u"D100' or '1'='1"_s, u"x order by i.iditem"_s, u"'); select 1; --"_s}) {
        EXPECT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(texto), Filtros(u"Leve"_s)))
            << texto.toStdString();
        EXPECT_TRUE(modulo->CDS->IsEmpty()) << texto.toStdString();
    }
}

TEST_F(Pesquisas, LimitesDasDimensoes) {
    // D100 250 / 20, D200 245 / 19.5, D300 255.0001 / 20.5001, D400 244.9999 / 19.4999;
    // X100 has no line but a picture, C100 a line but no picture.
    struct Caso {
        std::function<void(EntradaDimensoes&)> preenche;
        QStringList itens;
    };
    // Limits are included: 250 asks for 245 to 255, so D200 at exactly 245 is found, while D300
    // and D400 miss by 0.0001. For a thickness of 20 the same happens with 19.5 to 20.5. X100
    // shows up here although the code search leaves it out for lack of a line.
    const std::vector<Caso> casos{
        {[](auto& e) { e.DiamExt = u"250"_s; }, {u"D100"_s, u"D200"_s, u"X100"_s}},
        {[](auto& e) { e.EspMin = u"20"_s; }, {u"D100"_s, u"D200"_s, u"X100"_s}},
        {[](auto& e) { e.DiamExt = u"140"_s; }, {}},
        {[](auto& e) { e.DiamFuro = u"57,5"_s; }, {u"D200"_s, u"D300"_s}},
        {[](auto& e) {
             e.Produto = u"Disco de Freio"_s;
             e.Tipo = u"Sólido"_s;
         },
         {u"D200"_s, u"D300"_s, u"X100"_s}},
        {[](auto& e) { e.NumeroFuros = u"5"_s; }, {u"D200"_s, u"T100"_s}},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const auto r = pesquisa->PesquisaDimensoes(Dimensoes(casos[i].preenche), SemFiltros());
        ASSERT_TRUE(r.aberto) << i;
        // An empty result is still an open query, so aberto is true and the record number is -1;
        // with rows it is left on the first, 0.
        EXPECT_EQ(modulo->ItemConsQuery->RecNo(), casos[i].itens.isEmpty() ? -1 : 0) << i;
        QStringList achados = Itens(*modulo->ItemConsQuery, u"IDITEM"_s);
        achados.sort();
        EXPECT_EQ(achados, casos[i].itens) << i;
    }
}

TEST_F(Pesquisas, FurosQueNaoSaoInteiroDeixamAGradeVaziaSemMensagem) {
    // The first search leaves the grid open with rows, so that the closed query below can be put
    // down to the refused number of holes.
    ASSERT_TRUE(pesquisa->PesquisaDimensoes(Dimensoes([](auto& e) { e.DiamExt = u"250"_s; }), {}).aberto);
    const auto r = pesquisa->PesquisaDimensoes(Dimensoes([](auto& e) { e.NumeroFuros = u"4.5"_s; }), {});
    EXPECT_FALSE(r.aberto);
    EXPECT_TRUE(r.erroConversao.isEmpty());
    EXPECT_FALSE(modulo->ItemConsQuery->Active());
}

// The minimum thickness is read strictly, unlike the other measures, where an unreadable text
// counts as zero. An error gives a message and stops before anything is run, so the last result
// stays open and its command unchanged. An unusable number of holes does the opposite: it closes
// the query and gives no message.
TEST_F(Pesquisas, EspessuraIlegivelDaErroENaoPesquisa) {
    ASSERT_TRUE(pesquisa->PesquisaDimensoes(Dimensoes([](auto& e) { e.DiamExt = u"250"_s; }), {}).aberto);
    const QString sqlAnterior = modulo->ItemConsQuery->LastCommand();
    // pt_BR reads its own decimal comma only, and strictly: no thousands mark, no point.
    for (const QString& texto : {u"abc"_s, u"20.5"_s, u"1.020,5"_s, u"2 0"_s}) {
        const auto r = pesquisa->PesquisaDimensoes(Dimensoes([&](auto& e) { e.EspMin = texto; }), {});
        EXPECT_FALSE(r.aberto) << texto.toStdString();
        // The message quotes the text as typed, not a cleaned form of it.
        EXPECT_EQ(r.erroConversao, u"'%1' is not a valid floating point value"_s.arg(texto));
        EXPECT_EQ(modulo->ItemConsQuery->LastCommand(), sqlAnterior);
        EXPECT_TRUE(modulo->ItemConsQuery->Active());
    }
}

TEST(LeituraDeNumeros, LocalDoUsuario) {
    const QLocale br(u"pt_BR"_s), us(u"en_US"_s);
    struct Caso {
        QString texto;
        const QLocale& local;
        QString comum;                  // ordinary reading
        std::optional<QString> estrita; // strict reading
    };
    // The ordinary reading drops the locale's thousands mark wherever it stands, so "20.5" becomes
    // 205 in pt_BR and "20,5" becomes 205 in en_US; the strict one refuses both. Text that is no
    // number is 0 in the first and no value in the second. ToSql writes a point whatever the
    // locale and rounds to four decimals: 12,34567 gives 12.3457.
    const std::vector<Caso> casos{
        {u"20,5"_s, br, u"20.5"_s, u"20.5"_s},           {u"1.020,5"_s, br, u"1020.5"_s, std::nullopt},
        {u"20.5"_s, br, u"205"_s, std::nullopt},         {u"20.5"_s, us, u"20.5"_s, u"20.5"_s},
        {u"1,020.5"_s, us, u"1020.5"_s, std::nullopt},   {u"20,5"_s, us, u"205"_s, std::nullopt},
        {u"12,34567"_s, br, u"12.3457"_s, u"12.3457"_s}, {u"x"_s, br, u"0"_s, std::nullopt},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LeNumero(c.texto, c.local).ToSql(), c.comum) << c.texto.toStdString();
        const auto estrita = LeNumeroEstrito(c.texto, c.local);
        // The strict result is turned into text first, so that "no value" and a number are told
        // apart in a single comparison.
        EXPECT_EQ(estrita ? std::optional<QString>(estrita->ToSql()) : std::nullopt, c.estrita)
            << c.texto.toStdString();
    }
}

TEST_F(Pesquisas, Mercados) {
    // Markets in list order: Brasil (1), Europa (3), Mercosul (2).
    const std::vector<std::pair<std::vector<bool>, QStringList>> casos{
        {{false, false, false, false}, {u"D200"_s, u"D100"_s, u"D300"_s, u"D400"_s, u"T100"_s, u"C100"_s}},
        {{true, true, false, false}, {u"D200"_s, u"D100"_s, u"D300"_s, u"D400"_s, u"T100"_s, u"C100"_s}},
        {{false, true, false, false}, {u"D200"_s, u"D100"_s}},
        {{false, true, true, false}, {u"D200"_s, u"D100"_s, u"D300"_s}},
        {{false, false, false, true}, {u"D200"_s, u"T100"_s}},
    };
    for (const auto& [marcados, itens] : casos) {
        ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(Todos), Filtros({}, marcados)));
        EXPECT_EQ(Itens(*modulo->CDS), itens);
    }
}

// The second argument puts each entry between quotes and the third chooses codes instead of names.
// With quotes, one inside a name is doubled, so O'Higgins becomes 'O''Higgins'.
TEST(ListaCodigos, EntradasMarcadas) {
    TCaixa mercado{{Todos, u"Brasil"_s, u"O'Higgins"_s, u"Mercosul"_s},
                   {CodigoTodos, u"1"_s, u"3"_s, u"2"_s},
                   {},
                   {false, true, true, false}};
    EXPECT_EQ(ListaCodigos(mercado, false, true), u"(1,3)"_s);
    EXPECT_EQ(ListaCodigos(mercado, true, true), u"('1','3')"_s);
    EXPECT_EQ(ListaCodigos(mercado, false, false), u"(Brasil,O'Higgins)"_s);
    EXPECT_EQ(ListaCodigos(mercado, true, false), u"('Brasil','O''Higgins')"_s);
    mercado.Marcados = {false, false, false, false};
    EXPECT_EQ(ListaCodigos(mercado, false, true), u"()"_s);
    mercado.Marcados = {true, true, false, true};
    EXPECT_EQ(ListaCodigos(mercado, false, true), u"()"_s);
    mercado.Marcados = {false, false, false, true};
    EXPECT_EQ(ListaCodigos(mercado, false, true), u"(2)"_s);
}

} // namespace
