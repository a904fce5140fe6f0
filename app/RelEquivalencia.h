#pragma once
// Other manufacturers' numbers for the maker's items, grouped by manufacturer ("Equivalência
// fabricantes"), narrowed to one manufacturer and to the ticked products.
#include "RelListagem.h"

class TRelEquivalenciaForm : public TRelListagemForm {
    Q_OBJECT
public:
    explicit TRelEquivalenciaForm(Tdm& modulo, QWidget* parent = nullptr);

    QLabel* FabricantesLabel = nullptr;
    TuComboBox* FabricantesCombo = nullptr;
    TRptLabel *ppLabel1, *ppLabel3;
    TRptDBText *ppDBText1, *ppDBText2, *ppDBText3;
};
