/*
 * Turns the search inputs into statements, runs them and loads what they find. Each Sql function
 * starts from a base statement and adds one condition per filled input; an empty statement means
 * that the input cannot make one, and the search then closes its query instead of running it. The
 * code and application searches run in Query and are copied into CDS with header rows between the
 * groups, while the dimension search leaves its rows in ItemConsQuery. The Argumentos functions
 * translate box texts into the two arguments that SqlCodigo takes.
 */
#include "Pesquisa.h"

#include "Traducao.h"
#include "module.h"
#include "uConversao.h"
#include "uStrings.h"

using namespace Qt::StringLiterals;

namespace {

// CarregaAgrupado starts a header wherever the group text changes, so the searches it serves need
// rows of one group next to each other.
const QString Ordem = u"\r\norder by i.idlinha, m.descricao, v.modelo"_s;

// A locale gives its decimal point as a string; only its first character is used, and a point
// stands in when it is empty.
QChar Decimal(const QLocale& local) {
    const QString d = local.decimalPoint();
    return d.isEmpty() ? u'.' : d.at(0);
}

// A whole number typed with digits only: it may go into a statement as typed.
bool NumeroInteiro(const QString& texto) {
    // Nine digits stay within a 32-bit integer: 999999999 is below 2147483647.
    if (texto.isEmpty() || texto.size() > 9)
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString ListaCodigos(const TCaixa& lista, bool aspas, bool usaCodigos) {
    QStringList entradas;
    if (!lista.Marcado(0)) {
        for (int i = 1; i < lista.Items.size(); ++i) {
            if (!lista.Marcado(i))
                continue;
            const QString e = usaCodigos ? lista.ItemsCodigo.value(i) : lista.Items.at(i);
            entradas << (aspas ? uString::Aspas(e) : e);
        }
    }
    return u'(' + entradas.join(u',') + u')';
}

Currency LeNumero(const QString& texto, const QLocale& local) {
    return uConv::Moeda(texto, local);
}

// An empty optional tells unreadable text apart from a number, which MontaDimensoes needs to
// report the error.
std::optional<Currency> LeNumeroEstrito(const QString& texto, const QLocale& local) {
    return Currency::FromText(texto, Decimal(local));
}

// Copies the query's rows into `tabela` with a header row before each group; `origem` is 1 on a
// data row, 2 on the innermost header and 0 on an outer one. With two levels, a line X holding
// automakers A, A, B becomes X (0), A (2), two data rows, B (2), one data row. With one level the
// headers carry 2.
void CarregaAgrupado(const QString& grupo1, const QString& grupo2, const QString& cabecalho,
                     TuClientDataSet& tabela, TDataSet& query) {
    if (tabela.Active())
        TuCDS::Esvazia(&tabela);
    else
        tabela.CreateDataSet();
    const TField* g1 = query.FieldByName(grupo1);
    const TField* g2 = grupo2.isEmpty() ? nullptr : query.FieldByName(grupo2);
    TField* h = tabela.FieldByName(cabecalho);
    TField* origem = tabela.FieldByName(u"origem"_s);
    // The application query brings "1 as origem"; another query gets it set row by row.
    const bool origemDaQuery = query.FindField(u"origem"_s) != nullptr;

    // The data links stay quiet while the table is loaded, also when loading raises.
    const TControlsDisabled t(&tabela), q(&query);
    TDataSet::RowCopier copia(query, tabela);
    // A null QString equals an empty one, so leading rows with an empty group text get no header.
    // Only the previous text is remembered: a group that comes back after another gets its header
    // again.
    QString ultimo1, ultimo2;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString texto1 = g1->AsString().trimmed();
        if (texto1 != ultimo1) {
            tabela.AppendRow({{origem, g2 ? 0 : 2}, {h, texto1}});
            ultimo1 = texto1;
            // Forgetting the inner group makes it start anew: an automaker that ends one line and
            // begins the next is headed under both.
            ultimo2.clear();
        }
        if (g2) {
            const QString texto2 = g2->AsString().trimmed();
            if (texto2 != ultimo2) {
                tabela.AppendRow({{origem, 2}, {h, texto2}});
                ultimo2 = texto2;
            }
        }
        copia.AppendCurrent();
        if (!origemDaQuery) {
            tabela.Edit();
            origem->SetAsInteger(1);
            tabela.Post();
        }
    }
}

TPesquisa::TPesquisa(Tdm& dm, std::optional<QLocale> local)
    : m_dm(dm)
    , m_local(std::move(local)) {}

QString TPesquisa::AdicionaFiltros(const TuCustomADOQuery& query, QString sql,
                                   const TFiltros& filtros) const {
    const QString mercados = ListaCodigos(filtros.Mercado, false, true);
    // "exists" keeps an item sold in several ticked markets to a single row, where a join would
    // repeat it.
    if (mercados != u"()"_s)
        sql = query.AdicionaCondicao(
            u"and exists(select 1 from item_mercado where item_mercado.idmercado in "_s + mercados +
                u"           and item_mercado.iditem = i.iditem)"_s,
            sql);
    const TCaixa& linha = filtros.Linha;
    if (!linha.Texto.isEmpty() && linha.Texto != Todas) {
        const QString codigo = linha.Codigo();
        // A line text without a code gives no statement at all, rather than a search over every
        // line.
        if (codigo.isEmpty())
            return {};
        sql = query.AdicionaCondicao(u"and i.idlinha = "_s + codigo, sql);
    }
    return sql;
}

Comando TPesquisa::SqlCodigo(const ArgumentosCodigo& args, const TFiltros& filtros) const {
    const TuADOQuery& q = *m_dm.Query;
    QString sql = q.SQLOriginal();
    // ArgumentosItem quotes whatever text it gets, so the all-entry has to be recognised in its
    // quoted form. L may be one quoted code or a whole select, since both fit inside "in ( )".
    if (!args.L.isEmpty() && args.L != uString::Aspas(Todos))
        sql = q.AdicionaCondicao(u"and i.iditem in ( "_s + args.L + u')', sql);
    if (!args.A.isEmpty())
        sql = q.AdicionaCondicao(u"and m.idmontadora = "_s + args.A, sql);
    sql = AdicionaFiltros(q, sql, filtros);
    // Tested before Ordem is added, because afterwards the text would no longer be empty and a
    // bare "order by" would be run.
    if (sql.isEmpty())
        return {};
    return {sql + Ordem, {}};
}

Comando TPesquisa::SqlAplicacao(const EntradaAplicacao& entrada, const TFiltros& filtros) const {
    const TuADOQuery& q = *m_dm.Query;
    QString sql = q.SQLOriginal();
    // A text that is no entry, such as a half-typed name, does not filter; an entry without a code
    // stops the search.
    if (entrada.Montadora.EhEntrada() && entrada.Montadora.Texto != Todas) {
        const QString codigo = entrada.Montadora.Codigo();
        if (codigo.isEmpty())
            return {};
        sql = q.AdicionaCondicao(u"and m.idmontadora = "_s + codigo, sql);
    }
    if (entrada.Veiculo.EhEntrada() && entrada.Veiculo.Texto != Todos)
        sql = q.AdicionaCondicao(u"and v.descricao = "_s + uString::Aspas(entrada.Veiculo.Texto), sql);
    // The axle is compared as the catalogue stores it, not as the box shows it; "Ambos" stands for
    // no restriction.
    const QString eixo = Traducao::EixoGravado(entrada.Eixo).trimmed();
    if (!eixo.isEmpty() && eixo != u"Ambos"_s)
        sql = q.AdicionaCondicao(u"and a.eixo = "_s + uString::Aspas(eixo), sql);
    sql = AdicionaFiltros(q, sql, filtros);
    if (sql.isEmpty())
        return {};
    if (!entrada.Ano.trimmed().isEmpty()) {
        // The year goes into date literals, so only four digits can make a statement.
        const QString y = entrada.Ano;
        if (y.size() != 4 || !NumeroInteiro(y))
            return {};
        // Keeps applications whose period touches the year. For 2010, one from 2005 without an end
        // matches, as does one without a start ending in 2012; one from 2008 to 2009 fails, and
        // one with neither date meets none of the three cases. The outer parentheses keep the "or"
        // from loosening the conditions before it.
        sql += u" and ( ( a.anoini <= #31/12/"_s + y + u"# and a.anofim is null ) or \r\n"_s +
               u" ( a.anoini is null and a.anofim >= #01/01/"_s + y + u"# ) or \r\n"_s +
               u" ( a.anoini <= #31/12/"_s + y + u"# and a.anofim is not null and a.anofim >= #01/01/"_s + y +
               u"# ) )"_s;
    }
    return {sql + Ordem, {}};
}

Comando TPesquisa::SqlDimensoes(const EntradaDimensoes& e, const TFiltros& filtros) const {
    return MontaDimensoes(m_dm.ItemConsQuery->SQLOriginal(), e, filtros, true);
}

Comando TPesquisa::SqlCandidatos(const EntradaDimensoes& e, const TFiltros& filtros) const {
    // The same join as the dimension query: an item without a picture is no result there either.
    return MontaDimensoes(u"select i.iditem, i.espmin, i.diammaximo, i.diamext, i.diaminterno, i.esppista, "
                          u"i.diamcentral, i.diamcentral2, i.alttotal\r\nfrom item i, imagens im \r\n"
                          u"where i.idimagem = im.idimagem"_s,
                          e, filtros, false);
}

// With `faixas` off the tolerance conditions are left out, while hole count, width, type, product,
// market and line still filter. The texts are read either way, so an unreadable EspMin is reported
// in both uses.
Comando TPesquisa::MontaDimensoes(QString sql, const EntradaDimensoes& e, const TFiltros& filtros,
                                  bool faixas) const {
    const TuADOQuery& q = *m_dm.ItemConsQuery;
    const auto adiciona = [&](const QString& condicao) { sql = q.AdicionaCondicao(condicao, sql); };
    // "and <coluna> >= v-t" and "and <coluna> <= v+t"; the column texts carry their blanks.
    const auto faixa = [&](const QString& coluna, Currency v, Currency t) {
        if (!faixas)
            return;
        // Both bounds are included: a value of 20 with a tolerance of 0.5 accepts 19.5 to 20.5.
        adiciona(u"and "_s + coluna + u">= "_s + (v - t).ToSql());
        adiciona(u"and "_s + coluna + u"<= "_s + (v + t).ToSql());
    };
    // The two bounds are separate conditions, and in each of them either of the two columns will
    // do.
    const auto furo = [&](Currency v) {
        if (!faixas)
            return;
        const QString min = (v - tolerancia::Furo).ToSql(), max = (v + tolerancia::Furo).ToSql();
        adiciona(u"and ( diamcentral >= "_s + min + u" or diamcentral2 >= "_s + min + u')');
        adiciona(u"and ( diamcentral <= "_s + max + u" or diamcentral2 <= "_s + max + u')');
    };
    const auto preenchido = [](const QString& texto) { return !texto.trimmed().isEmpty(); };
    const auto le = [&](const QString& texto) { return LeNumero(texto, Local()); };

    if (preenchido(e.EspMin)) {
        // Only this field is read strictly and can end in a conversion error; the other measures
        // go through LeNumero, which always yields a number.
        const std::optional<Currency> v = LeNumeroEstrito(e.EspMin, Local());
        if (!v)
            return {{}, u"'%1' is not a valid floating point value"_s.arg(e.EspMin)};
        faixa(u"espmin      "_s, *v, tolerancia::EspMin);
    }
    if (preenchido(e.DiamMax))
        faixa(u"diamMaximo  "_s, le(e.DiamMax), tolerancia::DiamMax);
    if (preenchido(e.DiamExt))
        faixa(u"diamext     "_s, le(e.DiamExt), tolerancia::DiamExt);
    if (preenchido(e.DiamInt))
        faixa(u"diaminterno "_s, le(e.DiamInt), tolerancia::DiamInt);
    if (preenchido(e.EspPista))
        faixa(u"esppista    "_s, le(e.EspPista), tolerancia::EspPista);
    if (preenchido(e.DiamFuro))
        furo(le(e.DiamFuro));
    if (preenchido(e.DiamFuro2))
        furo(le(e.DiamFuro2));
    if (preenchido(e.AltTotal))
        faixa(u"alttotal    "_s, le(e.AltTotal), tolerancia::AltTotal);
    if (preenchido(e.NumeroFuros)) {
        // Only a whole number is written as typed; anything else cannot make a statement.
        const QString furos = e.NumeroFuros.trimmed();
        if (!NumeroInteiro(furos))
            return {};
        adiciona(u"and qtdfuros    = "_s + furos);
    }
    // The width must match exactly, without a tolerance.
    if (preenchido(e.Largura))
        adiciona(u"and largurapista    = "_s + le(e.Largura).ToSql());
    // Type and product arrive in the language of the screen and are turned back into the stored
    // wording before they are compared.
    if (preenchido(e.Tipo))
        adiciona(u"and tipo     = "_s + uString::Aspas(Traducao::TipoGravado(e.Tipo, e.Lingua)));
    if (preenchido(e.Produto))
        adiciona(u"and produto  = "_s + uString::Aspas(Traducao::ProdutoGravado(e.Produto, e.Lingua)));
    // The result is empty when the chosen line has no code, even if every measure was valid.
    return {AdicionaFiltros(q, sql, filtros), {}};
}

QString TPesquisa::IdMontadora(const QString& descricao) const {
    return BuscaValor(*m_dm.ADOConnection,
                      u"idmontadora from montadora where descricao = "_s + uString::Aspas(descricao), {})
        .valor;
}

ArgumentosCodigo TPesquisa::ArgumentosItem(const QString& textoItem) const {
    return {uString::Aspas(textoItem), {}};
}

ArgumentosCodigo TPesquisa::ArgumentosMontadora(const TCaixa& montadora2) const {
    if (montadora2.Texto == Todas)
        return {};
    return {{}, IdMontadora(montadora2.Texto)};
}

ArgumentosCodigo TPesquisa::ArgumentosNumero(const TCaixa& montadora2, const TCaixa& numero) const {
    const bool todasMontadoras = montadora2.Texto == Todas;
    // Without a particular number the search falls back to the automaker's, or to no restriction
    // when that is "TODAS" too.
    if (numero.Texto == Todos)
        return todasMontadoras ? ArgumentosCodigo{} : ArgumentosCodigo{{}, IdMontadora(montadora2.Texto)};
    // Only the first item with the number is searched.
    QString sql = u"select iditem from montadoraitemcodigo where codigo ="_s + uString::Aspas(numero.Texto);
    if (!todasMontadoras)
        sql += u" and "_s + u"idmontadora = "_s + montadora2.Codigo();
    return {uString::Aspas(BuscaValor(*m_dm.ADOConnection, sql, {}).valor), {}};
}

// L is a whole select here, so every item carrying the maker's number is found, unlike in
// ArgumentosNumero, which looks up one item first.
ArgumentosCodigo TPesquisa::ArgumentosFabricante(const TCaixa& fabricantes, const TCaixa& codigos) const {
    return {u"select iditem from concorrenteitem "_s + u" where "_s + u" idconcorrente = "_s +
                fabricantes.Codigo() + u" and"_s + u" numero = "_s + uString::Aspas(codigos.Texto),
            {}};
}

bool TPesquisa::CarregaResultado(const Comando& comando, const QString& grupo1, const QString& grupo2) {
    TuClientDataSet& cds = *m_dm.CDS;
    TuADOQuery& q = *m_dm.Query;
    // Emptied before anything can fail, so an impossible or failing search does not leave the
    // former rows on show.
    if (cds.Active())
        TuCDS::Esvazia(&cds);
    if (comando.sql.isEmpty()) {
        q.Close(); // as after a statement that fails: nothing of the last search is left to print
        return false;
    }
    if (!q.Executa(comando.sql))
        return false;
    CarregaAgrupado(grupo1, grupo2, u"veiculo_descricao"_s, cds, q);
    // Loading ends on the last row appended, so the cursor goes back to the top. True means that
    // the statement ran, even when it found nothing.
    cds.First();
    return true;
}

bool TPesquisa::PesquisaCodigo(const ArgumentosCodigo& args, const TFiltros& filtros) {
    // One group level: the automakers' headers carry `origem` 2.
    return CarregaResultado(SqlCodigo(args, filtros), u"montadora_descricao"_s, {});
}

bool TPesquisa::PesquisaAplicacao(const EntradaAplicacao& entrada, const TFiltros& filtros) {
    // Two levels: the line's header carries 0 and the automaker's, below it, 2.
    return CarregaResultado(SqlAplicacao(entrada, filtros), u"linha"_s, u"montadora_descricao"_s);
}

TPesquisa::ResultadoDimensoes TPesquisa::PesquisaDimensoes(const EntradaDimensoes& entrada,
                                                           const TFiltros& filtros) {
    const Comando comando = SqlDimensoes(entrada, filtros);
    // A conversion error returns before the query is touched, so its former rows stay; an empty
    // statement closes it instead.
    if (!comando.erroConversao.isEmpty())
        return {false, comando.erroConversao};
    TuADOQuery& q = *m_dm.ItemConsQuery;
    if (comando.sql.isEmpty()) {
        q.Close();
        return {};
    }
    // A failing statement gives false with an empty text, since the text is kept for conversion
    // errors.
    if (!q.Executa(comando.sql))
        return {};
    q.First();
    return {true, {}};
}
