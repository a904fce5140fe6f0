#pragma once
// Every application of every item, grouped by item ("Aplicações por produto"), narrowed to one
// item code and to the ticked products.
#include "RelListagem.h"

class TRelCodigoAplicacaoForm : public TRelListagemForm {
    Q_OBJECT
public:
    explicit TRelCodigoAplicacaoForm(Tdm& modulo, QWidget* parent = nullptr);

    QLabel* CodigoLabel = nullptr;
    TuComboBox* ItemCombo = nullptr;
    TRptLabel *ppLabel3, *ppLabel4, *ppLabel5, *ppLabel6, *ppLabel7, *ppLabel8;
    TRptDBText *ppDBText1, *ppDBText3, *ppDBText4, *ppDBText5, *ppDBText6, *ppDBText7, *ppDBText8;

protected:
    void ppDBText3GetText(QString& texto);
    void ppDBText4GetText(QString& texto);
    void ppDBText5GetText(QString& texto);
    void ppDBText6GetText(QString& texto);
};
