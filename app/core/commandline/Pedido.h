#pragma once
// A report or a search asked for on the command line, to run without a window: --relatorio KIND
// --formato FORMAT --saida FILE, or --busca with --json or --csv, and the inputs the window's
// search or listing filter would take. Read and checked here; the windows' layer runs it.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace linhacomando {

// The exit statuses of a report or search: written (0), the catalogue or the file failed (1),
// a bad command line (StatusErro, 2), nothing found (3).
constexpr int StatusFalha = 1;
constexpr int StatusVazio = 3;

struct TPedido {
    enum class Tipo { Nenhum, Relatorio, Busca };
    Tipo tipo = Tipo::Nenhum;
    QString relatorio; // item, dimensoes, aplicacoes, montadoras, equivalencias
    QString formato;   // pdf, xlsx, html, rtf, txt, rpt
    QString saida;     // absolute path
    bool csv = false;  // the search's rows as CSV instead of one JSON object a line
    // What the window's inputs would hold; names and values as the user types them.
    QString codigo, montadora, numero, fabricante, veiculo, eixo, ano, linha;
    QStringList produtos, mercados;
    QList<QPair<QString, QString>> dimensoes; // the grid column's name in lower case, the value

    // The main window's search page the inputs choose (0 own code, 1 automaker number, 2 other
    // makers, 3 applications, 4 dimensions); -1 for a listing.
    int pagina = -1;
    bool Listagem() const { return pagina < 0; }
};

// The dimension names --dimensao takes: the dimension grid's columns, lower case.
QStringList NomesDimensoes();

// The options, with their help in the language at `posicao`.
void AdicionaOpcoesPedido(QCommandLineParser& parser, int posicao);
// The names of those that take a value, for the "needs a value" message.
QStringList OpcoesPedidoComValor();
// Reads the options into `pedido`; the one-line error in the language at `posicao`, or empty.
QString LePedido(const QCommandLineParser& parser, int posicao, TPedido& pedido);

} // namespace linhacomando
