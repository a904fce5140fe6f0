/*
 * Lays out the manufacturer listing on the shared listing form, with descricao heading each group
 * above rows of NUMERO and IDITEM.
 */
#include "RelEquivalencia.h"

using namespace Qt::StringLiterals;

TRelEquivalenciaForm::TRelEquivalenciaForm(Tdm& modulo, QWidget* parent)
    : TRelListagemForm(modulo, listagem::TTipo::Fabricantes, parent)
    , FabricantesLabel(FiltroLabel)
    , FabricantesCombo(FiltroCombo) {
    setObjectName(u"RelEquivalenciaForm"_s);
    // Set before the helpers run, because they copy Fonte into each control as they create it.
    Fonte = u"Arial"_s;
    ppLabel1 = Cabecalho(u"ppLabel1"_s, u"Código Fornecedor"_s, 77.523, 33.867);
    ppLabel3 = Cabecalho(u"ppLabel3"_s, u"Código QAV"_s, 140.759, 34.131);
    ppDBText1 = CabecalhoGrupo(u"descricao"_s, 5.027, 5.027, 0.794);
    Relatorio.Detail.Height = 3.704;
    ppDBText2 = CampoCodigo(u"ppDBText2"_s, u"NUMERO"_s, 77.258);
    ppDBText3 = CampoCodigo(u"ppDBText3"_s, u"IDITEM"_s, 140.759);
}
