// The dimension sheet after real dimension searches: the product's columns left to right at their
// inch offsets, its legend lines and its drawing, numbers with the locale's decimal mark, the
// Portuguese product and legend in every language, and the caption naming sheet and product.
#include "Folhas.h"
#include "Proximidade.h"
#include "RelVisualizaDimensoes.h"
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Left page margin in mm. Positions on the page count from the paper's edge, so the tests subtract
// it before comparing with offsets measured from the margin.
constexpr double kMargem = 6.35;
constexpr double kL = 11.113; // the item code's left edge

// The texts printed on the row of `item`, left to right.
std::vector<const TRptItem*> Linha(const TRptDocument& doc, const QString& item) {
    // A row can only be named by a text found exactly once in the document. With no match or
    // several there is no single row to take, and the caller gets an empty list, which fails its
    // comparison with the expected texts.
    const auto achado = FindText(doc, item);
    if (achado.size() != 1)
        return {};
    std::vector<const TRptItem*> linha;
    const TRptPage& pagina = doc.Page(achado[0].page);
    // Texts belong to one row when their tops are equal to the unit, with no tolerance. A line
    // printed just below, such as the ranking's deviations, is therefore a row of its own.
    for (const TRptItem& i : pagina.items)
        if (i.kind == TRptKind::Text && i.y == achado[0].item->y)
            linha.push_back(&i);
    // After sorting by left edge, index 0 is the leftmost text whatever order the page holds its
    // items in. For an item's row that is the code, so dimension i stands at index i + 1.
    std::ranges::sort(linha, {}, &TRptItem::x);
    return linha;
}

// Turns items into their texts, keeping the order. The texts are read through page 0, so the items
// passed in must come from the first page.
QStringList Textos(const TRptDocument& doc, const std::vector<const TRptItem*>& itens) {
    QStringList t;
    for (const TRptItem* i : itens)
        t << doc.Page(0).Text(*i).toString();
    return t;
}

// The legend lines a product may show. Each product prints only some of them: 4 for the hub, 6 for
// the disc and 7 for the drum.
const QStringList kLegenda = {
    u"A Diâmetro externo"_s,    u"B Altura total"_s,          u"C Diâmetro furo central"_s,
    u"D Largura da pista"_s,    u"Ø Diâmetro interno"_s,      u"Ø máx Diâmetro máximo"_s,
    u"TH Espessura da pista"_s, u"TH min Espessura mínima"_s, u"E Número de furos"_s};

// One product's expected sheet. `linha` and `cabecalhos` both begin with the item code's column,
// so each holds one entry more than `polegadas`: the disc has 8 texts and 8 headings but 7
// offsets.
struct CasoProduto {
    std::string nome;
    // Handed to the sheet as its parameter, in text form; it selects which product's columns,
    // legend and drawing are laid out.
    int p;
    QString produto; // as the product box names it in Portuguese, and as stored
    QString item;
    QStringList linha;       // the item's row, left to right
    QStringList cabecalhos;  // the headings on the bar, left to right
    QList<double> polegadas; // each dimension heading's left edge from the item code's
    // How many of the `kLegenda` lines page 0 must show.
    int legendas;
    QSizeF desenho; // the drawing's box in mm
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the bytes of the struct.
void PrintTo(const CasoProduto& c, std::ostream* os) {
    *os << c.nome;
}

// FolhasTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Produtos : public FolhasTest, public testing::WithParamInterface<CasoProduto> {};

TEST_P(Produtos, ColumnsLegendAndDrawingOfTheProduct) {
    const CasoProduto& c = GetParam();
    // The search has to come before the sheet is opened, since the sheet prints the result the
    // data module holds at that moment.
    PesquisaProduto(c.produto);
    auto f = Abre<TRelVisualizaDimensoesForm>(QString::number(c.p));
    const TRptDocument& doc = Paginas(*f);
    ASSERT_GE(doc.PageCount(), 1);

    const auto linha = Linha(doc, c.item);
    EXPECT_EQ(Textos(doc, linha), c.linha);
    const auto cabecalhos = Linha(doc, u"Item"_s);
    // Asserted, not just expected, because the loop below indexes the headings by position.
    ASSERT_EQ(Textos(doc, cabecalhos), c.cabecalhos);
    // Worked for the disc's "TH Min" at 5.8 in: 5.8 * 25.4 = 147.32 mm from the code's left edge,
    // so 6.35 + 11.113 + 147.32 = 164.783 mm from the paper's edge.
    for (qsizetype i = 0; i < c.polegadas.size(); ++i) {
        const TRptItem& titulo = *cabecalhos[size_t(i) + 1];
        EXPECT_NEAR(RptMm(titulo.x) - kMargem, kL + c.polegadas[i] * 25.4, 0.01) << i;
        // Each value stands right-aligned in its heading's box.
        const TRptItem& valor = *linha[size_t(i) + 1];
        EXPECT_EQ(valor.align, TRptAlign::Right);
        // Right edges are compared in the document's own units, so even a rounding difference of
        // one unit between heading and value fails.
        EXPECT_EQ(valor.x + valor.w, titulo.x + titulo.w) << i;
    }

    // The legend: lines 0.2 in apart from the first, "E" the last.
    const auto produto = FindText(doc, c.produto);
    ASSERT_FALSE(produto.empty());
    // The product's name stands 0.794 mm below the top of its group. Taking that off gives the
    // origin for the legend, so the check holds wherever the group starts on the page.
    const double topoGrupo = RptMm(produto[0].item->y) - 0.794;
    std::vector<const TRptItem*> legenda;
    // Only page 0 counts: tops are comparable only within one page, and a legend repeated on a
    // later page would upset both the count and the spacing.
    for (const QString& l : kLegenda)
        for (const Found& achado : FindText(doc, l))
            if (achado.page == 0)
                legenda.push_back(achado.item);
    // Sorted by top because `kLegenda` is not in any product's printing order. Lines a product
    // lacks must leave no gap: the hub's 4 lie at 6.085, 11.165, 16.245 and 21.325 mm below the
    // group's top.
    std::ranges::sort(legenda, {}, &TRptItem::y);
    ASSERT_EQ(int(legenda.size()), c.legendas);
    EXPECT_EQ(doc.Page(0).Text(*legenda.back()), u"E Número de furos"_s);
    for (size_t i = 0; i < legenda.size(); ++i)
        EXPECT_NEAR(RptMm(legenda[i]->y) - topoGrupo, 6.085 + double(i) * 5.08, 0.01) << i;

    // One drawing beside the logo, in the product's box.
    std::vector<const TRptItem*> imagens;
    // Images are gathered in the order the page holds them: the logo comes first, which makes
    // index 1 the drawing.
    for (const TRptItem& i : doc.Page(0).items)
        if (i.kind == TRptKind::Image)
            imagens.push_back(&i);
    ASSERT_EQ(imagens.size(), 2u);
    EXPECT_NEAR(RptMm(imagens[1]->w), c.desenho.width(), 0.01);
    EXPECT_NEAR(RptMm(imagens[1]->h), c.desenho.height(), 0.01);
    // pdfimages lists one row per image, beginning with page and number. The pattern counts the
    // rows of page 1 whose type is "image", so a soft mask, listed as "smask", does not add to the
    // two.
    const QString lista = RunTool(u"pdfimages"_s, {u"-list"_s, Exporta(*f, TRptFormat::Pdf, u"d.pdf"_s)});
    EXPECT_EQ(
        lista.count(QRegularExpression(u"^\\s+1\\s+\\d+\\s+image\\s"_s, QRegularExpression::MultilineOption)),
        2)
        << lista.toStdString();
}

// The offsets are not a fixed grid: "E" stands at 5 in for the hub, 6.4 in for the disc and 6.7 in
// for the drum, and the later columns may be less than an inch apart.
INSTANTIATE_TEST_SUITE_P(
    Folhas, Produtos,
    testing::Values(
        CasoProduto{"Cubo",
                    0,
                    u"Cubo de Roda"_s,
                    u"C300"_s,
                    {u"C300"_s, u"150"_s, u"80"_s, u"60"_s, u"62"_s, u"5"_s},
                    {u"Item"_s, u"A"_s, u"B"_s, u"C1"_s, u"C2"_s, u"E"_s},
                    {1, 2, 3, 4, 5},
                    4,
                    {86.784, 58.473}},
        CasoProduto{"Disco",
                    1,
                    u"Disco de Freio"_s,
                    u"D100"_s,
                    {u"D100"_s, u"256"_s, u"45,3"_s, u"58,1"_s, u"60,25"_s, u"22"_s, u"20,5"_s, u"4"_s},
                    {u"Item"_s, u"A"_s, u"B"_s, u"C1"_s, u"C2"_s, u"TH"_s, u"TH Min"_s, u"E"_s},
                    {1, 2, 3, 4, 5, 5.8, 6.4},
                    6,
                    {86.784, 58.420}},
        CasoProduto{"Tambor",
                    2,
                    u"Tambor de Freio"_s,
                    u"T200"_s,
                    {u"T200"_s, u"228"_s, u"60"_s, u"58"_s, u"61"_s, u"40"_s, u"180"_s, u"229,5"_s, u"4"_s},
                    {u"Item"_s, u"A"_s, u"B"_s, u"C1"_s, u"C2"_s, u"D"_s, u"(Ø)"_s, u"(Ø) máx"_s, u"E"_s},
                    {1, 2, 3, 4, 5, 5.5, 6.3, 6.7},
                    7,
                    {100.013, 58.473}}),
    [](const auto& i) { return i.param.nome; });

// The row has seven texts under eight headings: the missing value gives no text at all, neither a
// zero nor an empty one. Values to its right therefore move down one index in the row.
TEST_F(FolhasTest, AnEmptyDimensionPrintsNothingInItsColumn) {
    PesquisaProduto(u"Disco de Freio"_s);
    auto f = Abre<TRelVisualizaDimensoesForm>(u"1"_s);
    // D110 has no second centre bore.
    EXPECT_EQ(Textos(Paginas(*f), Linha(Paginas(*f), u"D110"_s)),
              (QStringList{u"D110"_s, u"240"_s, u"38"_s, u"56"_s, u"12"_s, u"10,8"_s, u"4"_s}));
}

// The search still finds the discs; it is the parameter -1 alone that removes the dimension
// columns, the legend, the drawing and the product's name in the caption.
TEST_F(FolhasTest, NoProductChosenShowsOnlyTheItemCode) {
    PesquisaProduto(u"Disco de Freio"_s);
    auto f = Abre<TRelVisualizaDimensoesForm>(u"-1"_s);
    const TRptDocument& doc = Paginas(*f);
    EXPECT_EQ(Textos(doc, Linha(doc, u"D100"_s)), QStringList{u"D100"_s});
    EXPECT_EQ(Textos(doc, Linha(doc, u"Item"_s)), QStringList{u"Item"_s});
    for (const QString& l : kLegenda)
        EXPECT_TRUE(FindText(doc, l).empty()) << l.toStdString();
    EXPECT_EQ(std::ranges::count(doc.Page(0).items, TRptKind::Image, &TRptItem::kind), 1); // the logo
    EXPECT_EQ(f->windowTitle(), u"Impressão de Dimensões"_s);
}

// `produto` is what the search box would hold in that language, `titulo` and `item` are printed on
// the page, and `legenda` is the window's caption, not the dimension legend.
struct CasoLingua {
    std::string nome;
    QString lingua, produto, titulo, item, legenda;
};
void PrintTo(const CasoLingua& c, std::ostream* os) {
    *os << c.nome;
}

class LinguaDimensoes : public FolhasTest, public testing::WithParamInterface<CasoLingua> {
protected:
    // Replaces the fixture's Portuguese setup instead of adding to it, so the catalogue and the
    // data module are prepared once, in the case's language.
    void SetUp() override { Prepara(GetParam().lingua); }
};

TEST_P(LinguaDimensoes, TitleItemHeadingAndCaptionFollowTheLanguageProductAndLegendStay) {
    const CasoLingua& c = GetParam();
    PesquisaProduto(c.produto);
    auto f = Abre<TRelVisualizaDimensoesForm>(u"1"_s);
    EXPECT_EQ(f->windowTitle(), c.legenda);
    // Read back from the exported PDF, so the words must survive the export and not merely be
    // present in the laid-out document.
    const QString texto = TextoPdf(*f);
    EXPECT_TRUE(texto.contains(c.titulo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(c.item)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Disco de Freio"_s))
        << texto.toStdString(); // the stored product heads the group
    EXPECT_TRUE(texto.contains(u"TH min Espessura mínima"_s)) << texto.toStdString();
}

// The case names become part of the test names, where GoogleTest takes only ASCII letters, digits
// and underscores; hence "Portugues" and "Espanol" without accents.
INSTANTIATE_TEST_SUITE_P(
    Folhas, LinguaDimensoes,
    testing::Values(CasoLingua{"Portugues", u"Português"_s, u"Disco de Freio"_s, u"Impressão de Dimensões"_s,
                               u"Item"_s, u"Impressão de Dimensões - Disco de Freio"_s},
                    CasoLingua{"English", u"English"_s, u"Brake Disc"_s, u"Print View"_s, u"Code"_s,
                               u"Print View - Brake Disc"_s},
                    CasoLingua{"Espanol", u"Español"_s, u"Disco de Freno"_s, u"Impresión de Dimensiones"_s,
                               u"Artículo"_s, u"Impresión de Dimensiones - Disco de Freno"_s}),
    [](const auto& i) { return i.param.nome; });

TEST_F(FolhasTest, NoDimensionSearchYetGivesTheBlankNoDataPage) {
    auto f = Abre<TRelVisualizaDimensoesForm>(u"1"_s);
    ASSERT_EQ(Paginas(*f).PageCount(), 1);
    // Not even the logo is printed, unlike the sheet with no product chosen, which keeps it.
    EXPECT_TRUE(Paginas(*f).Page(0).items.empty());
}

TEST_F(FolhasTest, TheRankingPrintsEachDeviationUnderItsDimension) {
    // D100 measured at 255 (1 mm under) with its track worn to 20, below its 20.5 minimum.
    EntradaDimensoes e;
    e.Produto = u"Disco de Freio"_s;
    e.Lingua = modulo->Lingua();
    e.DiamExt = u"255"_s;
    e.EspPista = u"20"_s;
    proximidade::TProximidade ranking(*pesquisa);
    ASSERT_TRUE(ranking.Pesquisa(e, filtros).aberto);
    // Built by hand because `Abre` shows the sheet at once, while `UsaProximidade` is called here
    // before `show`.
    auto f = std::make_unique<TRelVisualizaDimensoesForm>(*modulo);
    f->Parametro = u"1"_s;
    f->UsaProximidade();
    f->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 20000));
    const TRptDocument& doc = Paginas(*f);

    const auto linha = Linha(doc, u"D100"_s);
    EXPECT_EQ(Textos(doc, linha), (QStringList{u"D100"_s, u"256"_s, u"45,3"_s, u"58,1"_s, u"60,25"_s, u"22"_s,
                                               u"20,5"_s, u"4"_s}));
    const auto desvios = Linha(doc, u"67%"_s);
    // The first deviation is 255 - 256 = -1,00. The second is taken from the minimum and not from
    // the nominal 22: 20 - 20,5 = -0,50.
    EXPECT_EQ(Textos(doc, desvios), (QStringList{u"67%"_s, u"abaixo do mínimo"_s, u"-1,00"_s, u"-0,50"_s}));
    ASSERT_EQ(desvios.size(), 4U);
    EXPECT_GT(desvios[0]->y, linha[0]->y);
    // Each deviation ends where its dimension ends: A, then TH.
    EXPECT_EQ(desvios[2]->x + desvios[2]->w, linha[1]->x + linha[1]->w);
    // Index 5 is TH, so the second deviation stands under the thickness itself although it was
    // measured against TH Min, at index 6.
    EXPECT_EQ(desvios[3]->x + desvios[3]->w, linha[5]->x + linha[5]->w);
    EXPECT_FALSE(FindText(doc, u"± Desvio em mm, % proximidade"_s).empty());
    // D100 leads, as in the grid.
    EXPECT_LT(linha[0]->y, Linha(doc, u"D110"_s).at(0)->y);
}

// The counterpart of the ranking test: the same product and parameter without `UsaProximidade`
// must print neither the explanatory note nor a percentage.
TEST_F(FolhasTest, WithoutTheRankingThereIsNoDeviationLine) {
    PesquisaProduto(u"Disco de Freio"_s);
    auto f = Abre<TRelVisualizaDimensoesForm>(u"1"_s);
    EXPECT_TRUE(FindText(Paginas(*f), u"± Desvio em mm, % proximidade"_s).empty());
    EXPECT_TRUE(FindText(Paginas(*f), u"%"_s, true).empty());
}

} // namespace
