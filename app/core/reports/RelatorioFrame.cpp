/*
 * Builds the report window's texts, file names and lookup tables, and keeps the state of its zoom
 * controls. Most functions keep no changing state: they turn a language position, caption or index
 * into a string, or return a reference to a static table built on the first call. An export starts
 * from a tag, which Exportacao resolves to a table row whose filter suits FiltroDialogo. For zoom,
 * a percentage entry is matched by its caption to a combo index and ends in ComboChange, so the
 * menu captions, the combo texts and kPercentuais have to agree.
 */
#include "RelatorioFrame.h"
#include "uArquivos.h"
#include "uSistemaOperacional.h"
#include "uStrings.h"

using namespace Qt::StringLiterals;

namespace relatorio {

namespace {
const QList<idioma::TTextoControle>& TextosJanelaRelatorio() {
    static const QList<idioma::TTextoControle> textos = {
        {u"ToolbarButton971"_s, {u"&Exportar"_s, u"&Export"_s, u"&De exportación"_s}},
        {u"AtualizaButton"_s, {u"&Listar"_s, u"&Filter"_s, u"&Lista"_s}},
        {u"RzPanel3"_s, {u"  .:: Filtros"_s, u"  .:: Filters"_s, u"  .:: Filtros"_s}},
        {u"Label1"_s, {u"Voltar"_s, u"Back"_s, u"Vuelve"_s}},
    };
    return textos;
}
} // namespace

const QList<idioma::TTextoControle>& TextosControles() {
    // The two lists are joined once, footer texts first, and later calls return the same joined
    // copy.
    static const QList<idioma::TTextoControle> textos = idioma::TextosRodape() + TextosJanelaRelatorio();
    return textos;
}

const QList<idioma::TTextoControle>& NomesAcessiveis() {
    static const QList<idioma::TTextoControle> nomes = {
        {u"ImprimirButton"_s, {u"Imprimir"_s, u"Print"_s, u"Imprimir"_s}},
        {u"EmailButton"_s, {u"Enviar por e-mail"_s, u"Send by e-mail"_s, u"Enviar por correo electrónico"_s}},
        {u"ToolbarButton974"_s,
         {u"Salvar arquivo de relatório"_s, u"Save report file"_s, u"Guardar archivo de informe"_s}},
        {u"ToolbarButton975"_s,
         {u"Abrir arquivo de relatório"_s, u"Open report file"_s, u"Abrir archivo de informe"_s}},
        {u"PrimeiroButton"_s, {u"Primeira página"_s, u"First page"_s, u"Primera página"_s}},
        {u"AnteriorButton"_s, {u"Página anterior"_s, u"Previous page"_s, u"Página anterior"_s}},
        {u"ProximoButton"_s, {u"Próxima página"_s, u"Next page"_s, u"Página siguiente"_s}},
        {u"UltimoButton"_s, {u"Última página"_s, u"Last page"_s, u"Última página"_s}},
        {u"AjustarLarguraButton"_s, {u"Ajustar a largura"_s, u"Fit to width"_s, u"Ajustar al ancho"_s}},
        {u"TamanhoRealButton"_s, {u"Tamanho real"_s, u"Actual size"_s, u"Tamaño real"_s}},
        {u"AjustarTelaButton"_s, {u"Ajustar a tela"_s, u"Fit to window"_s, u"Ajustar a la pantalla"_s}},
        {u"ZoomComboBox"_s, {u"Zoom"_s, u"Zoom"_s, u"Zoom"_s}},
        {u"Visualiza"_s, {u"Página do relatório"_s, u"Report page"_s, u"Página del informe"_s}},
    };
    return nomes;
}

namespace {
// Takes the text by value so it can edit its own copy. A text without the searched word comes back
// unchanged.
QString TrocaPrimeira(QString texto, const QString& busca, const QString& troca) {
    const qsizetype i = texto.indexOf(busca);
    if (i >= 0)
        texto.replace(i, busca.size(), troca);
    return texto;
}
} // namespace

QString TextoPagina(const QString& descricao, int posicao) {
    static const idioma::TTexto pagina{u"Página"_s, u"Page"_s, u"Oja"_s};
    static const idioma::TTexto de{u"de"_s, u"of"_s, u"de"_s};
    // The range is checked before either word is looked up, so an unknown position leaves the
    // engine's text whole.
    if (posicao < 0 || posicao > 2)
        return descricao;
    // The inner call swaps "Page" first and the outer one then searches its result for "of". With
    // position 0, "Page 2 of 5" becomes "Página 2 of 5" and then "Página 2 de 5". A replacement
    // for "Page" must not itself contain "of", or the second step would hit it.
    return TrocaPrimeira(TrocaPrimeira(descricao, u"Page"_s, pagina.Em(posicao)), u"of"_s, de.Em(posicao));
}

QString NomeCatalogo(int posicao) {
    static const idioma::TTexto nome{u"QAV - Catálogo de produtos"_s, u"QAV - Products Catalog"_s,
                                     u"QAV - Catálogo de productos"_s};
    return posicao < 0 || posicao > 2 ? QString() : nome.Em(posicao);
}

QString TextoStatusPagina(int pagina, int total) {
    return u"Página "_s + QString::number(pagina) + u" de "_s + QString::number(total);
}

QString TextoStatusGerando(int pagina, int prontas) {
    return TextoStatusPagina(pagina, prontas) + u"..."_s;
}

QString TextoExportando(int pagina, int total, int posicao) {
    static const idioma::TTexto texto{u"Exportando a página %1 de %2..."_s, u"Exporting page %1 of %2..."_s,
                                      u"Exportando la página %1 de %2..."_s};
    // The first arg fills %1 with the page and the second fills %2 with the total, so a
    // translation may place the markers in either order.
    return texto.Em(posicao).arg(pagina).arg(total);
}

QString TextoCancelar(int posicao) {
    // Portuguese and Spanish share the word, so only position 1 needs a case and every other value
    // gets "Cancelar".
    return posicao == 1 ? u"Cancel"_s : u"Cancelar"_s;
}

QString NomeArquivoEmail(const QString& caption) {
    return uString::SubstituiCaracteres(caption, u"\\/*?\"<>|"_s, {});
}

QString CaminhoEmail(const QString& pasta, const QString& caption) {
    // Only the caption is filtered; the folder keeps its separators.
    return uArquivo::IncluiBarra(pasta) + NomeArquivoEmail(caption) + u".PDF"_s;
}

QString NomeArquivoExportacao(const QString& caption) {
    return uString::SubstituiCaracteres(caption, u":\\?<>*|"_s, {});
}

const QList<TExportacao>& Exportacoes() {
    static const QList<TExportacao> tabela = {
        {0, u"ParaExcelXLS1"_s, u"Microsoft Excel ©..."_s, TFormato::Excel, u"XLSX"_s,
         u"Exportar para MS Excel"_s, u"Arquivo MS Excel (*.XLSX)|*.XLSX|Todos os arquivos (*.*)|*.*"_s},
        {1, u"ParaHTML1"_s, u"Hyper Text Markup Language..."_s, TFormato::Html, u"HTML"_s,
         u"Exportar para Hiper Text Markup Language"_s,
         u"Arquivo Hiper Text Markup Language (*.HTML)|*.HTML|Todos os arquivos (*.*)|*.*"_s},
        {2, u"ParaRTF1"_s, u"Rich Text Formar..."_s, TFormato::Rtf, u"RTF"_s,
         u"Exportar para Rich Text Format"_s,
         u"Arquivo Rich Text Format (*.RTF)|*.RTF|Todos os arquivos (*.*)|*.*"_s},
        {3, u"Para1"_s, u"Portable Document Format..."_s, TFormato::Pdf, u"PDF"_s,
         u"Exportar para Portable Document Format"_s,
         u"Arquivo Portable Document Format (*.PDF)|*.PDF|Todos os arquivos (*.*)|*.*"_s},
        {4, u"Texto1"_s, u"Texto..."_s, TFormato::Texto, u"TXT"_s, u"Exportar para Text Format"_s,
         u"Arquivo Text Format (*.TXT)|*.TXT|Todos os arquivos (*.*)|*.*"_s},
        {5,
         u"ToolbarButton974"_s,
         {},
         TFormato::Arquivo,
         u"RPT"_s,
         u"Exportar Arquivo de relatório"_s,
         u"Arquivo de relatório (*.RPT)|*.RPT|Todos os arquivos (*.*)|*.*"_s},
    };
    return tabela;
}

// Searches by the tag field, not by list index. The loop variable must stay a reference, because
// its address is returned: it points into the static table, stays valid after the call and must
// not be deleted. An unknown tag gives null, which callers have to check.
const TExportacao* Exportacao(int tag) {
    for (const TExportacao& e : Exportacoes())
        if (e.tag == tag)
            return &e;
    return nullptr;
}

QString TituloAbrirArquivo() {
    return u"Abrir arquivo de relatório"_s;
}
QString FiltroAbrirArquivo() {
    return u"Arquivo de relatório|*.RPT|Todos os Arquivos|*.*"_s;
}

QString FiltroDialogo(const QString& filtro) {
    const QStringList partes = filtro.split(u'|');
    QStringList saida;
    // Steps over whole pairs; a last description without a pattern is dropped, and an empty filter
    // gives an empty result.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        const QString& descricao = partes.at(i);
        const QString padrao = partes.at(i + 1);
        // Qt separates patterns inside the brackets with spaces, so "*.A;*.B" becomes "(*.A *.B)".
        const QString entre = u"("_s + QString(padrao).replace(u';', u' ') + u")"_s;
        saida << (descricao.endsWith(entre) ? descricao : descricao + u" "_s + entre);
    }
    return saida.join(u";;"_s);
}

QString PapelRelatorio(const uArquivo& pastas) {
    return uSO::LeIni(pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"A4"_s);
}

const QList<TEntradaZoom>& EntradasZoom() {
    // The percentage captions must equal the EntradasCombo texts exactly, space included, because
    // MenuPercentualClick finds its index by them. Their names must be "Menu" plus the number, as
    // ComboChange composes them.
    static const QList<TEntradaZoom> entradas = {
        {u"Menu50"_s, u"50 %"_s, 0},
        {u"Menu75"_s, u"75 %"_s, 0},
        {u"Menu100"_s, u"100 %"_s, 0},
        {u"Menu150"_s, u"150 %"_s, 0},
        {u"Menu200"_s, u"200 %"_s, 0},
        {u"Menu250"_s, u"250 %"_s, 0},
        {u"TamanhoRealMenu"_s, u"Tamanho real"_s, 1},
        {u"AjustarLarguraMenu"_s, u"Ajustar a largura"_s, 2},
        {u"AjustarTelaMenu"_s, u"Ajustar a tela"_s, 3},
    };
    return entradas;
}

namespace {
// The position here is the combo index. No value may be zero, since PercentualCombo returns zero
// for a bad index.
constexpr int kPercentuais[] = {50, 75, 100, 150, 200, 250};
constexpr int kEntradasCombo = int(std::size(kPercentuais));
} // namespace

QStringList EntradasCombo() {
    QStringList r;
    for (int p : kPercentuais)
        r << QString::number(p) + u" %"_s;
    return r;
}

int PercentualCombo(int indice) {
    return indice >= 0 && indice < kEntradasCombo ? kPercentuais[indice] : 0;
}

bool TZoom::ComboChange(int indice, const QString& menuOrigem) {
    // The index is validated before any member changes, so a false return leaves the previous zoom
    // state intact.
    const int percentual = PercentualCombo(indice);
    if (percentual == 0)
        return false;
    m_combo = indice;
    m_percentual = percentual;
    m_modo = TModoZoom::Percentual;
    // When the combo itself was moved, the entry to tick is worked out from the value: index 3
    // gives 150 and so "Menu150".
    m_marcado = menuOrigem.isEmpty() ? u"Menu"_s + QString::number(percentual) : menuOrigem;
    return true;
}

bool TZoom::MenuPercentualClick(const QString& nome, const QString& legenda) {
    // Works on a copy, as remove edits in place. "&150 %" becomes "150 %" and gives index 3; an
    // unknown caption gives -1, and the next line then returns false without calling ComboChange.
    const int indice = int(EntradasCombo().indexOf(QString(legenda).remove(u'&')));
    return indice >= 0 && ComboChange(indice, nome);
}

bool TZoom::MenuModoClick(const QString& nome, int tag) {
    // Ordered by tag, so tag 1 reads element 0 and tag 3 element 2.
    static const TModoZoom modos[] = {TModoZoom::TamanhoReal, TModoZoom::LarguraPagina,
                                      TModoZoom::PaginaInteira};
    if (tag < 1 || tag > 3)
        return false;
    m_modo = modos[tag - 1];
    m_marcado = nome;
    // No percentage entry applies in a mode, so the combo is cleared. m_percentual keeps its last
    // value, so it describes the current zoom only while the mode is Percentual.
    m_combo = -1;
    return true;
}

} // namespace relatorio
