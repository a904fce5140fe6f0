#pragma once
// The three catalogue listings (applications by product, products by automaker, maker
// equivalence): their statements, filter lists, the SQL of a list run, the texts per language
// and the year-range text. Data and text operations only; the report windows apply them.
#include "Idioma.h"
#include "Listas.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TuCustomADOQuery;

namespace listagem {

enum class TTipo { Aplicacoes, Montadoras, Fabricantes };

// One listing of the family.
struct TDefinicao {
    TTipo tipo;
    QString parametro; // the opener's parameter text (always Portuguese)
    QString sql;       // the report's statement, the query's first one
    QString itens;     // the filter combo's entries, a select without its "select"
    QString codigos;   // their codes; empty when the combo has none
    QString condicao;  // what the combo's value is appended to
    QString quebra;    // the group's break field
    QString rotulo;    // object name of the filter label
    QString combo;     // object name of the filter combo
};
const TDefinicao& Definicao(TTipo tipo);

// The product check list's statement; its column `produto` is both text and code.
QString SqlProdutos();

// The filter combo as a list run reads it: its text, and the code of the entry that text names
// (the combo's own entry search, case ignored), empty when it names none.
struct TFiltroCombo {
    QString texto;
    QString codigo;
};

// The combo's condition: for the applications list the text as a quoted literal when its trim is
// not empty; for the other two the code of the entry the text names. Empty when nothing applies.
QString CondicaoCombo(TTipo tipo, const TFiltroCombo& combo);

// The product condition: every ticked entry as "( i.produto = 'x' )", joined by " or " and a
// line break, or every entry when none is ticked; " and " in front.
QString MontaFiltroProduto(const TCaixa& produtos);

// The text a list run executes: the query's first statement with the two conditions added one
// after the other through AdicionaCondicao.
QString MontaSql(const TuCustomADOQuery& query, TTipo tipo, const TFiltroCombo& combo,
                 const TCaixa& produtos);

// The texts that change with the language, by the name of what shows them: "Caption" (the window),
// the filter label, "NomeRelppLabel" (the title) and the heading labels.
const QList<idioma::TTextoControle>& Textos(TTipo tipo);
// The text of `nome` in the language at `posicao`; `atual` for another language or a name the
// listing does not translate.
QString Texto(TTipo tipo, const QString& nome, int posicao, const QString& atual);

// The stored years ("...2005", "1998...", "1998...2005", "01/1998...05/2005") as printed
// ("até 2005", "1998 em diante", "1998 até 2005", "01/1998 até 05/2005") in every language.
QString TextoAno(const QString& ano);

} // namespace listagem
