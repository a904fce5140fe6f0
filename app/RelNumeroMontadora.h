#pragma once
// Every automaker number of the maker's items, grouped by automaker ("Produtos por montadora"),
// narrowed to one automaker and to the ticked products.
#include "RelListagem.h"

class TRelNumeroMontadoraForm : public TRelListagemForm {
    Q_OBJECT
public:
    explicit TRelNumeroMontadoraForm(Tdm& modulo, QWidget* parent = nullptr);

    QLabel* MontadoraLabel = nullptr;
    TuComboBox* MontadoraCombo = nullptr;
    TRptLabel *ppLabel1, *ppLabel3;
    TRptDBText *ppDBText1, *ppDBText2, *ppDBText3;
};
