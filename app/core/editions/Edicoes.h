#pragma once
// What changed between two editions of the catalogue: items added and removed, the changed
// columns of the items in both, and the applications, automaker numbers and other makers' numbers
// added and removed. Rows are matched by their content, not by the keys an edition may renumber.
#include <QString>
#include <array>
#include <vector>

namespace edicao {

// The kinds of change, in the order the report lists them.
enum class TSecao {
    Lancamentos,
    ItensIncluidos,
    ItensExcluidos,
    ItensAlterados,
    AplicacoesIncluidas,
    AplicacoesExcluidas,
    NumerosMontadoraIncluidos,
    NumerosMontadoraExcluidos,
    NumerosFabricantesIncluidos,
    NumerosFabricantesExcluidos,
};
inline constexpr int kSecoes = 10;

// One change. What the texts hold depends on the kind:
//   items:        texto1 product, texto2 type
//   changed item: texto1 product, texto2 the column's name (see NomeColuna), antes/depois its values
//   application:  texto1 automaker, texto2 vehicle (model), antes years, depois axle
//   numbers:      texto1 automaker or maker, texto2 the number
struct TMudanca {
    TSecao secao;
    QString iditem;
    QString texto1, texto2, antes, depois;
    bool operator==(const TMudanca&) const = default;
};

struct TComparacao {
    QString dataAnterior, dataNova; // newest `atualizacao` date of each edition (ISO text), or empty
    std::vector<TMudanca> mudancas; // by kind, then item, then texts
    std::array<int, kSecoes> Contagem() const;
    bool Vazia() const { return mudancas.empty(); }
};

// Compares two SQLite catalogue files (an imported Jet edition is compared through its cache).
// Raises EDatabaseError when a file cannot be read as a catalogue.
TComparacao Compara(const QString& anterior, const QString& nova);

// After an update: the old catalogue file (SQLite or Jet) against the new SQLite file, kept at
// `destino` for the offer and the print panel. False, with no comparison kept, when it fails: a
// failed comparison never fails the update.
bool GuardaComparacao(const QString& antigo, const QString& nova, const QString& destino);

// The comparison kept in a small SQLite file, so the report can be opened again later.
void Grava(const TComparacao& comparacao, const QString& caminho);
// Raises EDatabaseError when the file is missing or is not a comparison.
TComparacao Le(const QString& caminho);
// Where the comparison of the last update is kept: with the update's files, in the program folder
// of the catalogue it concerns.
QString ArquivoComparacao(const QString& pastaSistema);
// The offer to see the comparison is made once per comparison file.
bool Oferecida(const QString& caminho);
void MarcaOferecida(const QString& caminho);

// Texts in the interface language (position 0 Portuguese, 1 English, 2 Spanish; others Portuguese).
QString TituloRelatorio(int lingua);
QString PerguntaVerMudancas(int lingua);
QString TituloSecao(TSecao secao, int lingua);
// The compared item column by its database name ("diamext", "produto", "linha", ...).
QString NomeColuna(const QString& coluna, int lingua);
// Headings of the report's summary and of the columns per kind: item, texto1, texto2, antes, depois.
QString TextoResumo(int chave, int lingua); // 0 previous edition, 1 new edition, 2 no change
std::array<QString, 5> Cabecalhos(TSecao secao, int lingua);

} // namespace edicao

class TDataSet;
namespace edicao {
// The rows the report prints, into an in-memory table with the fields secao, titulo, cab1..cab5,
// item (the code on the first row of an item in its section only), texto1, texto2, antes, depois,
// rotulo and valor: a summary first in rotulo and valor (the two edition dates and the count of
// each kind), then every change.
void LinhasRelatorio(const TComparacao& comparacao, int lingua, TDataSet& destino);
// An ISO date as day/month/year; empty stays empty.
QString DataEdicao(const QString& iso);
// The newest `atualizacao` date of a catalogue file, as stored (ISO text); EDatabaseError when
// the file does not open.
QString DataMaisNova(const QString& arquivo);
} // namespace edicao
