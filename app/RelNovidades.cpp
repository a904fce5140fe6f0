/*
 * Prints the differences between two catalogue editions. Compara connects the module to the new
 * edition, checks the old one and passes their comparison to the constructor, which lays out the
 * bands, has Dados filled with the rows and then binds it to the report's data source. The section
 * header and the detail band take their columns from one table, so headings and values stay
 * aligned. Summary rows use two further fields of the same detail band.
 */
#include "RelNovidades.h"
#include "TDataSource.h"
#include "module.h"
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// Left and right edges of the frame in millimetres, 196.057 - 1.852 = 194.205 apart.
constexpr double kEsquerda = 1.852, kDireita = 196.057;

// Columns of the rows and of their headings: left edge and width in millimetres.
struct Coluna {
    const char16_t* campo;
    const char16_t* cabecalho;
    double esquerda, largura;
};
// Left edge plus width must stay short of the next column: item ends at 3.704 + 25 = 28.704 and
// texto1 starts at 30. The last column ends at 195.5, inside kDireita.
constexpr Coluna kColunas[] = {{u"item", u"cab1", 3.704, 25},
                               {u"texto1", u"cab2", 30, 46},
                               {u"texto2", u"cab3", 77, 61},
                               {u"antes", u"cab4", 139.5, 28},
                               {u"depois", u"cab5", 168, 27.5}};

// Copies the band's height as it is at the call, so the height has to be set beforehand. The
// position in the name tells the two lines apart, as in SecaoLinha1.852.
void LinhasLaterais(TRptBand& banda, const QString& prefixo) {
    for (double x : {kEsquerda, kDireita}) {
        TRptLine* l = banda.Add<TRptLine>(prefixo + QString::number(x));
        l->SetBounds(x, 0, 0.3, banda.Height);
        l->Vertical = true;
        l->StretchWithParent = true;
        l->Color = QColor(128, 128, 128);
    }
}

} // namespace

TRelNovidadesForm::TRelNovidadesForm(Tdm& modulo, const edicao::TComparacao& comparacao, QWidget* parent)
    : TBaseRelatorioForm(&modulo, parent)
    , Dados(new TuClientDataSet(this)) {
    setObjectName(u"RelNovidadesForm"_s);
    PeriodoToolbar->hide();
    Parametro = edicao::TituloRelatorio(Lingua());
    MontaBandas();

    // The two editions on the heading bar of every page.
    TRptLabel* edicoes = Relatorio.Header.Add<TRptLabel>(u"EdicoesLabel"_s);
    edicoes->Caption = edicao::TextoResumo(0, Lingua()) + u": "_s +
                       edicao::DataEdicao(comparacao.dataAnterior) + u"     "_s +
                       edicao::TextoResumo(1, Lingua()) + u": "_s + edicao::DataEdicao(comparacao.dataNova);
    edicoes->SetBounds(3.704, 33.602, 190, 4);
    edicoes->Font.Size = 9;
    edicoes->Font.Bold = true;
    edicoes->Font.Color = Qt::white;

    edicao::LinhasRelatorio(comparacao, Lingua(), *Dados);
    DataSource->SetDataSet(Dados);
}

std::unique_ptr<TRelNovidadesForm> TRelNovidadesForm::Compara(Tdm& modulo, const QString& anterior,
                                                              const QString& nova) {
    // The order matters: the module opens the new edition here, and BancoAberto below hands that
    // same database to the comparison.
    modulo.DefineArquivoCatalogo(nova);
    modulo.DataModuleCreate();
    // A cause for refusing the old edition ends the call before a form is built.
    if (const QString causa = Tdm::VerificaCatalogo(anterior, modulo.Lingua()); !causa.isEmpty())
        throw ECatalogoAviso(Tdm::MensagemCatalogo(anterior, causa, modulo.Lingua()));
    auto f = std::make_unique<TRelNovidadesForm>(
        modulo, edicao::Compara(Tdm::ArquivoSQLite(anterior, modulo.Lingua()), modulo.BancoAberto()));
    f->Parametro = edicao::TituloRelatorio(f->Lingua());
    return f;
}

void TRelNovidadesForm::MontaBandas() {
    TRptGroup& secao = Relatorio.AddGroup(u"secao"_s);
    // A section may run on over a page end, so it need not fit on one page.
    secao.KeepTogether = false;
    secao.Header.Height = 11.1;
    TRptShape* faixa = secao.Header.Add<TRptShape>(u"SecaoFaixa"_s);
    faixa->SetBounds(kEsquerda, 0.8, kDireita - kEsquerda, 5);
    faixa->Brush = QColor(192, 192, 192);
    faixa->Pen = QColor(192, 192, 192);
    TRptDBText* titulo = secao.Header.Add<TRptDBText>(u"SecaoDBText"_s);
    titulo->DataField = u"titulo"_s;
    titulo->SetBounds(3.704, 1.3, 180, 4.2);
    titulo->Font.Size = 10;
    titulo->Font.Bold = true;
    for (const Coluna& c : kColunas) {
        TRptDBText* t = secao.Header.Add<TRptDBText>(QString::fromUtf16(c.cabecalho) + u"DBText"_s);
        t->DataField = QString::fromUtf16(c.cabecalho);
        t->SetBounds(c.esquerda, 6.6, c.largura, 3.8);
        t->Font.Size = 8;
        t->Font.Bold = true;
    }
    LinhasLaterais(secao.Header, u"SecaoLinha"_s);

    Relatorio.Detail.Height = 4.233;
    for (const Coluna& c : kColunas) {
        TRptDBText* t = Relatorio.Detail.Add<TRptDBText>(QString::fromUtf16(c.campo) + u"DBText"_s);
        t->DataField = QString::fromUtf16(c.campo);
        t->SetBounds(c.esquerda, 0.3, c.largura, 3.6);
        t->Font.Size = 8;
        t->WordWrap = true;
        // Compares the characters; == on two plain char16_t pointers would compare addresses.
        if (c.campo == std::u16string_view(u"item"))
            t->Font.Bold = true;
    }
    // The summary's rows: a wide label and its value.
    TRptDBText* rotulo = Relatorio.Detail.Add<TRptDBText>(u"RotuloDBText"_s);
    // This field spans 3.704 to 123.704, across the first three columns. A row should therefore
    // fill either the column fields or rotulo and valor, or the texts print over each other.
    rotulo->DataField = u"rotulo"_s;
    rotulo->SetBounds(3.704, 0.3, 120, 3.6);
    rotulo->Font.Size = 8;
    TRptDBText* valor = Relatorio.Detail.Add<TRptDBText>(u"ValorDBText"_s);
    valor->DataField = u"valor"_s;
    valor->SetBounds(125, 0.3, 40, 3.6);
    valor->Font.Size = 8;
    valor->Font.Bold = true;
}
