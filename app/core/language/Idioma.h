#pragma once
// The interface texts of the main window in the three languages: captions by control name, the
// result grids' headings (their leading blanks leave room for the heading icons), the last-update
// prefix, the input offset and the print titles. Data only; the window applies them.
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace idioma {

// The three languages in the order of the language box; the entry text is the identifier.
QStringList Linguas();
// 0 "Português", 1 "English", 2 "Español"; -1 for any other text (compared exactly).
int Posicao(const QString& lingua);
// The locale numbers are shown and read in for the language at `posicao` (Brazilian Portuguese,
// American English, Spanish of Spain); the default locale for a position other than 0 to 2.
QLocale Local(int posicao);

// One text in the three languages.
struct TTexto {
    QString pt, en, es;
    const QString& Em(int posicao) const { return posicao == 1 ? en : posicao == 2 ? es : pt; }
};

// A caption of the main window, by the control's object name. Two names are not controls:
// "MainForm" (the window title) and "Application" (the application title); the action strip's
// tabs are "AcoesTabControl.0" and "AcoesTabControl.1".
struct TTextoControle {
    QString controle;
    TTexto texto;
};
const QList<TTextoControle>& TextosControles();
// The buttons of the frame's footer, which every window of the catalogue carries.
const QList<TTextoControle>& TextosRodape();
// The caption of one control, or an empty text for a name the table does not hold.
QString TextoControle(const QString& controle, int posicao);

// Accessible names of the main window's inputs that have no label, by object name.
const QList<TTextoControle>& NomesAcessiveis();
// Accessible names of the frame's pictures (logo, credits), which every window carries.
const QList<TTextoControle>& NomesAcessiveisFrame();

// A heading of a result grid, by grid name and field name (compared without regard to case).
struct TTituloColuna {
    QString grade;
    QString campo;
    TTexto texto;
};
const QList<TTituloColuna>& TitulosColunas();

// The last-update label with the other languages' prefixes replaced by this one's (first
// occurrence of each, case-sensitive); unchanged for a position other than 0 to 2.
QString TrocaPrefixoAtualizacao(const QString& texto, int posicao);

// Left edge of the input boxes of the automaker-code and application pages.
int EsquerdaEntradas(int posicao);

// Parameter of the item sheet opened by "Imprimir" from pages 0 to 3; empty for another page.
QString TituloImpressao(int pagina, int posicao);

} // namespace idioma
