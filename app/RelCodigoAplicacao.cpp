/*
 * Lays out the listing of applications by item on top of the general listing form. The constructor
 * places the headings, the group heading and the detail fields, then hooks four of those fields to
 * methods that rewrite their text. Year goes through a formatter; axle, product and type go
 * through translation tables.
 */
#include "RelCodigoAplicacao.h"
#include "Traducao.h"
#include "module.h"

using namespace Qt::StringLiterals;

TRelCodigoAplicacaoForm::TRelCodigoAplicacaoForm(Tdm& modulo, QWidget* parent)
    : TRelListagemForm(modulo, listagem::TTipo::Aplicacoes, parent)
    , CodigoLabel(FiltroLabel)
    , ItemCombo(FiltroCombo) {
    setObjectName(u"RelCodigoAplicacaoForm"_s);
    Fonte = u"MS Sans Serif"_s;
    NomeRelppLabel->Top = 19.579;

    ppLabel7 = Cabecalho(u"ppLabel7"_s, u"Montadora"_s, 3.440, 33.867);
    ppLabel8 = Cabecalho(u"ppLabel8"_s, u"Modelo"_s, 50.006, 33.867);
    ppLabel3 = Cabecalho(u"ppLabel3"_s, u"Ano"_s, 100.806, 34.131);
    ppLabel4 = Cabecalho(u"ppLabel4"_s, u"Eixo"_s, 134.144, 34.131);
    ppLabel5 = Cabecalho(u"ppLabel5"_s, u"Produto"_s, 154.517, 34.131);
    ppLabel6 = Cabecalho(u"ppLabel6"_s, u"Tipo"_s, 179.917, 34.131);

    ppDBText1 = CabecalhoGrupo(u"iditem"_s, 5.292, 6.085, 1.058);
    Relatorio.Detail.Height = 3.704;
    ppDBText7 = Campo(u"ppDBText7"_s, u"montadora_descricao"_s, 3.440, 45.244, 8);
    ppDBText8 = Campo(u"ppDBText8"_s, u"veiculo_modelo"_s, 50.006, 47.890, 8);
    ppDBText3 = Campo(u"ppDBText3"_s, u"ano"_s, 99.748, 30.692, 8);
    ppDBText4 = Campo(u"ppDBText4"_s, u"eixo"_s, 132.292, 21.431, 8);
    ppDBText5 = Campo(u"ppDBText5"_s, u"produto"_s, 153.723, 23.813, 8);
    ppDBText6 = Campo(u"ppDBText6"_s, u"tipo"_s, 178.065, 17.198, 8);
    // The handlers receive the text by reference and replace it in place. They capture this, so
    // the fields must not call them after the form is gone.
    ppDBText3->OnGetText = [this](QString& t) { ppDBText3GetText(t); };
    ppDBText4->OnGetText = [this](QString& t) { ppDBText4GetText(t); };
    ppDBText5->OnGetText = [this](QString& t) { ppDBText5GetText(t); };
    ppDBText6->OnGetText = [this](QString& t) { ppDBText6GetText(t); };
}

void TRelCodigoAplicacaoForm::ppDBText3GetText(QString& texto) {
    texto = listagem::TextoAno(texto);
}

void TRelCodigoAplicacaoForm::ppDBText4GetText(QString& texto) {
    // The language is read on each call, so the text follows the module's language at that moment.
    texto = Traducao::EixoRelatorio().Exibe(texto, Modulo()->Lingua());
}

void TRelCodigoAplicacaoForm::ppDBText5GetText(QString& texto) {
    texto = Traducao::ProdutoRelatorio().Exibe(texto, Modulo()->Lingua());
}

void TRelCodigoAplicacaoForm::ppDBText6GetText(QString& texto) {
    texto = Traducao::TipoRelatorio().Exibe(texto, Modulo()->Lingua());
}
