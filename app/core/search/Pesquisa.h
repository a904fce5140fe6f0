#pragma once
// The searches of the main window: each one statement built as text from the query's first
// statement plus one condition per filled-in input, then run once. The builders (Sql*) only
// make the text; the Pesquisa* operations run it on the data module's datasets.
#include "Currency.h"
#include "Listas.h"
#include <QLocale>
#include <QString>
#include <optional>

class Tdm;
class TDataSet;
class TuClientDataSet;
class TuCustomADOQuery;

// The two filters over every search page.
struct TFiltros {
    TCaixa Linha;   // LinhaCombo: "TODAS", then every line, codes "9999" then idlinha
    TCaixa Mercado; // MercadoCombo: "TODOS", then every market, codes "9999" then idmercado, ticks
};

// The tolerance of each measured dimension in the dimension search, in millimetres either way;
// the ranking by the closest measure divides its deviations by them.
namespace tolerancia {
inline constexpr Currency EspMin = Currency::FromRaw(Currency::Escala / 2);
inline constexpr Currency DiamMax = Currency::FromInt(1);
inline constexpr Currency DiamExt = Currency::FromInt(5);
inline constexpr Currency DiamInt = Currency::FromInt(5);
inline constexpr Currency EspPista = Currency::FromInt(1);
inline constexpr Currency Furo = Currency::FromInt(1);
inline constexpr Currency AltTotal = Currency::FromInt(2);
} // namespace tolerancia

// The application page's inputs.
struct EntradaAplicacao {
    TCaixa Montadora; // MontadoraCombo, with its codes
    TCaixa Veiculo;   // VeiculoCombo
    QString Eixo;     // EixoCombo's text, in the interface language
    QString Ano;      // AnoIniControl's four characters
};

// The dimension page's input texts, as typed; disabled inputs are empty.
struct EntradaDimensoes {
    QString EspMin, DiamMax, DiamExt, DiamInt, EspPista, DiamFuro, DiamFuro2, AltTotal, NumeroFuros, Largura;
    QString Tipo, Produto; // TipoCombo and ProdutoCombo, in the interface language
    QString Lingua;        // the interface language the two names are in
};

// The two arguments of the code search: item code list L (a quoted code or a subquery) and
// automaker code A; either may be empty.
struct ArgumentosCodigo {
    QString L;
    QString A;
};

// A built statement; `sql` empty means there is nothing that can run (an input that cannot go
// into a statement), which the user sees as an empty result.
struct Comando {
    QString sql;
    QString erroConversao; // a minimum thickness that does not read: the conversion error to show
};

// "(" + the ticked entries joined by "," + ")", "()" when the first entry is ticked or no other
// is. With `usaCodigos` each entry is the code at its position, else its text; with `aspas`
// each is written as a quoted literal.
QString ListaCodigos(const TCaixa& lista, bool aspas, bool usaCodigos);

// Copies the open query's rows into `tabela` with header rows before each change of the trimmed
// text of `grupo1` (origem 0 when `grupo2` is given, else 2) and of `grupo2` (origem 2), the
// header text in `cabecalho`; data rows get origem 1. A run of empty group texts at the start
// gets no header.
void CarregaAgrupado(const QString& grupo1, const QString& grupo2, const QString& cabecalho,
                     TuClientDataSet& tabela, TDataSet& query);

// Reading typed numbers in a locale: ordinary (thousands separators dropped, unreadable = 0)
// and strict (the text as it is; nothing when it does not read).
Currency LeNumero(const QString& texto, const QLocale& local);
std::optional<Currency> LeNumeroEstrito(const QString& texto, const QLocale& local);

class TPesquisa {
public:
    // Without a locale, numbers are read in the default one, which follows the interface language.
    explicit TPesquisa(Tdm& dm, std::optional<QLocale> local = std::nullopt);

    Tdm& Modulo() const { return m_dm; }
    QLocale Local() const { return m_local.value_or(QLocale()); }

    Comando SqlCodigo(const ArgumentosCodigo& args, const TFiltros& filtros) const;
    Comando SqlAplicacao(const EntradaAplicacao& entrada, const TFiltros& filtros) const;
    Comando SqlDimensoes(const EntradaDimensoes& entrada, const TFiltros& filtros) const;
    // The ranking's candidates: the dimension search's exact conditions (product, type, number
    // of holes, track width) and filters without the tolerance bands, selecting the item code and
    // the measured columns only.
    Comando SqlCandidatos(const EntradaDimensoes& entrada, const TFiltros& filtros) const;

    // What each code tab hands the code search (automaker codes and item codes looked up in the
    // catalogue).
    ArgumentosCodigo ArgumentosItem(const QString& textoItem) const;
    ArgumentosCodigo ArgumentosMontadora(const TCaixa& montadora2) const;
    ArgumentosCodigo ArgumentosNumero(const TCaixa& montadora2, const TCaixa& numero) const;
    ArgumentosCodigo ArgumentosFabricante(const TCaixa& fabricantes, const TCaixa& codigos) const;

    // Code and application searches: empty CDS, run on Query, load CDS with its header rows and
    // go to its first row. Answer whether the statement opened.
    bool PesquisaCodigo(const ArgumentosCodigo& args, const TFiltros& filtros);
    bool PesquisaAplicacao(const EntradaAplicacao& entrada, const TFiltros& filtros);

    // Dimension search on ItemConsQuery, left on its first row (closed when nothing opened).
    struct ResultadoDimensoes {
        bool aberto = false;
        QString erroConversao; // not empty: show it; the search did not run
    };
    ResultadoDimensoes PesquisaDimensoes(const EntradaDimensoes& entrada, const TFiltros& filtros);

private:
    // The market condition, then the line condition, when they apply; empty when the line's text
    // is no entry of its list (nothing can run).
    QString AdicionaFiltros(const TuCustomADOQuery& query, QString sql, const TFiltros& filtros) const;
    bool CarregaResultado(const Comando& comando, const QString& grupo1, const QString& grupo2);
    QString IdMontadora(const QString& descricao) const;
    Comando MontaDimensoes(QString sql, const EntradaDimensoes& e, const TFiltros& filtros,
                           bool faixas) const;

    Tdm& m_dm;
    std::optional<QLocale> m_local;
};
