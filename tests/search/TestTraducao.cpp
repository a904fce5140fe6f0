/*
 * Checks the translation of stored Portuguese catalogue terms into the language on screen, and of
 * displayed or typed terms back into stored values. Parameterised cases cover both directions, and
 * text that finds no match is expected back unchanged. Further tests check that the lists offered
 * for selection keep the same positions in each language, so that a choice can be turned back into
 * its stored value. The last test opens a catalogue and switches the module's language while its
 * datasets stay open, to see that their fields follow.
 */
#include "CatalogoTeste.h"
#include "Proximidade.h"
#include "Traducao.h"

using namespace Qt::StringLiterals;

namespace {

using Traducao::Espanhol;
using Traducao::Ingles;
using Traducao::Portugues;

// One stored text with the table and language to show it in. The table is held as a function and
// is called only when the test body runs. nome becomes part of the test's name, so it must be
// unique and made of characters GoogleTest accepts there.
struct CasoExibe {
    const char* nome;
    const Traducao::Tabela& (*tabela)();
    QString gravado;
    QString lingua;
    QString esperado;
};

class Exibicao : public testing::TestWithParam<CasoExibe> {};

TEST_P(Exibicao, MostraOTextoDaLingua) {
    const CasoExibe& c = GetParam();
    EXPECT_EQ(c.tabela().Exibe(c.gravado, c.lingua), c.esperado);
}

// "C/Cubo" and "C/ Cubo" are separate keys: English shows both as "With Hubs", while Spanish keeps
// the difference in spacing. Products differ by table too, and the two blanks in "Disco de  Freno"
// are deliberate in these expectations. Keys match exactly, so a trailing blank or a different
// case returns the stored text, as do an unknown language and a term that the table does not
// translate. The report tables lack some entries, such as "Oscilante" in English. The lambda at
// the end takes each test's name from nome.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, Exibicao,
    testing::Values(
        CasoExibe{"TipoSemBrancoIngles", Traducao::Tipo, u"C/Cubo"_s, Ingles, u"With Hubs"_s},
        CasoExibe{"TipoComBrancoIngles", Traducao::Tipo, u"C/ Cubo"_s, Ingles, u"With Hubs"_s},
        CasoExibe{"TipoSemBrancoEspanhol", Traducao::Tipo, u"C/Cubo"_s, Espanhol, u"C/Maza"_s},
        CasoExibe{"TipoComBrancoEspanhol", Traducao::Tipo, u"C/ Cubo"_s, Espanhol, u"C/ Maza"_s},
        CasoExibe{"SapatasSemIngles", Traducao::Produto, u"Sapatas de Freio"_s, Ingles,
                  u"Sapatas de Freio"_s},
        CasoExibe{"SapatasEspanhol", Traducao::Produto, u"Sapatas de Freio"_s, Espanhol,
                  u"Zapatas de Freno"_s},
        CasoExibe{"DiscoVarianteA", Traducao::Produto, u"Disco de Freio"_s, Espanhol, u"Disco de Freno"_s},
        CasoExibe{"DiscoVarianteB", Traducao::ProdutoDimensoes, u"Disco de Freio"_s, Espanhol,
                  u"Disco de  Freno"_s},
        CasoExibe{"CilindrosVarianteA", Traducao::Produto, u"Cilindros de Roda"_s, Espanhol,
                  u"Cilindros de rueda"_s},
        CasoExibe{"CilindrosVarianteB", Traducao::ProdutoDimensoes, u"Cilindros de Roda"_s, Espanhol,
                  u"Cilindros de Rueda"_s},
        CasoExibe{"VarianteBIgualNoIngles", Traducao::ProdutoDimensoes, u"Disco de Freio"_s, Ingles,
                  u"Brake Disc"_s},
        CasoExibe{"BrancoNoFimNaoCasa", Traducao::Produto, u"Disco de Freio "_s, Ingles,
                  u"Disco de Freio "_s},
        CasoExibe{"CaixaDiferenteNaoCasa", Traducao::Produto, u"disco de freio"_s, Espanhol,
                  u"disco de freio"_s},
        CasoExibe{"PortuguesNaoTraduz", Traducao::Produto, u"Disco de Freio"_s, Portugues,
                  u"Disco de Freio"_s},
        CasoExibe{"LinguaDesconhecida", Traducao::Tipo, u"Sólido"_s, u"english"_s, u"Sólido"_s},
        CasoExibe{"SemChave", Traducao::Produto, u"Pastilha"_s, Ingles, u"Pastilha"_s},
        CasoExibe{"EixoEspanhol", Traducao::Eixo, u"Dianteiro"_s, Espanhol, u"Delantero"_s},
        CasoExibe{"EixoIngles", Traducao::Eixo, u"Traseiro"_s, Ingles, u"Rear"_s},
        CasoExibe{"RelatorioSemPivo", Traducao::ProdutoRelatorio, u"Pivô"_s, Espanhol, u"Pivô"_s},
        CasoExibe{"RelatorioSemCilindrosIngles", Traducao::ProdutoRelatorio, u"Cilindros de Roda"_s, Ingles,
                  u"Cilindros de Roda"_s},
        CasoExibe{"RelatorioCilindrosEspanhol", Traducao::ProdutoRelatorio, u"Cilindros de Roda"_s, Espanhol,
                  u"Cilindros de Rueda"_s},
        CasoExibe{"FichaItemMinusculas", Traducao::ProdutoFichaItem, u"Tambor de Freio"_s, Espanhol,
                  u"Campana de freno"_s},
        CasoExibe{"FichaItemDiscoIngles", Traducao::ProdutoFichaItem, u"Disco de Freio"_s, Ingles,
                  u"Brake Disc"_s},
        CasoExibe{"RelatorioTipoSemOscilante", Traducao::TipoRelatorio, u"Oscilante"_s, Ingles,
                  u"Oscilante"_s},
        CasoExibe{"RelatorioTipoComSolido", Traducao::TipoRelatorio, u"Sólido"_s, Ingles, u"Solid"_s},
        CasoExibe{"FichaItemTipoCompleto", Traducao::TipoFichaItem, u"Auxiliar"_s, Espanhol, u"Ayuda"_s},
        CasoExibe{"RelatorioEixo", Traducao::EixoRelatorio, u"Traseiro"_s, Espanhol, u"Trasero"_s}),
    [](const auto& p) { return std::string(p.param.nome); });

TEST(Tabelas, ContagemDeEntradasPorLingua) {
    // English leaves "Sapatas de Freio" out; Spanish covers every product.
    int ingles = 0, espanhol = 0;
    for (const Traducao::Termo& t : Traducao::Produto().Termos()) {
        // An empty translation stands for a term that the language leaves out. The negated isEmpty
        // adds 1 for each term that has one.
        ingles += !t.ingles.isEmpty();
        espanhol += !t.espanhol.isEmpty();
    }
    EXPECT_EQ(ingles, 10);
    EXPECT_EQ(espanhol, 11);
    EXPECT_EQ(Traducao::Tipo().Termos().size(), 16u);
    // The report's table of types is two entries shorter than the general one, so a term added to
    // one does not have to appear in the other.
    EXPECT_EQ(Traducao::TipoRelatorio().Termos().size(), 14u);
}

// The way back from a displayed or typed text to the stored value. operacao is either
// ProdutoGravado or TipoGravado, which share this signature.
struct CasoReverso {
    const char* nome;
    QString (*operacao)(const QString&, const QString&);
    QString texto;
    QString lingua;
    QString esperado;
};

class Reverso : public testing::TestWithParam<CasoReverso> {};

TEST_P(Reverso, DaOValorGravado) {
    const CasoReverso& c = GetParam();
    EXPECT_EQ(c.operacao(c.texto, c.lingua), c.esperado);
}

// The two languages match by different rules. Spanish ignores case, but only for the letters a to
// z: "campana de freno" is found, while the dotless i in "cılındros" is not taken for an I.
// English has to match exactly, so "brake disc" comes back as typed. Blanks count in both. The way
// back is not a full inverse of the display: "With Hubs" stands for two stored spellings and gives
// "C/ Cubo", and "Pulley" is returned as it is. A term of one language is not recognised under
// another.
INSTANTIATE_TEST_SUITE_P(
    Operacoes, Reverso,
    testing::Values(
        CasoReverso{"CampanaEspanhol", Traducao::ProdutoGravado, u"Campana de Freno"_s, Espanhol,
                    u"Tambor de Freio"_s},
        CasoReverso{"CampanaMinusculas", Traducao::ProdutoGravado, u"campana de freno"_s, Espanhol,
                    u"Tambor de Freio"_s},
        CasoReverso{"CilindrosComparaMaiusculas", Traducao::ProdutoGravado, u"Cilindros de rueda"_s, Espanhol,
                    u"Cilindros de Roda"_s},
        CasoReverso{"SoLetrasAaZSobem", Traducao::ProdutoGravado, u"cılındros de rueda"_s, Espanhol,
                    u"cılındros de rueda"_s},
        CasoReverso{"DoisBrancosNaoCasam", Traducao::ProdutoGravado, u"Disco de  Freno"_s, Espanhol,
                    u"Disco de  Freno"_s},
        CasoReverso{"BrancoNoFimEspanhol", Traducao::ProdutoGravado, u"Maza de Rueda "_s, Espanhol,
                    u"Maza de Rueda "_s},
        CasoReverso{"InglesExato", Traducao::ProdutoGravado, u"Brake Disc"_s, Ingles, u"Disco de Freio"_s},
        CasoReverso{"InglesMinusculasComoDigitado", Traducao::ProdutoGravado, u"brake disc"_s, Ingles,
                    u"brake disc"_s},
        CasoReverso{"PulleySemReverso", Traducao::ProdutoGravado, u"Pulley"_s, Ingles, u"Pulley"_s},
        CasoReverso{"PortuguesInalterado", Traducao::ProdutoGravado, u"Brake Disc"_s, Portugues,
                    u"Brake Disc"_s},
        CasoReverso{"InglesNaoValeNoEspanhol", Traducao::ProdutoGravado, u"Wheel Hub"_s, Espanhol,
                    u"Wheel Hub"_s},
        CasoReverso{"TipoIngles", Traducao::TipoGravado, u"With Hubs"_s, Ingles, u"C/ Cubo"_s},
        CasoReverso{"TipoInglesSemCubo", Traducao::TipoGravado, u"Without Hubs"_s, Ingles, u"S/ Cubo"_s},
        CasoReverso{"TipoInglesCaixa", Traducao::TipoGravado, u"with hubs"_s, Ingles, u"with hubs"_s},
        CasoReverso{"TipoEspanholMinusculas", Traducao::TipoGravado, u"s/ maza"_s, Espanhol, u"S/ Cubo"_s},
        CasoReverso{"TipoEspanholPalavraGravada", Traducao::TipoGravado, u"Ventilado"_s, Espanhol,
                    u"Ventilado"_s},
        CasoReverso{"TipoEspanholSemBrancoNaoCasa", Traducao::TipoGravado, u"C/Maza"_s, Espanhol,
                    u"C/Maza"_s}),
    [](const auto& p) { return std::string(p.param.nome); });

// EixoGravado takes no language, so it has to know the names of all three at once. That works
// because no name stands for two axles: "Ambos" means the same in Portuguese and Spanish. Case and
// blanks count, and an unknown text such as "front" is returned unchanged.
TEST(Eixo, NomesDeTodasAsLinguas) {
    const std::vector<std::pair<QString, QString>> casos{
        {u"Both"_s, u"Ambos"_s},          {u"Ambos"_s, u"Ambos"_s},         {u"Front"_s, u"Dianteiro"_s},
        {u"Delantero"_s, u"Dianteiro"_s}, {u"Rear"_s, u"Traseiro"_s},       {u"Trasero"_s, u"Traseiro"_s},
        {u"front"_s, u"front"_s},         {u"Dianteiro"_s, u"Dianteiro"_s}, {u"Rear "_s, u"Rear "_s}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(Traducao::EixoGravado(texto), esperado) << texto.toStdString();
}

// The lists run parallel: a position means the same product or axle in each language. Changing the
// order in one language alone would pair a choice with the wrong stored value.
TEST(Escolhas, ListasPorLingua) {
    EXPECT_EQ(Traducao::ListaProdutos(Portugues),
              (QStringList{u"Cubo de Roda"_s, u"Disco de Freio"_s, u"Tambor de Freio"_s}));
    EXPECT_EQ(Traducao::ListaProdutos(Ingles),
              (QStringList{u"Wheel Hub"_s, u"Brake Disc"_s, u"Brake Drum"_s}));
    EXPECT_EQ(Traducao::ListaProdutos(Espanhol),
              (QStringList{u"Maza de Rueda"_s, u"Disco de Freno"_s, u"Campana de Freno"_s}));
    EXPECT_EQ(Traducao::ListaEixos(Ingles), (QStringList{u"Both"_s, u"Front"_s, u"Rear"_s}));
    EXPECT_EQ(Traducao::ListaEixos(Espanhol), (QStringList{u"Ambos"_s, u"Delantero"_s, u"Trasero"_s}));
    // Every product name offered is turned back into its stored value.
    for (const QString& lingua : {Ingles, Espanhol}) {
        const QStringList nomes = Traducao::ListaProdutos(lingua);
        const QStringList gravados = Traducao::ListaProdutos(Portugues);
        // The Portuguese list holds the stored values themselves, so it serves as the expected
        // result position by position.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Traducao::ProdutoGravado(nomes[i], lingua), gravados[i]) << nomes[i].toStdString();
    }
}

// posicao is the index of the product in ListaProdutos, and -1 stands for no selection. habilitado
// tells whether the type choice can be used at all.
struct CasoTipos {
    int posicao;
    QString lingua;
    QStringList itens;
    bool habilitado;
};

TEST(Escolhas, CarregaTiposPorProduto) {
    // Discs (1) and drums (2) have types to choose from. The wheel hub (0) and an empty selection
    // (-1) give an empty list and a disabled choice, which are checked apart because the caller
    // receives both.
    const std::vector<CasoTipos> casos{
        {1, Portugues, {u"Sólido"_s, u"Ventilado"_s}, true},
        {1, Ingles, {u"Solid"_s, u"Vented"_s}, true},
        {1, Espanhol, {u"Sólido"_s, u"Ventilado"_s}, true},
        {2, Portugues, {u"S/ Cubo"_s, u"C/ Cubo"_s}, true},
        {2, Ingles, {u"Without Hubs"_s, u"With Hubs"_s}, true},
        {2, Espanhol, {u"S/ Maza"_s, u"C/ Maza"_s}, true},
        {0, Ingles, {}, false},
        {0, Espanhol, {}, false},
        {-1, Portugues, {}, false},
    };
    for (const CasoTipos& c : casos) {
        const Traducao::EstadoTipos e = Traducao::CarregaTipos(c.posicao, c.lingua);
        EXPECT_EQ(e.Items, c.itens) << c.posicao << ' ' << c.lingua.toStdString();
        EXPECT_EQ(e.Habilitado, c.habilitado) << c.posicao << ' ' << c.lingua.toStdString();
        // Each type offered goes back to the stored type at its position.
        const QStringList gravados = Traducao::CarregaTipos(c.posicao, Portugues).Items;
        // The two lists have to be equally long for this index to be valid. For a product without
        // types the loop does not run.
        for (int i = 0; i < e.Items.size(); ++i)
            EXPECT_EQ(Traducao::TipoGravado(e.Items[i], c.lingua), gravados[i]) << e.Items[i].toStdString();
    }
}

class TraducaoNosCampos : public CatalogoTeste {};

// One disc is brought up in the code search, the item details, the dimension query and the
// ranking. The language is then switched with all of them open, so the fields have to translate
// when they are read and not when the data is loaded.
TEST_F(TraducaoNosCampos, MesmoDiscoNasTresTelas) {
    Traducao::AtribuiTraducoes(*modulo);
    ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(u"D100"_s), SemFiltros()));
    TuClientDataSet& cds = *modulo->CDS;
    cds.Last(); // the data row after the automaker header
    TuADOQuery& item = *modulo->ItemQuery;
    // The query selects by this parameter, so it has to be set before Open.
    item.ParamByName(u"iditem"_s)->Value = u"D100"_s;
    item.Open();
    EntradaDimensoes medida;
    medida.Produto = u"Disco de Freio"_s;
    medida.DiamExt = u"250"_s;
    ASSERT_TRUE(proximidade::TProximidade(*pesquisa).Pesquisa(medida, SemFiltros()).aberto);
    TuClientDataSet& ranking = *modulo->ProximidadeCDS;
    // The ranking's fields are read at its current row, so the comparisons below hold only if D100
    // is that row.
    ASSERT_EQ(ranking.FieldByName(u"IDITEM"_s)->AsString(), u"D100"_s);
    TuADOQuery& dimensoes = *modulo->ItemConsQuery;
    // The ranking leaves its own items in this query, so narrowing it to D100 has to come after
    // the ranking. The condition is added to the original SQL and relies on that text ending in a
    // where clause.
    ASSERT_TRUE(dimensoes.Executa(dimensoes.SQLOriginal() + u" and i.iditem = 'D100'"_s));

    // produtoDimensoes is kept apart from produto because the dimension query and the ranking use
    // the variant with two blanks in Spanish. In the other two languages both are the same.
    struct Esperado {
        QString lingua, produto, produtoDimensoes, tipo, eixo;
    };
    for (const Esperado& e :
         {Esperado{Espanhol, u"Disco de Freno"_s, u"Disco de  Freno"_s, u"Ventilado"_s, u"Delantero"_s},
          Esperado{Ingles, u"Brake Disc"_s, u"Brake Disc"_s, u"Vented"_s, u"Front"_s},
          Esperado{Portugues, u"Disco de Freio"_s, u"Disco de Freio"_s, u"Ventilado"_s, u"Dianteiro"_s}}) {
        // No dataset is reopened or moved after this call, so a changed text can come only from
        // the new language.
        modulo->DefineLingua(e.lingua);
        EXPECT_EQ(cds.FieldByName(u"produto"_s)->DisplayText(), e.produto);
        EXPECT_EQ(cds.FieldByName(u"tipo"_s)->DisplayText(), e.tipo);
        EXPECT_EQ(cds.FieldByName(u"eixo"_s)->DisplayText(), e.eixo);
        // Text is checked as well as DisplayText because a field can give different strings for
        // editing and for display.
        EXPECT_EQ(cds.FieldByName(u"produto"_s)->Text(), e.produto);
        EXPECT_EQ(item.FieldByName(u"PRODUTO"_s)->DisplayText(), e.produto);
        EXPECT_EQ(item.FieldByName(u"TIPO"_s)->DisplayText(), e.tipo);
        EXPECT_EQ(dimensoes.FieldByName(u"PRODUTO"_s)->DisplayText(), e.produtoDimensoes);
        EXPECT_EQ(dimensoes.FieldByName(u"TIPO"_s)->DisplayText(), e.tipo);
        EXPECT_EQ(ranking.FieldByName(u"PRODUTO"_s)->DisplayText(), e.produtoDimensoes);
        EXPECT_EQ(ranking.FieldByName(u"TIPO"_s)->DisplayText(), e.tipo);
    }
    // The module's language counts, not another module's.
    Tdm outro;
    // The loop ends with Portuguese, so the first module should still show "Disco de Freio". A
    // language shared between modules would turn it into "Brake Disc".
    outro.DefineLingua(Ingles);
    EXPECT_EQ(cds.FieldByName(u"produto"_s)->DisplayText(), u"Disco de Freio"_s);
    // Header rows hold no product and show none.
    modulo->DefineLingua(Espanhol);
    // Spanish is set first so that a translated product would be noticeable. The first row is the
    // automaker header, the one that Last skipped earlier.
    cds.First();
    // QString() compares equal to any empty string, so this accepts a null text and an empty one
    // alike.
    EXPECT_EQ(cds.FieldByName(u"produto"_s)->DisplayText(), QString());
}

} // namespace
