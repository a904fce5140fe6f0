#pragma once
// What changed in this edition: the comparison of two catalogue editions on the report frame, a
// summary first, then a section per kind of change with its rows grouped by item.
#include "BaseRelatorio.h"
#include "Edicoes.h"
#include "uClientDataSet.h"

class TRelNovidadesForm : public TBaseRelatorioForm {
    Q_OBJECT
public:
    TRelNovidadesForm(const edicao::TComparacao& comparacao, QWidget* parent = nullptr);

    TuClientDataSet* Dados;

private:
    void MontaBandas();
};
