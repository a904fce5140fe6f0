/*
 * Fills the search boxes' lists from the catalogue and turns a choice in one box into a refill of
 * the box that depends on it and a search. A list's texts and codes come from separate statements
 * and are matched by position, so both must sort alike and both must count the head entry. Apart
 * from Item, the cascades first check that the text they depend on is an entry. The search itself
 * is left to TPesquisa, and a failing refill raises before it starts.
 */
#include "Listas.h"

#include "Pesquisa.h"
#include "TLeitorSQL.h"
#include "module.h"

using namespace Qt::StringLiterals;

// The lookup answers only while its list still shares storage with Items; once Items is changed or
// refilled, the scan takes over.
int TCaixa::Indice() const {
    // A list of 150 000 numbers is not scanned on every key typed into its box.
    if (Indices && Indices->Itens().isSharedWith(Items))
        return Indices->Indice(Texto);
    // The first match wins, so of two entries that differ only in case the earlier one gives the
    // position and the code.
    for (int i = 0; i < Items.size(); ++i)
        if (Items.at(i).compare(Texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A position of -1, or one past a shorter code list, makes QList::value return an empty string
// instead of failing.
QString TCaixa::Codigo() const {
    return ItemsCodigo.value(Indice());
}

// The lookup goes together with the entries it was built for, so Indice scans whatever is filled
// in next.
void TCaixa::Esvazia() {
    Indices.reset();
    Items.clear();
    ItemsCodigo.clear();
    Texto.clear();
    Marcados.clear();
}

namespace {

// Through a query, for a first column of a type the reader does not read.
void PreencheDoDataSet(TADOConnection& conexao, QStringList& lista, const QString& sql) {
    TuADOQuery q;
    q.Connection = &conexao;
    q.Executa(sql);
    // A statement that failed left the query closed: First raises the dataset's error.
    const TField* coluna = nullptr;
    for (q.First(); !q.Eof(); q.Next()) {
        // The field is fetched at the first row, once First has accepted the query as open, and
        // serves for the remaining rows.
        if (!coluna)
            coluna = q.Fields().front().get();
        lista << coluna->AsString().trimmed();
    }
}

} // namespace

void PreencheLista(TADOConnection& conexao, QStringList& lista, const QString& sql) {
    // Straight from the statement: a dataset would intern every text only to read it back.
    QStringList lidos;
    try {
        TLeitorSQL leitor(conexao, TuCustomADOQuery::ComSelect(sql));
        // When the reader declines the columns, nothing has been taken from it yet, so the query
        // can run the whole statement without doubling rows.
        if (!leitor.LeTodas()) {
            PreencheDoDataSet(conexao, lista, sql);
            return;
        }
        while (leitor.Proxima())
            lidos << leitor.Texto(0).trimmed();
    } catch (const EDatabaseError&) {
        // A failing statement ends as reading a query that did not open: the closed-dataset error.
        TuADOQuery().First();
    }
    // Rows are gathered apart and appended in one go, so a statement that breaks halfway adds none
    // of them.
    lista << lidos;
}

TValorBuscado BuscaValor(TADOConnection& conexao, const QString& sql, const QString& padrao) {
    TuADOQuery q;
    q.Connection = &conexao;
    if (!q.Executa(sql))
        return {padrao, q.Excecao()};
    if (q.IsEmpty())
        return {};
    q.First();
    return {q.Fields().front()->AsString().trimmed(), {}};
}

// A chosen line with code 12 gives "where idlinha = 12", which CarregaListas puts between the
// table name and the "order by".
QString CondicaoLinha(const TCaixa& linha, bool recarrega) {
    if (!recarrega || linha.Texto.isEmpty() || linha.Texto == Todas)
        return {};
    return u"where"_s + u" idlinha = "_s + linha.Codigo();
}

void CarregaListas(Tdm& dm, TListasPrincipais& listas, bool recarrega) {
    TADOConnection& conexao = *dm.ADOConnection;
    dm.Query->AbreVazio();
    // Replaces texts and ticks but leaves ItemsCodigo alone; where a list has codes, `codigos`
    // must run for it as well.
    const auto entradas = [&](TCaixa& caixa, const QString& cabeca, const QString& sql) {
        caixa.Items.clear();
        caixa.Texto.clear();
        caixa.Marcados.clear();
        if (!cabeca.isEmpty())
            caixa.Items << cabeca;
        PreencheLista(conexao, caixa.Items, sql);
    };
    // The all-entry's code takes position 0 so that the rest line up: with texts TODAS, A, B and
    // codes 9999, 3, 8, the text "A" is at 1 and gets 3.
    const auto codigos = [&](TCaixa& caixa, bool cabeca, const QString& sql) {
        caixa.ItemsCodigo.clear();
        if (cabeca)
            caixa.ItemsCodigo << CodigoTodos;
        PreencheLista(conexao, caixa.ItemsCodigo, sql);
    };

    // On a reload the condition needs Linha's text and codes, which is why that list is left
    // untouched then.
    entradas(listas.Item, Todos,
             u"iditem from item               "_s + CondicaoLinha(listas.Linha, recarrega) +
                 u" order by iditem"_s);
    entradas(listas.Montadora, Todas, u"descricao from montadora order by descricao"_s);
    entradas(listas.Montadora2, Todas, u"descricao from montadora order by descricao"_s);
    if (!recarrega) {
        // The line codes follow the rebuilt line list, so each code still matches its name.
        entradas(listas.Linha, Todas, u"descricao from linhaitem order by descricao"_s);
        codigos(listas.Linha, true, u"idlinha   from linhaitem order by descricao"_s);
    }
    entradas(listas.Fabricantes, {}, u"descricao from concorrente order by descricao"_s);
    entradas(listas.Mercado, Todos, u"descricao from mercado order by descricao"_s);
    // One tick per entry, the head at 0 included, all off; this has to follow the filling, which
    // sets the size.
    listas.Mercado.Marcados.assign(size_t(listas.Mercado.Items.size()), false);
    codigos(listas.Fabricantes, false, u"idconcorrente from concorrente order by descricao"_s);
    codigos(listas.Montadora2, true, u"idmontadora from montadora order by descricao"_s);
    codigos(listas.Montadora, true, u"idmontadora from montadora order by descricao"_s);
    codigos(listas.Mercado, true, u"idmercado from mercado order by descricao"_s);
}

namespace Cascata {

namespace {

// Empties a dependent list and fills it again, under its head entry when there is one.
void Refaz(TPesquisa& pesquisa, TCaixa& caixa, const QString& cabeca, const QString& sql) {
    // Text, codes and lookup go too, so no choice made in the old list survives the refill.
    caixa.Esvazia();
    if (!cabeca.isEmpty())
        caixa.Items << cabeca;
    PreencheLista(*pesquisa.Modulo().ADOConnection, caixa.Items, sql);
}

} // namespace

bool Item(TPesquisa& pesquisa, const TCaixa& item, const TFiltros& filtros) {
    return pesquisa.PesquisaCodigo(pesquisa.ArgumentosItem(item.Texto), filtros);
}

bool Montadora2(TPesquisa& pesquisa, const TCaixa& montadora2, TCaixa& numero, const TFiltros& filtros) {
    if (!montadora2.EhEntrada())
        return false;
    Refaz(pesquisa, numero, Todos,
          montadora2.Texto == Todas ? u"codigo from montadoraitemcodigo order by codigo"_s
                                    : u"codigo from montadoraitemcodigo where idmontadora = "_s +
                                          montadora2.Codigo() + u" order by codigo"_s);
    return pesquisa.PesquisaCodigo(pesquisa.ArgumentosMontadora(montadora2), filtros);
}

namespace {

// A typed number that is no entry: no other number's rows may stay under it.
bool NaoEntrada(TPesquisa& pesquisa, const TCaixa& caixa) {
    // A blank box is not a typed number, so the rows on show stay.
    if (!caixa.Texto.trimmed().isEmpty())
        TuCDS::Esvazia(pesquisa.Modulo().CDS);
    return false;
}

} // namespace

bool Numero(TPesquisa& pesquisa, const TCaixa& montadora2, const TCaixa& numero, const TFiltros& filtros) {
    // The automaker is checked first: while its text is no entry, even an unknown number leaves
    // the results as they are.
    if (!montadora2.EhEntrada())
        return false;
    if (!numero.EhEntrada())
        return NaoEntrada(pesquisa, numero);
    return pesquisa.PesquisaCodigo(pesquisa.ArgumentosNumero(montadora2, numero), filtros);
}

bool Fabricantes(TPesquisa& pesquisa, const TCaixa& fabricantes, TCaixa& codigos) {
    if (!fabricantes.EhEntrada())
        return false;
    // Emptied before the refill, so the former maker's rows are gone even if the refill raises.
    TuCDS::Esvazia(pesquisa.Modulo().CDS);
    Refaz(pesquisa, codigos, {},
          u"numero from concorrenteitem where idconcorrente = "_s + fabricantes.Codigo() +
              u" order by numero"_s);
    return false;
}

bool CodigoFabricantes(TPesquisa& pesquisa, const TCaixa& fabricantes, const TCaixa& codigos,
                       const TFiltros& filtros) {
    if (!fabricantes.EhEntrada())
        return false;
    if (!codigos.EhEntrada())
        return NaoEntrada(pesquisa, codigos);
    return pesquisa.PesquisaCodigo(pesquisa.ArgumentosFabricante(fabricantes, codigos), filtros);
}

bool Montadora(TPesquisa& pesquisa, EntradaAplicacao& entrada, const TFiltros& filtros) {
    const TCaixa& montadora = entrada.Montadora;
    if (!montadora.EhEntrada())
        return false;
    // The refill also clears the vehicle's text, so the search below is not narrowed by a vehicle
    // of the former automaker.
    Refaz(pesquisa, entrada.Veiculo, Todos,
          montadora.Texto == Todas ? u"distinct(descricao) from veiculo order by descricao"_s
                                   : u"distinct(descricao) from veiculo where idmontadora = "_s +
                                         montadora.Codigo() + u" order by descricao"_s);
    return pesquisa.PesquisaAplicacao(entrada, filtros);
}

// The vehicle is not checked here, because SqlAplicacao ignores a vehicle text that is no entry.
bool Aplicacao(TPesquisa& pesquisa, const EntradaAplicacao& entrada, const TFiltros& filtros) {
    if (!entrada.Montadora.EhEntrada())
        return false;
    return pesquisa.PesquisaAplicacao(entrada, filtros);
}

} // namespace Cascata
