/*
 * Describes the options of a windowless report or search in one table, registers them in a
 * QCommandLineParser and, once that has parsed, turns what was set into a TPedido or a one-line
 * error. The same table gives the help texts, the names of the options that take a value and the
 * check for options given without their mode. LePedido goes from the mode to stray options, mode
 * fields and raw inputs, then to a listing's own inputs or the page found by Pagina. It stops at
 * the first error, so the TPedido may be half filled unless the returned text is empty.
 * AdicionaOpcoesPedido has to run on the parser before it parses.
 */
#include "Pedido.h"
#include "Idioma.h"
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace linhacomando {

namespace {

using idioma::TTexto;

struct TOpcao {
    // Without the dashes and the same in the three languages; only the texts around it are
    // translated.
    QString nome;
    TTexto valor; // the value's name in the help; empty for a switch
    TTexto ajuda;
};

// Built on the first call and shared afterwards. The order matters to LePedido, which reports the
// first stray option it meets here: --ano and --codigo without a mode complain about codigo.
const QList<TOpcao>& Opcoes() {
    static const QList<TOpcao> opcoes{
        {u"relatorio"_s,
         {u"RELATORIO"_s, u"REPORT"_s, u"INFORME"_s},
         {u"Grava, sem janela, o relatório item, dimensoes, aplicacoes, montadoras ou equivalencias."_s,
          u"Writes, without a window, the report item, dimensoes, aplicacoes, montadoras or equivalencias."_s,
          u"Graba, sin ventana, el informe item, dimensoes, aplicacoes, montadoras o equivalencias."_s}},
        {u"formato"_s,
         {u"FORMATO"_s, u"FORMAT"_s, u"FORMATO"_s},
         {u"pdf, xlsx, html, rtf, txt ou rpt; pela extensão de --saida quando omitido."_s,
          u"pdf, xlsx, html, rtf, txt or rpt; by the extension of --saida when left out."_s,
          u"pdf, xlsx, html, rtf, txt o rpt; por la extensión de --saida si se omite."_s}},
        {u"saida"_s,
         {u"ARQUIVO"_s, u"FILE"_s, u"ARCHIVO"_s},
         {u"Arquivo em que o relatório é gravado."_s, u"The file the report is written to."_s,
          u"Archivo en el que se graba el informe."_s}},
        {u"busca"_s,
         {},
         {u"Escreve as linhas da busca na saída padrão, sem janela."_s,
          u"Prints the search's rows on standard output, without a window."_s,
          u"Escribe las filas de la búsqueda en la salida estándar, sin ventana."_s}},
        {u"json"_s,
         {},
         {u"Com --busca: um objeto JSON por linha (o padrão)."_s,
          u"With --busca: one JSON object a line (the default)."_s,
          u"Con --busca: un objeto JSON por línea (el predeterminado)."_s}},
        {u"csv"_s, {}, {u"Com --busca: CSV."_s, u"With --busca: CSV."_s, u"Con --busca: CSV."_s}},
        {u"codigo"_s,
         {u"CODIGO"_s, u"CODE"_s, u"CODIGO"_s},
         {u"Código QAV do item."_s, u"The item's QAV code."_s, u"Código QAV del ítem."_s}},
        {u"montadora"_s,
         {u"NOME"_s, u"NAME"_s, u"NOMBRE"_s},
         {u"Montadora."_s, u"Automaker."_s, u"Armador."_s}},
        {u"numero"_s,
         {u"NUMERO"_s, u"NUMBER"_s, u"NUMERO"_s},
         {u"Número da montadora ou, com --fabricante, do fabricante."_s,
          u"The automaker's number or, with --fabricante, the maker's."_s,
          u"Número del armador o, con --fabricante, del fabricante."_s}},
        {u"fabricante"_s,
         {u"NOME"_s, u"NAME"_s, u"NOMBRE"_s},
         {u"Outro fabricante."_s, u"Another maker."_s, u"Otro fabricante."_s}},
        {u"veiculo"_s, {u"NOME"_s, u"NAME"_s, u"NOMBRE"_s}, {u"Veículo."_s, u"Vehicle."_s, u"Vehículo."_s}},
        {u"eixo"_s, {u"EIXO"_s, u"AXLE"_s, u"EJE"_s}, {u"Eixo."_s, u"Axle."_s, u"Eje."_s}},
        {u"ano"_s, {u"AAAA"_s, u"YYYY"_s, u"AAAA"_s}, {u"Ano."_s, u"Year."_s, u"Año."_s}},
        {u"produto"_s,
         {u"PRODUTO"_s, u"PRODUCT"_s, u"PRODUCTO"_s},
         {u"Produto (nas listagens, pode repetir)."_s, u"Product (in the listings, may repeat)."_s,
          u"Producto (en los listados, puede repetirse)."_s}},
        {u"dimensao"_s,
         {u"NOME=VALOR"_s, u"NAME=VALUE"_s, u"NOMBRE=VALOR"_s},
         {u"Uma medida da busca por dimensões (pode repetir)."_s,
          u"A measure of the dimension search (may repeat)."_s,
          u"Una medida de la búsqueda por dimensiones (puede repetirse)."_s}},
        {u"linha"_s,
         {u"NOME"_s, u"NAME"_s, u"NOMBRE"_s},
         {u"Linha do produto."_s, u"Product line."_s, u"Línea de producto."_s}},
        {u"mercado"_s,
         {u"NOME"_s, u"NAME"_s, u"NOMBRE"_s},
         {u"Mercado (pode repetir)."_s, u"Market (may repeat)."_s, u"Mercado (puede repetirse)."_s}},
    };
    return opcoes;
}

// %1 is the option, %2 what was typed and %3 the accepted values. LePedido fills them in a single
// arg() call, so a typed value that itself contains "%3" is not replaced again.
const TTexto DesconhecidoValor{u"valor desconhecido de --%1: %2 (use %3)"_s,
                               u"unknown value of --%1: %2 (use %3)"_s,
                               u"valor desconocido de --%1: %2 (use %3)"_s};
const TTexto PedeOpcao{u"a opção --%1 pede --%2"_s, u"the option --%1 needs --%2"_s,
                       u"la opción --%1 pide --%2"_s};
const TTexto Exclusivas{u"as opções --%1 e --%2 não vão juntas"_s,
                        u"the options --%1 and --%2 do not go together"_s,
                        u"las opciones --%1 y --%2 no van juntas"_s};
const TTexto NaoSeAplica{u"a opção --%1 não se aplica a --relatorio %2"_s,
                         u"the option --%1 does not apply to --relatorio %2"_s,
                         u"la opción --%1 no se aplica a --relatorio %2"_s};
const TTexto SemBusca{u"diga o que buscar: --codigo, --numero, --montadora, --produto ou --dimensao"_s,
                      u"say what to search for: --codigo, --numero, --montadora, --produto or --dimensao"_s,
                      u"diga qué buscar: --codigo, --numero, --montadora, --produto o --dimensao"_s};
const TTexto SemFormato{u"diga o formato com --formato pdf|xlsx|html|rtf|txt|rpt"_s,
                        u"give the format with --formato pdf|xlsx|html|rtf|txt|rpt"_s,
                        u"indique el formato con --formato pdf|xlsx|html|rtf|txt|rpt"_s};
const TTexto DimensaoInvalida{u"--dimensao pede NOME=VALOR, NOME um de: %1"_s,
                              u"--dimensao takes NAME=VALUE, NAME one of: %1"_s,
                              u"--dimensao pide NOMBRE=VALOR, NOMBRE uno de: %1"_s};
const TTexto AnoInvalido{u"--ano pede um ano de quatro algarismos: %1"_s,
                         u"--ano takes a four-digit year: %1"_s, u"--ano pide un año de cuatro cifras: %1"_s};

// Compared exactly, case included, so --relatorio Item is refused.
const QStringList Relatorios{u"item"_s, u"dimensoes"_s, u"aplicacoes"_s, u"montadoras"_s, u"equivalencias"_s};
// "htm" is missing because LePedido turns it into "html" before it looks here.
const QStringList Formatos{u"pdf"_s, u"xlsx"_s, u"html"_s, u"rtf"_s, u"txt"_s, u"rpt"_s};
// The search inputs, with the page each one chooses; the filters go with every page.
const QStringList Entradas{u"codigo"_s, u"numero"_s, u"fabricante"_s, u"montadora"_s, u"veiculo"_s,
                           u"eixo"_s,   u"ano"_s,    u"produto"_s,    u"dimensao"_s};
// Kept out of Entradas so that they cannot choose a page: --busca with --linha alone still ends in
// SemBusca. The listings refuse them, since no entry of EntradasListagem names them.
const QStringList Filtros{u"linha"_s, u"mercado"_s};
// What each listing's filter row takes.
const QList<QPair<QString, QStringList>> EntradasListagem{{u"aplicacoes"_s, {u"codigo"_s, u"produto"_s}},
                                                          {u"montadoras"_s, {u"montadora"_s}},
                                                          {u"equivalencias"_s, {u"fabricante"_s}}};

// The page of the inputs given, or the first two that belong to different pages.
struct TPagina {
    // Stays -1 when no input is set. On a conflict `a` is the input that fixed the page and `b`
    // the first that disagrees, in the order of Entradas, not in the order typed.
    int pagina = -1;
    QString a, b;
};
// The first input set fixes the page and each later one must lead to the same. --numero with
// --montadora gives 1 and 1, so page 1; --codigo with --ano gives 0 and 3, so the result carries
// codigo and ano as the clashing pair.
TPagina Pagina(const QCommandLineParser& p) {
    // By the number first: it names the page with or without its automaker or maker.
    const auto pagina = [&](const QString& nome) {
        if (nome == u"codigo")
            return 0;
        if (nome == u"numero")
            return p.isSet(u"fabricante"_s) ? 2 : 1;
        if (nome == u"fabricante")
            return 2;
        // With a number the automaker only narrows it; alone it opens the applications. Adding
        // --fabricante to both makes numero yield 2 and montadora 1, which is reported as a
        // conflict between those two.
        if (nome == u"montadora")
            return p.isSet(u"numero"_s) ? 1 : 3;
        if (nome == u"produto" || nome == u"dimensao")
            return 4;
        return 3; // vehicle, axle, year
    };
    TPagina r;
    for (const QString& nome : Entradas) {
        if (!p.isSet(nome))
            continue;
        if (r.pagina < 0) {
            r = {pagina(nome), nome, {}};
        } else if (pagina(nome) != r.pagina) {
            r.b = nome;
            return r;
        }
    }
    return r;
}

} // namespace

QStringList NomesDimensoes() {
    return {u"diamext"_s, u"alttotal"_s, u"diamcentral"_s, u"diamcentral2"_s, u"qtdfuros"_s,
            u"espmin"_s,  u"esppista"_s, u"diammaximo"_s,  u"diaminterno"_s,  u"largurapista"_s};
}

// The value's name is what makes QCommandLineParser expect a value, so a switch has to be built
// without one or it would swallow the next argument.
void AdicionaOpcoesPedido(QCommandLineParser& parser, int posicao) {
    for (const TOpcao& o : Opcoes())
        parser.addOption(o.valor.pt.isEmpty()
                             ? QCommandLineOption(o.nome, o.ajuda.Em(posicao))
                             : QCommandLineOption(o.nome, o.ajuda.Em(posicao), o.valor.Em(posicao)));
}

// Uses the same test as AdicionaOpcoesPedido, so both agree on which options take a value.
QStringList OpcoesPedidoComValor() {
    QStringList nomes;
    for (const TOpcao& o : Opcoes())
        if (!o.valor.pt.isEmpty())
            nomes << o.nome;
    return nomes;
}

// An empty result has two meanings: a complete request, or no request at all. The caller tells
// them apart by `tipo`, which is not touched in the second case, so `r` should come in freshly
// constructed.
QString LePedido(const QCommandLineParser& p, int posicao, TPedido& r) {
    const auto em = [posicao](const TTexto& t) { return t.Em(posicao); };
    const bool relatorio = p.isSet(u"relatorio"_s), busca = p.isSet(u"busca"_s);
    if (relatorio && busca)
        return em(Exclusivas).arg(u"relatorio"_s, u"busca"_s);
    if (p.isSet(u"json"_s) && p.isSet(u"csv"_s))
        return em(Exclusivas).arg(u"json"_s, u"csv"_s);
    // Every other option of these belongs to one of the two.
    for (const TOpcao& o : Opcoes()) {
        if (!p.isSet(o.nome) || o.nome == u"relatorio" || o.nome == u"busca")
            continue;
        const bool deBusca = o.nome == u"json" || o.nome == u"csv";
        const bool deRelatorio = o.nome == u"formato" || o.nome == u"saida";
        // Checked against its own mode, so --csv beside --relatorio is an error and not silently
        // ignored.
        if (deBusca && !busca)
            return em(PedeOpcao).arg(o.nome, u"busca"_s);
        if (deRelatorio && !relatorio)
            return em(PedeOpcao).arg(o.nome, u"relatorio"_s);
        // What remains are inputs that serve both modes. PedeOpcao writes the dashes of its first
        // name only, hence the second pair inside the argument: "--relatorio / --busca".
        if (!deBusca && !deRelatorio && !relatorio && !busca)
            return em(PedeOpcao).arg(o.nome, u"relatorio"_s + u" / --busca"_s);
    }
    // No option of the table can be set at this point, as the loop would have returned.
    if (!relatorio && !busca)
        return {};

    if (relatorio) {
        r.tipo = TPedido::Tipo::Relatorio;
        r.relatorio = p.value(u"relatorio"_s);
        if (!Relatorios.contains(r.relatorio))
            return em(DesconhecidoValor).arg(u"relatorio"_s, r.relatorio, Relatorios.join(u", "_s));
        if (!p.isSet(u"saida"_s))
            return em(PedeOpcao).arg(u"relatorio"_s, u"saida"_s);
        // Resolved now against the current directory, so a later change of directory does not move
        // the output.
        r.saida = QFileInfo(p.value(u"saida"_s)).absoluteFilePath();
        // Only the extension is lowered: --saida Lista.PDF gives "pdf", while --formato PDF is
        // refused below.
        r.formato = p.isSet(u"formato"_s) ? p.value(u"formato"_s) : QFileInfo(r.saida).suffix().toLower();
        if (r.formato == u"htm")
            r.formato = u"html"_s;
        // Someone who typed no format is asked for one, instead of being told that a value they
        // never gave is unknown.
        if (!Formatos.contains(r.formato))
            return p.isSet(u"formato"_s)
                       ? em(DesconhecidoValor).arg(u"formato"_s, r.formato, Formatos.join(u", "_s))
                       : em(SemFormato);
    } else {
        r.tipo = TPedido::Tipo::Busca;
        // --json leaves no trace here because it is what csv = false already means.
        r.csv = p.isSet(u"csv"_s);
    }

    // value() gives an empty string for an option not set and the last value of a repeated one;
    // values() keeps each repetition in order. Most inputs are therefore single, and only
    // products, markets and dimensions accumulate.
    r.codigo = p.value(u"codigo"_s);
    r.montadora = p.value(u"montadora"_s);
    r.numero = p.value(u"numero"_s);
    r.fabricante = p.value(u"fabricante"_s);
    r.veiculo = p.value(u"veiculo"_s);
    r.eixo = p.value(u"eixo"_s);
    r.ano = p.value(u"ano"_s);
    r.linha = p.value(u"linha"_s);
    r.produtos = p.values(u"produto"_s);
    r.mercados = p.values(u"mercado"_s);
    // Tests isSet and not the text, so an empty --ano is refused as well as --ano 98.
    if (p.isSet(u"ano"_s) && !QRegularExpression(u"^\\d{4}$"_s).match(r.ano).hasMatch())
        return em(AnoInvalido).arg(r.ano);
    for (const QString& d : p.values(u"dimensao"_s)) {
        // Splits at the first '=', so the value may contain others: "DiamExt = 280" becomes
        // diamext and 280. Without '=' the index is -1 and left(-1) is the whole text, which the
        // test of `igual` rejects. The value itself is not checked here and may be empty.
        const qsizetype igual = d.indexOf(u'=');
        const QString nome = d.left(igual).trimmed().toLower();
        if (igual < 0 || !NomesDimensoes().contains(nome))
            return em(DimensaoInvalida).arg(NomesDimensoes().join(u", "_s));
        r.dimensoes.push_back({nome, d.mid(igual + 1).trimmed()});
    }

    // A listing takes its filter row's inputs only; a search or a sheet, those of one page.
    for (const auto& [nome, entradas] : EntradasListagem) {
        // A search has an empty `relatorio`, so it matches no listing and goes on to the page
        // checks.
        if (r.relatorio != nome)
            continue;
        // --relatorio montadoras --ano 1998 stops here on ano. Having no input at all is accepted,
        // as a listing's filter is optional.
        for (const QString& o : Entradas + Filtros)
            if (p.isSet(o) && !entradas.contains(o))
                return em(NaoSeAplica).arg(o, nome);
        // `pagina` is left at -1, which is how Listagem() recognises a listing.
        return {};
    }
    const TPagina pagina = Pagina(p);
    if (pagina.pagina < 0)
        return em(SemBusca);
    if (!pagina.b.isEmpty())
        return em(Exclusivas).arg(pagina.a, pagina.b);
    // --fabricante alone leads to page 2 too, but that page needs a number; --montadora alone is
    // fine because it leads to page 3.
    if (pagina.pagina == 2 && !p.isSet(u"numero"_s))
        return em(PedeOpcao).arg(u"fabricante"_s, u"numero"_s);
    // The item sheet accepts each page but the dimension one, and the dimension sheet below
    // accepts nothing else.
    if (r.relatorio == u"item" && pagina.pagina == 4)
        return em(NaoSeAplica).arg(pagina.a, r.relatorio);
    if (r.relatorio == u"dimensoes" && pagina.pagina != 4)
        return em(NaoSeAplica).arg(pagina.a, r.relatorio);
    // Several products are for the listings, which have already returned; the dimension page takes
    // one.
    if (pagina.pagina == 4 && r.produtos.size() > 1)
        return em(Exclusivas).arg(u"produto"_s, u"produto"_s);
    // Set last, after each check has passed, so a refused request does not carry a page.
    r.pagina = pagina.pagina;
    return {};
}

} // namespace linhacomando
