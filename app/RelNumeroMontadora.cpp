/*
 * Lays out the automaker listing on the shared listing form, with descricao heading each group
 * above rows of CODIGO and IDITEM.
 */
#include "RelNumeroMontadora.h"

using namespace Qt::StringLiterals;

TRelNumeroMontadoraForm::TRelNumeroMontadoraForm(Tdm& modulo, QWidget* parent)
    : TRelListagemForm(modulo, listagem::TTipo::Montadoras, parent)
    , MontadoraLabel(FiltroLabel)
    , MontadoraCombo(FiltroCombo) {
    setObjectName(u"RelNumeroMontadoraForm"_s);
    // Comes before the helper calls, since Cabecalho and Campo read Fonte when they create a
    // control.
    Fonte = u"Arial"_s;
    ppLabel1 = Cabecalho(u"ppLabel1"_s, u"Código Montadora"_s, 78.581, 34.131);
    ppLabel3 = Cabecalho(u"ppLabel3"_s, u"Código QAV"_s, 142.611, 34.131);
    ppDBText1 = CabecalhoGrupo(u"descricao"_s, 5.027, 4.763, 0.794);
    Relatorio.Detail.Height = 3.704;
    ppDBText2 = CampoCodigo(u"ppDBText2"_s, u"CODIGO"_s, 79.904);
    ppDBText3 = CampoCodigo(u"ppDBText3"_s, u"IDITEM"_s, 143.934);
}
