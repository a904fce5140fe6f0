/*
 * Ranks catalogue items by how near their recorded dimensions come to the typed ones. A search
 * empties the result table, gets the candidates' measures from memory or the database, scores each
 * one, and orders them by missing measures, largest normalised deviation, sum and item code. Only
 * the best MaximoLinhas are then fetched as whole rows and copied in ranked order, with their
 * deviations, into the result table. Scores stay integers until they are displayed or banded,
 * which keeps ties exact. Arrays of measures are indexed by Medida, so the tables here must keep
 * its order.
 */
#include "Proximidade.h"

#include "Traducao.h"
#include "module.h"
#include "uStrings.h"
#include <QHash>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace proximidade {

// Dividing first is exact because the unit is a multiple of each tolerance in the namespace
// tolerancia, and it keeps the product small. A deviation of 1 mm against a tolerance of 5 mm
// gives one fifth of the unit. A tolerance left out of the unit's lcm could be truncated here.
qint64 Normalizado(Currency desvio, Currency tolerancia) {
    return std::abs(desvio.bruto) * (UnidadeNormalizada / tolerancia.bruto);
}

namespace {

// The measure against either centre hole, whichever is closer (the plain search takes either).
std::optional<Currency> DesvioFuro(Currency medido, const TNominais& item) {
    // Stays empty when neither hole is recorded, which Avalia counts as missing. With 60 typed and
    // holes of 58 and 61, the deviations are +2 and -1, and -1 is kept; on a tie the first hole
    // stays.
    std::optional<Currency> melhor;
    for (const std::optional<Currency>& furo : {item.diamcentral, item.diamcentral2}) {
        if (!furo)
            continue;
        const Currency d = medido - *furo;
        if (!melhor || std::abs(d.bruto) < std::abs(melhor->bruto))
            melhor = d;
    }
    return melhor;
}

// Wear moves a measure one way only, down to (or up to) its limit: inside that range there is
// no deviation; past it the deviation counts from the limit.
std::optional<Currency> DesvioComDesgaste(Currency medido, const std::optional<Currency>& nominal,
                                          const std::optional<Currency>& limite, bool limiteAbaixo,
                                          Desgaste& marca, Desgaste passou) {
    // Without a nominal value the measure counts as missing, even when the limit is recorded.
    if (!nominal)
        return std::nullopt;
    const bool gasto = limiteAbaixo ? medido < *nominal : medido > *nominal;
    // A measure on the unworn side, or an item without a limit, is compared with the nominal value
    // as usual.
    if (!gasto || !limite)
        return medido - *nominal;
    // For a drum of nominal 200 and maximum 202, 201 gives zero, 203 gives +1 and sets the mark,
    // and 199 has already returned -1 above. The limit itself still counts as inside.
    const bool dentro = limiteAbaixo ? medido >= *limite : medido <= *limite;
    if (dentro)
        return Currency{};
    marca = passou;
    return medido - *limite;
}

} // namespace

// Entries follow the enum Medida, since callers index this array by it. Both holes share one
// tolerance.
const std::array<TMedidaInfo, QtdMedidas>& Medidas() {
    static const std::array<TMedidaInfo, QtdMedidas> m{{
        {u"ESPMIN"_s, u"desv_espmin"_s, tolerancia::EspMin},
        {u"DIAMMAXIMO"_s, u"desv_diammaximo"_s, tolerancia::DiamMax},
        {u"DIAMEXT"_s, u"desv_diamext"_s, tolerancia::DiamExt},
        {u"DIAMINTERNO"_s, u"desv_diaminterno"_s, tolerancia::DiamInt},
        {u"ESPPISTA"_s, u"desv_esppista"_s, tolerancia::EspPista},
        {u"DIAMCENTRAL"_s, u"desv_diamcentral"_s, tolerancia::Furo},
        {u"diamcentral2"_s, u"desv_diamcentral2"_s, tolerancia::Furo},
        {u"ALTTOTAL"_s, u"desv_alttotal"_s, tolerancia::AltTotal},
    }};
    return m;
}

TAvaliacao Avalia(const TMedidos& medidos, const TNominais& item) {
    // The recorded value each measure is compared with; the holes take either centre hole.
    using Membro = std::optional<Currency> TNominais::*;
    // The holes have null entries because DesvioFuro handles them; they must never reach the last
    // branch of the loop, which dereferences the member pointer.
    static constexpr Membro nominal[QtdMedidas] = {&TNominais::espmin,
                                                   &TNominais::diammaximo,
                                                   &TNominais::diamext,
                                                   &TNominais::diaminterno,
                                                   &TNominais::esppista,
                                                   nullptr,
                                                   nullptr,
                                                   &TNominais::alttotal};
    TAvaliacao a;
    for (int i = 0; i < QtdMedidas; ++i) {
        // An input left empty neither adds to the score nor counts as missing.
        if (!medidos[size_t(i)])
            continue;
        const Currency m = *medidos[size_t(i)];
        std::optional<Currency> d;
        // The drum's limit is its own maximum diameter and the track's is the minimum thickness,
        // so those two columns serve both as measures and as wear limits. If both limits are
        // passed, the track's mark replaces the drum's, being evaluated later.
        if (i == DiamInt)
            d = DesvioComDesgaste(m, item.diaminterno, item.diammaximo, false, a.desgaste,
                                  Desgaste::AcimaDoMaximo);
        else if (i == EspPista)
            d = DesvioComDesgaste(m, item.esppista, item.espmin, true, a.desgaste, Desgaste::AbaixoDoMinimo);
        else if (i == Furo || i == Furo2)
            d = DesvioFuro(m, item);
        else if (const std::optional<Currency>& n = item.*nominal[i])
            d = m - *n;
        a.desvio[size_t(i)] = d;
        if (!d) {
            ++a.faltando;
            continue;
        }
        const qint64 n = Normalizado(*d, Medidas()[size_t(i)].tolerancia);
        a.maximo = std::max(a.maximo, n);
        a.soma += n;
    }
    return a;
}

// A strict ordering, as the sort requires: equal evaluations answer false both ways. Missing
// measures come first in the comparison because an unrecorded one adds nothing to maximo and would
// otherwise make the item look closer.
bool MaisProximo(const TAvaliacao& a, const TAvaliacao& b) {
    if (a.faltando != b.faltando)
        return a.faltando < b.faltando;
    if (a.maximo != b.maximo)
        return a.maximo < b.maximo;
    return a.soma < b.soma;
}

// Both edges belong to the nearer band: exactly 1 is Dentro and exactly 2 is AteODobro.
Faixa FaixaDe(double normalizado) {
    if (normalizado <= 1)
        return Faixa::Dentro;
    return normalizado <= 2 ? Faixa::AteODobro : Faixa::Alem;
}

// Column names match in any letter case, and a column that is not a deviation gives nothing. For
// desv_espmin, 0.75 mm over a tolerance of 0.5 is 1.5, hence AteODobro.
std::optional<Faixa> FaixaDoDesvio(const QString& campoDesvio, Currency desvio) {
    for (const TMedidaInfo& m : Medidas())
        if (m.campoDesvio.compare(campoDesvio, Qt::CaseInsensitive) == 0)
            return FaixaDe(double(Normalizado(desvio, m.tolerancia)) / UnidadeNormalizada);
    return std::nullopt;
}

QColor CorDaFaixa(Faixa f) {
    switch (f) {
    case Faixa::Dentro:
        return {198, 239, 206};
    case Faixa::AteODobro:
        return {255, 235, 156};
    case Faixa::Alem:
        break;
    }
    return {255, 199, 206};
}

// Falls off with the largest deviation alone: 0 gives 100, 1 gives 50, 3 gives 25. One missing
// measure forces 0, however well the others fit.
int Proximidade(const TAvaliacao& a) {
    if (a.faltando > 0)
        return 0;
    return int(std::lround(100.0 / (1.0 + a.Maximo())));
}

// Any language other than English or Spanish gets the Portuguese text.
QString TextoDesgaste(Desgaste d, const QString& lingua) {
    const bool en = lingua == Traducao::Ingles, es = lingua == Traducao::Espanhol;
    switch (d) {
    case Desgaste::AbaixoDoMinimo:
        return en ? u"below minimum"_s : es ? u"bajo el mínimo"_s : u"abaixo do mínimo"_s;
    case Desgaste::AcimaDoMaximo:
        return en ? u"above maximum"_s : es ? u"sobre el máximo"_s : u"acima do máximo"_s;
    case Desgaste::Nenhum:
        break;
    }
    return {};
}

QString TextoDesvio(Currency desvio) {
    QString texto = QLocale().toString(desvio.ToDouble(), 'f', 2);
    // Negative numbers already carry their sign from the locale, so only the plus is added.
    if (desvio.bruto > 0)
        texto.prepend(u'+');
    return texto;
}

// The handlers change only the displayed text; the fields keep their numeric values, and null
// shows as blank rather than zero.
void CriaCampos(TDataSet& tabela) {
    for (const TMedidaInfo& m : Medidas()) {
        TField* f = tabela.AddField({m.campoDesvio, TFieldType::Currency, 0, false});
        f->OnGetText = [](TField& campo, QString& texto, bool) {
            texto = campo.IsNull() ? QString() : TextoDesvio(campo.AsCurrency());
        };
    }
    tabela.AddField({CampoProximidade, TFieldType::Integer, 0, false})->OnGetText = [](TField& campo,
                                                                                       QString& texto, bool) {
        texto = campo.IsNull() ? QString() : campo.AsString() + u'%';
    };
    tabela.AddField({CampoDesvioMaximo, TFieldType::Float, 0, false});
    tabela.AddField({CampoDesgaste, TFieldType::String, 30, false});
}

const QList<idioma::TTituloColuna>& TitulosColunas() {
    static const QList<idioma::TTituloColuna> titulos = [] {
        const QString grade = u"DimensoesGrid"_s;
        QList<idioma::TTituloColuna> t{
            {grade, CampoProximidade, {u"Proximidade"_s, u"Closeness"_s, u"Proximidad"_s}},
            {grade, CampoDesgaste, {u"Desgaste"_s, u"Wear"_s, u"Desgaste"_s}},
        };
        // The deviations, one beside each measured dimension.
        for (const TMedidaInfo& m : Medidas())
            t.push_back({grade, m.campoDesvio, {u"Desv."_s, u"Dev."_s, u"Desv."_s}});
        return t;
    }();
    return titulos;
}

TProximidade::TProximidade(TPesquisa& pesquisa)
    : m_pesquisa(pesquisa) {
    TDataSet& tabela = *m_pesquisa.Modulo().ProximidadeCDS;
    // One column stands for the whole set, so a second TProximidade on the same data module does
    // not add the fields again.
    if (!tabela.FindField(CampoProximidade))
        CriaCampos(tabela);
}

TPesquisa::ResultadoDimensoes TProximidade::Pesquisa(const EntradaDimensoes& e, const TFiltros& filtros) {
    Tdm& dm = m_pesquisa.Modulo();
    TuClientDataSet& tabela = *dm.ProximidadeCDS;
    // Emptied before anything can fail, so an early return leaves no rows of the previous ranking
    // behind.
    if (tabela.Active())
        TuCDS::Esvazia(&tabela);
    else
        tabela.CreateDataSet();

    const Comando candidatos = m_pesquisa.SqlCandidatos(e, filtros);
    if (!candidatos.erroConversao.isEmpty())
        return {false, candidatos.erroConversao};
    TuADOQuery& itens = *dm.ItemConsQuery;
    if (candidatos.sql.isEmpty() || !LeCandidatos(candidatos.sql)) {
        itens.Close();
        return {};
    }

    TMedidos medidos;
    const QString* textos[QtdMedidas] = {&e.EspMin,   &e.DiamMax,  &e.DiamExt,   &e.DiamInt,
                                         &e.EspPista, &e.DiamFuro, &e.DiamFuro2, &e.AltTotal};
    for (int i = 0; i < QtdMedidas; ++i) {
        const QString& t = *textos[i];
        if (t.trimmed().isEmpty())
            continue;
        // Read as the plain search reads them (the strict minimum thickness was checked above).
        medidos[size_t(i)] =
            i == EspMin ? *LeNumeroEstrito(t, m_pesquisa.Local()) : LeNumero(t, m_pesquisa.Local());
    }

    // The item pointer refers into m_candidatos, which must not be reloaded or dropped while this
    // list is in use.
    struct Avaliado {
        const QString* item;
        TAvaliacao a;
    };
    std::vector<Avaliado> lista;
    lista.reserve(m_candidatos.size());
    for (const Candidato& c : m_candidatos)
        lista.push_back({&c.item, Avalia(medidos, c.nominais)});
    const auto ordem = [](const Avaliado& x, const Avaliado& y) {
        if (MaisProximo(x.a, y.a))
            return true;
        if (MaisProximo(y.a, x.a))
            return false;
        return *x.item < *y.item; // ties in the item's order, the same every time
    };
    // Only the first n places are put in order; what lies behind them is unordered and is cut off
    // by the resize.
    const size_t n = std::min(lista.size(), size_t(MaximoLinhas));
    std::partial_sort(lista.begin(), lista.begin() + std::ptrdiff_t(n), lista.end(), ordem);
    lista.resize(n);

    // The whole rows (picture included) of the chosen items only.
    QStringList codigos;
    for (const Avaliado& c : lista)
        codigos << uString::Aspas(*c.item);
    // An empty "in ()" is not valid standard SQL, so one quoted empty text keeps the statement
    // well formed when there are no candidates.
    if (codigos.isEmpty())
        codigos << uString::Aspas({});
    if (!itens.Executa(
            itens.AdicionaCondicao(u"and i.iditem in ("_s + codigos.join(u',') + u')', itens.SQLOriginal())))
        return {};
    // The database returns the rows in its own order, so each item code is mapped to its record
    // number and the copy below can follow the ranking.
    QHash<QString, int> linhaDoItem;
    TField* const idItens = itens.FieldByName(u"iditem"_s);
    for (itens.First(); !itens.Eof(); itens.Next())
        linhaDoItem.insert(idItens->AsString(), itens.RecNo());

    {
        const TControlsDisabled t(&tabela), q(&itens);
        TDataSet::RowCopier copia(itens, tabela);
        TField* desvios[QtdMedidas];
        for (int i = 0; i < QtdMedidas; ++i)
            desvios[i] = tabela.FieldByName(Medidas()[size_t(i)].campoDesvio);
        TField* const proximidade = tabela.FieldByName(CampoProximidade);
        TField* const maximo = tabela.FieldByName(CampoDesvioMaximo);
        TField* const desgaste = tabela.FieldByName(CampoDesgaste);
        for (const Avaliado& c : lista) {
            const auto linha = linhaDoItem.constFind(*c.item);
            // A chosen item that the full query does not return is skipped, so the table can hold
            // fewer rows than were ranked.
            if (linha == linhaDoItem.constEnd())
                continue;
            itens.SetRecNo(*linha);
            copia.AppendCurrent();
            tabela.Edit();
            // Deviations without a value are left unset, so a measure that was not typed or not
            // recorded does not pass for a perfect match.
            for (int i = 0; i < QtdMedidas; ++i)
                if (const std::optional<Currency>& d = c.a.desvio[size_t(i)])
                    desvios[i]->SetAsCurrency(*d);
            proximidade->SetAsInteger(Proximidade(c.a));
            // Infinity puts an item with missing measures in the band Alem, whatever its other
            // deviations are.
            maximo->SetAsFloat(c.a.faltando > 0 ? HUGE_VAL : c.a.Maximo());
            desgaste->SetAsString(TextoDesgaste(c.a.desgaste, e.Lingua));
            tabela.Post();
        }
    }
    itens.First();
    tabela.First();
    return {true, {}};
}

// Answers from memory when both the statement and the open database are those of the last
// successful read. Typing other measures then only needs a new evaluation.
bool TProximidade::LeCandidatos(const QString& sql) {
    const QString banco = m_pesquisa.Modulo().BancoAberto();
    if (sql == m_sqlCandidatos && banco == m_bancoCandidatos)
        return true;
    Descarta();
    TuADOQuery leitura;
    leitura.Connection = m_pesquisa.Modulo().ADOConnection;
    if (!leitura.Executa(sql))
        return false;
    const auto campo = [&](const QString& nome) { return leitura.FieldByName(nome); };
    TField* const id = campo(u"iditem"_s);
    // Same order as the members of TNominais, which are filled by position below; a swap would
    // still compile, as all have one type.
    TField* const cols[] = {campo(u"espmin"_s),       campo(u"diammaximo"_s), campo(u"diamext"_s),
                            campo(u"diaminterno"_s),  campo(u"esppista"_s),   campo(u"diamcentral"_s),
                            campo(u"diamcentral2"_s), campo(u"alttotal"_s)};
    // Null stays apart from zero: it makes the measure missing, while a zero would be compared as
    // a real dimension.
    const auto valor = [](const TField* f) -> std::optional<Currency> {
        if (f->IsNull())
            return std::nullopt;
        return f->AsCurrency();
    };
    m_candidatos.reserve(size_t(leitura.RecordCount()));
    for (leitura.First(); !leitura.Eof(); leitura.Next())
        m_candidatos.push_back({id->AsString(),
                                {valor(cols[0]), valor(cols[1]), valor(cols[2]), valor(cols[3]),
                                 valor(cols[4]), valor(cols[5]), valor(cols[6]), valor(cols[7])}});
    // The keys are set only after all rows are in, so a failed read is not taken for a valid
    // cache.
    m_sqlCandidatos = sql;
    m_bancoCandidatos = banco;
    return true;
}

// The keys go together with the rows; otherwise the same statement would be answered with an empty
// candidate list.
void TProximidade::Descarta() {
    m_candidatos = {};
    m_sqlCandidatos.clear();
    m_bancoCandidatos.clear();
}

} // namespace proximidade
