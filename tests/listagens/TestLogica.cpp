// The listings' SQL and texts as plain operations: the year-range text, the product and combo
// conditions, the statement a list run executes, and the texts per language.
#include "Listagens.h"
#include "TestCommon.h"
#include "uADOQuery.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace listagem;

namespace {

// The place of the three dots decides the text: in front they give "até", at the end "em diante",
// and between two ends the ends are joined with "até". Text with no dots, or none at all, comes
// back unchanged. In the last row "2005 e mai" is exactly the ten characters that may follow the
// join.
TEST(ListagemAno, TextosDoAno) {
    const struct {
        QString gravado, impresso;
    } casos[] = {
        {u"...2005"_s, u"até 2005"_s},
        {u"1998..."_s, u"1998 em diante"_s},
        {u"1998...2005"_s, u"1998 até 2005"_s},
        {u"01/1998...05/2005"_s, u"01/1998 até 05/2005"_s},
        {u"1/1998...5/2005"_s, u"1/1998 até 5/2005"_s},
        {u"2001"_s, u"2001"_s},
        {QString(), QString()},
        // At most ten characters after the year's ends are joined.
        {u"1998...2005 e mais texto"_s, u"1998 até 2005 e mai"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoAno(c.gravado), c.impresso) << c.gravado.toStdString();
}

// Builds a product box with three fixed names and the given ticks. An empty vector leaves a box
// with items but no tick entries. The third name holds an apostrophe, so conditions that include
// it also check the quoting.
TCaixa Produtos(std::vector<bool> marcados) {
    TCaixa c;
    c.Items = {u"Cubo de Roda"_s, u"Disco de Freio"_s, u"Pol'ia"_s};
    c.Marcados = std::move(marcados);
    return c;
}

TEST(ListagemProduto, MarcadosOuTodos) {
    // An apostrophe inside an SQL literal has to be doubled, or the literal would end early;
    // Pol'ia is therefore expected as 'Pol''ia'.
    const QString disco = u"( i.produto = 'Disco de Freio' )"_s;
    const QString polia = u"( i.produto = 'Pol''ia' )"_s;
    const QString cubo = u"( i.produto = 'Cubo de Roda' )"_s;
    const QString ou = u" or \r\n"_s;
    // The " or " stands only between conditions, so an unticked first item leaves no stray
    // separator in front of the second.
    EXPECT_EQ(MontaFiltroProduto(Produtos({false, true, true})), u" and "_s + disco + ou + polia);
    EXPECT_EQ(MontaFiltroProduto(Produtos({false, true, false})), u" and "_s + disco);
    // Nothing ticked lists the same as everything ticked.
    const QString todos = u" and "_s + cubo + ou + disco + ou + polia;
    EXPECT_EQ(MontaFiltroProduto(Produtos({})), todos);
    EXPECT_EQ(MontaFiltroProduto(Produtos({true, true, true})), todos);
    // With no items there is nothing to fall back on, so a bare " and " comes back. MontaSql has
    // to cope with it, as SemProdutosFicaACondicaoDoCombo checks.
    EXPECT_EQ(MontaFiltroProduto(TCaixa{}), u" and "_s);
}

// Aplicacoes filters by the typed text, while Montadoras and Fabricantes filter by the id that
// comes with the entry. Text typed without an id therefore gives those two no condition, and a
// blank code gives Aplicacoes none.
TEST(ListagemCombo, CondicaoPorListagem) {
    const struct {
        TTipo tipo;
        TFiltroCombo combo;
        QString condicao;
    } casos[] = {
        {TTipo::Aplicacoes, {u"D100"_s, {}}, u" and i.iditem = 'D100'"_s},
        // The typed text goes in untrimmed, so a leading blank finds nothing.
        {TTipo::Aplicacoes, {u" D100"_s, {}}, u" and i.iditem = ' D100'"_s},
        {TTipo::Aplicacoes, {u"D10' or '1'='1"_s, {}}, u" and i.iditem = 'D10'' or ''1''=''1'"_s},
        {TTipo::Aplicacoes, {u"   "_s, {}}, QString()},
        {TTipo::Montadoras, {u"fiat"_s, u"2"_s}, u" and m.idmontadora = 2"_s},
        {TTipo::Montadoras, {u"Fi"_s, {}}, QString()},
        {TTipo::Fabricantes, {u"Hipper"_s, u"1"_s}, u" and c.idconcorrente = 1"_s},
        {TTipo::Fabricantes, {u"D10' or '1'='1"_s, {}}, QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CondicaoCombo(c.tipo, c.combo), c.condicao) << c.combo.texto.toStdString();
}

// The parentheses keep the product "or"s together. Without them "combo and disc or pulley" would
// bring in pulley rows for every item, because SQL binds "and" tighter than "or".
TEST(ListagemSql, CondicoesEntramAntesDaOrdemEntreParenteses) {
    TuADOQuery q;
    q.SetSQL(Definicao(TTipo::Aplicacoes).sql);
    const QString sql = MontaSql(q, TTipo::Aplicacoes, {u"D100"_s, {}}, Produtos({false, true, true}));
    // The definition's text up to its first "order by" is taken as it is, so this comparison pins
    // the inserted conditions down to their blanks and line breaks.
    EXPECT_EQ(sql, Definicao(TTipo::Aplicacoes).sql.section(u"order by"_s, 0, 0) +
                       u" and (i.iditem = 'D100')   and (( i.produto = 'Disco de Freio' ) or \r\n"
                       u"( i.produto = 'Pol''ia' ))  order by i.iditem, m.descricao, v.descricao"_s);
    // The first statement stays what every run starts from.
    EXPECT_EQ(q.SQLOriginal(), Definicao(TTipo::Aplicacoes).sql);
}

// The product side is the bare " and " here, and the combo condition must still arrive in its own
// parentheses. Only that fragment is compared.
TEST(ListagemSql, SemProdutosFicaACondicaoDoCombo) {
    TuADOQuery q;
    q.SetSQL(Definicao(TTipo::Montadoras).sql);
    const QString sql = MontaSql(q, TTipo::Montadoras, {u"Fiat"_s, u"2"_s}, TCaixa{});
    EXPECT_TRUE(sql.contains(u" and (m.idmontadora = 2) "_s)) << sql.toStdString();
}

// Languages are 0 Portuguese, 1 English and 2 Spanish. The last argument of Texto is the text the
// control already has, returned when there is no translation. Blanks count: CodigoLabel has two
// between "QAV" and "Code", ppLabel3 one.
TEST(ListagemTextos, PorLingua) {
    const struct {
        TTipo tipo;
        QString nome;
        int lingua;
        QString texto;
    } casos[] = {
        {TTipo::Aplicacoes, u"Caption"_s, 1, u"Applications for Product"_s},
        {TTipo::Aplicacoes, u"CodigoLabel"_s, 1, u"QAV  Code"_s},
        {TTipo::Aplicacoes, u"CodigoLabel"_s, 0, u"Código QAV  "_s},
        {TTipo::Aplicacoes, u"Caption"_s, 0, u"Aplicações por produtos"_s},
        {TTipo::Aplicacoes, u"NomeRelppLabel"_s, 2, u"Aplicaciones por producto"_s},
        {TTipo::Aplicacoes, u"ppLabel7"_s, 2, u"Armador"_s},
        {TTipo::Montadoras, u"ppLabel3"_s, 1, u"QAV Code"_s},
        {TTipo::Montadoras, u"MontadoraLabel"_s, 1, u" Vehicle Manufacturer "_s},
        {TTipo::Fabricantes, u"ppLabel1"_s, 0, u"Código fornecedor"_s},
        {TTipo::Fabricantes, u"Caption"_s, 2, u"Fabricantes de equivalencia"_s},
        // Another language, or a name the listing does not translate, keeps the text.
        {TTipo::Fabricantes, u"ppLabel1"_s, -1, u"atual"_s},
        {TTipo::Montadoras, u"ppLabel8"_s, 1, u"atual"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Texto(c.tipo, c.nome, c.lingua, u"atual"_s), c.texto) << c.nome.toStdString();
}

} // namespace
