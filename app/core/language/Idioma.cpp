/*
 * Keeps the interface texts in constant tables and picks from them by a language position. Posicao
 * turns the text of the language box into that position, and the lookups take it as an argument,
 * since no current language is stored here. The tables hold all three texts side by side and
 * TTexto::Em selects one, giving Portuguese for a position other than 1 or 2. Each table is built
 * on the first call of its function and handed out by const reference, so callers share one
 * instance that lasts until the program ends.
 */
#include "Idioma.h"

using namespace Qt::StringLiterals;

namespace idioma {

// The order fixes the meaning of every position in this namespace: Em, Local, the replacement
// order in TrocaPrefixoAtualizacao and the test in EsquerdaEntradas all count on 0, 1, 2 being
// these three. Reordering or inserting a language means changing them together.
QStringList Linguas() {
    return {u"Português"_s, u"English"_s, u"Español"_s};
}

// The -1 of a failed search can be passed on: Em then gives Portuguese, Local the default locale,
// and TrocaPrefixoAtualizacao returns its text untouched.
int Posicao(const QString& lingua) {
    return int(Linguas().indexOf(lingua));
}

QLocale Local(int posicao) {
    switch (posicao) {
    case 0:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case 1:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case 2:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    default:
        return QLocale();
    }
}

// Kept apart from TextosControles, so TextoControle does not find these names; a caller has to
// walk this list itself.
const QList<TTextoControle>& NomesAcessiveis() {
    static const QList<TTextoControle> nomes = {
        {u"GridCodigo"_s,
         {u"Aplicações encontradas"_s, u"Applications found"_s, u"Aplicaciones encontradas"_s}},
        {u"DimensoesGrid"_s, {u"Itens encontrados"_s, u"Items found"_s, u"Artículos encontrados"_s}},
        {u"AcoesTabControl"_s, {u"Ações"_s, u"Actions"_s, u"Acciones"_s}},
        {u"ConsultaAbas"_s, {u"Páginas de consulta"_s, u"Search pages"_s, u"Páginas de búsqueda"_s}},
        {u"MercadoBotao"_s,
         {u"Abrir a lista de mercados"_s, u"Open the market list"_s, u"Abrir la lista de mercados"_s}},
        {u"ImagemDimensoes"_s, {u"Imagem do item"_s, u"Item picture"_s, u"Imagen del artículo"_s}},
        {u"BuscaRapidaLimpar"_s, {u"Limpar a busca"_s, u"Clear the search"_s, u"Borrar la búsqueda"_s}},
    };
    return nomes;
}

const QList<TTextoControle>& NomesAcessiveisFrame() {
    static const QList<TTextoControle> nomes = {
        {u"Image1"_s, {u"Logotipo QAV"_s, u"QAV logo"_s, u"Logotipo QAV"_s}},
        {u"Image3"_s, {u"Créditos do programa"_s, u"Software credits"_s, u"Créditos del programa"_s}},
    };
    return nomes;
}

// These rows also become the first part of TextosControles, so a change here shows up in both
// lists.
const QList<TTextoControle>& TextosRodape() {
    static const QList<TTextoControle> textos = {
        {u"LancamentoButton"_s, {u"Lançamentos"_s, u"New Products"_s, u"Estrenos"_s}},
        {u"AtualizarButton"_s,
         {u"Atualizar catálogo"_s, u"Update catalog"_s, u"Actualización del Catálogo"_s}},
    };
    return textos;
}

namespace {
// Reached only through TextosControles. Leading blanks, as in "  .:: Print", belong to the caption
// and are returned untrimmed. Rows may stand in any order as long as no control name occurs twice,
// because TextoControle stops at the first match.
const QList<TTextoControle>& TextosJanelaPrincipal() {
    static const QList<TTextoControle> textos = {
        {u"CodigoQAVSheet"_s, {u"Código QAV"_s, u"QAV Code"_s, u"Código QAV"_s}},
        {u"BuscaRapidaLabel"_s, {u"Busca rápida"_s, u"Quick search"_s, u"Búsqueda rápida"_s}},
        {u"ProximidadeCheck"_s,
         {u"Ordenar pela medida mais próxima"_s, u"Closest match first"_s, u"Más cercano primero"_s}},
        {u"QAVCodigoLabel"_s, {u"Código"_s, u"Code"_s, u"Código"_s}},
        {u"CodMontCodigoLabel"_s, {u"Código"_s, u"Code"_s, u"Código"_s}},
        {u"OutrosCodigoLabel"_s, {u"Código"_s, u"Code"_s, u"Código"_s}},
        {u"EixoLabel"_s, {u"Eixo"_s, u"Axle"_s, u"Eje"_s}},
        {u"CatalogoLabel"_s,
         {u"Catálogo de Produtos"_s, u"  Products Catalog"_s, u"Catálogo de Productos"_s}},
        {u"FecharLabel"_s, {u"Fechar"_s, u"Close"_s, u"Cerrar"_s}},
        {u"ConsultaPanel"_s, {u".:: Consultas"_s, u".:: Search engine"_s, u".:: Consultas"_s}},
        {u"MercadoLabel"_s, {u"Mercado"_s, u"Market"_s, u"Mercado"_s}},
        {u"LimpaButton"_s, {u"Limpar"_s, u"Clear"_s, u"Limpio"_s}},
        {u"ImpressaoPanel"_s, {u"  .:: Impressões"_s, u"  .:: Print"_s, u"  .:: Impresión"_s}},
        {u"CodigoMontadoraSheet"_s, {u"Código montadora"_s, u"Original Number"_s, u"Código Armador"_s}},
        {u"OutrosSheet"_s, {u"Outros fabricantes"_s, u"Other Manufacturers"_s, u"Otros fabricantes"_s}},
        {u"AplicacaoSheet"_s, {u"Aplicações"_s, u"Application"_s, u"Aplicaciones"_s}},
        {u"DimensoesSheet"_s, {u"Dimensões"_s, u"Dimensions"_s, u"Dimensiones"_s}},
        {u"ProdutoMontadoraButton"_s,
         {u"Produtos por montadora"_s, u"Products/Original Number"_s, u"Productos por Montador"_s}},
        {u"AplicacoProdutoButton"_s,
         {u"Aplicações por produto"_s, u"Applications for Product"_s, u"Aplicaciones por producto"_s}},
        {u"EquivalenciaButton"_s,
         {u"Equivalência fabricantes"_s, u"Other Manufacturers"_s, u"Fabricantes de equivalencia"_s}},
        {u"CodMontMontadoraLabel"_s, {u"Montadora"_s, u"Vehicle Manufacturer"_s, u"Armador"_s}},
        {u"MontadoraLabel"_s, {u"Montadora"_s, u"Vehicle Manufacturer"_s, u"Armador"_s}},
        {u"MainForm"_s,
         {u"QAV - Catálogo de produtos"_s, u"QAV - Products Catalog"_s, u"QAV - Catálogo de Productos"_s}},
        {u"OutrosFabricanteLabel"_s, {u"Fabricante"_s, u"Manufacturers"_s, u"Fabricante"_s}},
        {u"AplicacaoVeiculoLabel"_s, {u"Veículo"_s, u"Vehicle"_s, u"Vehículo"_s}},
        {u"ProdutoLabel"_s, {u"Produto"_s, u"Product"_s, u"Producto"_s}},
        {u"TipoLabel"_s, {u"Tipo"_s, u"Type"_s, u"Tipo"_s}},
        {u"AcoesTabControl.1"_s, {u"Especificações"_s, u"Specifications"_s, u"Especificaciones"_s}},
        {u"AcoesTabControl.0"_s, {u"Imprimir"_s, u"Print View"_s, u"Imprimir"_s}},
        // The dimension labels.
        {u"DiamExtALabel"_s, {u"Diâm. Ext. (A)"_s, u"External Diam. (A)"_s, u"Diám. Ext. (A)"_s}},
        {u"EspPistaTHLabel"_s, {u"Esp. Pista (TH)"_s, u"Max Tickness (TH)"_s, u"Anc. Pista (TH)"_s}},
        {u"DiamFuroCLabel"_s, {u"Diâm. Furo (C)"_s, u"Cent. Hole Diam. (C)"_s, u"Diám. Agujero (C)"_s}},
        {u"DiamMaxLabel"_s, {u"Diâm. Máx. (Ø Max)"_s, u"Diâm. Máx (Ø Max.)"_s, u"Diám. Máx. (Ø Max)"_s}},
        {u"EspMinTHMinLabel"_s, {u"Esp. Min  (TH Min)"_s, u"Min Tick. (TH Min)"_s, u"Esp. Min  (TH Min)"_s}},
        {u"nfuroslabel"_s, {u"Nº de Furos"_s, u"Quantity Hole"_s, u"Cantidad De Agujeros"_s}},
        {u"AltTotalLabel"_s, {u"Alt. Total (B)"_s, u"Height Total (B)"_s, u"Alt. Total (B)"_s}},
        {u"Application"_s,
         {u"Catálogo de Produtos - QAV"_s, u"Products Catalog - QAV"_s, u"Catálogo de Productos - QAV"_s}},
        {u"Label3"_s, {u"Linha do produto"_s, u"Product's line"_s, u"Línea de producto"_s}},
    };
    return textos;
}
} // namespace

// Joins the footer rows and the window rows into one new list, once. Calling the two functions
// inside the initializer guarantees that both source tables exist before they are copied.
const QList<TTextoControle>& TextosControles() {
    static const QList<TTextoControle> textos = TextosRodape() + TextosJanelaPrincipal();
    return textos;
}

// Scans the joined table from the start and compares names exactly, case included. For example,
// "LimpaButton" at position 2 gives "Limpio", and at position -1 the Portuguese "Limpar".
QString TextoControle(const QString& controle, int posicao) {
    for (const TTextoControle& t : TextosControles())
        if (t.controle == controle)
            return t.texto.Em(posicao);
    // An unknown name gives an empty text, not an error, so the caller must check for it if it
    // should not blank a caption.
    return {};
}

// A heading is identified by grid and field together: "tipo", "produto" and "iditem" occur under
// both grids with different leading blanks, so a search by field name alone would pick the wrong
// row.
const QList<TTituloColuna>& TitulosColunas() {
    // Both names are static so that the lambda below can use them without a capture, and they must
    // stay above it because they have to be initialized before it runs.
    static const QString codigo = u"GridCodigo"_s;
    static const QString dimensoes = u"DimensoesGrid"_s;
    static const QList<TTituloColuna> titulos = [] {
        QList<TTituloColuna> t{
            {codigo, u"veiculo_descricao"_s, {u"      Veículo"_s, u"      Vehicle"_s, u"     Vehículo"_s}},
            {codigo, u"eixo"_s, {u"      Eixo"_s, u"      Axle"_s, u"       Eje"_s}},
            {codigo, u"ano"_s, {u"      Ano"_s, u"      Year"_s, u"      Año"_s}},
            {codigo, u"tipo"_s, {u"      Tipo"_s, u"      Type"_s, u"      Tipo"_s}},
            {codigo, u"produto"_s, {u"      Produto"_s, u"      Product"_s, u"     Producto"_s}},
            {codigo, u"iditem"_s, {u"      Código"_s, u"      Code"_s, u"      Código"_s}},
            {dimensoes, u"tipo"_s, {u"       Tipo"_s, u"      Type"_s, u"       Tipo"_s}},
            {dimensoes, u"produto"_s, {u"       Produto"_s, u"      Product"_s, u"      Producto"_s}},
            {dimensoes, u"iditem"_s, {u"       Código"_s, u"      Code"_s, u"       Código"_s}},
            {dimensoes, u"diamext"_s, {u"    Diâm. Ext."_s, u"    Ext. Diam"_s, u"    Diám. Ext."_s}},
            {dimensoes, u"alttotal"_s, {u"       Alt. Total"_s, u"  Height Total"_s, u"       Alt. Total"_s}},
            {dimensoes, u"diamcentral"_s, {u"    Diâm. Cent."_s, u"    Cental Hole"_s, u"    Diám. Cent."_s}},
            {dimensoes, u"espmin"_s, {u"       Esp. Min"_s, u"    Min Tick."_s, u"       Esp. Mín"_s}},
            {dimensoes, u"esppista"_s, {u"       Esp. Pista"_s, u"    Max Tick."_s, u"       Exp. Pista"_s}},
            {dimensoes,
             u"largurapista"_s,
             {u"       Larg. Pista"_s, u"    Width"_s, u"       Anch. Pista"_s}},
            {dimensoes, u"diaminterno"_s, {u"    Diâm. Int"_s, u"    Int. Diam"_s, u"    Diám. Int"_s}},
            {dimensoes, u"diammaximo"_s, {u"      Diâm. Max"_s, u"    Diam. Max"_s, u"      Diám. Max"_s}},
            {dimensoes, u"qtdfuros"_s, {u"      Furos"_s, u"      Quant. Hole"_s, u"      Agujero"_s}},
        };
        return t;
    }();
    return titulos;
}

// Works on the label as it currently reads, so the language shown before need not be known. With
// "Última atualização 5" and position 1, the Portuguese prefix is found at 0 and its 18 characters
// give way to "Last Update", leaving "Last Update 5"; the Spanish search then finds nothing. What
// follows the prefix is kept.
QString TrocaPrefixoAtualizacao(const QString& texto, int posicao) {
    static const TTexto prefixo = {u"Última atualização"_s, u"Last Update"_s, u"Última actualización"_s};
    // The two other languages, in the order the replacements run.
    static const int outras[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    // Must come before the table access below, which has rows for 0 to 2 only; the -1 from Posicao
    // ends here.
    if (posicao < 0 || posicao > 2)
        return texto;
    QString r = texto;
    for (int outra : outras[posicao]) {
        const qsizetype i = r.indexOf(prefixo.Em(outra));
        // A prefix that is absent is skipped, so a label already in the wanted language comes back
        // unchanged. None of the three prefixes contains another, so the second pass cannot hit
        // the text the first one inserted.
        if (i >= 0)
            r.replace(i, prefixo.Em(outra).size(), prefixo.Em(posicao));
    }
    return r;
}

// Only English moves the boxes to 140; Portuguese, Spanish and an unknown position share 100.
int EsquerdaEntradas(int posicao) {
    return posicao == 1 ? 140 : 100;
}

// These titles are separate from the page captions in TextosControles and do not match them word
// for word: page 1 in English is "Original number" here and "Original Number" there. Changing one
// leaves the other as it was.
QString TituloImpressao(int pagina, int posicao) {
    static const TTexto titulos[4] = {
        {u"Código QAV"_s, u"QAV Code"_s, u"Código QAV"_s},
        {u"Código Montadora"_s, u"Original number"_s, u"Código Armador"_s},
        {u"Outros Fabricantes"_s, u"Others supplier"_s, u"Otros Fabricantes"_s},
        {u"Aplicação"_s, u"Aplications"_s, u"Aplicación"_s},
    };
    // The range test runs before the array is indexed, so -1 or 4 gives an empty text instead of
    // reading outside the four rows.
    return pagina >= 0 && pagina < 4 ? titulos[pagina].Em(posicao) : QString();
}

} // namespace idioma
