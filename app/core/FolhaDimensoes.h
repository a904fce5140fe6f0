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
    TRptLabel* ppLabel10; // "Item"
    TRptLabel* LargPistaLabel;
    TRptLabel* DiamInternoLabel;
    TRptLabel* EspMinLabel;
    TRptLabel* EspPistaLabel;
    TRptLabel* DiamCentralLabel;
    TRptLabel* DiamCentralLabel2;
    TRptLabel* AltTotalLabel;
    TRptLabel* DiamExtLabel;
    TRptLabel* FurosLabel;
    TRptLabel* DmaxLabel;

    TRptGroup* ppGroup1;
    TRptDBText* ppDBText10; // the product, as stored
    TRptLabel* ALabel;
    TRptLabel* BLabel;
    TRptLabel* CLabel;
    TRptLabel* DLabel;
    TRptLabel* DiamLabel;
    TRptLabel* DiammaxLabel;
    TRptLabel* THLabel;
    TRptLabel* THminLabel;
    TRptLabel* ELabel;
    TRptImage* DiscoImage;
    TRptImage* TamborImage;
    TRptImage* CuboImage;

    TRptDBText* ppDBText1; // the item code
    TRptDBText* LARGURAPISTA;
    TRptDBText* DIAMINTERNO;
    TRptDBText* ESPMIN;
    TRptDBText* ESPPISTA;
    TRptDBText* DIAMCENTRAL;
    TRptDBText* DIAMCENTRAL2;
    TRptDBText* ALTTOTAL;
    TRptDBText* DIAMEXT;
    TRptDBText* furos;
    TRptDBText* Diammax;

    // With the ranking by the closest measure: a second line under each row, each deviation
    // under its dimension, the closeness and the wear mark under the item code, and a legend
    // line that says so. The row's elements are made when the ranking is applied.
    TRptLabel* DesvioLabel;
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
        TRptLabel* cabecalho;
        TRptDBText* campo;
    };
    // The dimension columns, in the order of the headings on the bar.
    std::vector<TColuna> Colunas() const;
    std::vector<TRptLabel*> LinhasLegenda() const;

private:
    void CriaDesvios();
    std::function<int()> m_lingua;
    TRptBand& m_detalhe;
};
