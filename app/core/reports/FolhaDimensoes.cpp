/*
 * Lays out the dimension sheet on a report it is given and rearranges it for the product chosen.
 * The constructor makes the headings, group header, legend lines, drawings and row fields once;
 * Aplica then places, shows or hides them and can be called again for another product. Colunas
 * pairs each dimension's heading with its field, and both Aplica and CriaDesvios go through it, so
 * the two move together. The deviation line is made at the first ranking and from then on only
 * shown or hidden.
 */
#include "FolhaDimensoes.h"
#include "FolhaRelatorio.h"
#include "Idioma.h"
#include "Proximidade.h"
#include "Traducao.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kL = 11.113;    // left edge of the item code, where the distances start
constexpr double kT = 6.085;     // top of the first legend line
constexpr double kPol = 25.4;    // the distances are in inches
constexpr double kPasso = 0.2;   // between legend lines, in inches
constexpr double kLinha = 3.969; // one detail row

const idioma::TTexto kTitulo{u"Impressão de Dimensões"_s, u"Print View"_s, u"Impresión de Dimensiones"_s};

} // namespace

QString TFolhaDimensoes::Titulo(int lingua, const QString& atual) {
    return lingua < 0 ? atual : kTitulo.Em(lingua);
}

QString TFolhaDimensoes::TituloItem(int lingua, const QString& atual) {
    static const idioma::TTexto item{u"Item"_s, u"Code"_s, u"Artículo"_s};
    return lingua < 0 ? atual : item.Em(lingua);
}

// A negative lingua is raised to 0, Portuguese, for the sheet's name. The product's name comes out
// empty for a p outside the list, and then the separator is left out too.
QString TFolhaDimensoes::Legenda(int p, int lingua) {
    const QString folha = kTitulo.Em(std::max(lingua, 0));
    const QString produto = Traducao::ListaProdutos(idioma::Linguas().value(lingua)).value(p);
    return produto.isEmpty() ? folha : folha + u" - "_s + produto;
}

// Headings come first because the row fields copy their boxes. Nothing is fitted to a product yet,
// so Aplica has to run before printing. The report must outlive this object, which keeps pointers
// to its elements and a reference to its detail band.
TFolhaDimensoes::TFolhaDimensoes(TRptReport& relatorio, std::function<int()> lingua)
    : m_lingua(std::move(lingua))
    , m_detalhe(relatorio.Detail) {
    // folha::Cabecalho makes a label whose width follows its text. Here the width is fixed and the
    // text set to the right, so that it ends where the values below it end.
    const auto cabecalho = [&](const QString& nome, const QString& texto, double esquerda, double largura) {
        TRptLabel* l = folha::Cabecalho(relatorio.Header, nome, texto, esquerda, 34.131);
        l->AutoSize = false;
        l->Width = largura;
        l->Alignment = TRptAlign::Right;
        return l;
    };
    ppLabel10 = cabecalho(u"ppLabel10"_s, u"Item"_s, 10.636, 6.562);
    // Its box is as wide as "Item": the other languages' words grow from its right edge.
    ppLabel10->AutoSize = true;
    // The lambda holds this, so the object must stay at its address while the report can print.
    // The language is asked at each print, so changing it needs no rebuilding.
    ppLabel10->OnGetText = [this](QString& t) { t = TituloItem(m_lingua(), t); };
    LargPistaLabel = cabecalho(u"LargPistaLabel"_s, u"D"_s, 35.190, 15.081);
    DiamInternoLabel = cabecalho(u"DiamInternoLabel"_s, u"(Ø)"_s, 51.858, 15.346);
    EspMinLabel = cabecalho(u"EspMinLabel"_s, u"TH Min"_s, 68.527, 13.229);
    EspPistaLabel = cabecalho(u"EspPistaLabel"_s, u"TH"_s, 83.079, 15.346);
    DiamCentralLabel = cabecalho(u"DiamCentralLabel"_s, u"C1"_s, 100.806, 15.346);
    DiamCentralLabel2 = cabecalho(u"DiamCentralLabel2"_s, u"C2"_s, 118.534, 14.552);
    AltTotalLabel = cabecalho(u"AltTotalLabel"_s, u"B"_s, 135.202, 13.494);
    DiamExtLabel = cabecalho(u"DiamExtLabel"_s, u"A"_s, 150.548, 15.346);
    FurosLabel = cabecalho(u"FurosLabel"_s, u"E"_s, 167.482, 12.965);
    DmaxLabel = cabecalho(u"DmaxLabel"_s, u"(Ø) máx"_s, 183.092, 11.906);

    // The header is just high enough for the tallest drawings: 1.588 + 58.473 = 60.061 mm.
    ppGroup1 = &relatorio.AddGroup(u"PRODUTO"_s);
    ppDBText10 = folha::CabecalhoGrupo(*ppGroup1, 60.061, u"ppDBText10"_s, u"PRODUTO"_s, 5.292, 0.794);
    // Legend lines all start hidden on the same spot; Aplica gives those it shows a Top of their
    // own.
    const auto legenda = [&](const QString& nome, const QString& texto) {
        TRptLabel* l = ppGroup1->Header.Add<TRptLabel>(nome);
        l->Caption = texto;
        l->SetBounds(kL, kT, 60, 4);
        l->AutoSize = true;
        l->Font.Size = 9;
        l->Font.Bold = true;
        l->Visible = false;
        return l;
    };
    ALabel = legenda(u"ALabel"_s, u"A Diâmetro externo"_s);
    BLabel = legenda(u"BLabel"_s, u"B Altura total"_s);
    CLabel = legenda(u"CLabel"_s, u"C Diâmetro furo central"_s);
    DLabel = legenda(u"DLabel"_s, u"D Largura da pista"_s);
    DiamLabel = legenda(u"DiamLabel"_s, u"Ø Diâmetro interno"_s);
    DiammaxLabel = legenda(u"DiammaxLabel"_s, u"Ø máx Diâmetro máximo"_s);
    THLabel = legenda(u"THLabel"_s, u"TH Espessura da pista"_s);
    THminLabel = legenda(u"THminLabel"_s, u"TH min Espessura mínima"_s);
    ELabel = legenda(u"ELabel"_s, u"E Número de furos"_s);
    const auto desenho = [&](const QString& nome, double largura, double altura) {
        TRptImage* i = ppGroup1->Header.Add<TRptImage>(nome);
        i->SetBounds(74.348, 1.588, largura, altura);
        i->Stretch = true;
        return i;
    };
    DiscoImage = desenho(u"DiscoImage"_s, 86.784, 58.420);
    TamborImage = desenho(u"TamborImage"_s, 100.013, 58.473);
    CuboImage = desenho(u"CuboImage"_s, 86.784, 58.473);

    DesvioLabel = legenda(u"DesvioLabel"_s, u"± Desvio em mm, % proximidade"_s);

    relatorio.Detail.Height = kLinha;
    ppDBText1 = folha::Campo(relatorio.Detail, u"ppDBText1"_s, u"IDITEM"_s, kL, 17.463);
    // Takes Left and Width from the heading, so the pair stays in line as long as both are moved
    // together.
    const auto campo = [&](const QString& nome, const QString& coluna, const TRptLabel* titulo) {
        TRptDBText* t = folha::Campo(relatorio.Detail, nome, coluna, titulo->Left, titulo->Width);
        t->Alignment = TRptAlign::Right;
        return t;
    };
    LARGURAPISTA = campo(u"LARGURAPISTA"_s, u"LARGURAPISTA"_s, LargPistaLabel);
    DIAMINTERNO = campo(u"DIAMINTERNO"_s, u"DIAMINTERNO"_s, DiamInternoLabel);
    ESPMIN = campo(u"ESPMIN"_s, u"ESPMIN"_s, EspMinLabel);
    ESPPISTA = campo(u"ESPPISTA"_s, u"ESPPISTA"_s, EspPistaLabel);
    DIAMCENTRAL = campo(u"DIAMCENTRAL"_s, u"DIAMCENTRAL"_s, DiamCentralLabel);
    DIAMCENTRAL2 = campo(u"DIAMCENTRAL2"_s, u"DIAMCENTRAL2"_s, DiamCentralLabel2);
    ALTTOTAL = campo(u"ALTTOTAL"_s, u"ALTTOTAL"_s, AltTotalLabel);
    DIAMEXT = campo(u"DIAMEXT"_s, u"DIAMEXT"_s, DiamExtLabel);
    furos = campo(u"furos"_s, u"QTDFUROS"_s, FurosLabel);
    Diammax = campo(u"Diammax"_s, u"DIAMMAXIMO"_s, DmaxLabel);
}

// Makes one deviation field per measure, plus the closeness and the wear mark, all hidden until
// Aplica shows them. Running it twice would add the elements and the pairs in Desvios again.
void TFolhaDimensoes::CriaDesvios() {
    // folha::Campo puts a field at 0.265 mm; one row height more brings it to 4.234 mm, in the
    // lower half of the doubled detail band.
    const auto segunda = [&](const QString& nome, const QString& coluna, double esquerda, double largura) {
        TRptDBText* t = folha::Campo(m_detalhe, nome, coluna, esquerda, largura);
        t->Top += kLinha;
        t->Font.Size = 8;
        t->Visible = false;
        return t;
    };
    const std::vector<TColuna> colunas = Colunas();
    for (const proximidade::TMedidaInfo& m : proximidade::Medidas()) {
        // Ties the measure to its dimension by column name, case ignored. The result is used
        // without a test for the end, so each measure in proximidade::Medidas has to name the
        // DataField of one of the columns.
        const auto dimensao = std::ranges::find_if(colunas, [&](const TColuna& c) {
            return c.campo->DataField.compare(m.campo, Qt::CaseInsensitive) == 0;
        });
        TRptDBText* d = segunda(m.campoDesvio, m.campoDesvio, dimensao->campo->Left, dimensao->campo->Width);
        d->Alignment = TRptAlign::Right;
        // The field's own text: signed, two decimals.
        d->OnGetText = [](QString& t) {
            // Group separators go first because the parser is told only the decimal point: where
            // groups take a point and decimals a comma, "1.234,50" is read as "1234,50". A text
            // that yields no value is left as it is.
            if (const auto c = Currency::FromText(QString(t).remove(QLocale().groupSeparator()),
                                                  QLocale().decimalPoint().at(0)))
                t = proximidade::TextoDesvio(*c);
        };
        Desvios.push_back({dimensao->campo, d});
    }
    Proximidade = segunda(proximidade::CampoProximidade, proximidade::CampoProximidade, kL, 9);
    // An empty closeness stays empty instead of printing a lone percent sign.
    Proximidade->OnGetText = [](QString& t) {
        if (!t.isEmpty())
            t += u'%';
    };
    Desgaste = segunda(proximidade::CampoDesgaste, proximidade::CampoDesgaste, kL + 9, 24);
}

std::vector<TFolhaDimensoes::TColuna> TFolhaDimensoes::Colunas() const {
    return {{LargPistaLabel, LARGURAPISTA},
            {DiamInternoLabel, DIAMINTERNO},
            {EspMinLabel, ESPMIN},
            {EspPistaLabel, ESPPISTA},
            {DiamCentralLabel, DIAMCENTRAL},
            {DiamCentralLabel2, DIAMCENTRAL2},
            {AltTotalLabel, ALTTOTAL},
            {DiamExtLabel, DIAMEXT},
            {FurosLabel, furos},
            {DmaxLabel, Diammax}};
}

std::vector<TRptLabel*> TFolhaDimensoes::LinhasLegenda() const {
    return {ALabel, BLabel, CLabel, DLabel, DiamLabel, DiammaxLabel, THLabel, THminLabel, ELabel};
}

void TFolhaDimensoes::Aplica(int p, bool ranking) {
    struct TPosicao {
        TRptLabel* cabecalho;
        double polegadas; // from the item code's left edge
    };
    // The columns of each product, left to right after the item code, and its legend lines.
    std::vector<TPosicao> colunas;
    std::vector<TRptLabel*> linhas;
    TRptImage* imagem = nullptr;
    const std::vector<TPosicao> comuns = {
        {DiamExtLabel, 1}, {AltTotalLabel, 2}, {DiamCentralLabel, 3}, {DiamCentralLabel2, 4}};
    switch (p) {
    case 0:
        colunas = comuns;
        colunas.push_back({FurosLabel, 5});
        linhas = {ALabel, BLabel, CLabel, ELabel};
        imagem = CuboImage;
        break;
    case 1:
        colunas = comuns;
        colunas.insert(colunas.end(), {{EspPistaLabel, 5}, {EspMinLabel, 5.8}, {FurosLabel, 6.4}});
        linhas = {ALabel, BLabel, CLabel, THLabel, THminLabel, ELabel};
        imagem = DiscoImage;
        break;
    case 2:
        colunas = comuns;
        colunas.insert(colunas.end(),
                       {{LargPistaLabel, 5}, {DiamInternoLabel, 5.5}, {DmaxLabel, 6.3}, {FurosLabel, 6.7}});
        linhas = {ALabel, BLabel, CLabel, DLabel, DiamLabel, DiammaxLabel, ELabel};
        imagem = TamborImage;
        break;
    // With imagem null and no columns, the loops below hide the dimensions and the drawings.
    default:
        break;
    }
    // Added last, it stands below the product's legend, or on the first line when there is none.
    if (ranking)
        linhas.push_back(DesvioLabel);
    // Goes through all the columns, not just the chosen ones, so that those of the previous
    // product are hidden. A shown pair shares one Left: 5.8 inches gives 11.113 + 147.32 = 158.433
    // mm.
    for (const TColuna& c : Colunas()) {
        const auto it = std::ranges::find(colunas, c.cabecalho, &TPosicao::cabecalho);
        const bool mostra = it != colunas.end();
        if (mostra)
            c.cabecalho->Left = c.campo->Left = kL + it->polegadas * kPol;
        c.cabecalho->Visible = c.campo->Visible = mostra;
    }
    for (TRptLabel* l : LinhasLegenda())
        l->Visible = false;
    DesvioLabel->Visible = false;
    // The lines follow each other without gaps: the third, i = 2, stands at 6.085 + 2 * 5.08 =
    // 16.245 mm.
    for (size_t i = 0; i < linhas.size(); ++i) {
        linhas[i]->Top = kT + double(i) * kPasso * kPol;
        linhas[i]->Visible = true;
    }
    for (TRptImage* i : {DiscoImage, TamborImage, CuboImage})
        i->Visible = i == imagem;
    // The ranking's fields exist in its table only: the elements that print them are made for it.
    if (ranking && Desvios.empty())
        CriaDesvios();
    // Has to follow the column loop, since it copies the final Left and visibility; a deviation
    // never shows without its dimension.
    for (const auto& [dimensao, desvio] : Desvios) {
        desvio->Left = dimensao->Left;
        desvio->Visible = ranking && dimensao->Visible;
    }
    // Null until CriaDesvios has run; it makes both fields, so testing one is enough.
    if (Proximidade)
        Proximidade->Visible = Desgaste->Visible = ranking;
    m_detalhe.Height = ranking ? 2 * kLinha : kLinha;
}
