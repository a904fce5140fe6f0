#pragma once
// The lookup lists of the search inputs: filling a list from a statement, fetching one value,
// loading every list of the main window, and the cascades that refill a dependent list when an
// entry is chosen in another and start the search.
#include "uIndiceItens.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TADOConnection;
class Tdm;
class TPesquisa;
struct TFiltros;
struct EntradaAplicacao;

inline const QString Todos = QStringLiteral("TODOS");
inline const QString Todas = QStringLiteral("TODAS");
// The code of the all-entry; no search uses it.
inline const QString CodigoTodos = QStringLiteral("9999");

// The state of one box of the main window: its entries, their codes by position, its text and,
// for the market check list, which entries are ticked.
struct TCaixa {
    QStringList Items;
    QStringList ItemsCodigo;
    QString Texto;
    std::vector<bool> Marcados;
    // The box's lookup, which answers for Items while they are the box's own list.
    std::shared_ptr<const TuIndiceItens> Indices = nullptr;

    // Position of the text among the entries, without regard to case as the boxes look it up; -1.
    int Indice() const;
    bool EhEntrada() const { return Indice() >= 0; }
    // The code at the text's position; empty when the text is no entry or has no code.
    QString Codigo() const;
    bool Marcado(int indice) const {
        return indice >= 0 && size_t(indice) < Marcados.size() && Marcados[size_t(indice)];
    }
    void Esvazia();
};

// Appends the trimmed first column of every row of `sql` (a select without its leading
// "select") to `lista`, which it does not empty. A statement that fails raises the dataset's
// EDatabaseError for a closed dataset, and the list keeps what it held.
void PreencheLista(TADOConnection& conexao, QStringList& lista, const QString& sql);

// The trimmed first column of the first row (empty when there is none); `padrao` when the
// statement fails, with its error text. Never raises for a database error.
struct TValorBuscado {
    QString valor;
    QString erro; // empty when the statement ran
};
TValorBuscado BuscaValor(TADOConnection& conexao, const QString& sql, const QString& padrao);

// The lists every search page starts from.
struct TListasPrincipais {
    TCaixa Item;        // ItemCombo, own code
    TCaixa Montadora;   // MontadoraCombo, applications
    TCaixa Montadora2;  // Montadora2Combo, automaker code
    TCaixa Linha;       // LinhaCombo, product line; its text picks the line on a reload
    TCaixa Fabricantes; // FabricantesCombo, other makers
    TCaixa Mercado;     // MercadoCombo, markets
};

// The item list's filter: empty, except on a reload for a chosen line other than "TODAS".
QString CondicaoLinha(const TCaixa& linha, bool recarrega);

// Opens Query empty, then fills every list (emptied first) in a fixed order. With `recarrega`
// off (start-up, after a catalogue update) the line list is rebuilt too; with it on (the line
// changed) the line list stays and the item list holds only the chosen line's items. A failing
// statement raises EDatabaseError: the lists filled before it stay filled, the failing one holds
// its head entry only and the later ones are not touched, so the caller should copy `listas`
// into its boxes before the error goes on.
void CarregaListas(Tdm& dm, TListasPrincipais& listas, bool recarrega);

// The cascades: what choosing or leaving an entry does. Each returns whether a search ran.
namespace Cascata {

// ItemCombo changed or left: any text is searched as an item code.
bool Item(TPesquisa& pesquisa, const TCaixa& item, const TFiltros& filtros);
// Montadora2Combo: for an entry, refills `numero` with the automaker's numbers and searches the
// automaker.
bool Montadora2(TPesquisa& pesquisa, const TCaixa& montadora2, TCaixa& numero, const TFiltros& filtros);
// NumeroCombo: both texts entries -> the number's search; a typed number that is no entry
// empties the results.
bool Numero(TPesquisa& pesquisa, const TCaixa& montadora2, const TCaixa& numero, const TFiltros& filtros);
// FabricantesCombo: for an entry, empties the result table and refills `codigos`; no search.
bool Fabricantes(TPesquisa& pesquisa, const TCaixa& fabricantes, TCaixa& codigos);
// CodigoFabricantesCombo: both texts entries -> the other makers' search; a typed code that is
// no entry empties the results.
bool CodigoFabricantes(TPesquisa& pesquisa, const TCaixa& fabricantes, const TCaixa& codigos,
                       const TFiltros& filtros);
// MontadoraCombo: for an entry, refills the vehicle list of `entrada` and searches.
bool Montadora(TPesquisa& pesquisa, EntradaAplicacao& entrada, const TFiltros& filtros);
// VeiculoCombo, EixoCombo, the year: searches when the automaker's text is an entry.
bool Aplicacao(TPesquisa& pesquisa, const EntradaAplicacao& entrada, const TFiltros& filtros);

} // namespace Cascata
