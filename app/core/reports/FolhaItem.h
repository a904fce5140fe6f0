#pragma once
// The item sheet's own part of the page: the column headings on the frame's bar, a group per
// automaker (kept together where it fits) and one row per application with its launch mark,
// translated through the item sheet's copies of the tables. Built onto any report definition,
// so that it is generated and checked without the window.
#include "RptReport.h"
#include <functional>

class TFolhaItem {
public:
    // `lingua` answers the position of the interface language (0 to 2, -1 for another) when
    // the texts print.
    TFolhaItem(TRptReport& relatorio, std::function<int()> lingua);

    TRptLabel* ppLabel3 = nullptr; // "Veículo"
    TRptLabel* ppLabel4 = nullptr; // "Ano"
    TRptLabel* ppLabel5 = nullptr; // "Eixo"
    TRptLabel* ppLabel6 = nullptr; // "Produto"
    TRptLabel* ppLabel7 = nullptr; // "Tipo"
    TRptLabel* ppLabel8 = nullptr; // "Item"
    TRptGroup* ppGroup1 = nullptr;
    TRptDBText* ppDBText1 = nullptr; // the automaker, in the group header
    TRptDBCheckBox* myDBCheckBox1 = nullptr;
    TRptDBText* ppDBText2 = nullptr; // vehicle
    TRptDBText* ppDBText3 = nullptr; // years
    TRptDBText* ppDBText4 = nullptr; // axle
    TRptDBText* ppDBText5 = nullptr; // product
    TRptDBText* ppDBText6 = nullptr; // type
    TRptDBText* ppDBText7 = nullptr; // item code

    // The printed title in the language at `lingua`; `parametro` for another language.
    static QString Titulo(int lingua, const QString& parametro);
    // A heading by its label's name in the language at `lingua`; `atual` for another language.
    static QString Cabecalho(const QString& nome, int lingua, const QString& atual);

private:
    std::function<int()> m_lingua;
};
