#pragma once
// What changed in this edition: the comparison of two catalogue editions on the report frame, a
// summary first, then a section per kind of change with its rows grouped by item.
#include "BaseRelatorio.h"
#include "Edicoes.h"
#include "uClientDataSet.h"
#include <memory>

class Tdm;

class TRelNovidadesForm : public TBaseRelatorioForm {
    Q_OBJECT
public:
    TRelNovidadesForm(Tdm& modulo, const edicao::TComparacao& comparacao, QWidget* parent = nullptr);
    // The report of two catalogue files (SQLite or Jet), with `modulo` connected to the new one for
    // the frame. Raises Exception with a text for the user when either cannot be read as a catalogue.
    static std::unique_ptr<TRelNovidadesForm> Compara(Tdm& modulo, const QString& anterior,
                                                      const QString& nova);

    TuClientDataSet* Dados = nullptr;

private:
    void MontaBandas();
};
