#pragma once
// The main window's rules that need no widget: which dimension inputs and columns a product
// uses, the colours of inputs and result rows, the launch mark, the print parameter and how a
// typed dimension is read. The window asks these and applies the answers to its controls.
#include "uAparencia.h"
#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace principal {

// The dimension search's page; the result area shows the dimension panel exactly on it.
inline constexpr int PaginaDimensoes = 4;
inline bool MostraDimensoes(int pagina) {
    return pagina == PaginaDimensoes;
}

// One dimension input (by object name), the grid column it goes with, and whether the product
// at `produto` (0 hub, 1 disc, 2 drum, any other a text that is no entry) uses both.
struct TDimensao {
    QString edit;
    QString campo;
    bool habilitada = false;
};
QList<TDimensao> Dimensoes(int produto);

// An enabled input is white; a disabled one is this colour and emptied.
inline QColor CorDesabilitado() {
    return uAparencia::Fundo();
}
struct TCorEdit {
    QColor cor;
    bool esvazia = false;
};
TCorEdit CorEdit(bool habilitado);

// The colours of an application-grid row by its `origem` text: the header rows ("0" line,
// "2" automaker) silver and bold; nothing for a data row, which keeps the grid's colours.
struct TCoresLinha {
    QColor fundo;
    QColor texto;
    QColor realce; // background of the selected row
    bool negrito = true;
};
std::optional<TCoresLinha> CoresLinha(const QString& origem);

// Whether the launch mark goes in a cell: the seventh column, a cell top more than 30 px below
// the grid's top, a result table with rows, and `lancamento` "S".
bool MostraLancamento(int coluna, int topoNaGrade, bool tabelaComLinhas, const QString& lancamento);

// The parameter "Imprimir" opens its report with: on the dimension page the product's position
// as decimal text ("-1" when none), else the page's title in the language at `lingua`.
QString ParametroImpressao(int pagina, int produto, int lingua);

// A typed dimension with every "," and "." made the locale's decimal separator, when that reads
// as a number in the locale; nothing otherwise (the input is then emptied and nothing searched).
std::optional<QString> LeDimensao(const QString& texto, const QLocale& local);

} // namespace principal
