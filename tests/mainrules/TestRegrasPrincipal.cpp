/*
 * Checks the main window's rules as plain functions in `principal`, without building a window:
 * dimension inputs, colours, the launch mark, the print parameter and the reading of typed
 * measures. Most groups pair a struct of inputs and expected result with a parameterised fixture;
 * the instantiation supplies the rows, and the test body takes one with GetParam and compares the
 * rule's answer. The cases share only constant lists, so they can run in any order. A new case is
 * normally just one more row with a name of its own.
 */
#include "RegrasPrincipal.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each case row is named in the test listing by its `nome`.
constexpr auto NomeDoCaso = [](const auto& info) { return std::string(info.param.nome); };

// ---- dimension inputs and columns by product --------------------------------------------

struct CasoProduto {
    // Becomes part of the gtest name, so it may hold only ASCII letters, digits and underscores
    // and must be unique within its instantiation.
    const char* nome;
    // Position in the product list: 0 hub, 1 disc, 2 drum. The rows with -1 and 3 cover positions
    // that match no product.
    int produto;
    QStringList habilitadas;
};

// Adds nothing to the gtest base; it only ties the tests to their parameter type, as the other
// fixtures here do.
class DimensoesPorProduto : public testing::TestWithParam<CasoProduto> {};

TEST_P(DimensoesPorProduto, HabilitaSoAsDoProduto) {
    const CasoProduto& c = GetParam();
    QStringList habilitadas;
    // The list also carries inputs that are switched off, so the flag has to be tested before an
    // input counts.
    for (const principal::TDimensao& d : principal::Dimensoes(c.produto))
        if (d.habilitada)
            habilitadas << d.edit;
    // Both lists are sorted because only membership matters here; the order is checked in
    // CadaEntradaAndaComSuaColuna.
    habilitadas.sort();
    QStringList esperadas = c.habilitadas;
    esperadas.sort();
    EXPECT_EQ(habilitadas, esperadas);
}

// Enabled in every row below, including those whose position matches no product.
const QStringList kSempre{u"DiamExtEdit"_s, u"AltTotalEdit"_s};
// Shared by the hub, the disc and the drum. With kSempre they make five inputs, to which the disc
// adds two and the drum three.
const QStringList kFuros{u"DiamFuroEdit"_s, u"DiamFuroEdit2"_s, u"NumeroFurosEdit"_s};

INSTANTIATE_TEST_SUITE_P(
    Produtos, DimensoesPorProduto,
    testing::Values(
        CasoProduto{"Cubo", 0, kSempre + kFuros},
        CasoProduto{"Disco", 1, kSempre + kFuros + QStringList{u"EspMinEdit"_s, u"EspPistaEdit"_s}},
        CasoProduto{"Tambor", 2,
                    kSempre + kFuros + QStringList{u"DiamMaxEdit"_s, u"DiamIntEdit"_s, u"LarguraControl"_s}},
        CasoProduto{"TextoQueNaoEhEntrada", -1, kSempre}, CasoProduto{"PosicaoAlemDaLista", 3, kSempre}),
    NomeDoCaso);

// The comparison covers order and letter case, so moving a pair or writing "diamcentral2" in
// capitals fails. Product 1 is the disc, yet DiamMaxEdit is expected too: inputs the product does
// not use stay in the list, only disabled.
TEST(Dimensoes, CadaEntradaAndaComSuaColuna) {
    const QList<std::pair<QString, QString>> pares{
        {u"DiamExtEdit"_s, u"DIAMEXT"_s},      {u"AltTotalEdit"_s, u"ALTTOTAL"_s},
        {u"DiamFuroEdit"_s, u"DIAMCENTRAL"_s}, {u"DiamFuroEdit2"_s, u"diamcentral2"_s},
        {u"NumeroFurosEdit"_s, u"QTDFUROS"_s}, {u"EspMinEdit"_s, u"ESPMIN"_s},
        {u"EspPistaEdit"_s, u"ESPPISTA"_s},    {u"DiamMaxEdit"_s, u"DIAMMAXIMO"_s},
        {u"DiamIntEdit"_s, u"DIAMINTERNO"_s},  {u"LarguraControl"_s, u"LARGURAPISTA"_s},
    };
    QList<std::pair<QString, QString>> lidos;
    for (const principal::TDimensao& d : principal::Dimensoes(1))
        lidos.push_back({d.edit, d.campo});
    EXPECT_EQ(lidos, pares);
}

// ---- input colour ------------------------------------------------------------------------

TEST(CorEdit, HabilitadaBrancaDesabilitadaCinzaEVazia) {
    const principal::TCorEdit sim = principal::CorEdit(true);
    EXPECT_EQ(sim.cor, QColor(Qt::white));
    EXPECT_FALSE(sim.esvazia);
    // A disabled input is not just greyed; the rule also asks for it to be emptied, so a measure
    // typed for another product does not linger in it.
    const principal::TCorEdit nao = principal::CorEdit(false);
    EXPECT_EQ(nao.cor, QColor(180, 215, 215));
    EXPECT_TRUE(nao.esvazia);
}

// ---- result row colours ------------------------------------------------------------------

struct CasoLinha {
    const char* nome;
    QString origem;
    std::optional<QColor> texto; // nothing: a data row with the grid's own colours
};

class CoresDaLinha : public testing::TestWithParam<CasoLinha> {};

TEST_P(CoresDaLinha, PintaSoOsCabecalhos) {
    const CasoLinha& c = GetParam();
    const std::optional<principal::TCoresLinha> cores = principal::CoresLinha(c.origem);
    // Fatal on purpose: past this line either both optionals hold a value or neither does, which
    // is what makes the dereferences below valid.
    ASSERT_EQ(cores.has_value(), c.texto.has_value());
    if (!cores)
        return;
    EXPECT_EQ(cores->fundo, QColor(192, 192, 192));
    EXPECT_EQ(cores->texto, *c.texto);
    EXPECT_TRUE(cores->negrito);
    // The selected header stays distinguishable from its neighbours.
    EXPECT_NE(cores->realce, cores->fundo);
}

// The origin is compared as a whole text: "2" is a manufacturer header, but "20" is not, although
// it begins the same way. A null origin counts as a data row.
INSTANTIATE_TEST_SUITE_P(Origens, CoresDaLinha,
                         testing::Values(CasoLinha{"Linha", u"0"_s, QColor(Qt::black)},
                                         CasoLinha{"Montadora", u"2"_s, QColor(45, 83, 85)},
                                         CasoLinha{"Dados", u"1"_s, std::nullopt},
                                         CasoLinha{"SemOrigem", QString(), std::nullopt},
                                         CasoLinha{"OutroNumero", u"20"_s, std::nullopt}),
                         NomeDoCaso);

// ---- launch mark -------------------------------------------------------------------------

struct CasoLancamento {
    const char* nome;
    // Counted from zero, so 6 is the seventh column.
    int coluna;
    // Top of the cell. The rows set the limit: 30 still touches the title and gives no mark, 31
    // gives one.
    int topo;
    bool comLinhas;
    QString lancamento;
    bool mostra;
};

class Lancamento : public testing::TestWithParam<CasoLancamento> {};

TEST_P(Lancamento, MarcaSoOLancamentoNaSetimaColuna) {
    const CasoLancamento& c = GetParam();
    EXPECT_EQ(principal::MostraLancamento(c.coluna, c.topo, c.comLinhas, c.lancamento), c.mostra);
}

// Only the first row shows the mark. Each of the others breaks a single condition, so a failure
// points to the condition that was lost. The empty table uses a top of 100 to keep the title limit
// out of the matter.
INSTANTIATE_TEST_SUITE_P(Celulas, Lancamento,
                         testing::Values(CasoLancamento{"Marca", 6, 31, true, u"S"_s, true},
                                         CasoLancamento{"NaoLancamento", 6, 31, true, u"N"_s, false},
                                         CasoLancamento{"MinusculoNaoConta", 6, 31, true, u"s"_s, false},
                                         CasoLancamento{"OutraColuna", 5, 31, true, u"S"_s, false},
                                         CasoLancamento{"JuntoAoTitulo", 6, 30, true, u"S"_s, false},
                                         CasoLancamento{"TabelaVazia", 6, 100, false, u"S"_s, false}),
                         NomeDoCaso);

// ---- print parameter ---------------------------------------------------------------------

struct CasoImpressao {
    const char* nome;
    int pagina;
    // Only the dimensions page, 4, answers with this number; the code page gets 1 here and still
    // answers with its own name.
    int produto;
    int lingua;
    QString esperado;
};

class Impressao : public testing::TestWithParam<CasoImpressao> {};

TEST_P(Impressao, ParametroPorPaginaELingua) {
    const CasoImpressao& c = GetParam();
    EXPECT_EQ(principal::ParametroImpressao(c.pagina, c.produto, c.lingua), c.esperado);
}

// Page 4 gives the product position as text, "-1" when none is chosen, whatever the language. The
// pages from 0 to 3 give a name in the interface language, and an unknown language falls back to
// Portuguese.
INSTANTIATE_TEST_SUITE_P(Paginas, Impressao,
                         testing::Values(CasoImpressao{"DimensoesSemProduto", 4, -1, 0, u"-1"_s},
                                         CasoImpressao{"DimensoesTamborEmIngles", 4, 2, 1, u"2"_s},
                                         CasoImpressao{"CodigoPortugues", 0, 1, 0, u"Código QAV"_s},
                                         CasoImpressao{"MontadoraIngles", 1, -1, 1, u"Original number"_s},
                                         CasoImpressao{"OutrosEspanhol", 2, -1, 2, u"Otros Fabricantes"_s},
                                         CasoImpressao{"AplicacaoPortugues", 3, -1, 0, u"Aplicação"_s},
                                         CasoImpressao{"LinguaDesconhecidaEmPortugues", 3, -1, -1,
                                                       u"Aplicação"_s}),
                         NomeDoCaso);

// ---- typed dimensions --------------------------------------------------------------------

struct CasoDimensao {
    const char* nome;
    QLocale::Language lingua;
    QLocale::Territory pais;
    QString digitado;
    // The result stays text, written with the locale's separator; nothing means the input was not
    // accepted as a number.
    std::optional<QString> lido;
};

class LeituraDimensao : public testing::TestWithParam<CasoDimensao> {};

TEST_P(LeituraDimensao, TrocaOsSeparadoresPeloDoLocal) {
    const CasoDimensao& c = GetParam();
    EXPECT_EQ(principal::LeDimensao(c.digitado, QLocale(c.lingua, c.pais)), c.lido);
}

// Point and comma are both taken as the decimal separator, so "12.5" becomes "12,5" in Brazil and
// "0,75" becomes "0.75" in the United States. Neither is read as a thousands mark: "1.234,5" is
// refused, not read as 1234.5. Empty input is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Locais, LeituraDimensao,
    testing::Values(
        CasoDimensao{"PontoEmLocalDeVirgula", QLocale::Portuguese, QLocale::Brazil, u"12.5"_s, u"12,5"_s},
        CasoDimensao{"VirgulaEmLocalDeVirgula", QLocale::Portuguese, QLocale::Brazil, u"12,5"_s, u"12,5"_s},
        CasoDimensao{"VirgulaEmLocalDePonto", QLocale::English, QLocale::UnitedStates, u"0,75"_s, u"0.75"_s},
        CasoDimensao{"Inteiro", QLocale::English, QLocale::UnitedStates, u"240"_s, u"240"_s},
        CasoDimensao{"DoisSeparadores", QLocale::Portuguese, QLocale::Brazil, u"1.234,5"_s, std::nullopt},
        CasoDimensao{"Letras", QLocale::Portuguese, QLocale::Brazil, u"abc"_s, std::nullopt},
        CasoDimensao{"Vazio", QLocale::English, QLocale::UnitedStates, QString(), std::nullopt}),
    NomeDoCaso);

} // namespace
