/*
 * Carries out one command line request without showing a window: a search printed as CSV or JSON
 * lines, or a report exported to a file. ExecutaPedido prepares the data module and lets TExecucao
 * do the work. Pesquisa leaves its rows in the module, in ItemConsQuery for dimensions and in CDS
 * for the other pages, where EscreveLinhas reads them; Relatorio returns a generated form whose
 * document is then exported. Failures travel up as TFalha or Exception, and ExecutaPedido turns
 * them into a line on erros and a status.
 */
#include "RelatorioSemJanela.h"
#include "Idioma.h"
#include "LinhaComando.h"
#include "Listas.h"
#include "Pesquisa.h"
#include "RegrasPrincipal.h"
#include "RelCodigoAplicacao.h"
#include "RelEquivalencia.h"
#include "RelNumeroMontadora.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "RptDevices.h"
#include "TRptViewer.h"
#include "Traducao.h"
#include "module.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uException.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

using namespace Qt::StringLiterals;
using namespace linhacomando;

namespace {

using idioma::TTexto;

// The texts stand in the order Portuguese, English, Spanish, and Em picks one by language index.
const TTexto NadaEncontrado{u"nada encontrado"_s, u"nothing found"_s, u"nada encontrado"_s};
const TTexto NaoEEntrada{u"--%1: \"%2\" não está no catálogo"_s, u"--%1: \"%2\" is not in the catalogue"_s,
                         u"--%1: \"%2\" no está en el catálogo"_s};
const TTexto NaoValeParaProduto{u"--dimensao %1 não vale para o produto \"%2\""_s,
                                u"--dimensao %1 does not apply to the product \"%2\""_s,
                                u"--dimensao %1 no vale para el producto \"%2\""_s};
const TTexto NumeroInvalido{u"--dimensao %1: \"%2\" não é um número"_s,
                            u"--dimensao %1: \"%2\" is not a number"_s,
                            u"--dimensao %1: \"%2\" no es un número"_s};
const TTexto ConsultaFalhou{u"o catálogo não respondeu à consulta"_s,
                            u"the catalogue did not answer the query"_s,
                            u"el catálogo no respondió a la consulta"_s};

// The columns printed by --busca: the result grid's, by field name, and the automaker its
// header rows show.
const QStringList kColunasCodigo{u"montadora_descricao"_s,
                                 u"veiculo_descricao"_s,
                                 u"ano"_s,
                                 u"eixo"_s,
                                 u"tipo"_s,
                                 u"produto"_s,
                                 u"iditem"_s};
// Gives the print order of the dimension columns. EscreveLinhas looks names up here with regard to
// case, so the spelling must match campo in the dimension's definition; a name not found counts as
// -1 and sorts to the front.
const QStringList kColunasDimensoes{u"DIAMEXT"_s,    u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,  u"diamcentral2"_s,
                                    u"ESPMIN"_s,     u"ESPPISTA"_s, u"LARGURAPISTA"_s, u"DIAMINTERNO"_s,
                                    u"DIAMMAXIMO"_s, u"QTDFUROS"_s};

// A report of more pages than this is long: it shows its progress.
constexpr int kPaginasLongas = 20;

// An error of the command line's own: its line and its status.
struct TFalha {
    int status;
    QString texto;
};

// Keeps references to the data module and the request, so both must outlive it. m_listas has no
// entries until Pesquisa loads them, and the checks made by Entrada during a search depend on
// that.
class TExecucao {
public:
    TExecucao(Tdm& modulo, const TPedido& pedido)
        : m_dm(modulo)
        , m_pedido(pedido)
        , m_lingua(idioma::Posicao(modulo.Lingua()))
        , m_pesquisa(modulo) {}

    // The search of the page the options chose; raises TFalha for a name the catalogue lacks.
    void Pesquisa();
    // The rows the search left, as the result grid shows them.
    int EscreveLinhas(std::FILE* saida) const;
    // The report window for the request, its inputs filled and its pages generated.
    std::unique_ptr<TBaseRelatorioForm> Relatorio();
    QString Texto(const TTexto& t) const { return t.Em(m_lingua); }
    int Lingua() const { return m_lingua; }

private:
    TCaixa Entrada(const TCaixa& lista, const QString& opcao, const QString& texto) const;
    TFiltros Filtros() const;
    int Produto() const;
    bool Vazio() const;
    [[noreturn]] void Falha(int status, const QString& texto) const { throw TFalha{status, texto}; }

    Tdm& m_dm;
    const TPedido& m_pedido;
    int m_lingua;
    TPesquisa m_pesquisa;
    TListasPrincipais m_listas;
};

// A box holding `texto`, which must be one of its entries.
TCaixa TExecucao::Entrada(const TCaixa& lista, const QString& opcao, const QString& texto) const {
    // Works on a copy, so the loaded list keeps its own text. An empty text passes unchecked;
    // another text that is not an entry raises TFalha with StatusErro.
    TCaixa c = lista;
    c.Texto = texto;
    if (!texto.isEmpty() && !c.EhEntrada())
        Falha(StatusErro, Texto(NaoEEntrada).arg(opcao, texto));
    return c;
}

TFiltros TExecucao::Filtros() const {
    TFiltros f{Entrada(m_listas.Linha, u"linha"_s, m_pedido.linha), m_listas.Mercado};
    // Naming the same market twice sets the same flag again, so repeats change nothing.
    for (const QString& mercado : m_pedido.mercados)
        f.Mercado.Marcados[size_t(Entrada(m_listas.Mercado, u"mercado"_s, mercado).Indice())] = true;
    return f;
}

// The product's position in the product box (0 hub, 1 disc, 2 drum), named in any of the three
// languages; -1 for another text, which the box takes as typed.
int TExecucao::Produto() const {
    // Only the first product counts here; value(0) gives an empty text when none was named.
    const QString texto = m_pedido.produtos.value(0);
    for (const QString& lingua : idioma::Linguas()) {
        // Only the position is returned, so the lists must keep the same order in every language.
        // The second entry gives 1 whichever language it was typed in.
        const QStringList lista = Traducao::ListaProdutos(lingua);
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].compare(texto, Qt::CaseInsensitive) == 0)
                return i;
    }
    return -1;
}

void TExecucao::Pesquisa() {
    // Comes first because Filtros and the Entrada calls below check names against these lists.
    CarregaListas(m_dm, m_listas, false);
    const TFiltros filtros = Filtros();
    const QString todas = Todas;
    switch (m_pedido.pagina) {
    case 0: {
        TCaixa item; // any text is searched as an item code
        item.Texto = m_pedido.codigo;
        Cascata::Item(m_pesquisa, item, filtros);
        break;
    }
    case 1: {
        // With no automaker named, Todas goes through the same check as a typed name.
        const TCaixa montadora = Entrada(m_listas.Montadora2, u"montadora"_s,
                                         m_pedido.montadora.isEmpty() ? todas : m_pedido.montadora);
        // Both steps take this box. Its text is set only between them, so the automaker step works
        // on an empty box and cannot replace the requested number.
        TCaixa numero;
        Cascata::Montadora2(m_pesquisa, montadora, numero, filtros);
        numero.Texto = m_pedido.numero;
        Cascata::Numero(m_pesquisa, montadora, numero, filtros);
        break;
    }
    case 2: {
        // Here an empty name is not replaced by Todas; it goes on as an empty text.
        const TCaixa fabricante = Entrada(m_listas.Fabricantes, u"fabricante"_s, m_pedido.fabricante);
        TCaixa numeros;
        Cascata::Fabricantes(m_pesquisa, fabricante, numeros);
        numeros.Texto = m_pedido.numero;
        Cascata::CodigoFabricantes(m_pesquisa, fabricante, numeros, filtros);
        break;
    }
    case 3: {
        EntradaAplicacao e{Entrada(m_listas.Montadora, u"montadora"_s,
                                   m_pedido.montadora.isEmpty() ? todas : m_pedido.montadora),
                           {},
                           m_pedido.eixo,
                           m_pedido.ano};
        // The vehicle box starts without entries, and the name below is checked against what this
        // step leaves in it, so the automaker has to be searched first.
        Cascata::Montadora(m_pesquisa, e, filtros);
        if (!m_pedido.veiculo.isEmpty()) {
            e.Veiculo = Entrada(e.Veiculo, u"veiculo"_s, m_pedido.veiculo);
            Cascata::Aplicacao(m_pesquisa, e, filtros);
        }
        break;
    }
    default: {
        const int produto = Produto();
        EntradaDimensoes e;
        e.Lingua = m_dm.Lingua();
        // A recognised product is put into the module's language, whichever language it was typed
        // in; another text goes on as typed.
        e.Produto =
            produto >= 0 ? Traducao::ListaProdutos(e.Lingua).value(produto) : m_pedido.produtos.value(0);
        const QList<principal::TDimensao> dimensoes = principal::Dimensoes(produto);
        // Links the edit named in a dimension's definition to the member that takes its value. A
        // new dimension needs a row here, or its value would be read and then dropped.
        const std::pair<const char16_t*, QString EntradaDimensoes::*> edits[] = {
            {u"EspMinEdit", &EntradaDimensoes::EspMin},
            {u"DiamMaxEdit", &EntradaDimensoes::DiamMax},
            {u"DiamExtEdit", &EntradaDimensoes::DiamExt},
            {u"DiamIntEdit", &EntradaDimensoes::DiamInt},
            {u"EspPistaEdit", &EntradaDimensoes::EspPista},
            {u"DiamFuroEdit", &EntradaDimensoes::DiamFuro},
            {u"DiamFuroEdit2", &EntradaDimensoes::DiamFuro2},
            {u"AltTotalEdit", &EntradaDimensoes::AltTotal},
            {u"NumeroFurosEdit", &EntradaDimensoes::NumeroFuros},
            {u"LarguraControl", &EntradaDimensoes::Largura}};
        for (const auto& par : m_pedido.dimensoes) {
            const QString& nome = par.first;
            const auto& valor = par.second;
            const auto d =
                std::find_if(dimensoes.begin(), dimensoes.end(), [&](const principal::TDimensao& x) {
                    return x.campo.compare(nome, Qt::CaseInsensitive) == 0;
                });
            // A dimension the product has but does not enable is refused just like an unknown one.
            if (d == dimensoes.end() || !d->habilitada)
                Falha(StatusErro, Texto(NaoValeParaProduto).arg(nome, e.Produto));
            // Read as the window reads a dimension it leaves: "," or "." for the decimal mark.
            const std::optional<QString> lido = principal::LeDimensao(valor, QLocale());
            if (!lido)
                Falha(StatusErro, Texto(NumeroInvalido).arg(nome, valor));
            for (const auto& [edit, membro] : edits)
                if (d->edit == QStringView(edit))
                    e.*membro = *lido;
        }
        // A conversion error comes back as text in the result, so it is turned into a TFalha here
        // to reach the caller like the others.
        const TPesquisa::ResultadoDimensoes r = m_pesquisa.PesquisaDimensoes(e, filtros);
        if (!r.erroConversao.isEmpty())
            Falha(StatusErro, r.erroConversao);
        break;
    }
    }
    // The cases above all end here, so a Pesquisa that returns normally has left at least one row.
    if (Vazio())
        Falha(StatusVazio, Texto(NadaEncontrado));
}

// The dimension query may never have been opened, so Active is asked before IsEmpty. CDS needs no
// such test, as ExecutaPedido creates it before a search.
bool TExecucao::Vazio() const {
    if (m_pedido.pagina == principal::PaginaDimensoes)
        return !m_dm.ItemConsQuery->Active() || m_dm.ItemConsQuery->IsEmpty();
    return m_dm.CDS->IsEmpty();
}

// Writes one value as JSON by wrapping it in an array and cutting off the brackets, because a JSON
// document here needs an array or object at its top. The text ["a"] has 5 bytes, and the 3 from
// position 1 are "a" with its quotes.
QString Json(const QJsonValue& v) {
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Quotes a value only when it holds a comma, a quote or a line break, and doubles the quotes
// inside it: 5" x 3 becomes "5"" x 3".
QString Csv(const QString& v) {
    if (!v.contains(u',') && !v.contains(u'"') && !v.contains(u'\n') && !v.contains(u'\r'))
        return v;
    return u'"' + QString(v).replace(u"\""_s, u"\"\""_s) + u'"';
}

int TExecucao::EscreveLinhas(std::FILE* saida) const {
    const bool dimensoes = m_pedido.pagina == principal::PaginaDimensoes;
    TDataSet& ds = dimensoes ? static_cast<TDataSet&>(*m_dm.ItemConsQuery) : *m_dm.CDS;
    QStringList colunas = dimensoes ? QStringList{u"IDITEM"_s, u"PRODUTO"_s, u"TIPO"_s} : kColunasCodigo;
    if (dimensoes)
        for (const principal::TDimensao& d : principal::Dimensoes(Produto()))
            if (d.habilitada)
                colunas << d.campo;
    // The first three columns identify the item and keep their places; the rest are ordered by
    // position in kColunasDimensoes, so ESPMIN at 4 comes before QTDFUROS at 9.
    if (dimensoes) // in the grid's order
        std::stable_sort(colunas.begin() + 3, colunas.end(), [](const QString& a, const QString& b) {
            return kColunasDimensoes.indexOf(a) < kColunasDimensoes.indexOf(b);
        });
    // The fields are looked up once, before the loop. campos and nomes run in parallel, which lets
    // one index serve both when a cell is written.
    std::vector<TField*> campos;
    QStringList nomes;
    for (const QString& c : colunas) {
        campos.push_back(ds.FieldByName(c));
        nomes << c.toLower();
    }
    const auto escreve = [saida](const QString& linha) {
        std::fputs((linha + u'\n').toUtf8().constData(), saida);
    };
    if (m_pedido.csv)
        escreve(nomes.join(u','));
    // Null for dimensions, which makes the loop print each of their rows.
    TField* const origem = dimensoes ? nullptr : ds.FieldByName(u"origem"_s);
    const TControlsDisabled quieto(&ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (origem && origem->AsInteger() != 1)
            continue; // the header rows: their automaker goes with every row
        QStringList celulas;
        for (size_t i = 0; i < campos.size(); ++i) {
            const TField& f = *campos[i];
            // CSV writes the displayed text for every field, while JSON keeps the kinds apart, as
            // in {"espmin":12.5}. Null is tested before the number, otherwise a missing measure
            // would come out as a numeric value.
            if (m_pedido.csv)
                celulas << Csv(f.DisplayText().trimmed());
            else if (f.IsNull())
                celulas << Json(nomes[qsizetype(i)]) + u":null"_s;
            else if (f.IsNumeric())
                celulas << Json(nomes[qsizetype(i)]) + u':' + Json(f.AsFloat());
            else
                celulas << Json(nomes[qsizetype(i)]) + u':' + Json(f.DisplayText().trimmed());
        }
        escreve(m_pedido.csv ? celulas.join(u',') : u'{' + celulas.join(u',') + u'}');
    }
    std::fflush(saida);
    return 0;
}

std::unique_ptr<TBaseRelatorioForm> TExecucao::Relatorio() {
    using listagem::TTipo;
    const QString& r = m_pedido.relatorio;
    // These two sheets print what a search left in the data module, so Pesquisa runs before the
    // form is made. The listings further down run a statement of their own instead.
    if (r == u"item" || r == u"dimensoes") {
        Pesquisa();
        std::unique_ptr<TBaseRelatorioForm> f;
        if (r == u"item")
            f = std::make_unique<TRelVisualizaItemForm>(m_dm);
        else
            f = std::make_unique<TRelVisualizaDimensoesForm>(m_dm);
        // Has to be set before the form opens, because the dimension sheet's FormShow reads the
        // product's position from it.
        f->Parametro = principal::ParametroImpressao(m_pedido.pagina, Produto(), m_lingua);
        f->AbreSemMostrar();
        return f;
    }
    std::unique_ptr<TRelListagemForm> f;
    if (r == u"aplicacoes")
        f = std::make_unique<TRelCodigoAplicacaoForm>(m_dm);
    else if (r == u"montadoras")
        f = std::make_unique<TRelNumeroMontadoraForm>(m_dm);
    else
        f = std::make_unique<TRelEquivalenciaForm>(m_dm);
    f->Parametro = listagem::Definicao(f->Tipo()).parametro;
    // The product list is filled in FormShow, through CarregaProdutos, so the form has to be
    // opened before the products can be ticked below.
    f->AbreSemMostrar();
    // The filter row as the user would fill it before "&Listar".
    const QString filtro = f->Tipo() == TTipo::Aplicacoes   ? m_pedido.codigo
                           : f->Tipo() == TTipo::Montadoras ? m_pedido.montadora
                                                            : m_pedido.fabricante;
    // The application listing takes its filter as typed, while the other two accept only an entry
    // of the combo. An empty filter is not checked.
    if (f->Tipo() != TTipo::Aplicacoes && !filtro.isEmpty() && f->FiltroCombo->IndiceDoItem(filtro) < 0)
        Falha(StatusErro,
              Texto(NaoEEntrada)
                  .arg(f->Tipo() == TTipo::Montadoras ? u"montadora"_s : u"fabricante"_s, filtro));
    f->FiltroCombo->SetText(filtro);
    for (const QString& produto : m_pedido.produtos) {
        // The name must match an entry exactly, unlike in Produto, which ignores case and tries
        // each language.
        const qsizetype i = f->ProdutoCheck->Items().indexOf(produto);
        if (i < 0)
            Falha(StatusErro, Texto(NaoEEntrada).arg(u"produto"_s, produto));
        f->ProdutoCheck->Marcado(int(i), true);
    }
    f->AtualizaButtonClick();
    // AtualizaButtonClick returns nothing, so the query's state tells the outcomes apart: closed
    // means the statement failed, open without rows means nothing was found.
    if (!f->Query->Active())
        Falha(StatusFalha, Texto(ConsultaFalhou));
    if (f->Query->IsEmpty())
        Falha(StatusVazio, Texto(NadaEncontrado));
    return f;
}

// Names are matched exactly, in lower case; a name outside the table gives Pdf.
TRptFormat Formato(const QString& f) {
    static const QList<QPair<QString, TRptFormat>> formatos{
        {u"pdf"_s, TRptFormat::Pdf}, {u"xlsx"_s, TRptFormat::Xlsx}, {u"html"_s, TRptFormat::Html},
        {u"rtf"_s, TRptFormat::Rtf}, {u"txt"_s, TRptFormat::Text},  {u"rpt"_s, TRptFormat::Archive}};
    for (const auto& [nome, formato] : formatos)
        if (nome == f)
            return formato;
    return TRptFormat::Pdf;
}

// Messages go out in the local 8-bit encoding, unlike the rows of EscreveLinhas, which are UTF-8.
void Linha(std::FILE* erros, const QString& texto) {
    std::fprintf(erros, "Catalogo: %s\n", texto.toLocal8Bit().constData());
}

} // namespace

int ExecutaPedido(Tdm& modulo, const TPedido& pedido, std::FILE* saida, std::FILE* erros, bool progresso) {
    // As the main window prepares the data module: translated values, the result table.
    Traducao::AtribuiTraducoes(modulo);
    // An open table is kept as it is; a closed one is created now, since the searches and Vazio
    // rely on it.
    if (!modulo.CDS->Active())
        modulo.CDS->CreateDataSet();
    TExecucao execucao(modulo, pedido);
    // Must come before the search: LeDimensao is given QLocale(), the default set here. A negative
    // index leaves the default alone.
    if (execucao.Lingua() >= 0)
        QLocale::setDefault(idioma::Local(execucao.Lingua()));
    try {
        if (pedido.tipo == TPedido::Tipo::Busca) {
            execucao.Pesquisa();
            return execucao.EscreveLinhas(saida);
        }
        // Held until the export has ended, because the document is reached through this form's
        // viewer.
        const std::unique_ptr<TBaseRelatorioForm> janela = execucao.Relatorio();
        // A generation that does not complete, or that leaves no document, ends the request before
        // the export begins.
        if (!janela->CompletaGeracao() || !janela->Visualiza->Document())
            return StatusFalha;
        // A long report says how far its writing got, on one line that it rewrites.
        bool mostrou = false;
        const bool ok = RptExport(*janela->Visualiza->Document(), Formato(pedido.formato), pedido.saida,
                                  [&](int pagina, int total) {
                                      // With the limit at 20, a report of 20 pages stays quiet and
                                      // one of 21 shows its progress. The carriage return puts
                                      // each message over the one before.
                                      if (progresso && total > kPaginasLongas) {
                                          const QString t =
                                              relatorio::TextoExportando(pagina, total, execucao.Lingua());
                                          std::fprintf(erros, "\r%s", t.toLocal8Bit().constData());
                                          std::fflush(erros);
                                          mostrou = true;
                                      }
                                      return true;
                                  });
        // The progress text has no line end of its own, so this closes the line, and only when
        // something was shown.
        if (mostrou)
            std::fputc('\n', erros);
        return ok ? 0 : StatusFalha;
    } catch (const TFalha& f) {
        Linha(erros, f.texto);
        return f.status;
    } catch (const Exception& e) {
        // An Exception carries no status of its own, unlike TFalha, so it is reported as
        // StatusFalha.
        Linha(erros, e.Message());
        return StatusFalha;
    }
}
