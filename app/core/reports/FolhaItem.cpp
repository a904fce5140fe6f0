/*
 * Builds the item sheet on a report: headings, a group per automaker and a row per application.
 * One table holds the headings' names, texts and positions; the constructor makes the labels from
 * it, and Cabecalho searches it again by name at print time. The language is not stored: headings
 * and translated fields ask m_lingua whenever they print, so the object must stay at its address
 * while the report is in use.
 */
#include "FolhaItem.h"
#include "FolhaRelatorio.h"
#include "Idioma.h"
#include "Traducao.h"

using namespace Qt::StringLiterals;

namespace {

struct TCabecalho {
    const char16_t* nome;
    idioma::TTexto texto;
    double esquerda, topo;
};

// The constructor pairs these entries by index with its list of label pointers, so both need the
// same order and length.
const QList<TCabecalho>& Cabecalhos() {
    static const QList<TCabecalho> t = {
        {u"ppLabel3", {u"Veículo"_s, u"Vehicle"_s, u"Vehículo"_s}, 13.229, 33.602},
        {u"ppLabel4", {u"Ano"_s, u"Year"_s, u"Año"_s}, 76.465, 33.602},
        {u"ppLabel5", {u"Eixo"_s, u"Axle"_s, u"Eje"_s}, 98.690, 33.602},
        {u"ppLabel6", {u"Produto"_s, u"Product"_s, u"Producto"_s}, 121.444, 33.602},
        {u"ppLabel7", {u"Tipo"_s, u"Type"_s, u"Tipo"_s}, 152.929, 33.338},
        {u"ppLabel8", {u"Item"_s, u"Code"_s, u"Artículo"_s}, 177.800, 33.602},
    };
    return t;
}

} // namespace

QString TFolhaItem::Titulo(int lingua, const QString& parametro) {
    static const idioma::TTexto titulo{u"Impressão de Aplicações"_s, u"Print View"_s,
                                       u"Impresión de Aplicaciones"_s};
    return lingua < 0 ? parametro : titulo.Em(lingua);
}

// A name that is not in the table also gets atual back.
QString TFolhaItem::Cabecalho(const QString& nome, int lingua, const QString& atual) {
    if (lingua >= 0)
        for (const TCabecalho& c : Cabecalhos())
            if (nome == QStringView(c.nome))
                return c.texto.Em(lingua);
    return atual;
}

TFolhaItem::TFolhaItem(TRptReport& relatorio, std::function<int()> lingua)
    : m_lingua(std::move(lingua)) {
    TRptLabel** rotulos[] = {&ppLabel3, &ppLabel4, &ppLabel5, &ppLabel6, &ppLabel7, &ppLabel8};
    for (qsizetype i = 0; i < Cabecalhos().size(); ++i) {
        const TCabecalho& c = Cabecalhos()[i];
        const QString nome = QString::fromUtf16(c.nome);
        TRptLabel* l = folha::Cabecalho(relatorio.Header, nome, c.texto.pt, c.esquerda, c.topo);
        // nome is captured by value because the lambda outlives this loop; the current text goes
        // in as the fallback.
        l->OnGetText = [this, nome](QString& t) { t = Cabecalho(nome, m_lingua(), t); };
        *rotulos[i] = l;
    }

    ppGroup1 = &relatorio.AddGroup(u"montadora_descricao"_s);
    ppDBText1 = folha::CabecalhoGrupo(*ppGroup1, 4.233, u"ppDBText1"_s, u"montadora_descricao"_s, 3.704, 0);
    ppDBText1->Font.Size = 10;

    relatorio.Detail.Height = 3.969;
    myDBCheckBox1 = relatorio.Detail.Add<TRptDBCheckBox>(u"myDBCheckBox1"_s);
    myDBCheckBox1->DataField = u"lancamento"_s;
    myDBCheckBox1->SetBounds(7.938, 0.529, 3.704, 3.175);
    // Ticked for a stored "S", clear for "N".
    myDBCheckBox1->BooleanTrue = u"S"_s;
    myDBCheckBox1->BooleanFalse = u"N"_s;

    TRptBand& d = relatorio.Detail;
    ppDBText2 = folha::Campo(d, u"ppDBText2"_s, u"veiculo_descricao"_s, 16.933, 56.621);
    ppDBText3 = folha::Campo(d, u"ppDBText3"_s, u"ano"_s, 76.465, 21.167);
    ppDBText4 = folha::Campo(d, u"ppDBText4"_s, u"eixo"_s, 98.690, 21.431);
    ppDBText5 = folha::Campo(d, u"ppDBText5"_s, u"produto"_s, 121.444, 29.898);
    ppDBText6 = folha::Campo(d, u"ppDBText6"_s, u"tipo"_s, 152.929, 22.754);
    // Raised from Campo's 0.265 mm to the band's top, just as its heading stands 0.264 mm above
    // the others (33.338 against 33.602).
    ppDBText6->Top = 0;
    ppDBText7 = folha::Campo(d, u"ppDBText7"_s, u"iditem"_s, 177.800, 17.198);

    // The stored value the engine is about to print is looked up, whatever the grids show.
    const auto traduz = [this](const Traducao::Tabela& tabela) {
        // The table is held by reference and read at each print, so only tables that live as long
        // as the report may be passed.
        return [this, &tabela](QString& t) { t = tabela.Exibe(t, idioma::Linguas().value(m_lingua())); };
    };
    ppDBText4->OnGetText = traduz(Traducao::EixoRelatorio());
    ppDBText5->OnGetText = traduz(Traducao::ProdutoFichaItem());
    ppDBText6->OnGetText = traduz(Traducao::TipoFichaItem());
}
