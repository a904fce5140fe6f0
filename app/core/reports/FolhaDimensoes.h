#pragma once
// The dimension sheet's own part of the page: the dimension headings on the frame's bar, a group
// per product (kept together where it fits) whose header holds the product, the legend of the
// dimension letters and the product's drawing, and one row per item with its dimensions. The
// columns, legend lines and drawing that show, and where, follow the product chosen at the
// search (0 hub, 1 disc, 2 drum; any other: the item code alone). Built onto any report
// definition, so that it is generated and checked without the window.
#include "RptReport.h"
#include <functional>

class TFolhaDimensoes {
public:
    // `lingua` answers the position of the interface language (0 to 2, -1 for another) when
    // the texts print.
    TFolhaDimensoes(TRptReport& relatorio, std::function<int()> lingua);

    // Headings; each dimension field stands in its heading's box.
    TRptLabel* ppLabel10 = nullptr; // "Item"
    TRptLabel* LargPistaLabel = nullptr;
    TRptLabel* DiamInternoLabel = nullptr;
    TRptLabel* EspMinLabel = nullptr;
    TRptLabel* EspPistaLabel = nullptr;
    TRptLabel* DiamCentralLabel = nullptr;
    TRptLabel* DiamCentralLabel2 = nullptr;
    TRptLabel* AltTotalLabel = nullptr;
    TRptLabel* DiamExtLabel = nullptr;
    TRptLabel* FurosLabel = nullptr;
    TRptLabel* DmaxLabel = nullptr;

    TRptGroup* ppGroup1 = nullptr;
    TRptDBText* ppDBText10 = nullptr; // the product, as stored
    TRptLabel* ALabel = nullptr;
    TRptLabel* BLabel = nullptr;
    TRptLabel* CLabel = nullptr;
    TRptLabel* DLabel = nullptr;
    TRptLabel* DiamLabel = nullptr;
    TRptLabel* DiammaxLabel = nullptr;
    TRptLabel* THLabel = nullptr;
    TRptLabel* THminLabel = nullptr;
    TRptLabel* ELabel = nullptr;
    TRptImage* DiscoImage = nullptr;
    TRptImage* TamborImage = nullptr;
    TRptImage* CuboImage = nullptr;

    TRptDBText* ppDBText1 = nullptr; // the item code
    TRptDBText* LARGURAPISTA = nullptr;
    TRptDBText* DIAMINTERNO = nullptr;
    TRptDBText* ESPMIN = nullptr;
    TRptDBText* ESPPISTA = nullptr;
    TRptDBText* DIAMCENTRAL = nullptr;
    TRptDBText* DIAMCENTRAL2 = nullptr;
    TRptDBText* ALTTOTAL = nullptr;
    TRptDBText* DIAMEXT = nullptr;
    TRptDBText* furos = nullptr;
    TRptDBText* Diammax = nullptr;

    // With the ranking by the closest measure: a second line under each row, each deviation
    // under its dimension, the closeness and the wear mark under the item code, and a legend
    // line that says so. The row's elements are made when the ranking is applied.
    TRptLabel* DesvioLabel = nullptr;
    TRptDBText* Proximidade = nullptr;
    TRptDBText* Desgaste = nullptr;
    std::vector<std::pair<TRptDBText*, TRptDBText*>> Desvios; // dimension field, its deviation

    // Moves, shows and hides columns, headings, legend lines and drawings for product `p`; for a
    // p other than 0 to 2 only the item code and its heading show, with no legend and no drawing.
    // `ranking`: the rows are the ranking's, with their deviation line.
    void Aplica(int p, bool ranking = false);

    // The printed title in the language at `lingua`; `atual` for another language.
    static QString Titulo(int lingua, const QString& atual);
    // The "Item" heading in the language at `lingua`; `atual` for another language.
    static QString TituloItem(int lingua, const QString& atual);
    // The sheet's name and the product's in the language at `lingua` (Portuguese for another),
    // for the window caption: "Impressão de Dimensões - Disco de Freio"; the sheet's name alone
    // when no product is chosen.
    static QString Legenda(int p, int lingua);

    struct TColuna {
        TRptLabel* cabecalho = nullptr;
        TRptDBText* campo = nullptr;
    };
    // The dimension columns, in the order of the headings on the bar.
    std::vector<TColuna> Colunas() const;
    std::vector<TRptLabel*> LinhasLegenda() const;

private:
    void CriaDesvios();
    std::function<int()> m_lingua;
    TRptBand& m_detalhe;
};
