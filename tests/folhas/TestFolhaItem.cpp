// The item sheet after real code searches: title and headings per language, a group per
// automaker and product line, the launch mark for "S" alone, the sheet's own translations.
#include "Folhas.h"
#include "RelVisualizaItem.h"
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// `titulo` is the title printed on the page; the window's caption is checked apart, as it stays
// the same in every case.
struct CasoTitulos {
    std::string nome;
    QString lingua;
    QString titulo;
    QStringList cabecalhos;
};
void PrintTo(const CasoTitulos& c, std::ostream* os) {
    *os << c.nome;
}

class TitulosItem : public FolhasTest, public testing::WithParamInterface<CasoTitulos> {
protected:
    void SetUp() override { Prepara(GetParam().lingua); }
};

TEST_P(TitulosItem, TitleAndHeadingsFollowTheLanguage) {
    const CasoTitulos& c = GetParam();
    PesquisaTodos();
    // For this sheet the parameter is a title given by the opener, not a product number. The
    // caption shows it unchanged in every language, while the printed title is replaced where the
    // language has its own.
    auto f = Abre<TRelVisualizaItemForm>(u"Código QAV"_s);
    EXPECT_EQ(f->windowTitle(), u"Código QAV"_s);
    const QString texto = TextoPdf(*f);
    EXPECT_TRUE(texto.contains(c.titulo)) << texto.toStdString();
    // The headings on one line, left to right.
    const QString linha = c.cabecalhos.join(u"\\s+"_s);
    EXPECT_TRUE(texto.contains(QRegularExpression(linha))) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Folhas, TitulosItem,
    testing::Values(CasoTitulos{"Portugues",
                                u"Português"_s,
                                u"Impressão de Aplicações"_s,
                                {u"Veículo"_s, u"Ano"_s, u"Eixo"_s, u"Produto"_s, u"Tipo"_s, u"Item"_s}},
                    CasoTitulos{"English",
                                u"English"_s,
                                u"Print View"_s,
                                {u"Vehicle"_s, u"Year"_s, u"Axle"_s, u"Product"_s, u"Type"_s, u"Code"_s}},
                    CasoTitulos{"Espanol",
                                u"Español"_s,
                                u"Impresión de Aplicaciones"_s,
                                {u"Vehículo"_s, u"Año"_s, u"Eje"_s, u"Producto"_s, u"Tipo"_s, u"Artículo"_s}},
                    // Another language keeps the opener's title and the designed headings.
                    CasoTitulos{"Outra",
                                u"Deutsch"_s,
                                u"Código QAV"_s,
                                {u"Veículo"_s, u"Ano"_s, u"Eixo"_s, u"Produto"_s, u"Tipo"_s, u"Item"_s}}),
    [](const auto& i) { return i.param.nome; });

// Where a text stands: page, then top.
std::pair<int, qint32> Onde(const TRptDocument& doc, const QString& texto, size_t vez = 0) {
    const auto achados = FindText(doc, texto);
    // `vez` counts from 0, so 1 asks for the second occurrence. A text that is not there gives
    // {-1, -1}, which sorts before every real place and so breaks the ascending order anywhere but
    // at the front of a list.
    if (achados.size() <= vez)
        return {-1, -1};
    return {achados[vez].page, achados[vez].item->y};
}

// The sheet keeps the order of the search. Sorting by automaker would merge the two Fiat blocks
// and leave one heading where two are expected.
TEST_F(FolhasTest, AnAutomakerInTwoProductLinesHeadsTwoGroupsInSearchOrder) {
    PesquisaTodos();
    auto f = Abre<TRelVisualizaItemForm>(u"Código QAV"_s);
    const TRptDocument& doc = Paginas(*f);
    ASSERT_EQ(FindText(doc, u"Fiat"_s).size(), 2u);
    ASSERT_EQ(FindText(doc, u"Ford"_s).size(), 1u);
    // Light line: Fiat (Palio, Uno), Ford (Ka); heavy line: Fiat again (Ducato twice).
    const std::vector<std::pair<int, qint32>> ordem = {
        Onde(doc, u"Fiat"_s),       Onde(doc, u"Palio 1.0"_s),    Onde(doc, u"Uno Mille"_s),
        Onde(doc, u"Ford"_s),       Onde(doc, u"Ka 1.0"_s),       Onde(doc, u"Fiat"_s, 1),
        Onde(doc, u"Ducato 2.8"_s), Onde(doc, u"Ducato 2.8"_s, 1)};
    // Pairs compare by page first and by top second, so a group that runs on to the next page is
    // still in order though its tops start again from a smaller value.
    EXPECT_TRUE(std::ranges::is_sorted(ordem));
    // Covers the one gap in the order check: a missing first text would be {-1, -1} and still sort
    // correctly.
    EXPECT_EQ(ordem.front().first, 0);
    // No header rows of the result table: the product lines' names are not printed.
    EXPECT_TRUE(FindText(doc, u"Leve"_s).empty());
}

// The comparison is exact: lower case "s", "N", an empty text and a null all leave the column
// without a mark.
TEST_F(FolhasTest, CheckMarkOnlyForExactlyS) {
    PesquisaTodos(); // D100 "S", T200 "s", C300 "N", S500 "", D110 null
    auto f = Abre<TRelVisualizaItemForm>(u"Código QAV"_s);
    const TRptDocument& doc = Paginas(*f);
    const auto marcas = FindText(doc, u"\u2713"_s);
    ASSERT_EQ(marcas.size(), 1u);
    const auto d100 = FindText(doc, u"D100"_s);
    ASSERT_EQ(d100.size(), 1u);
    // The mark and the code are separate texts whose tops may differ slightly, so a millimetre is
    // allowed.
    EXPECT_NEAR(RptMm(marcas[0].item->y), RptMm(d100[0].item->y), 1.0); // on D100's row
    // The mark must also reach the PDF as a readable character, found once when the text is
    // extracted.
    EXPECT_EQ(TextoPdf(*f).count(u"\u2713"_s), 1);
}

// `impressos` holds words the sheet must print and `grade` what the grid displays. The two can
// differ for one stored value: in Spanish the sheet has "Disco de freno" and the grid "Disco de
// Freno".
struct CasoTraducao {
    std::string nome;
    QString lingua;
    QStringList impressos;
    QString grade; // the result grid's text for the disc's product
};
void PrintTo(const CasoTraducao& c, std::ostream* os) {
    *os << c.nome;
}

class TraducaoItem : public FolhasTest, public testing::WithParamInterface<CasoTraducao> {
protected:
    void SetUp() override { Prepara(GetParam().lingua); }
};

TEST_P(TraducaoItem, StoredValuesGoThroughTheSheetsOwnTables) {
    const CasoTraducao& c = GetParam();
    PesquisaTodos();
    auto f = Abre<TRelVisualizaItemForm>(u"Código QAV"_s);
    // Whole workbook cells are matched, case included, so the sheet's "Disco de freno" cannot be
    // satisfied by the grid's spelling.
    const QStringList celulas = Celulas(*f);
    for (const QString& t : c.impressos)
        EXPECT_TRUE(celulas.contains(t)) << t.toStdString() << " not in " << celulas.join(u'|').toStdString();
    // The grid shows the same stored value through the grids' table.
    TuClientDataSet& cds = *modulo->CDS;
    // The loop only moves the data set to D100, comparing the stored code; it stops at the end if
    // there is none, which the assertion after it reports.
    for (cds.First(); !cds.Eof() && cds.FieldByName(u"iditem"_s)->AsString() != u"D100"_s; cds.Next()) {
    }
    ASSERT_FALSE(cds.Eof());
    EXPECT_EQ(cds.FieldByName(u"produto"_s)->DisplayText(), c.grade);
}

// The English case expects "Sapatas de Freio" to stay in Portuguese beside translated products:
// the sheet prints that stored value as it is.
INSTANTIATE_TEST_SUITE_P(
    Folhas, TraducaoItem,
    testing::Values(CasoTraducao{"Portugues",
                                 u"Português"_s,
                                 {u"Disco de Freio"_s, u"Sapatas de Freio"_s, u"Oscilante"_s, u"Dianteiro"_s},
                                 u"Disco de Freio"_s},
                    CasoTraducao{"English",
                                 u"English"_s,
                                 {u"Brake Disc"_s, u"Brake Drum"_s, u"Sapatas de Freio"_s, u"Rocking"_s,
                                  u"Without Hubs"_s, u"Front"_s, u"Rear"_s},
                                 u"Brake Disc"_s},
                    CasoTraducao{"Espanol",
                                 u"Español"_s,
                                 {u"Disco de freno"_s, u"Campana de freno"_s, u"Zapatas de Freno"_s,
                                  u"Oscilante"_s, u"Delantero"_s, u"Trasero"_s},
                                 u"Disco de Freno"_s}),
    [](const auto& i) { return i.param.nome; });

TEST_F(FolhasTest, ClosedOrEmptyQueryGivesTheBlankNoDataPage) {
    // The order matters: the first pass needs the query still open and empty from the setup, and
    // the second closes it. The other way round, the check for an active query would fail.
    for (bool fecha : {false, true}) {
        if (fecha)
            modulo->Query->Close();
        else
            ASSERT_TRUE(modulo->Query->Active() && modulo->Query->IsEmpty()); // as the lists leave it
        auto f = Abre<TRelVisualizaItemForm>(u"Aplicação"_s);
        ASSERT_EQ(Paginas(*f).PageCount(), 1) << fecha;
        EXPECT_TRUE(Paginas(*f).Page(0).items.empty());
        // The blank page counts as a page, so the status reads 1 of 1 and not 0.
        EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de 1"_s);
    }
}

} // namespace
