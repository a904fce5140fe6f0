#pragma once
// The rules of the report window frame, without windows: its texts per language, the page
// label and footer texts, the names proposed for e-mail and export files, the export formats,
// the paper setting and the zoom control's ticking rules. The window binds its controls to them.
#include "Idioma.h"
#include <QList>
#include <QString>
#include <QStringList>

class uArquivo;

namespace relatorio {

// Captions of the frame's controls by object name, in the three languages.
const QList<idioma::TTextoControle>& TextosControles();
// What a screen reader calls the frame's controls that show a picture or a value, by object name.
// The hints on screen stay Portuguese; these follow the language (Portuguese for another).
const QList<idioma::TTextoControle>& NomesAcessiveis();

// The engine's page text "Page N of M" with its first "Page" and first "of" replaced by the
// language's words; unchanged for a position other than 0 to 2.
QString TextoPagina(const QString& descricao, int posicao);
// The catalogue's name printed in the page footer; empty for a position other than 0 to 2.
QString NomeCatalogo(int posicao);
// Status bar page text, Portuguese in every language.
QString TextoStatusPagina(int pagina, int total);
// The same while later pages are still being laid out: `prontas` pages so far, and more to come.
QString TextoStatusGerando(int pagina, int prontas);
// The export's progress window: its text after `pagina` of `total` pages, and its button.
// A position other than 0 to 2 gets the Portuguese texts.
QString TextoExportando(int pagina, int total, int posicao);
QString TextoCancelar(int posicao);

// E-mail attachment: the caption without \ / * ? " < > | (":" stays), as a PDF in `pasta`.
QString NomeArquivoEmail(const QString& caption);
QString CaminhoEmail(const QString& pasta, const QString& caption);
// File name proposed by the save dialog: the caption without : \ ? < > * | .
QString NomeArquivoExportacao(const QString& caption);

enum class TFormato { Excel, Html, Rtf, Pdf, Texto, Arquivo };

// One row of the export table; the tag of the menu entry (or of the archive button) selects it.
struct TExportacao {
    int tag;
    QString entrada; // the object name of the menu entry or button
    QString legenda; // the menu entry's caption (empty for the button)
    TFormato formato;
    QString extensao; // without the dot
    QString titulo;
    QString filtro; // pairs of description and pattern, separated by "|"
};
// Rows 0 to 5. The workbook is written as .xlsx, so its extension and filter say XLSX.
const QList<TExportacao>& Exportacoes();
const TExportacao* Exportacao(int tag);

// The open dialog of report archives.
QString TituloAbrirArquivo();
QString FiltroAbrirArquivo();

// A "description|pattern|description|pattern" filter as a file dialog takes it
// ("description (pattern);;..."); a description that already ends with its pattern in
// brackets is kept as it is.
QString FiltroDialogo(const QString& filtro);

// The paper of the reports: location 0 of `pastas`, section "Relatórios", key "TamanhoPapel", "A4"
// by default.
QString PapelRelatorio(const uArquivo& pastas);

// The zoom menu and combo.
enum class TModoZoom { Percentual, TamanhoReal, LarguraPagina, PaginaInteira };

struct TEntradaZoom {
    QString nome;    // object name of the menu entry
    QString legenda; // its caption
    int tag;         // 1 to 3 for the modes, 0 for a percentage
};
// The percentage entries in combo order, then the three modes.
const QList<TEntradaZoom>& EntradasZoom();
QStringList EntradasCombo();     // "50 %" ... "250 %"
int PercentualCombo(int indice); // 0 for an index out of range

// State of the zoom controls and their rules. Nothing is ticked and the combo shows no entry
// at the start; the preview starts at the page width.
class TZoom {
public:
    // The combo moved to `indice` (0 to 5); `menuOrigem` names the percentage entry that moved
    // it, empty when the user moved the combo. False for an index out of range.
    bool ComboChange(int indice, const QString& menuOrigem = {});
    // A percentage entry chosen: its caption without "&" selects the combo entry of that text.
    bool MenuPercentualClick(const QString& nome, const QString& legenda);
    // A mode entry chosen, by its tag (1 actual size, 2 page width, 3 whole page).
    bool MenuModoClick(const QString& nome, int tag);

    int Combo() const { return m_combo; }                // -1: no entry shown
    const QString& Marcado() const { return m_marcado; } // the ticked menu entry, or empty
    TModoZoom Modo() const { return m_modo; }
    int Percentual() const { return m_percentual; }

private:
    int m_combo = -1;
    QString m_marcado;
    TModoZoom m_modo = TModoZoom::LarguraPagina;
    int m_percentual = 100;
};

} // namespace relatorio
